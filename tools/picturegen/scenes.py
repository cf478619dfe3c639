"""Small flat scenes for photos and timeline pictures, built from reusable elements.

`scene(cv, w, h, motif, colour, home)` reads a free English motif ("latte art heart on a wooden
table", "sunset over the harbour from a breakwater") and draws a background (a setting at a time of
day), the props it names and the weather. Unknown words are ignored; a motif with nothing known
still gets a pleasant picture of the man's home setting.
"""

import math
import random
import re
import zlib

from svgkit import mix, lighten, darken, line_of, f
import mascots

# ------------------------------------------------------------------ pens


class SPen:
    """Outlines of one width in the whole picture, however large each thing is drawn."""

    def __init__(self, cv, k):
        self.cv = cv
        self.k = k                      # 1 at a 600-unit wide picture
        self.lw = 2.2
        self.base = cv.scale()

    def _w(self, w):
        return self.lw * w * self.base / max(self.cv.scale(), 1e-6)

    def shape(self, d, fill, line=None, w=1.0, op=None):
        self.cv.path(d, fill, (line or line_of(fill, 0.45)) if line != "none" else None, self._w(w), op)

    def stroke(self, d, col, w=1.0, op=None):
        self.cv.path(d, None, col, self._w(w), op)

    def rect(self, x, y, w, h, fill, line=None, r=0.0, lw=1.0, op=None):
        self.cv.rect(x, y, w, h, fill, (line or line_of(fill, 0.45)) if line != "none" else None, self._w(lw),
                     r=r, op=op)

    def circle(self, x, y, r, fill, line=None, w=1.0, op=None):
        self.cv.circle(x, y, r, fill, (line or line_of(fill, 0.45)) if line != "none" else None, self._w(w), op)

    def ellipse(self, x, y, rx, ry, fill, line=None, w=1.0, op=None):
        self.cv.ellipse(x, y, rx, ry, fill, (line or line_of(fill, 0.45)) if line != "none" else None,
                        self._w(w), op)


def P(*pts):
    """'M' path through points given as a flat list of numbers."""
    it = [f(v) for v in pts]
    return "M " + " ".join(it[0:2]) + " " + " ".join("L %s %s" % (it[i], it[i + 1]) for i in range(2, len(it), 2))


# ------------------------------------------------------------------ skies and times of day

SKIES = {
    "day": [(0, "#86C9F0"), (0.7, "#CDEBFA"), (1, "#EAF6FC")],
    "morning": [(0, "#A9D8F2"), (0.6, "#E6EEF4"), (1, "#FCE6D8")],
    "dusk": [(0, "#5F64A8"), (0.45, "#C98AB0"), (0.75, "#F6A47E"), (1, "#FBD49E")],
    "night": [(0, "#141B3E"), (0.6, "#26336A"), (1, "#3D4A86")],
    "rain": [(0, "#8E9BB2"), (1, "#C9D1DE")],
}
SEA = {"day": ("#5BB2E0", "#2F82BE"), "morning": ("#8CC4E2", "#4E94C4"), "dusk": ("#B48AA8", "#6A6A9E"),
       "night": ("#2A3668", "#18204A"), "rain": ("#7F93AE", "#5E738F")}
GRASS = {"day": ("#9ED88B", "#6DB86A"), "morning": ("#A8DA96", "#79BE72"), "dusk": ("#9AA878", "#6E7E5A"),
         "night": ("#3E5A58", "#2C4446"), "rain": ("#8EB08A", "#6A9070")}


def sky(cv, w, h, tod, top=0.0):
    cv.rect(0, top, w, h - top, cv.grad("l", SKIES[tod]))
    rnd = random.Random(int(w * 7 + h))
    if tod == "night":
        for i in range(26):
            x, y = rnd.uniform(10, w - 10), rnd.uniform(top + 8, top + (h - top) * 0.55)
            cv.circle(x, y, rnd.choice((1.1, 1.4, 1.8)), "#FFF6D8", op=rnd.choice((0.6, 0.85, 1.0)))


def sun(cv, pen, x, y, r, tod):
    if tod == "night":
        pen.circle(x, y, r * 0.8, "#FFF3C2", line="#E6CF86", w=0.7)
        cv.circle(x + r * 0.35, y - r * 0.2, r * 0.7, mix("#26336A", "#3D4A86", 0.3))
        cv.circle(x, y, r * 2.2, cv.rgrad("#FFF3C2", "#FFF3C2", 0.25, 0.0))
        return
    col = "#FFE9A8" if tod != "dusk" else "#FFC98A"
    cv.circle(x, y, r * 2.4, cv.rgrad(col, col, 0.55, 0.0))
    pen.circle(x, y, r, lighten(col, 0.3), line="none")


def cloud(cv, pen, x, y, s, tod="day", op=1.0):
    col = {"day": "#FFFFFF", "morning": "#FFF8F4", "dusk": "#FBD4D0", "night": "#5A6596", "rain": "#E2E7EE"}[tod]
    d = ("M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % tuple(f(v) for v in (
        x - 50 * s, y, x - 56 * s, y - 22 * s, x - 30 * s, y - 22 * s, x - 20 * s, y - 44 * s, x + 6 * s,
        y - 34 * s, x + 30 * s, y - 40 * s, x + 36 * s, y - 18 * s, x + 60 * s, y - 14 * s, x + 50 * s, y)))
    pen.shape(d, col, line=mix(col, "#9AA6C0", 0.35), w=0.7, op=op)


# ------------------------------------------------------------------ settings

def bg_sea(cv, pen, w, h, tod, shore=True, horizon=0.52):
    sky(cv, w, h * horizon + 2, tod)
    hy = h * horizon
    sun(cv, pen, w * 0.72, hy - h * 0.16 if tod != "dusk" else hy - h * 0.04, h * 0.07, tod)
    if tod in ("day", "morning"):
        cloud(cv, pen, w * 0.22, h * 0.2, 0.9 * w / 600, tod)
        cloud(cv, pen, w * 0.58, h * 0.12, 0.6 * w / 600, tod)
    pen.shape(P(0, hy - 10, w * 0.12, hy - 22, w * 0.2, hy - 16, w * 0.28, hy), mix(SEA[tod][1], "#5A6A8A", 0.4),
              line="none")
    top, bot = SEA[tod]
    cv.rect(0, hy, w, h - hy, cv.vgrad(top, bot))
    if tod == "dusk":
        for i, (hw, yy) in enumerate(((0.09, 0.02), (0.06, 0.07), (0.04, 0.13), (0.025, 0.2))):
            cv.rect(w * (0.72 - hw), hy + h * yy, w * hw * 2, h * 0.018, "#FFE2B0", r=h * 0.009, op=0.6 - i * 0.1)
    rnd = random.Random(int(w + h))
    for i in range(7):
        x, y = rnd.uniform(20, w - 60), rnd.uniform(hy + 10, h * 0.9)
        L = rnd.uniform(24, 50) * w / 600
        pen.stroke("M %s %s Q %s %s %s %s" % (f(x), f(y), f(x + L / 2), f(y - 5), f(x + L), f(y)),
                   lighten(top, 0.45), 0.8, op=0.8)
    if shore:
        sand = "#F3DDB5" if tod in ("day", "morning") else mix("#F3DDB5", SKIES[tod][0][1], 0.45)
        pen.shape("M 0 %s Q %s %s %s %s Q %s %s %s %s L %s %s L 0 %s Z" % (
            f(h * 0.82), f(w * 0.3), f(h * 0.76), f(w * 0.55), f(h * 0.82), f(w * 0.8), f(h * 0.88), f(w), f(h * 0.84),
            f(w), f(h), f(h)), sand, line="none")
        pen.stroke("M 0 %s Q %s %s %s %s Q %s %s %s %s" % (
            f(h * 0.82), f(w * 0.3), f(h * 0.76), f(w * 0.55), f(h * 0.82), f(w * 0.8), f(h * 0.88), f(w),
            f(h * 0.84)), "#FFFFFF", 1.6, op=0.8)


def bg_harbour(cv, pen, w, h, tod):
    bg_sea(cv, pen, w, h, tod, shore=False)
    conc = "#C9C4C0" if tod in ("day", "morning") else mix("#C9C4C0", SKIES[tod][0][1], 0.5)
    pen.shape(P(0, h * 0.74, w * 0.5, h * 0.66, w * 0.56, h * 0.69, w * 0.1, h * 0.8, 0, h * 0.82), conc)
    pen.shape(P(0, h * 0.8, w * 0.1, h * 0.8, w * 0.56, h * 0.69, w * 0.56, h * 0.73, w * 0.1, h * 0.86, 0, h * 0.88),
              darken(conc, 0.15))
    lighthouse(cv, pen, w * 0.53, h * 0.67, 0.55 * h / 450, tod)


def bg_city(cv, pen, w, h, tod, ground=0.78):
    sky(cv, w, h, tod)
    if tod in ("day", "morning"):
        cloud(cv, pen, w * 0.75, h * 0.18, 0.8 * w / 600, tod)
    elif tod == "night":
        sun(cv, pen, w * 0.8, h * 0.16, h * 0.05, tod)
    gy = h * ground
    rnd = random.Random(int(w * 3 + h))
    far = mix("#8FA2C8", SKIES[tod][0][1], 0.5)
    x = 0
    while x < w:
        bw, bh = rnd.uniform(40, 80) * w / 600, rnd.uniform(0.18, 0.34) * h
        cv.rect(x, gy - bh - h * 0.08, bw, bh + h * 0.08, far, op=0.8)
        x += bw + 2
    x = -10
    base = {"day": "#E9D8D0", "morning": "#EADCD6", "dusk": "#8C6E86", "night": "#2C3058", "rain": "#9AA2B2"}[tod]
    while x < w:
        bw, bh = rnd.uniform(50, 96) * w / 600, rnd.uniform(0.22, 0.46) * h
        col = mix(base, rnd.choice(("#F2C4B4", "#C4D2E8", "#D8D0E8", "#FFFFFF")), 0.25)
        pen.rect(x, gy - bh, bw, bh + 2, col, line=line_of(col, 0.3), lw=0.7)
        lit = "#FFE39A" if tod in ("night", "dusk") else lighten("#9CC8E8", 0.3)
        x0 = x + 8
        x1 = x + bw - 8 - ((bw - 16) % 16) + 8
        night_off = -16 * rnd.randint(0, 2)
        for yy in range(int(gy - bh + 12), int(gy - 14), 18):
            if tod == "night":
                cv.dashes(x0, yy + 4.5, x1, yy + 4.5, lit, 9, 8, 24, night_off, op=0.9)
            else:
                cv.dashes(x0, yy + 4.5, x1, yy + 4.5, lit, 9, 8, 8, 0, op=0.7)
        x += bw + rnd.uniform(0, 10)
    road = {"day": "#B9B2B6", "morning": "#BDB6BA", "dusk": "#7C6E80", "night": "#262A48", "rain": "#8C94A4"}[tod]
    cv.rect(0, gy, w, h - gy, road)
    for xx in range(0, int(w), 80):
        cv.rect(xx + 20, gy + (h - gy) * 0.5, 40, 5, "#FFFFFF", op=0.6)


def bg_field(cv, pen, w, h, tod, hills=True):
    sky(cv, w, h * 0.7, tod)
    if tod in ("day", "morning"):
        sun(cv, pen, w * 0.82, h * 0.16, h * 0.05, tod)
        cloud(cv, pen, w * 0.3, h * 0.18, 0.8 * w / 600, tod)
    elif tod == "dusk":
        sun(cv, pen, w * 0.7, h * 0.52, h * 0.08, tod)
    else:
        sun(cv, pen, w * 0.8, h * 0.16, h * 0.05, tod)
    a, b = GRASS[tod]
    if hills:
        pen.shape("M 0 %s Q %s %s %s %s Q %s %s %s %s L %s %s L 0 %s Z" % (
            f(h * 0.58), f(w * 0.25), f(h * 0.46), f(w * 0.5), f(h * 0.56), f(w * 0.78), f(h * 0.48), f(w), f(h * 0.56),
            f(w), f(h), f(h)), mix(a, SKIES[tod][-1][1], 0.35), line="none")
    pen.shape("M 0 %s Q %s %s %s %s L %s %s L 0 %s Z" % (f(h * 0.64), f(w * 0.5), f(h * 0.58), f(w), f(h * 0.66),
                                                       f(w), f(h), f(h)), a, line="none")
    cv.rect(0, h * 0.8, w, h * 0.2, cv.vgrad(a, b), op=0.8)


def bg_school(cv, pen, w, h, tod):
    bg_field(cv, pen, w, h, tod, hills=False)
    wall = mix("#F4EDE4", SKIES[tod][0][1], 0.15 if tod in ("day", "morning") else 0.45)
    y0 = h * 0.3
    pen.rect(w * 0.08, y0, w * 0.58, h * 0.31, wall, lw=0.8)
    pen.rect(w * 0.31, y0 - h * 0.08, w * 0.12, h * 0.09, wall, lw=0.8)
    pen.circle(w * 0.37, y0 - h * 0.035, h * 0.028, "#FFFFFF", w=0.6)
    win = "#FFE39A" if tod in ("night", "dusk") else "#A9D4EE"
    for i in range(7):
        for j in range(2):
            cv.rect(w * 0.1 + i * w * 0.078, y0 + h * 0.04 + j * h * 0.12, w * 0.05, h * 0.07, win, op=0.85)
    pen.stroke(P(w * 0.02, h * 0.62, w * 0.98, h * 0.62), "#FFFFFF", 1.0, op=0.6)


def bg_park(cv, pen, w, h, tod):
    bg_field(cv, pen, w, h, tod)
    tree(cv, pen, w * 0.12, h * 0.66, 0.9 * h / 450, tod)
    tree(cv, pen, w * 0.9, h * 0.64, 0.75 * h / 450, tod)


def bg_sky(cv, pen, w, h, tod):
    sky(cv, w, h, tod)
    sun(cv, pen, w * 0.7, h * 0.3, h * 0.07, tod)
    for (x, y, s) in ((0.2, 0.3, 1.0), (0.5, 0.16, 0.7), (0.86, 0.5, 0.8)):
        cloud(cv, pen, w * x, h * y, s * w / 600, "rain" if tod == "rain" else tod)
    roof = {"day": "#8C8FA8", "morning": "#9A98B0", "dusk": "#4E4A6E", "night": "#151A36", "rain": "#707890"}[tod]
    d = "M 0 %s" % f(h)
    x = 0
    rnd = random.Random(int(w + h * 3))
    while x < w:
        bh = rnd.uniform(0.06, 0.16) * h
        bw = rnd.uniform(40, 90)
        d += " L %s %s L %s %s" % (f(x), f(h - bh), f(x + bw), f(h - bh))
        x += bw
    d += " L %s %s Z" % (f(w), f(h))
    pen.shape(d, roof, line="none")


def _wall(cv, pen, w, h, top, col, window=True, tod="day", wx=0.62):
    cv.rect(0, 0, w, top, col)
    if window:
        x0, y0, ww, wh = w * wx, h * 0.08, w * 0.3, top - h * 0.16
        pen.rect(x0 - 6, y0 - 6, ww + 12, wh + 12, "#FFFFFF", line="#C9B8B0", r=4)
        with cv.clip([(x0, y0), (x0 + ww, y0), (x0 + ww, y0 + wh), (x0, y0 + wh)]):
            cv.rect(x0, y0, ww, wh, cv.grad("l", SKIES[tod]))
            if tod == "night":
                cv.circle(x0 + ww * 0.7, y0 + wh * 0.3, wh * 0.09, "#FFF3C2")
                for i in range(5):
                    cv.circle(x0 + ww * (0.15 + 0.17 * i), y0 + wh * (0.2 + 0.12 * (i % 2)), 1.4, "#FFF6D8")
            elif tod == "rain":
                pass
            else:
                cloud(cv, pen, x0 + ww * 0.35, y0 + wh * 0.55, 0.45 * w / 600, tod)
        pen.stroke(P(x0 + ww / 2, y0, x0 + ww / 2, y0 + wh), "#FFFFFF", 2.4)
        pen.stroke(P(x0, y0 + wh * 0.5, x0 + ww, y0 + wh * 0.5), "#FFFFFF", 2.0)
        cv.window = (x0, y0, ww, wh)
        return (x0, y0, ww, wh)
    return None


def bg_table(cv, pen, w, h, tod, wood="#C98F62", wall="#F6E7DA", top=0.46, window=True, shelf=False):
    ty = h * top
    _wall(cv, pen, w, h, ty, wall, window, tod)
    if shelf:
        pen.rect(w * 0.06, h * 0.18, w * 0.36, 8, "#B98A64", lw=0.7)
        books_row(cv, pen, w * 0.08, h * 0.18, w * 0.32, h * 0.1)
        plant(cv, pen, w * 0.38, h * 0.18, 0.45 * w / 600)
    if tod == "night":
        cv.rect(0, 0, w, ty, "#1E2448", op=0.25)
        cv.circle(w * 0.2, h * 0.1, w * 0.3, cv.rgrad("#FFD9A0", "#FFD9A0", 0.45, 0.0))
    cv.rect(0, ty, w, h - ty, cv.vgrad(lighten(wood, 0.1), darken(wood, 0.1)))
    pen.stroke(P(0, ty, w, ty), darken(wood, 0.3), 1.0)
    for i, yy in enumerate((0.22, 0.5, 0.78)):
        y = ty + (h - ty) * yy
        pen.stroke("M 0 %s Q %s %s %s %s" % (f(y), f(w * 0.5), f(y + 6 - 4 * i), f(w), f(y - 2)), darken(wood, 0.12),
                   0.7, op=0.7)


def bg_desk(cv, pen, w, h, tod):
    bg_table(cv, pen, w, h, tod, wood="#E8D8C4", wall="#EEF0F4", top=0.36, window=True, shelf=True)


# ---- desks: each photo taken at a desk shows its own place and hour --------------------------

def _desk_top(cv, pen, w, h, ty, wood):
    cv.rect(0, ty, w, h - ty, cv.vgrad(lighten(wood, 0.1), darken(wood, 0.12)))
    pen.stroke(P(0, ty, w, ty), darken(wood, 0.3), 1.0)
    for i, yy in enumerate((0.25, 0.55, 0.8)):
        y = ty + (h - ty) * yy
        pen.stroke("M 0 %s Q %s %s %s %s" % (f(y), f(w * 0.5), f(y + 6 - 4 * i), f(w), f(y - 2)), darken(wood, 0.12),
                   0.6, op=0.6)


