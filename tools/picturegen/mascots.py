"""The six stamp mascots and their poses.

A mascot is drawn in one frame: the body centre at (0, 20), the head centre at (0, -46), the feet
near y 62. `stamp_figure` reads a free English motif ("shiba dog bowing", "sleepy ... under a
blanket") and picks a pose, a face, a hat, a held object and effects.
"""

import math
import re

from svgkit import mix, lighten, darken, line_of, mirror, f

SPECIES = {
    "shiba": dict(body="#E6A35E", belly="#FCEBD3", ear="triangle", inner="#FCEBD3", nose="#3A2A26",
                  face="shiba", tail="curl", line="#8A5A33"),
    "cat": dict(body="#3D3946", belly="#4C4756", ear="triangle", inner="#F2A7B5", nose="#F2A7B5",
                face="cat", tail="long", line="#1F1C25", eye="#F2C84B", dark=True),
    "hamster": dict(body="#F2C38A", belly="#FFF8EE", ear="round", inner="#F6B2B8", nose="#F08C9A",
                    face="hamster", tail=None, line="#A87A48"),
    "rabbit": dict(body="#FFFFFF", belly="#FFFFFF", ear="long", inner="#F6B7C1", nose="#F08C9A",
                   face="rabbit", tail="puff", line="#B7A4AA", scarf=True),
    "owl": dict(body="#A36F57", belly="#F5E3CC", ear="tuft", inner="#A36F57", nose="#E9A44A",
                face="owl", tail=None, line="#5E3B2C", wings=True, bow=True),
    "crow": dict(body="#2F2939", belly="#3C3448", ear=None, inner="#2F2939", nose="#CFC8DC",
                 face="crow", tail="feather", line="#15121B", wings=True, ring=True, dark=True),
}


class MPen:
    def __init__(self, cv):
        self.cv = cv
        s = cv.scale()
        self.lw = max(1.4, min(3.2, 3.0 * s)) / max(s, 1e-6)

    def shape(self, d, fill, line=None, w=1.0, op=None):
        self.cv.path(d, fill, (line or line_of(fill)) if line != "none" else None, self.lw * w, op)

    def stroke(self, d, col, w=1.0, op=None):
        self.cv.path(d, None, col, self.lw * w, op)

    def circle(self, x, y, r, fill, line=None, w=1.0, op=None):
        self.cv.circle(x, y, r, fill, (line or line_of(fill)) if line != "none" else None, self.lw * w, op)

    def ellipse(self, x, y, rx, ry, fill, line=None, w=1.0, op=None):
        self.cv.ellipse(x, y, rx, ry, fill, (line or line_of(fill)) if line != "none" else None, self.lw * w, op)


# ------------------------------------------------------------------ parts

def _ears(pen, sp, look):
    k, col, inn, ln = sp["ear"], sp["body"], sp["inner"], sp["line"]
    if k == "triangle":
        for s in (-1, 1):
            d = "M 18 -80 Q 30 -104 40 -108 Q 48 -90 44 -64 Z"
            pen.shape(d if s > 0 else mirror(d), col, line=ln)
            d2 = "M 24 -80 Q 32 -96 39 -99 Q 43 -86 41 -70 Z"
            pen.shape(d2 if s > 0 else mirror(d2), inn, line="none")
    elif k == "round":
        for s in (-1, 1):
            pen.circle(s * 34, -84, 13, col, line=ln)
            pen.circle(s * 34, -84, 7.5, inn, line="none")
    elif k == "long":
        droop = look.get("ear_droop", 0)
        for s in (-1, 1):
            with pen.cv.tf(s * 18, -82, rot=s * (10 + droop)):
                pen.shape("M -12 4 Q -16 -40 0 -66 Q 16 -40 12 4 Z", col, line=ln)
                pen.shape("M -6 0 Q -8 -34 0 -54 Q 8 -34 6 0 Z", inn, line="none")
    elif k == "tuft":
        for s in (-1, 1):
            d = "M 20 -84 Q 36 -100 46 -104 Q 46 -86 40 -72 Z"
            pen.shape(d if s > 0 else mirror(d), col, line=ln)


def _head(pen, sp):
    col, ln = sp["body"], sp["line"]
    if sp["face"] == "hamster":
        pen.shape("M -50 -40 C -52 -76 -26 -94 0 -94 C 26 -94 52 -76 50 -40 C 50 -12 28 0 0 0 C -28 0 -50 -12 -50 -40 Z",
                  col, line=ln)
        pen.shape("M -46 -30 C -40 -50 -20 -52 0 -44 C 20 -52 40 -50 46 -30 C 40 -6 22 0 0 0 C -22 0 -40 -6 -46 -30 Z",
                  sp["belly"], line="none")
    elif sp["face"] == "owl":
        pen.shape("M -52 -40 C -54 -82 -26 -96 0 -96 C 26 -96 54 -82 52 -40 C 52 -14 30 -2 0 -2 C -30 -2 -52 -14 -52 -40 Z",
                  col, line=ln)
        for s in (-1, 1):
            pen.circle(s * 21, -48, 21, sp["belly"], line=mix(sp["belly"], ln, 0.5), w=0.7)
    else:
        pen.shape("M -50 -44 C -52 -80 -28 -96 0 -96 C 28 -96 52 -80 50 -44 C 50 -16 28 -2 0 -2 C -28 -2 -50 -16 -50 -44 Z",
                  col, line=ln)
        if sp["face"] == "shiba":
            pen.shape("M -44 -26 C -40 -42 -22 -46 -10 -38 Q 0 -44 10 -38 C 22 -46 40 -42 44 -26 C 36 -6 20 -2 0 -2 "
                      "C -20 -2 -36 -6 -44 -26 Z", sp["belly"], line="none")
            for s in (-1, 1):
                pen.ellipse(s * 20, -66, 5, 3.2, sp["belly"], line="none")


