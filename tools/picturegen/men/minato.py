"""春日 湊, 25, the childhood friend from the harbour town: an open, sporty face, bright round-ish
almond eyes and an easy grin; short tousled hair lightened by the sun; an open sky-blue shirt
over a white T-shirt."""

from bust import FRONT_ON, nose, brows, Kit, eyes, neck, torso, ears, face_shading, flush, hair_mass, shadow_of
from svgkit import darken, lighten, line_of, mirror, edge_path, f

COLOUR = "#4FA3E0"
SKIN = dict(base="#FADCC6", shade="#EDB49C", line="#B06E58", flush="#F08C8C")
HAIR = dict(base="#8A5636", shade="#633824", hi="#D19A68", line="#43251A")
LASH = "#3E2418"

FACE = ("M -54 -44 C -56 -6 -56 20 -51 42 C -47 60 -30 80 -12 89 Q 0 94 12 89 C 30 80 47 60 51 42 "
        "C 56 20 56 -6 54 -44 C 50 -104 -50 -104 -54 -44 Z")

EYE = dict(upper=[(-14, 2), (-8, -12.5), (8, -13), (16, -3)],
           lower=[(-14, 2), (-6, 10.5), (9, 10), (16, -3)],
           iris=(1.4, -0.2, 9.0, 10.4), iris_col=("#5A3420", "#D0904E"), lash=1.8, flick=4, crease=4.5)

BACK = ("M -62 24 C -74 -10 -76 -70 -50 -96 C -24 -120 30 -120 54 -98 C 78 -74 78 -10 62 24 "
        "C 56 34 44 40 36 38 L -36 38 C -44 40 -56 34 -62 24 Z")

# the fringe: tufts over the crown, locks falling to the brows in both directions
CROWN = ([(-58, 14), (-62, -14), (-68, -34), (-62, -48), (-70, -66), (-56, -78), (-54, -100), (-36, -102),
          (-24, -126), (-8, -112), (10, -138), (20, -116), (44, -134), (46, -110), (78, -116), (64, -92),
          (92, -84), (70, -66), (86, -46), (66, -36), (60, 14)],
         [0.04, 0.12, -0.16, 0.12, -0.16, 0.12, -0.14, 0.12, -0.14, 0.12, -0.14, 0.12, -0.14, 0.12,
          -0.14, 0.12, -0.14, 0.12, -0.1, 0.02])
FRINGE = ([(60, 14), (54, -18), (48, -4), (42, -34), (30, -8), (22, -40), (10, -12), (2, -44),
           (-10, -14), (-18, -40), (-30, -6), (-38, -34), (-50, -10), (-54, -26), (-58, 14)],
          [0.1, -0.14, 0.16, -0.14, 0.14, -0.14, 0.16, -0.12, 0.16, -0.14, 0.14, -0.12, 0.12, -0.1])
NAPE = ([(60, 14), (54, 36), (40, 42), (30, 34), (18, 46), (6, 36), (-6, 46), (-18, 36), (-30, 44), (-42, 36),
         (-54, 36), (-58, 14)], [0.1, 0.1, -0.1, 0.12, -0.12, 0.12, -0.12, 0.12, -0.12, 0.1, 0.1])

FRONT = "M -58 14 " + edge_path(*CROWN) + " " + edge_path(*FRINGE) + " Z"
BACK_VIEW = "M -58 14 " + edge_path(*CROWN) + " " + edge_path(*NAPE) + " Z"

# the parting of the locks inside the mass
LOCK_LINES = ["M 6 -112 Q 2 -80 -4 -52", "M -26 -104 Q -26 -78 -22 -50", "M 34 -104 Q 34 -80 28 -54",
              "M -48 -86 Q -50 -60 -46 -40", "M 54 -84 Q 54 -64 50 -44"]

BROW = {"rest": "M 10 -7 Q 24 -13 41 -9", "sad": "M 10 -10 Q 24 -12 40 -5", "up": "M 10 -9 Q 24 -16 41 -11"}

MOUTH = {
    "smile": ("M -15 58 Q 0 66 15 57", "M -12 59.5 Q 0 70 12 59 Q 0 63.5 -12 59.5 Z"),
    "gentle": ("M -11 61 Q 0 66 11 60", None),
    "sad": ("M -9 65 Q 0 61.5 9 65", None),
    "radiant": ("M -16 57 Q 0 63 16 56", "M -15 57.5 Q 0 76 15 56.5 Q 0 62.5 -15 57.5 Z"),
}

SHIRT = "#5AAAE2"
TILT = 3        # an easy tilt of the head
TEE = "#FBFBF8"


