"""The people of the game, drawn as flat vector busts.

Every person is drawn in one frame: the centre of the head at (0, 0), the face about 120 units
wide, the chin at y 86, the shoulders at y 110..140 and the bust down to `bottom`. The caller
places and scales the frame with Canvas.tf(). Line weight follows the drawn size, so that a face
icon and an ending picture share one look.
"""

from svgkit import mix, darken, line_of, cold, mirror, edge_path, f
from cast import SKIN


class Look:
    """Colours of one drawing: plain, in the cold mood of a sad ending, or in a warm glow."""

    def __init__(self, mood=None):
        self.mood = mood

    def __call__(self, c):
        if self.mood == "cold":
            return mix(cold(c, 0.42), c, 0.22)
        if self.mood == "warm":
            return mix(c, "#FFB07A", 0.12)
        return c


# ------------------------------------------------------------------ hair styles
# Each style: back (behind the head), front (over the forehead), back_view (the head seen from
# behind), shine (light arcs on the hair), strands (thin lines), ear_over (ears drawn over the hair).

def _front(top, edge, bows):
    return top + " " + edge_path(edge, bows) + " Z"


HAIR = {}

HAIR["tousled"] = dict(
    back="M -66 34 C -80 0 -84 -56 -58 -84 C -34 -110 34 -110 58 -84 C 84 -56 80 0 66 34 "
         "C 60 12 60 -8 58 -22 L -58 -22 C -60 -8 -60 12 -66 34 Z",
    front=_front("M -66 20 C -80 -24 -76 -84 -40 -100 Q -30 -114 -12 -104 Q 0 -118 16 -106 Q 36 -114 46 -96 "
                 "C 78 -80 82 -26 66 20",
                 [(66, 20), (58, -24), (48, 2), (38, -36), (24, -2), (12, -40), (-2, -8), (-14, -40), (-30, -4),
                  (-42, -32), (-56, 2), (-60, -14), (-66, 20)],
                 [0.12, -0.1, 0.14, -0.12, 0.14, -0.12, 0.14, -0.12, 0.14, -0.12, 0.1, -0.1]),
    back_view="M -66 28 C -82 -20 -76 -84 -40 -100 Q -30 -114 -12 -104 Q 0 -118 16 -106 Q 36 -114 46 -96 "
              "C 80 -80 84 -20 66 28 Q 56 50 40 56 Q 30 46 20 58 Q 8 48 0 60 Q -8 48 -20 58 Q -30 46 -40 56 "
              "Q -56 50 -66 28 Z",
    shine=["M -38 -74 Q -10 -90 26 -80", "M 36 -70 Q 44 -64 48 -56"],
    strands=["M 10 -96 Q 4 -70 -2 -50", "M -30 -90 Q -26 -66 -20 -52", "M 34 -86 Q 30 -66 26 -54"],
)

HAIR["neat"] = dict(
    back="M -64 26 C -78 -10 -80 -60 -56 -86 C -30 -108 36 -108 60 -84 C 82 -58 78 -10 64 26 "
         "C 60 6 60 -10 58 -22 L -58 -22 C -60 -10 -60 6 -64 26 Z",
    front=_front("M -64 14 C -76 -30 -70 -90 -22 -102 C 30 -110 76 -82 70 -30 L 66 14",
                 [(66, 14), (60, -12), (50, -2), (36, -22), (14, -36), (-8, -50), (-24, -60), (-40, -48),
                  (-56, -22), (-64, 14)],
                 [0.1, 0.14, -0.1, -0.1, -0.08, -0.1, -0.12, -0.1, -0.08]),
    back_view="M -64 22 C -80 -24 -72 -90 -22 -102 C 30 -110 80 -84 66 22 Q 58 44 46 50 Q 36 44 26 54 "
              "Q 14 46 0 56 Q -14 46 -26 54 Q -36 44 -46 50 Q -58 44 -64 22 Z",
    shine=["M -46 -72 Q -30 -88 -8 -92", "M 8 -88 Q 34 -86 50 -70"],
    strands=["M -20 -100 Q -10 -76 20 -40", "M 0 -102 Q 22 -82 40 -44", "M -28 -96 Q -40 -70 -52 -40"],
)

