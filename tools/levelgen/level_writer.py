"""Builds one level file of the game's format from a compact design: a gap between two
cliffs, a pre-built deck across it with free joints, anchors below, beside or above, and the
hint beams that hold it. See README.md beside this file."""
import json
ENV_COL = {'meadow': [0.62, 0.95, 0.5], 'canyon': [0.85, 0.55, 0.35], 'harbour': [0.7, 0.7, 0.65], 'city': [0.85, 0.85, 0.88], 'desert': [1.0, 0.88, 0.62],
           'alien': [0.58, 0.36, 0.72]}
# The cliffs' texture where an environment's ground is not rock and earth (sand is smooth).
ENV_CLIFF_TEXTURE = {'desert': 'white'}
COST = {'WOOD': 50, 'IRON': 80, 'SUPER': 50}

def box(size, pos, color, texture=None, name=None, solid=None, rot=None):
    b = {'shape': 'box', 'size': size, 'position': pos, 'color': color}
    if texture: b['texture'] = texture
    if name: b['name'] = name
    if rot: b['rotation'] = rot
    if solid is not None: b['solid'] = solid
    return b

def camera(spec):
    W = spec['W']
    top = max([y for _, y in list(spec.get('anchors', {}).values()) + list(spec.get('joints', {}).values())] + [0])
    # The whole gap and the highest anchor in view; the sweep after a win turns less on a
    # short span than on a long one.
    z = spec.get('camZ', max(15, 10 + 1.2 * W))
    turn = 6 + W
    return {'start': [0, spec.get('camY', 2.5 if top < 1 else 3), z], 'up': round(top + 5.0, 1), 'down': -3,
            'left': [-turn, 0, -10], 'right': [turn, 0, -10]}

