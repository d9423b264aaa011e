"""Section 5, ALIEN ISLAND: levels 41-50, in order."""
from design_props import BALL, CRATE, HEAVY, HUNG, I, ON_DECK, STROKE, W, crate, crystal, crystal_column, deck_crate, meteorite, obstacle, on_top, seat, slab, tray
from designs_newton import RAISED, WAVE, planks, wave as WAVY

# The bonus levels' trays rest on their deck beams, tilted with a sloped one, and the crates on the trays.
PLATE_TRAY = seat(tray(0.0, 0.0, 4.6), 0.0, (-3.0, 0.0), (-1.0, 0.0))
WELL_TRAY = seat(tray(0.0, 0.0, 3.0), 0.0, (-1.5, 0.3), (1.5, 0.0))

ALIEN = [
 # A ball rolls down from the high cliff across both bays to a crystal wall on the low one.
 # It starts on the deck beam (it lay 4 cm into it); rolling, it loads the deck harder than
 # its weight at rest, so it stays light.
 dict(title='滚球坡', difficult='EASY', env='alien', W=5, leftY=0.6, rightY=-0.2, nodes=[(0.0, 0.3)],
      anchors={'LB': (-2.5, -1.5), 'RB': (2.5, -2.8)}, hints=[('LB', 'N0', W)], loads=[seat(BALL, -1.8, (-2.5, 0.6), (0.0, 0.3))],
      props=[crystal(3.6, -0.2, 0.5, 2.0)], without=[('no strut', [('LB', 'N0')])], search=True, masses=ON_DECK),
 # Two crates, one on each bay, and a strut from each cliff face: one strut alone holds the
 # joint up to about 20 kg, both carry twice that.
 dict(title='双箱', difficult='EASY', env='alien', W=6, leftY=0.5, nodes=[(0.0, 0.2)],
      anchors={'LB': (-3.0, -1.8), 'RB': (3.0, -1.8)}, undrawable=['L'], hints=[('LB', 'N0', W), ('RB', 'N0', W)],
      loads=[seat(deck_crate(-1.5), -1.5, (-3.0, 0.5), (0.0, 0.2)), seat(deck_crate(1.5), 1.5, (0.0, 0.2), (3.0, 0.0))],
      without=[('right strut missing', [('RB', 'N0')])], search=True, masses=ON_DECK, open=False),
 # A crystal in the gap blocks the straight strut to the first joint; a second one low in
 # the middle blocks the long beam from the right edge down to the left face, which the
 # deck would come to rest on (its top is a lose volume: no crate rests there).
 dict(title='水晶', difficult='MEDIUM', env='alien', W=7, nodes=[(-1.2, 0.0), (1.2, 0.0)],
      anchors={'LB': (-3.5, -1.8), 'RB': (3.5, -1.8)}, undrawable=['L'],
      obstacles=[dict(obstacle(-2.0, -0.55, 0.6, 0.6), color=[0.4, 0.95, 0.95], texture='white', name='crystal'),
                 dict(obstacle(0.0, -1.0, 0.5, 0.3), color=[0.4, 0.95, 0.95], texture='white', name='low crystal')],
      loseExtra=[{'center': [0.0, -0.8, 0], 'size': [0.6, 0.1, 1.6]}],
      hints=[('LB', 'N1', W), ('RB', 'N0', W)],
      loads=[deck_crate(-2.3, 0.47), deck_crate(0.0, 0.47), deck_crate(2.3, STROKE + 0.4)], without=[('one diagonal', [('RB', 'N0')])],
      search=True, masses=ON_DECK),
 # A truss above a closed deck whose ends take no beam: the raised joint, reached by a beam already there,
 # closes a triangle over the middle bay, and the triangle turns about its foot until it is also tied back
 # to the crystal on the far cliff and propped from the near cliff face. A meteorite keeps the tie from
 # reaching the deck joints and a crystal under the deck blocks the long strut to the far joint.
 dict(title='外星桁架', difficult='MEDIUM', env='alien', W=7, nodes=[(-1.2, 0.0), (1.2, 0.0)],
      anchors={'LB': (-3.3, -2.0), 'RA': (4.3, 1.6)}, joints={'T': (0.0, 1.6)}, prebuilt=[('N0', 'T', W)], undrawable=['L', 'R'],
      hints=[('T', 'N1', W), ('RA', 'T', W), ('LB', 'N0', W)], open=False,
      obstacles=[meteorite(3.4, 1.15, 0.4), dict(obstacle(-0.2, -0.65, 0.4, 0.4), color=[0.4, 0.95, 0.95], texture='white', name='crystal')],
      props=[crystal(4.3, 0.0, 0.4, 1.4)],
      loads=[deck_crate(2.35, 0.47), deck_crate(-2.35, 0.47), slab(0.0, 0.22)],
      without=[('the triangle left open', [('T', 'N1')]), ('no tie back', [('RA', 'T')])], search=True, masses=ON_DECK),
 # Bonus: a tray on the deck under the coin spot catches the rain.
 dict(title='金币盘', difficult='EASY', env='alien', W=6, nodes=[(-1.0, 0.0), (1.0, 0.0)],
      anchors={'LB': (-3.0, -1.6), 'RB': (3.0, -1.6)}, undrawable=['L'],
      hints=[('LB', 'N0', W), ('RB', 'N1', W)], decks=[PLATE_TRAY], loads=[on_top(CRATE, PLATE_TRAY)],
      coinSpot={'position': [0, 2.5, 0], 'radius': 0.3}, without=[('right strut missing', [('RB', 'N1')])], search=True, masses=ON_DECK),
 # Hangers from two crystal towers, one on each cliff.
 dict(title='双塔桥', difficult='MEDIUM', env='alien', W=8, nodes=[(-2.0, 0.0), (0.0, 0.0), (2.0, 0.0)],
      anchors={'TL': (-4.0, 4.0), 'TR': (4.0, 4.0)}, towers=[(-4.0, 4.0), (4.0, 4.0)], undrawable=['L'],
      hints=[('TL', 'N0', W), ('TR', 'N2', W), ('TL', 'N1', W)],
      loads=[deck_crate(-3.2, 0.47), deck_crate(3.2, STROKE + 0.4)], without=[('middle hanger missing', [('TL', 'N1')])],
      camY=3, camZ=19, search=True, masses=ON_DECK),
 # Three crates on three loose platforms between crystal columns: each hangs from the anchors
 # over its own bay (two hangers, or a V from the middle spire), so six hangers in all; the
 # columns and the meteorites between the anchors leave no beam that serves two platforms.
 dict(title='晶柱吊台', difficult='HARD', env='alien', W=10,
      anchors={'a1': (-4.4, 3.6), 'a2': (-2.4, 3.6), 'b': (0.0, 3.6), 'c1': (2.4, 3.6), 'c2': (4.4, 3.6)},
      joints={'A1': (-4.4, 0.2), 'A2': (-2.4, 0.2), 'B1': (-1.0, -0.3), 'B2': (1.0, -0.3), 'C1': (2.4, 0.0), 'C2': (4.4, 0.0)},
      prebuilt=[('A1', 'A2', W), ('B1', 'B2', W), ('C1', 'C2', W)], undrawable=['L', 'R'],
      obstacles=[crystal_column(-1.8, -12.0, 4.4), crystal_column(1.8, -12.0, 4.4), meteorite(-3.4, 3.7), meteorite(3.4, 3.7)],
      hints=[('a1', 'A1', W), ('a2', 'A2', W), ('b', 'B1', W), ('b', 'B2', W), ('c1', 'C1', W), ('c2', 'C2', W)],
      loads=[deck_crate(-3.4, 0.7), deck_crate(0.0, 0.2), deck_crate(3.4, 0.5)],
      without=[('a hanger missing', [('c2', 'C2')])],
      fails=[('one hanger per crate', [('a1', 'A1', W), ('b', 'B1', W), ('c1', 'C1', W)])],
      props=[{'shape': 'box', 'size': [11.0, 0.3, 0.4], 'position': [0.0, 4.25, -0.9], 'color': [0.4, 0.95, 0.95], 'texture': 'white', 'solid': False}],
      camY=3, camZ=20, search=True, kinds=[W], depth=6, masses=HUNG),
 # Two-bay cantilevers from both cliffs, each held by two stays from its cliff's tower (the
 # left one may be propped from the cliff face instead), and a loose middle platform hung in a
 # V from the crystal gate between the columns: six members, none of them shared.
 dict(title='双塔悬臂', difficult='HARD', env='alien', W=10,
      anchors={'TL': (-5.6, 4.0), 'LB': (-5.0, -1.8), 'S': (0.0, 3.8), 'TR': (5.6, 4.0)}, towers=[(-5.6, 4.0), (5.6, 4.0)],
      joints={'N0': (-3.6, 0.0), 'N1': (-2.2, 0.0), 'B1': (-1.0, 0.0), 'B2': (1.0, 0.0), 'M0': (3.6, 0.0), 'M1': (2.2, 0.0)},
      prebuilt=[('L', 'N0', W), ('N0', 'N1', W), ('B1', 'B2', W), ('R', 'M0', W), ('M0', 'M1', W)], undrawable=['L', 'R'],
      obstacles=[crystal_column(-1.7, -12.0, 4.0), crystal_column(1.7, -12.0, 4.0)],
      hints=[('TL', 'N0', W), ('TL', 'N1', W), ('S', 'B1', W), ('S', 'B2', W), ('TR', 'M0', W), ('TR', 'M1', W)],
      loads=[deck_crate(0.0, 0.5), deck_crate(-2.9, 0.5), deck_crate(2.9, 0.5)],
      without=[('the tip stay missing', [('TR', 'M1')])],
      fails=[('one stay per cantilever, one hanger', [('TL', 'N1', W), ('S', 'B1', W), ('TR', 'M1', W)])],
      props=[{'shape': 'box', 'size': [3.7, 0.3, 0.4], 'position': [0.0, 4.15, -0.3], 'color': [0.4, 0.95, 0.95], 'texture': 'white', 'solid': False}],
      camY=3, camZ=20, search=True, kinds=[W], depth=6, masses=HUNG),
 # One thin crystal pier in the middle carries a wavy deck of eight planks: only its three low hinges take
 # beams and each moves both ways until two struts hold it, the middle one from both faces of the pier, the
 # outer ones from a high and a low anchor on the near face. The pier blocks every strut to the far side,
 # and its top, under the middle hinge, is a glowing pool.
 dict(title='独墩', difficult='HARD', env='alien', W=9.6, joints=WAVY(9.6, 0.25), undrawable=['L', 'R'] + RAISED,
      prebuilt=planks(WAVE, W), anchors={'PL': (-0.7, -0.9), 'PR': (0.7, -0.9), 'PLo': (-0.7, -3.4), 'PRo': (0.7, -3.4)},
      obstacles=[crystal_column(0.0, -12.0, -0.6, 0.5, 'crystal pier')],
      hints=[('PL', 'J1', W), ('PLo', 'J1', W), ('PL', 'J2', W), ('PR', 'J2', W), ('PR', 'J3', W), ('PRo', 'J3', W)],
      loseExtra=[{'center': [0.0, -0.55, 0], 'size': [0.54, 0.1, 2.0]}],
      props=[{'shape': 'box', 'size': [0.5, 0.06, 1.5], 'position': [0.0, -0.57, 0], 'color': [0.5, 1.0, 0.45], 'texture': 'water', 'solid': False, 'name': 'glowing pool'}],
      loads=[crate(0.0, 0.565, 0.8), crate(-2.4, 0.565, 0.8, 'crate 2'), crate(2.4, 0.565, 0.8, 'crate 3')],
      without=[('one strut missing', [('PR', 'J2')])],
      fails=[('one strut to each hinge', [('PL', 'J1', W), ('PL', 'J2', W), ('PR', 'J3', W)]),
             ('five struts, one of them iron', [('PL', 'J1', W), ('PLo', 'J1', W), ('PL', 'J2', I), ('PR', 'J3', W), ('PRo', 'J3', W)]),
             ('four struts, three iron', [('PLo', 'J1', I), ('PL', 'J2', I), ('PR', 'J2', I), ('PRo', 'J3', W)])],
      kinds=[W], camZ=20, search=True, masses=ON_DECK, depth=6),
 # Bonus: the tray hangs low between uneven cliffs, under the coin spot. Over 14 kg the loaded
 # tray creeps down its sloped bay and the verdicts turn erratic.
 dict(title='金币井', difficult='EASY', env='alien', W=7, leftY=0.8, nodes=[(-1.5, 0.3), (1.5, 0.0)],
      anchors={'LB': (-3.5, -1.4), 'RB': (3.5, -1.8)}, undrawable=['L'],
      hints=[('LB', 'N0', W), ('RB', 'N1', W)], decks=[WELL_TRAY], loads=[on_top(CRATE, WELL_TRAY)],
      coinSpot={'position': [0, 2.7, 0], 'radius': 0.3}, without=[('right strut missing', [('RB', 'N1')])], search=True,
      masses=[m for m in ON_DECK if m <= 14]),
]