HAIR["fluffy"] = dict(
    back="M -66 40 Q -86 24 -78 2 Q -92 -26 -74 -52 Q -80 -84 -50 -94 Q -30 -118 0 -108 Q 30 -118 50 -94 "
         "Q 80 -84 74 -52 Q 92 -26 78 2 Q 86 24 66 40 C 60 14 60 -10 58 -22 L -58 -22 C -60 -10 -60 14 -66 40 Z",
    front=_front("M -64 24 Q -84 6 -76 -18 Q -88 -46 -66 -66 Q -70 -94 -42 -100 Q -22 -120 2 -108 "
                 "Q 28 -122 46 -100 Q 74 -96 70 -66 Q 90 -46 76 -18 Q 84 6 64 24",
                 [(64, 24), (58, -16), (50, 4), (40, -28), (28, -2), (16, -34), (2, -6), (-12, -32), (-26, -2),
                  (-40, -28), (-52, 2), (-58, -14), (-64, 24)],
                 [0.2, -0.26, 0.3, -0.26, 0.3, -0.26, 0.3, -0.26, 0.3, -0.26, 0.24, -0.2]),
    back_view="M -64 26 Q -86 8 -76 -18 Q -90 -46 -66 -66 Q -70 -94 -42 -100 Q -22 -120 2 -108 "
              "Q 28 -122 46 -100 Q 74 -96 70 -66 Q 90 -46 76 -18 Q 86 8 64 26 Q 58 52 40 52 Q 30 62 16 54 "
              "Q 0 64 -16 54 Q -30 62 -40 52 Q -58 52 -64 26 Z",
    shine=["M -44 -78 Q -20 -94 10 -92", "M 24 -90 Q 40 -84 52 -72"],
    strands=["M -6 -100 Q -10 -80 -6 -62", "M 28 -94 Q 30 -76 26 -62", "M -36 -86 Q -40 -70 -36 -58"],
)

HAIR["wavy"] = dict(
    back="M -70 -36 C -86 10 -92 52 -80 82 Q -72 100 -56 94 Q -46 104 -36 90 L 36 90 Q 46 104 56 94 "
         "Q 72 100 80 82 C 92 52 86 10 70 -36 C 58 -106 -58 -106 -70 -36 Z",
    front=_front("M -62 80 Q -80 64 -74 40 Q -84 14 -74 -20 C -70 -96 68 -104 74 -22 Q 84 12 74 40 Q 80 64 62 80",
                 [(62, 80), (56, 52), (54, 22), (50, -4), (44, -6), (30, -28), (16, -50), (-2, -30), (-26, -8),
                  (-38, -4), (-48, -10), (-52, 4), (-54, 26), (-56, 54), (-62, 80)],
                 [-0.14, 0.12, -0.1, 0.1, -0.12, -0.1, -0.14, -0.14, -0.1, 0.1, -0.08, 0.1, -0.12, 0.14]),
    back_view="M -76 44 Q -86 14 -74 -20 C -70 -96 68 -104 74 -22 Q 86 14 76 44 Q 84 70 70 88 "
              "Q 56 100 44 90 Q 30 102 16 92 Q 0 104 -16 92 Q -30 102 -44 90 Q -56 100 -70 88 Q -84 70 -76 44 Z",
    shine=["M -48 -64 Q -24 -84 4 -84", "M 22 -80 Q 46 -74 58 -54"],
    strands=["M 6 -90 Q -14 -70 -30 -34", "M 12 -88 Q 32 -66 44 -30", "M -60 10 Q -64 40 -58 66",
             "M 60 10 Q 66 40 60 66"],
)

