"""柚木 千景, 29, the owner of a tiny café: soft drooping eyes and a gentle smile over a man's jaw
and a broad neck; ash-brown hair short at the back and sides with a long fringe swept across;
a white shirt under the café's sage apron."""

from bust import FRONT_ON, nose, brows, eyes, neck, torso, ears, face_shading, flush, hair_mass, shadow_of
from svgkit import darken, lighten, line_of, mirror, edge_path, f

COLOUR = "#6FAF84"
SKIN = dict(base="#FBE1D2", shade="#EDBAA8", line="#B07868", flush="#F08C98")
HAIR = dict(base="#9A877C", shade="#74645C", hi="#E2D4C8", line="#4C3E38")
LASH = "#3A2E2A"

FACE = ("M -53 -44 C -55 -6 -55 20 -51 42 C -46 62 -30 82 -11 90 Q 0 94 11 90 C 30 82 46 62 51 42 "
        "C 55 20 55 -6 53 -44 C 49 -102 -49 -102 -53 -44 Z")

EYE = dict(upper=[(-14, -1), (-7, -11.5), (8, -11), (16, 2)],
           lower=[(-14, -1), (-5, 9), (9, 9.5), (16, 2)],
           iris=(0.8, 0.4, 8.6, 10), iris_col=("#3E5646", "#9CC0A6"), lash=1.5, flick=3.4, flick_dy=1.6,
           crease=4.5)

BACK = ("M -58 16 C -70 -18 -72 -72 -48 -96 C -24 -116 30 -116 54 -96 C 76 -72 72 -18 58 16 "
        "C 52 26 44 30 36 28 L -36 28 C -44 30 -52 26 -58 16 Z")

# short at the sides, a long soft fringe that sweeps from the crown down over his right brow
CROWN = ([(-54, 4), (-64, -30), (-66, -62), (-54, -90), (-34, -106), (-10, -118), (16, -116), (40, -108),
          (60, -90), (70, -62), (64, -30), (57, 6)],
         [0.1, -0.08, 0.12, -0.08, 0.12, -0.08, 0.12, -0.08, 0.12, -0.08, 0.08])
FRINGE = ([(57, 6), (55, -20), (50, -4), (46, -30), (34, -10), (30, -36), (14, -14), (12, -40),
           (-8, -30), (-22, -2), (-28, -10), (-40, 18), (-40, -6), (-66, 70), (-68, -8), (-54, 4)],
          [0.08, -0.14, 0.12, -0.12, 0.1, -0.12, 0.1, 0.08, 0.1, -0.1, 0.1, -0.1, 0.12, -0.12, -0.04])
NAPE = ([(57, 6), (52, 24), (36, 30), (20, 26), (0, 30), (-20, 26), (-36, 30), (-52, 24), (-54, 4)],
        [0.08, 0.08, -0.06, 0.06, -0.06, 0.06, 0.08, 0.08])
FRONT = "M -54 4 " + edge_path(*CROWN) + " " + edge_path(*FRINGE) + " Z"
BACK_VIEW = "M -54 4 " + edge_path(*CROWN) + " " + edge_path(*NAPE) + " Z"
LOCK_LINES = ["M 30 -104 Q 0 -70 -24 -10", "M 40 -96 Q 16 -60 -4 -30", "M 14 -110 Q -20 -80 -36 -20",
              "M 50 -80 Q 40 -50 36 -30", "M -46 -84 Q -54 -56 -50 -20"]

BROW = {"rest": "M 10 -9 Q 25 -12 41 -7", "sad": "M 10 -13 Q 25 -12 40 -5", "up": "M 10 -11 Q 25 -15 41 -9"}
MOUTH = {
    "smile": ("M -12 60 Q 0 67 12 59.5", None),
    "gentle": ("M -10 61 Q 0 66 10 60.5", None),
    "sad": ("M -8 64 Q 0 61.5 8 64", None),
    "radiant": ("M -14 58.5 Q 0 64 14 58", "M -13 59 Q 0 74 13 58.5 Q 0 63.5 -13 59 Z"),
}
SHIRT = "#FAFAF6"
APRON = "#6FAF84"
TILT = 5        # he listens with his head a little to one side


