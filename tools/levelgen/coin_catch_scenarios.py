#!/usr/bin/env python3
"""Writes tests/scenarios/coin_catch_NN.json for the bonus slots of the later sections: each
plays its level as the bonus level it is, builds the hint catch and checks that the coin rain
is still falling a few seconds after Go (with nothing built the first coin ends it at once),
then that the level completes. Run it again whenever those levels' hints change."""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
# Sections 5 and 6.
SLOTS = [45, 50, 55, 60]
# Coins reach the cliffs' floor about a second after they drop, and the level completes 3 s
# after the first one lands there: still raining at 5 s means the catch held.
HOLDS_SECONDS = 5


def scenario(number):
    level = json.loads((ROOT / f"data/levels/main/level_{number:02d}.json").read_text())
    steps = [{"wait": 1}, {"press": "startGameBtn"}, {"wait": 0.5}, {"tap": [270, 900]},
             {"expect": {"status": "PLAYING", "levelNumber": number, "isBonusLvl": True}}]
    for index, point in enumerate(level["points"]):
        for hint in point.get("hints", []):
            steps.append({"drawBeam": {"from": index, "to": hint["to"]}})
    steps += [
        {"press": "playBtn"},
        {"wait": HOLDS_SECONDS},
        {"expect": {"status": "RUNNING"}},
        {"wait": 30},
        {"expect": {"status": "COMPLETE"}},
    ]
    return {
        "seed": 21,
        "cohort": "",
        # Unlocked already, so that no offer stands over the play field.
        "prefs": {"教程": 1, "关卡": number - 1, f"BONUS_UNLOCK_{number}": 1, "BEAMINTRO": 1, "BEAMINTR_1": 1,
                  "C_STARS": 100000, "C_LASTPOS": 0},
        "steps": steps,
    }


def main():
    for number in SLOTS:
        out = ROOT / f"tests/scenarios/coin_catch_{number}.json"
        out.write_text(json.dumps(scenario(number), ensure_ascii=False, indent=1) + "\n")
        print(f"wrote {out.relative_to(ROOT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