HAIR["swept"] = dict(
    back="M -64 24 C -78 -12 -80 -64 -54 -88 C -28 -110 36 -110 60 -86 C 82 -60 78 -12 64 24 "
         "C 60 4 60 -12 58 -24 L -58 -24 C -60 -12 -60 4 -64 24 Z",
    front=_front("M -64 12 C -80 -34 -74 -100 -24 -112 C 20 -122 70 -106 72 -64 C 78 -40 72 -14 66 12",
                 [(66, 12), (61, -16), (54, -44), (40, -54), (20, -58), (2, -66), (-16, -62), (-34, -58),
                  (-48, -54), (-56, -36), (-60, -12), (-64, 12)],
                 [-0.06, -0.04, 0.1, -0.06, 0.08, -0.04, -0.06, 0.06, -0.06, -0.04, -0.04]),
    back_view="M -64 20 C -80 -28 -72 -96 -12 -104 C 48 -110 82 -76 66 20 Q 58 42 46 48 Q 36 42 26 52 "
              "Q 14 44 0 54 Q -14 44 -26 52 Q -36 42 -46 48 Q -58 42 -64 20 Z",
    shine=["M -36 -86 Q -4 -104 34 -94"],
    strands=["M -40 -54 Q -24 -86 24 -104", "M -14 -62 Q 6 -88 50 -92", "M 16 -58 Q 36 -76 62 -70",
             "M -52 -38 Q -50 -76 -14 -100"],
    lock="M -4 -64 Q -18 -54 -14 -40 Q -12 -30 -18 -24 Q -6 -30 -8 -42 Q -10 -54 2 -63 Z",
)

HAIR["long"] = dict(
    back="M -72 -40 C -90 20 -92 96 -86 150 Q -74 162 -62 150 Q -54 160 -44 146 L 44 146 Q 54 160 62 150 "
         "Q 74 162 86 150 C 92 96 90 20 72 -40 C 60 -106 -60 -106 -72 -40 Z",
    front=_front("M -66 122 Q -84 80 -76 40 Q -86 0 -72 -40 C -62 -104 62 -104 72 -40 Q 84 0 74 40 "
                 "Q 78 70 70 100",
                 [(70, 100), (62, 70), (60, 40), (52, 6), (44, -4), (34, -30), (22, -6), (10, -40), (-2, 10),
                  (-18, 58), (-34, 44), (-50, 30), (-54, 62), (-58, 96), (-66, 122)],
                 [-0.1, 0.08, -0.06, 0.1, -0.12, 0.14, -0.12, -0.1, -0.06, 0.12, 0.08, -0.08, 0.08, -0.1]),
    back_view="M -78 44 Q -88 0 -72 -40 C -62 -104 62 -104 72 -40 Q 88 0 78 44 Q 88 100 84 150 "
              "Q 70 164 56 152 Q 40 166 24 154 Q 8 166 -8 154 Q -24 166 -40 154 Q -56 166 -70 152 "
              "Q -86 150 -84 100 Q -88 70 -78 44 Z",
    shine=["M -46 -66 Q -20 -86 10 -86", "M 26 -82 Q 44 -76 56 -60"],
    strands=["M -6 -90 Q -10 -30 -22 40", "M -30 -80 Q -42 -20 -44 30", "M 30 -80 Q 44 -40 50 0"],
    ear_over=True,
)

HAIR["heroine"] = dict(
    back="M -72 -36 C -92 24 -96 100 -90 150 Q -78 160 -66 150 Q -56 162 -46 148 L 46 148 Q 56 162 66 150 "
         "Q 78 160 90 150 C 96 100 92 24 72 -36 C 60 -108 -60 -108 -72 -36 Z",
    front=_front("M -64 96 Q -84 64 -76 30 Q -86 -4 -72 -38 C -62 -104 62 -104 72 -38 Q 86 -4 76 30 "
                 "Q 84 64 64 96",
                 [(64, 96), (58, 64), (56, 30), (52, 0), (42, -8), (30, -32), (18, -6), (6, -36), (-8, -8),
                  (-20, -38), (-34, -6), (-46, -26), (-54, 2), (-56, 34), (-58, 66), (-64, 96)],
                 [-0.12, 0.08, -0.06, 0.1, -0.1, 0.12, -0.12, 0.12, -0.12, 0.12, -0.12, 0.08, 0.06, -0.08, 0.1]),
    back_view="M -80 40 Q -90 0 -72 -38 C -62 -104 62 -104 72 -38 Q 90 0 80 40 Q 92 100 88 148 "
              "Q 74 160 60 150 Q 44 162 28 152 Q 10 162 -8 152 Q -26 162 -42 152 Q -58 162 -72 150 "
              "Q -90 150 -88 100 Q -92 70 -80 40 Z",
    shine=["M -46 -66 Q -20 -86 10 -86", "M 26 -82 Q 44 -76 56 -60"],
    strands=["M 4 -90 Q -4 -64 -6 -40", "M -30 -80 Q -40 -50 -42 -30", "M 30 -80 Q 40 -50 44 -30"],
)

