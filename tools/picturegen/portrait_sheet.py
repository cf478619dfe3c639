#!/usr/bin/env python3
"""Draws the six men side by side for a look at the cast as a whole: large, at the 96-pixel size
of an icon, as black silhouettes at that size (each must still be told apart), and turned
three-quarters with the looks of the endings (tender, troubled, beaming).

    python3 tools/picturegen/portrait_sheet.py OUT.svg

Render it with tovelia-contact-sheet --dir (its folder) --scale 1.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

from svgkit import Canvas  # noqa: E402
from cast import MEN  # noqa: E402
import men  # noqa: E402

AGES = {1: 25, 2: 32, 3: 21, 4: 29, 5: 35, 6: 23}


def sheet():
    cw, w = 300, 1800
    h = 520 + 130 + 130 + 150
    cv = Canvas(w, h)
    cv.rect(0, 0, w, h, "#FFFFFF")
    for i, c in enumerate(range(1, 7)):
        x = cw * i + cw / 2
        cv.rect(cw * i + 6, 6, cw - 12, 490, "#F6F0F2", r=18)
        x0 = cw * i + 6
        with cv.clip([(x0, 6), (x0 + cw - 12, 6), (x0 + cw - 12, 496), (x0, 496)]):
            with cv.tf(x, 186, 1.1):
                men.draw(cv, c, "smile", bottom=290)
        cv.rect(cw * i + 6, 430, cw - 12, 66, "#FFFFFF", op=0.85)
        cv.text(x, 472, "%s  %d" % (MEN[c]["name"], AGES[c]), 30, "#3A2E33")
        # the icon size: 96 x 96 pixels, head and shoulders
        cv.rect(x - 48, 530, 96, 96, "#F6F0F2")
        with cv.clip([(x - 48, 530), (x + 48, 530), (x + 48, 626), (x - 48, 626)]):
            with cv.tf(x, 578, 0.32):
                men.draw(cv, c, "smile", bottom=190)
            # and in black
            cv.sil = ("#000000", 0.0)
        cv.sil = None
        with cv.clip([(x - 48, 660), (x + 48, 660), (x + 48, 756), (x - 48, 756)]):
            cv.sil = ("#000000", 0.0)
            with cv.tf(x, 708, 0.32):
                men.draw(cv, c, "smile", bottom=190)
            cv.sil = None
        # turned three-quarters: tender, troubled, beaming
        for j, (view, expr) in enumerate((("three", "gentle"), ("three_l", "sad"), ("three", "radiant"))):
            x0 = cw * i + 6 + j * 96
            cv.rect(x0, 786, 92, 130, "#F6F0F2", r=10)
            with cv.clip([(x0, 786), (x0 + 92, 786), (x0 + 92, 916), (x0, 916)]):
                with cv.tf(x0 + 46, 846, 0.42):
                    men.draw(cv, c, expr, view, bottom=190)
    return cv


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "portrait_sheet.svg"
    with open(out, "w", encoding="utf-8") as fh:
        fh.write(sheet().render())
