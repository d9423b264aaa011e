"""Section 3, NEWTON's LAW: levels 21-30, in order."""
import math

from design_props import HEAVY, I, ON_DECK, W, coin_tray, crate, lamp, obstacle

# Loads of tens of kilograms, for the levels whose every beam is needed.
TENS = [10, 15, 20, 25, 30, 35, 40, 45, 50]
IRON_TENS = [30, 35, 40, 45, 50, 60, 70, 80, 90, 100, 110, 120]
# Level 23's truck: wood carries it up to about 13 kg, iron to about 32, so the steps are fine
# enough to find a load with half as much again on the iron side and a third less on the wood side.
QUAY_TRUCK = [10, 12, 13, 14, 16, 18, 20, 21, 22, 24, 26, 28, 30, 31, 32, 33, 34]
LIGHTER = [4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 25]
# A wavy deck of eight planks: the hinges on the deck line (J1-J3) take beams, the raised ones
# between them (A-D) do not, so each of J1-J3 moves both ways until two beams hold it.
WAVE = ['L', 'A', 'J1', 'B', 'J2', 'C', 'J3', 'D', 'R']
RAISED = ['A', 'B', 'C', 'D']
BRACES = [('LB', 'J1', W), ('LB', 'J2', W), ('LB', 'J3', W), ('RB', 'J1', W), ('RB', 'J2', W), ('RB', 'J3', W)]


def wave(width, rise):
    return {n: (-width / 2 + width / 8 * (i + 1), 0 if n[0] == 'J' else rise) for i, n in enumerate(WAVE[1:-1])}


def planks(chain, kind):
    return [(a, b, kind) for a, b in zip(chain, chain[1:])]


def cargo(x, y=0.8, name='crate', width=1.2):
    """A crate on the deck; several spread over the bays make every bay carry its share."""
    return {'shape': 'box', 'size': [width, 1, 1.2], 'position': [x, y, 0], 'color': [0.85, 0.62, 0.35], 'texture': 'wood', 'name': name}


def cargo_on(x, a, b, name='crate'):
    """A crate standing on the wood deck beam from joint a to joint b, tilted with it, its
    bottom half a centimetre into the beam's top (a free-drawn beam is thinner: a centimetre
    under it), so that at Go its weight is eased onto the deck instead of dropped."""
    angle = math.atan2(b[1] - a[1], b[0] - a[0])
    lift = 0.075 - 0.005 + 0.5
    px = x + math.sin(angle) * lift
    py = a[1] + (b[1] - a[1]) * (px - a[0]) / (b[0] - a[0])
    crate = cargo(x, round(py + math.cos(angle) * lift, 4), name)
    if abs(angle) > 1e-9:
        crate['rotation'] = [0, 0, round(math.degrees(angle), 3)]
    return crate


def truck(x, y=0.8):
    return {'shape': 'box', 'size': [1.6, 1.0, 1.2], 'position': [x, y, 0], 'color': [0.9, 0.8, 0.3], 'texture': 'iron', 'name': 'truck'}


def container(x, y, length=3.6):
    """A shipping container over two bays: the first load, so it decides when the load is at rest."""
    return {'shape': 'box', 'size': [length, 1.2, 1.2], 'position': [x, y, 0], 'color': [0.2, 0.45, 0.7], 'texture': 'iron', 'name': 'container'}


def mooring_pile(x, top):
    """A mooring pile from the basin floor up to `top`: no beam runs past it from one half of
    the quay to the other."""
    bottom = -6.5
    return {'shape': 'box', 'size': [0.4, top - bottom, 1.0], 'position': [x, (top + bottom) / 2, 0],
            'color': [0.45, 0.32, 0.2], 'texture': 'wood', 'name': 'mooring pile'}


def pallet(x, width, y=0.47):
    """A loose pallet resting on two deck joints, released at Go like the load: it catches a bonus level's coins."""
    return {'shape': 'box', 'size': [width, 0.1, 2.4], 'position': [x, y, 0], 'color': [0.7, 0.55, 0.35], 'texture': 'wood', 'name': 'pallet'}