FACE = ("M -60 -30 C -61 12 -55 42 -38 62 C -25 76 -11 85 0 86 C 11 85 25 76 38 62 C 55 42 61 12 60 -30 "
        "C 58 -84 -58 -84 -60 -30 Z")
EAR_R = "M 56 -2 C 70 -12 80 6 72 24 C 68 34 62 38 55 35 Z"
EAR_R_IN = "M 60 6 C 68 2 72 12 68 22"
NECK = "M -19 60 L -21 124 L 21 124 L 19 60 Z"
NECK_SHADE = "M -19 64 C -8 82 8 82 19 64 L 20 90 C 8 98 -8 98 -20 90 Z"


def torso_path(bottom, width=1.0):
    w = width
    return ("M -22 104 C -50 110 -%s 118 -%s 142 C -%s 160 -%s 200 -%s %s L %s %s C %s 200 %s 160 %s 142 "
            "C %s 118 50 110 22 104 Z") % (
        f(90 * w), f(106 * w), f(118 * w), f(122 * w), f(125 * w), f(bottom), f(125 * w), f(bottom),
        f(122 * w), f(118 * w), f(106 * w), f(90 * w))


# ------------------------------------------------------------------ the person

class Pen:
    def __init__(self, cv, look):
        self.cv = cv
        self.L = look
        s = cv.scale()
        self.lw = max(1.2, min(3.0, 2.6 * s)) / max(s, 1e-6)

    def shape(self, d, fill, line=None, w=1.0, op=None):
        self.cv.path(d, self.L(fill), self.L(line or line_of(fill)) if line != "none" else None, self.lw * w, op)

    def stroke(self, d, col, w=1.0, op=None):
        self.cv.path(d, None, self.L(col), self.lw * w, op)


def _eye(pen, p, side, expr):
    cv, L = pen.cv, pen.L
    e = dict(p["eye"])
    w, h, tilt = e["w"] * 1.07, e["h"] * 1.07, e["tilt"]
    lash = line_of(p["hair_col"], 0.7)
    if expr == "sad":
        h *= 0.78
        tilt += 2.5
    if expr == "cold":
        h *= 0.72
    if expr in ("radiant", "closed"):
        if expr == "radiant":
            d = "M %s 6 Q 0 %s %s %s" % (f(-w), f(-h * 0.7), f(w), f(tilt + 4))
        else:
            d = "M %s 2 Q 0 %s %s %s" % (f(-w), f(h * 0.45), f(w), f(tilt + 1))
        with cv.tf(sx=side, sy=1):
            pen.stroke(d, lash, 1.5)
            if p.get("eye", {}).get("lashes"):
                pen.stroke("M %s %s L %s %s" % (f(w), f(tilt + 3), f(w + 4), f(tilt - 1)), lash, 1.1)
        return
    inner, outer = (-w, 2), (w, tilt)
    up1, up2 = (-w * 0.45, -h), (w * 0.55, -h * 1.02 + tilt * 0.3)
    lo1, lo2 = (w * 0.6, h * 0.95), (-w * 0.5, h * 0.9)
    white = "M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % tuple(f(v) for v in (
        inner + up1 + up2 + outer + lo1 + lo2 + inner))
    look_dx = -3 if expr == "away" else 0
    iy = h * 0.2 + (3 if expr in ("sad", "cold") else 0)
    ixl = 0.5 + look_dx * side
    with cv.tf(sx=side, sy=1):
        pen.shape(white, "#FFFFFF", line="none")
        top, bot = e["iris"]
        cv.ellipse(ixl, iy, w * 0.66, h * 0.9, cv.vgrad(L(top), L(bot)))
        cv.ellipse(ixl, iy + 1, w * 0.3, h * 0.46, L(darken(top, 0.35)))
        cv.ellipse(ixl, iy - h * 0.3, w * 0.6, h * 0.3, L(darken(top, 0.2)), op=0.5)
        # the lower lid hides the bottom of the iris
        cover = "M %s %s C %s %s %s %s %s %s L %s %s L %s %s Z" % tuple(f(v) for v in (
            outer + lo1 + lo2 + inner + (-w, iy + h * 1.3) + (w + 1, iy + h * 1.3)))
        pen.shape(cover, SKIN["base"], line="none")
        # lash: a crescent along the upper lid with a flick at the outer corner
        t = 3.4
        lashd = "M %s %s C %s %s %s %s %s %s L %s %s C %s %s %s %s %s %s Z" % tuple(f(v) for v in (
            inner + up1 + up2 + outer + (w + 3.5, tilt - 3.2) +
            (up2[0], up2[1] - t * 1.25) + (up1[0], up1[1] - t * 0.8) + (-w - 0.5, 2 - t * 0.5)))
        pen.shape(lashd, lash, line="none")
        pen.stroke("M %s %s Q %s %s %s %s" % (f(w * 0.15), f(h * 0.92), f(w * 0.7), f(h * 0.78), f(w * 0.96),
                                               f(tilt + 2)), lash, 0.55, op=0.7)
        if e.get("crease"):
            pen.stroke("M %s %s Q %s %s %s %s" % (f(-w * 0.55), f(-h - 4.5), f(w * 0.25), f(-h - 8),
                                                   f(w * 0.95), f(tilt - 6)), SKIN["line"], 0.5, op=0.8)
        if e.get("lashes"):
            pen.stroke("M %s %s L %s %s" % (f(w + 2), f(tilt - 2), f(w + 6), f(tilt - 5)), lash, 0.8)
            pen.stroke("M %s %s L %s %s" % (f(w - 1), f(tilt - 5), f(w + 2), f(tilt - 9)), lash, 0.7)
    # highlights: the light comes from the upper left in every picture
    hx = side * ixl
    cv.circle(hx - 3.5, iy - h * 0.4, max(2.2, w * 0.2), "#FFFFFF")
    cv.circle(hx + 4, iy + h * 0.32, max(1.1, w * 0.09), "#FFFFFF", op=0.85)


