"""東雲 朔, 23, the singer of an indie band: a narrow face with a sharp chin, pale skin, sharp
narrow eyes with a lower lash line and a mole beneath one; a black wolf cut, its long fringe over
one eye, short at the nape with a few wisps; a leather jacket over a band T-shirt, silver rings
in one ear."""

from bust import FRONT_ON, nose, brows, eyes, neck, torso, ears, face_shading, flush, hair_mass, shadow_of
from svgkit import darken, lighten, line_of, mirror, edge_path, f

COLOUR = "#8A63C9"
SKIN = dict(base="#FBEAE4", shade="#E6C2C4", line="#A87C84", flush="#EC94A8")
HAIR = dict(base="#221D2C", shade="#13101A", hi="#7C68A8", line="#0A080E")
LASH = "#17121E"

FACE = ("M -50 -44 C -52 -6 -52 20 -48 40 C -43 58 -28 78 -9 91 Q 0 96 9 91 C 28 78 43 58 48 40 "
        "C 52 20 52 -6 50 -44 C 46 -102 -46 -102 -50 -44 Z")

EYE = dict(upper=[(-14, 2), (-6, -8.5), (8, -10.5), (16, -6)],
           lower=[(-14, 2), (-4, 7.5), (10, 6), (16, -6)],
           iris=(1.6, -0.6, 7.8, 9.2), iris_col=("#3A2660", "#A88AE0"), lash=1.9, flick=5, flick_dy=-2.4,
           lower_lash=0.8)

BACK = ("M -60 30 C -74 -10 -76 -70 -50 -96 C -24 -118 30 -118 54 -96 C 78 -70 74 -10 60 30 "
        "C 54 40 44 44 36 42 L -36 42 C -44 44 -54 40 -60 30 Z")

# a shaggy, layered crown; the fringe falls long over his right eye (the left of the picture)
CROWN = ([(-56, 40), (-62, 20), (-74, 6), (-64, -10), (-78, -30), (-64, -44), (-74, -70), (-54, -78),
          (-56, -104), (-32, -104), (-22, -122), (-4, -108), (14, -124), (24, -104), (50, -110), (50, -86),
          (72, -80), (62, -62), (78, -44), (64, -30), (72, -8), (60, 0), (62, 30)],
         [0.04, -0.14, 0.16, -0.16, 0.16, -0.16, 0.16, -0.16, 0.16, -0.16, 0.16, -0.16, 0.16, -0.16, 0.16, -0.16,
          0.16, -0.16, 0.16, -0.16, 0.14, 0.04])
FRINGE = ([(62, 30), (54, -10), (50, 6), (46, -24), (36, -6), (30, -36), (18, -16), (8, -44), (-4, -8),
           (-12, 30), (-20, 14), (-30, 36), (-36, 16), (-46, 26), (-50, 4), (-56, 40)],
          [0.12, -0.14, 0.14, -0.12, 0.12, -0.12, 0.1, -0.06, -0.06, 0.1, -0.1, 0.1, -0.1, 0.08, -0.08])
NAPE = ([(62, 30), (58, 56), (46, 70), (38, 46), (20, 52), (0, 44), (-20, 52), (-38, 46), (-46, 70), (-58, 56),
         (-56, 40)], [0.1, 0.12, -0.1, 0.1, -0.1, 0.1, -0.1, -0.1, 0.12, 0.1])
FRONT = "M -56 40 " + edge_path(*CROWN) + " " + edge_path(*FRINGE) + " Z"
BACK_VIEW = "M -56 40 " + edge_path(*CROWN) + " " + edge_path(*NAPE) + " Z"
# the wisps of the wolf cut, down the sides of his neck
WISPS = ["M 40 14 Q 54 44 66 92 Q 56 80 52 88 Q 50 74 46 68 Q 48 80 42 86 Q 40 58 34 36 Z",
         "M -40 14 Q -56 46 -72 100 Q -60 86 -55 96 Q -52 78 -48 72 Q -48 84 -42 90 Q -40 60 -34 36 Z"]
COLLAR = "M 30 98 L 60 76 L 74 110 L 44 122 Z"
LOCK_LINES = ["M 10 -112 Q 0 -60 -14 20", "M -20 -104 Q -30 -50 -34 20", "M 32 -100 Q 34 -60 28 -30",
              "M -44 -80 Q -52 -40 -48 20", "M 50 -82 Q 54 -50 50 -20"]

BROW = {"rest": "M 10 -6 Q 26 -11 42 -13", "sad": "M 10 -9 Q 25 -10 41 -6", "up": "M 10 -8 Q 26 -13 42 -15"}
MOUTH = {
    "smile": ("M -9 62 Q 2 65 11 60", None),
    "gentle": ("M -9 62 Q 0 65.5 9 62", None),
    "sad": ("M -7 64 Q 0 62.5 7 64", None),
    "radiant": ("M -12 60 Q 0 65 12 60", "M -11 60.5 Q 0 72 11 60.5 Q 0 64.5 -11 60.5 Z"),
}
JACKET = "#25212C"
TEE = "#5A4A78"
TILT = -3       # he looks at the world a little from below his fringe


