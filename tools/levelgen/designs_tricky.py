"""Section 4, TRICKY LEVELS: levels 31-40 on the desert island, in order. Levels 35 and 40
are the section's bonus slots: their hint structures are coin catches, a low valley right
under the coin spot, so that on a bonus level the rain piles up in it."""
from design_props import CRATE, HEAVY, HUNG, I, IRON_MARGIN, ON_DECK, W, deck_crate, level_over, obstacle, on_top, seat
from level_writer import box


def palm(x, top, z=-0.8):
    """A palm whose crown is at (x, top): looks only."""
    return [{'shape': 'capsule', 'size': [0.3, top + 0.5, 0.3], 'position': [x, top / 2 - 0.25, z], 'color': [0.55, 0.4, 0.25], 'texture': 'wood', 'solid': False},
            {'shape': 'box', 'size': [2.2, 0.15, 0.7], 'position': [x - 0.8, top + 0.1, z], 'rotation': [0, 0, 20], 'color': [0.2, 0.55, 0.22], 'solid': False},
            {'shape': 'box', 'size': [2.2, 0.15, 0.7], 'position': [x + 0.8, top + 0.1, z], 'rotation': [0, 0, -20], 'color': [0.22, 0.58, 0.24], 'solid': False}]


def tray(x, y, w):
    """A loose board lying in a bonus level's valley: it carries the load, and on the bonus
    level the coins pile up on it instead of slipping off the thin beams."""
    return [box([w, 0.1, 1.4], [x, y, 0], [0.7, 0.55, 0.35], 'wood', 'tray')]


def sandstone(x, y, w, h):
    """A solid block of sandstone: no beam is drawn through it."""
    return {'shape': 'box', 'size': [w, h, 1.5], 'position': [x, y, 0], 'color': [0.85, 0.68, 0.45], 'texture': 'ground', 'name': 'sandstone'}


def reef(x, top):
    """A reef of rock standing up to `top` under a table, with a knob on its top between the
    two struts' feet, so that no beam runs from one foot to the other."""
    return [{'shape': 'box', 'size': [1.0, top + 12.0, 1.5], 'position': [x, (top - 12.0) / 2, 0], 'color': [0.7, 0.6, 0.45], 'texture': 'ground', 'name': 'reef'},
            {'shape': 'box', 'size': [0.2, 0.3, 1.5], 'position': [x, top + 0.15, 0], 'color': [0.7, 0.6, 0.45], 'texture': 'ground', 'name': 'reef knob'}]


def arch(y):
    """A sandstone arch from cliff to cliff whose top is at y + 0.25: looks only (the part
    that blocks beams is a `sandstone` block)."""
    return [box([8.0, 0.5, 1.0], [0.0, y, -0.8], [0.85, 0.68, 0.45], 'ground', None, False),
            box([0.8, y, 1.0], [-3.4, y / 2, -0.8], [0.85, 0.68, 0.45], 'ground', None, False),
            box([0.8, y, 1.0], [3.4, y / 2, -0.8], [0.85, 0.68, 0.45], 'ground', None, False)]


def spout(x, y):
    """Where a bonus level's coins pour from: narrow, so they land on the catch below."""
    return {'position': [x, y, 0], 'radius': 0.2}


# The bonus levels' trays rest on their deck beams and the crates on the trays: the bay's
# tray on the flat of the funnel (40), the cove's across its V at the built slope (35). No
# beam starts at their left edge: one to the right edge would cross the crate and hold it.
COVE_TRAY = level_over(tray(0, 0, 1.4)[0], 0.0, [((-2.5, 0.0), (0.0, -0.6))], gap=-0.005)
FUNNEL_TRAY = seat(tray(0, 0, 1.8)[0], 0.0, (-1.0, -0.5), (1.0, -0.5))