BROWS = {
    "soft": "M -11 0 Q 2 -5 13 -1",
    "straight": "M -12 1 L 13 -3",
    "high": "M -11 -1 Q 1 -7 12 -3",
    "gentle": "M -11 -1 Q 2 -4 13 1",
    "calm": "M -12 0 Q 0 -4 13 -2",
    "sharp": "M -12 2 Q 0 -2 13 -4",
    "sad": "M -11 -5 Q 0 -4 12 2",
}

MOUTHS = {
    "smile": "M -8 55 Q 0 61 8 55",
    "gentle": "M -7 56 Q 0 60 7 56",
    "sad": "M -6 60 Q 0 55.5 6 60",
    "flat": "M -5 57.5 Q 0 58.5 5 57.5",
    "smirk": "M -6 57 Q 2 60 9 54",
}


def _face(pen, p, expr):
    cv = pen.cv
    for side, ex in ((-1, 28), (1, 28)):
        with cv.tf(side * ex, 20):
            _eye(pen, p, side, expr)
    brow = BROWS["sad"] if expr in ("sad",) else BROWS[p["brow"]]
    for side in (-1, 1):
        with cv.tf(side * 28, -7, sx=side, sy=1):
            pen.stroke(brow, mix(p["hair_col"], "#2A1E24", 0.3), 1.1)
    pen.stroke("M 1.5 38 Q -0.5 43 -3 44.5", SKIN["line"], 0.6)
    lip = "#B45A62"
    if expr == "radiant":
        pen.shape("M -11 52 Q 0 55 11 52 Q 9 67 0 68 Q -9 67 -11 52 Z", "#A9414F", line=lip, w=0.6)
        pen.shape("M -6 62.5 Q 0 59.5 6 62.5 Q 4 66.5 0 66.5 Q -4 66.5 -6 62.5 Z", "#EE8C95", line="none")
    else:
        m = {"smile": "smile", "gentle": "gentle", "sad": "sad", "cold": "flat", "away": "flat",
             "closed": "gentle", "smirk": "smirk"}.get(expr, "smile")
        pen.stroke(MOUTHS[m], lip, 0.8)
    bl = 0.55 if expr in ("radiant", "closed") else (0.18 if expr in ("sad", "cold") else 0.35)
    for side in (-1, 1):
        cv.ellipse(side * 38, 43, 10, 5, pen.L(SKIN["blush"]), op=bl)
        if expr == "radiant":
            for k in (-4, 0, 4):
                pen.stroke("M %s 41 L %s 45" % (f(side * 38 + k + 1.5), f(side * 38 + k - 1.5)), "#E56F82", 0.4)