def front(k, expr, bottom, pose=FRONT_ON):
    with pose.head(k, -0.3):
        hair_mass(k, BACK_VIEW if pose.turn else BACK, HAIR if pose.turn else dict(HAIR, base=HAIR["shade"]))
    with pose.neck(k):
        neck(k, SKIN, 28, 33, 58, 124, adam=1.0, jaw=FACE)
    with pose.body(k):
        body = torso(30, 148, 166, bottom, slope=0.5, drop=24)
        k.shape(body, SHIRT, "#A6AAA0")
        with k.clip_to(body):
            k.fill("M 60 130 C 110 150 150 170 170 400 L 170 130 Z", "#E4E6DE")
            # an open collar
            k.shape("M -30 106 L -10 138 L -34 144 L -42 112 Z", "#FFFFFF", "#A6AAA0", 0.6)
            k.shape("M 30 106 L 10 138 L 34 144 L 42 112 Z", "#FFFFFF", "#A6AAA0", 0.6)
            k.fill("M -30 104 L 30 104 L 10 138 Q 0 146 -10 138 Z", SKIN["base"])
            k.fill("M -30 104 L 30 104 L 22 118 Q 0 108 -22 118 Z", SKIN["shade"])
            k.taper("M 0 146 L 0 %s" % f(bottom), "#A6AAA0", 0.5, profile="flat")
            for y in (170, 206):
                k.circle(0, y, 2.4, "#D8DAD2")
            ap = dict(base=APRON, shade=shadow_of(APRON, 0.25), line=line_of(APRON, 0.5))
            for sx in (1, -1):
                strap = "M 44 %s L 56 %s L 36 112 L 26 114 Z" % (f(196), f(196))
                k.shape(strap if sx > 0 else mirror(strap), ap["base"], ap["line"], 0.6)
            k.shape("M -58 190 L 58 190 L 64 %s L -64 %s Z" % (f(bottom + 4), f(bottom + 4)), ap["base"], ap["line"], 0.8)
            k.fill("M 34 190 L 58 190 L 64 %s L 40 %s Z" % (f(bottom + 4), f(bottom + 4)), ap["shade"])
            # the little bird of the café on the bib
            k.fill("M -14 222 Q -12 210 0 210 Q 8 210 10 216 L 18 214 L 12 222 Q 8 232 -4 232 Q -14 230 -14 222 Z",
                   "#FFFFFF", op=0.9)
            k.taper("M -120 196 Q -112 236 -114 %s" % f(bottom), "#A6AAA0", 0.45, op=0.6)
    with pose.head(k, 0.0):
        ears(k, SKIN, 51, -2)
    with pose.head(k):
        k.shape(FACE, SKIN["base"], SKIN["line"], 1.0)
        face_shading(k, FACE, FRONT, SKIN, far=(94, 30, 46, 82))
        _features(k, expr, pose)
    with pose.head(k, lift=4):
        hair_mass(k, FRONT, HAIR)
        for d in LOCK_LINES:
            k.taper(d, HAIR["line"], 0.6, op=0.5)
        k.shine(4, -52, 58, 50, 210, 330, 5, 2.4, HAIR["hi"], op=0.9)


def _features(k, expr, pose):
    brow = BROW["sad"] if expr == "sad" else (BROW["up"] if expr == "radiant" else BROW["rest"])
    brows(k, brow, darken(HAIR["base"], 0.45), 1.8, expr, SKIN)
    eyes(k, EYE, expr if expr != "smile" else "gentle", SKIN, LASH, 26, 14)
    nose(k, "M 3 32 Q 5 39 1 42", "M 0 43.5 Q 5 43 7 39 Q 8 44 1 45 Z", SKIN)
    with k.pose.forward(k, 5):
        line, open_ = MOUTH.get(expr, MOUTH["smile"])
        if open_:
            k.shape(open_, "#8E3440", "#7A2A34", 0.5)
            k.fill("M -11 59.4 Q 0 63 11 58.8 L 10 61 Q 0 64.8 -10 61.6 Z", "#FFFFFF")
        k.taper(line, "#9A5450", 0.9)
        k.taper("M 11.5 58.5 Q 13.5 59.5 14 61.5", "#9A5450", 0.4)
    if expr in ("radiant", "gentle"):
        flush(k, SKIN, 33, 40, 0.7)


def back(k, bottom):
    neck(k, SKIN, 28, 33, 40, 118)
    body = torso(30, 148, 166, bottom, slope=0.5, drop=24)
    k.shape(body, SHIRT, "#A6AAA0")
    with k.clip_to(body):
        k.fill("M 60 130 C 110 150 150 170 170 400 L 170 130 Z", "#E4E6DE")
        k.shape("M -32 110 Q 0 124 32 110 L 34 98 Q 0 112 -34 98 Z", "#FFFFFF", "#A6AAA0", 0.6)
        for sx in (1, -1):
            k.taper("M %s 112 L %s %s" % (f(sx * 40), f(-sx * 36), f(bottom)), APRON, 2.4, profile="flat")
    ears(k, SKIN, 51, -2)
    hair_mass(k, BACK_VIEW, HAIR)
    for d in ("M -10 -110 Q -16 -40 -8 26", "M 20 -108 Q 30 -40 22 26", "M -36 -96 Q -48 -40 -36 24"):
        k.taper(d, HAIR["line"], 0.6, op=0.5)
    k.shine(0, -50, 54, 50, 205, 335, 5, 2.4, HAIR["hi"], op=0.85)