def _eyes(pen, sp, kind, y=-46):
    cv = pen.cv
    dark = "#2A2026"
    gap = 20 if sp["face"] != "owl" else 21
    lines = sp.get("eye", "#FFFFFF") if sp.get("dark") else dark
    for s in (-1, 1):
        x = s * gap
        if sp["face"] == "crow" and kind in ("dot", "sparkle", "teary", "angry"):
            pen.circle(x, y, 9.5, "#FFFFFF", line="#15121B", w=0.6)
        if sp["face"] == "cat" and kind in ("dot", "sparkle", "wide", "teary"):
            pen.ellipse(x, y, 8.5, 10, sp["eye"], line="#1A161E", w=0.6)
            cv.ellipse(x, y + 1, 3, 7.5, "#1A161E")
            cv.circle(x - 3, y - 4, 2.6, "#FFFFFF")
            continue
        if kind == "dot":
            cv.ellipse(x, y, 5.6, 7, dark)
            cv.circle(x - 1.8, y - 2.6, 2.1, "#FFFFFF")
        elif kind == "sparkle":
            cv.ellipse(x, y, 7, 8.5, dark)
            cv.circle(x - 2.4, y - 3, 2.8, "#FFFFFF")
            cv.circle(x + 2.6, y + 3, 1.4, "#FFFFFF")
        elif kind == "wide":
            pen.circle(x, y, 9, "#FFFFFF", line=dark, w=0.7)
            cv.circle(x, y, 3, dark)
        elif kind == "teary":
            cv.ellipse(x, y, 6.5, 8, dark)
            cv.circle(x - 2, y - 3, 2.6, "#FFFFFF")
            cv.circle(x + 2.2, y + 2.4, 1.5, "#FFFFFF")
            pen.shape("M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
                f(x - 6), f(y + 7), f(x - 8), f(y + 14), f(x - 3), f(y + 16), f(x + 2), f(y + 14), f(x - 1), f(y + 7)),
                "#9FD3F2", line="#5C9CC7", w=0.5)
        elif kind == "happy":
            pen.stroke("M %s %s Q %s %s %s %s" % (f(x - 7), f(y + 3), f(x), f(y - 7), f(x + 7), f(y + 3)), lines, 1.1)
        elif kind == "closed":
            pen.stroke("M %s %s Q %s %s %s %s" % (f(x - 7), f(y - 1), f(x), f(y + 6), f(x + 7), f(y - 1)), lines, 1.0)
        elif kind == "narrow":
            pen.stroke("M %s %s L %s %s" % (f(x - 8), f(y), f(x + 8), f(y)), lines, 1.2)
            cv.ellipse(x + s * 1.5, y + 2.2, 3.4, 2.2, lines)
        elif kind == "x":
            pen.stroke("M %s %s L %s %s L %s %s" % (f(x - s * 6), f(y - 6), f(x + s * 5), f(y), f(x - s * 6), f(y + 6)),
                       lines, 1.1)
        elif kind == "angry":
            cv.ellipse(x, y + 1, 5, 6, dark)
            pen.stroke("M %s %s L %s %s" % (f(x - s * 9), f(y - 13), f(x + s * 6), f(y - 8)), dark, 1.0)


def _muzzle(pen, sp, mouth):
    cv = pen.cv
    dark = "#3A2A2E"
    face = sp["face"]
    if face in ("owl", "crow"):
        beak = sp["nose"]
        if face == "owl":
            pen.shape("M -6 -34 Q 0 -40 6 -34 L 0 -22 Z", beak, line=darken(beak, 0.35), w=0.6)
        else:
            pen.shape("M -9 -34 Q 0 -42 9 -34 L 0 -18 Z", beak, line=darken(beak, 0.45), w=0.6)
        if mouth == "open":
            pen.shape("M -5 -26 Q 0 -20 5 -26 Q 3 -16 0 -16 Q -3 -16 -5 -26 Z", "#D46A7A", line="none")
        return
    ny = -30 if face != "hamster" else -32
    if face == "shiba":
        pen.ellipse(0, ny - 2, 5.5, 4, sp["nose"], line="none")
    else:
        pen.shape("M -4 %s L 4 %s L 0 %s Z" % (f(ny - 3), f(ny - 3), f(ny + 1.5)), sp["nose"], line="none")
    y = ny + 2
    if mouth == "w":
        pen.stroke("M -8 %s Q -4 %s 0 %s Q 4 %s 8 %s" % (f(y + 2), f(y + 6), f(y), f(y + 6), f(y + 2)), dark, 0.7)
    elif mouth == "open":
        pen.shape("M -8 %s Q 0 %s 8 %s Q 6 %s 0 %s Q -6 %s -8 %s Z" % (
            f(y + 1), f(y + 3), f(y + 1), f(y + 13), f(y + 14), f(y + 13), f(y + 1)), "#C4505F", line=dark, w=0.6)
        pen.ellipse(0, y + 10, 3.6, 2.4, "#F08C9A", line="none")
    elif mouth == "o":
        pen.ellipse(0, y + 6, 3.6, 4.4, "#C4505F", line=dark, w=0.6)
    elif mouth == "flat":
        pen.stroke("M -5 %s L 5 %s" % (f(y + 4), f(y + 4)), dark, 0.7)
    elif mouth == "frown":
        pen.stroke("M -6 %s Q 0 %s 6 %s" % (f(y + 7), f(y + 2), f(y + 7)), dark, 0.7)
    elif mouth == "wavy":
        pen.stroke("M -9 %s Q -6 %s -3 %s Q 0 %s 3 %s Q 6 %s 9 %s" % (
            f(y + 5), f(y + 2), f(y + 5), f(y + 8), f(y + 5), f(y + 2), f(y + 5)), dark, 0.7)
    if face == "cat":
        for s in (-1, 1):
            for k in (-1, 1):
                pen.stroke("M %s %s L %s %s" % (f(s * 26), f(ny + k * 3), f(s * 44), f(ny + k * 6 - 2)), "#8D8699", 0.5)
    if face == "hamster":
        for s in (-1, 1):
            pen.ellipse(s * 32, -26, 11, 9, lighten(sp["belly"], 0.2), line="none", op=0.9)


def _cheeks(pen, sp, amount=0.5):
    for s in (-1, 1):
        x = s * (34 if sp["face"] != "owl" else 38)
        pen.ellipse(x, -30, 8, 5, "#F48FA0", line="none", op=amount)


def _body(pen, sp, pose):
    col, ln = sp["body"], sp["line"]
    d = "M -38 20 C -40 -6 -22 -10 0 -10 C 22 -10 40 -6 38 20 C 38 48 22 60 0 60 C -22 60 -38 48 -38 20 Z"
    pen.shape(d, col, line=ln)
    if sp["face"] == "owl":
        pen.shape("M -26 22 C -26 2 -12 -4 0 -4 C 12 -4 26 2 26 22 C 26 42 14 54 0 54 C -14 54 -26 42 -26 22 Z",
                  sp["belly"], line="none")
        for yy in (12, 24, 36):
            for xx in (-10, 0, 10):
                pen.stroke("M %s %s Q %s %s %s %s" % (f(xx - 4), f(yy), f(xx), f(yy + 4), f(xx + 4), f(yy)),
                           mix(sp["belly"], col, 0.6), 0.5)
    elif sp["belly"] != sp["body"]:
        pen.shape("M -24 24 C -24 6 -12 0 0 0 C 12 0 24 6 24 24 C 24 42 14 54 0 54 C -14 54 -24 42 -24 24 Z",
                  sp["belly"], line="none")


def _feet(pen, sp, spread=0):
    col, ln = sp["body"], sp["line"]
    if sp["face"] in ("owl", "crow"):
        foot = "#E9A44A" if sp["face"] == "owl" else "#9C94AC"
        for s in (-1, 1):
            x = s * (14 + spread)
            pen.stroke("M %s 58 L %s 66 M %s 58 L %s 66 M %s 58 L %s 67" % (
                f(x), f(x - 5), f(x), f(x + 5), f(x), f(x)), foot, 1.0)
        return
    for s in (-1, 1):
        pen.ellipse(s * (16 + spread), 60, 11, 7, col, line=ln)


def _tail(pen, sp):
    t, col, ln = sp["tail"], sp["body"], sp["line"]
    if t == "curl":
        pen.shape("M 30 30 C 52 30 58 8 48 0 C 40 -6 34 4 40 10 C 44 14 42 22 32 22 Z", col, line=ln)
        pen.shape("M 44 6 C 48 10 46 16 40 18", sp["belly"], line="none")
    elif t == "long":
        pen.stroke("M 32 40 C 60 40 64 10 52 -4", ln, 4.2)
        pen.stroke("M 32 40 C 60 40 64 10 52 -4", col, 2.8)
    elif t == "puff":
        pen.circle(36, 40, 10, "#FFFFFF", line=ln)
    elif t == "feather":
        pen.shape("M 30 40 L 56 48 L 50 40 L 58 34 L 34 30 Z", col, line=ln)