ENV_PROPS = {
    'meadow': lambda W: [
        {'shape': 'capsule', 'size': [0.3, 2, 0.3], 'position': [-W / 2 - 3, 1, -3], 'color': [0.5, 0.35, 0.2], 'solid': False},
        {'shape': 'sphere', 'size': [1.8, 1.8, 1.8], 'position': [-W / 2 - 3, 2.4, -3], 'color': [0.25, 0.55, 0.25], 'solid': False},
        {'shape': 'sphere', 'size': [0.8, 0.8, 0.8], 'position': [W / 2 + 2, 0.3, 2.5], 'color': [0.85, 0.85, 0.88], 'solid': False}],
    'canyon': lambda W: [
        {'shape': 'box', 'size': [1.2, 0.9, 1.0], 'position': [-W / 2 - 2.5, 0.45, -2], 'rotation': [0, 25, 8], 'color': [0.7, 0.45, 0.3], 'texture': 'ground', 'solid': False},
        {'shape': 'capsule', 'size': [0.4, 1.8, 0.4], 'position': [W / 2 + 3, 0.9, -2.5], 'color': [0.35, 0.6, 0.3], 'solid': False},
        {'shape': 'box', 'size': [0.8, 0.6, 0.8], 'position': [W / 2 + 1.8, 0.3, 2.0], 'rotation': [0, 40, 0], 'color': [0.75, 0.5, 0.32], 'texture': 'ground', 'solid': False}],
    'harbour': lambda W: [
        {'shape': 'box', 'size': [0.15, 2.5, 0.15], 'position': [-W / 2 - 1.5, 1.25, -2.5], 'color': [0.3, 0.3, 0.32], 'texture': 'iron', 'solid': False},
        {'shape': 'box', 'size': [2.2, 1.1, 1.1], 'position': [W / 2 + 3.5, 0.55, -3], 'color': [0.2, 0.45, 0.7], 'texture': 'iron', 'solid': False},
        {'shape': 'capsule', 'size': [0.5, 0.9, 0.5], 'position': [-W / 2 - 3.5, 0.45, 2.0], 'color': [0.3, 0.3, 0.32], 'solid': False}],
    'city': lambda W: [
        {'shape': 'box', 'size': [3, 6, 3], 'position': [-W / 2 - 5, 3, -6], 'color': [0.7, 0.72, 0.78], 'solid': False},
        {'shape': 'box', 'size': [2.5, 9, 2.5], 'position': [W / 2 + 5, 4.5, -7], 'color': [0.62, 0.66, 0.74], 'solid': False},
        {'shape': 'box', 'size': [0.15, 2.5, 0.15], 'position': [W / 2 + 1.2, 1.25, 2.0], 'color': [0.3, 0.3, 0.32], 'texture': 'iron', 'solid': False}],
    # A leaning palm with its coconuts on the left cliff, driftwood and a shell on the right.
    'desert': lambda W: [
        {'shape': 'capsule', 'size': [0.3, 3.2, 0.3], 'position': [-W / 2 - 3, 1.5, -3], 'rotation': [0, 0, 12], 'color': [0.55, 0.4, 0.25], 'texture': 'wood', 'solid': False},
        {'shape': 'box', 'size': [2.6, 0.15, 0.8], 'position': [-W / 2 - 4.1, 3.0, -3], 'rotation': [0, 0, 22], 'color': [0.2, 0.55, 0.22], 'solid': False},
        {'shape': 'box', 'size': [2.6, 0.15, 0.8], 'position': [-W / 2 - 2.2, 3.0, -3], 'rotation': [0, 0, -22], 'color': [0.22, 0.58, 0.24], 'solid': False},
        {'shape': 'sphere', 'size': [0.35, 0.35, 0.35], 'position': [-W / 2 - 3.2, 2.75, -2.7], 'color': [0.45, 0.3, 0.15], 'solid': False},
        {'shape': 'capsule', 'size': [0.3, 2.4, 0.3], 'position': [W / 2 + 3, 0.15, -2.5], 'rotation': [0, 30, 90], 'color': [0.72, 0.62, 0.5], 'texture': 'wood', 'solid': False},
        {'shape': 'sphere', 'size': [0.5, 0.5, 0.5], 'position': [W / 2 + 1.8, 0.2, 2.2], 'color': [0.98, 0.75, 0.7], 'solid': False}],
    # Crystals and a fungus on the cliffs, a glowing spore in front.
    'alien': lambda W: [
        {'shape': 'box', 'size': [0.6, 1.8, 0.6], 'position': [-W / 2 - 2.5, 0.8, -2.5], 'rotation': [0, 20, 15], 'color': [0.4, 0.95, 0.95], 'texture': 'white', 'solid': False},
        {'shape': 'box', 'size': [0.4, 1.1, 0.4], 'position': [-W / 2 - 3.2, 0.5, -2.0], 'rotation': [0, 0, -25], 'color': [0.95, 0.4, 0.85], 'texture': 'white', 'solid': False},
        {'shape': 'capsule', 'size': [0.3, 1.6, 0.3], 'position': [W / 2 + 3, 0.8, -2.5], 'color': [0.85, 0.9, 0.6], 'solid': False},
        {'shape': 'sphere', 'size': [1.3, 1.3, 1.3], 'position': [W / 2 + 3, 1.7, -2.5], 'color': [0.95, 0.35, 0.6], 'solid': False},
        {'shape': 'sphere', 'size': [0.5, 0.5, 0.5], 'position': [W / 2 + 1.8, 0.25, 2.2], 'color': [0.7, 1.0, 0.4], 'solid': False}],
}

