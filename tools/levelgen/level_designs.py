"""The designs of the shipped levels, in order: main levels 1-30 in three sections of ten,
then the six famous buildings. Each is a compact description for level_writer.level; the
load's mass is left to tune_levels.py, which measures it."""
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

def creek(W):
    """Water at the bottom of the gap, looks only."""
    return [{'shape': 'box', 'size': [W, 0.3, 3], 'position': [0, -6.3, 0], 'color': [0.3, 0.55, 0.85], 'texture': 'water', 'solid': False, 'name': 'creek'}]

# Candidate loads for the levels built against shortcuts (search=True: the tuner takes their
# star thresholds from the design search): up to what a span of the current beam kinds
# carries, a few times a wood beam's own 1.3 kg.
HEAVY = [1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16]

MAIN = [
 # GREENLAND
 dict(title='小溪', difficult='EASY', env='meadow', W=3, hints=[('L','R',W)], load='crate',
      props=tree(-5,-3)+tree(6,-4)+creek(3),
      search=True, kinds=[W], masses=HEAVY, minWins=1),
 dict(title='三角', difficult='EASY', env='meadow', W=4, nodes=[0.0], anchors={'LB':(-2,-2),'RB':(2,-2)},
      hints=[('LB','N0',W),('RB','N0',W)], load='crate', loadX=1.0, single=('L','R',W), deleteCount=3, props=tree(-6,-3),
      search=True, kinds=[W], masses=HEAVY),
 dict(title='石柱', difficult='EASY', env='meadow', W=5, nodes=[0.0], anchors={'P':(0,-2)}, pillars=[(0,-2)],
      hints=[('P','N0',W)], load='crate', loadX=1.3, single=('L','R',W), props=house(-7,-4,[0.9,0.85,0.7]),
      search=True, kinds=[W], masses=HEAVY),
 dict(title='铁梁', difficult='MEDIUM', env='meadow', W=5, nodes=[0.0], anchors={'LB':(-2.5,-2),'RB':(2.5,-2)},
      deckType=I, hints=[('LB','N0',I),('RB','N0',I)], load='truck', loadX=1.25,
      fails=[('wood struts',[('R','N0',I),('LB','N0',W),('RB','N0',W)])],
      deleteCount=3, props=tree(7,-3), search=True, masses=HEAVY),
 dict(title='金币雨', difficult='EASY', env='meadow', W=4, nodes=[0.0], anchors={'LB':(-2,-2),'RB':(2,-2)},
      hints=[('LB','N0',W),('RB','N0',W)], load='crate', coinSpot=True, deleteCount=3, props=tree(-5,-2)),
 dict(title='岩石', difficult='MEDIUM', env='meadow', W=6, nodes=[0.0], anchors={'LB':(-3,-2.5),'RB':(3,-2.5),'P':(0,-3.5)},
      pillars=[(0,-3.5)], obstacles=[obstacle(0,-2.2,1.4,1.2)],
      hints=[('LB','N0',W),('RB','N0',W)], load='crate', without=[('one side only',[('RB','N0')])], props=tree(-7,-3)),
 dict(title='双节', difficult='MEDIUM', env='meadow', W=6, nodes=[-1.0,1.0], anchors={'LB':(-3,-2),'RB':(3,-2)},
      hints=[('LB','N0',W),('RB','N1',W)], load='crate', without=[('right support missing',[('RB','N1')])], props=house(8,-4,[0.8,0.5,0.4])),
 dict(title='半成品', difficult='MEDIUM', env='meadow', W=6, nodes=[-1.0,1.0], anchors={'LB':(-3,-2),'RB':(3,-2)},
      prebuilt=[('LB','N0',W)], hints=[('RB','N1',W),('N0','RB',W)], load='ball',
      without=[('right support missing',[('RB','N1')])], props=tree(-6,-4), fallMassOffset=3),
 dict(title='长桥', difficult='HARD', env='meadow', W=8, nodes=[-2.0,0.0,2.0], anchors={'LB':(-4,-2.5),'RB':(4,-2.5),'P':(0,-3)},
      pillars=[(0,-3)], hints=[('LB','N0',W),('P','N1',W),('RB','N2',W)], load='crate',
      without=[('middle support missing',[('P','N1')])], camZ=20, props=tree(-8,-3)+tree(9,-4)),
 dict(title='重载', difficult='HARD', env='meadow', W=6, nodes=[-1.0,1.0], anchors={'LB':(-3,-2),'RB':(3,-2)},
      hints=[('LB','N0',I),('RB','N1',I),('LB','N1',W)], load='truck', coinSpot=True,
      without=[('right support missing',[('RB','N1')])], fails=[('all wood',[('LB','N0',W),('RB','N1',W),('LB','N1',W)])], fallRemoval=[('LB','N1'),('RB','N1')]),
 # GRAVITY RULE
 dict(title='吊索', difficult='EASY', env='canyon', W=5, nodes=[0.0], anchors={'T':(0,4)}, towers=[(0,4)],
      hints=[('T','N0',W)], load='crate', single=('L','R',W), camY=3, fallMassOffset=3),
 dict(title='双塔', difficult='MEDIUM', env='canyon', W=6, nodes=[-1.0,1.0], anchors={'TL':(-1,4),'TR':(1,4)}, towers=[(-1,4),(1,4)],
      hints=[('TL','N0',W),('TR','N1',W)], load='crate', without=[('right cable missing',[('TR','N1')])], camY=3),
 dict(title='斜拉', difficult='MEDIUM', env='canyon', W=6, nodes=[-1.0,1.0], anchors={'TL':(-3,4),'TR':(3,4)}, towers=[(-3,4),(3,4)],
      hints=[('TL','N0',W),('TR','N1',W)], load='ball', without=[('right cable missing',[('TR','N1')])], camY=3),
 dict(title='峡谷', difficult='MEDIUM', env='canyon', W=7, nodes=[-1.2,1.2], anchors={'LB':(-3.5,-2.5),'RB':(3.5,-2.5),'T':(0,4)}, towers=[(0,4)],
      hints=[('LB','N0',W),('RB','N1',W),('T','N0',W)], load='crate', without=[('right support missing',[('RB','N1')])], camY=3),
 dict(title='风口', difficult='EASY', env='canyon', W=5, nodes=[0.0], anchors={'T':(0,4),'P':(0,-2.5)}, towers=[(0,4)], pillars=[(0,-2.5)],
      hints=[('T','N0',W)], load='crate', coinSpot=True, single=('L','R',W), camY=3, fallMassOffset=3),
 dict(title='铁索', difficult='HARD', env='canyon', W=7, deckType=I, nodes=[-1.2,1.2], anchors={'TL':(-1.2,4.5),'TR':(1.2,4.5)}, towers=[(-1.2,4.5),(1.2,4.5)],
      hints=[('TL','N0',I),('TR','N1',I)], load='truck', fails=[('wood cables',[('TL','N0',W),('TR','N1',W)])],
      without=[('right cable missing',[('TR','N1')])], camY=3),
 dict(title='悬崖', difficult='MEDIUM', env='canyon', W=7, nodes=[-1.5,1.5], anchors={'LB':(-3.5,-2),'TR':(1.5,4)}, towers=[(1.5,4)],
      hints=[('LB','N0',W),('TR','N1',W)], load='crate', without=[('cable missing',[('TR','N1')])], camY=3),
 dict(title='乱石', difficult='HARD', env='canyon', W=7, nodes=[-1.2,1.2], anchors={'LB':(-3.5,-2.5),'RB':(3.5,-2.5),'P':(0,-3)}, pillars=[(0,-3)],
      obstacles=[obstacle(-2.3,-1.4,0.8,0.8)], hints=[('P','N0',W),('RB','N1',W)], load='crate',
      without=[('right support missing',[('RB','N1')])]),
 dict(title='三索', difficult='HARD', env='canyon', W=8, nodes=[-2.0,0.0,2.0], anchors={'TL':(-2,4),'T':(0,4.5),'TR':(2,4)}, towers=[(-2,4),(0,4.5),(2,4)],
      hints=[('TL','N0',W),('T','N1',W),('TR','N2',W)], load='crate', without=[('middle cable missing',[('T','N1')])], camY=3, camZ=20),
 dict(title='大峡谷', difficult='HARD', env='canyon', W=8, nodes=[-2.0,0.0,2.0], anchors={'LB':(-4,-2.5),'RB':(4,-2.5),'T':(0,4.5)}, towers=[(0,4.5)],
      hints=[('LB','N0',W),('T','N1',W),('RB','N2',W)], load='crate', coinSpot=True,
      without=[('middle cable missing',[('T','N1')])], camY=3, camZ=20),
 # NEWTON's LAW
 dict(title='港口', difficult='EASY', env='harbour', W=4, nodes=[0.0], anchors={'LB':(-2,-2),'RB':(2,-2)},
      hints=[('LB','N0',W),('RB','N0',W)], load='ball', single=('L','R',W), deleteCount=3, props=lamp(-4,-3)),
 dict(title='码头', difficult='MEDIUM', env='harbour', W=6, nodes=[-1.0,1.0], anchors={'P0':(-1,-2.5),'P1':(1,-2.5)}, pillars=[(-1,-2.5),(1,-2.5)],
      hints=[('P0','N0',W),('P1','N1',W)], load='crate', without=[('right pillar unused',[('P1','N1')])], props=lamp(5,-3), fallRemoval=[('P1','N1'),('P0','N0')]),
 dict(title='铁码头', difficult='MEDIUM', env='harbour', W=6, deckType=I, nodes=[-1.0,1.0], anchors={'LB':(-3,-2),'RB':(3,-2)},
      hints=[('LB','N0',I),('RB','N1',I)], load='truck', fails=[('all wood',[('LB','N0',W),('RB','N1',W)])],
      without=[('right support missing',[('RB','N1')])]),
 dict(title='吊臂', difficult='MEDIUM', env='harbour', W=6, nodes=[-1.0,1.0], anchors={'LB':(-3,-2),'T':(1,4)}, towers=[(1,4)],
      hints=[('LB','N0',W),('T','N1',W)], load='ball', without=[('cable missing',[('T','N1')])], camY=3),
 dict(title='浪花', difficult='MEDIUM', env='harbour', W=7, nodes=[-1.2,1.2], anchors={'P0':(-1.2,-2.5),'TR':(1.2,4)}, pillars=[(-1.2,-2.5)], towers=[(1.2,4)],
      hints=[('P0','N0',W),('TR','N1',W)], load='ball', coinSpot=True, without=[('cable missing',[('TR','N1')])], camY=3),
 dict(title='惯性', difficult='HARD', env='harbour', W=8, nodes=[-2.0,0.0,2.0], anchors={'LB':(-4,-2.5),'RB':(4,-2.5),'P':(0,-3)}, pillars=[(0,-3)],
      hints=[('LB','N0',I),('P','N1',W),('RB','N2',I)], load='truck',
      without=[('middle support missing',[('P','N1')])], camZ=20),
 dict(title='反作用', difficult='HARD', env='harbour', W=8, nodes=[-2.0,0.0,2.0], anchors={'LB':(-4,-2.5),'RB':(4,-2.5),'T':(0,4.5)}, towers=[(0,4.5)],
      hints=[('LB','N0',W),('T','N1',I),('RB','N2',W)], load='crate',
      without=[('middle cable missing',[('T','N1')])], camY=3, camZ=20),
 dict(title='集装箱', difficult='HARD', env='harbour', W=8, nodes=[-2.0,0.0,2.0], anchors={'P0':(-2,-3),'P2':(2,-3),'T':(0,4.5)}, pillars=[(-2,-3),(2,-3)], towers=[(0,4.5)],
      hints=[('P0','N0',W),('T','N1',W),('P2','N2',W)], load='crate', without=[('middle cable missing',[('T','N1')])], camY=3, camZ=20),
 dict(title='灯塔', difficult='HARD', env='harbour', W=9, nodes=[-2.25,0.0,2.25], anchors={'LB':(-4.5,-2.5),'RB':(4.5,-2.5),'P':(0,-3),'T':(0,4.5)}, pillars=[(0,-3)], towers=[(0,4.5)],
      obstacles=[obstacle(-3.2,-1.5,0.7,0.7)], hints=[('P','N0',W),('T','N1',W),('RB','N2',W)], load='crate',
      without=[('middle cable missing',[('T','N1')])], camY=3, camZ=21),
 dict(title='牛顿', difficult='HARD', env='harbour', W=8, nodes=[-2.0,0.0,2.0], anchors={'LB':(-4,-2.5),'RB':(4,-2.5),'T':(0,4.5)}, towers=[(0,4.5)],
      hints=[('LB','N0',I),('T','N1',I),('RB','N2',I)], load='crate', coinSpot=True,
      fails=[('all wood',[('LB','N0',W),('T','N1',W),('RB','N2',W)])], without=[('middle cable missing',[('T','N1')])], camY=3),
]

