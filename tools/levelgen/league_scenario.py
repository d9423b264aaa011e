#!/usr/bin/env python3
"""Writes tests/scenarios/league_season_end.json: the double reward's video, the first daily
gift forced at level 6, levels 6 and 7 played in the leaderboard cohort from their hint lists
with doubled stars, the board opening by itself when the place changes, the wall clock moved
past the season's end and the promotion panel with its super beams. Run it again whenever the
levels' hints change."""
import json
import pathlib
import sys

from ten_levels_scenario import ROOT, level_steps


def main():
    # The double reward's video on the menu doubles the league stars of the levels that follow.
    steps = [{"wait": 1}, {"press": "doublexBtnMain"}, {"press": "doubleRewardTryBtn"}, {"wait": 0.5},
             {"expect": {"screens": {"contains": "doubleRewardTimer"}}},
             {"press": "startGameBtn"}, {"wait": 0.5},
             # Level 6 brings the first daily gift even before a day has passed.
             {"expect": {"screens": {"contains": "dailyRewardPanel"}}},
             {"press": "dailyClaimBtn"}, {"wait": 2},
             {"expect": {"screens": {"not": {"contains": "dailyRewardPanel"}}, "store.Day": 1}},
             {"tap": [270, 900]}]
    steps += level_steps(6)
    steps += [{"expect": {"screens": {"contains": "leaderBoardPanel"}, "store.C_STARS": 6}},
              {"press": "leaderBoardCloseBtn"}]
    steps += level_steps(7)
    # Twelve doubled stars in a day reach the top 15 of a first league's season.
    steps += [{"expect": {"screens": {"contains": "leaderBoardPanel"}, "store.C_STARS": 12}},
              {"press": "leaderBoardCloseBtn"},
              {"snapshot": "before the season's end"},
              {"advanceClock": 18 * 3600},
              {"press": "leaderboardBtnGP"},
              {"wait": 0.5},
              {"expect": {"screens": {"contains": "congratsPanel"}, "store.联赛": 1, "store.C_STARS": 0,
                          "store.SB_COUNT": 10, "store.L_START_TIME": "2026-03-02 16:00:33",
                          "store.L_END_TIME": "2026-03-03 15:00:33"}},
              {"press": "congratsPanelCloseBtn"},
              {"press": "leaderBoardCloseBtn"},
              {"expect": {"screens": ["gamePlayView", "doubleRewardTimer"]}}]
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