def _outfit_front(pen, p, bottom):
    o = p["outfit"]
    col = p.get("colour", "#E8607A")
    cv = pen.cv
    if o == "hoodie":
        pen.shape(torso_path(bottom), col)
        pen.shape("M -56 104 C -50 146 50 146 56 104 C 48 94 30 96 24 104 C 14 126 -14 126 -24 104 "
                  "C -30 96 -48 94 -56 104 Z", darken(col, 0.12))
        pen.stroke("M -96 128 Q -86 170 -90 %s" % f(bottom), line_of(col), 0.6, op=0.6)
        pen.stroke("M 96 128 Q 86 170 90 %s" % f(bottom), line_of(col), 0.6, op=0.6)
        for sx in (-1, 1):
            pen.stroke("M %s 124 Q %s 150 %s 178" % (f(sx * 11), f(sx * 13), f(sx * 12)), "#FFFFFF", 1.2)
            pen.shape("M %s 176 L %s 176 L %s 188 L %s 188 Z" % (f(sx * 12 - 3), f(sx * 12 + 3), f(sx * 12 + 2.5),
                                                              f(sx * 12 - 2.5)), "#E9EEF2", w=0.5)
    elif o == "suit":
        jacket = "#2E3450"
        pen.shape(torso_path(bottom), jacket, line="#161A2A")
        pen.shape("M -24 102 L 0 %s L 24 102 Z" % f(min(bottom, 210)), "#F7F8FB", line="#9AA3B8")
        pen.shape("M -24 100 L -8 128 L -22 134 Z", "#FFFFFF", line="#9AA3B8", w=0.7)
        pen.shape("M 24 100 L 8 128 L 22 134 Z", "#FFFFFF", line="#9AA3B8", w=0.7)
        pen.shape("M -7 120 L 7 120 L 5 132 L -5 132 Z", col, line=darken(col, 0.4), w=0.7)
        pen.shape("M -5 132 L 5 132 L 11 %s L 0 %s L -11 %s Z" % (f(min(bottom, 214)), f(min(bottom, 226)),
                                                                   f(min(bottom, 214))), col, line=darken(col, 0.4),
                  w=0.7)
        for sx in (-1, 1):
            pen.shape(mirror("M 26 100 L 46 110 L 38 150 L 50 156 L 6 %s L 2 200 Z" % f(bottom)) if sx < 0 else
                      "M 26 100 L 46 110 L 38 150 L 50 156 L 6 %s L 2 200 Z" % f(bottom), "#3A4163", line="#161A2A",
                      w=0.8)
    elif o == "bookshop":
        pen.shape(torso_path(bottom), "#FFF3E3", line="#C9A98A")
        pen.shape("M -24 104 Q 0 124 24 104", "#FFF3E3", line="#C9A98A")
        apron = col
        for sx in (-1, 1):
            pen.stroke("M %s 152 L %s 108" % (f(sx * 40), f(sx * 28)), line_of(apron), 3.4)
            pen.stroke("M %s 152 L %s 108" % (f(sx * 40), f(sx * 28)), apron, 2.4)
        pen.shape("M -46 150 L 46 150 L 54 %s L -54 %s Z" % (f(bottom), f(bottom)), apron)
        pen.shape("M 10 186 L 36 186 L 36 214 L 10 214 Z", darken(apron, 0.08), w=0.7)
        pen.shape("M 30 172 L 34 172 L 34 196 L 30 196 Z", "#4B5BA6", w=0.5)
        # an open book on the bib
        pen.shape("M -34 170 Q -24 166 -14 172 L -14 188 Q -24 182 -34 186 Z", "#FFFFFF", line="none")
        pen.shape("M -14 172 Q -4 166 6 170 L 6 186 Q -4 182 -14 188 Z", "#FFFFFF", line="none")
    elif o == "cafe":
        pen.shape(torso_path(bottom), "#FAFAF6", line="#AEB2A8")
        pen.shape("M -24 100 L -6 126 L -28 130 Z", "#FFFFFF", line="#AEB2A8", w=0.7)
        pen.shape("M 24 100 L 6 126 L 28 130 Z", "#FFFFFF", line="#AEB2A8", w=0.7)
        pen.stroke("M 0 126 L 0 %s" % f(bottom), "#AEB2A8", 0.5)
        apron = col
        for sx in (-1, 1):
            pen.shape("M %s 120 L %s 120 L %s 166 L %s 166 Z" % (f(sx * 62), f(sx * 50), f(sx * 40), f(sx * 52)),
                      apron, w=0.7)
        pen.shape("M -50 160 L 50 160 L 56 %s L -56 %s Z" % (f(bottom), f(bottom)), apron)
        # a little bird on the bib
        pen.shape("M -12 192 Q -10 180 2 180 Q 10 180 12 186 L 20 184 L 14 192 Q 10 202 -2 202 Q -12 200 -12 192 Z",
                  "#FFFFFF", line="none", op=0.9)
    elif o == "coat":
        coat = "#F7F7F9"
        pen.shape(torso_path(bottom), coat, line="#9298A8")
        pen.shape("M -24 102 L 0 %s L 24 102 Z" % f(min(bottom, 204)), col, line=darken(col, 0.4))
        pen.shape("M -6 116 L 6 116 L 4 126 L -4 126 Z", "#3B2A35", w=0.6)
        pen.shape("M -4 126 L 4 126 L 8 %s L 0 %s L -8 %s Z" % (f(min(bottom, 200)), f(min(bottom, 208)),
                                                               f(min(bottom, 200))), "#3B2A35", w=0.6)
        for sx in (-1, 1):
            d = "M 26 100 L 50 112 L 40 154 L 54 160 L 8 %s L 2 196 Z" % f(bottom)
            pen.shape(mirror(d) if sx < 0 else d, "#FFFFFF", line="#9298A8", w=0.8)
        # stethoscope
        pen.stroke("M -30 104 C -50 130 -40 170 -20 182", "#6E7488", 1.5)
        pen.stroke("M 30 104 C 50 130 44 160 40 176", "#6E7488", 1.5)
        cv.circle(40, 182, 7, pen.L("#C9CDD8"), pen.L("#6E7488"), pen.lw)
        pen.shape("M 66 174 L 82 174 L 82 178 L 66 178 Z", "#4B5BA6", w=0.5)
    elif o == "leather":
        jacket = "#2B2731"
        pen.shape(torso_path(bottom), jacket, line="#111016")
        pen.shape("M -26 102 L 0 %s L 26 102 Z" % f(min(bottom, 220)), col, line=darken(col, 0.45))
        for sx in (-1, 1):
            d = "M 26 100 L 52 108 L 46 148 L 60 160 L 8 %s L 2 210 Z" % f(bottom)
            pen.shape(mirror(d) if sx < 0 else d, "#3A3542", line="#111016", w=0.8)
        pen.stroke("M -12 %s L -26 %s" % (f(min(bottom, 210)), f(bottom)), "#B8B4C4", 0.8)
        cv.circle(-48, 150, 2.4, pen.L("#C8C4D4"))
        cv.circle(48, 150, 2.4, pen.L("#C8C4D4"))
        # a thin chain with a crescent moon
        pen.stroke("M -16 106 Q 0 150 16 106", "#C8C4D4", 0.5)
        pen.shape("M -4 146 Q 2 140 7 143 Q 0 144 1 152 Q 2 156 6 158 Q -2 160 -5 154 Q -7 150 -4 146 Z",
                  "#E6E2F0", line="#9C98AC", w=0.4)
    elif o == "blouse":
        bl = "#F6B3C2"
        pen.shape(torso_path(bottom, 0.88), bl)
        pen.shape("M -30 104 Q -28 128 -2 124 L 0 116 L 2 124 Q 28 128 30 104 Q 0 120 -30 104 Z", "#FFFFFF",
                  line="#D99AAA", w=0.8)
        pen.shape("M -7 122 L 0 127 L 7 122 L 7 132 L 0 127 L -7 132 Z", "#E8607A", w=0.6)