def _arm(pen, sp, x, y, angle, length=26):
    """A short rounded arm (or wing) from the shoulder (x, y), turned by angle (degrees from down)."""
    col, ln = sp["body"], sp["line"]
    with pen.cv.tf(x, y, rot=angle):
        if sp.get("wings"):
            pen.shape("M -9 -4 Q -14 %s 0 %s Q 14 %s 9 -4 Z" % (f(length * 0.8), f(length + 6), f(length * 0.8)),
                      col, line=ln)
        else:
            pen.shape("M -8.5 0 L -8 %s Q 0 %s 8 %s L 8.5 0 Z" % (f(length - 6), f(length + 4), f(length - 6)),
                      col, line=ln)


def _extras(pen, sp):
    cv = pen.cv
    if sp.get("scarf"):
        pen.shape("M -30 -6 Q 0 6 30 -6 L 28 4 Q 0 16 -28 4 Z", "#6FAF84", line="#3F7352", w=0.7)
        pen.shape("M 10 6 L 22 24 L 8 22 Z", "#6FAF84", line="#3F7352", w=0.7)
    if sp.get("bow"):
        pen.shape("M 0 -4 L -14 -12 L -14 4 Z", "#9B4A6E", line="#5E2A42", w=0.6)
        pen.shape("M 0 -4 L 14 -12 L 14 4 Z", "#9B4A6E", line="#5E2A42", w=0.6)
        cv.circle(0, -4, 3.5, "#B45E84")
    if sp.get("ring"):
        cv.circle(46, -34, 5, None, "#CFCADB", pen.lw * 0.9)
    if sp["face"] == "crow":
        pen.shape("M -4 -94 Q 4 -112 14 -110 Q 8 -104 6 -94 Z", "#8A63C9", line="#3E2B63", w=0.6)


# ------------------------------------------------------------------ held objects and hats

def held(pen, kind, x, y, s=1.0, col="#E8607A"):
    """An object held in front of the body, centred at (x, y)."""
    cv = pen.cv
    with cv.tf(x, y, s):
        if kind == "heart":
            pen.shape(HEART_D, "#F0607F", line="#B8304F")
            cv.ellipse(-8, -8, 5, 3.5, "#FFFFFF", op=0.6)
        elif kind == "calendar":
            pen.shape("M -28 -26 L 28 -26 L 28 26 L -28 26 Z", "#FFFFFF", line="#7A6A70")
            pen.shape("M -28 -26 L 28 -26 L 28 -12 L -28 -12 Z", col, line="#7A6A70")
            for i in range(3):
                for j in range(4):
                    cv.rect(-22 + j * 12, -6 + i * 10, 7, 5, "#C9BCC2")
            pen.stroke("M 4 1 C 4 -6 18 -6 18 1 C 18 8 4 9 3 0", "#E8304F", 0.9)
            for xx in (-16, 16):
                pen.stroke("M %s -30 L %s -20" % (f(xx), f(xx)), "#7A6A70", 0.9)
        elif kind == "sign":
            pen.shape("M -32 -22 L 32 -22 L 32 20 L -32 20 Z", "#FFF8E8", line="#9A7A5A")
            pen.stroke("M 0 20 L 0 46", "#9A7A5A", 1.4)
        elif kind == "book":
            pen.shape("M -30 -18 Q -16 -24 0 -16 Q 16 -24 30 -18 L 30 20 Q 16 14 0 22 Q -16 14 -30 20 Z",
                      "#FFFFFF", line="#7A6A70")
            pen.stroke("M 0 -16 L 0 22", "#7A6A70", 0.6)
            for yy in (-8, 0, 8):
                pen.stroke("M -24 %s Q -12 %s -6 %s" % (f(yy - 2), f(yy - 4), f(yy)), "#C9BCC2", 0.5)
                pen.stroke("M 6 %s Q 12 %s 24 %s" % (f(yy), f(yy - 4), f(yy - 2)), "#C9BCC2", 0.5)
        elif kind == "coffee":
            pen.shape("M -16 -14 L 16 -14 L 13 18 Q 0 22 -13 18 Z", "#FFFFFF", line="#8A7A80")
            pen.shape("M -17 -18 L 17 -18 L 16 -12 L -16 -12 Z", "#6B4A3A", line="#8A7A80", w=0.7)
            pen.shape("M -14 -2 L 14 -2 L 13 8 L -13 8 Z", col, line="none")
            for xx in (-6, 4):
                pen.stroke("M %s -24 Q %s -30 %s -36" % (f(xx), f(xx + 5), f(xx)), "#C9BCC2", 0.6)
        elif kind == "flower":
            pen.stroke("M 0 30 L 0 -2", "#5E9A58", 1.2)
            pen.shape("M 0 16 Q 10 6 16 10 Q 10 20 0 16 Z", "#7BB86A", line="#4E8240", w=0.5)
            for i in range(5):
                a = math.radians(i * 72 - 90)
                pen.circle(9 * math.cos(a), -8 + 9 * math.sin(a), 7, "#F7A1C4", line="#D46A8E", w=0.5)
            pen.circle(0, -8, 5, "#FFD966", line="#D4A63A", w=0.5)
        elif kind == "gift":
            pen.shape("M -22 -10 L 22 -10 L 22 22 L -22 22 Z", col, line=darken(col, 0.4))
            pen.shape("M -25 -18 L 25 -18 L 25 -8 L -25 -8 Z", lighten(col, 0.2), line=darken(col, 0.4))
            cv.rect(-4, -18, 8, 40, "#FFE07A")
            pen.shape("M 0 -18 Q -16 -34 -14 -20 Z M 0 -18 Q 16 -34 14 -20 Z", "#FFE07A", line="#C9A43A", w=0.6)
        elif kind == "phone":
            pen.shape("M -13 -24 L 13 -24 Q 16 -24 16 -21 L 16 21 Q 16 24 13 24 L -13 24 Q -16 24 -16 21 "
                      "L -16 -21 Q -16 -24 -13 -24 Z", "#3A3442", line="#1E1A24")
            cv.rect(-12, -19, 24, 36, lighten(col, 0.6))
            pen.shape(HEART_D_SMALL, "#F0607F", line="none")
        elif kind == "letter":
            pen.shape("M -26 -16 L 26 -16 L 26 18 L -26 18 Z", "#FFFFFF", line="#8A7A80")
            pen.stroke("M -26 -16 L 0 4 L 26 -16", "#8A7A80", 0.7)
            with cv.tf(0, 6, 0.35):
                pen.shape(HEART_D, "#F0607F", line="none")
        elif kind == "mic":
            pen.stroke("M 0 4 L 0 34", "#4A4452", 2.0)
            pen.circle(0, -6, 11, "#C9C6D6", line="#4A4452")
        elif kind == "food":
            pen.shape("M -20 -4 Q -22 -24 0 -26 Q 22 -24 20 -4 Q 20 6 0 6 Q -20 6 -20 -4 Z", "#FFFFFF",
                      line="#A89A9F")
            pen.shape("M -8 -4 L 8 -4 L 8 8 L -8 8 Z", "#2E3A2E", line="none")
        elif kind == "cake":
            pen.shape("M -20 -4 L 20 -4 L 20 18 L -20 18 Z", "#FFF4E8", line="#C9A98A")
            pen.shape("M -20 -4 Q -10 4 0 -4 Q 10 4 20 -4 L 20 -10 L -20 -10 Z", "#F7A1C4", line="#D46A8E", w=0.6)
            pen.circle(0, -16, 6, "#E8304F", line="#A8203A", w=0.5)
        elif kind == "pen":
            with cv.tf(0, 0, rot=-30):
                pen.shape("M -4 -30 L 4 -30 L 4 20 L 0 30 L -4 20 Z", col, line=darken(col, 0.4))
        elif kind == "umbrella":
            pen.stroke("M 0 -30 L 0 30 Q 0 38 -8 36", "#6A5A60", 1.1)
            pen.shape("M -40 -22 Q 0 -64 40 -22 Q 30 -28 20 -22 Q 10 -28 0 -22 Q -10 -28 -20 -22 Q -30 -28 -40 -22 Z",
                      col, line=darken(col, 0.4))
        elif kind == "star":
            pen.shape(STAR_D, "#FFD966", line="#D4A63A")
        elif kind == "ball":
            pen.circle(0, 0, 18, "#FFFFFF", line="#7A6A70")
            pen.stroke("M -18 0 Q 0 10 18 0", "#E8607A", 0.8)
        elif kind == "pillow":
            pen.shape("M -34 -14 Q 0 -22 34 -14 Q 40 0 34 14 Q 0 22 -34 14 Q -40 0 -34 -14 Z", "#FFFFFF",
                      line="#A89A9F")
        elif kind == "rice":
            pen.shape("M 0 -22 Q 22 8 20 16 Q 0 24 -20 16 Q -22 8 0 -22 Z", "#FFFFFF", line="#A89A9F")
            pen.shape("M -10 6 L 10 6 L 12 19 Q 0 22 -12 19 Z", "#2E3A2E", line="none")
        elif kind == "tool":
            pen.stroke("M -14 24 L 12 -10", "#9A7A5A", 2.2)
            pen.shape("M 4 -20 L 22 -6 L 16 0 L -2 -14 Z", "#9AA0AE", line="#5A606E")
        elif kind == "guitar":
            with cv.tf(0, 0, rot=-35):
                pen.shape("M -16 10 Q -20 -6 -8 -8 Q -4 -16 0 -16 Q 4 -16 8 -8 Q 20 -6 16 10 Q 16 26 0 26 "
                          "Q -16 26 -16 10 Z", "#C97A3A", line="#7A4420")
                pen.circle(0, 6, 4.5, "#3A2A26", line="none")
                pen.shape("M -2.5 -14 L 2.5 -14 L 2.5 -50 L -2.5 -50 Z", "#6A4A30", line="#3A2A20", w=0.5)
        else:
            pen.shape(HEART_D, "#F0607F", line="#B8304F")