def front(k, expr, bottom, pose=FRONT_ON):
    with pose.body(k):
        sh = dict(base=SHIRT, shade=shadow_of(SHIRT, 0.25), line=line_of(SHIRT, 0.5))
    with pose.head(k, -0.3):
        hair_mass(k, BACK_VIEW if pose.turn else BACK, HAIR if pose.turn else dict(HAIR, base=HAIR["shade"]))
    with pose.neck(k):
        neck(k, SKIN, 25, 30, 58, 124, adam=0.8, jaw=FACE)
    with pose.body(k):
        body = torso(27, 146, 166, bottom)
        k.shape(body, sh["base"], sh["line"])
        with k.clip_to(body):
            k.fill("M 60 130 C 110 150 150 170 170 400 L 170 130 Z", sh["shade"])
            # the T-shirt between the open fronts
            tee = "M -40 100 L 40 100 L 36 %s L -36 %s Z" % (f(bottom + 4), f(bottom + 4))
            k.shape(tee, TEE, "#B9BCC4", 0.6)
            k.fill("M -34 100 L 34 100 L 30 114 Q 0 146 -30 114 Z", SKIN["base"])
            k.fill("M -34 100 L 34 100 L 30 114 Q 24 104 0 104 Q -24 104 -30 114 Z", SKIN["shade"])
            k.fill("M 30 114 Q 0 146 -30 114 L -34 122 Q 0 160 34 122 Z", "#E6E8EE")
            for sx in (1, -1):
                lapel = "M 28 108 L 50 104 L 60 150 L 44 156 L 40 200 L 34 %s L 30 %s L 36 150 Z" % (f(bottom + 4), f(bottom + 4))
                d = lapel if sx > 0 else mirror(lapel)
                k.shape(d, sh["base"], sh["line"], 0.7)
                k.fill("M 40 156 L 44 156 L 40 200 L 34 %s L 30 %s L 36 150 Z" % (f(bottom + 4), f(bottom + 4)) if sx > 0
                       else mirror("M 40 156 L 44 156 L 40 200 L 34 %s L 30 %s L 36 150 Z" % (f(bottom + 4), f(bottom + 4))),
                       sh["shade"], op=0.6)
            k.taper("M -118 190 Q -110 230 -112 %s" % f(bottom), sh["line"], 0.45, op=0.6)
            k.taper("M 116 196 Q 108 236 112 %s" % f(bottom), sh["line"], 0.45, op=0.6)
        k.stroke("M -30 114 Q 0 150 30 114", "#B9BCC4", 0.7)
    with pose.head(k, 0.0):
        ears(k, SKIN, 52, -2)
    with pose.head(k):
        k.shape(FACE, SKIN["base"], SKIN["line"], 1.0)
        face_shading(k, FACE, FRONT, SKIN, far=(96, 30, 48, 80))
        _features(k, expr, pose)
    with pose.head(k, lift=4):
        hair_mass(k, FRONT, HAIR)
        for d in LOCK_LINES:
            k.taper(d, HAIR["line"], 0.6, op=0.55)
        k.shine(0, -50, 60, 52, 200, 330, 6, 2.4, HAIR["hi"], op=0.85)


def _features(k, expr, pose):
    brow = BROW["sad"] if expr == "sad" else (BROW["up"] if expr == "radiant" else BROW["rest"])
    brows(k, brow, darken(HAIR["base"], 0.35), 2.0, expr, SKIN)
    eyes(k, EYE, expr, SKIN, LASH, 26, 14)
    # a short line for the nose with a touch of shadow beside its tip
    nose(k, "M 4 30 Q 6 38 2 42", "M 0 44 Q 6 43 8 38 Q 9 44 1 45.5 Z", SKIN)
    with k.pose.forward(k, 5):
        line, open_ = MOUTH.get(expr, MOUTH["smile"])
        if open_:
            k.shape(open_, "#8E3440", "#7A2A34", 0.5)
            k.fill("M -10 59.5 Q 0 62.5 10 59 Q 0 60 -10 59.5 Z" if expr == "smile" else
                   "M -12 58.4 Q 0 62 12 57.6 L 11 60 Q 0 63.6 -11 60.6 Z", "#FFFFFF")
        k.taper(line, "#9A4A44", 1.0)
        k.taper("M 13 56 Q 15.5 56.5 16.5 59" if expr in ("smile", "radiant") else "M 0 0", "#9A4A44", 0.5)
    if expr in ("radiant",):
        flush(k, SKIN, 34, 40)


def back(k, bottom):
    sh = dict(base=SHIRT, shade=shadow_of(SHIRT, 0.25), line=line_of(SHIRT, 0.5))
    body = torso(27, 146, 166, bottom)
    k.shape(body, sh["base"], sh["line"])
    with k.clip_to(body):
        k.fill("M 60 130 C 110 150 150 170 170 400 L 170 130 Z", sh["shade"])
        k.shape("M -36 112 Q 0 130 36 112 L 40 100 Q 0 118 -40 100 Z", sh["base"], sh["line"], 0.6)
        k.taper("M 0 130 L 0 %s" % f(bottom), sh["line"], 0.4, op=0.5)
    neck(k, SKIN, 25, 30, 40, 118)
    ears(k, SKIN, 52, -2)
    hair_mass(k, BACK_VIEW, HAIR)
    for d in ("M 0 -116 Q -6 -60 -2 40", "M -30 -100 Q -40 -50 -28 40", "M 30 -104 Q 40 -50 30 40"):
        k.taper(d, HAIR["line"], 0.6, op=0.5)
    k.shine(0, -52, 56, 50, 200, 340, 5, 3.0, HAIR["hi"], op=0.8)
