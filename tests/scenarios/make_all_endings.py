#!/usr/bin/env python3
"""Writes all_endings.play: 湊's route played to each of his five endings in turn, with a reset
between them, then his after-story and one replay from the friend list. The replies are chosen
from his script (textfile/char_story1.txt), so the scenario follows the story when it is edited:

    python3 tests/scenarios/make_all_endings.py > tests/scenarios/all_endings.play
"""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]


def story(path):
    lines = path.read_text(encoding="utf-8").splitlines()[1:]
    rows, skip = [], False
    for line in lines:
        cells = line.split("\t")
        if skip:  # the follow-up line of a two-message row
            skip = False
            continue
        rows.append(cells)
        skip = len(cells) > 2 and cells[2] == "tr"
    return rows


def cell(row, i):
    return row[i] if i < len(row) else ""


def plan(rows, goal):
    """The reply for each message row (1-3) to reach `goal`: 1-3 a bad ending, 4 normal, 5 happy."""
    choices = []
    last = max(i for i, r in enumerate(rows) if cell(r, 2) in ("t", "ts", "ti", "tr"))
    for i, r in enumerate(rows):
        kind = cell(r, 2)
        if kind not in ("t", "ts", "ti", "tr"):
            continue
        evals = [cell(r, 9 + k) for k in range(3)]
        if i == last:
            choices.append(1)  # the last row offers a single reply
            break
        if goal <= 3 and "0" in evals and cell(r, 15) == str(goal):
            choices.append(evals.index("0") + 1)
            return choices, True
        safe = [k for k in range(3) if evals[k] != "0"]
        if goal == 4:  # the poorest replies that go on: the score stays below nine tenths
            pick = min(safe, key=lambda k: int(evals[k] or 9))
        else:  # the best replies
            pick = max(safe, key=lambda k: int(evals[k] or 0))
        choices.append(pick + 1)
    return choices, goal > 3


def main():
    rows = story(ROOT / "textfile" / "char_story1.txt")
    out = [l for l in __doc__.splitlines() if l.strip()][:2]
    out = ["# " + l for l in out]
    out += ["# (made by tests/scenarios/make_all_endings.py; run it again after editing his script)",
            "screen 1080 1920", "start", "wait 9", "tap startBtn", "wait 5", "tap charMC1", "wait 3",
            "tap selectSyosai/btn2", "wait 2", "tap selectSaisyu/btn2", "wait 4", "tap sonomamaBtn", "wait 5",
            "tap 320 600", "wait 8", "expect-scene GameScene", "tap tutPush_pop/_card/ok_btn", "wait 2",
            "tap talkList/listMC1", "wait 3", "tap touch_prof", "wait 2", "tap tut_pop/_card/ok_btn", "wait 2"]
    first = True
    for goal in (1, 2, 3, 4, 5):
        choices, reaches = plan(rows, goal)
        assert reaches, f"no way to ending {goal}"
        out.append(f"# ---- ending {goal} ----")
        for n, k in enumerate(choices):
            out += ["wait 6", "tap-if tut_pop/_card/ok_btn", "wait 2", "tap open_btn", "wait 1",
                    f"tap _hensin/btn_{k}", "wait 2"]
            if n + 1 < len(choices):
                # His answer (a timeline post may come first, and his message after it).
                out += ["jump 40000", "wait 2", "jump 40000", "wait 4"]
        # The ending: the effect, the pages (each tap completes a page or turns it), the result.
        out += ["wait 8"] + ["tap 320 600", "wait 1"] * 60
        out += [f"expect-saved gameOverNoArray 1 {goal}", f"expect-saved charEndComp 1 {goal} 1",
                "wait 9", "tap result_pop/close_btn", "wait 3",
                "wait 4", "tap-if kakera_pop/yes_btn/_naka", "wait 3", "tap reset_pop/yes_btn", "wait 4",
                "expect-saved gameOverNoArray 1 0", f"expect-saved charEndComp 1 {goal} 1",
                "tap talkList/listMC1", "wait 3"]
        first = False
    # Five endings: his after-story opens from the friend list, and one ending replays from there.
    out += ["# ---- the after-story and a replay ----", "tap kobetuTalk/back_btn", "wait 3",
            "tap _footer/f_btn1", "wait 3",
            "expect-visible tut_pop/_card/ok_btn", "tap tut_pop/_card/ok_btn", "wait 2", "tap friendMC1/btn6", "wait 4", "tap aftSaisei_pop/btn1", "wait 3",
            "expect-visible endMovie"]
    out += ["tap 320 600", "wait 1"] * 60
    out += ["wait 9", "tap result_pop/close_btn", "wait 3", "expect-scene GameScene",
            "tap friendMC1/btn2", "wait 4", "tap stoSaisei_pop/btn1", "wait 3",
            "expect-visible endMovie"]
    out += ["tap 320 600", "wait 1"] * 60
    out += ["wait 9", "tap result_pop/close_btn", "wait 3", "expect-saved charEndComp 1 5 1",
            "expect-saved gameOverNoArray 1 0"]
    print("\n".join(out))


if __name__ == "__main__":
    main()
