"""The six famous buildings, in order. Each is built from its real structure: the scenery
(towers, piers, pylons, masts) stands as looks or solids, and the player draws the members
that make the bridge what it is (main cables, arch ribs, hangers, stays)."""
import math

from design_props import I, W

# Loads tens of kilograms against beams of one or two: enough that the structure matters.
FAMOUS_MASSES = [6, 8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40]
# A steel main cable drawn link by link: heavy enough that every link must be iron (with
# wooden links in the middle of the span it holds up to about 30 kg, all in wood under 7),
# light enough that the iron one carries half as much again (it tears near 70).
CABLE_MASSES = [36, 40, 44, 48]
# Up to what the stays of a fan carry, for the bridges hung from many members.
HEAVY_MASSES = FAMOUS_MASSES + [44, 48, 56, 64]


def look(size, pos, color, texture=None, rot=None, solid=False, name=None):
    b = {'shape': 'box', 'size': size, 'position': pos, 'color': color, 'solid': solid}
    if texture:
        b['texture'] = texture
    if rot:
        b['rotation'] = rot
    if name:
        b['name'] = name
    return b


def rod(a, b, width, color, z, texture='iron'):
    """A straight member drawn from point a to point b (x, y) at depth z, looks only."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    angle = round(math.degrees(math.atan2(dy, dx)), 2)
    mid = [round((a[0] + b[0]) / 2, 3), round((a[1] + b[1]) / 2, 3), z]
    return look([round(length, 3), width, width], mid, color, texture, [0, 0, angle])


def pier(x, top, width, color, depth=2.0):
    """A solid pier from the valley floor up to just under a deck anchor at height top."""
    h = top + 14
    return look([width, h, depth], [x, top - h / 2 - 0.25, 0], color, 'ground', solid=True, name='pier')


def car(x, name, color, y=0.34):
    # Set down on the deck: a load dropped from a height strikes a stiff deck hard enough
    # to break it.
    return {'shape': 'box', 'size': [0.8, 0.5, 0.8], 'position': [x, y, 0], 'color': color, 'texture': 'iron',
            'name': name}


CAR_COLOURS = [[0.85, 0.2, 0.2], [0.2, 0.45, 0.85], [0.95, 0.8, 0.25]]


def cars(xs):
    return [car(x, 'car %d' % (i + 1), CAR_COLOURS[i % 3]) for i, x in enumerate(xs)]


# Golden Gate: slender orange towers at the ends of the main span, the main cable draped
# between their tops and down to anchorages ashore, hangers down to the deck.
GG_ORANGE = [0.78, 0.26, 0.13]
GG_CABLE = {'C0': (-2.0, 2.0), 'C1': (0.0, 1.0), 'C2': (2.0, 2.0)}
# The main cable is steel: a wood one gives under a fraction of the cars' weight.
GG_HINTS = [('TL', 'C0', I), ('C0', 'C1', I), ('C1', 'C2', I), ('C2', 'TR', I)]


def golden_gate_props():
    props = []
    for x in (-4.0, 4.0):
        props.append(look([0.45, 12.4, 0.5], [x, -0.8, -0.8], GG_ORANGE, 'iron'))
        for y in (1.4, 3.0, 4.6):
            props.append(look([0.9, 0.18, 0.3], [x, y, -0.8], GG_ORANGE, 'iron'))
        # The side span's cable runs from the tower top down to its anchorage ashore.
        side = 7.5 if x > 0 else -7.5
        props.append(rod((x, 5.0), (side, 0.6), 0.1, GG_ORANGE, -0.3))
        props.append(look([1.2, 0.9, 1.4], [side, 0.45, -0.3], [0.6, 0.58, 0.55], 'ground'))
    return props


# Brooklyn: massive granite towers standing in the river, pointed double arches in their
# faces; the diagonal stays radiate from the tower tops down to the deck.
BK_STONE = [0.78, 0.72, 0.62]


def brooklyn_props():
    props = []
    for x in (-3.0, 3.0):
        props.append(pier(x, 0.0, 1.6, BK_STONE))
        props.append(look([1.6, 5.6, 1.2], [x, 2.8, -0.9], BK_STONE, 'ground'))
        props.append(look([1.9, 0.35, 1.3], [x, 5.6, -0.9], BK_STONE, 'ground'))
        for dx in (-0.38, 0.38):
            props.append(look([0.4, 1.6, 0.1], [x + dx, 3.2, -0.28], [0.25, 0.24, 0.26]))
            props.append(look([0.3, 0.3, 0.1], [x + dx, 4.05, -0.28], [0.25, 0.24, 0.26], rot=[0, 0, 45]))
    return props


# Zhaozhou: one flat stone arch of a single span, its spandrels left open over the haunches
# (the real bridge has two small arches in each); the player lays the main arch's ribs.
ZZ_STONE = [0.72, 0.7, 0.64]
ZZ_ARCH = {'A0': (-1.6, -0.7), 'A1': (1.6, -0.7)}


def zhaozhou_props():
    props = []
    for s in (-1, 1):
        # The small spandrel arches over each haunch: their rings, looks only.
        for cx, cy, r in ((2.3, -0.55, 0.35), (3.15, -0.85, 0.3)):
            for k in range(5):
                a = math.pi * (k + 0.5) / 5
                props.append(look([0.24, 0.1, 0.6], [round(s * cx + r * math.cos(a), 3), round(cy + r * math.sin(a), 3), -0.7],
                                  ZZ_STONE, 'ground', [0, 0, round(math.degrees(a) + 90, 1)]))
    # The main arch's stone ring, a flat segment of a circle behind the ribs.
    r, cy = 6.0, -6.55
    ring = [(x, cy + math.sqrt(r * r - x * x)) for x in (-4.0 + k * 0.8 for k in range(11))]
    props += [rod(a, b, 0.3, ZZ_STONE, -0.7, 'ground') for a, b in zip(ring, ring[1:])]
    return props


# A boat moored under the arch: no strut crosses it, and a load that falls on it is lost.
ZZ_BOAT = {'shape': 'box', 'size': [2.6, 0.9, 1.5], 'position': [0, -1.75, 0], 'color': [0.45, 0.3, 0.2],
           'texture': 'wood', 'name': 'boat'}


# Sydney Harbour: the steel arch rises over the deck from bearings at its ends, granite
# pylons stand beside them; the deck hangs from the arch on the player's hangers.
SY_STEEL = [0.42, 0.45, 0.48]
SY_HANG = {'H0': (-2.0, 2.7), 'H1': (0.0, 3.6), 'H2': (2.0, 2.7)}


def sydney_arch_y(x, rise):
    return rise - (rise + 0.6) * (x / 4.3) ** 2


def sydney_props():
    props = []
    # The arch's upper and lower chords, with the panels between them.
    xs = [-4.3 + 8.6 * k / 12 for k in range(13)]
    for chord in (3.6, 4.4):
        pts = [(x, sydney_arch_y(x, chord)) for x in xs]
        props += [rod(a, b, 0.14, SY_STEEL, -0.4) for a, b in zip(pts, pts[1:])]
    for k, x in enumerate(xs[1:-1]):
        lo, hi = (x, sydney_arch_y(x, 3.6)), (xs[k + 2 if k % 2 else k], sydney_arch_y(xs[k + 2 if k % 2 else k], 4.4))
        props.append(rod(lo, hi, 0.08, SY_STEEL, -0.4))
    for s in (-1, 1):
        props.append(look([1.3, 3.6, 1.4], [s * 5.2, 1.8, -1.0], [0.8, 0.76, 0.66], 'ground'))
        props.append(look([1.0, 0.6, 1.1], [s * 5.2, 3.9, -1.0], [0.8, 0.76, 0.66], 'ground'))
    return props


# Millau: slender piers rise from a deep valley; above each stands a mast whose stays fan
# out to the deck on both sides. The deck is cut at each mast (its expansion joints), so every
# deck joint hangs from a stay of its own: a deck hinged between held points snaps at the
# first sag, and a free end swings down.
ML_WHITE = [0.92, 0.93, 0.95]
ML_MASTS = (-2.8, 2.8)
ML_TOP = 5.2
# The solid part of a mast stops this far below the stays' anchor, so that a stay to the
# joint beside the mast clears it.
ML_HEAD = 1.3


def millau_props():
    props = []
    for x in ML_MASTS:
        props.append(pier(x, -0.75, 0.5, [0.85, 0.86, 0.88]))
        props.append(look([0.22, ML_HEAD, 0.22], [x, ML_TOP - ML_HEAD / 2, 0], ML_WHITE, 'white'))
    return props


def ml_mast(x):
    """A mast that no beam can pass through, from below the deck up to its head: each fan
    reaches the deck on its own side, and no beam runs along the deck past it."""
    bottom, top = -1.0, ML_TOP - ML_HEAD
    return {'shape': 'box', 'size': [0.3, top - bottom, 1.0], 'position': [x, (top + bottom) / 2, 0],
            'color': ML_WHITE, 'texture': 'white', 'name': 'mast %+.0f' % x}


# Tower Bridge: two towers on piers in the river, high walkways between their upper floors,
# and the two bascule leaves, hinged at the towers, meeting over the middle of the channel.
TB_STONE = [0.72, 0.74, 0.8]
TB_BLUE = [0.35, 0.55, 0.75]


def tower_bridge_props():
    props = []
    for x in (-2.2, 2.2):
        # The piers' tops lie well below the road, so that a road left unheld swings down
        # past them instead of coming to rest on their edges; the towers reach down to them.
        props.append(pier(x, -1.5, 1.4, [0.6, 0.6, 0.62]))
        props.append(look([1.2, 6.15, 1.2], [x, 1.325, -0.9], TB_STONE, 'white'))
        for dx in (-0.5, 0.5):
            props.append(look([0.25, 0.9, 0.25], [x + dx, 4.85, -0.9], TB_STONE, 'white'))
        props.append(look([0.6, 0.6, 0.6], [x, 4.8, -0.9], TB_STONE, 'white', [0, 45, 0]))
        # The suspended side span's chain from the tower's top floor down to the shore.
        side = 5.5 if x > 0 else -5.5
        props.append(rod((x, 3.4), (side, 0.3), 0.1, TB_BLUE, -0.3))
    for y in (3.55, 4.05):
        props.append(look([3.2, 0.28, 0.5], [0, y, -0.6], TB_BLUE, 'iron'))
    return props


# The bascule leaves carry the road over the channel until Go; then they draw back into the
# towers' piers and the road hangs from what the player built. They come back only after
# the verdict, and the channel's lose volume lies below their path.
TB_LEAF = [0.3, 0.32, 0.35]
TB_LEAVES = [dict(look([1.45, 0.2, 1.2], [s * 0.775, -0.31, 0], TB_LEAF, 'iron', solid=True, name='leaf %s' % side),
                  offset=[s * 1.5, -1.0, 0], seconds=3) for s, side in ((-1, 'left'), (1, 'right'))]

# A red double-decker on the left leaf, the car on the right one: both wholly over the
# channel, so neither can come to rest on a pier when the road drops.
TB_BUS = {'shape': 'box', 'size': [1.0, 0.9, 0.9], 'position': [-0.97, 0.54, 0], 'color': [0.8, 0.12, 0.1],
          'texture': 'iron', 'name': 'bus'}

# A ship sails up the channel under the bridge and back, looks only.
TB_SHIP = [dict(look([2.4, 0.5, 1.0], [-9.0, -6.6, -2.5], [0.25, 0.25, 0.3], 'iron'), offset=[18, 0, 0], seconds=12),
           dict(look([0.15, 2.2, 0.15], [-9.0, -5.3, -2.5], [0.4, 0.3, 0.2]), offset=[18, 0, 0], seconds=12)]

FAMOUS = [
 dict(title='金门大桥', difficult='MEDIUM', env='harbour', W=8, anchors={'TL': (-4, 5), 'TR': (4, 5)},
      joints={'N0': (-2, 0), 'N1': (0, 0), 'N2': (2, 0), **GG_CABLE},
      prebuilt=[('L', 'N0', I), ('N0', 'N1', I), ('N1', 'N2', I),
                ('N0', 'C0', I), ('N1', 'C1', I), ('N2', 'C2', I)],
      undrawable=['L', 'R', 'N0', 'N1', 'N2'], open=False,
      hints=GG_HINTS,
      fails=[('the cable all in wood', [(a, b, W) for a, b, _ in GG_HINTS]),
             ('the outer hangers held from the towers', [('TL', 'C0', I), ('C2', 'TR', I)]),
             ('iron from the towers, wood in the middle', [('TL', 'C0', I), ('C0', 'C1', W), ('C1', 'C2', W), ('C2', 'TR', I)])],
      loads=cars([-1.0, 1.0]), props=golden_gate_props(),
      fallRemoval=[('TL', 'C0'), ('C0', 'C1')], deleteCount=2, camY=3, camZ=20,
      search=True, depth=4, ironMargin=True, masses=CABLE_MASSES),
 dict(title='伦敦塔桥', difficult='MEDIUM', env='city', W=11,
      anchors={'PL': (-2.2, 0), 'PR': (2.2, 0), 'WL': (-0.35, 3.4), 'WR': (0.35, 3.4)},
      joints={'B0': (-0.35, 0), 'B1': (0.35, 0)},
      prebuilt=[('L', 'PL', W), ('PR', 'R', W), ('PL', 'B0', W), ('B1', 'PR', W)],
      undrawable=['L', 'R', 'PL', 'PR'], open=False,
      hints=[('WL', 'B0', W), ('WR', 'B1', W), ('B0', 'B1', W)],
      fails=[('the closing beam alone', [('B0', 'B1', W)]),
             ('one leaf hung and the gap closed', [('WL', 'B0', W), ('B0', 'B1', W)])],
      loads=[TB_BUS, car(0.95, 'car', CAR_COLOURS[1])],
      loseExtra=[{'center': [0, -4.0, 0], 'size': [3.0, 5.0, 12]}],
      props=tower_bridge_props(), movingScenery=TB_LEAVES + TB_SHIP,
      fallRemoval=[('B0', 'B1'), ('WL', 'B0')], deleteCount=2, camY=3, camZ=20,
      search=True, depth=3, masses=FAMOUS_MASSES),
 dict(title='赵州桥', difficult='MEDIUM', env='meadow', W=8, anchors={'LB': (-4, -2.2), 'RB': (4, -2.2)},
      joints={'N0': (-1.6, 0), 'N1': (1.6, 0), **ZZ_ARCH},
      prebuilt=[('L', 'N0', W), ('N0', 'N1', W), ('N1', 'R', W), ('N0', 'A0', W), ('N1', 'A1', W)],
      undrawable=['L', 'R', 'N0', 'N1'], open=False,
      hints=[('LB', 'A0', W), ('A0', 'A1', W), ('A1', 'RB', W)],
      fails=[('the crown rib alone', [('A0', 'A1', W)]),
             ('a rib from each bank, no crown', [('LB', 'A0', W), ('A1', 'RB', W)])],
      obstacles=[ZZ_BOAT], loseExtra=[{'center': [0, -1.15, 0], 'size': [2.6, 0.3, 3]}],
      loads=cars([-2.8, 0.0, 2.8]), props=zhaozhou_props(),
      fallRemoval=[('A0', 'A1')], deleteCount=2, camY=1, camZ=19,
      search=True, depth=3, masses=FAMOUS_MASSES),
 dict(title='悉尼港大桥', difficult='MEDIUM', env='harbour', W=8, anchors=SY_HANG,
      joints={'N0': (-2, 0), 'N1': (0, 0), 'N2': (2, 0)},
      prebuilt=[('L', 'N0', W), ('N0', 'N1', W), ('N1', 'N2', W), ('N2', 'R', W)],
      undrawable=['L', 'R'], open=False,
      hints=[('H0', 'N0', W), ('H1', 'N1', W), ('H2', 'N2', W)],
      fails=[('the crown hanger alone', [('H1', 'N1', W)]),
             ('the outer hangers only', [('H0', 'N0', W), ('H2', 'N2', W)])],
      loads=cars([-1.0, 1.0]), props=sydney_props(),
      fallRemoval=[('H1', 'N1'), ('H0', 'N0')], deleteCount=2, camY=3, camZ=20,
      search=True, depth=3, masses=FAMOUS_MASSES),
 dict(title='布鲁克林大桥', difficult='MEDIUM', env='city', W=10, anchors={'PL': (-3, 0), 'PR': (3, 0), 'TL': (-3, 5), 'TR': (3, 5)},
      joints={'N0': (-1.5, 0), 'N1': (0, 0), 'N2': (1.5, 0)},
      prebuilt=[('L', 'PL', W), ('PR', 'R', W), ('PL', 'N0', W), ('N0', 'N1', W), ('N1', 'N2', W), ('N2', 'PR', W)],
      undrawable=['L', 'R', 'PL', 'PR'], open=False,
      hints=[('TL', 'N0', W), ('TR', 'N1', W), ('TR', 'N2', W)],
      fails=[('one stay from each tower', [('TL', 'N0', W), ('TR', 'N2', W)]),
             ('both stays to the middle joint', [('TL', 'N1', W), ('TR', 'N1', W)])],
      loads=cars([-0.75, 2.3, -2.3]), props=brooklyn_props(),
      fallRemoval=[('TL', 'N0')], deleteCount=2, camY=3, camZ=20,
      search=True, depth=4, masses=FAMOUS_MASSES),
 dict(title='米约高架桥', difficult='HARD', env='canyon', W=14,
      anchors={'MA': (ML_MASTS[0], ML_TOP), 'MB': (ML_MASTS[1], ML_TOP)},
      joints={'J0': (-5.3, 0), 'J1': (-3.6, 0), 'J2': (-2.0, 0), 'J3': (2.0, 0), 'J4': (3.6, 0), 'J5': (5.3, 0)},
      prebuilt=[('L', 'J0', W), ('J0', 'J1', W), ('J2', 'J3', W), ('J4', 'J5', W), ('J5', 'R', W)],
      undrawable=['L', 'R'], open=False,
      obstacles=[ml_mast(x) for x in ML_MASTS],
      hints=[('MA', 'J0', W), ('MA', 'J1', W), ('MA', 'J2', W), ('MB', 'J3', W), ('MB', 'J4', W), ('MB', 'J5', W)],
      fails=[('a stay on every other joint', [('MA', 'J0', W), ('MA', 'J2', W), ('MB', 'J4', W)]),
             ('five stays, the joint between the shore and a held end left free',
              [('MA', 'J1', W), ('MA', 'J2', W), ('MB', 'J3', W), ('MB', 'J4', W), ('MB', 'J5', W)])],
      loads=cars([-4.45, 0.0, 4.45]), props=millau_props(),
      fallRemoval=[('MA', 'J0')], deleteCount=2, camY=2.5, camZ=26,
      search=True, depth=6, kinds=['WOOD'], masses=HEAVY_MASSES),
]