def front(k, expr, bottom, pose=FRONT_ON):
    with pose.head(k, -0.3):
        hair_mass(k, BACK_VIEW if pose.turn else BACK, HAIR if pose.turn else dict(HAIR, base=HAIR["shade"]))
    with pose.neck(k):
        neck(k, SKIN, 23, 28, 58, 124, adam=0.9, jaw=FACE)
    with pose.body(k):
        for d in WISPS:
            k.shape(d, HAIR["shade"], HAIR["line"], 0.6)
            with k.cv.tf(-1.5, -3, 0.97):
                k.fill(d, HAIR["base"])
        jk = dict(base=JACKET, shade="#15121A", line="#0A080E")
        body = torso(26, 144, 164, bottom, slope=0.5, drop=24)
        k.shape(body, jk["base"], jk["line"])
        with k.clip_to(body):
            k.fill("M 60 130 C 110 150 150 170 170 400 L 170 130 Z", jk["shade"])
            k.shape("M -38 100 L 38 100 L 26 %s L -26 %s Z" % (f(bottom + 4), f(bottom + 4)), TEE, "#2A2238", 0.6)
            k.fill("M -28 100 L 28 100 L 24 110 Q 0 130 -24 110 Z", SKIN["base"])
            k.fill("M -28 100 L 28 100 L 24 106 Q 0 104 -24 106 Z", SKIN["shade"])
            k.stroke("M -24 110 Q 0 130 24 110", "#2A2238", 0.7)
            # the band's crescent on the T-shirt
            k.fill("M -4 172 Q 8 160 18 168 Q 6 166 4 180 Q 4 190 14 196 Q -6 198 -8 184 Q -8 178 -4 172 Z", "#D8D0EC")
            for sx in (1, -1):
                lapel = "M 26 98 L 58 104 L 52 150 L 68 162 L 30 %s L 24 %s L 30 140 Z" % (f(bottom + 4), f(bottom + 4))
                k.shape(lapel if sx > 0 else mirror(lapel), "#34303E", jk["line"], 0.7)
                k.taper("M %s 170 L %s %s" % (f(sx * 40), f(sx * 32), f(bottom)), "#B8B4C4", 0.7, profile="flat")
            k.cv.circle(-54, 150, 2.6, k.L("#C8C4D4"))
            k.cv.circle(54, 150, 2.6, k.L("#C8C4D4"))
            k.taper("M -16 108 Q 0 156 16 108", "#C8C4D4", 0.5, profile="flat")
            k.taper("M -116 196 Q -108 236 -110 %s" % f(bottom), "#3E3A48", 0.5, op=0.7)
        # the leather collar turned up round his neck
        for sx in (1, -1):
            k.shape(COLLAR if sx > 0 else mirror(COLLAR), "#34303E", jk["line"], 0.7)
            k.fill("M %s 80 L %s 108 L %s 112 Z" % (f(sx * 58), f(sx * 70), f(sx * 50)), "#15121A", op=0.7)
    with pose.head(k, 0.0):
        ears(k, SKIN, 48, 0)
    with pose.head(k):
        k.shape(FACE, SKIN["base"], SKIN["line"], 1.0)
        face_shading(k, FACE, FRONT, SKIN, far=(88, 30, 44, 84))
        _features(k, expr, pose)
    with pose.head(k, lift=4):
        hair_mass(k, FRONT, HAIR)
        for d in LOCK_LINES:
            k.taper(d, HAIR["line"], 0.6, op=0.6)
        k.shine(6, -54, 56, 50, 215, 330, 5, 2.2, HAIR["hi"], op=0.85)
        # silver rings in the ear the hair leaves open
        k.cv.circle(58, 32, 4.5, None, k.L("#C9C6D6"), k.lw * 0.8)
        k.cv.circle(62, 14, 1.8, k.L("#E4E1EE"), k.L("#8C889C"), k.lw * 0.3)


def _features(k, expr, pose):
    brow = BROW["sad"] if expr == "sad" else (BROW["up"] if expr == "radiant" else BROW["rest"])
    brows(k, brow, "#1A1622", 1.7, expr, SKIN)
    eyes(k, EYE, expr, SKIN, LASH, 25, 14)
    k.circle(33, 31, 1.4, "#6A4A5A")      # the mole beneath his eye
    nose(k, "M 3 31 Q 5 38 1 41", "M 0 42.5 Q 5 42 7 38 Q 8 43 1 44 Z", SKIN)
    with k.pose.forward(k, 5):
        line, open_ = MOUTH.get(expr, MOUTH["smile"])
        if open_:
            k.shape(open_, "#8A3446", "#7A2A3A", 0.5)
            k.fill("M -9 61 Q 0 64.6 9 61 L 8 63 Q 0 66 -8 63 Z", "#FFFFFF")
        k.taper(line, "#9A5462", 0.85)
    if expr == "radiant":
        flush(k, SKIN, 32, 40, 0.8)


def back(k, bottom):
    neck(k, SKIN, 23, 28, 40, 118)
    body = torso(26, 144, 164, bottom, slope=0.5, drop=24)
    k.shape(body, JACKET, "#0A080E")
    with k.clip_to(body):
        k.fill("M 60 130 C 110 150 150 170 170 400 L 170 130 Z", "#15121A")
        k.shape("M -40 110 Q 0 126 40 110 L 44 96 Q 0 114 -44 96 Z", "#34303E", "#0A080E", 0.6)
        k.taper("M 0 126 L 0 %s" % f(bottom), "#3E3A48", 0.5, profile="flat")
    ears(k, SKIN, 48, 0)
    hair_mass(k, BACK_VIEW, HAIR)
    for d in ("M 0 -112 Q -6 -40 -2 40", "M -30 -100 Q -42 -40 -36 50", "M 30 -100 Q 42 -40 36 50"):
        k.taper(d, HAIR["line"], 0.6, op=0.5)
    k.shine(0, -50, 56, 50, 200, 340, 5, 2.2, HAIR["hi"], op=0.8)