HEART_D = ("M 0 18 C -6 12 -24 2 -24 -8 C -24 -18 -14 -22 -8 -20 C -4 -19 -1 -16 0 -13 C 1 -16 4 -19 8 -20 "
           "C 14 -22 24 -18 24 -8 C 24 2 6 12 0 18 Z")
HEART_D_SMALL = ("M 0 8 C -3 5 -10 1 -10 -3 C -10 -7 -6 -9 -3 -8 C -2 -8 -0.5 -6.5 0 -5.5 C 0.5 -6.5 2 -8 3 -8 "
                 "C 6 -9 10 -7 10 -3 C 10 1 3 5 0 8 Z")
STAR_D = ("M 0 -22 L 6 -7 L 22 -6 L 10 4 L 14 20 L 0 11 L -14 20 L -10 4 L -22 -6 L -6 -7 Z")


def hat(pen, kind, col):
    cv = pen.cv
    if kind == "hardhat":
        pen.shape("M -46 -78 Q -46 -118 0 -120 Q 46 -118 46 -78 Z", "#FFD23F", line="#B8901A")
        pen.shape("M -56 -80 L 56 -80 Q 58 -72 52 -70 L -52 -70 Q -58 -72 -56 -80 Z", "#FFD23F", line="#B8901A")
        pen.stroke("M 0 -118 L 0 -82", "#E8B820", 1.2)
    elif kind == "party":
        pen.shape("M -18 -86 L 2 -136 L 22 -86 Z", col, line=darken(col, 0.4))
        pen.circle(2, -138, 5, "#FFD966", line="#C9A43A", w=0.6)
        for t in (0.35, 0.65):
            pen.stroke("M %s %s L %s %s" % (f(-18 + 20 * t + 2), f(-86 - 50 * t), f(22 - 20 * t), f(-86 - 50 * t)),
                       "#FFFFFF", 0.8)
    elif kind == "beanie":
        pen.shape("M -48 -70 Q -50 -118 0 -118 Q 50 -118 48 -70 Z", col, line=darken(col, 0.4))
        pen.shape("M -50 -74 L 50 -74 L 50 -62 L -50 -62 Z", lighten(col, 0.2), line=darken(col, 0.4))
        pen.circle(0, -120, 8, "#FFFFFF", line="#A89A9F")
    elif kind == "crown":
        pen.shape("M -24 -84 L -26 -112 L -12 -98 L 0 -116 L 12 -98 L 26 -112 L 24 -84 Z", "#FFD966", line="#C9A43A")
    elif kind == "chef":
        pen.shape("M -24 -84 L -24 -100 Q -40 -104 -34 -120 Q -24 -134 -8 -124 Q 0 -138 12 -124 Q 30 -132 34 -116 "
                  "Q 40 -102 24 -100 L 24 -84 Z", "#FFFFFF", line="#A89A9F")
    elif kind == "headband":
        pen.shape("M -50 -66 Q 0 -86 50 -66 L 50 -56 Q 0 -76 -50 -56 Z", "#FFFFFF", line="#A89A9F")
        pen.circle(0, -70, 5, "#E8304F", line="none")
    elif kind == "cap":
        pen.shape("M -46 -74 Q -46 -116 0 -116 Q 46 -116 46 -74 Z", col, line=darken(col, 0.4))
        pen.shape("M 20 -76 L 72 -74 Q 70 -66 46 -66 L 20 -68 Z", darken(col, 0.1), line=darken(col, 0.4))
    elif kind == "mortar":
        pen.shape("M -40 -96 L 0 -112 L 40 -96 L 0 -82 Z", "#2E2A34", line="#15121B")
        pen.stroke("M 30 -96 L 32 -76", "#FFD966", 1.0)


# ------------------------------------------------------------------ effects

