"""Section 1, GREENLAND: levels 1-10, in order."""
import math

from design_props import HEAVY, I, ON_DECK, W, coin_tray, crate, creek, house, obstacle, spire, tree

# Level 10's deck: iron planks from cliff to cliff through hinges on the deck line (a-d) and
# dips below it (J1-J3), where the struts meet it.
SAW_CHAIN = ['L', 'a', 'J1', 'b', 'J2', 'c', 'J3', 'd', 'R']
SAW_HINGES = ['a', 'b', 'c', 'd']
SAW = {'a': (-3.8, 0), 'J1': (-2.6, -0.45), 'b': (-1.3, 0), 'J2': (0, -0.15), 'c': (1.3, 0), 'J3': (2.6, -0.45), 'd': (3.8, 0)}
# Rocks between the dips keep a beam from one dip to the next (each top a lose volume, so the
# deck never rests on one), and one low down the beam from wall to wall.
SAW_ROCK_TOPS = [(-1.3, -0.23), (0, -0.4), (1.3, -0.23)]
SAW_ROCKS = [obstacle(x, y - 0.07, 0.3, 0.14) for x, y in SAW_ROCK_TOPS] + [obstacle(0.3, -2.3, 0.5, 0.9)]
# Iron struts carry the hint from 26 to 36 kg with half as much again to spare, wooden ones tear
# under two thirds of it: steps fine enough to take the middle.
SAW_MASSES = [24, 26, 28, 30, 32, 34, 36, 38]
# Half an iron plank's width: its top over a deck-line hinge.
SAW_TOP = 0.085


def dip_crate(x, name='crate', size=0.9):
    """A crate in the dip at x, its bottom corners half a centimetre over the iron planks that
    rise from the dip on either side."""
    dip = next(p for p in SAW.values() if p[0] == x)
    hinge = min((SAW[n] for n in SAW_HINGES), key=lambda p: abs(p[0] - x))
    slope = (hinge[1] - dip[1]) / abs(hinge[0] - dip[0])
    top = dip[1] + slope * size / 2 + SAW_TOP * math.sqrt(1 + slope * slope)
    return crate(x, round(top + 0.005 + size / 2, 4), size, name)


def truck_on_tray():
    """The truck standing on the coin tray that bridges the middle dip from hinge b to c."""
    return {'shape': 'box', 'size': [1.6, 1.0, 1.2], 'position': [0, round(SAW_TOP + 0.1 + 0.005 + 0.5, 4), 0],
            'color': [0.9, 0.8, 0.3], 'texture': 'iron', 'name': 'truck'}