def _outfit_back(pen, p, bottom):
    o = p["outfit"]
    col = p.get("colour", "#E8607A")
    fill = {"hoodie": col, "suit": "#2E3450", "bookshop": "#FFF3E3", "cafe": "#FAFAF6", "coat": "#F7F7F9",
            "leather": "#2B2731", "blouse": "#F6B3C2"}[o]
    pen.shape(torso_path(bottom, 0.88 if o == "blouse" else 1.0), fill)
    if o == "hoodie":
        pen.shape("M -50 104 C -56 150 -30 170 0 170 C 30 170 56 150 50 104 C 30 112 -30 112 -50 104 Z",
                  darken(col, 0.1))
    elif o in ("bookshop", "cafe"):
        for sx in (-1, 1):
            pen.stroke("M %s 110 L %s %s" % (f(sx * 40), f(-sx * 34), f(bottom)), col, 2.6)
    elif o in ("suit", "coat", "leather"):
        pen.stroke("M 0 130 L 0 %s" % f(bottom), line_of(fill), 0.6, op=0.6)


def person(cv, p, expr="smile", view="front", bottom=260, look=None, width=1.0):
    """Draws the person p (a cast entry) with the head centre at the current origin."""
    pen = Pen(cv, look or Look())
    style = HAIR[p["hair"]]
    hc, hl = p["hair_col"], line_of(p["hair_col"], 0.5)
    if view == "back":
        pen.shape(NECK, SKIN["base"], line=SKIN["line"])
        _outfit_back(pen, p, bottom)
        for sx in (-1, 1):
            pen.shape(EAR_R if sx > 0 else mirror(EAR_R), SKIN["base"], line=SKIN["line"])
        pen.shape(style["back_view"], hc, line=hl)
        for d in style["strands"]:
            pen.stroke(d, hl, 0.5, op=0.6)
        pen.stroke(style["shine"][0], p["hair_hi"], 2.2, op=0.7)
        return
    pen.shape(style["back"], hc, line=hl)
    pen.shape(NECK, SKIN["base"], line=SKIN["line"])
    pen.shape(NECK_SHADE, SKIN["shade"], line="none")
    _outfit_front(pen, p, bottom)
    if not style.get("ear_over"):
        for sx in (-1, 1):
            pen.shape(EAR_R if sx > 0 else mirror(EAR_R), SKIN["base"], line=SKIN["line"])
            pen.stroke(EAR_R_IN if sx > 0 else mirror(EAR_R_IN), SKIN["line"], 0.5)
    pen.shape(FACE, SKIN["base"], line=SKIN["line"])
    _face(pen, p, expr)
    pen.shape(style["front"], hc, line=hl)
    for d in style["strands"]:
        pen.stroke(d, hl, 0.5, op=0.55)
    for d in style["shine"]:
        pen.stroke(d, p["hair_hi"], 2.0, op=0.75)
    if style.get("lock"):
        pen.shape(style["lock"], hc, line=hl, w=0.7)
    if style.get("ear_over"):
        pen.shape(EAR_R, SKIN["base"], line=SKIN["line"])
        pen.stroke(EAR_R_IN, SKIN["line"], 0.5)
    acc = p.get("accessory")
    if acc == "glasses":
        frame = "#2A2D3A"
        for sx in (-1, 1):
            cv.rect(sx * 28 - 19, 8, 38, 25, pen.L("#DDE8FF"), None, r=7, op=0.22)
        for sx in (-1, 1):
            cv.rect(sx * 28 - 19, 8, 38, 25, None, pen.L(frame), pen.lw * 0.9, r=7)
            pen.stroke("M %s 14 L %s 24" % (f(sx * 28 + 6), f(sx * 28 + 11)), "#FFFFFF", 0.8, op=0.8)
            pen.stroke("M %s 14 L %s 12" % (f(sx * 47), f(sx * 58)), frame, 0.8)
        pen.stroke("M -9 16 Q 0 12 9 16", frame, 0.8)
    elif acc == "earrings":
        cv.circle(62, 40, 5, None, pen.L("#C9C6D6"), pen.lw * 0.9)
        cv.circle(68, 22, 2, pen.L("#E4E1EE"), pen.L("#8C889C"), pen.lw * 0.4)
    elif acc == "clip":
        pen.shape("M 30 -46 L 52 -54 L 54 -48 L 32 -40 Z", "#E8607A", w=0.7)
        cv.circle(42, -47, 3, pen.L("#FFFFFF"))
