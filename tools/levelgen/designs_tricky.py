"""Section 4, TRICKY LEVELS: levels 31-40 on the desert island, in order. Levels 35 and 40
are the section's bonus slots: their hint structures are coin catches, a low valley right
under the coin spot, so that on a bonus level the rain piles up in it."""
from design_props import HEAVY, I, W, obstacle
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


def spout(x, y):
    """Where a bonus level's coins pour from: narrow, so they land on the catch below."""
    return {'position': [x, y, 0], 'radius': 0.2}


TRICKY = [
 dict(title='沙坡', difficult='EASY', env='desert', W=4, leftY=1.0, nodes=[0.0], anchors={'LB':(-2,-2),'RB':(2,-2)},
      hints=[('RB','N0',W)], load='crate', loadX=1.0, single=('L','R',W), props=palm(-4.5,2.5),
      search=True, kinds=[W], masses=HEAVY),
 dict(title='椰树拉索', difficult='EASY', env='desert', W=5, nodes=[0.5], anchors={'T':(-3.5,3.5),'RB':(2.5,-2.5)},
      hints=[('T','N0',W)], load='crate', loadX=1.5, single=('L','R',W), props=palm(-3.5,3.5),
      search=True, kinds=[W], masses=HEAVY),
 dict(title='礁石', difficult='MEDIUM', env='desert', W=6, nodes=[-1.0,1.0], anchors={'LB':(-3,-2),'RB':(3,-2),'T':(4,3.5)},
      obstacles=[obstacle(2.1,-1.2,1.2,1.4)], undrawable=['L'],
      hints=[('LB','N0',W),('T','N1',W)], load='crate', loadX=0.0,
      without=[('palm stay missing',[('T','N1')])], props=palm(4,3.5),
      search=True, kinds=[W], masses=HEAVY),
 dict(title='高低崖', difficult='MEDIUM', env='desert', W=6, leftY=1.0, rightY=-0.5, nodes=[(-1.0,0.8),(1.0,0.3)],
      anchors={'LB':(-3,-2),'RB':(3,-2)},
      hints=[('LB','N0',W),('RB','N1',W)], load='crate', loadX=0.0,
      without=[('right side missing',[('RB','N1'),('R','N1')])], single=('L','R',W), props=palm(-5,3),
      search=True, kinds=[W], masses=HEAVY),
 dict(title='金币湾', difficult='EASY', env='desert', W=5, nodes=[(0.0,-0.6)], anchors={'LB':(-2.5,-2.5),'RB':(2.5,-2.5)},
      hints=[('RB','N0',W)], load='crate', loadY=0.3, coinSpot=spout(0,5), decks=tray(0,-0.33,1.4), props=palm(4.5,2.5),
      fallMassOffset=3, search=True, kinds=[W], masses=HEAVY),
 dict(title='低岸', difficult='MEDIUM', env='desert', W=5, rightY=-1.0, nodes=[(-1.0,0.0),(0.8,-0.3)], anchors={'LB':(-2.5,-2),'RB':(2.5,-3)},
      hints=[('LB','N0',W),('RB','N1',W)], load='crate', loadX=-0.1,
      without=[('struts missing',[('LB','N0'),('RB','N1')])], single=('L','R',W), props=palm(-4.5,2.5),
      fallMassOffset=5, search=True, kinds=[W], masses=HEAVY),
 dict(title='沙洲长桥', difficult='HARD', env='desert', W=8, nodes=[-2.0,0.0,2.0], anchors={'LB':(-4,-2),'RB':(4,-2)},
      open=False, undrawable=['L','R'],
      hints=[('LB','N0',W),('LB','N1',W),('RB','N1',W),('RB','N2',W)],
      loads=[box([1.2,1,1.2],[-1.0,0.8,0],[0.85,0.62,0.35],'wood','crate'), box([1.2,1,1.2],[1.0,0.8,0],[0.8,0.58,0.32],'wood','second crate')],
      without=[('middle struts missing',[('LB','N1'),('RB','N1')])], camZ=20, props=palm(-6,3),
      search=True, kinds=[W], depth=4, masses=HEAVY),
 dict(title='铁锚', difficult='MEDIUM', env='desert', W=5, deckType=I, nodes=[0.0], anchors={'LB':(-2.5,-2),'RB':(2.5,-2)},
      undrawable=['L'], hints=[('LB','N0',I),('RB','N0',I)], load='truck', loadX=0.8,
      fails=[('wood struts',[('R','N0',I),('LB','N0',W),('RB','N0',W)])], without=[('struts missing',[('LB','N0'),('RB','N0')])],
      props=palm(5,2.5), search=True, masses=HEAVY),
 dict(title='双椰树', difficult='HARD', env='desert', W=8, nodes=[-2.0,0.0,2.0], anchors={'TL':(-4.5,3.0),'TR':(4.5,3.0),'RB':(4,-2)},
      open=False, undrawable=['L','R'],
      hints=[('TL','N0',W),('RB','N1',W),('TR','N2',W)],
      loads=[box([1.2,1,1.2],[1.0,0.8,0],[0.85,0.62,0.35],'wood','crate'), box([1.2,1,1.2],[-1.0,0.8,0],[0.8,0.58,0.32],'wood','second crate')],
      without=[('middle strut missing',[('RB','N1')])], camZ=20, camY=3, props=palm(-4.5,3.0)+palm(4.5,3.0),
      search=True, kinds=[W], masses=HEAVY),
 # The funnel's hints drawn the other way round hold only the light crate.
 dict(title='金币漏斗', difficult='EASY', env='desert', W=6, nodes=[(-1.0,-0.5),(1.0,-0.5)], anchors={'LB':(-3,-2.5),'RB':(3,-2.5)},
      hints=[('LB','N0',W),('RB','N1',W)], load='crate', loadY=0.3, coinSpot=spout(0,5), decks=tray(0,-0.36,1.8),
      without=[('right side missing',[('RB','N1'),('R','N1')])], props=palm(-5,2.5),
      search=True, kinds=[W], masses=[1]),
]