def effect(pen, kind, col):
    cv = pen.cv
    if kind == "confetti":
        pal = ["#F7A1C4", "#FFD966", "#7CC6F2", "#9ED88B", col]
        pts = [(-86, -100), (-70, -40), (-96, 10), (84, -104), (96, -50), (76, 4), (-40, -130), (50, -130),
               (-100, -70), (100, -10)]
        for i, (x, y) in enumerate(pts):
            with cv.tf(x, y, rot=i * 37):
                cv.rect(-4, -2.5, 8, 5, pal[i % len(pal)])
    elif kind == "zzz":
        for i, (x, y, s) in enumerate(((40, -96, 1.0), (60, -118, 1.3), (84, -142, 1.6))):
            d = "M %s %s L %s %s L %s %s L %s %s" % (f(x - 6 * s), f(y - 6 * s), f(x + 6 * s), f(y - 6 * s),
                                                    f(x - 6 * s), f(y + 6 * s), f(x + 6 * s), f(y + 6 * s))
            pen.stroke(d, "#7C8CC8", 1.1)
    elif kind == "sweat":
        pen.shape("M 52 -86 Q 44 -72 50 -66 Q 58 -64 60 -72 Q 60 -78 52 -86 Z", "#9FD3F2", line="#5C9CC7", w=0.6)
    elif kind == "hearts":
        for (x, y, s) in ((-74, -92, 0.5), (70, -104, 0.7), (86, -60, 0.4)):
            with cv.tf(x, y, s):
                pen.shape(HEART_D, "#F0607F", line="#B8304F")
    elif kind == "sparkles":
        for (x, y, s) in ((-80, -90, 0.7), (78, -96, 0.9), (88, -40, 0.5), (-88, -30, 0.5)):
            with cv.tf(x, y, s):
                pen.shape("M 0 -16 Q 2 -2 16 0 Q 2 2 0 16 Q -2 2 -16 0 Q -2 -2 0 -16 Z", "#FFD966", line="#D4A63A",
                          w=0.6)
    elif kind == "notes":
        for (x, y, s) in ((-80, -90, 1.0), (80, -100, 0.8)):
            with cv.tf(x, y, s):
                pen.stroke("M 6 -18 L 6 6", "#5A4A78", 1.1)
                pen.stroke("M 6 -18 L 16 -14", "#5A4A78", 1.1)
                pen.ellipse(0, 6, 7, 5.5, "#5A4A78", line="none")
    elif kind == "anger":
        with cv.tf(60, -92):
            for r in (0, 90, 180, 270):
                with cv.tf(0, 0, rot=r):
                    pen.stroke("M 3 -10 Q 4 -4 10 -3", "#E8304F", 1.2)
    elif kind == "question":
        pen.cv.text(72, -90, "?", 40, "#6A7AC8", outline="#FFFFFF", outline_w=3)
    elif kind == "exclaim":
        pen.cv.text(70, -92, "!", 44, "#E8304F", outline="#FFFFFF", outline_w=3)
    elif kind == "tears":
        for s in (-1, 1):
            pen.shape("M %s -40 Q %s -20 %s 0 Q %s 4 %s 0 Q %s -20 %s -40 Z" % (
                f(s * 18), f(s * 22), f(s * 22), f(s * 26), f(s * 30), f(s * 30), f(s * 24)),
                "#9FD3F2", line="#5C9CC7", w=0.5, op=0.9)
    elif kind == "speed":
        for y in (-60, -30, 0, 30):
            pen.stroke("M -96 %s L -62 %s" % (f(y), f(y)), "#B8A8B0", 0.9)
    elif kind == "blueline":
        for x in (-24, -12, 0, 12, 24):
            pen.stroke("M %s -100 L %s -84" % (f(x), f(x)), "#7C8CC8", 0.8)
    elif kind == "flowers":
        for (x, y) in ((-84, -80), (84, -70), (-78, 30), (80, 34)):
            with cv.tf(x, y, 0.55):
                for i in range(5):
                    a = math.radians(i * 72 - 90)
                    pen.circle(9 * math.cos(a), 9 * math.sin(a), 7, "#F7A1C4", line="#D46A8E", w=0.5)
                pen.circle(0, 0, 5, "#FFD966", line="none")


# ------------------------------------------------------------------ more held objects

def held_more(pen, kind, x, y, s, col):
    cv = pen.cv
    with cv.tf(x, y, s):
        if kind == "flag":
            pen.stroke("M 0 30 L 0 -34", "#8A6A50", 1.2)
            pen.shape("M 0 -34 L 30 -26 L 0 -16 Z", col, line=darken(col, 0.4))
        elif kind == "lantern":
            cv.circle(0, 0, 34, cv.rgrad("#FFE39A", "#FFE39A", 0.7, 0.0))
            pen.ellipse(0, 0, 14, 17, "#FFE9B0", line="#C9904A")
            pen.stroke("M -13 -4 L 13 -4 M -13 6 L 13 6", "#D8B070", 0.5)
            pen.shape("M -7 -20 L 7 -20 L 7 -15 L -7 -15 Z", "#5A5060", line="none")
            pen.stroke("M 0 -20 L 0 -32", "#5A5060", 0.8)
        elif kind == "wagashi":
            pen.shape("M -22 -2 Q -24 -18 -10 -20 Q 0 -28 10 -20 Q 24 -18 22 -2 Q 0 8 -22 -2 Z", "#D8A060",
                      line="#9A6A30")
            for xx in (-8, 6):
                pen.stroke("M %s -16 L %s -4" % (f(xx), f(xx + 2)), "#B07A40", 0.6)
        elif kind == "bean":
            pen.ellipse(0, 0, 10, 13, "#6B4A3A", line="#3A2A20")
            pen.stroke("M 0 -11 Q -4 0 0 11", "#3A2A20", 0.7)
        elif kind == "pompom":
            for i in range(9):
                a = math.radians(i * 40)
                pen.circle(7 * math.cos(a), 7 * math.sin(a), 6.5, col, line=darken(col, 0.35), w=0.5)
            pen.circle(0, 0, 6, lighten(col, 0.3), line="none")
        else:
            held(pen, kind, 0, 0, 1.0, col)


def beside(pen, kind, col, pose):
    """Things around the mascot: a clock on the wall, a cup, the moon, a branch to sleep on."""
    cv = pen.cv
    if kind == "clock":
        with cv.tf(72, -86, 0.9):
            pen.circle(0, 0, 24, "#FFFFFF", line="#7A6A70")
            pen.stroke("M 0 0 L 0 -14 M 0 0 L 10 4", "#3A2E33", 1.0)
    elif kind == "moon":
        with cv.tf(-70, -108, 0.9):
            pen.shape("M 6 -22 Q -22 -18 -20 4 Q -14 24 12 20 Q -6 10 -6 -2 Q -4 -16 6 -22 Z", "#FFE39A",
                      line="#D4A63A")
    elif kind == "cup":
        with cv.tf(98 if pose == "sleep" else 74, 46, 0.85):
            pen.shape("M -16 -22 L 16 -22 L 13 8 Q 0 12 -13 8 Z", "#FFFFFF", line="#8A7A80")
            pen.stroke("M 16 -14 Q 26 -14 24 -4 Q 22 2 14 2", "#8A7A80", 1.0)
            for xx in (-6, 4):
                pen.stroke("M %s -28 Q %s -36 %s -44" % (f(xx), f(xx + 5), f(xx)), "#C9BCC2", 0.7)
    elif kind == "branch":
        pen.stroke("M -96 66 Q -20 58 96 70", "#8A6A50", 2.6)
        pen.shape("M 70 66 Q 86 50 100 56 Q 90 70 70 66 Z", "#7BB86A", line="#4E8240", w=0.6)
        pen.shape("M -80 62 Q -92 46 -104 50 Q -96 64 -80 62 Z", "#7BB86A", line="#4E8240", w=0.6)
    elif kind == "wire":
        pen.stroke("M -110 64 Q 0 74 110 60", "#5A5668", 1.2)
    elif kind == "notebook":
        pen.shape("M -96 70 L -84 54 L 84 54 L 96 70 Z", "#FFFFFF", line="#8A8A9A")
        pen.shape("M -92 70 L 96 70 L 96 74 L -92 74 Z", col, line=darken(col, 0.4))
        pen.stroke("M 0 54 L 0 70", "#8A8A9A", 0.6)
    elif kind == "umbrella":
        with cv.tf(8, -70, 1.0):
            pen.stroke("M 0 -50 L 0 -24", "#6A5A60", 1.1)
            pen.shape("M -62 -34 Q 0 -96 62 -34 Q 46 -44 31 -34 Q 16 -44 0 -34 Q -16 -44 -31 -34 Q -46 -44 -62 -34 Z",
                      col, line=darken(col, 0.4))
    elif kind == "rain":
        for (x, y) in ((-90, -60), (-70, 10), (84, -20), (96, 30), (-96, 50), (70, -120), (-40, -130)):
            pen.stroke("M %s %s L %s %s" % (f(x), f(y), f(x - 4), f(y + 14)), "#7CAEE0", 0.9)


