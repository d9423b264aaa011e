"""The six famous buildings, in order. Each is built from its real structure: the scenery
(towers, piers, pylons, masts) stands as looks or solids, and the player draws the members
that make the bridge what it is (main cables, arch ribs, hangers, stays)."""
from design_props import I, W

# Loads tens of kilograms against beams of one or two: enough that the structure matters.
FAMOUS_MASSES = [6, 8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40]


def look(size, pos, color, texture=None, rot=None, solid=False, name=None):
    b = {'shape': 'box', 'size': size, 'position': pos, 'color': color, 'solid': solid}
    if texture:
        b['texture'] = texture
    if rot:
        b['rotation'] = rot
    if name:
        b['name'] = name
    return b


def pier(x, top, width, color, depth=2.0):
    """A solid pier from the valley floor up to just under a deck anchor at height top."""
    h = top + 14
    return look([width, h, depth], [x, top - h / 2 - 0.25, 0], color, 'ground', solid=True, name='pier')


def car(x, name, color, y=0.34):
    return {'shape': 'box', 'size': [0.8, 0.5, 0.8], 'position': [x, y, 0], 'color': color, 'texture': 'iron',
            'name': name}


CAR_COLOURS = [[0.85, 0.2, 0.2], [0.2, 0.45, 0.85], [0.95, 0.8, 0.25]]


def cars(xs):
    return [car(x, 'car %d' % (i + 1), CAR_COLOURS[i % 3]) for i, x in enumerate(xs)]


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


# Millau: slender piers rise from a deep valley; above each stands a mast whose stays fan
# out to the deck on both sides.
ML_WHITE = [0.92, 0.93, 0.95]
ML_MASTS = (-2.0, 2.0)


def millau_props():
    props = []
    for x in ML_MASTS:
        props.append(pier(x, 0.0, 0.5, [0.85, 0.86, 0.88]))
        props.append(look([0.3, 3.3, 0.3], [x, 1.75, -0.35], ML_WHITE, 'white'))
    return props


def mast(x, top):
    """A mast that no stay can pass through, so each fan reaches the deck on its own side."""
    return {'shape': 'box', 'size': [0.3, top - 0.6, 1.0], 'position': [x, (top - 0.6) / 2 + 0.1, 0],
            'color': ML_WHITE, 'texture': 'white', 'name': 'mast %+d' % x}


FAMOUS = [
 dict(title='金门大桥', difficult='HARD', env='city', W=8, nodes=[-2.0,0.0,2.0], anchors={'TL':(-2,5),'TR':(2,5)}, towers=[(-2,5),(2,5)],
      hints=[('TL','N0',I),('TL','N1',W),('TR','N2',I)], load='crate', without=[('right cable missing',[('TR','N2')])], camY=3, camZ=21, deleteCount=3),
 dict(title='伦敦塔桥', difficult='MEDIUM', env='city', W=6, nodes=[-1.0,1.0], anchors={'TL':(-1,4),'TR':(1,4)}, towers=[(-1,4),(1,4)],
      hints=[('TL','N0',W),('TR','N1',W)], load='truck', without=[('right tower cable missing',[('TR','N1')])], camY=3),
 dict(title='赵州桥', difficult='MEDIUM', env='city', W=7, nodes=[-1.75,0.0,1.75], anchors={'LB':(-3.5,-2.5),'RB':(3.5,-2.5)},
      hints=[('LB','N0',W),('RB','N2',W),('RB','N1',W)], load='crate', without=[('keystone missing',[('RB','N1')])], camZ=19),
 dict(title='悉尼港大桥', difficult='HARD', env='city', W=8, nodes=[-2.0,0.0,2.0], anchors={'LB':(-4,-2.5),'RB':(4,-2.5),'P':(0,-3)}, pillars=[(0,-3)],
      hints=[('LB','N0',I),('P','N1',I),('RB','N2',I)], load='truck', without=[('keystone missing',[('P','N1')])], camZ=20),
 dict(title='布鲁克林大桥', difficult='MEDIUM', env='city', W=10, anchors={'PL': (-3, 0), 'PR': (3, 0), 'TL': (-3, 5), 'TR': (3, 5)},
      joints={'N0': (-1.5, 0), 'N1': (0, 0), 'N2': (1.5, 0)},
      prebuilt=[('L', 'PL', W), ('PR', 'R', W), ('PL', 'N0', W), ('N0', 'N1', W), ('N1', 'N2', W), ('N2', 'PR', W)],
      undrawable=['L', 'R', 'PL', 'PR'], open=False,
      hints=[('TL', 'N0', W), ('TR', 'N1', W), ('TR', 'N2', W)],
      loads=cars([-0.75, 2.3, -2.3]), props=brooklyn_props(),
      fallRemoval=[('TL', 'N0')], deleteCount=2, camY=3, camZ=20,
      search=True, depth=4, masses=FAMOUS_MASSES),
 dict(title='米约高架桥', difficult='MEDIUM', env='canyon', W=12,
      anchors={'PA': (-2, 0), 'PB': (2, 0), 'MA': (-2, 4.2), 'MB': (2, 4.2)},
      joints={'J0': (-4, 0), 'J1': (0, 0), 'J2': (4, 0)},
      prebuilt=[('L', 'J0', W), ('J0', 'PA', W), ('PA', 'J1', W), ('J1', 'PB', W), ('PB', 'J2', W), ('J2', 'R', W)],
      undrawable=['L', 'R', 'PA', 'PB'], open=False,
      obstacles=[mast(x, 4.2) for x in ML_MASTS],
      hints=[('MA', 'J0', W), ('MA', 'J1', W), ('MB', 'J1', W), ('MB', 'J2', W)],
      loads=cars([-5.0, 1.0, 5.0]), props=millau_props(),
      fallRemoval=[('MA', 'J0')], deleteCount=2, camY=2.5, camZ=22,
      search=True, depth=4, masses=FAMOUS_MASSES),
]
