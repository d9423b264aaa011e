"""Section 6, IQ POWER: levels 51-60, in order."""
from design_props import CRATE, CRYSTAL, GIRDER, HEAVY, ON_DECK, STROKE, W, deck_crate, hook_row, level_over, obstacle, on_top, seat, tray


def hooks_over(joints, handle_y, hook_y, band, left, right, look=CRYSTAL):
    """For deck joints {name: (x, y)} that take no beam: a pre-built handle from each up to a
    joint H_i, and a hook T_i above it in a window of a band of blocks, so the one beam a
    handle can take is the short hanger up to its own hook."""
    xs = [x for x, _ in joints.values()]
    return dict(joints={'H%d' % i: (x, handle_y) for i, x in enumerate(xs)},
                anchors={'T%d' % i: (x, hook_y) for i, x in enumerate(xs)},
                prebuilt=[(n, 'H%d' % i, W) for i, n in enumerate(joints)],
                obstacles=hook_row(xs, band[0], band[1], left, right, look=look),
                hints=[('T%d' % i, 'H%d' % i, W) for i in range(len(xs))])


def hung_deck(xs, handle_y, hook_y, band, left, right, look=CRYSTAL):
    """A pre-built deck through the joints xs [(x, y)], hung as `hooks_over`."""
    return dict(nodes=list(xs), **hooks_over({'N%d' % i: xy for i, xy in enumerate(xs)}, handle_y, hook_y, band, left, right, look))


def jib_deck(root, tip, xs, handle_y, look=GIRDER):
    """A closed deck through joints at xs (y = 0) that take no beam, hung as `hooks_over` from a
    crane jib whose hooks rise from `root` to `tip`: the jib's blocks reach from half a metre
    under the handles' tops to above the hooks, but for a window at each hook, so a handle
    takes only the hanger up to its own hook."""
    (x0, y0), (x1, y1) = root, tip
    at = lambda x: round(y0 + (y1 - y0) * (x - x0) / (x1 - x0), 3)
    bottom = handle_y - 0.5
    edges = [x0] + [x + s * 0.3 for x in xs for s in (-1, 1)] + [x1]
    jib = [{'shape': 'box', 'size': [round(b - a, 3), round(at((a + b) / 2) + 0.5 - bottom, 3), 1.5],
            'position': [round((a + b) / 2, 3), round((at((a + b) / 2) + 0.5 + bottom) / 2, 3), 0], **look}
           for a, b in zip(edges[::2], edges[1::2])]
    return dict(nodes=[(x, 0.0) for x in xs], joints={'H%d' % i: (x, handle_y) for i, x in enumerate(xs)},
                anchors={'T%d' % i: (x, at(x)) for i, x in enumerate(xs)},
                prebuilt=[('N%d' % i, 'H%d' % i, W) for i in range(len(xs))], obstacles=jib,
                hints=[('T%d' % i, 'H%d' % i, W) for i in range(len(xs))])


def merged(base, **more):
    """`base` with `more` added: dicts joined, lists appended, other fields replaced."""
    out = dict(base)
    for k, v in more.items():
        if k in out and isinstance(v, dict):
            out[k] = {**out[k], **v}
        elif k in out and isinstance(v, list):
            out[k] = out[k] + v
        else:
            out[k] = v
    return out


# Sea water washing over the top of a quay wall, where the deck must not sag to.
SURF = {'shape': 'box', 'color': [0.3, 0.55, 0.85], 'texture': 'water', 'solid': False, 'name': 'surf'}
TIMBER = {'color': [0.55, 0.38, 0.22], 'texture': 'wood', 'name': 'gantry'}
SIX = [(x, 0.0) for x in (-4.2, -2.6, -1.0, 0.6, 2.2, 3.8)]


# The bonus levels' trays rest on their deck beams (the valley's on its middle bay, tilted
# with it; the river's level across the dip) and the crates on the trays.
VALLEY_TRAY = seat(tray(0.0, 0.0, 2.2), 0.0, (-1.1, 0.0), (1.1, 0.1))
RIVER_TRAY = level_over(tray(0.0, 0.0, 5.6), 0.0, [((-4.5, 0.0), (-2.2, 0.0)), ((-2.2, 0.0), (0.0, -0.2)), ((0.0, -0.2), (2.2, 0.0))], gap=-0.005)