def _pane(cv, pen, x0, y0, ww, wh, frame, draw):
    pen.rect(x0 - 6, y0 - 6, ww + 12, wh + 12, frame, r=3)
    with cv.clip([(x0, y0), (x0 + ww, y0), (x0 + ww, y0 + wh), (x0, y0 + wh)]):
        with cv.tf(x0, y0):
            draw(ww, wh)
    cv.window = (x0, y0, ww, wh)


def desk_drafting(cv, pen, w, h, tod):
    """An architect's drafting corner by day: a cork wall of pinned plans, a tall bright window."""
    ty = h * 0.36
    cv.rect(0, 0, w, ty, "#EFE6D8")
    _pane(cv, pen, w * 0.04, h * 0.03, w * 0.22, ty - h * 0.06, "#FFFFFF", lambda ww, wh: sky(cv, ww, wh, "day"))
    pen.rect(w * 0.34, h * 0.04, w * 0.6, ty - h * 0.08, "#C9A476", line="#8A6A44", r=4)
    for i, (x, rot) in enumerate(((0.38, -3), (0.55, 2), (0.73, -2))):
        with cv.tf(w * x, h * 0.07, rot=rot):
            pen.rect(0, 0, w * 0.15, ty * 0.62, "#F7FAFF", line="#9AAAC8", lw=0.6)
            for j in range(1, 5):
                pen.stroke(P(0, ty * 0.124 * j, w * 0.15, ty * 0.124 * j), "#C6D4EE", 0.4)
            pen.stroke(P(w * 0.02, ty * 0.5, w * 0.07, ty * 0.2, w * 0.12, ty * 0.5), "#4FA3E0", 0.8)
            cv.circle(w * 0.075, 0, 3.2, "#E8504F")
    _desk_top(cv, pen, w, h, ty, "#DCCBB2")
    cv.rect(0, 0, w, h, cv.grad("l", [(0, "#FFF6E0", 0.25), (1, "#FFFFFF", 0.0)], x1=0, y1=0, x2=1, y2=0))


def desk_seaview(cv, pen, w, h, tod):
    """A studio table under a wide window onto the harbour."""
    ty = h * 0.36
    cv.rect(0, 0, w, ty, "#E4ECF2")
    _pane(cv, pen, w * 0.05, h * 0.03, w * 0.9, ty - h * 0.05, "#FFFFFF",
          lambda ww, wh: bg_sea(cv, pen, ww, wh * 1.6, "day" if tod != "night" else "night", shore=False, horizon=0.5))
    for x in (0.35, 0.65):
        pen.stroke(P(w * x, h * 0.03, w * x, ty - h * 0.02), "#FFFFFF", 2.6)
    _desk_top(cv, pen, w, h, ty, "#F0E8DC")


def desk_study_night(cv, pen, w, h, tod):
    """A home study late at night: dark wood, a framed print, heavy curtains, warm lamplight."""
    ty = h * 0.36
    cv.rect(0, 0, w, ty, "#5A4A44")
    pen.shape(P(w * 0.72, 0, w, 0, w, ty, w * 0.78, ty), "#7A3A42", line="#4A2228")
    for x in (0.8, 0.88, 0.95):
        pen.stroke(P(w * x, 0, w * (x - 0.02), ty), "#5E2A32", 0.6)
    pen.rect(w * 0.12, h * 0.06, w * 0.2, ty * 0.6, "#C9A86A", line="#7A5A2A", lw=0.8)
    pen.rect(w * 0.14, h * 0.06 + 8, w * 0.16, ty * 0.6 - 16, "#F2E8D4", line="none")
    pen.shape(P(w * 0.15, h * 0.06 + ty * 0.5, w * 0.2, h * 0.09, w * 0.24, h * 0.06 + ty * 0.4, w * 0.29,
                h * 0.06 + ty * 0.5), "#8AA4C8", line="none")
    _desk_top(cv, pen, w, h, ty, "#7A4E34")
    cv.rect(0, 0, w, h, "#1A1424", op=0.35)
    cv.circle(w * 0.5, h * 0.55, w * 0.55, cv.rgrad("#FFD28A", "#FFB060", 0.45, 0.0))


def desk_office_night(cv, pen, w, h, tod):
    """The office after everyone has gone: the city lit up behind a dark window."""
    ty = h * 0.36
    cv.rect(0, 0, w, ty, "#2A3050")
    _pane(cv, pen, w * 0.03, h * 0.02, w * 0.94, ty - h * 0.04, "#4A5270",
          lambda ww, wh: bg_city(cv, pen, ww, wh * 1.4, "night", ground=0.9))
    for x in (0.34, 0.66):
        pen.stroke(P(w * x, h * 0.02, w * x, ty - h * 0.02), "#4A5270", 3.0)
    _desk_top(cv, pen, w, h, ty, "#B8B4BE")
    cv.rect(0, ty, w, h - ty, "#1E2448", op=0.3)
    cv.circle(w * 0.45, h * 0.7, w * 0.5, cv.rgrad("#DDE6FF", "#DDE6FF", 0.25, 0.0))


def desk_corkboard(cv, pen, w, h, tod):
    """A student's desk at the end of the day: sketches pinned up, a mug of pens, evening sun."""
    ty = h * 0.36
    cv.rect(0, 0, w, ty, "#F6E2C8")
    pen.rect(w * 0.06, h * 0.04, w * 0.56, ty - h * 0.08, "#D6A870", line="#9A6A38", r=4)
    rnd = random.Random(21)
    for i in range(5):
        x, y = w * (0.09 + i * 0.1), h * (0.06 + (i % 2) * 0.06)
        with cv.tf(x, y, rot=rnd.uniform(-8, 8)):
            pen.rect(0, 0, w * 0.085, ty * 0.45, ("#FFFFFF", "#FFF6D8", "#FFFFFF", "#EAF4FF", "#FFF0E6")[i],
                     line="#B8A890", lw=0.5)
            pen.stroke(P(w * 0.015, ty * 0.3, w * 0.04, ty * 0.12, w * 0.07, ty * 0.3), "#6A6A88", 0.5)
            cv.circle(w * 0.042, 2, 2.6, ("#F29A38", "#4FA3E0", "#E8504F", "#6FAF84", "#F29A38")[i])
    _pane(cv, pen, w * 0.7, h * 0.04, w * 0.25, ty - h * 0.08, "#FFFFFF", lambda ww, wh: sky(cv, ww, wh, "dusk"))
    _desk_top(cv, pen, w, h, ty, "#E2B888")
    cv.rect(0, 0, w, h, cv.grad("l", [(0, "#FFB07A", 0.0), (1, "#FFB07A", 0.22)], x1=0, y1=0, x2=1, y2=0))


def desk_clinic_night(cv, pen, w, h, tod):
    """The consulting room after midnight: pale green walls gone grey, blinds drawn, one lamp."""
    ty = h * 0.36
    cv.rect(0, 0, w, ty, "#B8CCC6")
    pen.rect(w * 0.5, h * 0.03, w * 0.44, ty - h * 0.06, "#2A3458", line="#8A9AA0", r=2)
    for j in range(9):
        y = h * 0.03 + (ty - h * 0.06) * (j + 0.5) / 9
        pen.stroke(P(w * 0.5, y, w * 0.94, y), "#D8E0E4", 1.4)
    pen.rect(w * 0.08, h * 0.05, w * 0.12, ty * 0.5, "#FFFFFF", line="#9AAAB0", lw=0.6)
    pen.stroke(P(w * 0.1, h * 0.05 + ty * 0.2, w * 0.18, h * 0.05 + ty * 0.2), "#6FAF84", 1.2)
    _desk_top(cv, pen, w, h, ty, "#D8DCE0")
    cv.rect(0, 0, w, h, "#141C34", op=0.42)
    cv.circle(w * 0.3, h * 0.6, w * 0.5, cv.rgrad("#FFE6B0", "#FFD28A", 0.5, 0.0))


def desk_lyrics(cv, pen, w, h, tod):
    """A small room in the dark: band posters on the wall, a guitar leaning by the desk."""
    ty = h * 0.36
    cv.rect(0, 0, w, ty, "#3A3050")
    for i, (x, col) in enumerate(((0.08, "#8A63C9"), (0.3, "#E8504F"), (0.78, "#4FA3E0"))):
        with cv.tf(w * x, h * 0.04, rot=(-3, 2, -2)[i]):
            pen.rect(0, 0, w * 0.14, ty * 0.72, col, line="#1A1424", lw=0.6)
            cv.circle(w * 0.07, ty * 0.3, w * 0.035, "#FFFFFF", op=0.5)
            pen.rect(w * 0.02, ty * 0.55, w * 0.1, 4, "#FFFFFF", line="none", op=0.7)
    with cv.tf(w * 0.62, ty + 4, rot=-12):
        pen.rect(-6, -ty * 0.95, 12, ty * 0.9, "#6A4A3A", line="#2A1A14", lw=0.6)
        pen.rect(-9, -ty * 1.02, 18, 16, "#2A1A14", line="none")
    _desk_top(cv, pen, w, h, ty, "#8A7A88")
    cv.rect(0, 0, w, h, "#120E20", op=0.45)


DESK_MOMENTS = [
    (("drafting",), desk_drafting),
    (("harbour", "harbor", "facing the sea"), desk_seaview),
    (("lamp light", "warm lamp", "wooden desk"), desk_study_night),
    (("office desk", "office"), desk_office_night),
    (("doctor", "patient", "midnight"), desk_clinic_night),
    (("lyrics", "song"), desk_lyrics),
    (("messy", "pens"), desk_corkboard),
]


def desk_for(motif):
    """The desk a motif is set at: its own place when its words name one, else the plain desk."""
    t = motif.lower()
    for words, draw in DESK_MOMENTS:
        if any(w_ in t for w_ in words):
            return draw
    return bg_desk


def bg_cafe(cv, pen, w, h, tod):
    bg_table(cv, pen, w, h, tod, wood="#B57C52", wall="#F3E3D0", top=0.5, window=True)
    # a pendant lamp and a little plant on the sill
    pen.stroke(P(w * 0.25, 0, w * 0.25, h * 0.16), "#6A5048", 0.8)
    pen.shape(P(w * 0.2, h * 0.22, w * 0.3, h * 0.22, w * 0.27, h * 0.16, w * 0.23, h * 0.16), "#6FAF84")
    cv.ellipse(w * 0.25, h * 0.3, w * 0.12, h * 0.1, cv.rgrad("#FFE0A0", "#FFE0A0", 0.6, 0.0))
    plant(cv, pen, w * 0.9, h * 0.6, 0.5 * w / 600)


def bg_room(cv, pen, w, h, tod):
    top = h * 0.7
    _wall(cv, pen, w, h, top, "#F8E9EC", True, tod, wx=0.34)
    x0, y0 = w * 0.34, h * 0.08
    pen.shape(P(x0 - 26, y0 - 14, x0 + 6, y0 - 14, x0 - 6, top - h * 0.06, x0 - 30, top - h * 0.06), "#F7A1C4")
    pen.shape(P(x0 + w * 0.3 + 26, y0 - 14, x0 + w * 0.3 - 6, y0 - 14, x0 + w * 0.3 + 6, top - h * 0.06,
                x0 + w * 0.3 + 30, top - h * 0.06), "#F7A1C4")
    if tod == "night":
        cv.rect(0, 0, w, top, "#1E2448", op=0.3)
    cv.rect(0, top, w, h - top, cv.vgrad("#D9B894", "#C49D76"))
    pen.stroke(P(0, top, w, top), "#A07A58", 1.0)


def bg_window(cv, pen, w, h, tod):
    """A big window with a view, seen from inside, and a sill."""
    cv.rect(0, 0, w, h, "#F4E6DC")
    x0, y0, ww, wh = w * 0.1, h * 0.08, w * 0.8, h * 0.62
    pen.rect(x0 - 8, y0 - 8, ww + 16, wh + 16, "#FFFFFF", line="#C9B8B0", r=6)
    with cv.clip([(x0, y0), (x0 + ww, y0), (x0 + ww, y0 + wh), (x0, y0 + wh)]):
        with cv.tf(x0, y0):
            bg_sea(cv, pen, ww, wh, tod, shore=False, horizon=0.6)
    pen.stroke(P(x0 + ww / 2, y0, x0 + ww / 2, y0 + wh), "#FFFFFF", 3)
    cv.window = (x0, y0, ww, wh)
    cv.rect(0, y0 + wh + 8, w, h, cv.vgrad("#E2C9B0", "#CDAE8E"))
    pen.stroke(P(0, y0 + wh + 8, w, y0 + wh + 8), "#A88A6C", 1.0)


def books_row(cv, pen, x, base, width, height, seed=0):
    """A row of book spines standing on a shelf whose top is at y = base (a few dashed lines)."""
    rnd = random.Random(seed * 31 + int(width))
    cols = ["#4FA3E0", "#E8607A", "#F29A38", "#6FAF84", "#8A63C9", "#F6D58A", "#9B4A6E", "#5A6A8A", "#F7A1C4"]
    rnd.shuffle(cols)
    u = height / 60.0
    widths = [rnd.uniform(9, 16) * u for _ in range(5)]
    period = sum(widths) + 5 * u
    off = 0.0
    for i, bw in enumerate(widths):
        bh = rnd.uniform(0.72, 1.0) * height
        cv.dashes(x, base - bh / 2, x + width, base - bh / 2, cols[i], bh, bw, period - bw, -off)
        cv.dashes(x, base - bh * 0.78, x + width, base - bh * 0.78, "#FFFFFF", 2.4 * u, bw * 0.6, period - bw * 0.6,
                  -off - bw * 0.2, op=0.55)
        off += bw + u


def bg_shelf(cv, pen, w, h, tod):
    cv.rect(0, 0, w, h, "#F3E6D6")
    for i in range(4):
        y = h * 0.06 + i * h * 0.17
        pen.rect(w * 0.04, y + h * 0.14, w * 0.92, 9, "#A87A52", lw=0.8)
        books_row(cv, pen, w * 0.05, y + h * 0.14, w * 0.9, h * 0.13, seed=i)
    cv.rect(0, h * 0.74, w, h * 0.26, cv.vgrad("#C98F62", "#B27A50"))
    pen.stroke(P(0, h * 0.74, w, h * 0.74), "#8A5A3A", 1.0)
    if tod == "night":
        cv.rect(0, 0, w, h, "#1E2448", op=0.22)


def bg_stage(cv, pen, w, h, tod, colour="#8A63C9"):
    cv.rect(0, 0, w, h, cv.vgrad("#1B1628", "#2C2440"))
    for (x, c) in ((0.25, colour), (0.5, "#F7A1C4"), (0.75, "#7CC6F2")):
        pen.shape(P(w * x - 14, 0, w * x + 14, 0, w * x + w * 0.16, h * 0.76, w * x - w * 0.16, h * 0.76), c,
                  line="none", op=0.22)
        cv.ellipse(w * x, h * 0.76, w * 0.16, h * 0.04, c, op=0.3)
    cv.rect(0, h * 0.76, w, h * 0.24, cv.vgrad("#3A3050", "#211A30"))
    pen.stroke(P(0, h * 0.76, w, h * 0.76), "#5A4A78", 1.0)
    for i in range(12):
        x = w * (i + 0.5) / 12
        cv.circle(x, h * 0.04, 4, "#FFE39A", op=0.8)


def bg_clinic(cv, pen, w, h, tod):
    bg_table(cv, pen, w, h, tod, wood="#E4E6EA", wall="#E8F3F1", top=0.5, window=True)
    x0 = w * 0.62
    for i in range(6):
        pen.stroke(P(x0, h * 0.08 + i * h * 0.065, x0 + w * 0.3, h * 0.08 + i * h * 0.065), "#FFFFFF", 1.2, op=0.9)
    # a poster, a curtain rail and a plant
    pen.rect(w * 0.12, h * 0.1, w * 0.16, h * 0.22, "#FFFFFF", line="#9AB0B0", r=4, lw=0.7)
    cv.rect(w * 0.185, h * 0.14, w * 0.03, h * 0.08, "#6FAF84")
    cv.rect(w * 0.16, h * 0.165, w * 0.08, h * 0.03, "#6FAF84")
    cv.rect(w * 0.14, h * 0.25, w * 0.12, h * 0.012, "#C9D8D8")
    cv.rect(w * 0.14, h * 0.28, w * 0.09, h * 0.012, "#C9D8D8")
    pen.stroke(P(w * 0.0, h * 0.04, w * 0.1, h * 0.04), "#A8B8B8", 1.2)
    pen.shape(P(0, h * 0.04, w * 0.08, h * 0.04, w * 0.07, h * 0.5, 0, h * 0.5), "#CFE6E0", line="#A8C4BC", op=0.95)
    plant(cv, pen, w * 0.44, h * 0.5, 0.5 * w / 600)


def bg_street(cv, pen, w, h, tod):
    sky(cv, w, h * 0.6, tod)
    if tod == "night":
        sun(cv, pen, w * 0.82, h * 0.14, h * 0.05, tod)
    gy = h * 0.74
    rnd = random.Random(int(w * 5 + h))
    x = 0
    wall_base = "#F4E4D4" if tod in ("day", "morning") else ("#8C6E86" if tod == "dusk" else "#2E3258")
    while x < w:
        bw = rnd.uniform(90, 140) * w / 600
        bh = rnd.uniform(0.28, 0.4) * h
        col = mix(wall_base, rnd.choice(("#F2C4B4", "#C4D2E8", "#FFFFFF", "#E4D4B0")), 0.3)
        pen.shape(P(x, gy, x, gy - bh, x + bw / 2, gy - bh - h * 0.08, x + bw, gy - bh, x + bw, gy), col)
        roof = rnd.choice(("#C2415C", "#5A6A8A", "#8A5A3A"))
        pen.shape(P(x - 6, gy - bh + 2, x + bw / 2, gy - bh - h * 0.09, x + bw + 6, gy - bh + 2),
                  mix(roof, wall_base, 0.2 if tod == "day" else 0.5), line="none")
        lit = "#FFE39A" if tod in ("dusk", "night") else "#A9D4EE"
        cv.rect(x + bw * 0.2, gy - bh * 0.7, bw * 0.22, bh * 0.22, lit, op=0.9)
        cv.rect(x + bw * 0.58, gy - bh * 0.7, bw * 0.22, bh * 0.22, lit, op=0.9)
        pen.rect(x + bw * 0.4, gy - bh * 0.36, bw * 0.2, bh * 0.36, "#A87A52", lw=0.6)
        x += bw + 4
    cv.rect(0, gy, w, h - gy, "#B8B0B4" if tod in ("day", "morning") else "#3A3A58")
    street_lamp(cv, pen, w * 0.86, gy + h * 0.1, 0.8 * h / 450, tod)


