"""Measures and writes the shipped levels.

For each design the load's mass is swept: every candidate is written as a level file and
proven by `spanfall --validate-levels`. A design is first tried with its deck one bay short
(left alone it swings down, however strong the beams), then closed. The mass chosen is the
middle of the masses that pass (a hard level leans to the heavier half), so that the verdicts
keep a margin both ways. A shipped level whose mass still passes keeps it and its deck, so a
retune moves only the levels that no longer prove out (--fresh chooses every mass anew). Then
the level files are written to data/levels and proven once more. A design marked search=True
is then searched for its cheapest win, which sets its three-star threshold (see README.md).

    python3 tools/levelgen/tune_levels.py --spanfall build-release/spanfall [more binaries]
        [--masses "1 2 3"]

Beam templates are read where the game reads them (SPANFALL_DATA_DIR, else beside the
binary): retune after the templates change.
"""
import argparse
import glob
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_designs import FAMOUS, MAIN  # noqa: E402
from level_writer import COST, level, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))


def proves(binaries, path, search=False, jobs=1):
    flags = ['--validate-levels'] + (['--search', '--jobs', str(jobs)] if search else [])
    return all(subprocess.run([b] + flags + [path], capture_output=True).returncode == 0 for b in binaries)


def passing_masses(spanfall, folder, key, spec, masses):
    ok = []
    for mass in masses:
        path = os.path.join(folder, '%s_%d.json' % (key, mass))
        write(path, level(dict(spec, mass=mass)))
        if proves(spanfall, path):
            ok.append(mass)
    return ok


def shipped_spec(spec, path):
    """The design as the shipped file has it (its mass and, when searched, its cheapest win),
    for a level this run leaves alone; None when the design no longer writes that file."""
    with open(path) as f:
        shipped = json.load(f)
    search = shipped['proof'].get('search')
    for is_open in (True, False):
        variant = dict(spec, open=is_open, mass=shipped['totalMass'])
        if search:
            variant['cheapest'] = search['cheapestCost']
        if level(variant) == shipped:
            return variant
    return None


def committed(spec, path):
    """The variant and mass of the shipped file, if this design still writes it exactly."""
    if not os.path.exists(path):
        return None
    with open(path) as f:
        shipped = json.load(f)
    for is_open in (True, False):
        search = shipped['proof'].get('search')
        variant = dict(spec, open=is_open, mass=shipped['totalMass'])
        if search:
            variant['cheapest'] = search['cheapestCost']
        if level(variant) == shipped:
            return is_open, shipped['totalMass']
    return None


def searched(spanfall, path, jobs):
    """The cheapest win and the wins by beam count that the design search finds in `path`."""
    out = subprocess.run([spanfall[0], '--validate-levels', '--search', '--jobs', str(jobs), path],
                         capture_output=True, text=True).stdout
    cheapest, by_beams = None, {}
    for line in out.splitlines():
        line = line.strip()
        if line.startswith('cheapest win: ') and line != 'cheapest win: none':
            cheapest = int(line.split(':')[1])
        elif line.startswith('wins by beams:') and not line.endswith('none'):
            by_beams = {int(k): int(v) for k, v in (w.split(':') for w in line.split(':', 1)[1].split())}
    return cheapest, by_beams


def against_shortcuts(spanfall, folder, key, spec, jobs):
    """Three stars from the searched cheapest win, proven by a second search; None with the
    reason printed when the level does not stand up to the search."""
    path = os.path.join(folder, key + '_search.json')
    # The hints' cost stands in for the cheapest win until the search has found it: the
    # file then names the kinds to search.
    write(path, level(dict(spec, cheapest=sum(COST[t] for _, _, t in spec['hints']))))
    cheapest, by_beams = searched(spanfall, path, jobs)
    problem = None
    if cheapest is None:
        problem = 'no design up to the search depth wins'
    elif sum(by_beams.values()) < spec.get('minWins', 2):
        # The first lesson alone has one pair of points and so one way to win.
        problem = 'fewer than %d winning designs within the budget' % spec.get('minWins', 2)
    elif spec['difficult'] == 'HARD' and any(n <= 2 for n in by_beams):
        problem = 'a HARD level won with two beams or fewer'
    if problem:
        print('%s: %s (cheapest %s, wins by beams %s)' % (key, problem, cheapest, by_beams), file=sys.stderr)
        return None
    tuned = dict(spec, cheapest=cheapest)
    write(path, level(tuned))
    return tuned if proves(spanfall, path, search=True, jobs=jobs) else None


def tune(spanfall, folder, key, spec, masses, kept, jobs=1):
    key, tuned, ok = tune_mass(spanfall, folder, key, spec, spec.get('masses', masses), kept)
    if tuned is not None and spec.get('search'):
        tuned = against_shortcuts(spanfall, folder, key, tuned, jobs)
    return key, tuned, ok