def accessory(pen, kind, sp):
    cv = pen.cv
    if kind == "glasses":
        for sx in (-1, 1):
            cv.circle(sx * 20, -46, 12, None, "#3A2E33", pen.lw * 0.8)
        pen.stroke("M -8 -48 Q 0 -52 8 -48", "#3A2E33", 0.8)
    elif kind == "coat":
        pen.shape("M -38 20 C -40 -4 -24 -10 -8 -10 L 0 30 L 8 -10 C 24 -10 40 -4 38 20 C 38 48 22 60 0 60 "
                  "C -22 60 -38 48 -38 20 Z", "#FFFFFF", line="#9298A8")
        pen.stroke("M 0 30 L 0 58", "#9298A8", 0.6)
        pen.stroke("M -16 6 Q -24 26 -10 36", "#6E7488", 1.0)
        cv.circle(-10, 38, 4, "#C9CDD8", "#6E7488", pen.lw * 0.6)


def _paw_cover(pen, sp, one=False):
    """Arms (or a wing) raised over the eyes."""
    if one:
        _arm(pen, sp, 30, 6, 142, 64)
    else:
        _arm(pen, sp, -26, 6, -160, 50)
        _arm(pen, sp, 26, 6, 160, 50)


# ------------------------------------------------------------------ reading a motif

def _has(text, word):
    if word.isascii():
        return re.search(r"(?<![a-z])" + re.escape(word), text) is not None
    return word in text


def _where(text, word):
    if word.isascii():
        m = re.search(r"(?<![a-z])" + re.escape(word), text)
        return m.start() if m else None
    i = text.find(word)
    return i if i >= 0 else None


SLEEP_WORDS = ["asleep", "sleep", "dozing", "doze", "nap", "curled up", "tucked", "snooz", "blanket", "futon",
               "おやすみ", "ねる", "ぐっすり", "zzz"]
POSES = [
    ("hide", ["hiding its face", "hides its face", "hiding her face", "hiding his face", "covering its face",
              "covers its face", "face behind", "hiding its red face", "照れ"]),
    ("peek", ["peek", "behind a wall", "behind the wall", "peering", "じー", "staring", "stares"]),
    ("jump", ["leap", "jump", "hooray", "celebrat", "bounc", "やった", "excited"]),
    ("salute", ["salut", "了解", "roger"]),
    ("bow", ["bow", "apolog", "kneel", "dogeza", "ぺこり"]),
    ("cry", ["cry", "crying", "tearful", "sob", "weep", "泣"]),
    ("angry", ["angry", "pout", "puff", "sulk", "grumpy", "huff", "ぷん", "むっ"]),
    ("cheer", ["cheer", "pom-pom", "pompom", "pom pom", "fight", "ファイト", "がんばれ"]),
    ("point", ["point"]),
    ("plead", ["plead", "paws together", "wings together", "begging", "beg ", "please", "おねがい"]),
    ("wave", ["wave", "waving", "hello", "greet", "bye", "おはよ", "またね", "またあした"]),
    ("run", ["run", "dash", "hurry", "rush", "sprint"]),
    ("think", ["think", "ponder", "wonder", "curious", "question", "tilting", "tilts", "confused", "hmm"]),
    ("surprise", ["surprise", "shock", "startled", "gasp", "stunned"]),
    ("ok", ["thumb", "ok sign", "okay", "good job", "グッ", "got it"]),
    ("shy", ["shy", "embarrass", "blush", "fidget", "bashful"]),
    ("love", ["heart", "love", "hug", "すき", "好き"]),
    ("eat", ["eat", "munch", "nibbl", "chew", "snack", "hungry", "いただき"]),
    ("proud", ["proud", "smug", "ドヤ", "chest out", "confident", "おみごと"]),
    ("hold", ["holding", "holds", "hold up", "carrying", "present", "offering", "showing", "raising", "raises"]),
]

OBJECTS = [
    ("calendar", ["calendar"]), ("sign", ["sign", "placard", "banner", "board"]),
    ("flag", ["flag"]), ("lantern", ["lantern"]), ("wagashi", ["monaka", "wafer", "manju", "dango", "mochi",
                                                                "sweet", "daifuku"]),
    ("bean", ["coffee bean", "bean"]), ("book", ["book", "novel", "manga"]),
    ("coffee", ["coffee", "latte", "mug", "tea"]), ("flower", ["flower", "bouquet", "rose", "tulip"]),
    ("gift", ["gift", "present box"]), ("phone", ["phone", "smartphone"]), ("letter", ["letter", "envelope"]),
    ("mic", ["microphone", "mic"]), ("guitar", ["guitar"]), ("cake", ["cake"]),
    ("rice", ["onigiri", "rice ball"]), ("food", ["bento", "ramen", "bowl", "food"]),
    ("pen", ["pencil", "pen"]), ("star", ["star"]), ("ball", ["ball"]), ("tool", ["hammer", "wrench"]),
    ("heart", ["heart"]), ("umbrella", ["umbrella"]),
]
HELD_MORE = ("flag", "lantern", "wagashi", "bean", "pompom")

HATS = [("hardhat", ["hard hat", "hardhat", "helmet"]), ("party", ["party hat", "birthday"]),
        ("beanie", ["beanie", "knit hat", "winter hat"]), ("crown", ["crown"]), ("chef", ["chef"]),
        ("headband", ["headband", "hachimaki"]), ("cap", ["baseball cap", " cap "]), ("mortar", ["graduat"]),
        ("nightcap", ["nightcap", "night cap", "sleeping cap"])]

COLOURS = [("sky-blue", "#7CC6F2"), ("sky blue", "#7CC6F2"), ("sage", "#8FC29C"), ("yellow", "#FFD23F"),
           ("red", "#E8504F"), ("pink", "#F7A1C4"), ("green", "#7BB86A"), ("blue", "#5A8AD8"),
           ("purple", "#9A7AD8"), ("violet", "#9A7AD8"), ("orange", "#F29A38"), ("white", "#FFFFFF"),
           ("black", "#3A3442")]


def _first(text, table):
    best, pos = None, None
    for name, words in table:
        for w in words:
            i = _where(text, w)
            if i is not None and (pos is None or i < pos):
                best, pos = name, i
    return best