GREENLAND = [
 dict(title='小溪', difficult='EASY', env='meadow', W=3, hints=[('L','R',W)], load='crate', loadY=0.57,
      props=tree(-5,-3)+tree(6,-4)+creek(3),
      search=True, kinds=[W], masses=ON_DECK, minWins=1),
 dict(title='三角', difficult='EASY', env='meadow', W=4, nodes=[0.0], anchors={'LB':(-2,-2),'RB':(2,-2)},
      hints=[('LB','N0',W),('RB','N0',W)], load='crate', loadX=1.0, loadY=0.57, single=('L','R',W), deleteCount=3, props=tree(-6,-3),
      search=True, kinds=[W], masses=ON_DECK),
 dict(title='石柱', difficult='EASY', env='meadow', W=5, nodes=[0.0], anchors={'P':(0,-2)}, pillars=[(0,-2)],
      hints=[('P','N0',W)], load='crate', loadX=1.3, loadY=0.57, single=('L','R',W), props=house(-7,-4,[0.9,0.85,0.7]),
      search=True, kinds=[W], masses=ON_DECK),
 dict(title='铁梁', difficult='MEDIUM', env='meadow', W=5, nodes=[0.0], anchors={'LB':(-2.5,-2),'RB':(2.5,-2)},
      deckType=I, hints=[('LB','N0',I),('RB','N0',I)], load='truck', loadX=1.25,
      fails=[('wood struts',[('R','N0',I),('LB','N0',W),('RB','N0',W)])],
      deleteCount=3, props=tree(7,-3), search=True, masses=HEAVY),
 # A bonus slot: the coins rain onto a loose tray over the deck, so what holds the tray up decides the catch.
 dict(title='金币托盘', difficult='EASY', env='meadow', W=4, rightY=-1.0, nodes=[0.0, 1.2], anchors={'LB':(-2,-1.8)},
      hints=[('LB','N0',W)], load='crate', loadX=0.6, loadY=0.685, decks=[coin_tray(-0.4, 3.2)], coinSpot={'position':[-0.3,2.6,0],'radius':0.4},
      props=tree(-5,-2), search=True, masses=ON_DECK),
 # The rock blocks the long strut from the foot of the left cliff; the one above it reaches.
 # A pillar of rock under the crate (its top a lose volume) stops struts that would catch it
 # from below, and at 1 kg the deck alone would carry the crate.
 dict(title='岩石', difficult='MEDIUM', env='meadow', W=6, undrawable=['L','R'],
      joints={'J0':(-1.2,0),'J1':(1.2,0)}, prebuilt=[('L','J0',W),('R','J1',W)], anchors={'LB':(-3,-2.2),'LM':(-3,-0.9),'RB':(3,-2)},
      obstacles=[obstacle(-1.9,-1.0,0.8,0.8), obstacle(0,-1.05,0.6,1.6)], loseExtra=[{'center':[0,-0.22,0],'size':[0.7,0.12,2]}],
      hints=[('J0','J1',W),('LM','J0',W),('RB','J1',W)], load='crate', loadY=0.57,
      without=[('right support missing',[('RB','J1')])], props=tree(-7,-3), search=True, masses=ON_DECK),
 # Nothing to reach on the far side: the deck reaches out from the left cliff alone.
 dict(title='悬臂', difficult='MEDIUM', env='meadow', W=6, rightY=-3.0, setback=(0, 2.0), undrawable=['L','R'],
      joints={'J0':(-1.7,0), 'J1':(0.4,0)}, prebuilt=[('L','J0',W),('J0','J1',W)],
      anchors={'LB':(-3,-1.4),'LD':(-3,-3.2)}, hints=[('LB','J0',W),('LD','J1',W)], load='crate', loadX=-0.6, loadY=0.57,
      without=[('long strut missing',[('LD','J1')])],
      props=house(-8,-4,[0.8,0.5,0.4]), search=True, masses=ON_DECK),
 dict(title='半成品', difficult='MEDIUM', env='meadow', W=7, leftY=0.5, rightY=0.5, undrawable=['L','R','LB'],
      joints={'J0':(-1.2,0.5),'J1':(1.2,0.5)}, anchors={'LB':(-3.5,-1.5),'RB':(3.5,-1.5)}, loadY=1.07,
      prebuilt=[('L','J0',W),('R','J1',W),('LB','J0',W)], hints=[('J0','J1',W),('RB','J1',W)], load='ball',
      without=[('right support missing',[('RB','J1')])], props=tree(-6,-4), fallMassOffset=3, search=True, masses=ON_DECK),
 # Two rock piers with posts on top: each platform hangs from a post and the cliff face or from
 # both posts; the piers keep a beam from reaching across to the next platform.
 dict(title='双墩', difficult='HARD', env='meadow', W=10, leftY=2.0, rightY=2.0, undrawable=['L','R'],
      joints={'A0':(-4.3,0),'B0':(-2.7,0),'A1':(-0.8,0),'B1':(0.8,0),'A2':(2.7,0),'B2':(4.3,0)},
      prebuilt=[('A0','B0',W),('A1','B1',W),('A2','B2',W)],
      anchors={'LF':(-4.8,1.2),'S1':(-1.75,3.6),'S2':(1.75,3.6),'RF':(4.8,1.2)}, towers=[(-1.75,3.6),(1.75,3.6)],
      obstacles=[spire(-1.75,2.6,0.3), spire(1.75,2.6,0.3)],
      hints=[('LF','A0',W),('S1','B0',W),('S1','A1',W),('S2','B1',W),('S2','A2',W),('RF','B2',W)],
      loads=[crate(0,0.55,0.9), crate(-3.5,0.55,0.9,'crate 2'), crate(3.5,0.55,0.9,'crate 3')],
      without=[('middle hanger missing',[('S2','B1')])],
      fails=[('the posts alone',[('S1','B0',W),('S1','A1',W),('S2','B1',W),('S2','A2',W)]),
             ('one hanger per platform',[('LF','A0',W),('S1','A1',W),('RF','B2',W)])],
      camY=3, camZ=22, search=True, kinds=[W], depth=6, masses=[12, 18, 24, 30, 36]),
 # A deck of eight iron planks that dips at its three beam points, a truck on a coin tray over
 # the middle dip, a crate in each side dip: the hinges between the dips take no beam, so each
 # dip moves both ways until two struts hold it, and under this load they are iron.
 dict(title='重载', difficult='HARD', env='meadow', W=10, joints=SAW, undrawable=['L','R'] + SAW_HINGES,
      prebuilt=[(a, b, I) for a, b in zip(SAW_CHAIN, SAW_CHAIN[1:])], anchors={'LB':(-4.8,-2.4),'RB':(4.8,-1.8)},
      obstacles=SAW_ROCKS, loseExtra=[{'center':[x,y + 0.02,0],'size':[0.4,0.04,2]} for x, y in SAW_ROCK_TOPS],
      hints=[('LB','J1',I),('LB','J2',I),('LB','J3',I),('RB','J1',I),('RB','J2',I),('RB','J3',I)],
      loads=[truck_on_tray(), dip_crate(-2.6), dip_crate(2.6, 'crate 2')],
      decks=[coin_tray(0, 2.4, SAW_TOP + 0.05)], coinSpot={'position':[0,2.6,0],'radius':0.4},
      without=[('middle strut missing',[('RB','J2')])],
      fails=[('all wood',[('LB','J1',W),('LB','J2',W),('LB','J3',W),('RB','J1',W),('RB','J2',W),('RB','J3',W)]),
             ('one iron strut a dip',[('LB','J1',I),('LB','J2',I),('RB','J3',I)]),
             ('five iron struts, the left dip on one',[('LB','J1',I),('LB','J2',I),('LB','J3',I),('RB','J2',I),('RB','J3',I)])],
      fallRemoval=[('RB','J2')], depth=6, ironMargin=True, camZ=20, props=tree(-7,-3), search=True, masses=SAW_MASSES),
]
