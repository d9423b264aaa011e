"""Measures and writes the shipped levels.

For each design the load's mass is swept: every candidate is written as a level file and
proven by `spanfall --validate-levels`. A design is first tried with its deck one bay short
(left alone it swings down, however strong the beams), then closed. The mass chosen is the
middle of the masses that pass (a hard level leans to the heavier half), so that the verdicts
keep a margin both ways. Then the level files are written to data/levels and proven once more.

    python3 tools/levelgen/tune_levels.py --spanfall build-release/spanfall [more binaries]
        [--masses "1 2 3"]

Beam templates are read where the game reads them (SPANFALL_DATA_DIR, else beside the
binary): retune after the templates change.
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_designs import FAMOUS, MAIN  # noqa: E402
from level_writer import level, write  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))


def proves(binaries, path):
    return all(subprocess.run([b, '--validate-levels', path], capture_output=True).returncode == 0 for b in binaries)


def passing_masses(spanfall, folder, key, spec, masses):
    ok = []
    for mass in masses:
        path = os.path.join(folder, '%s_%d.json' % (key, mass))
        write(path, level(dict(spec, mass=mass)))
        if proves(spanfall, path):
            ok.append(mass)
    return ok


def tune(spanfall, folder, key, spec, masses):
    for is_open in (True, False):
        variant = dict(spec, open=is_open)
        ok = passing_masses(spanfall, folder, key + ('_open' if is_open else '_closed'), variant, masses)
        if ok:
            if len(ok) <= 2:
                mass = ok[0]
            elif spec['difficult'] == 'HARD':
                mass = ok[len(ok) // 2]
            else:
                mass = ok[(len(ok) - 1) // 2]
            return key, dict(variant, mass=mass), ok
    return key, None, []


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--spanfall', required=True, nargs='+',
                        help='the game binary; with several, a mass must prove out in every one')
    parser.add_argument('--masses', default='1 2 3 4 5 6 8 10', help='candidate load masses')
    parser.add_argument('--jobs', type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    masses = [int(m) for m in args.masses.split()]
    spanfall = [os.path.abspath(b) for b in args.spanfall]
    jobs = [('main/level_%02d.json' % (i + 1), s) for i, s in enumerate(MAIN)]
    jobs += [('famous/famous_%02d.json' % (i + 1), s) for i, s in enumerate(FAMOUS)]
    with tempfile.TemporaryDirectory(prefix='spanfall-levelgen-') as folder:
        with ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(
                lambda j: tune(spanfall, folder, j[0].replace('/', '_')[:-5], j[1], masses), jobs))
    failed = [key for key, spec, _ in results if spec is None]
    if failed:
        print('no mass proves out for: ' + ', '.join(failed), file=sys.stderr)
        return 1
    levels = os.path.join(ROOT, 'data', 'levels')
    for path in glob.glob(os.path.join(levels, 'main', '*.json')) + glob.glob(os.path.join(levels, 'famous', '*.json')):
        os.remove(path)
    for (name, _), (key, spec, ok) in zip(jobs, results):
        write(os.path.join(levels, name), level(spec))
        print('%-24s %-6s mass %3d of %s' % (name, 'open' if spec['open'] else 'closed', spec['mass'], ok))
    return max(subprocess.run([b, '--validate-levels']).returncode for b in spanfall)


if __name__ == '__main__':
    sys.exit(main())