def read_motif(motif, caption=""):
    """What a stamp shows: pose, held object, hat, things around it, effects, face."""
    m = " " + motif.lower() + " "
    # the words after "text" repeat the caption; they say nothing about the picture
    m = re.sub(r"\btext\b.*$", " ", m) + " "
    both = m + " " + caption
    if any(_has(m, w) for w in SLEEP_WORDS) or any(w in caption for w in ("おやすみ", "ぐっすり")) and \
            not any(_has(m, w) for w in ("wave", "waving", "bow")):
        pose = "sleep"
    else:
        pose = _first(both, POSES) or "happy"
    obj = _first(m, OBJECTS)
    hatk = _first(m, HATS)
    col = None
    nouns = [w for name, words in OBJECTS + HATS for w in words if name in (obj, hatk)] + \
        ["blanket", "umbrella", "scarf", "futon", "flag", "hat", "cap", "ribbon", "bow tie"]
    best = None
    for cname, hexv in COLOURS:
        for mm in re.finditer(r"(?<![a-z])" + re.escape(cname), m):
            after = m[mm.end():mm.end() + 26]
            hit = [after.find(n) for n in nouns if after.find(n) >= 0]
            if hit and (best is None or min(hit) < best):
                best, col = min(hit), hexv
    around = []
    if _has(m, "clock"):
        around.append("clock")
    if _has(m, "moon"):
        around.append("moon")
    if _has(m, "branch"):
        around.append("branch")
    if _has(m, "power line") or _has(m, "wire") or _has(m, "telephone line"):
        around.append("wire")
    if _has(m, "rain"):
        around.append("rain")
    if obj == "umbrella":
        around.append("umbrella")
        obj = None
    blanket = None
    if pose == "sleep":
        if obj == "book" or _has(m, "notebook") and not _has(m, "on an open notebook"):
            blanket = "book" if obj == "book" else None
        if _has(m, "on an open notebook") or _has(m, "on a notebook"):
            around.append("notebook")
        if _has(m, "blanket") or _has(m, "futon") or _has(m, "tucked"):
            blanket = blanket or "cloth"
        if obj in ("coffee", "bean"):
            around.append("cup" if obj == "coffee" else "bean")
        obj = None
    if pose in ("happy", "proud", "wave") and obj is not None:
        pose = "hold" if pose != "wave" else "wave"
    if pose == "love" and obj is None:
        obj = "heart"
    if pose == "eat" and obj is None:
        obj = "rice"
    if pose == "cheer" and _has(m, "pom"):
        obj = "pompom"
    if obj == "flag" and pose in ("happy", "proud", "hold"):
        pose = "flag"
    extras = []
    if _has(m, "glasses"):
        extras.append("glasses")
    if _has(m, "coat") or _has(m, "doctor"):
        extras.append("coat")
    fx = []
    for name, words in [("confetti", ["confetti", "celebrat", "party"]),
                        ("sparkles", ["sparkl", "shining", "glitter", "proud", "glowing"]),
                        ("hearts", ["hearts", "love", "blush"]), ("notes", ["music", "singing", "humming", "notes"]),
                        ("sweat", ["sweat", "nervous", "panic", "awkward"]), ("flowers", ["flowers around", "petals"]),
                        ("tears", ["tears", "crying", "sob"])]:
        if any(_has(m, w) for w in words):
            fx.append(name)
    face = None
    if _has(m, "stern") or _has(m, "strict") or _has(m, "serious"):
        face = ("narrow", "flat")
    elif _has(m, "narrowed eyes") or _has(m, "squint"):
        face = ("narrow", "flat")
    elif _has(m, "sparkly eyes") or _has(m, "sparkling eyes") or _has(m, "starry eyes"):
        face = ("sparkle", "w")
    elif _has(m, "red face") or _has(m, "blushing"):
        face = ("x", "wavy")
    one_wing = _has(m, "one wing") or _has(m, "one paw")
    return dict(pose=pose, obj=obj, hat=hatk, fx=fx, blanket=blanket, col=col, around=around, extras=extras,
                face=face, one=one_wing)


# ------------------------------------------------------------------ the figure

FACES = {  # pose -> (eyes, mouth, cheeks)
    "happy": ("dot", "w", 0.5), "hold": ("happy", "open", 0.55), "sleep": ("closed", "w", 0.35),
    "peek": ("narrow", "flat", 0.2), "jump": ("happy", "open", 0.6), "salute": ("dot", "w", 0.4),
    "bow": ("closed", "w", 0.5), "cry": ("teary", "wavy", 0.4), "angry": ("angry", "frown", 0.6),
    "cheer": ("x", "open", 0.55), "wave": ("happy", "open", 0.5), "run": ("x", "o", 0.4),
    "think": ("dot", "flat", 0.3), "surprise": ("wide", "o", 0.3), "ok": ("happy", "w", 0.5),
    "shy": ("x", "wavy", 0.9), "proud": ("closed", "w", 0.5), "love": ("happy", "w", 0.8),
    "eat": ("happy", "open", 0.5), "point": ("angry", "flat", 0.3), "plead": ("sparkle", "w", 0.7),
    "hide": ("closed", "wavy", 0.9), "flag": ("closed", "w", 0.5),
}

ARMS = {  # pose -> ((x, y, angle, length) left, right); angle 0 = hanging down, + turns towards the body
    "happy": ((-30, 8, 20, 26), (30, 8, -20, 26)),
    "salute": ((-30, 8, 20, 26), (30, 6, -150, 30)),
    "wave": ((-30, 8, 20, 26), (30, 6, -150, 28)),
    "cheer": ((-30, 6, 150, 28), (30, 6, -150, 28)),
    "ok": ((-30, 8, 20, 26), (30, 6, -140, 26)),
    "think": ((-30, 8, 20, 26), (28, 10, -170, 26)),
    "bow": ((-24, 10, -10, 24), (24, 10, 10, 24)),
    "cry": ((-26, 8, 165, 28), (26, 8, -165, 28)),
    "run": ((-30, 8, 60, 26), (30, 8, -40, 26)),
    "surprise": ((-30, 8, 120, 26), (30, 8, -120, 26)),
    "angry": ((-30, 10, 60, 22), (30, 10, -60, 22)),
    "shy": ((-28, 10, 35, 24), (28, 10, -35, 24)),
    "proud": ((-30, 10, 70, 22), (30, 10, -70, 22)),
    "point": ((-30, 8, 20, 26), (30, 6, -115, 32)),
    "flag": ((-30, 10, 70, 22), (30, 6, -150, 28)),
    "plead": ((-26, 10, -40, 26), (26, 10, 40, 26)),
    "hold": ((-30, 8, -60, 24), (30, 8, 60, 24)),
}