TRICKY = [
 # The crate of 31 and 32 stands on the bay the player closes: its bottom on the top of a
 # freely drawn beam, which is thinner than a built one (a centimetre and a half into that).
 dict(title='沙坡', difficult='EASY', env='desert', W=4, leftY=1.0, nodes=[0.0], anchors={'LB':(-2,-2),'RB':(2,-2)},
      hints=[('RB','N0',W)], load='crate', loadX=1.0, loadY=0.56, single=('L','R',W), props=palm(-4.5,2.5),
      search=True, kinds=[W], masses=ON_DECK),
 dict(title='椰树拉索', difficult='EASY', env='desert', W=5, nodes=[0.5], anchors={'T':(-3.5,3.5),'RB':(2.5,-2.5)},
      hints=[('T','N0',W)], load='crate', loadX=1.5, loadY=0.56, single=('L','R',W), props=palm(-3.5,3.5),
      search=True, kinds=[W], masses=ON_DECK),
 dict(title='礁石', difficult='MEDIUM', env='desert', W=6, nodes=[-1.0,1.0], anchors={'LB':(-3,-2),'RB':(3,-2),'T':(4,3.5)},
      obstacles=[obstacle(2.1,-1.2,1.2,1.4)], undrawable=['L'],
      hints=[('LB','N0',W),('T','N1',W)], load='crate', loadX=0.0, loadY=0.57,
      without=[('palm stay missing',[('T','N1')])], props=palm(4,3.5),
      search=True, kinds=[W], masses=ON_DECK),
 dict(title='高低崖', difficult='MEDIUM', env='desert', W=6, leftY=1.0, rightY=-0.5, nodes=[(-1.0,0.8),(1.0,0.3)],
      anchors={'LB':(-3,-2),'RB':(3,-2)},
      hints=[('LB','N0',W),('RB','N1',W)], loads=[seat(CRATE, 0.0, (-1.0, 0.8), (1.0, 0.3))],
      without=[('right side missing',[('RB','N1'),('R','N1')])], single=('L','R',W), props=palm(-5,3),
      search=True, kinds=[W], masses=ON_DECK),
 dict(title='金币湾', difficult='EASY', env='desert', W=5, nodes=[(0.0,-0.6)], anchors={'LB':(-2.5,-2.5),'RB':(2.5,-2.5)},
      undrawable=['L'], hints=[('RB','N0',W)], loads=[on_top(CRATE, COVE_TRAY)], coinSpot=spout(0,5), decks=[COVE_TRAY], props=palm(4.5,2.5),
      fallMassOffset=3, search=True, kinds=[W], masses=ON_DECK),
 dict(title='低岸', difficult='MEDIUM', env='desert', W=5, rightY=-1.0, nodes=[(-1.0,0.0),(0.8,-0.3)], anchors={'LB':(-2.5,-2),'RB':(2.5,-3)},
      hints=[('LB','N0',W),('RB','N1',W)], loads=[seat(CRATE, -0.1, (-1.0, 0.0), (0.8, -0.3))],
      without=[('struts missing',[('LB','N0'),('RB','N1')])], single=('L','R',W), props=palm(-4.5,2.5),
      fallMassOffset=5, search=True, kinds=[W], masses=ON_DECK),
 # Two loose tables, each on a reef of its own beyond a sea stack that no beam crosses: two
 # struts from the reef top that lean out let a table tip, two that cross it let it rock off,
 # so each table needs both outward struts and a diagonal: six members.
 dict(title='双礁', difficult='HARD', env='desert', W=10,
      anchors={'AL': (-3.05, -1.65), 'AR': (-2.15, -1.65), 'BL': (2.15, -1.15), 'BR': (3.05, -1.15)},
      joints={'A1': (-3.7, 0.0), 'A2': (-1.5, 0.0), 'B1': (1.5, 0.4), 'B2': (3.7, 0.4)},
      prebuilt=[('A1', 'A2', W), ('B1', 'B2', W)], undrawable=['L', 'R'],
      obstacles=reef(-2.6, -1.8) + reef(2.6, -1.3) + [sandstone(0.0, -5.0, 0.4, 14.0)],
      hints=[('AL', 'A1', W), ('AR', 'A2', W), ('AL', 'A2', W), ('BL', 'B1', W), ('BR', 'B2', W), ('BL', 'B2', W)],
      loads=[deck_crate(-2.3, 0.5), deck_crate(2.3, 0.9)],
      loseExtra=[{'center': [-2.6, -1.8, 0], 'size': [1.0, 0.1, 1.6]}, {'center': [2.6, -1.3, 0], 'size': [1.0, 0.1, 1.6]}],
      without=[('the left diagonal missing', [('AL', 'A2')])], fallRemoval=[('AL', 'A1'), ('AL', 'A2')],
      fails=[('crossing struts', [('AL', 'A2', W), ('AR', 'A1', W), ('BL', 'B2', W), ('BR', 'B1', W)]),
             ('struts that lean out', [('AL', 'A1', W), ('AR', 'A2', W), ('BL', 'B1', W), ('BR', 'B2', W)])],
      camY=3, camZ=20, props=palm(-6.5, 3), search=True, kinds=[W], depth=6, masses=HEAVY),
 # An iron anchor on an iron platform hung from a sandstone arch: two iron hangers carry it
 # with half as much again to spare, two wooden ones tear under two thirds of it; crossed, one
 # iron hanger and one wooden one are enough (the cheapest win).
 dict(title='铁锚', difficult='MEDIUM', env='desert', W=5,
      anchors={'a1': (-1.3, 3.0), 'a2': (1.3, 3.0)}, joints={'J1': (-1.1, 0.0), 'J2': (1.1, 0.0)},
      prebuilt=[('J1', 'J2', I)], undrawable=['L', 'R'], obstacles=[sandstone(0.0, 3.6, 1.6, 0.5)],
      hints=[('a1', 'J1', I), ('a2', 'J2', I)],
      loads=[box([1.0, 0.6, 1.0], [0.0, 0.4, 0], [0.3, 0.3, 0.35], 'iron', 'iron anchor')],
      fails=[('wood hangers', [('a1', 'J1', W), ('a2', 'J2', W)])],
      props=arch(3.65) + palm(5, 2.5), camY=3, camZ=16, search=True, ironMargin=True, masses=IRON_MARGIN),
 # Two-bay cantilevers from both cliffs, each held by two stays from its palm (the left one may
 # be propped from the cliff face instead), and a loose middle platform hung from a sandstone
 # arch on two sea stacks that no beam crosses: six members.
 dict(title='双椰树', difficult='HARD', env='desert', W=12,
      anchors={'TL': (-6.6, 4.2), 'LB': (-6.0, -1.8), 'S1': (-1.2, 3.4), 'S2': (1.2, 3.4), 'TR': (6.6, 4.2)},
      joints={'N0': (-4.8, 0.0), 'N1': (-3.4, 0.0), 'B1': (-1.2, -0.2), 'B2': (1.2, -0.2), 'M0': (4.8, 0.0), 'M1': (3.4, 0.0)},
      prebuilt=[('L', 'N0', W), ('N0', 'N1', W), ('B1', 'B2', W), ('R', 'M0', W), ('M0', 'M1', W)], undrawable=['L', 'R'],
      obstacles=[sandstone(-2.5, -4.0, 0.3, 16.0), sandstone(2.5, -4.0, 0.3, 16.0), sandstone(0.0, 3.6, 1.6, 0.5)],
      hints=[('TL', 'N0', W), ('TL', 'N1', W), ('S1', 'B1', W), ('S2', 'B2', W), ('TR', 'M0', W), ('TR', 'M1', W)],
      loads=[deck_crate(0.0, 0.3), deck_crate(-4.1, 0.5), deck_crate(4.1, 0.5)],
      without=[('the right tip stay missing', [('TR', 'M1')])],
      fails=[('one stay per cantilever, one hanger', [('TL', 'N1', W), ('S1', 'B1', W), ('TR', 'M1', W)])],
      props=palm(-6.6, 4.2) + palm(6.6, 4.2) + [box([5.3, 0.3, 1.0], [0.0, 4.15, -0.8], [0.85, 0.68, 0.45], 'ground', None, False)],
      camY=3, camZ=22, search=True, kinds=[W], depth=6, masses=HUNG),
 dict(title='金币漏斗', difficult='EASY', env='desert', W=6, nodes=[(-1.0,-0.5),(1.0,-0.5)], anchors={'LB':(-3,-2.5),'RB':(3,-2.5)},
      undrawable=['L'], hints=[('LB','N0',W),('RB','N1',W)], loads=[on_top(CRATE, FUNNEL_TRAY)], coinSpot=spout(0,5), decks=[FUNNEL_TRAY],
      without=[('right side missing',[('RB','N1'),('R','N1')])], props=palm(-5,2.5),
      search=True, kinds=[W], masses=ON_DECK),
]