def level(spec):
    """The level file (a dict) of one design. Points are named: L and R are the anchors at
    the cliff edges, N0.. the free deck joints (x of `nodes`), the rest the `anchors`."""
    W = spec['W']
    env = spec['env']
    col = ENV_COL[env]
    pts = []
    names = {}
    def add(name, pos, base, **kw):
        names[name] = len(pts)
        p = {'position': [pos[0], pos[1], 0], 'isBase': base}
        p.update(kw)
        pts.append(p)
    # The cliff tops may stand at their own heights, and L and R may sit back from the edges,
    # so that one beam from cliff to cliff is no shelf under the load.
    leftY, rightY = spec.get('leftY', 0), spec.get('rightY', 0)
    backL, backR = spec.get('setback', (0, 0))
    add('L', (-W / 2 - backL, leftY), True)
    add('R', (W / 2 + backR, rightY), True)
    for i, node in enumerate(spec.get('nodes', [])):
        add('N%d' % i, node if isinstance(node, (tuple, list)) else (node, 0), False)
    for n, pos in spec.get('anchors', {}).items():
        add(n, pos, True)
    # Free joints off the deck (truss tops, arch crowns), reached through pre-built beams.
    for n, pos in spec.get('joints', {}).items():
        add(n, pos, False)
    for n in spec.get('undrawable', []):
        pts[names[n]]['isDrawable'] = False
    for n, obj in spec.get('baseObjs', {}).items():
        pts[names[n]]['baseObj'] = obj
    chain = ['L'] + ['N%d' % i for i in range(len(spec.get('nodes', [])))] + ['R']
    if spec.get('nodes'):
        deckType = spec.get('deckType', 'WOOD')
        # The deck stops one bay short of the far side: left alone it swings down from its
        # first anchor, however strong its beams are, and the player closes it.
        links = list(zip(chain, chain[1:]))
        openEnd = spec.get('open', True)
        for a, b in (links[:-1] if openEnd else links):
            pts[names[a]].setdefault('beams', []).append({'to': names[b], 'type': deckType})
        if openEnd:
            spec = dict(spec, hints=[(links[-1][1], links[-1][0], deckType)] + spec['hints'])
    for a, b, t in spec.get('prebuilt', []):
        pts[names[a]].setdefault('beams', []).append({'to': names[b], 'type': t})
    for a, b, t in spec['hints']:
        pts[names[a]].setdefault('hints', []).append({'to': names[b], 'type': t})
    hintCost = sum(COST[t] for _, _, t in spec['hints'])
    # A level built against shortcuts takes three stars from its searched cheapest win and
    # two from a sound but plain design: its hints, or one wood beam more than the cheapest.
    star2 = spec.get('cheapest', spec.get('star2', hintCost))
    # Spare beams beyond the hint solution: room to experiment on an easy level, little on a hard one.
    spare = {'EASY': 150, 'MEDIUM': 100, 'HARD': 50}[spec['difficult']]
    star1 = spec.get('star1', max(star2 + 50, hintCost) if 'cheapest' in spec else hintCost + 50)
    total = spec.get('total', hintCost + spare)
    load = spec.get('load')
    ly = spec.get('loadY', 0.8)
    lx = spec.get('loadX', 0.0)
    if spec.get('loads'):
        loads = spec['loads']
    elif load == 'ball':
        loads = [{'shape': 'sphere', 'size': [1, 1, 1], 'position': [lx, ly, 0], 'color': [0.9, 0.3, 0.25], 'name': 'ball'}]
    elif load == 'truck':
        loads = [box([1.6, 1.0, 1.2], [lx, ly, 0], [0.9, 0.8, 0.3], 'iron', 'truck')]
    else:
        loads = [box([1.2, 1, 1.2], [lx, ly, 0], [0.85, 0.62, 0.35], 'wood', 'crate')]
    cliffW = 26.0
    cliffTex = ENV_CLIFF_TEXTURE.get(env, 'ground')
    scenery = [
        box([cliffW, 14 + leftY, 12], [-W / 2 - cliffW / 2, (leftY - 14) / 2, 0], col, cliffTex, 'cliff left', True),
        box([cliffW, 14 + rightY, 12], [W / 2 + cliffW / 2, (rightY - 14) / 2, 0], col, cliffTex, 'cliff right', True),
    ]
    for (x, top) in spec.get('pillars', []):
        h = top + 14
        scenery.append(box([0.8, h, 2.0], [x, top - h / 2 - 0.25, 0], [0.6, 0.6, 0.62], 'ground', 'pillar', True))
    for (x, top) in spec.get('towers', []):
        scenery.append(box([0.6, top + 0.5, 0.6], [x, (top + 0.5) / 2 - 0.5, -1.2], [0.75, 0.25, 0.15], 'iron', 'tower', True))
    for prop in ENV_PROPS[env](W) + spec.get('props', []):
        scenery.append(prop)
    d = {
        'title': spec['title'], 'difficult': spec['difficult'], 'environment': env,
        'totalCost': total, 'star_1_cost': star1, 'star_2_cost': star2,
        'totalMass': spec['mass'], 'fallModeMassOffset': spec.get('fallMassOffset', 1), 'increaseDiffMassfOffset': 0,
        'haveHint': True, 'isDrawModeFree': True, 'deleteCount': spec.get('deleteCount', 2),
        'camera': camera(spec),
        'drawingSurface': {'center': [0, 0, 0], 'size': [40, 24, 0.1]},
        'points': pts, 'loads': loads,
        'loseVolumes': [{'center': [0, -10.5, 0], 'size': [300, 8, 300]}] + spec.get('loseExtra', []),
        'scenery': scenery,
    }
    if spec.get('decks'):
        d['decks'] = spec['decks']
    if spec.get('obstacles'):
        d['obstacles'] = spec['obstacles']
    if spec.get('movingScenery'):
        d['movingScenery'] = spec['movingScenery']
    if spec.get('coinSpot'):
        spot = spec['coinSpot']
        d['coinSpot'] = spot if isinstance(spot, dict) else {'position': [0, 6, 0], 'radius': 2}
    mf = [{'name': 'no structure', 'beams': []}]
    # Across a closed deck the finger would pass over the deck's own joints on its way.
    if 'single' in spec and (spec.get('open', True) or not spec.get('nodes')):
        a, b, t = spec['single']
        mf.append({'name': 'a single beam across', 'beams': [{'from': names[a], 'to': names[b], 'type': t}]})
    for label, links in spec.get('without', []):
        mf.append({'name': label, 'hintsWithout': [{'from': names[a], 'to': names[b]} for a, b in links]})
    for label, beams in spec.get('fails', []):
        mf.append({'name': label, 'beams': [{'from': names[a], 'to': names[b], 'type': t} for a, b, t in beams]})
    # The fall stage's removal is one the proof already shows to lose in building: a
    # must-fail design with hint beams left out, or no structure at all.
    # A design may name its own removal instead; the proof then shows that what it leaves
    # loses in building too.
    dc = spec.get('deleteCount', 2)
    withouts = [links for _, links in spec.get('without', []) if len(links) <= dc]
    if spec.get('fallRemoval'):
        fr = spec['fallRemoval']
        mf.append({'name': 'what the fall removal leaves', 'hintsWithout': [{'from': names[a], 'to': names[b]} for a, b in fr]})
    elif withouts:
        fr = withouts[0]
    elif len(spec['hints']) <= dc:
        fr = [h[:2] for h in spec['hints']]
    else:
        fr = [spec['hints'][0][:2]]
    stars = 3 if hintCost <= star2 else 2 if hintCost <= star1 else 1
    d['proof'] = {'hintStars': spec.get('stars', stars), 'mustFail': mf,
                  'fallRemoval': [{'from': names[a], 'to': names[b]} for a, b in fr]}
    # An iron level proves that its iron carries a margin over wood both ways.
    if spec.get('ironMargin'):
        d['proof']['ironMargin'] = True
    if 'cheapest' in spec:
        d['proof']['search'] = {'depth': spec.get('depth', 3), 'cheapestCost': spec['cheapest'],
                                'kinds': spec.get('kinds', ['WOOD', 'IRON'])}
    return d

def write(path, d):
    with open(path, 'w') as f:
        json.dump(d, f, indent=2, ensure_ascii=False)
        f.write('\n')