def mascot(cv, species, pose="happy", colour="#E8607A", plan=None):
    """Draws the mascot at the current origin (see the frame above)."""
    sp = SPECIES[species]
    plan = dict(plan or {})
    pose = plan.get("pose", pose)
    obj, col = plan.get("obj"), plan.get("col") or colour
    fx, around, extras = plan.get("fx", []), plan.get("around", []), plan.get("extras", [])
    pen = MPen(cv)
    eyes, mouth, cheeks = FACES.get(pose, FACES["happy"])
    if plan.get("face"):
        eyes, mouth = plan["face"]
    look = {"ear_droop": 24} if pose in ("cry", "bow", "hide") else {}
    if "umbrella" in around and sp["ear"] == "long":
        look["ear_droop"] = 62
    for k in around:
        if k in ("moon", "branch", "wire", "notebook", "rain"):
            beside(pen, k, col, pose)
    if pose == "sleep":
        _sleeping(pen, sp, col, plan.get("blanket"), plan.get("hat"), colour)
        for k in around:
            if k in ("cup", "clock"):
                beside(pen, k, col, pose)
        if "bean" in around:
            held_more(pen, "bean", 40, 40, 0.9, col)
        for k in list(fx) + ["zzz"]:
            effect(pen, k, col)
        return
    if not any(k in ("branch", "wire", "notebook") for k in around):
        cv.ellipse(0, 68, 44, 7, "#000000", op=0.08)
    lift = -18 if pose == "jump" else 0
    tilt = {"think": -12, "shy": 6}.get(pose, 0)
    with cv.tf(0, lift):
        if sp["tail"]:
            _tail(pen, sp)
        if pose == "jump":
            _arm(pen, sp, -30, 8, 140)
            _arm(pen, sp, 30, 8, -140)
        with cv.tf(0, 6 if pose == "bow" else 0, sy=0.92 if pose == "bow" else 1.0, sx=1.0):
            _body(pen, sp, pose)
        for k in extras:
            if k == "coat":
                accessory(pen, k, sp)
        _feet(pen, sp, spread=10 if pose == "jump" else 0)
        head_dy = 20 if pose == "bow" else 0
        with cv.tf(0, head_dy, rot=tilt):
            _ears(pen, sp, look)
            _head(pen, sp)
            _eyes(pen, sp, eyes if pose != "bow" else "closed", y=-46 if pose != "bow" else -36)
            _muzzle(pen, sp, mouth)
            _cheeks(pen, sp, cheeks)
            if sp["face"] == "crow":
                pen.shape("M -4 -94 Q 4 -112 14 -110 Q 8 -104 6 -94 Z", "#8A63C9", line="#3E2B63", w=0.6)
            for k in extras:
                if k == "glasses":
                    accessory(pen, k, sp)
            if plan.get("hat"):
                hat(pen, plan["hat"], col if plan.get("col") else colour)
        _extras(pen, sp)
        if pose == "bow":
            for sx in (-1, 1):
                pen.stroke("M %s -70 Q %s -56 %s -40" % (f(sx * 62), f(sx * 70), f(sx * 64)), "#B8A8B0", 0.9)
                pen.stroke("M %s -62 Q %s -52 %s -42" % (f(sx * 74), f(sx * 80), f(sx * 76)), "#B8A8B0", 0.8)
        if pose == "hide":
            _paw_cover(pen, sp, plan.get("one"))
        elif pose in ("hold", "love", "eat"):
            kind = obj or "heart"
            big = kind in ("calendar", "sign", "book", "letter")
            if kind in HELD_MORE:
                held_more(pen, kind, 0, 22, 1.5, col)
            else:
                held(pen, kind, 0, 26, 0.9 if big else 0.8, col)
            for a in ARMS["hold"]:
                _arm(pen, sp, *a)
        elif pose != "jump" and pose != "peek":
            for a in ARMS.get(pose, ARMS["happy"]):
                _arm(pen, sp, *a)
            if obj == "flag" and pose in ("wave", "flag", "salute"):
                held_more(pen, "flag", 46, -30, 1.2, col)
            if pose == "cheer" and obj == "pompom":
                held_more(pen, "pompom", -54, -38, 1.0, col)
                held_more(pen, "pompom", 54, -38, 1.0, col)
            if pose == "ok":
                pen.ellipse(52, -30, 5, 8, sp["body"], line=sp["line"], w=0.8)
                pen.circle(48, -16, 9, sp["body"], line=sp["line"], w=0.9)
                effect(pen, "sparkles", col)
            if pose == "point":
                pen.stroke("M 70 -30 L 84 -40 M 72 -18 L 88 -20", "#B8A8B0", 0.8)
            if pose == "wave" and obj != "flag":
                pen.stroke("M 70 -72 Q 78 -60 74 -48", "#B8A8B0", 0.8)
                pen.stroke("M 80 -78 Q 90 -62 84 -46", "#B8A8B0", 0.8)
        if "umbrella" in around:
            beside(pen, "umbrella", col, pose)
        for k in around:
            if k in ("clock", "cup"):
                beside(pen, k, col, pose)
    auto = {"cry": ["tears"], "angry": ["anger"], "think": ["question"], "surprise": ["exclaim"],
            "run": ["speed", "sweat"], "jump": ["confetti"], "love": ["hearts"], "shy": ["hearts"],
            "proud": ["sparkles"], "plead": ["sparkles"], "hide": ["hearts"], "flag": ["sparkles"]}.get(pose, [])
    for k in list(dict.fromkeys(list(fx) + auto)):
        if k == "hearts" and pose == "hide":
            with cv.tf(0, 10):
                effect(pen, "sweat", col)
            continue
        effect(pen, k, col)


def _sleeping(pen, sp, colour, blanket, hat_kind=None, own=None):
    cv = pen.cv
    if blanket != "book":
        held(pen, "pillow", -40, 30, 1.1)
    with cv.tf(-34, 44, 0.9, rot=-12):
        _ears(pen, sp, {"ear_droop": 30})
        _head(pen, sp)
        _eyes(pen, sp, "closed")
        _muzzle(pen, sp, "w")
        _cheeks(pen, sp, 0.4)
        if sp["face"] == "crow":
            pen.shape("M -4 -94 Q 4 -112 14 -110 Q 8 -104 6 -94 Z", "#8A63C9", line="#3E2B63", w=0.6)
        if hat_kind == "nightcap":
            pen.shape("M -44 -70 Q -30 -116 20 -110 Q 60 -104 74 -60 Q 50 -86 30 -80 Q 0 -92 -44 -70 Z", colour,
                      line=darken(colour, 0.4))
            pen.circle(76, -56, 9, "#FFFFFF", line="#A89A9F")
        elif hat_kind:
            hat(pen, hat_kind, colour)
    if blanket == "cloth":
        b = colour
        pen.shape("M -26 64 C -28 34 -4 20 40 20 C 84 20 104 38 100 64 Z", b, line=darken(b, 0.35))
        for x in (20, 50, 78):
            pen.stroke("M %s 24 Q %s 44 %s 62" % (f(x), f(x + 4), f(x + 2)), lighten(b, 0.4), 0.8, op=0.8)
        pen.shape("M -26 40 C -10 26 16 22 40 24 C 36 34 0 38 -24 50 Z", lighten(b, 0.35), line=darken(b, 0.35),
                  w=0.7)
    elif blanket == "book":
        pen.shape("M -30 66 L -20 22 Q 20 10 40 24 Q 64 10 104 22 L 110 66 Z", "#C2415C", line="#7A2036")
        pen.shape("M -22 62 L -14 26 Q 18 14 40 28 L 40 62 Z", "#FFFDF6", line="#C9B8A8")
        pen.shape("M 102 62 L 96 26 Q 64 14 40 28 L 40 62 Z", "#FFFDF6", line="#C9B8A8")
    else:
        pen.shape("M -10 62 C -10 20 20 6 50 10 C 80 14 90 40 86 62 Z", sp["body"], line=sp["line"])
        if sp["tail"]:
            with cv.tf(50, 22, 0.8):
                _tail(pen, sp)
