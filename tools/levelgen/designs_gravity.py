"""Section 2, GRAVITY RULE: levels 11-20, in order."""
from design_props import I, W, obstacle

GRAVITY = [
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
]
