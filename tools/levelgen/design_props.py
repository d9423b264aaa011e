"""What the level designs are made of: beam kinds, scenery props and candidate loads."""
import math
W, I = 'WOOD', 'IRON'
def obstacle(x, y, w, h):
    return {'shape': 'box', 'size': [w, h, 1.5], 'position': [x, y, 0], 'color': [0.5, 0.5, 0.52], 'texture': 'ground', 'name': 'rock'}
def tree(x, z):
    return [{'shape': 'capsule', 'size': [0.3, 2, 0.3], 'position': [x, 1, z], 'color': [0.5, 0.35, 0.2], 'solid': False},
            {'shape': 'sphere', 'size': [1.8, 1.8, 1.8], 'position': [x, 2.4, z], 'color': [0.25, 0.55, 0.25], 'solid': False}]
def lamp(x, z):
    return [{'shape': 'box', 'size': [0.15, 2.5, 0.15], 'position': [x, 1.25, z], 'color': [0.3, 0.3, 0.32], 'texture': 'iron', 'solid': False}]
def house(x, z, c):
    return [{'shape': 'box', 'size': [2, 1.6, 2], 'position': [x, 0.8, z], 'color': c, 'solid': False}]

def deck_crate(x, y=0.8):
    """A 1 m crate of a level's load list, standing on the deck at x."""
    return {'shape': 'box', 'size': [1.0, 0.8, 1.0], 'position': [x, y, 0], 'color': [0.85, 0.62, 0.35], 'texture': 'wood'}
def slab(x, y=0.25):
    """A low flat load, for a bay with a beam slanting over it."""
    return {'shape': 'box', 'size': [1.0, 0.3, 1.0], 'position': [x, y, 0], 'color': [0.6, 0.6, 0.65], 'texture': 'iron'}
def crystal(x, y, w, h):
    """A solid crystal standing on a cliff top at height y: the rolling load stops against it."""
    return {'shape': 'box', 'size': [w, h, 6], 'position': [x, y + h / 2, 0], 'color': [0.4, 0.95, 0.95], 'texture': 'white', 'solid': True}

def tray(x, y, w):
    """A wide plank lying on the deck: on a bonus level it catches the coin rain."""
    return {'shape': 'box', 'size': [w, 0.12, 2.4], 'position': [x, y, 0], 'color': [0.55, 0.4, 0.65], 'texture': 'wood', 'name': 'tray'}

def creek(W):
    """Water at the bottom of the gap, looks only."""
    return [{'shape': 'box', 'size': [W, 0.3, 3], 'position': [0, -6.3, 0], 'color': [0.3, 0.55, 0.85], 'texture': 'water', 'solid': False, 'name': 'creek'}]

# Candidate loads for the levels built against shortcuts (search=True: the tuner takes their
# star thresholds from the design search): up to what a span of the current beam kinds
# carries, a few times a wood beam's own 1.3 kg.
HEAVY = [1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16]
# For loads set down on their decks (bottom within a centimetre of the deck top, so that
# their weight is eased in at release): what the statics of a span allow, tens of kilograms.
ON_DECK = [4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 45, 50, 55, 60]

# For loads spread over platforms that hang or stand on members of their own: the members
# carry tension or short struts, so the loads can weigh tens of kilograms.
HUNG = [5, 10, 15, 20, 25, 30, 35, 40, 50]
# For an iron level hung on iron: wide enough that the heaviest load with a margin both ways
# (the iron hangers carry 1.5 times it, the wooden ones tear under 0.67 times) is among them.
IRON_MARGIN = [10, 15, 20, 25, 30, 35, 40, 45, 50, 60]

def crate(x, y, size=1.2, name='crate'):
    """One crate of a `loads` list, standing with its bottom at y - size / 2."""
    return {'shape': 'box', 'size': [size, size, size], 'position': [x, y, 0], 'color': [0.85, 0.62, 0.35], 'texture': 'wood', 'name': name}

def coin_tray(x, width, y=0.13):
    """A loose plank over the deck that catches a bonus level's coins (the rain stops at the
    first coin that falls past it); it is released at Go like the load."""
    return {'shape': 'box', 'size': [width, 0.1, 2.4], 'position': [x, y, 0], 'color': [0.8, 0.6, 0.3], 'texture': 'wood', 'name': 'coin tray'}

def spire(x, top, width=0.4):
    """A rock column from below the lose volume's top up to `top`: beams may not cross it, so
    it keeps the hangers and links of one bay from reaching the next."""
    bottom = -6.5
    return {'shape': 'box', 'size': [width, top - bottom, 1.5], 'position': [x, (top + bottom) / 2, 0],
            'color': [0.7, 0.45, 0.3], 'texture': 'ground', 'name': 'rock spire'}