def lighthouse(x, z):
    return [{'shape': 'capsule', 'size': [1.0, 5.0, 1.0], 'position': [x, 2.5, z], 'color': [0.95, 0.95, 0.95], 'solid': False, 'name': 'lighthouse'},
            {'shape': 'box', 'size': [1.1, 0.8, 1.1], 'position': [x, 5.2, z], 'color': [0.85, 0.2, 0.15], 'solid': False, 'name': 'lighthouse lamp'}]


# The humped deck of level 22, its crates tilted with its beams.
HUMP = [(-1.75, 0.15), (0, 0.25), (1.75, 0.15)]

NEWTON = [
 dict(title='两箱货', difficult='EASY', env='harbour', W=5, nodes=[0.5], anchors={'LB': (-2.5, -2.5), 'LB2': (-2.5, -1.0)},
      undrawable=['L'], hints=[('LB', 'N0', W)], loads=[cargo(-1.2, 0.57), cargo(1.5, 0.57, 'crate 2')],
      without=[('strut missing', [('LB', 'N0')])], fails=[('the strut alone', [('LB', 'N0', W)])], props=lamp(-4, -3), search=True, masses=ON_DECK),
 dict(title='拱背栈桥', difficult='MEDIUM', env='harbour', W=7, nodes=HUMP,
      anchors={'LB': (-3.5, -1.8), 'RB': (3.5, -1.8)}, undrawable=['L', 'R'],
      hints=[('LB', 'N0', W), ('LB', 'N1', W), ('RB', 'N2', W)],
      loads=[cargo_on(-2.6, (-3.5, 0), HUMP[0]), cargo_on(-0.88, HUMP[0], HUMP[1], 'crate 2'),
             cargo_on(0.88, HUMP[1], HUMP[2], 'crate 3'), cargo_on(2.6, HUMP[2], (3.5, 0), 'crate 4')],
      without=[('middle strut missing', [('LB', 'N1')])], fails=[('struts at the ends only', [('LB', 'N0', W), ('RB', 'N2', W)])],
      fallRemoval=[('LB', 'N1'), ('RB', 'N2')], props=lamp(5, -3), search=True, masses=ON_DECK, camZ=18),
 dict(title='铁码头', difficult='MEDIUM', env='harbour', W=6, deckType=I, nodes=[(-1.0, 0.2), (1.0, 0.2)],
      anchors={'LB': (-3, -2), 'RB': (3, -2)}, undrawable=['L', 'R'], hints=[('LB', 'N0', I), ('RB', 'N1', I)],
      loads=[truck(0, 0.8)], fails=[('all wood', [('LB', 'N0', W), ('RB', 'N1', W)]), ('one iron strut', [('LB', 'N0', I)])],
      without=[('right strut missing', [('RB', 'N1')])], fallRemoval=[('RB', 'N1')], search=True, ironMargin=True, masses=QUAY_TRUCK),
 dict(title='吊塔', difficult='MEDIUM', env='harbour', W=8, nodes=[(-2, 0.2), (0, 0.3), (2, 0.2)],
      anchors={'LB': (-4, -2), 'T': (4.8, 5.2)}, towers=[(4.8, 5.2)], undrawable=['L', 'R'],
      hints=[('LB', 'N0', W), ('LB', 'N1', W), ('N2', 'T', W)],
      loads=[cargo_on(-3, (-4, 0), (-2, 0.2)), cargo_on(-1, (-2, 0.2), (0, 0.3), 'crate 2'), cargo_on(1, (0, 0.3), (2, 0.2), 'crate 3')],
      without=[('cable missing', [('N2', 'T')])], fails=[('a strut and the cable', [('LB', 'N0', W), ('N2', 'T', W)])],
      fallRemoval=[('LB', 'N1'), ('N2', 'T')], fallMassOffset=3, search=True, masses=ON_DECK, camY=3, camZ=20),
 # A bonus slot: the coins rain onto a loose pallet between the deck joints, so what holds the deck up decides the catch.
 dict(title='货盘', difficult='MEDIUM', env='harbour', W=6, nodes=[(-1.0, 0.2), (1.0, 0.2)],
      anchors={'T': (-4.5, 4.5), 'RB': (3, -2)}, towers=[(-4.5, 4.5)], undrawable=['L', 'R'],
      hints=[('N0', 'T', W), ('RB', 'N1', W)], loads=[cargo(0, 0.885)], decks=[pallet(0, 2.4, 0.33)],
      coinSpot={'position': [0, 3, 0], 'radius': 0.5}, without=[('strut missing', [('RB', 'N1')])],
      fallRemoval=[('N0', 'T'), ('RB', 'N1')], fallMassOffset=4, search=True, masses=ON_DECK, camY=3),
 # Cross braces from a low left wall and a higher right one, two to each beam point of a short wavy deck.
 dict(title='交叉撑', difficult='HARD', env='harbour', W=7, joints=wave(7, 0.25), undrawable=['L', 'R'] + RAISED,
      prebuilt=planks(WAVE, W), anchors={'LB': (-3.5, -2.6), 'RB': (3.5, -2.0)},
      hints=BRACES,
      loads=[crate(0, 0.62, 0.8), crate(-1.75, 0.62, 0.8, 'crate 2'), crate(1.75, 0.62, 0.8, 'crate 3')],
      without=[('one brace missing', [('RB', 'J2')])],
      fails=[('five braces, one of them iron', [('LB', 'J1', W), ('LB', 'J2', I), ('LB', 'J3', W), ('RB', 'J1', W), ('RB', 'J2', W)]),
             ('four braces, three iron', [('LB', 'J1', I), ('LB', 'J2', I), ('RB', 'J2', I), ('RB', 'J3', W)]),
             ('one brace a beam point', [('LB', 'J1', W), ('LB', 'J2', W), ('RB', 'J3', W)])],
      fallRemoval=[('RB', 'J2')], kinds=[W], depth=6, props=lamp(5, -3), search=True, masses=LIGHTER, camZ=18),
 # A wavy deck of eight planks: only every other hinge takes a beam, and each of those three
 # moves both ways until two beams hold it, so six are needed whatever their kind: the search
 # plays wood only, and the designs of fewer beams with iron in them that cost less are among
 # the ones that must fail.
 dict(title='波浪栈桥', difficult='HARD', env='harbour', W=9, joints=wave(9, 0.25), undrawable=['L', 'R'] + RAISED,
      prebuilt=planks(WAVE, W), anchors={'LB': (-4.5, -2.0), 'RB': (4.5, -2.0)},
      hints=[('LB', 'J1', W), ('RB', 'J1', W), ('LB', 'J2', W), ('RB', 'J2', W), ('LB', 'J3', W), ('RB', 'J3', W)],
      loads=[crate(0, 0.63, 0.9), crate(-2.25, 0.63, 0.9, 'crate 2'), crate(2.25, 0.63, 0.9, 'crate 3')],
      without=[('middle strut missing', [('RB', 'J2')])],
      fails=[('five struts, one of them iron', [('LB', 'J1', W), ('LB', 'J2', I), ('LB', 'J3', W), ('RB', 'J1', W), ('RB', 'J2', W)]),
             ('four struts, three iron', [('LB', 'J1', I), ('LB', 'J2', I), ('RB', 'J2', I), ('RB', 'J3', W)]),
             ('one strut a hinge', [('LB', 'J1', W), ('LB', 'J2', W), ('RB', 'J3', W)])],
      fallRemoval=[('RB', 'J2')], kinds=[W], depth=6, props=lamp(-6, -3), search=True, masses=TENS, camZ=20),
 # The quay is cut at a mooring pile in the middle of the basin: each half reaches out from its
 # wall and every joint of it stands on a strut of its own, from the pile's foot or from the
 # wall (a joint left free between held ones snaps at the first sag, a free end swings down).
 # A container lies over the two bays of the left half, two crates on the right one.
 dict(title='集装箱', difficult='HARD', env='harbour', W=10, undrawable=['L', 'R'],
      joints={'J0': (-3.6, 0), 'J1': (-2.2, 0), 'J2': (-0.8, 0), 'J3': (0.8, 0), 'J4': (2.2, 0), 'J5': (3.6, 0)},
      prebuilt=[('L', 'J0', W), ('J0', 'J1', W), ('J1', 'J2', W), ('R', 'J5', W), ('J5', 'J4', W), ('J4', 'J3', W)],
      anchors={'PL': (-0.45, -2.6), 'PR': (0.45, -2.6), 'LB': (-4.8, -1.6), 'RB': (4.8, -2.2)},
      obstacles=[mooring_pile(0, 2.0)],
      hints=[('PL', 'J0', W), ('PL', 'J1', W), ('PL', 'J2', W), ('PR', 'J3', W), ('PR', 'J4', W), ('PR', 'J5', W)],
      loads=[container(-2.2, 0.68, 2.6), cargo(1.5, 0.58, 'crate', 0.9), cargo(2.9, 0.58, 'crate 2', 0.9)],
      without=[('middle strut of the left half missing', [('PL', 'J1')])],
      fails=[('a strut on every other joint', [('PL', 'J0', W), ('PL', 'J2', W), ('PR', 'J3', W), ('PR', 'J5', W)]),
             ('the ends and the tips', [('LB', 'J0', W), ('PL', 'J2', W), ('PR', 'J3', W), ('RB', 'J5', W), ('PR', 'J4', W)])],
      fallRemoval=[('PL', 'J1')], props=lamp(-7, -3), search=True, kinds=[W], depth=6, masses=ON_DECK, camZ=21),
 # A long, lopsided wavy deck beside the lighthouse: the left wall's anchor sits low, the right one higher.
 dict(title='灯塔', difficult='HARD', env='harbour', W=10, joints=wave(10, 0.3), undrawable=['L', 'R'] + RAISED,
      prebuilt=planks(WAVE, W), anchors={'LB': (-5, -3.2), 'RB': (5, -2.0)},
      hints=BRACES,
      loads=[crate(0, 0.71, 1.0), crate(-2.5, 0.71, 1.0, 'crate 2'), crate(2.5, 0.71, 1.0, 'crate 3')],
      without=[('one brace missing', [('LB', 'J2')])],
      fails=[('five braces, one of them iron', [('LB', 'J1', W), ('LB', 'J2', I), ('LB', 'J3', W), ('RB', 'J1', W), ('RB', 'J2', W)]),
             ('four braces, three iron', [('LB', 'J1', I), ('LB', 'J2', I), ('RB', 'J2', I), ('RB', 'J3', W)]),
             ('one brace a beam point', [('LB', 'J1', W), ('LB', 'J2', W), ('RB', 'J3', W)])],
      fallRemoval=[('LB', 'J2')], kinds=[W], depth=6, props=lighthouse(-7, -3), search=True, masses=LIGHTER, camZ=20),
 # A bonus slot: the coins rain onto a small tray in the middle hinge of an iron wavy deck. Its
 # three beam points each need two struts, which must be iron for loads this heavy; the rock
 # under the middle blocks the beam from wall to wall.
 dict(title='铁波浪', difficult='HARD', env='harbour', W=8, joints=wave(8, 0.3), undrawable=['L', 'R'] + RAISED,
      prebuilt=planks(WAVE, I), anchors={'LB': (-4, -1.6), 'RB': (4, -1.6)},
      hints=[('LB', 'J1', I), ('LB', 'J2', I), ('LB', 'J3', I), ('RB', 'J1', I), ('RB', 'J2', I), ('RB', 'J3', I)],
      obstacles=[obstacle(0, -1.6, 0.3, 0.6)], loseExtra=[{'center': [0, -1.26, 0], 'size': [0.5, 0.08, 2]}],
      loads=[crate(0, 0.765, 0.9), crate(-2, 0.67, 0.9, 'crate 2'), crate(2, 0.67, 0.9, 'crate 3')],
      decks=[coin_tray(0, 0.8, 0.255)], coinSpot={'position': [0, 2.6, 0], 'radius': 0.4},
      without=[('middle strut missing', [('RB', 'J2')])],
      fails=[('all wood', [('LB', 'J1', W), ('LB', 'J2', W), ('LB', 'J3', W), ('RB', 'J1', W), ('RB', 'J2', W), ('RB', 'J3', W)]),
             ('one iron strut a hinge', [('LB', 'J1', I), ('LB', 'J2', I), ('RB', 'J3', I)])],
      fallRemoval=[('RB', 'J2')], depth=6, props=lamp(5.5, -3), search=True, ironMargin=True, masses=IRON_TENS, camZ=18),
]