def bg_station(cv, pen, w, h, tod):
    sky(cv, w, h * 0.5, tod)
    cv.rect(0, h * 0.5, w, h * 0.5, "#D8D2CE" if tod in ("day", "morning") else "#4A4866")
    train(cv, pen, w * 0.5, h * 0.72, 1.0 * w / 600, tod)
    cv.rect(0, h * 0.78, w, h * 0.22, cv.vgrad("#C9C2BC", "#A8A09A"))
    cv.rect(0, h * 0.78, w, 8, "#FFD23F")
    pen.stroke(P(0, h * 0.78, w, h * 0.78), "#8A8278", 1.0)
    pen.rect(w * 0.06, h * 0.08, 10, h * 0.7, "#9AA0AE", lw=0.6)
    pen.rect(w * 0.02, h * 0.06, w * 0.96, 14, "#B8BEC8", lw=0.6)


def bg_shrine(cv, pen, w, h, tod):
    bg_field(cv, pen, w, h, tod, hills=False)
    torii(cv, pen, w * 0.5, h * 0.7, 1.0 * h / 450)
    for x in (0.14, 0.86):
        lantern(cv, pen, w * x, h * 0.42, 0.8 * h / 450)


def bg_mountain(cv, pen, w, h, tod):
    sky(cv, w, h, tod)
    sun(cv, pen, w * 0.2, h * 0.2, h * 0.05, tod)
    m1 = mix("#8AA0C8", SKIES[tod][0][1], 0.4)
    pen.shape(P(0, h * 0.7, w * 0.3, h * 0.3, w * 0.5, h * 0.55, w * 0.7, h * 0.25, w, h * 0.62, w, h, 0, h), m1,
              line="none")
    pen.shape(P(w * 0.25, h * 0.36, w * 0.3, h * 0.3, w * 0.35, h * 0.36, w * 0.3, h * 0.38), "#FFFFFF", line="none")
    pen.shape(P(w * 0.64, h * 0.31, w * 0.7, h * 0.25, w * 0.76, h * 0.32, w * 0.7, h * 0.34), "#FFFFFF", line="none")
    a, b = GRASS[tod]
    pen.shape("M 0 %s Q %s %s %s %s L %s %s L 0 %s Z" % (f(h * 0.76), f(w * 0.5), f(h * 0.66), f(w), f(h * 0.78),
                                                       f(w), f(h), f(h)), a, line="none")


def bg_kitchen(cv, pen, w, h, tod):
    cv.rect(0, 0, w, h * 0.6, "#F7F1EA")
    for y in range(0, int(h * 0.6), 30):
        pen.stroke(P(0, y, w, y), "#E6DCD2", 0.5)
    for x in range(0, int(w), 30):
        pen.stroke(P(x, 0, x, h * 0.6), "#E6DCD2", 0.5)
    cv.rect(0, h * 0.6, w, h * 0.4, cv.vgrad("#FFFFFF", "#E6E0DA"))
    pen.stroke(P(0, h * 0.6, w, h * 0.6), "#B8AEA6", 1.0)


SETTINGS = {
    "sea": bg_sea, "harbour": bg_harbour, "city": bg_city, "field": bg_field, "school": bg_school,
    "park": bg_park, "sky": bg_sky, "desk": bg_desk, "table": bg_table, "cafe": bg_cafe, "room": bg_room,
    "window": bg_window, "shelf": bg_shelf, "stage": bg_stage, "clinic": bg_clinic, "street": bg_street,
    "station": bg_station, "shrine": bg_shrine, "mountain": bg_mountain, "kitchen": bg_kitchen,
}
SURFACE_TOP = {"desk": 0.36, "table": 0.46, "cafe": 0.5, "clinic": 0.5, "kitchen": 0.5, "shelf": 0.74, "room": 0.7,
               "window": 0.78}

SETTING_WORDS = [
    ("harbour", ["harbour", "harbor", "breakwater", "pier", "port", "wharf", "lighthouse", "dock", "港", "防波堤"]),
    ("sea", ["sea", "ocean", "beach", "shore", "coast", "waves", "seaside", "surf", "海", "浜"]),
    ("city", ["city", "skyline", "downtown", "buildings", "rooftop", "office window", "tokyo", "neon", "街"]),
    ("street", ["street", "shopping", "alley", "crossing", "neighbourhood", "neighborhood", "slope", "sloping",
                "shopfront", "storefront", "road", "sidewalk", "pavement", "store", "konbini", "shop", "坂", "商店街"]),
    ("station", ["station", "platform", "train", "railway", "駅", "電車"]),
    ("school", ["school", "schoolyard", "classroom", "gym", "学校", "校庭"]),
    ("park", ["park", "picnic", "playground", "bench", "公園"]),
    ("field", ["field", "meadow", "garden", "grass", "countryside", "hill", "riverbank", "river", "田んぼ"]),
    ("mountain", ["mountain", "hike", "summit", "山"]),
    ("shrine", ["shrine", "torii", "temple", "festival", "神社", "祭"]),
    ("stage", ["stage", "live house", "livehouse", "concert", "gig", "rehearsal", "studio", "band", "amp", "ライブ"]),
    ("shelf", ["bookshop", "bookstore", "bookshelf", "bookshelves", "shelf", "shelves", "library", "書店", "本屋"]),
    ("cafe", ["cafe", "coffee shop", "cafe counter", "coffee counter", "珈琲", "カフェ"]),
    ("clinic", ["clinic", "hospital", "consultation", "ward", "corridor", "病院"]),
    ("kitchen", ["kitchen", "stove", "cooking", "台所"]),
    ("window", ["window seat", "windowsill", "window sill", "through the window", "window view", "窓"]),
    ("room", ["room", "bedroom", "sofa", "couch", "apartment", "bed", "部屋"]),
    ("desk", ["desk", "workbench", "drafting", "office", "grid paper", "机"]),
    ("table", ["table", "tray", "plate", "dinner", "restaurant", "izakaya", "テーブル"]),
    ("sky", ["sky", "clouds", "空", "sunrise", "stars", "moon", "rainbow", "fireworks", "花火"]),
]

TOD_WORDS = [
    ("night", ["night", "midnight", "late", "evening lights", "dark", "moon", "stars", "starry", "夜", "neon",
               "fireworks", "lamp light", "desk lamp"]),
    ("dusk", ["dusk", "sunset", "evening", "twilight", "golden hour", "夕", "sundown"]),
    ("morning", ["morning", "dawn", "sunrise", "breakfast", "朝"]),
]
WEATHER_WORDS = [
    ("rain", ["rain", "rainy", "drizzle", "umbrella", "puddle", "雨"]),
    ("snow", ["snow", "snowy", "snowman", "frost", "雪"]),
    ("sakura", ["cherry", "sakura", "blossom", "桜"]),
    ("autumn", ["autumn", "fall leaves", "maple", "red leaves", "紅葉"]),
]


# ------------------------------------------------------------------ props
# Each prop: draw(cv, pen, x, y, s, ctx) with (x, y) the middle of its base and s its scale (1 = a
# size that suits a 600-unit picture).

