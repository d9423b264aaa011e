"""Section 2, GRAVITY RULE: levels 11-20, in order. The deck hangs from above: towers,
hangers and stays, with each hanger clear of the crates it holds up."""
from design_props import HEAVY, I, ON_DECK, W, coin_tray, crate, obstacle, spire


def small_crate(x, name):
    return crate(x, 0.6, 0.9, name)


GRAVITY = [
 dict(title='吊索', difficult='EASY', env='canyon', W=5, undrawable=['L'],
      joints={'J0':(0.4,0)}, prebuilt=[('L','J0',W)], anchors={'T':(0.4,3.8)}, towers=[(0.4,3.8)],
      hints=[('J0','R',W),('T','J0',W)], load='crate', loadX=1.45, loadY=0.57,
      without=[('hanger missing',[('T','J0')])], camY=3, search=True, masses=ON_DECK),
 dict(title='双塔', difficult='MEDIUM', env='canyon', W=6, undrawable=['L','R'],
      joints={'J0':(-1.5,0),'J1':(1.5,0)}, prebuilt=[('L','J0',W),('R','J1',W)], anchors={'TL':(-1.5,4),'TR':(1.5,4)},
      towers=[(-1.5,4),(1.5,4)], hints=[('J0','J1',W),('TL','J0',W),('TR','J1',W)], load='crate', loadY=0.57,
      without=[('right hanger missing',[('TR','J1')])], camY=3, search=True, masses=ON_DECK),
 # Stays fan out from a tower on the left cliff to both joints of a closed deck whose ends take no beam,
 # so no beam lies along it; a low first crate on the middle bay keeps clear of the far stay.
 dict(title='斜拉', difficult='MEDIUM', env='canyon', W=7, undrawable=['L','R'],
      joints={'J0':(-1.2,0),'J1':(1.0,0)}, prebuilt=[('L','J0',W),('J0','J1',W),('J1','R',W)], anchors={'T':(-3.8,4.5)}, towers=[(-3.8,4.5)],
      hints=[('T','J0',W),('T','J1',W)], loads=[dict(crate(-0.55,0.22,1.0), size=[1.0,0.3,1.0]), crate(2.3,0.57,1.0,'crate 2'), crate(-2.5,0.57,1.0,'crate 3')],
      without=[('far stay missing',[('T','J1')])], fails=[('the near stay alone',[('T','J0',W)])], camY=3, search=True, masses=ON_DECK),
 # One tower over the middle of the canyon, a crate on every bay.
 dict(title='峡谷', difficult='MEDIUM', env='canyon', W=7, undrawable=['L','R'],
      joints={'J0':(-1.3,0),'J1':(1.3,0)}, prebuilt=[('L','J0',W),('R','J1',W)], anchors={'T':(0,4.6),'LB':(-3.5,-2.5)}, towers=[(0,4.6)],
      hints=[('J0','J1',W),('T','J0',W),('T','J1',W)], loads=[crate(0,0.67), crate(-2.4,0.52,0.9,'crate 2'), crate(2.4,0.52,0.9,'crate 3')],
      without=[('right hanger missing',[('T','J1')])], camY=3, search=True, masses=ON_DECK),
 # A bonus slot: the coin tray lies on the closing bay, whose inner end one hanger holds up.
 dict(title='吊篮', difficult='EASY', env='canyon', W=5.5, rightY=-0.3, undrawable=['L'],
      joints={'J0':(0.3,0)}, prebuilt=[('L','J0',W)], anchors={'T':(0.3,4)}, towers=[(0.3,4)],
      hints=[('J0','R',W),('T','J0',W)], loads=[dict(crate(1.6,0.53,1.0), rotation=[0,0,-7])],
      decks=[dict(coin_tray(1.6, 2.2, -0.03), rotation=[0,0,-7])], coinSpot={'position':[1.6,2.4,0],'radius':0.4},
      without=[('hanger missing',[('T','J0')])], camY=3, search=True, masses=HEAVY),
 dict(title='铁索', difficult='HARD', env='canyon', W=8, undrawable=['L','R'], deckType=I,
      joints={'J0':(-2,0),'J1':(0,0),'J2':(2,0)}, prebuilt=[('L','J0',I),('J0','J1',I),('R','J2',I)],
      anchors={'TL':(-2,4.5),'TR':(2,4.5)}, towers=[(-2,4.5),(2,4.5)],
      hints=[('J1','J2',I),('TL','J0',I),('TR','J2',I),('TL','J1',I),('TR','J1',I)],
      loads=[small_crate(-1,'crate'), small_crate(1,'crate 2')],
      without=[('right cable missing',[('TR','J2')])],
      fails=[('wood cables',[('J1','J2',W),('TL','J0',W),('TR','J2',W),('TL','J1',W),('TR','J1',W)])],
      camY=3, camZ=20, search=True, ironMargin=True, masses=[6, 8, 10, 12, 14, 16, 18, 20, 22, 24]),
 # The deck hangs from the high cliff on the left and stands on a strut on the right.
 dict(title='悬崖', difficult='MEDIUM', env='canyon', W=7, leftY=2.5, undrawable=['R'],
      joints={'J1':(1.2,0),'J0':(-1.4,0)}, prebuilt=[('R','J1',W),('J1','J0',W)], anchors={'LW':(-3.5,0),'RB':(3.5,-2)},
      hints=[('L','J0',W),('RB','J1',W)], load='crate', loadY=0.58,
      without=[('stay missing',[('L','J0')])], camY=3, search=True, masses=ON_DECK),
 # Two platforms reach out from the high cliffs, one from each, and a rock spire keeps their
 # tips apart: each is held at its root by two beams and at its tip by a stay or a strut.
 dict(title='双悬臂', difficult='HARD', env='canyon', W=8, leftY=4.0, rightY=3.6, undrawable=['L','R'],
      joints={'A0':(-3.4,0),'B0':(-1.0,0),'A2':(1.0,0),'B2':(3.4,0)},
      prebuilt=[('A0','B0',W),('A2','B2',W)],
      anchors={'LU':(-3.8,3.4),'LM':(-3.8,-0.9),'RU':(3.8,3.0),'RM':(3.8,-1.1)},
      obstacles=[spire(0,2.4,0.6)],
      hints=[('LU','B0',W),('LU','A0',W),('LM','A0',W),('RU','A2',W),('RM','B2',W),('RM','A2',W)],
      loads=[crate(-2.75,0.53,0.9), crate(2.75,0.53,0.9,'crate 2')],
      without=[('right stay missing',[('RU','A2')])],
      fails=[('the stays alone',[('LU','B0',W),('RU','A2',W)]),
             ('each root on one beam',[('LU','B0',W),('LM','A0',W),('RU','A2',W),('RM','B2',W)])],
      camY=3, camZ=19, search=True, kinds=[W], depth=6, masses=[12, 18, 24, 30, 36, 45]),
 # Three platforms between rock spires, each hung from the tower over it by two hangers: the
 # spires keep any beam from one bay off the next, so every platform needs its own pair.
 dict(title='三吊台', difficult='HARD', env='canyon', W=9, undrawable=['L'],
      joints={'A0':(-3.8,0),'B0':(-2.2,0),'A1':(-0.8,0),'B1':(0.8,0),'A2':(2.2,0),'B2':(3.8,0)},
      prebuilt=[('A0','B0',W),('A1','B1',W),('A2','B2',W)],
      anchors={'T0':(-3,3.2),'T1':(0,3.8),'T2':(3,3.2)}, towers=[(-3,3.2),(0,3.8),(3,3.2)],
      obstacles=[spire(-1.5,4.2), spire(1.5,4.2)],
      hints=[('T0','A0',W),('T0','B0',W),('T1','A1',W),('T1','B1',W),('T2','A2',W),('T2','B2',W)],
      loads=[crate(0,0.55,0.9), crate(-3,0.55,0.9,'crate 2'), crate(3,0.55,0.9,'crate 3')],
      without=[('middle hanger missing',[('T1','B1')])],
      fails=[('one hanger per platform',[('T0','A0',W),('T1','A1',W),('T2','B2',W)]),
             ('right platform tied to the cliff alone',[('T0','A0',W),('T0','B0',W),('T1','A1',W),('T1','B1',W),('R','B2',W)])],
      camY=3, camZ=20, search=True, kinds=[W], depth=6, masses=[12, 18, 24, 30, 36, 45]),
 # A bonus slot: the tray hangs from one tall tower over the widest canyon.
 dict(title='大峡谷', difficult='HARD', env='canyon', W=9, undrawable=['L','R'],
      joints={'J0':(-1.6,0),'JM':(0,0),'J1':(1.6,0)}, prebuilt=[('L','J0',W),('J0','JM',W),('R','J1',W)],
      anchors={'T':(0,5.5),'LB':(-4.5,-2.5)}, towers=[(0,5.5)],
      hints=[('JM','J1',W),('T','JM',W),('T','J0',W),('T','J1',W),('LB','J0',W)],
      loads=[crate(0.8,0.6,0.9), crate(-0.8,0.6,0.9,'crate 2'), crate(-3.05,0.65,1.0,'crate 3'), crate(3.05,0.65,1.0,'crate 4')],
      decks=[coin_tray(0, 2.6)], coinSpot={'position':[0,2.6,0],'radius':0.4},
      without=[('middle hanger missing',[('T','JM')])], camY=3, camZ=20, search=True, masses=HEAVY),
]