def tune_mass(spanfall, folder, key, spec, masses, kept):
    if kept:
        is_open, mass = kept
        variant = dict(spec, open=is_open)
        ok = passing_masses(spanfall, folder, key + '_kept', variant, masses)
        if mass in ok:
            return key, dict(variant, mass=mass), ok
    for is_open in (True, False):
        variant = dict(spec, open=is_open)
        ok = passing_masses(spanfall, folder, key + ('_open' if is_open else '_closed'), variant, masses)
        if ok:
            # Against shortcuts: the heaviest load whose whole proof also holds at one and a
            # half times it and at two thirds of it (the solution carries 1.5x, the designs
            # that must fail, the all-wood one of an iron level among them, still fail at 0.67x).
            margin = [m for m in ok if any(o >= 1.5 * m for o in ok) and any(o <= 0.67 * m for o in ok)]
            if spec.get('ironMargin'):
                # The validator proves the iron margin at every passing mass: the middle one
                # keeps it through small changes to the physics.
                mass = ok[(len(ok) - 1) // 2]
            elif spec.get('search') and margin:
                mass = max(margin)
            elif len(ok) <= 2:
                mass = ok[0]
            elif spec['difficult'] == 'HARD':
                mass = ok[len(ok) // 2]
            else:
                mass = ok[(len(ok) - 1) // 2]
            return key, dict(variant, mass=mass), ok
    return key, None, []


def check():
    """1 when a design no longer writes its committed file (or has none), naming each such file."""
    levels = os.path.join(ROOT, 'data', 'levels')
    names = ['main/level_%02d.json' % (i + 1) for i in range(len(MAIN))]
    names += ['famous/famous_%02d.json' % (i + 1) for i in range(len(FAMOUS))]
    stale = [name for name, spec in zip(names, MAIN + FAMOUS)
             if not os.path.exists(os.path.join(levels, name)) or shipped_spec(spec, os.path.join(levels, name)) is None]
    shipped = glob.glob(os.path.join(levels, 'main', '*.json')) + glob.glob(os.path.join(levels, 'famous', '*.json'))
    stale += sorted(os.path.relpath(p, levels) for p in shipped if os.path.relpath(p, levels) not in names)
    for name in stale:
        print('%s: not what its design writes (run the tuner and commit the file)' % name, file=sys.stderr)
    return 1 if stale else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--check', action='store_true',
                        help='only check that every design still writes its shipped file exactly')
    parser.add_argument('--spanfall', nargs='+',
                        help='the game binary; with several, a mass must prove out in every one')
    parser.add_argument('--masses', default='1 2 3 4 5 6 8 10', help='candidate load masses')
    parser.add_argument('--jobs', type=int, default=os.cpu_count() or 1)
    parser.add_argument('--search-jobs', type=int, default=os.cpu_count() or 1,
                        help='worker processes of each design search')
    parser.add_argument('--only', nargs='*', default=None,
                        help='tune only these level files (main/level_02.json ...) and keep the others')
    parser.add_argument('--fresh', action='store_true',
                        help='choose every mass anew instead of keeping a shipped one that still proves out')
    args = parser.parse_args()
    if args.check:
        return check()
    if not args.spanfall:
        parser.error('--spanfall is required unless --check')
    masses = [int(m) for m in args.masses.split()]
    spanfall = [os.path.abspath(b) for b in args.spanfall]
    jobs = [('main/level_%02d.json' % (i + 1), s) for i, s in enumerate(MAIN)]
    jobs += [('famous/famous_%02d.json' % (i + 1), s) for i, s in enumerate(FAMOUS)]
    levels = os.path.join(ROOT, 'data', 'levels')
    kept = [None if args.fresh else committed(spec, os.path.join(levels, name)) for name, spec in jobs]
    with tempfile.TemporaryDirectory(prefix='spanfall-levelgen-') as folder:
        def one(job):
            (name, spec), keep = job
            key = name.replace('/', '_')[:-5]
            if args.only is not None and name not in args.only:
                return key, shipped_spec(spec, os.path.join(levels, name)), []
            return tune(spanfall, folder, key, spec, masses, keep, args.search_jobs)
        with ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(one, zip(jobs, kept)))
    failed = [key for key, spec, _ in results if spec is None]
    if failed:
        print('no mass proves out for: ' + ', '.join(failed), file=sys.stderr)
        return 1
    for path in glob.glob(os.path.join(levels, 'main', '*.json')) + glob.glob(os.path.join(levels, 'famous', '*.json')):
        os.remove(path)
    for (name, _), (key, spec, ok) in zip(jobs, results):
        write(os.path.join(levels, name), level(spec))
        print('%-24s %-6s mass %3d of %s%s' % (name, 'open' if spec['open'] else 'closed', spec['mass'], ok,
                                              ', cheapest win %d' % spec['cheapest'] if 'cheapest' in spec else ''))
    # The whole set once more, in as many workers as a search may take.
    return max(subprocess.run([b, '--validate-levels', '--jobs', str(args.search_jobs)]).returncode for b in spanfall)


if __name__ == '__main__':
    sys.exit(main())