CRYSTAL = {'color': [0.4, 0.95, 0.95], 'texture': 'white', 'name': 'crystal'}
GIRDER = {'color': [0.55, 0.57, 0.62], 'texture': 'iron', 'name': 'girder'}
def hook_row(hooks, y0, y1, left, right, window=0.3, look=CRYSTAL):
    """Blocks (crystal, or `look`) filling the band y0..y1 from x = left to right but for a
    window `window` either side of each hook's x: a beam runs up through a window, never
    across the band."""
    edges = [left] + [x + s * window for x in hooks for s in (-1, 1)] + [right]
    return [{'shape': 'box', 'size': [round(b - a, 3), round(y1 - y0, 3), 1.5], 'position': [round((a + b) / 2, 3), round((y0 + y1) / 2, 3), 0],
             **look} for a, b in zip(edges[::2], edges[1::2])]

def crystal_column(x, bottom, top, w=0.3, name='crystal'):
    """A solid crystal column in the gap: no beam is drawn across it, so the platforms on its
    two sides need members of their own."""
    return {'shape': 'box', 'size': [w, top - bottom, 1.5], 'position': [x, (top + bottom) / 2, 0], 'color': [0.4, 0.95, 0.95], 'texture': 'white', 'name': name}

def meteorite(x, y, size=0.5):
    """A small rock floating between two anchors: no beam is drawn from one to the other."""
    return {'shape': 'box', 'size': [size, size, size], 'position': [x, y, 0], 'rotation': [0, 0, 30], 'color': [0.45, 0.4, 0.5], 'texture': 'ground', 'name': 'meteorite'}


# Half the width of a freely drawn beam (a wood beam built by the level is 0.075): a load on
# a bay the player closes stands on that thinner beam's top.
STROKE = 0.06
# The crate of a design's `load='crate'`, for a load list that sets it down on a sloped deck.
CRATE = {'shape': 'box', 'size': [1.2, 1, 1.2], 'position': [0, 0, 0], 'color': [0.85, 0.62, 0.35], 'texture': 'wood', 'name': 'crate'}

# The ball of a design's `load='ball'`, for a load list that sets it down on a sloped deck.
BALL = {'shape': 'sphere', 'size': [1, 1, 1], 'position': [0, 0, 0], 'color': [0.9, 0.3, 0.25], 'name': 'ball'}


def seat(body, x, a, b, gap=-0.005, under=0.075):
    """`body` (a load or a tray, box or sphere) standing at x on the beam from point a to point
    b, tilted with it, its bottom `gap` over the beam's top (`under` over the beam's line: half
    a wood beam's width). A body within a centimetre of what it rests on has its weight eased
    onto it at Go instead of dropped; half a centimetre into a deck beam also holds a crate on
    the thinner beam a free stroke draws."""
    angle = math.atan2(b[1] - a[1], b[0] - a[0])
    lift = under + gap + body['size'][1] / 2
    foot = x + math.sin(angle) * lift
    y = a[1] + (b[1] - a[1]) * (foot - a[0]) / (b[0] - a[0]) + math.cos(angle) * lift
    placed = dict(body, position=[x, round(y, 4), 0])
    if body['shape'] == 'box' and abs(angle) > 1e-9:
        placed['rotation'] = [0, 0, round(math.degrees(angle), 3)]
    return placed


def on_top(body, base, gap=0.005):
    """`body` centred on the box `base` (a tray), tilted with it, `gap` over its top."""
    x, y = base['position'][:2]
    angle = math.radians(base.get('rotation', [0, 0, 0])[2])
    a, b = (x - math.cos(angle), y - math.sin(angle)), (x + math.cos(angle), y + math.sin(angle))
    return seat(body, x, a, b, gap, base['size'][1] / 2)


def level_over(body, x, beams, gap=0.005, under=0.075):
    """`body` level at x, its bottom `gap` over the highest top of the beams [(a, b)] under
    it: a flat tray across a valley of the deck rests on the slopes at its edges."""
    half = body['size'][0] / 2
    tops = []
    for a, b in beams:
        lo, hi = sorted((a[0], b[0]))
        slope = (b[1] - a[1]) / (b[0] - a[0])
        for u in [x - half, x + half, a[0], b[0]]:
            if lo <= u <= hi and x - half <= u <= x + half:
                tops.append(a[1] + slope * (u - a[0]) + under * math.sqrt(1 + slope * slope))
    return dict(body, position=[x, round(max(tops) + gap + body['size'][1] / 2, 4), 0])
