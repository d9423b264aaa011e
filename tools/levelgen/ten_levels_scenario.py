#!/usr/bin/env python3
"""Writes tests/scenarios/ten_main_levels.json: main levels FIRST..FIRST+9 played in one session
from their hint lists, in point order, the way the level validator draws them. Run it again
whenever the levels' hints change."""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
FIRST = 9
BONUS_OFFER_FROM = 10
# The offer to open the fall stages after level 10, and the famous buildings' invitation at 13.
FALL_OFFER_AFTER = 10
FAMOUS_INVITATION_AT = 13
KIND_BUTTONS = {"WOOD": "woodBeamBtn", "IRON": "ironBeamBtn", "SUPER": "superBeamBtn"}


def level_steps(number):
    level = json.loads((ROOT / f"data/levels/main/level_{number:02d}.json").read_text())
    steps = [{"expect": {"status": "PLAYING", "levelNumber": number, "levelFile": f"level_{number:02d}.json"}}]
    if number == FAMOUS_INVITATION_AT:
        steps[0]["expect"]["screens"] = {"contains": "famousPopup"}
        steps.append({"press": "famousPopupCloseBtn"})
    if number >= BONUS_OFFER_FROM and "coinSpot" in level:
        # The bonus offer opens over the play field; its video plays the bonus level.
        steps += [{"press": "bonusLvlUnlockPlayBtn"}, {"wait": 0.2}]
    kind = "WOOD"
    count = 0
    for index, point in enumerate(level["points"]):
        for hint in point.get("hints", []):
            if hint["type"] != kind:
                kind = hint["type"]
                steps.append({"press": KIND_BUTTONS[kind]})
            steps.append({"drawBeam": {"from": index, "to": hint["to"]}})
            count += 1
    if kind != "WOOD":
        steps.append({"press": KIND_BUTTONS["WOOD"]})
    steps += [
        {"expect": {"beams.length": {"min": count}}},
        {"press": "playBtn"},
        # A bonus level ends 3 s after the first coin falls past the catch, which may be late.
        {"wait": 15 if "coinSpot" in level else 9},
        {"expect": {"status": "COMPLETE", f"store.lvlComp_{number}": 1}},
        {"wait": 4},
        {"press": "noTnxBtn"},
        {"wait": 1},
    ]
    if number == FALL_OFFER_AFTER:
        steps.append({"press": "fallUnlockRVViewCloseBtn"})
    return steps


def main():
    steps = [{"wait": 1}, {"press": "startGameBtn"}, {"wait": 0.5}, {"tap": [270, 900]}]
    for number in range(FIRST, FIRST + 10):
        steps += level_steps(number)
    steps.append({"expect": {"levelNumber": FIRST + 10, "store.关卡": FIRST + 9}})
    scenario = {
        "seed": 21,
        "cohort": "",
        # A player far ahead at the top of the league: the board never has a new place to
        # show, so it does not open over the levels.
        "prefs": {"教程": 1, "关卡": FIRST - 1, "BEAMINTRO": 1, "BEAMINTR_1": 1, "C_STARS": 100000,
                  "C_LASTPOS": 0},
        "steps": steps,
    }
    out = ROOT / "tests/scenarios/ten_main_levels.json"
    out.write_text(json.dumps(scenario, ensure_ascii=False, indent=1) + "\n")
    print(f"wrote {out.relative_to(ROOT)}: {len(steps)} steps", file=sys.stderr)


if __name__ == "__main__":
    main()