IQ = [
 # The first joint takes no beam: a post already hangs from it, and its foot must be held.
 dict(title='禁点', difficult='MEDIUM', env='alien', W=6, nodes=[(-1.2, 0.0), (1.2, 0.0)],
      anchors={'LB': (-3.0, -2.4), 'RB': (3.0, -2.4)}, joints={'A': (-1.2, -1.3)},
      prebuilt=[('N0', 'A', W), ('L', 'A', W)], undrawable=['L', 'N0'],
      hints=[('LB', 'A', W), ('RB', 'N1', W)],
      loads=[deck_crate(-2.1, 0.47), deck_crate(0.0, 0.47), deck_crate(2.1, STROKE + 0.4)], without=[('post foot loose', [('LB', 'A')])],
      search=True, masses=ON_DECK),
 # Rocks under both cliff edges block the struts from the cliff faces: a pier in the middle carries the deck.
 dict(title='双石', difficult='MEDIUM', env='canyon', W=7, nodes=[(-1.2, 0.0), (1.2, 0.0)],
      anchors={'LB': (-3.5, -2.6), 'RB': (3.5, -2.6), 'P': (0.0, -3.4)}, pillars=[(0.0, -3.4)], undrawable=['L', 'R'],
      obstacles=[obstacle(-2.4, -1.4, 0.7, 0.7), obstacle(2.4, -1.4, 0.7, 0.7)],
      hints=[('P', 'N0', W), ('P', 'N1', W)], open=False,
      loads=[deck_crate(-2.3), deck_crate(0.0), deck_crate(2.3)], without=[('right strut missing', [('P', 'N1')])],
      fails=[('a shelf between the cliff faces', [('LB', 'RB', W), ('P', 'N0', W)])], search=True, masses=HEAVY),
 # Five hooks under a steel girder over a deck one bay short: each handle reaches only its own hook, the last joint also straight up.
 dict(title='吊钩', difficult='HARD', env='city', W=10.4, undrawable=['L', 'N0', 'N1', 'N2', 'N3'],
      **hung_deck([(x, 0.0) for x in (-3.6, -1.8, 0.0, 1.8, 3.6)], 2.2, 3.2, (1.5, 3.7), -6.5, 6.5, look=GIRDER),
      loseExtra=[{'center': [0, -0.9, 0], 'size': [10.2, 0.6, 2.0]}],
      loads=[deck_crate(x, 0.6) for x in (-4.4, -2.7, -0.9, 0.9, 2.7, 4.4)],
      without=[('one hanger missing', [('T2', 'H2')]), ('the last bay left open', [('R', 'N4')])],
      camZ=22, search=True, masses=[4, 6, 8, 10, 12, 14, 16], depth=6),
 # One crane tower on the left cliff, its jib rising over the gap: each of the six deck joints has a handle up
 # to a hook in a window of the jib, so it takes the one hanger up to its own hook, and a joint left out
 # sits between two level bays and folds under its crates.
 dict(title='单塔', difficult='HARD', env='harbour', W=11.0, undrawable=['L', 'R'] + ['N%d' % i for i in range(6)],
      **jib_deck((-5.8, 3.0), (5.4, 4.2), [-4.0, -2.4, -0.8, 0.8, 2.4, 4.0], 2.0),
      props=[{'shape': 'box', 'size': [0.7, 9.2, 0.7], 'position': [-5.8, 1.8, -0.9], 'color': [0.9, 0.7, 0.15], 'texture': 'iron', 'solid': False, 'name': 'crane tower'}],
      loseExtra=[{'center': [0, -0.9, 0], 'size': [10.8, 0.6, 2.0]}],
      loads=[deck_crate(x, 0.47) for x in (4.7, -4.8, -3.2, -1.6, 0.0, 1.6, 3.2)], open=False,
      without=[('one hanger missing', [('T3', 'H3')])], fails=[('every other hanger', [('T1', 'H1', W), ('T3', 'H3', W), ('T5', 'H5', W)])],
      camY=3, camZ=23, search=True, masses=ON_DECK, depth=6),
 # Bonus: a tray on a short deck between a low and a higher canyon wall.
 dict(title='金币谷', difficult='EASY', env='canyon', W=6.5, rightY=0.3, nodes=[(-1.1, 0.0), (1.1, 0.1)],
      anchors={'LB': (-3.25, -2.2), 'RB': (3.25, -1.9)}, undrawable=['L'],
      hints=[('LB', 'N0', W), ('RB', 'N1', W)], decks=[VALLEY_TRAY], loads=[on_top(CRATE, VALLEY_TRAY)],
      coinSpot={'position': [0, 2.6, 0], 'radius': 0.3}, without=[('right strut missing', [('RB', 'N1')])], search=True, masses=ON_DECK),
 # A long deck over a glowing pool hangs from six crystal hooks, one above each joint: each handle reaches only its own hook.
 dict(title='晶钩', difficult='HARD', env='alien', W=11.2, undrawable=['L', 'R', 'N0', 'N1', 'N2', 'N3', 'N4', 'N5'],
      **hung_deck([(x, 0.0) for x in (-4.0, -2.4, -0.8, 0.8, 2.4, 4.0)], 2.3, 3.3, (2.0, 3.8), -6.0, 6.0),
      loseExtra=[{'center': [0, -0.9, 0], 'size': [11.0, 0.6, 2.0]}],
      props=[{'shape': 'box', 'size': [11.0, 0.1, 2.0], 'position': [0, -0.65, 0], 'color': [0.5, 1.0, 0.45], 'texture': 'water', 'solid': False, 'name': 'glowing pool'}],
      loads=[deck_crate(x, 0.6) for x in (-4.8, -3.2, -1.6, 0.0, 1.6, 3.2, 4.8)],
      without=[('one hanger missing', [('T2', 'H2')])], fails=[('the end hangers only', [('T0', 'H0', W), ('T5', 'H5', W)])],
      open=False, camZ=22, search=True, masses=[4, 6, 8, 10, 12, 14, 16], depth=6),
 # Two half decks reach out from the cliffs and do not meet; each joint hangs from its own hook in a natural rock arch, and the middle bay is closed by the player.
 dict(title='断桥', difficult='HARD', env='canyon', W=10,
      **(lambda h: dict(h, joints=dict(h['joints'], N0=(-3.4, 0.0), N1=(-1.8, 0.0), N2=(-0.2, 0.0), N3=(1.6, 0.0), N4=(3.2, 0.0)),
                        prebuilt=[('L', 'N0', W), ('N0', 'N1', W), ('N1', 'N2', W), ('R', 'N4', W), ('N4', 'N3', W)] + h['prebuilt'],
                        hints=[('N2', 'N3', W)] + h['hints']))(
          hooks_over({'N0': (-3.4, 0.0), 'N1': (-1.8, 0.0), 'N2': (-0.2, 0.0), 'N3': (1.6, 0.0), 'N4': (3.2, 0.0)}, 2.2, 3.2, (1.5, 3.7), -6.5, 6.5,
                     look={'color': [0.72, 0.46, 0.3], 'texture': 'ground', 'name': 'rock arch'})),
      undrawable=['L', 'R', 'N0', 'N1', 'N4'], loseExtra=[{'center': [0, -0.9, 0], 'size': [9.8, 0.6, 2.0]}],
      loads=[deck_crate(x, 0.6) for x in (-4.2, -2.6, -1.0, 0.7, 2.4, 4.1)],
      without=[('one hanger missing', [('T1', 'H1')]), ('the middle bay left open', [('N2', 'N3')])],
      camZ=22, search=True, masses=[4, 6, 8, 10, 12, 14, 16], depth=6),
 # Six joints under a quay crane's girder, but two have no hook above: those are propped from below through gaps in the harbour wall,
 # whose top is awash, so a deck that sags onto it loses.
 dict(title='上吊下撑', difficult='HARD', env='harbour', W=10.6, undrawable=['L', 'R', 'N0', 'N2', 'N3', 'N5'],
      **merged(hooks_over({'N0': (-3.8, 0.0), 'N2': (-0.6, 0.0), 'N3': (1.0, 0.0), 'N5': (4.0, 0.0)}, 2.2, 3.2, (1.5, 3.7), -6.5, 6.5, look=GIRDER),
               nodes=[(-3.8, 0.0), (-2.2, 0.0), (-0.6, 0.0), (1.0, 0.0), (2.6, 0.0), (4.0, 0.0)], anchors={'B1': (-2.2, -2.4), 'B4': (2.6, -2.4)},
               obstacles=hook_row([-2.2, 2.6], -1.8, -0.6, -5.3, 5.3, look={'color': [0.5, 0.5, 0.52], 'texture': 'ground', 'name': 'quay wall'}),
               hints=[('B1', 'N1', W), ('B4', 'N4', W)]),
      loseExtra=[{'center': [-3.9, -0.475, 0], 'size': [2.8, 0.25, 2.0]}, {'center': [0.2, -0.475, 0], 'size': [4.2, 0.25, 2.0]}, {'center': [4.1, -0.475, 0], 'size': [2.4, 0.25, 2.0]}],
      props=[dict(SURF, size=[round(b - a, 3), 0.08, 1.6], position=[round((a + b) / 2, 3), -0.56, 0]) for a, b in ((-5.3, -2.5), (-1.9, 2.3), (2.9, 5.3))],
      loads=[deck_crate(x, 0.47) for x in (-4.55, -3.0, -1.4, 0.2, 1.8, 3.3, 4.65)],
      without=[('one prop missing', [('B4', 'N4')]), ('one hanger missing', [('T1', 'H1')])],
      open=False, camZ=22, search=True, masses=ON_DECK, depth=6),
 # Six joints under a timber gantry, each with a hook above, but an off-centre pier already carries one: the cheapest build leaves that hook alone.
 dict(title='偏墩', difficult='HARD', env='meadow', W=11.6, undrawable=['L', 'N0', 'N1', 'N2', 'N3', 'N4', 'P'],
      **merged({k: v for k, v in hung_deck(SIX, 2.2, 3.2, (1.5, 3.7), -7.0, 7.0, look=TIMBER).items() if k != 'hints'},
               anchors={'P': (-1.0, -3.0)}, prebuilt=[('P', 'N2', W)], hints=[('T%d' % i, 'H%d' % i, W) for i in (0, 1, 3, 4, 5)]),
      pillars=[(-1.0, -3.0)], loseExtra=[{'center': [-3.5, -0.9, 0], 'size': [4.4, 0.6, 2.0]}, {'center': [2.5, -0.9, 0], 'size': [6.4, 0.6, 2.0]}],
      loads=[deck_crate(x, 0.47) for x in (-5.0, -3.4, -1.8, -0.2, 1.4, 3.0, 4.8)],
      without=[('one hanger missing', [('T3', 'H3')]), ('the last bay left open', [('R', 'N5')])],
      fails=[('the pier joint hung, its neighbour not', [('R', 'N5', W), ('T0', 'H0', W), ('T2', 'H2', W), ('T3', 'H3', W), ('T4', 'H4', W), ('T5', 'H5', W)])],
      camZ=23, search=True, masses=ON_DECK, depth=6),
 # Bonus: a long tray across three bays; the deck's middle hangs low between two struts.
 dict(title='金币河', difficult='EASY', env='alien', W=9, nodes=[(-2.2, 0.0), (0.0, -0.2), (2.2, 0.0)],
      anchors={'LB': (-4.5, -2.8), 'RB': (4.5, -2.8)}, undrawable=['L'],
      hints=[('LB', 'N0', W), ('RB', 'N2', W)], decks=[RIVER_TRAY], loads=[on_top(CRATE, RIVER_TRAY)],
      coinSpot={'position': [0, 2.5, 0], 'radius': 0.3}, without=[('right strut missing', [('RB', 'N2')])],
      camZ=20, search=True, masses=ON_DECK),
]