def coffee_cup(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.ellipse(0, -6, 70, 16, "#FFFFFF", line="#B8A8A0")
        pen.shape("M -44 -70 L 44 -70 Q 40 -18 26 -12 L -26 -12 Q -40 -18 -44 -70 Z", "#FFFFFF", line="#B8A8A0")
        pen.stroke("M 42 -60 Q 66 -60 62 -42 Q 58 -30 36 -30", "#B8A8A0", 2.6)
        pen.ellipse(0, -70, 44, 11, "#FFFFFF", line="#B8A8A0")
        pen.ellipse(0, -70, 38, 8.5, "#C08A5C", line="none")
        if ctx.get("latte", True):
            pen.shape("M 0 -63 C -6 -66 -16 -70 -14 -74 C -12 -78 -4 -77 0 -73 C 4 -77 12 -78 14 -74 C 16 -70 6 -66 0 -63 Z",
                      "#FFF4E6", line="none")
        for xx in (-14, 10):
            pen.stroke("M %s -88 Q %s -100 %s -112" % (f(xx), f(xx + 8), f(xx)), "#FFFFFF", 1.2, op=0.8)


def mug(cv, pen, x, y, s, ctx):
    col = ctx.get("col") or "#FFFFFF"
    with cv.tf(x, y, s):
        pen.shape("M -30 -64 L 30 -64 L 30 -6 Q 30 0 24 0 L -24 0 Q -30 0 -30 -6 Z", col)
        pen.stroke("M 30 -52 Q 52 -52 50 -34 Q 48 -20 30 -20", line_of(col, 0.45), 3.2)
        pen.stroke("M 30 -52 Q 52 -52 50 -34 Q 48 -20 30 -20", col, 1.8)
        pen.ellipse(0, -64, 30, 7, "#8A5A3A", line=line_of(col, 0.45))
        for xx in (-10, 8):
            pen.stroke("M %s -78 Q %s -90 %s -102" % (f(xx), f(xx + 8), f(xx)), "#FFFFFF", 1.2, op=0.8)


def teacup(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.ellipse(0, -4, 56, 12, "#FFFFFF", line="#B8A8A0")
        pen.shape("M -40 -50 Q -38 -10 0 -8 Q 38 -10 40 -50 Z", "#FFFFFF", line="#B8A8A0")
        pen.ellipse(0, -50, 40, 9, "#D8B870", line="#B8A8A0")
        pen.shape("M -40 -40 Q 0 -30 40 -40 L 39 -34 Q 0 -24 -39 -34 Z", "#6FAF84", line="none", op=0.9)


def cake(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.ellipse(0, -4, 72, 15, "#FFFFFF", line="#B8A8A0")
        pen.shape("M -50 -14 L 40 -30 L 40 -80 L -50 -64 Z", "#FFF4E4", line="#C9A98A")
        pen.shape("M 40 -30 L 62 -18 L 62 -68 L 40 -80 Z", "#F6E2C6", line="#C9A98A")
        pen.shape("M -50 -64 L 40 -80 L 62 -68 L -28 -52 Z", "#FFFFFF", line="#C9A98A")
        pen.stroke("M -50 -40 L 40 -56 L 62 -44", "#F7A1C4", 3.2)
        pen.circle(16, -82, 11, "#E8304F", line="#A8203A")
        pen.shape("M 12 -92 L 16 -86 L 22 -92 Z", "#6DB86A", line="none")


def plate_food(cv, pen, x, y, s, ctx):
    kind = ctx.get("food", "omurice")
    with cv.tf(x, y, s):
        pen.ellipse(0, -16, 100, 30, "#FFFFFF", line="#B8A8A0")
        pen.ellipse(0, -18, 78, 22, "#F7F3EE", line="none")
        if kind == "curry":
            pen.shape("M -60 -18 Q -60 -40 0 -40 Q 60 -40 60 -18 Q 60 -2 0 -2 Q -60 -2 -60 -18 Z", "#FFFFFF",
                      line="#D8D0C8")
            pen.shape("M 0 -40 Q 60 -40 60 -18 Q 60 -2 0 -2 Q 10 -20 0 -40 Z", "#D28A2E", line="#A06420")
            pen.circle(26, -24, 6, "#F29A38", line="none")
            pen.circle(40, -14, 5, "#E0B070", line="none")
        elif kind == "pasta":
            pen.shape("M -52 -20 Q -40 -50 0 -48 Q 40 -50 52 -20 Q 30 -6 0 -6 Q -30 -6 -52 -20 Z", "#F2D08A",
                      line="#C9A050")
            for i in range(5):
                pen.stroke("M %s -40 Q %s -26 %s -14" % (f(-36 + i * 16), f(-30 + i * 16), f(-38 + i * 16)), "#C9A050",
                           0.6)
            pen.circle(-10, -34, 7, "#D8442E", line="none")
            pen.circle(14, -30, 6, "#D8442E", line="none")
        elif kind == "sandwich":
            for dx in (-26, 22):
                pen.shape(P(dx - 30, -14, dx + 30, -14, dx, -64), "#F7E2B4", line="#C9A060")
                pen.stroke(P(dx - 24, -22, dx + 24, -22), "#7BB86A", 2.4)
                pen.stroke(P(dx - 20, -28, dx + 20, -28), "#F29A38", 2.0)
        else:
            pen.shape("M -60 -20 Q -56 -58 0 -58 Q 56 -58 60 -20 Q 40 -8 0 -8 Q -40 -8 -60 -20 Z", "#FFD65A",
                      line="#D4A32A")
            pen.shape("M 0 -26 C -8 -32 -22 -38 -18 -46 C -14 -52 -4 -50 0 -44 C 4 -50 14 -52 18 -46 C 22 -38 8 -32 "
                      "0 -26 Z", "#E8442E", line="none")
            pen.circle(-60, -20, 8, "#7BB86A", line="none")


def ramen(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape("M -80 -56 Q -76 0 0 0 Q 76 0 80 -56 Z", "#C2415C", line="#7A2036")
        pen.stroke("M -70 -30 Q 0 -18 70 -30", "#FFFFFF", 1.2, op=0.7)
        pen.ellipse(0, -56, 80, 18, "#F2D08A", line="#7A2036")
        pen.shape("M -40 -64 Q -30 -72 -14 -66 Q -20 -54 -40 -64 Z", "#FFFFFF", line="#D8C8B8", w=0.6)
        pen.circle(-27, -63, 6, "#FFB020", line="none")
        pen.circle(20, -58, 12, "#F4C4A8", line="#C98A6A", w=0.6)
        pen.circle(20, -58, 5, "#FFFFFF", line="none", op=0.6)
        pen.shape("M 40 -66 L 62 -62 L 60 -54 L 38 -58 Z", "#2E4A2E", line="none")
        for i in range(4):
            pen.stroke("M %s -50 Q %s -60 %s -52" % (f(-30 + 14 * i), f(-24 + 14 * i), f(-18 + 14 * i)), "#D8B060",
                       0.7)
        pen.stroke("M 30 -120 L 90 -60", "#C9A070", 2.4)
        pen.stroke("M 44 -124 L 98 -66", "#C9A070", 2.4)


def onigiri(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        for dx, sc in ((-34, 0.85), (30, 1.0)):
            with cv.tf(dx, 0, sc):
                pen.shape("M 0 -70 Q 12 -70 40 -24 Q 48 -4 30 -2 L -30 -2 Q -48 -4 -40 -24 Q -12 -70 0 -70 Z",
                          "#FFFFFF", line="#B8B0A8")
                pen.shape("M -18 -30 L 18 -30 L 20 -2 L -20 -2 Z", "#27352A", line="none")


def bento(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape("M -90 -10 L -80 -70 L 80 -70 L 90 -10 Z", "#3A3442", line="#1E1A24")
        pen.shape("M -80 -20 L -72 -64 L 0 -64 L 0 -20 Z", "#FFFFFF", line="#D8D0C8", w=0.6)
        pen.circle(-38, -44, 7, "#E8442E", line="none")
        pen.shape("M 4 -20 L 4 -64 L 72 -64 L 80 -20 Z", "#F7F1E8", line="#D8D0C8", w=0.6)
        pen.ellipse(24, -50, 14, 9, "#FFD65A", line="#D4A32A", w=0.6)
        pen.ellipse(54, -34, 14, 9, "#C97A3A", line="#8A4A20", w=0.6)
        pen.circle(58, -54, 7, "#7BB86A", line="none")
        pen.circle(26, -30, 6, "#F7A1C4", line="none")


def bread(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.ellipse(0, -6, 84, 16, "#FFFFFF", line="#B8A8A0")
        pen.shape("M -60 -14 Q -50 -56 0 -60 Q 50 -56 60 -14 Q 0 -4 -60 -14 Z", "#E0A25A", line="#A86A2A")
        for xx in (-26, 0, 26):
            pen.stroke("M %s -50 Q %s -36 %s -20" % (f(xx - 6), f(xx + 4), f(xx - 2)), "#A86A2A", 0.8)


def icecream(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape("M -22 -60 L 22 -60 L 0 0 Z", "#E0A25A", line="#A86A2A")
        pen.stroke("M -14 -40 L 10 -56 M -8 -24 L 16 -44 M -16 -52 L 4 -22", "#C07A30", 0.6)
        pen.circle(0, -76, 26, "#F7A1C4", line="#D46A8E")
        pen.circle(-8, -84, 6, "#FFFFFF", line="none", op=0.6)


def drink(cv, pen, x, y, s, ctx):
    kind = ctx.get("drink", "soda")
    with cv.tf(x, y, s):
        if kind == "beer":
            pen.shape("M -30 -90 L 30 -90 L 28 0 L -28 0 Z", "#F6C44A", line="#A88420")
            pen.shape("M -34 -92 Q -30 -112 0 -106 Q 30 -114 34 -92 Q 0 -84 -34 -92 Z", "#FFFFFF", line="#C9C0B0")
            pen.stroke("M 30 -70 Q 54 -70 52 -44 Q 50 -24 28 -24", "#C9C0B0", 2.6)
        elif kind == "wine":
            pen.shape("M -26 -110 Q -30 -66 0 -62 Q 30 -66 26 -110 Z", "#F4F0F8", line="#A8A0B8", op=0.9)
            pen.shape("M -25 -92 Q -24 -66 0 -64 Q 24 -66 25 -92 Z", "#9B2A4E", line="none")
            pen.stroke("M 0 -62 L 0 -6", "#A8A0B8", 1.4)
            pen.ellipse(0, -4, 24, 5, "#F4F0F8", line="#A8A0B8")
        else:
            pen.shape("M -28 -96 L 28 -96 L 22 0 L -22 0 Z", "#FFFFFF", line="#A8B8C8", op=0.85)
            c = ctx.get("col") or "#F29A38"
            pen.shape("M -26 -74 L 26 -74 L 22 -2 L -22 -2 Z", c, line="none", op=0.85)
            pen.stroke("M 8 -96 L 20 -130 L 34 -130", "#E8607A", 2.2)
            for (xx, yy) in ((-8, -40), (6, -24), (-4, -58)):
                pen.circle(xx, yy, 3, "#FFFFFF", line="none", op=0.7)
            pen.circle(-20, -96, 10, "#FFD65A", line="#D4A32A", w=0.6)


def fruit(cv, pen, x, y, s, ctx):
    kind = ctx.get("fruit", "strawberry")
    with cv.tf(x, y, s):
        if kind == "orange":
            for dx in (-28, 22):
                pen.circle(dx, -26, 26, "#F6A02A", line="#C06A10")
                pen.shape("M %s -52 Q %s -62 %s -58" % (f(dx), f(dx + 8), f(dx + 14)), "#6DB86A", line="#3E7A3A",
                          w=0.7)
        elif kind == "apple":
            pen.shape("M 0 -50 Q 30 -70 36 -34 Q 36 0 0 -4 Q -36 0 -36 -34 Q -30 -70 0 -50 Z", "#E8442E",
                      line="#A02A1A")
            pen.stroke("M 0 -50 L 4 -66", "#6A4A30", 1.2)
            pen.shape("M 4 -62 Q 18 -72 24 -62 Q 14 -56 4 -62 Z", "#6DB86A", line="#3E7A3A", w=0.6)
        else:
            for dx, dy in ((-24, 0), (20, 0), (-2, -20)):
                with cv.tf(dx, dy):
                    pen.shape("M 0 -2 Q -22 -26 -16 -40 Q 0 -48 16 -40 Q 22 -26 0 -2 Z", "#E8304F", line="#A8203A")
                    pen.shape("M -12 -40 L 0 -50 L 12 -40 L 0 -44 Z", "#6DB86A", line="none")
                    for (sx, sy) in ((-6, -30), (6, -30), (0, -20)):
                        cv.circle(sx, sy, 1.3, "#FFE39A")


def books(cv, pen, x, y, s, ctx):
    cols = ctx.get("cols") or ["#4FA3E0", "#E8607A", "#F29A38"]
    with cv.tf(x, y, s):
        hh = 0
        for i, (w_, h_) in enumerate(((150, 22), (136, 20), (160, 24))):
            c = cols[i % len(cols)]
            dx = (-6, 8, -2)[i]
            pen.rect(-w_ / 2 + dx, -hh - h_, w_, h_, c, r=3)
            cv.rect(-w_ / 2 + dx + w_ - 14, -hh - h_ + 3, 10, h_ - 6, "#FFFFFF", op=0.85)
            hh += h_


def open_book(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape("M -120 -10 L -112 -70 Q -56 -84 0 -66 Q 56 -84 112 -70 L 120 -10 Q 56 -26 0 -6 Q -56 -26 -120 -10 Z",
                  ctx.get("col") or "#C2415C")
        pen.shape("M -110 -18 L -104 -74 Q -52 -88 0 -70 L 0 -14 Q -52 -32 -110 -18 Z", "#FFFDF6", line="#C9B8A8")
        pen.shape("M 110 -18 L 104 -74 Q 52 -88 0 -70 L 0 -14 Q 52 -32 110 -18 Z", "#FFFDF6", line="#C9B8A8")
        for i in range(5):
            yy = -64 + i * 10
            pen.stroke("M -92 %s Q -50 %s -12 %s" % (f(yy + 2), f(yy - 8), f(yy + 4)), "#C9BCC2", 0.6)
            pen.stroke("M 12 %s Q 50 %s 92 %s" % (f(yy + 4), f(yy - 8), f(yy + 2)), "#C9BCC2", 0.6)


def notebook(cv, pen, x, y, s, ctx):
    col = ctx.get("col") or "#4FA3E0"
    if ctx.get("closed"):
        with cv.tf(x, y, s * 0.9):
            pen.shape(P(-130, -6, -110, -118, 118, -118, 134, -6), darken(col, 0.1))
            pen.shape(P(-126, -14, -108, -124, 114, -124, 128, -14), col)
            pen.rect(-20, -104, 80, 22, "#FFFFFF", lw=0.5, op=0.9)
            with cv.tf(-60, -60, 0.5):
                mascots.mascot(cv, ctx.get("doodle", "cat"), "happy", plan={"pose": "happy"})
            pen.stroke(P(-100, -12, -88, -122), darken(col, 0.3), 0.6)
        return
    with cv.tf(x, y, s):
        pen.shape(P(-150, -8, -118, -112, 132, -112, 150, -8), col)
        pen.shape(P(-142, -14, -114, -106, 0, -106, 0, -14), "#FFFFFF", line="#C9C4D0")
        pen.shape(P(142, -14, 126, -106, 0, -106, 0, -14), "#FFFFFF", line="#C9C4D0")
        for i in range(1, 8):
            t = i / 8
            yy = -14 - 92 * t
            pen.stroke(P(-142 + 28 * t, yy, 142 - 16 * t, yy), "#CFE2F2", 0.45)
        for i in range(1, 12):
            xx = -140 + i * 23.5
            pen.stroke(P(xx, -14, xx * 0.9, -106), "#CFE2F2", 0.45)
        pen.stroke(P(0, -14, 0, -106), "#A8A0B0", 0.8)
        if ctx.get("sketch"):
            pen.stroke("M 24 -30 L 24 -80 L 70 -92 L 116 -80 L 116 -30 Z", "#7A7A88", 0.8)
            pen.stroke("M 44 -30 L 44 -60 L 70 -64 L 70 -30 M 86 -56 L 106 -58 L 106 -40 L 86 -40 Z", "#7A7A88", 0.6)
            pen.stroke("M -120 -40 Q -80 -56 -30 -44", "#7A7A88", 0.6)


def paper_sketch(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape(P(-150, 0, -126, -130, 130, -130, 150, 0), "#FFFFFF", line="#B8B4C0")
        for i in range(1, 10):
            t = i / 10
            yy = -130 * t
            pen.stroke(P(-150 + 24 * t, yy, 150 - 20 * t, yy), "#D8E6F2", 0.4)
        for i in range(1, 14):
            xx = -150 + i * 21.4
            pen.stroke(P(xx, 0, xx * 0.86, -130), "#D8E6F2", 0.4)
        g = "#6E6A7C"
        sub = ctx.get("sketch", "window")
        if sub == "window":
            pen.stroke(P(-70, -24, -70, -110, 40, -110, 40, -24), g, 0.9)
            pen.stroke(P(-15, -110, -15, -24), g, 0.6)
            pen.stroke("M -64 -52 Q -40 -60 -20 -54 M -10 -50 Q 10 -58 34 -52", "#7AA8D0", 0.7)
            pen.stroke(P(-90, -24, 60, -24, 72, -10, -102, -10, -90, -24), g, 0.8)
            pen.stroke(P(70, -60, 120, -60, 120, -12, 70, -12), g, 0.6)
        else:
            pen.stroke(P(-90, -20, -90, -80, -20, -110, 50, -80, 50, -20, -90, -20), g, 0.9)
            pen.stroke(P(-60, -20, -60, -56, -34, -56, -34, -20), g, 0.6)
            pen.stroke(P(0, -70, 30, -70, 30, -46, 0, -46, 0, -70), g, 0.6)
            pen.stroke(P(70, -20, 120, -20, 120, -60, 70, -60, 70, -20), g, 0.6)
        pen.stroke("M 80 -118 L 128 -118 M 80 -108 L 112 -108", "#9A96A8", 0.5)


def pencil(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s, rot=-14):
        pen.shape(P(-80, -8, 60, -8, 60, 8, -80, 8), ctx.get("pcol") or "#5A6A8A")
        pen.shape(P(60, -8, 86, 0, 60, 8), "#F0D8B0", line="#A88A60")
        pen.shape(P(78, -2.6, 86, 0, 78, 2.6), "#3A3442", line="none")
        pen.shape(P(-80, -8, -92, -8, -92, 8, -80, 8), "#C9C6D0", line="#8A8698")


def ruler(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s, rot=8):
        pen.shape(P(-110, -6, 110, -6, 110, 14, -110, 14), "#F4F0E6", line="#A8A090")
        pen.shape(P(-110, -6, 110, -6, 104, -14, -104, -14), "#FFFFFF", line="#A8A090", w=0.7)
        for i in range(21):
            xx = -104 + i * 10.4
            pen.stroke(P(xx, -6, xx, -6 + (8 if i % 5 == 0 else 4)), "#6A6458", 0.4)


def laptop(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape(P(-100, -140, 100, -140, 100, -24, -100, -24), "#C9CDD8", line="#7A7E8E")
        cv.rect(-90, -132, 180, 100, ctx.get("screen") or cv.vgrad("#FBEFF1", "#F7C6D2"))
        for i in range(4):
            cv.rect(-76, -118 + i * 20, 90 + (i % 2) * 40, 8, "#FFFFFF", op=0.9)
        pen.shape(P(-110, -24, 110, -24, 126, 0, -126, 0), "#DDE0E8", line="#7A7E8E")
        pen.stroke(P(-20, -8, 20, -8), "#9A9EAE", 1.0)


def phone(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.rect(-34, -140, 68, 136, "#3A3442", r=10)
        cv.rect(-28, -130, 56, 112, cv.vgrad("#FBEFF1", "#F7C6D2"))
        cv.rect(-22, -120, 34, 12, "#FFFFFF")
        cv.rect(-10, -102, 34, 12, "#E8607A")
        cv.rect(-22, -84, 28, 12, "#FFFFFF")


def letters(cv, pen, x, y, s, ctx):
    many = ctx.get("many", False)
    with cv.tf(x, y, s):
        n = 3 if many else 1
        for i in range(n):
            with cv.tf(i * 10 - 10 * (n - 1) / 2, -i * 10, rot=(i - 1) * 6):
                col = ("#FFF8EC", "#FBEFF1", "#EEF4FA")[i % 3]
                if ctx.get("faded"):
                    col = mix(col, "#E8D8B8", 0.5)
                pen.rect(-70, -70, 140, 64, col, line="#B8A898")
                pen.stroke(P(-70, -70, 0, -34, 70, -70), "#B8A898", 0.8)
        if many:
            pen.stroke(P(-80, -46, 90, -50), "#C2415C", 1.2)
            pen.stroke(P(-4, -92, -2, -16), "#C2415C", 1.2)
        else:
            with cv.tf(0, -30, 0.4):
                pen.shape(mascots.HEART_D, "#E8607A", line="#A8304A")


def photo_print(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s, rot=-6):
        pen.rect(-60, -140, 120, 140, "#FFFFFF", line="#B8A8A0")
        with cv.tf(-50, -130):
            cv.rect(0, 0, 100, 100, cv.grad("l", SKIES["day"]))
            cv.rect(0, 60, 100, 40, "#5BB2E0")
            cv.circle(70, 30, 10, "#FFF3C2")


def arch_model(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape(P(-140, -10, -100, -60, 150, -60, 120, -10), "#D9C9A8", line="#A8987A")
        pen.shape(P(-140, -10, 120, -10, 120, 0, -140, 0), "#C9B898", line="#A8987A")
        pen.shape(P(-110, -50, -110, -150, 20, -150, 20, -50), "#FFFFFF", line="#A8A8B8")
        pen.shape(P(20, -50, 20, -150, 60, -176, 60, -70), "#EEEEF4", line="#A8A8B8")
        pen.shape(P(-110, -150, 20, -150, 60, -176, -70, -176), "#F6F6FA", line="#A8A8B8")
        for i in range(4):
            xx = -100 + i * 30
            pen.rect(xx, -140, 20, 70, "#BFD8EE", line="#A8A8B8", lw=0.5)
        pen.shape(P(60, -70, 130, -70, 130, -40, 60, -40), "#FFFFFF", line="#A8A8B8")
        pen.shape(P(96, -60, 150, -60, 150, -16, 96, -16), "#7FB8E0", line="none", op=0.7)
        for (xx, yy) in ((-124, -26), (100, -30)):
            pen.circle(xx, yy, 8, "#8CC07A", line="#5A8A50", w=0.6)


def blueprint(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape(P(-150, -4, -126, -120, 130, -120, 150, -4), "#3E6FB0", line="#24487A")
        for i in range(1, 8):
            t = i / 8
            pen.stroke(P(-150 + 24 * t, -120 * t, 150 - 20 * t, -120 * t), "#5A8AC8", 0.4)
        pen.stroke(P(-80, -20, -80, -90, 60, -90, 60, -20, -80, -20), "#FFFFFF", 0.9)
        pen.stroke(P(-80, -60, 0, -60, 0, -20), "#FFFFFF", 0.6)
        pen.stroke(P(20, -90, 20, -60, 60, -60), "#FFFFFF", 0.6)
        pen.stroke("M 0 -60 Q 12 -60 12 -48", "#FFFFFF", 0.5)


def desk_lamp(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        cv.circle(34, -120, 120, cv.rgrad("#FFE39A", "#FFE39A", 0.5, 0.0))
        pen.ellipse(0, -6, 40, 9, "#5A5A6A")
        pen.stroke(P(0, -8, -24, -90, 20, -150), "#5A5A6A", 2.6)
        pen.shape(P(6, -160, 40, -170, 70, -120, 40, -110), "#4FA3E0" if not ctx.get("col") else ctx["col"])
        cv.circle(0, -8, 4, "#9A9AAA")


def candle(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        cv.circle(0, -76, 60, cv.rgrad("#FFE39A", "#FFE39A", 0.55, 0.0))
        pen.rect(-14, -60, 28, 60, "#FFF8EC", line="#C9B8A0")
        pen.shape("M 0 -92 Q 10 -76 0 -64 Q -10 -76 0 -92 Z", "#FFB020", line="#D07010", w=0.6)


def vase_flowers(cv, pen, x, y, s, ctx):
    col = ctx.get("fcol") or "#F7A1C4"
    with cv.tf(x, y, s):
        for (dx, tip) in ((-24, -120), (0, -140), (24, -118), (-8, -104), (14, -100)):
            pen.stroke("M 0 -50 Q %s %s %s %s" % (f(dx * 0.5), f(tip * 0.7), f(dx), f(tip)), "#5E9A58", 1.2)
        for (dx, tip, c) in ((-24, -120, col), (0, -140, lighten(col, 0.3)), (24, -118, col),
                             (-8, -104, "#FFD966"), (14, -100, lighten(col, 0.45))):
            with cv.tf(dx, tip):
                for i in range(5):
                    a = math.radians(i * 72 - 90)
                    pen.circle(9 * math.cos(a), 9 * math.sin(a), 8, c, line=darken(c, 0.25), w=0.5)
                pen.circle(0, 0, 5, "#FFE39A", line="none")
        pen.shape("M -24 -56 Q -36 -20 -20 0 L 20 0 Q 36 -20 24 -56 Z", ctx.get("vcol") or "#BFE0F2",
                  line="#7AA8C8", op=0.95)


def sunflower(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.stroke("M 0 0 Q 6 -60 0 -120", "#5E9A58", 2.0)
        pen.shape("M 2 -50 Q 30 -70 40 -56 Q 24 -44 2 -50 Z", "#7BB86A", line="#4E8240", w=0.6)
        for i in range(12):
            with cv.tf(0, -130, rot=i * 30):
                pen.shape("M 0 -14 Q 8 -30 0 -42 Q -8 -30 0 -14 Z", "#FFC93A", line="#D49A10", w=0.5)
        pen.circle(0, -130, 16, "#7A4A20", line="#4A2A10")


def plant(cv, pen, x, y, s, ctx=None):
    with cv.tf(x, y, s):
        for r in (-30, 26, 0, -60, 60):
            with cv.tf(0, -40, rot=r):
                pen.shape("M 0 0 Q 14 -30 0 -60 Q -14 -30 0 0 Z", "#6DB86A", line="#3E7A3A", w=0.7)
        pen.shape("M -28 -44 L 28 -44 L 22 0 L -22 0 Z", "#E0956A", line="#A8603A")


def animal(cv, pen, x, y, s, ctx):
    species = ctx.get("species", "cat")
    pose = ctx.get("pose", "happy")
    with cv.tf(x, y - 66 * s * 0.9, s * 0.9):
        mascots.mascot(cv, species, pose, colour=ctx.get("colour", "#E8607A"), plan={"pose": pose})


def guitar(cv, pen, x, y, s, ctx):
    col = ctx.get("col") or "#C97A3A"
    with cv.tf(x, y, s, rot=ctx.get("rot", -22)):
        pen.shape("M -40 -10 Q -56 -50 -26 -62 Q -20 -86 0 -86 Q 20 -86 26 -62 Q 56 -50 40 -10 Q 36 20 0 20 "
                  "Q -36 20 -40 -10 Z", col, line=darken(col, 0.45))
        pen.circle(0, -44, 12, "#2E2230", line="none")
        pen.rect(-16, -14, 32, 8, "#3A2A26", line="none")
        pen.shape(P(-6, -84, 6, -84, 6, -200, -6, -200), "#6A4A30", line="#3A2A20", w=0.7)
        pen.shape(P(-10, -200, 10, -200, 12, -236, -12, -236), "#3A2A26", line="#1E1418", w=0.7)
        for i in range(3):
            cv.circle(-12, -206 - i * 10, 2.6, "#D8D4E0")
            cv.circle(12, -206 - i * 10, 2.6, "#D8D4E0")
        for xx in (-3, 0, 3):
            pen.stroke(P(xx, -10, xx, -200), "#E8E4F0", 0.3)


def mic_stand(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.stroke(P(0, 0, 0, -150), "#3A3442", 2.0)
        pen.stroke(P(-30, 0, 30, 0), "#3A3442", 2.4)
        pen.shape("M -8 -150 L 8 -150 L 6 -176 L -6 -176 Z", "#3A3442", line="#1E1A24")
        pen.circle(0, -186, 13, "#C9C6D6", line="#5A5668")
        pen.stroke("M -10 -190 L 10 -182 M -10 -182 L 10 -190", "#8A8698", 0.5)


def headphones(cv, pen, x, y, s, ctx):
    col = ctx.get("col") or "#8A63C9"
    with cv.tf(x, y, s):
        pen.stroke("M -44 -30 Q -48 -100 0 -100 Q 48 -100 44 -30", line_of(col, 0.4), 4.6)
        pen.stroke("M -44 -30 Q -48 -100 0 -100 Q 48 -100 44 -30", col, 3.0)
        for sx in (-1, 1):
            pen.rect(sx * 46 - 14, -46, 28, 46, col, r=10)


def record(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.ellipse(0, -30, 90, 30, "#221E28", line="#0E0C12")
        for r in (70, 52):
            pen.ellipse(0, -30, r, r / 3, None, line="#3A3442", w=0.5)
        pen.ellipse(0, -30, 24, 8, ctx.get("col") or "#8A63C9", line="none")


def ticket(cv, pen, x, y, s, ctx):
    col = ctx.get("col") or "#8A63C9"
    with cv.tf(x, y, s, rot=-8):
        pen.shape("M -80 -70 L 80 -70 L 80 -52 Q 70 -46 80 -40 L 80 -10 L -80 -10 L -80 -40 Q -70 -46 -80 -52 Z",
                  "#FFF8EC", line="#A8987A")
        cv.rect(-70, -62, 90, 44, col, op=0.85)
        pen.stroke(P(40, -66, 40, -14), "#A8987A", 0.6)
        cv.circle(-26, -40, 10, "#FFFFFF", op=0.8)
        cv.rect(48, -56, 22, 6, "#C9B898")
        cv.rect(48, -42, 16, 6, "#C9B898")


def notes(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        for (dx, dy, sc) in ((-40, -40, 1.0), (30, -90, 0.8), (60, -20, 0.7)):
            with cv.tf(dx, dy, sc):
                pen.stroke(P(10, -30, 10, 6), "#FFFFFF", 1.6)
                pen.stroke(P(10, -30, 26, -24), "#FFFFFF", 1.6)
                cv.ellipse(2, 6, 10, 7.5, "#FFFFFF")


def umbrella(cv, pen, x, y, s, ctx):
    col = ctx.get("col") or "#E8607A"
    with cv.tf(x, y, s):
        pen.stroke("M 0 -150 L 0 -10 Q 0 6 -16 2", "#6A5A60", 1.8)
        pen.shape("M -90 -130 Q 0 -230 90 -130 Q 68 -144 46 -130 Q 22 -144 0 -130 Q -22 -144 -46 -130 Q -68 -144 -90 -130 Z",
                  col, line=darken(col, 0.4))
        pen.stroke("M 0 -198 Q -26 -160 -46 -130 M 0 -198 Q 26 -160 46 -130", darken(col, 0.2), 0.6)


def gift_box(cv, pen, x, y, s, ctx):
    col = ctx.get("col") or "#E8607A"
    with cv.tf(x, y, s):
        pen.rect(-50, -80, 100, 80, col)
        pen.rect(-56, -96, 112, 20, lighten(col, 0.2))
        cv.rect(-8, -96, 16, 96, "#FFE07A")
        pen.shape("M 0 -96 Q -40 -140 -30 -100 Z M 0 -96 Q 40 -140 30 -100 Z", "#FFE07A", line="#C9A43A", w=0.7)


def ring_box(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape(P(-44, -40, 44, -40, 44, 0, -44, 0), "#9B2A4E", line="#5E1A30")
        pen.shape(P(-44, -40, 44, -40, 40, -100, -40, -100), "#B8456A", line="#5E1A30")
        pen.rect(-36, -40, 72, 18, "#F6E8EE", line="none")
        pen.stroke("M -14 -44 Q 0 -72 14 -44", "#E8C45A", 2.0)
        pen.shape("M -6 -66 L 6 -66 L 10 -60 L 0 -50 L -10 -60 Z", "#DDF2FF", line="#8AB8D8", w=0.6)
        cv.circle(10, -74, 3, "#FFFFFF")


def key(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s, rot=-20):
        pen.circle(-40, -20, 18, "#E8C45A", line="#A8842A")
        pen.circle(-40, -20, 7, "#FBEFF1", line="#A8842A", w=0.6)
        pen.shape(P(-22, -24, 50, -24, 50, -16, -22, -16), "#E8C45A", line="#A8842A")
        pen.shape(P(34, -16, 42, -16, 42, -4, 34, -4), "#E8C45A", line="#A8842A", w=0.7)


def clock(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        for sx in (-1, 1):
            pen.circle(sx * 30, -110, 12, "#F29A38")
        pen.circle(0, -64, 54, ctx.get("col") or "#F29A38")
        pen.circle(0, -64, 44, "#FFFFFF", line="#C9B8A8")
        pen.stroke(P(0, -64, 0, -94), "#3A2E33", 1.4)
        pen.stroke(P(0, -64, 20, -54), "#3A2E33", 1.4)
        pen.stroke(P(-24, -10, -34, 0), "#8A6A50", 1.4)
        pen.stroke(P(24, -10, 34, 0), "#8A6A50", 1.4)


def calendar(cv, pen, x, y, s, ctx):
    col = ctx.get("col") or "#E8607A"
    with cv.tf(x, y, s):
        pen.shape(P(-70, 0, -60, -120, 60, -120, 70, 0), "#FFFFFF", line="#A89A9F")
        pen.shape(P(-60, -120, 60, -120, 62, -96, -62, -96), col)
        for i in range(3):
            for j in range(5):
                cv.rect(-52 + j * 21, -84 + i * 24, 14, 12, "#D8CCD2")
        pen.stroke("M 0 -60 C 0 -74 30 -74 30 -60 C 30 -46 0 -44 -2 -62", "#E8304F", 1.2)
        for xx in (-36, 36):
            pen.stroke(P(xx, -130, xx, -112), "#7A6A70", 1.4)


def camera(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.rect(-70, -90, 140, 90, ctx.get("col") or "#5A6A8A", r=12)
        pen.rect(-30, -106, 50, 20, "#3A4660", r=4)
        pen.circle(0, -46, 34, "#2E2A34", line="#15121B")
        pen.circle(0, -46, 22, "#4A6A9A", line="none")
        cv.circle(-8, -54, 6, "#FFFFFF", op=0.7)
        cv.rect(40, -80, 18, 10, "#FFE39A")


def time_capsule(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        cv.ellipse(0, -6, 110, 20, "#6A5040", op=0.35)
        pen.shape("M -80 -60 L -76 -10 Q 0 12 76 -10 L 80 -60 Z", "#B07A4A", line="#6A4428")
        for xx in (-50, -10, 30, 60):
            cv.ellipse(xx, -30, 10, 6, "#8A5030", op=0.5)
        pen.ellipse(0, -60, 80, 22, "#5A4030", line="#6A4428")
        for i, c in enumerate(("#F6EAD0", "#EFE2C8", "#F8EEDC")):
            with cv.tf(-30 + i * 28, -64, rot=-20 + i * 18):
                pen.rect(-14, -30, 28, 40, c, line="#B8A080", lw=0.7)
        pen.stroke(P(-44, -66, 44, -60), "#C2415C", 1.0)
        with cv.tf(96, -70, rot=-30):
            pen.shape("M -70 -14 Q 0 -34 70 -14 L 70 4 Q 0 -16 -70 4 Z", "#A86E40", line="#6A4428")


def lighthouse(cv, pen, x, y, s, tod="day", ctx=None):
    with cv.tf(x, y, s):
        pen.shape(P(-26, 0, -18, -140, 18, -140, 26, 0), "#FFFFFF", line="#9A9AAA")
        for yy in (-30, -90):
            pen.shape(P(-24.5, yy, -22.5, yy - 24, 22.5, yy - 24, 24.5, yy), "#E8504F", line="none")
        pen.rect(-22, -162, 44, 22, "#FFE39A" if tod in ("night", "dusk") else "#BFE0F2", line="#6A6A7A")
        pen.shape(P(-28, -162, 0, -186, 28, -162), "#E8504F", line="#A02A2A")
        if tod in ("night", "dusk"):
            pen.shape(P(20, -152, 200, -190, 200, -120), "#FFF3C2", line="none", op=0.3)


def boat(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape("M -60 -20 L 60 -20 L 44 0 L -44 0 Z", "#FFFFFF", line="#6A7A9A")
        pen.stroke(P(0, -20, 0, -110), "#6A5040", 1.4)
        pen.shape(P(4, -106, 4, -28, 56, -28), "#FFF8EC", line="#A8A0B0")
        pen.shape(P(-4, -96, -4, -28, -44, -28), ctx.get("col") or "#E8607A", line="#A8304A")


def seagulls(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        for (dx, dy, sc) in ((0, 0, 1), (50, 20, 0.7), (-40, 30, 0.6)):
            pen.stroke("M %s %s Q %s %s %s %s Q %s %s %s %s" % (
                f(dx - 20 * sc), f(dy), f(dx - 10 * sc), f(dy - 12 * sc), f(dx), f(dy), f(dx + 10 * sc),
                f(dy - 12 * sc), f(dx + 20 * sc), f(dy)), "#5A6078", 1.2)


def shells(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape("M -60 0 Q -80 -40 -46 -50 Q -14 -44 -30 0 Z", "#FBE0D8", line="#C98A7A")
        for t in (-0.5, 0, 0.5):
            pen.stroke("M -44 -2 L %s -46" % f(-46 + t * 24), "#C98A7A", 0.5)
        pen.shape(mascots.STAR_D, "#F6A45A", line="#C0702A")
        with cv.tf(48, -12, 0.9):
            pen.ellipse(0, 0, 16, 10, "#BFE8E0", line="#6AAAA0", op=0.85)


def bench(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        for xx in (-70, 70):
            pen.stroke(P(xx, 0, xx, -50), "#5A5060", 2.2)
        pen.rect(-90, -56, 180, 12, "#B97A4A")
        pen.rect(-90, -96, 180, 12, "#B97A4A")
        pen.rect(-90, -78, 180, 12, "#B97A4A")


def street_lamp(cv, pen, x, y, s, tod="day", ctx=None):
    with cv.tf(x, y, s):
        if tod in ("night", "dusk", "rain"):
            cv.circle(0, -190, 70, cv.rgrad("#FFE39A", "#FFE39A", 0.6, 0.0))
        pen.stroke(P(0, 0, 0, -180), "#4A4A5A", 2.4)
        pen.shape(P(-16, -176, 16, -176, 10, -200, -10, -200), "#FFF3C2" if tod in ("night", "dusk") else "#E8ECF4",
                  line="#4A4A5A")
        pen.shape(P(-20, -200, 20, -200, 0, -212), "#4A4A5A")


def tree(cv, pen, x, y, s, tod="day", ctx=None, kind="green"):
    leaf = {"green": "#7CC46E", "sakura": "#F9C4D4", "autumn": "#F0964A"}.get(kind, "#7CC46E")
    if tod == "night":
        leaf = mix(leaf, "#26336A", 0.55)
    elif tod == "dusk":
        leaf = mix(leaf, "#C98AB0", 0.3)
    with cv.tf(x, y, s):
        pen.shape(P(-10, 0, -7, -90, 7, -90, 10, 0), "#9A6A4A")
        for (dx, dy, r) in ((-34, -110, 40), (30, -116, 42), (0, -150, 46), (-6, -100, 36)):
            pen.circle(dx, dy, r, leaf, line=darken(leaf, 0.3))
        if kind == "sakura":
            for (dx, dy) in ((-40, -130), (20, -160), (40, -100), (-10, -96), (10, -130)):
                cv.circle(dx, dy, 5, "#FFFFFF", op=0.8)


def bicycle(cv, pen, x, y, s, ctx):
    col = ctx.get("col") or "#4FA3E0"
    with cv.tf(x, y, s):
        for xx in (-56, 56):
            pen.circle(xx, -34, 32, None, line="#3A3442", w=1.4)
            cv.circle(xx, -34, 4, "#3A3442")
        pen.stroke(P(-56, -34, -12, -34, 26, -80, -30, -80, -56, -34), col, 1.8)
        pen.stroke(P(-12, -34, -30, -80), col, 1.6)
        pen.stroke(P(26, -80, 56, -34), col, 1.6)
        pen.stroke(P(26, -80, 20, -100, 40, -104), "#3A3442", 1.4)
        pen.stroke(P(-36, -92, -20, -92), "#3A3442", 2.2)


def train(cv, pen, x, y, s, tod="day", ctx=None):
    with cv.tf(x, y, s):
        pen.rect(-300, -120, 600, 112, "#F4F4F6", line="#8A90A0", r=18)
        cv.rect(-300, -40, 600, 14, "#6FAF84")
        win = "#FFE39A" if tod in ("night", "dusk") else "#A9D4EE"
        for i in range(7):
            pen.rect(-270 + i * 80, -100, 54, 44, win, line="#8A90A0", r=6, lw=0.6)


def ferris_wheel(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.stroke(P(-40, 0, 0, -110, 40, 0), "#8A90A0", 1.6)
        pen.circle(0, -110, 90, None, line="#C9CDD8", w=1.6)
        for i in range(10):
            a = math.radians(i * 36)
            pen.stroke(P(0, -110, 90 * math.cos(a), -110 + 90 * math.sin(a)), "#C9CDD8", 0.6)
            cv.circle(90 * math.cos(a), -110 + 90 * math.sin(a), 8, ("#F7A1C4", "#FFE39A", "#7CC6F2")[i % 3])


def tower(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape(P(-50, 0, -8, -220, 8, -220, 50, 0, 30, 0, 0, -150, -30, 0), "#E8504F", line="#A02A2A")
        pen.rect(-24, -130, 48, 14, "#FFFFFF", line="#A02A2A", lw=0.6)
        pen.rect(-14, -190, 28, 10, "#FFFFFF", line="#A02A2A", lw=0.6)
        pen.stroke(P(0, -220, 0, -260), "#A02A2A", 1.2)


def torii(cv, pen, x, y, s, ctx=None):
    with cv.tf(x, y, s):
        red = "#D8442E"
        pen.rect(-70, -160, 16, 160, red)
        pen.rect(54, -160, 16, 160, red)
        pen.shape("M -110 -180 Q 0 -170 110 -180 L 106 -196 Q 0 -186 -106 -196 Z", "#3A3442")
        pen.rect(-96, -170, 192, 14, red)
        pen.rect(-84, -140, 168, 12, red)


def lantern(cv, pen, x, y, s, ctx=None):
    with cv.tf(x, y, s):
        cv.circle(0, 0, 46, cv.rgrad("#FFC98A", "#FFC98A", 0.5, 0.0))
        pen.ellipse(0, 0, 24, 30, "#F6E0B0", line="#B8904A")
        for yy in (-16, -4, 8, 20):
            pen.stroke(P(-22, yy, 22, yy), "#D8B070", 0.5)
        pen.rect(-12, -36, 24, 8, "#3A3442", line="none")
        pen.rect(-12, 28, 24, 8, "#3A3442", line="none")
        pen.stroke(P(0, -36, 0, -70), "#5A5060", 0.8)


def snowman(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.circle(0, -40, 40, "#FFFFFF", line="#A8B0C0")
        pen.circle(0, -100, 28, "#FFFFFF", line="#A8B0C0")
        cv.circle(-9, -104, 3, "#3A3442")
        cv.circle(9, -104, 3, "#3A3442")
        pen.shape("M 0 -96 L 18 -92 L 0 -90 Z", "#F29A38", line="none")
        pen.shape("M -28 -76 Q 0 -66 28 -76 L 26 -68 Q 0 -58 -26 -68 Z", ctx.get("col") or "#E8607A")


def moon(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        cv.circle(0, 0, 90, cv.rgrad("#FFF3C2", "#FFF3C2", 0.3, 0.0))
        pen.circle(0, 0, 40, "#FFF3C2", line="#E6CF86", w=0.7)
        cv.circle(-12, -8, 7, "#F4E4A8", op=0.8)
        cv.circle(10, 12, 5, "#F4E4A8", op=0.8)


def stars(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        for (dx, dy, sc) in ((-120, -20, 0.8), (-40, -60, 1.0), (60, -30, 0.7), (130, -70, 0.9), (10, 10, 0.5)):
            with cv.tf(dx, dy, sc):
                pen.shape("M 0 -16 Q 2 -2 16 0 Q 2 2 0 16 Q -2 2 -16 0 Q -2 -2 0 -16 Z", "#FFF3C2", line="none")


def rainbow(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        for i, c in enumerate(("#F7A1C4", "#FFC98A", "#FFE39A", "#9ED88B", "#7CC6F2", "#A8A0E0")):
            r = 200 - i * 12
            pen.stroke("M %s 0 Q %s %s %s 0" % (f(-r), f(0), f(-r * 1.3), f(r)), c, 5.0, op=0.75)


def fireworks(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        for (dx, dy, c, r) in ((0, 0, "#F7A1C4", 70), (130, 40, "#FFE39A", 50), (-120, 50, "#7CC6F2", 46)):
            for i in range(16):
                a = math.radians(i * 22.5)
                pen.stroke(P(dx + r * 0.35 * math.cos(a), dy + r * 0.35 * math.sin(a), dx + r * math.cos(a),
                             dy + r * math.sin(a)), c, 1.4)
                cv.circle(dx + r * 1.1 * math.cos(a), dy + r * 1.1 * math.sin(a), 2.4, c)


def balloon(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        for (dx, c) in ((-30, "#F7A1C4"), (20, "#7CC6F2"), (0, "#FFE39A")):
            pen.stroke("M %s -80 Q %s -40 0 0" % (f(dx), f(dx + 10)), "#A8A0B0", 0.6)
            pen.ellipse(dx, -110 - abs(dx), 24, 30, c)


def stethoscope(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.stroke("M -60 -100 Q -70 -20 0 -16 Q 70 -20 60 -100", "#6E7488", 2.4)
        pen.stroke("M 0 -16 Q 10 -10 40 -10", "#6E7488", 2.4)
        pen.circle(54, -10, 16, "#C9CDD8", line="#6E7488")
        for sx in (-1, 1):
            cv.circle(sx * 60, -104, 5, "#3A3442")


def clipboard(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s, rot=-6):
        pen.rect(-60, -150, 120, 150, "#C9A070", r=6)
        pen.rect(-50, -136, 100, 128, "#FFFFFF", line="#B8B0A8")
        pen.rect(-20, -158, 40, 18, "#9AA0AE", r=4)
        for i in range(5):
            cv.rect(-40, -118 + i * 20, 60 + (i % 2) * 16, 6, "#C9D4E4")


def medicine(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.rect(-24, -70, 48, 70, "#FFFFFF", line="#A8B0C0", r=8)
        pen.rect(-20, -86, 40, 18, "#6FAF84", r=4)
        pen.shape(P(-6, -46, 6, -46, 6, -40, 12, -40, 12, -28, 6, -28, 6, -22, -6, -22, -6, -28, -12, -28, -12, -40,
                    -6, -40), "#E8504F", line="none")
        with cv.tf(50, -10, rot=30):
            pen.rect(-20, -8, 40, 16, "#F7A1C4", r=8)


def thermometer(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s, rot=-30):
        pen.rect(-8, -110, 16, 100, "#FFFFFF", line="#A8B0C0", r=8)
        pen.circle(0, -8, 12, "#E8504F", line="#A8303A")
        cv.rect(-3, -70, 6, 60, "#E8504F")


def glasses(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        for sx in (-1, 1):
            pen.rect(sx * 40 - 30, -40, 60, 36, "#DDE8FF", line="#2A2D3A", r=10, op=0.8)
        pen.stroke("M -10 -26 Q 0 -34 10 -26", "#2A2D3A", 1.6)
        pen.stroke("M -70 -30 L -100 -40 M 70 -30 L 100 -40", "#2A2D3A", 1.6)


def scarf(cv, pen, x, y, s, ctx):
    col = ctx.get("col") or "#E8607A"
    with cv.tf(x, y, s):
        pen.shape("M -90 -20 Q -60 -60 0 -50 Q 60 -40 90 -70 L 96 -44 Q 60 -14 0 -24 Q -60 -34 -84 6 Z", col)
        for xx in (-40, 0, 40):
            pen.stroke("M %s -44 L %s -24" % (f(xx), f(xx + 4)), lighten(col, 0.4), 1.0)


def sneakers(cv, pen, x, y, s, ctx):
    col = ctx.get("col") or "#4FA3E0"
    with cv.tf(x, y, s):
        for dx in (-50, 46):
            with cv.tf(dx, 0):
                pen.shape("M -40 -4 L -40 -40 Q -20 -44 -6 -34 Q 20 -24 40 -20 Q 48 -14 44 -4 Z", col)
                pen.rect(-42, -8, 88, 8, "#FFFFFF", line="#A8A0B0", r=3)
                pen.stroke("M -24 -36 L -14 -28 M -18 -40 L -8 -30", "#FFFFFF", 0.8)


def chair(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.rect(-50, -70, 100, 14, "#B97A4A")
        for xx in (-44, 40):
            pen.stroke(P(xx, -56, xx, 0), "#8A5A3A", 2.2)
        pen.rect(-50, -170, 12, 100, "#B97A4A")
        pen.rect(-50, -170, 100, 14, "#B97A4A")


def cushion_seat(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.rect(-130, -60, 260, 60, "#E8D8C4", r=8)
        pen.rect(-120, -84, 110, 30, ctx.get("col") or "#F7A1C4", r=14)
        pen.rect(0, -80, 90, 26, "#FFFFFF", r=12)


def hardhat(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape("M -56 -20 Q -56 -90 0 -92 Q 56 -90 56 -20 Z", "#FFD23F", line="#B8901A")
        pen.shape("M -74 -20 L 74 -20 Q 76 -8 68 -4 L -68 -4 Q -76 -8 -74 -20 Z", "#FFD23F", line="#B8901A")


def chalkboard(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.stroke(P(-50, 0, -30, -150, 30, -150, 50, 0), "#8A5A3A", 2.0)
        pen.rect(-56, -160, 112, 110, "#2E4A3E", line="#8A5A3A", r=6)
        cv.text(0, -118, "本日の", 18, "#FFFFFF")
        cv.text(0, -90, "おすすめ", 18, "#FFE39A")
        pen.stroke("M -30 -70 Q 0 -78 30 -70", "#F7A1C4", 0.8)


def coffee_tools(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape("M -40 -70 L 40 -70 L 14 -34 L -14 -34 Z", "#FFFFFF", line="#A8A0A0")
        pen.shape("M -28 -34 L 28 -34 L 24 0 L -24 0 Z", "#D8ECF4", line="#8AA8B8", op=0.9)
        pen.rect(-22, -22, 44, 20, "#6B4A3A", line="none", op=0.9)
        with cv.tf(90, 0):
            pen.shape("M -30 0 Q -36 -50 0 -60 Q 36 -50 30 0 Z", "#C9CDD8", line="#6A7080")
            pen.stroke("M -26 -40 Q -70 -70 -64 -100", "#6A7080", 1.6)
            pen.stroke("M 28 -40 Q 52 -40 46 -14", "#6A7080", 2.0)
        for (bx, by) in ((-80, -6), (-64, -4), (-72, -16)):
            pen.ellipse(bx, by, 7, 5, "#6B4A3A", line="#3A2A20", w=0.5)


def cookie(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.ellipse(0, -8, 70, 16, "#FFFFFF", line="#B8A8A0")
        for (dx, dy) in ((-24, -18), (22, -20), (0, -34)):
            pen.circle(dx, dy, 20, "#E0A25A", line="#A86A2A")
            for (ex, ey) in ((-6, -4), (6, 2), (0, 8)):
                cv.circle(dx + ex, dy + ey - 4, 2.6, "#6B4A3A")


def box(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape(P(-70, -80, 70, -80, 70, 0, -70, 0), "#D8A870", line="#8A6A40")
        pen.shape(P(-70, -80, -90, -106, 50, -106, 70, -80), "#E8C08A", line="#8A6A40")
        pen.stroke(P(-70, -50, 70, -50), "#B8885A", 0.8)


def papers(cv, pen, x, y, s, ctx):
    col = ctx.get("col") or "#FFF8EC"
    if col == "#FFFFFF" or ctx.get("cream"):
        col = "#FBF3E2"
    with cv.tf(x, y, s):
        for i in range(4):
            with cv.tf(-12 + i * 8, -i * 7, rot=(-6, 4, -2, 7)[i]):
                c = mix(col, ("#FFFFFF", "#F3E6CC", "#FFFFFF", "#EFE2C8")[i], 0.4)
                pen.shape(P(-100, 0, -86, -70, 96, -70, 100, 0), c, line="#B8A888")
        for j in range(4):
            pen.stroke("M %s %s Q %s %s %s %s" % (f(-50), f(-48 + j * 10), f(-10), f(-52 + j * 10), f(30 + (j % 2) * 20),
                                                   f(-48 + j * 10)), "#6A6A88", 0.6)
        if ctx.get("label"):
            pen.rect(-76, -66, 40, 14, "#F7A1C4", lw=0.5)


def receipt(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s, rot=-8):
        d = "M -40 0 L -40 -160 L 40 -160 L 40 0"
        for i in range(8):
            d += " L %s %s" % (f(40 - i * 10 - 5), f(-6 if i % 2 == 0 else 0))
        pen.shape(d + " Z", "#FFFFFF", line="#B8B0B8")
        for j in range(6):
            cv.rect(-30, -150 + j * 14, 40 + (j % 3) * 6, 4, "#C9C4D0")
        pen.stroke("M -30 -50 Q -10 -62 6 -48 Q 20 -36 32 -54", "#5A5678", 1.0)
        pen.stroke("M -30 -30 Q -6 -40 30 -28", "#5A5678", 0.8)


def strings_pack(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s, rot=6):
        pen.rect(-46, -90, 92, 90, "#3A3442", r=6)
        pen.rect(-38, -82, 76, 30, ctx.get("colour") or "#8A63C9", line="none")
        with cv.tf(0, -30, 0.35, rot=-30):
            pen.shape("M -40 -10 Q -56 -50 -26 -62 Q -20 -86 0 -86 Q 20 -86 26 -62 Q 56 -50 40 -10 Q 36 20 0 20 "
                      "Q -36 20 -40 -10 Z", "#E8C45A", line="none")
        pen.stroke("M -30 -6 Q 0 -16 30 -6", "#C9C6D6", 0.6)


def basket_cards(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        for i, c in enumerate(("#FFFFFF", "#FFF0D8", "#FBEFF1", "#EEF6FF", "#FFFFFF")):
            with cv.tf(-48 + i * 24, -60, rot=-16 + i * 8):
                pen.rect(-16, -40, 32, 46, c, line="#B8A898", lw=0.6)
                cv.rect(-10, -30, 20, 4, "#F29A38")
        pen.shape("M -80 -64 L 80 -64 L 66 0 L -66 0 Z", "#C9964E", line="#8A6028")
        for yy in (-48, -32, -16):
            pen.stroke(P(-76 + (yy + 64) * 0.2, yy, 76 - (yy + 64) * 0.2, yy), "#A87838", 0.6)
        for xx in (-48, -16, 16, 48):
            pen.stroke(P(xx, -64, xx * 0.85, 0), "#A87838", 0.5)


def register(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        gold, dark = "#C9A04A", "#8A6A28"
        pen.shape(P(-90, 0, -80, -70, 80, -70, 90, 0), gold, line=dark)
        pen.shape(P(-70, -70, -60, -140, 60, -140, 70, -70), lighten(gold, 0.15), line=dark)
        pen.rect(-40, -132, 80, 24, "#3A3442", r=3)
        cv.text(14, -114, "1200", 16, "#FFE39A", weight="normal")
        for i in range(3):
            for j in range(5):
                cv.circle(-48 + j * 24, -92 + i * 12 + 8, 4.4, "#FFF8EC")
        pen.rect(-70, -36, 140, 24, darken(gold, 0.1), lw=0.6)
        cv.circle(0, -24, 4, dark)
        if ctx.get("note"):
            with cv.tf(112, -110, rot=8):
                pen.rect(-30, -30, 60, 60, "#FFF8D8", line="#C9B898")
                pen.stroke("M -18 -10 Q 0 -16 18 -10 M -18 4 Q 0 -2 14 4", "#6A6A88", 0.6)
                cv.circle(0, -26, 4, "#E8504F")


def roaster(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.rect(-100, -60, 150, 60, "#4A4452", r=6)
        pen.shape("M -90 -60 Q -94 -150 -20 -150 Q 50 -150 46 -60 Z", "#8A8FA0", line="#4A4E5E")
        pen.circle(-22, -104, 30, "#5A5E6E", line="#3A3E4E")
        pen.shape(P(46, -110, 90, -90, 90, -74, 46, -84), "#B8BCC8", line="#6A6E7E")
        pen.shape(P(-50, -150, -40, -196, 10, -196, 20, -150), "#B8BCC8", line="#6A6E7E")
        rnd = random.Random(4)
        for i in range(12):
            bx, by = 96 + rnd.uniform(0, 50), -70 + rnd.uniform(0, 66)
            pen.ellipse(bx, by, 6, 4.5, "#6B4A3A", line="#3A2A20", w=0.4)
        pen.ellipse(124, -4, 40, 8, "#6B4A3A", line="#3A2A20", w=0.5)


def storefront(cv, pen, x, y, s, ctx):
    kind = ctx.get("shop", "books")
    col = ctx.get("colour") or "#F29A38"
    with cv.tf(x, y, s):
        wall = "#F4E6D4" if kind != "clinic" else "#F2F6F6"
        pen.rect(-180, -300, 360, 300, wall)
        pen.shape(P(-196, -236, 196, -236, 176, -196, -176, -196), col, line=darken(col, 0.4))
        for i in range(-176, 176, 44):
            pen.shape(P(i, -196, i + 22, -196, i + 24, -236, i + 2, -236), "#FFFFFF", line="none", op=0.6)
        pen.rect(-150, -290, 300, 44, "#FFFFFF", line="#A89A8A", r=6)
        label = {"books": "坂の上書店", "cafe": "ことり珈琲", "clinic": "クリニック"}.get(kind, "")
        if label:
            cv.text(0, -258, label, 28, INK_DARK)
        if kind == "cafe":
            pen.rect(-56, -180, 112, 180, "#9A6A44", r=4)
            pen.rect(-40, -164, 80, 70, "#BFD8EE", line="#6A4A30", lw=0.6)
            cv.circle(30, -80, 5, "#E8C45A")
            with cv.tf(110, -140, 0.7):
                pen.shape("M -30 10 Q -26 -20 6 -20 Q 26 -20 30 -8 L 46 -12 L 34 6 Q 24 24 0 24 Q -30 24 -30 10 Z",
                          "#6FAF84", line="#3F7352")
            pen.rect(-160, -170, 80, 90, "#BFD8EE", line="#9A8A7A", lw=0.7)
        else:
            shutter = ctx.get("shutter")
            pen.rect(-150, -190, 300, 190, "#8AB4D8" if not shutter else "#3A3A4A", line="#8A7A6A")
            if shutter:
                pen.rect(-150, -190, 300, 110, "#C9CDD8", line="#7A7E8E")
                for yy in range(-184, -84, 12):
                    pen.stroke(P(-150, yy, 150, yy), "#9A9EAE", 0.5)
            else:
                books_row(cv, pen, -140, -100, 280, 60, seed=2)
                books_row(cv, pen, -140, -20, 280, 60, seed=3)
            if ctx.get("sign"):
                pen.rect(-50, -70, 100, 66, "#FFFFFF", line="#A89A8A", lw=0.7)
                pen.stroke("M -34 -48 Q 0 -56 34 -48 M -30 -30 Q 0 -36 28 -30", "#3A3A5A", 0.8)


INK_DARK = "#3A2E33"


def hydrangea(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        for (dx, dy, r) in ((-60, -30, 30), (60, -26, 28), (0, -20, 34)):
            pen.shape("M %s %s Q %s %s %s %s Q %s %s %s %s Z" % (f(dx), f(dy + 10), f(dx - r * 1.4), f(dy - r),
                                                              f(dx - 4), f(dy - r * 1.6), f(dx + r * 1.2), f(dy - r),
                                                              f(dx), f(dy + 10)), "#6DB86A", line="#3E7A3A", w=0.6)
        rnd = random.Random(8)
        for (cx, cy, cols) in ((-50, -80, ("#7C9CE0", "#9AB4F0")), (40, -90, ("#A884D8", "#C4A8EC")),
                               (-4, -120, ("#8CA8E8", "#B49CE4"))):
            for i in range(16):
                a = rnd.uniform(0, 6.28)
                r = rnd.uniform(0, 34)
                pen.circle(cx + r * math.cos(a), cy + r * math.sin(a) * 0.8, 9, rnd.choice(cols),
                           line="#5A6AAA", w=0.4)


def sofa(cv, pen, x, y, s, ctx):
    col = ctx.get("col") or "#A8A8B4"
    with cv.tf(x, y, s):
        pen.rect(-170, -150, 340, 90, col, r=20)
        pen.rect(-190, -110, 60, 100, darken(col, 0.08), r=18)
        pen.rect(130, -110, 60, 100, darken(col, 0.08), r=18)
        pen.rect(-134, -80, 264, 60, lighten(col, 0.08), r=12)
        pen.stroke(P(0, -80, 0, -20), darken(col, 0.2), 0.6)
        for xx in (-160, 160):
            pen.rect(xx - 6, -12, 12, 12, "#6A5040", line="none")


def tracks(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape(P(-40, -200, 40, -200, 240, 0, -240, 0), "#B8A898", line="none")
        for i in range(9):
            t = (i / 8.0) ** 1.6
            yy = -200 + 200 * t
            hw = 40 + 200 * t
            pen.stroke(P(-hw * 0.9, yy, hw * 0.9, yy), "#8A6A50", 1.4 * (0.4 + t))
        pen.stroke(P(-18, -200, -150, 0), "#7A7E8E", 2.0)
        pen.stroke(P(18, -200, 150, 0), "#7A7E8E", 2.0)


def paper_cup(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.shape(P(-30, -110, 30, -110, 22, 0, -22, 0), "#FFFFFF", line="#A89AA0")
        pen.shape(P(-28, -76, 28, -76, 25, -40, -25, -40), "#C98F62", line="none")
        pen.shape(P(-36, -124, 36, -124, 34, -110, -34, -110), "#E8E0DA", line="#A89AA0")


def picture_book(cv, pen, x, y, s, ctx):
    col = ctx.get("col") or "#8AB4D8"
    with cv.tf(x, y, s):
        pen.shape(P(-110, 0, -96, -150, 110, -150, 120, 0), col)
        pen.shape(P(-92, -10, -82, -140, 100, -140, 108, -10), lighten(col, 0.35), line="none")
        sub = ctx.get("cover", "clouds")
        if sub == "shop":
            pen.shape("M -60 -30 Q 0 -70 70 -30 Z", "#8CC07A", line="none")
            pen.rect(-16, -82, 44, 40, "#FFF4E4", lw=0.6)
            pen.shape(P(-22, -82, 6, -104, 34, -82), "#C2415C", line="none")
            cv.circle(60, -118, 12, "#FFC98A")
        else:
            for (cx, cy) in ((-30, -100), (40, -70)):
                for (dx, dy) in ((-12, 0), (0, -8), (12, 0), (0, 6)):
                    pen.circle(cx + dx, cy + dy, 10, "#FFFFFF", line="none")
                cv.circle(cx + 18, cy - 2, 4, "#3A3442")
                with cv.tf(cx, cy + 16, 0.5):
                    pen.rect(-14, -10, 28, 18, "#FFF8EC", line="#B8A898")
        cv.rect(-60, -136, 120, 12, "#FFFFFF", op=0.8)


def clinic_sign(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s):
        pen.stroke(P(0, 0, 0, -110), "#7A7E8E", 2.0)
        pen.rect(-50, -170, 100, 64, "#FFFFFF", line="#7A9A9A", r=8)
        pen.shape(P(-8, -156, 8, -156, 8, -146, 18, -146, 18, -130, 8, -130, 8, -120, -8, -120, -8, -130, -18, -130,
                    -18, -146, -8, -146), "#6FAF84", line="none")


def note_pinned(cv, pen, x, y, s, ctx):
    with cv.tf(x, y, s, rot=-5):
        pen.rect(-50, -100, 100, 90, "#FFF8D8", line="#C9B898")
        for j in range(3):
            pen.stroke("M -34 %s Q 0 %s 34 %s" % (f(-74 + j * 20), f(-80 + j * 20), f(-74 + j * 20)), "#6A6A88", 0.6)
        cv.circle(0, -96, 5, "#E8504F")


# name, draw, place, keywords. place: surface (on a table/desk or a foreground ledge), ground (stands on
# the ground), far (near the horizon), sky (in the sky), flat (lies flat on a surface).
PROPS = [
    ("latte", coffee_cup, "surface", ["latte", "cappuccino", "coffee cup", "cup of coffee", "a coffee", "iced coffee", "hot coffee",
                                          "coffee and", "珈琲"]),
    ("mug", mug, "surface", ["mug", "cocoa", "hot chocolate"]),
    ("tea", teacup, "surface", ["tea", "matcha", "teacup"]),
    ("cake", cake, "surface", ["cake", "shortcake", "tart", "dessert", "ケーキ"]),
    ("omurice", plate_food, "surface", ["omurice", "omelette", "omelet", "plate", "dinner", "dish", "meal"]),
    ("curry", plate_food, "surface", ["curry"]),
    ("pasta", plate_food, "surface", ["pasta", "spaghetti", "noodle dish"]),
    ("sandwich", plate_food, "surface", ["sandwich", "toast"]),
    ("ramen", ramen, "surface", ["ramen", "noodles", "udon", "soba", "bowl"]),
    ("onigiri", onigiri, "surface", ["onigiri", "rice ball", "おにぎり"]),
    ("bento", bento, "surface", ["bento", "lunch box", "lunchbox", "弁当"]),
    ("bread", bread, "surface", ["bread", "bun", "croissant", "pastry", "melon pan", "baked"]),
    ("cookie", cookie, "surface", ["cookie", "biscuit", "sweets", "snack"]),
    ("icecream", icecream, "surface", ["ice cream", "soft serve", "gelato"]),
    ("beer", drink, "surface", ["beer", "highball", "ビール"]),
    ("wine", drink, "surface", ["wine", "cocktail"]),
    ("soda", drink, "surface", ["soda", "juice", "lemonade", "drink", "ramune", "float"]),
    ("fruit", fruit, "surface", ["strawberry", "strawberries", "fruit", "oranges", "tangerine", "mikan", "apple", "peach"]),
    ("notebook", notebook, "flat", ["notebook", "note book", "sketchbook", "diary", "planner", "ノート"]),
    ("sketch", paper_sketch, "flat", ["sketch", "drawing of", "drawing", "grid paper", "floor plan", "plan of"]),
    ("blueprint", blueprint, "flat", ["blueprint", "design drawing", "設計図"]),
    ("openbook", open_book, "flat", ["open book", "reading", "pages", "novel open", "book lying open", "open on"]),
    ("books", books, "surface", ["books", "book", "novel", "paperback", "manga", "本"]),
    ("letters", letters, "flat", ["letters", "letter", "envelope", "postcard", "mail", "手紙"]),
    ("photo", photo_print, "flat", ["photograph", "polaroid", "photo print", "old photo"]),
    ("model", arch_model, "surface", ["architectural model", "model of", "miniature", "模型"]),
    ("pencil", pencil, "flat", ["pencil", "pen ", "pen,", "fountain pen", "marker", "ペン"]),
    ("ruler", ruler, "flat", ["ruler", "scale ruler", "set square"]),
    ("laptop", laptop, "surface", ["laptop", "computer", "monitor", "screen", "pc", "パソコン"]),
    ("phone", phone, "surface", ["phone", "smartphone", "スマホ"]),
    ("lamp", desk_lamp, "surface", ["desk lamp", "lamp"]),
    ("candle", candle, "surface", ["candle"]),
    ("flowers", vase_flowers, "surface", ["flowers", "flower", "bouquet", "vase", "tulip", "rose", "花"]),
    ("sunflower", sunflower, "ground", ["sunflower", "ひまわり"]),
    ("plant", plant, "surface", ["plant", "cactus", "succulent", "potted", "leaves in a pot"]),
    ("cat", animal, "ground", ["cat", "kitten", "猫"]),
    ("dog", animal, "ground", ["dog", "puppy", "shiba", "犬"]),
    ("hamster", animal, "ground", ["hamster"]),
    ("rabbit", animal, "ground", ["rabbit", "bunny", "うさぎ"]),
    ("owl", animal, "ground", ["owl"]),
    ("crow", animal, "ground", ["crow", "raven"]),
    ("guitar", guitar, "ground", ["guitar", "bass", "ギター"]),
    ("mic", mic_stand, "ground", ["microphone", "mic stand", "mic", "マイク"]),
    ("headphones", headphones, "surface", ["headphones", "earphones", "headset"]),
    ("record", record, "flat", ["vinyl", "record", "cd"]),
    ("ticket", ticket, "flat", ["ticket", "setlist", "flyer", "pass", "チケット"]),
    ("notes", notes, "sky", ["music notes", "melody", "song", "humming"]),
    ("umbrella", umbrella, "ground", ["umbrella", "傘"]),
    ("gift", gift_box, "surface", ["gift", "present", "プレゼント"]),
    ("ring", ring_box, "surface", ["ring", "指輪"]),
    ("key", key, "flat", ["key", "鍵"]),
    ("clock", clock, "surface", ["clock", "alarm", "時計"]),
    ("calendar", calendar, "surface", ["calendar", "カレンダー"]),
    ("camera", camera, "surface", ["camera", "カメラ"]),
    ("capsule", time_capsule, "ground", ["time capsule", "capsule", "tin box", "タイムカプセル"]),
    ("lighthouse", lighthouse, "far", ["lighthouse", "灯台"]),
    ("boat", boat, "far", ["boat", "ship", "ferry", "yacht", "sailboat", "船"]),
    ("gulls", seagulls, "sky", ["seagull", "gull", "birds flying", "カモメ"]),
    ("shells", shells, "ground", ["shell", "seashell", "starfish", "sea glass", "貝"]),
    ("bench", bench, "ground", ["bench", "ベンチ"]),
    ("lamppost", street_lamp, "ground", ["street lamp", "streetlight", "street light", "lamppost", "街灯"]),
    ("tree", tree, "ground", ["tree", "木"]),
    ("bicycle", bicycle, "ground", ["bicycle", "bike", "自転車"]),
    ("train", train, "far", ["train", "電車"]),
    ("wheel", ferris_wheel, "far", ["ferris wheel", "観覧車", "amusement"]),
    ("tower", tower, "far", ["tower", "タワー"]),
    ("torii", torii, "ground", ["torii", "鳥居"]),
    ("lantern", lantern, "sky", ["lantern", "提灯", "chochin"]),
    ("snowman", snowman, "ground", ["snowman", "雪だるま"]),
    ("moon", moon, "sky", ["moon", "月"]),
    ("stars", stars, "sky", ["stars", "starry", "星"]),
    ("rainbow", rainbow, "sky", ["rainbow", "虹"]),
    ("fireworks", fireworks, "sky", ["fireworks", "花火"]),
    ("balloon", balloon, "sky", ["balloon", "風船"]),
    ("stethoscope", stethoscope, "flat", ["stethoscope", "聴診器"]),
    ("clipboard", clipboard, "flat", ["clipboard", "chart", "medical record", "カルテ"]),
    ("medicine", medicine, "surface", ["medicine", "pills", "vitamin", "薬"]),
    ("thermometer", thermometer, "flat", ["thermometer", "体温計"]),
    ("glasses", glasses, "flat", ["glasses", "眼鏡", "メガネ"]),
    ("scarf", scarf, "flat", ["scarf", "muffler", "マフラー"]),
    ("sneakers", sneakers, "ground", ["sneakers", "shoes", "boots", "靴"]),
    ("chair", chair, "ground", ["chair", "stool", "椅子"]),
    ("seat", cushion_seat, "ground", ["window seat", "cushion"]),
    ("hardhat", hardhat, "surface", ["hard hat", "helmet"]),
    ("chalkboard", chalkboard, "ground", ["chalkboard", "menu board", "blackboard", "看板"]),
    ("coffeetools", coffee_tools, "surface", ["dripper", "kettle", "coffee beans", "beans", "hand drip", "pour-over",
                                              "pour over", "roast"]),
    ("box", box, "ground", ["cardboard", "boxes", "moving box", "段ボール"]),
    ("papers", papers, "flat", ["paper samples", "documents", "papers", "files", "sheets", "manuscript", "report",
                                "stack of paper", "paper", "書類"]),
    ("receipt", receipt, "flat", ["receipt", "レシート"]),
    ("strings", strings_pack, "surface", ["guitar strings", "strings"]),
    ("cards", basket_cards, "surface", ["notecards", "note cards", "basket", "thank-you cards", "cards"]),
    ("register", register, "surface", ["cash register", "register", "レジ"]),
    ("roaster", roaster, "surface", ["roaster", "roasting"]),
    ("storefront", storefront, "ground", ["shop front", "shopfront", "storefront", "bookshop front", "cafe door",
                                          "café door", "shutter", "front door", "entrance"]),
    ("hydrangea", hydrangea, "ground", ["hydrangea", "紫陽花", "あじさい"]),
    ("sofa", sofa, "ground", ["sofa", "couch", "ソファ"]),
    ("tracks", tracks, "ground", ["railway tracks", "rail tracks", "tracks", "線路"]),
    ("papercup", paper_cup, "surface", ["paper cup", "takeaway cup", "to-go cup", "coffee to go"]),
    ("picturebook", picture_book, "surface", ["picture book", "絵本"]),
    ("clinicsign", clinic_sign, "ground", ["clinic sign", "hospital sign"]),
    ("note", note_pinned, "flat", ["note pinned", "sticky note", "memo", "handwritten note", "thank-you note"]),
]
PROP_BY_NAME = {p[0]: p for p in PROPS}

COLOUR_WORDS = [("sky-blue", "#7CC6F2"), ("sky blue", "#7CC6F2"), ("light blue", "#9AD0F0"), ("navy", "#2E3A6A"),
                ("sage", "#8FC29C"), ("cream", "#FBF3E2"), ("yellow", "#FFD23F"), ("red", "#E8504F"),
                ("pink", "#F7A1C4"), ("green", "#7BB86A"), ("blue", "#4F86D0"), ("purple", "#9A7AD8"),
                ("violet", "#9A7AD8"), ("orange", "#F29A38"), ("white", "#FFFFFF"), ("black", "#3A3442"),
                ("brown", "#9A6A4A"), ("grey", "#A8A8B4"), ("gray", "#A8A8B4"), ("silver", "#C9CDD8"),
                ("gold", "#E8C45A")]

# sizes of the props at scale 1 (width, height), to fit them into the picture
NATIVE = {
    "latte": (140, 120), "mug": (100, 110), "tea": (112, 60), "cake": (140, 100), "omurice": (200, 70),
    "curry": (200, 70), "pasta": (200, 70), "sandwich": (200, 70), "ramen": (200, 130), "onigiri": (150, 75),
    "bento": (180, 70), "bread": (168, 60), "cookie": (140, 60), "icecream": (56, 110), "beer": (90, 115),
    "wine": (60, 110), "soda": (70, 130), "fruit": (100, 70), "books": (170, 70), "openbook": (240, 90),
    "notebook": (300, 112), "sketch": (300, 130), "blueprint": (300, 120), "letters": (160, 90),
    "photo": (140, 150), "model": (300, 180), "pencil": (180, 50), "ruler": (220, 40), "laptop": (250, 140),
    "phone": (70, 140), "lamp": (90, 170), "candle": (40, 95), "flowers": (90, 150), "sunflower": (90, 170),
    "plant": (80, 100), "cat": (110, 160), "dog": (110, 160), "hamster": (110, 160), "rabbit": (110, 170),
    "owl": (110, 160), "crow": (110, 160), "guitar": (130, 240), "mic": (60, 200), "headphones": (120, 100),
    "record": (180, 60), "ticket": (170, 70), "notes": (140, 120), "umbrella": (180, 230), "gift": (112, 120),
    "ring": (90, 100), "key": (110, 60), "clock": (110, 120), "calendar": (140, 130), "camera": (140, 106),
    "capsule": (220, 110), "lighthouse": (56, 186), "boat": (120, 110), "gulls": (90, 40), "shells": (120, 60),
    "bench": (180, 100), "lamppost": (40, 212), "tree": (160, 200), "bicycle": (180, 110), "train": (600, 120),
    "wheel": (200, 210), "tower": (100, 260), "torii": (220, 200), "lantern": (60, 110), "snowman": (80, 130),
    "moon": (90, 90), "stars": (280, 100), "rainbow": (400, 260), "fireworks": (300, 200), "balloon": (90, 170),
    "stethoscope": (140, 110), "clipboard": (130, 160), "medicine": (100, 90), "thermometer": (60, 110),
    "glasses": (200, 40), "scarf": (190, 80), "sneakers": (190, 44), "chair": (100, 170), "seat": (260, 84),
    "hardhat": (150, 92), "chalkboard": (112, 160), "coffeetools": (220, 110), "box": (160, 106),
    "papers": (220, 100), "receipt": (90, 170), "strings": (100, 100), "cards": (170, 110), "register": (200, 140),
    "roaster": (260, 200), "storefront": (390, 300), "hydrangea": (220, 160), "sofa": (380, 150),
    "tracks": (480, 200), "papercup": (72, 124), "picturebook": (230, 150), "clinicsign": (100, 170),
    "note": (100, 100),
}
MINOR = ("pencil", "ruler", "key", "glasses", "thermometer", "medicine", "phone")
ANIMALS = ("cat", "dog", "hamster", "rabbit", "owl", "crow")
BIG_PROPS = ("storefront", "sofa", "tracks", "roaster", "register", "train", "model")

PREPS = (" on a ", " on the ", " on an ", " at a ", " at the ", " in a ", " in the ", " inside ", " from a ",
         " from the ", " over ", " across ", " by the ", " along ", " under a ", " on top of ")
EXTERIOR = (" sign", " front", " door", " shutter", " exterior", " entrance", " facade", " façade")


def _word_at(t, w, start=0):
    """Position of w in t as a whole word (plural and -ed/-ing endings allowed), or -1."""
    while True:
        i = t.find(w, start)
        if i < 0:
            return -1
        start = i + 1
        if not w[0].isascii():
            return i
        if w[0].isalpha() and i > 0 and t[i - 1].isalpha():
            continue
        j = i + len(w)
        k = j
        while k < len(t) and t[k].isalpha():
            k += 1
        if not w[-1].isalpha() or t[j:k] in ("", "s", "es", "ed", "ing", "d"):
            return i


def _positions(text, words):
    best = None
    for w in words:
        i = _word_at(text, w)
        if i >= 0 and (best is None or i < best):
            best = i
    return best


def _settings(t):
    """Every setting named in the text with a score; the best one is the place of the picture."""
    scores = {}
    for order, (name, words) in enumerate(SETTING_WORDS):
        for w in words:
            start = 0
            while True:
                i = _word_at(t, w, start)
                if i < 0:
                    break
                start = i + 1
                after = t[i + len(w):i + len(w) + 10]
                real = name
                if name in ("shelf", "cafe", "clinic") and any(after.startswith(x) for x in EXTERIOR):
                    real = "street"
                before = t[max(0, i - 24):i]
                sc = (1.0 if name != "sky" else 0.4) + (2.0 if any(p in before for p in PREPS) else 0.0) + i / 1000.0
                if name == "sky":
                    sc = min(sc, 1.5)
                if real == "street" and name != "street":
                    sc += 1.0
                scores[real] = max(scores.get(real, 0), sc)
    if re.search(r"(through|from|out of|out)\s+(a|an|the)?\s*[\w\s'-]{0,32}window", t):
        scores["window"] = max(scores.get("window", 0), 6.0)
    return scores


CLAUSES = [r"\bshowing\b[^,]*", r"\bdepicting\b[^,]*", r"\bwith (a|an|the)?[^,]{0,60}? on (the|its) cover",
           r"\b(sketch|drawing|doodle|illustration) of [^,]*", r"\billustration\b[^,]*",
           r"\bwith (a|an)? ?(small |little |tiny )?[\w-]+ (doodle|drawing|illustration)"]


def _strip(t):
    """The motif without the parts that describe a drawing inside the picture (a cover, a sketch)."""
    for c in CLAUSES:
        t = re.sub(c, lambda m: " " + m.group(0).split(" ")[0] + " ", t)
    return t


def read_motif(motif):
    full = " " + motif.lower().replace("’", "'").replace("é", "e") + " "
    t = _strip(full)
    scores = _settings(t)
    setting = max(scores, key=lambda k: scores[k]) if scores else None
    view = None
    if setting == "window":
        outdoor = [k for k in scores if k in ("sea", "harbour", "city", "street", "station", "field", "park",
                                              "mountain", "sky", "school")]
        view = max(outdoor, key=lambda k: scores[k]) if outdoor else "sky"
    tod = None
    for name, words in TOD_WORDS:
        if _positions(t, words) is not None:
            tod = name
            break
    weather = [name for name, words in WEATHER_WORDS if _positions(t, words) is not None]
    props = []
    for name, draw, place, words in PROPS:
        i = _positions(t, words)
        if i is not None:
            props.append((i, -max(len(w) for w in words if _word_at(t, w) == i), name))
    props.sort()
    names, taken = [], set()
    groups = {"omurice": "plate", "curry": "plate", "pasta": "plate", "sandwich": "plate", "beer": "drink",
              "wine": "drink", "soda": "drink", "books": "book", "openbook": "book", "notebook": "book",
              "picturebook": "book", "sketch": "paper", "blueprint": "paper", "papers": "paper", "receipt": "paper",
              "cat": "animal", "dog": "animal", "hamster": "animal", "rabbit": "animal", "owl": "animal",
              "crow": "animal", "latte": "cup", "mug": "cup", "tea": "cup", "papercup": "cup", "seat": "seat",
              "chair": "seat", "sofa": "seat", "note": "note", "guitar": "music", "strings": "music", "cards": "note", "clinicsign": "sign",
              "chalkboard": "sign", "storefront": "sign", "lamp": "lamp", "candle": "lamp", "train": "rail",
              "tracks": "rail"}
    for i, _, name in props:
        group = groups.get(name, name)
        if name in taken or group in taken:
            continue
        taken.update((name, group))
        names.append(name)
    # a drawing or a page of words is the main thing when it is named first
    if "roaster" in names and "coffeetools" in names:
        names.remove("coffeetools")
    if "cake" in names and "fruit" in names:
        names.remove("fruit")
    if any(_word_at(t, w_) >= 0 for w_ in ("cherry blossom", "sakura", "blossom")) and "tree" not in names:
        names.append("tree")
    # small tools and lights never lead the picture when something bigger is named
    minor = [x for x in names if x in MINOR or x in ("lamp", "candle")]
    names = [x for x in names if x not in minor] + minor
    # an animal "on" something sits on top of it
    on = None
    if names:
        for a_ in names:
            if a_ in ANIMALS:
                m = re.search(r"(asleep|sitting|lying|sleeping|curled up|perched)?\s*on (top of )?(a |an |the )?([^,]*)", t)
                if m:
                    rest = m.group(4)
                    for b_ in names:
                        if b_ != a_ and any(_word_at(" " + rest, w_) >= 0 for w_ in PROP_BY_NAME[b_][3]):
                            on = (a_, b_)
                            break
                break
    if on:
        names = [on[1]] + [x for x in names if x not in on] + [on[0]]
    two = bool(names) and re.search(r"\b(two|pair of|a couple of)\b", t) is not None
    if names and not two and PROP_BY_NAME[names[0]][2] == "ground" and names[0] not in BIG_PROPS + ANIMALS:
        two = any(_word_at(t, w_ + "s") >= 0 or _word_at(t, w_ + "es") >= 0 for w_ in PROP_BY_NAME[names[0]][3]
                  if w_.isascii() and not w_.endswith("s"))
    cols = {name: _colour_of(t, name) for name in names}
    return dict(setting=setting, view=view, tod=tod, weather=weather, props=names[:4], cols=cols, text=full,
                two=two, on=on)


def _colour_of(t, name):
    """The colour word written right before the prop's noun ("a sky-blue notebook"), if any."""
    words = PROP_BY_NAME[name][3]
    pos = min((_word_at(t, w_) for w_ in words if _word_at(t, w_) >= 0), default=-1)
    if pos < 0:
        return None
    before = t[max(0, pos - 32):pos]
    best, col, spans = -1, None, []
    for cname, hexv in COLOUR_WORDS:
        j = before.rfind(cname)
        if j < 0 or any(a_ <= j < b_ for a_, b_ in spans):
            continue
        spans.append((j, j + len(cname)))
        between = before[j + len(cname):]
        if any(x in between for x in (" on ", " of ", " with ", " and ", " in ", ",", " at ", " by ")):
            continue
        if j > best and (j == 0 or not before[j - 1].isalpha()):
            best, col = j, hexv
    return col


HOME = {"sea": "sea", "office": "desk", "books": "shelf", "cafe": "cafe", "clinic": "clinic", "stage": "stage"}


def _infer_setting(info, home):
    props = info["props"]
    places = [PROP_BY_NAME[p][2] for p in props]
    if any(p in ("latte", "mug", "tea", "cake", "omurice", "curry", "pasta", "sandwich", "ramen", "bento", "bread",
                 "cookie", "beer", "wine", "soda", "fruit", "coffeetools", "roaster", "papercup") for p in props):
        return "cafe" if home == "cafe" else "table"
    if any(p in ("books", "openbook", "picturebook") for p in props) and home == "books":
        return "shelf"
    if any(p in ("notebook", "sketch", "blueprint", "pencil", "ruler", "laptop", "model", "lamp", "clipboard",
                 "papers", "receipt") for p in props):
        return "desk"
    if any(p in ("storefront", "clinicsign", "hydrangea") for p in props):
        return "street"
    if any(p in ("register", "cards") for p in props):
        return "cafe" if home == "cafe" else "shelf"
    if any(p in ("lighthouse", "boat", "gulls", "shells") for p in props):
        return "sea"
    if any(p in ("guitar", "mic", "record", "headphones", "ticket") for p in props):
        return "stage" if ("guitar" in props or "mic" in props) else "room"
    if any(p in ("moon", "stars", "fireworks", "rainbow") for p in props):
        return "sky"
    if any(p in ("tree", "bench", "bicycle", "sunflower", "snowman") for p in props):
        return "park"
    if any(p in ("wheel", "tower", "train", "tracks") for p in props):
        return "city"
    if "sofa" in props:
        return "room"
    if "surface" in places or "flat" in places:
        return "table"
    return HOME.get(home, "sea")


def weather_overlay(cv, pen, w, h, kind, rnd):
    if kind == "rain":
        for i in range(40):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            pen.stroke(P(x, y, x - 6, y + 22), "#FFFFFF", 0.7, op=0.55)
    elif kind == "snow":
        for i in range(40):
            cv.circle(rnd.uniform(0, w), rnd.uniform(0, h), rnd.choice((2, 3, 4)), "#FFFFFF", op=0.9)
    elif kind == "sakura":
        for i in range(16):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            with cv.tf(x, y, rnd.uniform(0.6, 1.1), rot=rnd.uniform(0, 180)):
                pen.shape("M 0 -8 Q 7 -4 4 6 Q 0 3 -4 6 Q -7 -4 0 -8 Z", "#F9C4D4", line="#E8A0B4", w=0.4)
    elif kind == "autumn":
        for i in range(12):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            with cv.tf(x, y, rnd.uniform(0.6, 1.0), rot=rnd.uniform(0, 180)):
                pen.shape("M 0 -10 L 4 -3 L 10 -4 L 6 2 L 8 9 L 0 5 L -8 9 L -6 2 L -10 -4 L -4 -3 Z",
                          rnd.choice(("#F0964A", "#E8504F", "#F6C44A")), line="none")


def bg_window_view(cv, pen, w, h, tod, view):
    """Inside, looking out of a big window onto another setting."""
    cv.rect(0, 0, w, h, "#EADCD2" if tod not in ("night",) else "#4A4460")
    x0, y0, ww, wh = w * 0.1, h * 0.07, w * 0.8, h * 0.66
    pen.rect(x0 - 9, y0 - 9, ww + 18, wh + 18, "#FFFFFF" if tod != "night" else "#8A86A0", line="#A89A9A", r=6)
    with cv.clip([(x0, y0), (x0 + ww, y0), (x0 + ww, y0 + wh), (x0, y0 + wh)]):
        with cv.tf(x0, y0):
            if view == "station":
                sky(cv, ww, wh, tod)
                cv.rect(0, wh * 0.6, ww, wh * 0.4, "#8A8AA0" if tod in ("night", "dusk") else "#C9C0B8")
                with cv.tf(ww / 2, wh + 10, ww / 500.0):
                    tracks(cv, pen, 0, 0, 1.0, {})
            elif view in SETTINGS and view not in ("window",):
                SETTINGS[view](cv, pen, ww, wh, tod)
            else:
                bg_sky(cv, pen, ww, wh, tod)
    pen.stroke(P(x0 + ww / 2, y0, x0 + ww / 2, y0 + wh), "#FFFFFF" if tod != "night" else "#8A86A0", 3.2)
    cv.window = (x0, y0, ww, wh)
    cv.rect(0, y0 + wh + 9, w, h, cv.vgrad("#E2C9B0", "#CDAE8E"))
    pen.stroke(P(0, y0 + wh + 9, w, y0 + wh + 9), "#A88A6C", 1.0)


def scene(cv, w, h, motif, colour="#E8607A", home="sea", seed=0):
    """Draws a whole picture for the motif into (0, 0, w, h)."""
    info = read_motif(motif)
    setting = info["setting"] or _infer_setting(info, home)
    tod = info["tod"] or ("night" if setting == "stage" else "day")
    if "rain" in info["weather"] and tod == "day":
        tod = "rain"
    k = w / 600.0
    pen = SPen(cv, k)
    pen.lw = 2.2 * max(0.7, k)
    rnd = random.Random(seed or zlib.crc32(motif.encode("utf-8")))
    t = info["text"]
    props = list(info["props"])
    if setting == "stage":
        bg_stage(cv, pen, w, h, tod, colour)
    elif setting == "window":
        bg_window_view(cv, pen, w, h, tod if tod in SKIES else "day", info["view"])
    else:
        (desk_for(t) if setting == "desk" else SETTINGS[setting])(cv, pen, w, h, tod if tod in SKIES else "day")
    if setting in ("sea", "harbour") and not props:
        props = ["gulls"]
    if setting == "window" and info["view"] == "station":
        props = [p for p in props if p not in ("tracks", "train")]
    base_ctx = {"colour": colour}
    surface = SURFACE_TOP.get(setting)
    if setting == "window":
        surface = 0.8
    fore = [p for p in props if PROP_BY_NAME[p][2] in ("surface", "flat", "ground")]
    far = [p for p in props if PROP_BY_NAME[p][2] == "far"]
    skyp = [p for p in props if PROP_BY_NAME[p][2] == "sky"]
    if surface is None and any(PROP_BY_NAME[p][2] in ("surface", "flat") for p in fore):
        ledge = "#D8CFC8" if setting not in ("field", "park", "school") else "#C9A070"
        if tod == "night":
            ledge = mix(ledge, "#26336A", 0.5)
        pen.shape(P(0, h * 0.8, w, h * 0.76, w, h, 0, h), ledge, line=darken(ledge, 0.25))
        surface = 0.78
    for i, name in enumerate(far):
        x = w * (0.76 if i == 0 else 0.3)
        y = h * (0.54 if setting in ("sea", "harbour") else 0.74)
        nw, nh = NATIVE.get(name, (150, 150))
        sc = min(w * 0.2 / nw, h * 0.32 / nh) if name != "train" else w / 700
        _call(cv, pen, name, x, y, sc, dict(base_ctx, col=info["cols"].get(name)), tod, t)
    for i, name in enumerate(skyp):
        x = w * (0.74, 0.28, 0.5)[i % 3]
        y = h * (0.22 if name != "rainbow" else 0.52)
        nw, nh = NATIVE.get(name, (150, 150))
        sc = min(w * (0.6 if name in ("rainbow", "fireworks", "stars") else 0.24) / nw, h * 0.3 / nh)
        _call(cv, pen, name, x, y, sc, dict(base_ctx, col=info["cols"].get(name)), tod, t)
    if info.get("two") and fore and len(fore) < 4:
        fore.insert(1, fore[0])
    n = len(fore)
    if n == 0:
        _finish(cv, pen, w, h, info, tod, setting, rnd)
        return dict(setting=setting, tod=tod, props=props)
    xs = {1: [0.5], 2: [0.57, 0.2], 3: [0.52, 0.18, 0.84], 4: [0.5, 0.16, 0.84, 0.3]}[n]
    floor = h * (surface + (1 - surface) * 0.72) if surface else h * 0.9
    # lying things first (they are under the rest), then the others back to front, the main one last
    order = sorted(range(n), key=lambda i: (PROP_BY_NAME[fore[i]][2] != "flat", i == 0, -i))
    on = info.get("on")
    placed = {}
    if on and on[0] in fore and on[1] in fore:
        order = [i for i in order if fore[i] != on[0]] + [fore.index(on[0])]
    for idx in order:
        name = fore[idx]
        place = PROP_BY_NAME[name][2]
        main = idx == 0
        nw, nh = NATIVE.get(name, (150, 150))
        if name in BIG_PROPS:
            bw, bh = (0.72, 0.64) if main else (0.42, 0.42)
        elif place == "flat":
            bw, bh = (0.74, 0.5) if main else (0.34, 0.26)
        else:
            bw, bh = (0.56, 0.56) if main else (0.3, 0.34)
        if n == 1:
            bw, bh = bw * 1.12, bh * 1.12
        sc = min(w * bw / nw, h * bh / nh)
        x = w * xs[idx]
        y = floor + (0 if main else -h * 0.04)
        if place == "flat":
            y = floor + (h * 0.06 if main else -h * 0.01)
        if not surface and place == "ground":
            y = h * (0.93 if main else 0.86)
        if name == "storefront":
            x, y = (w * 0.5, h * 0.8) if main else (w * 0.72, h * 0.78)
        if name in MINOR:
            sc = min(sc, min(w * 0.3 / nw, h * 0.22 / nh))
        if on and name == on[0] and on[1] in placed:
            bx, by, bs = placed[on[1]]
            bnw, bnh = NATIVE.get(on[1], (150, 150))
            sc = min(w * 0.34 / nw, h * 0.42 / nh)
            x, y = bx + (bnw * bs * 0.12), by - bnh * bs * (0.55 if PROP_BY_NAME[on[1]][2] != "flat" else 0.3)
        placed[name] = (x, y, sc)
        ctx = dict(base_ctx, col=info["cols"].get(name))
        _call(cv, pen, name, x, y, sc, ctx, tod, t)
    _finish(cv, pen, w, h, info, tod, setting, rnd)
    return dict(setting=setting, tod=tod, props=props)


INDOORS = ("desk", "table", "cafe", "room", "window", "shelf", "clinic", "kitchen", "stage")


def _dawn_sky(cv, pen, x0, y0, ww, wh, rnd):
    """The sky of the first light: night blue above, lavender, a band of peach where the sun is
    still below the roofs, and the roofs dark against it."""
    cv.rect(x0, y0, ww, wh, cv.grad("l", [(0, "#3C4C86"), (0.45, "#8A8CC0"), (0.78, "#E8B4B8"),
                                          (1, "#FFD4A8")]))
    cv.ellipse(x0 + ww * 0.62, y0 + wh * 0.98, ww * 0.5, wh * 0.3, cv.rgrad("#FFF0D0", "#FFE0B8", 0.8, 0.0))
    for i in range(3):
        cv.circle(x0 + rnd.uniform(0.1, 0.9) * ww, y0 + rnd.uniform(0.05, 0.3) * wh, max(1.2, ww * 0.006), "#FFFFFF",
                  op=0.6)
    roofs, x = [], x0
    while x < x0 + ww:
        rw = rnd.uniform(0.14, 0.24) * ww
        top = y0 + wh * rnd.uniform(0.7, 0.82)
        roofs += [(x, top + wh * 0.05), (x + rw * 0.5, top), (x + rw, top + wh * 0.05)]
        x += rw
    pts = [(x0, y0 + wh)] + roofs + [(x0 + ww, y0 + wh)]
    cv.path("M " + " L ".join("%s %s" % (f(a), f(b)) for a, b in pts) + " Z", "#4A4A78")


def _finish(cv, pen, w, h, info, tod, setting, rnd):
    # Indoors the weather falls only beyond the window, never across the room.
    pane = getattr(cv, "window", None)
    dawn = any(_word_at(info["text"], wd) >= 0 for wd in ("dawn", "daybreak", "夜明け"))
    if dawn and pane:
        x0, y0, ww, wh = pane
        with cv.clip([(x0, y0), (x0 + ww, y0), (x0 + ww, y0 + wh), (x0, y0 + wh)]):
            _dawn_sky(cv, pen, x0, y0, ww, wh, rnd)
        # the window's bars stay in front of the sky
        pen.stroke(P(x0 + ww / 2, y0, x0 + ww / 2, y0 + wh), "#E6E0EA", 1.6)
        pen.stroke(P(x0, y0 + wh / 2, x0 + ww, y0 + wh / 2), "#E6E0EA", 1.6)
    for wk in info["weather"]:
        if setting not in INDOORS:
            weather_overlay(cv, pen, w, h, wk, rnd)
        elif pane:
            x0, y0, ww, wh = pane
            with cv.clip([(x0, y0), (x0 + ww, y0), (x0 + ww, y0 + wh), (x0, y0 + wh)]):
                with cv.tf(x0, y0):
                    weather_overlay(cv, pen, ww, wh, wk, rnd)
    if dawn:
        # the room still in the blue before sunrise; the first warmth comes in at the window
        cv.rect(0, 0, w, h, cv.grad("l", [(0, "#2E3C74", 0.42), (1, "#4A5A94", 0.3)]))
        if pane:
            x0, y0, ww, wh = pane
            cv.rect(0, 0, w, h, cv.grad("r", [(0, "#FFD4A8", 0.3), (1, "#FFD4A8", 0.0)], r=0.55,
                                        cx=(x0 + ww * 0.6) / w, cy=(y0 + wh) / h))
    elif tod == "dusk":
        cv.rect(0, 0, w, h, "#FFB07A", op=0.08)
    elif tod == "night" and setting not in ("stage",):
        cv.rect(0, 0, w, h, "#1E2448", op=0.1)
    if "lamp" in info["props"] or "warm" in info["text"]:
        cv.rect(0, 0, w, h, cv.grad("r", [(0, "#FFE0A0", 0.25), (1, "#FFB07A", 0.0)], r=0.7, cx=0.5, cy=0.6))


def _call(cv, pen, name, x, y, s, ctx, tod, t):
    """Draws the prop with the details its motif asks for."""
    draw = PROP_BY_NAME[name][1]
    if name in ("omurice", "curry", "pasta", "sandwich"):
        ctx["food"] = name
    if name in ("beer", "wine", "soda"):
        ctx["drink"] = name
    if name == "fruit":
        ctx["fruit"] = "orange" if any(_word_at(t, x_) >= 0 for x_ in ("orange", "tangerine", "mikan")) else (
            "apple" if _word_at(t, "apple") >= 0 else "strawberry")
    if name in ("cat", "dog", "hamster", "rabbit", "owl", "crow"):
        ctx["species"] = {"dog": "shiba"}.get(name, name)
        ctx["pose"] = "sleep" if any(_word_at(t, wd) >= 0 for wd in ("sleep", "asleep", "nap", "curled", "dozing")) \
            else ("angry" if any(_word_at(t, wd) >= 0 for wd in ("sulk", "grump", "pout")) else "happy")
    if name == "sketch":
        ctx["sketch"] = "window" if "window" in t else "house"
    if name == "letters":
        ctx["many"] = any(_word_at(t, wd) >= 0 for wd in ("letters", "bundle", "pile", "stack", "bundles"))
        ctx["faded"] = any(_word_at(t, wd) >= 0 for wd in ("faded", "old", "yellowed"))
    if name in ("notebook",) and not ctx.get("col"):
        ctx["col"] = ctx.get("colour")
    if name == "notebook" and "cover" in t:
        ctx["closed"] = True
        ctx["doodle"] = next((sp for w_, sp in (("cat", "cat"), ("crow", "crow"), ("dog", "shiba"),
                                                ("rabbit", "rabbit"), ("owl", "owl"), ("hamster", "hamster"))
                              if w_ in t), "cat")
    if name == "papers":
        ctx["label"] = "label" in t
        ctx["cream"] = "cream" in t
    if name == "storefront":
        ctx["shop"] = "cafe" if ("cafe" in t or "café" in t) else ("clinic" if "clinic" in t else "books")
        ctx["shutter"] = "shutter" in t
        ctx["sign"] = "sign" in t
    if name == "register":
        ctx["note"] = "note" in t
    if name == "picturebook":
        ctx["cover"] = "shop" if "shop" in t else "clouds"
        if not ctx.get("col"):
            ctx["col"] = "#8AB4D8"
    if draw is tree:
        kind = "sakura" if any(_word_at(t, w_) >= 0 for w_ in ("cherry", "sakura", "blossom")) else (
            "autumn" if any(_word_at(t, w_) >= 0 for w_ in ("autumn", "maple", "red leaves")) else "green")
        tree(cv, pen, x, y, s, tod, kind=kind)
    elif draw in (lighthouse, street_lamp, train):
        draw(cv, pen, x, y, s, tod)
    else:
        draw(cv, pen, x, y, s, ctx)
