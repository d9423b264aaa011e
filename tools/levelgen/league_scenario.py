#!/usr/bin/env python3
"""Writes tests/scenarios/league_season_end.json: levels 6 and 7 played in the leaderboard
cohort from their hint lists, the board opening by itself when the place changes, the wall
clock moved past the season's end, the season ending on the league button, and the demotion
panel's video. Run it again whenever the levels' hints change."""
import json
import pathlib
import sys

from ten_levels_scenario import ROOT, level_steps


def main():
    steps = [{"wait": 1}, {"press": "startGameBtn"}, {"wait": 0.5}, {"tap": [270, 900]}]
    steps += level_steps(6)
    steps += [{"expect": {"screens": {"contains": "leaderBoardPanel"}, "store.C_STARS": 3}},
              {"press": "leaderBoardCloseBtn"}]
    steps += level_steps(7)
    # Six stars in a day are not enough for the top 15 against rivals who played the whole season.
    steps += [{"expect": {"screens": {"contains": "leaderBoardPanel"}, "store.C_STARS": 6}},
              {"press": "leaderBoardCloseBtn"},
              {"advanceClock": 18 * 3600},
              {"press": "leaderboardBtnGP"},
              {"wait": 0.5},
              {"expect": {"screens": {"contains": "lostPanel"}, "store.联赛": 0, "store.C_STARS": 0,
                          "store.L_START_TIME": "2026-03-02 16:00:31",
                          "store.L_END_TIME": "2026-03-03 15:00:31"}},
              {"press": "buyNextLeagueBtn"},
              {"wait": 0.5},
              {"expect": {"store.联赛": 1, "screens": ["gamePlayView"],
                          "ads": {"contains": {"kind": "rewarded", "tag": "BuyNextLeague", "shown": True}}}}]
    scenario = {
        "seed": 8,
        "cohort": "",
        "clock": "2026-03-01 22:00:00",
        "prefs": {"教程": 1, "关卡": 5, "BEAMINTRO": 1, "BEAMINTR_1": 1},
        "steps": steps,
    }
    out = ROOT / "tests/scenarios/league_season_end.json"
    out.write_text(json.dumps(scenario, ensure_ascii=False, indent=1) + "\n")
    print(f"wrote {out.relative_to(ROOT)}: {len(steps)} steps", file=sys.stderr)


if __name__ == "__main__":
    main()
