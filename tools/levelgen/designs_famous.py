"""The six famous buildings, in order."""
from design_props import I, W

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