FAMOUS = [
 dict(title='金门大桥', difficult='HARD', env='city', W=8, nodes=[-2.0,0.0,2.0], anchors={'TL':(-2,5),'TR':(2,5)}, towers=[(-2,5),(2,5)],
      hints=[('TL','N0',I),('TL','N1',W),('TR','N2',I)], load='crate', without=[('right cable missing',[('TR','N2')])], camY=3, camZ=21, deleteCount=3),
 dict(title='伦敦塔桥', difficult='MEDIUM', env='city', W=6, nodes=[-1.0,1.0], anchors={'TL':(-1,4),'TR':(1,4)}, towers=[(-1,4),(1,4)],
      hints=[('TL','N0',W),('TR','N1',W)], load='truck', without=[('right tower cable missing',[('TR','N1')])], camY=3),
 dict(title='赵州桥', difficult='MEDIUM', env='city', W=7, nodes=[-1.75,0.0,1.75], anchors={'LB':(-3.5,-2.5),'RB':(3.5,-2.5)},
      hints=[('LB','N0',W),('RB','N2',W),('RB','N1',W)], load='crate', without=[('keystone missing',[('RB','N1')])], camZ=19),
 dict(title='悉尼港大桥', difficult='HARD', env='city', W=8, nodes=[-2.0,0.0,2.0], anchors={'LB':(-4,-2.5),'RB':(4,-2.5),'P':(0,-3)}, pillars=[(0,-3)],
      hints=[('LB','N0',I),('P','N1',I),('RB','N2',I)], load='truck', without=[('keystone missing',[('P','N1')])], camZ=20),
 dict(title='布鲁克林大桥', difficult='HARD', env='city', W=8, nodes=[-2.0,0.0,2.0], anchors={'TL':(-2,4.5),'TR':(2,4.5)}, towers=[(-2,4.5),(2,4.5)],
      hints=[('TL','N0',W),('TR','N1',W),('TR','N2',W)], load='crate', without=[('right cables missing',[('TR','N2'),('TR','N1')])], camY=3, camZ=20),
 dict(title='米约高架桥', difficult='HARD', env='city', W=9, nodes=[-2.25,0.0,2.25], anchors={'P0':(-2.25,-3),'P1':(0,-3),'P2':(2.25,-3)}, pillars=[(-2.25,-3),(0,-3),(2.25,-3)],
      hints=[('P0','N0',W),('P1','N1',W),('P2','N2',W)], load='truck', without=[('middle pier unused',[('P1','N1')])], camZ=21),
]
