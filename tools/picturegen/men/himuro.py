"""氷室 理人, 32, her team lead: a narrow face with a firm jaw, sharp upturned eyes behind
rectangular glasses, thin lips; black hair neatly parted with a few strands loose; a dark suit,
the tie loosened after hours."""

from bust import FRONT_ON, nose, brows, eyes, neck, torso, ears, face_shading, flush, hair_mass, shadow_of
from svgkit import darken, lighten, line_of, mirror, edge_path, f

COLOUR = "#4B5BA6"
SKIN = dict(base="#F8DFD0", shade="#E6B8A8", line="#A66F62", flush="#EE8C98")
HAIR = dict(base="#272A36", shade="#171820", hi="#6A7698", line="#0E0F14")
LASH = "#1A1A24"

FACE = ("M -50 -46 C -52 -8 -52 18 -48 42 C -44 58 -30 80 -12 93 Q 0 98 12 93 C 30 80 44 58 48 42 "
        "C 52 18 52 -8 50 -46 C 46 -104 -46 -104 -50 -46 Z")

EYE = dict(upper=[(-13, 3), (-6, -8.5), (8, -11), (16, -7)],
           lower=[(-13, 3), (-4, 7.5), (10, 6), (16, -7)],
           iris=(1.8, -1.2, 7.8, 9.2), iris_col=("#2A3050", "#7684B8"), lash=1.7, flick=4.6, flick_dy=-3,
           crease=3.8)

BACK = ("M -58 20 C -70 -14 -72 -70 -48 -94 C -24 -114 30 -114 52 -94 C 74 -70 72 -14 58 20 "
        "C 50 30 40 34 32 32 L -32 32 C -40 34 -50 30 -58 20 Z")

# parted on the left of the picture; the long side sweeps across to the right temple
CROWN = ([(-54, 8), (-56, -30), (-54, -64), (-44, -92), (-20, -108), (16, -120), (50, -114), (72, -90),
          (80, -56), (84, -22), (72, -30), (66, -8), (58, 10)],
         [0.03, 0.04, 0.05, 0.04, 0.03, 0.04, 0.06, 0.05, 0.04, -0.1, 0.06, 0.03])
FRINGE = ([(58, 10), (54, -20), (46, -32), (50, -14), (40, -30), (28, -44), (34, -36), (14, -52), (-4, -60),
           (-20, -66), (-30, -56), (-40, -46), (-48, -30), (-52, -14), (-54, 8)],
          [0.04, -0.1, 0.12, -0.1, 0.06, 0.1, 0.08, 0.06, 0.06, 0.1, -0.06, -0.06, -0.05, -0.04])
NAPE = ([(58, 10), (52, 30), (34, 36), (18, 32), (0, 36), (-18, 32), (-34, 36), (-52, 30), (-54, 8)],
        [0.08, 0.08, -0.06, 0.06, -0.06, 0.06, 0.08, 0.08])
FRONT = "M -54 8 " + edge_path(*CROWN) + " " + edge_path(*FRINGE) + " Z"
BACK_VIEW = "M -54 8 " + edge_path(*CROWN) + " " + edge_path(*NAPE) + " Z"
LOOSE = ["M -14 -68 Q -8 -48 -12 -26 Q -4 -46 -8 -66 Z", "M -4 -64 Q 4 -46 2 -32 Q 8 -48 2 -62 Z"]
LOCK_LINES = ["M -20 -104 Q 10 -86 44 -40", "M -12 -108 Q 24 -92 54 -58", "M -24 -100 Q -44 -80 -50 -40",
              "M -18 -96 Q 4 -70 26 -48"]

BROW = {"rest": "M 9 -4 L 42 -9", "sad": "M 9 -7 Q 24 -8 41 -4", "up": "M 9 -6 L 42 -11"}
MOUTH = {
    "smile": ("M -10 63 Q 2 65.5 12 60.5", None),
    "gentle": ("M -9 63 Q 0 65.5 9 62.5", None),
    "sad": ("M -8 65 Q 0 63 8 65", None),
    "radiant": ("M -12 61 Q 0 65 12 60", "M -11 61.4 Q 0 71 11 60.6 Q 0 64.4 -11 61.4 Z"),
}
JACKET = "#2D3350"
SHIRT = "#F4F6FA"


def _glasses(k):
    frame = "#23263A"
    for side in (1, -1):
        lens = "M 9 4 L 43 2 Q 45 2 45 5 L 43 22 Q 42.6 24 40 24 L 12 25 Q 9 25 9 22 Z"
        d = lens if side > 0 else mirror(lens)
        k.fill(d, "#DDE6FF", op=0.18)
        k.cv.path(d, None, k.L(frame), k.lw * 0.75)
        k.taper("M %s 7 L %s 15" % (f(side * 34), f(side * 39)), "#FFFFFF", 0.6, op=0.7)
        k.taper("M %s 4 L %s 1" % (f(side * 44), f(side * 52)), frame, 0.7, profile="flat")
    k.taper("M -9 8 Q 0 5 9 8", frame, 0.6, profile="flat")


def front(k, expr, bottom, pose=FRONT_ON):
    with pose.head(k, -0.3):
        hair_mass(k, BACK_VIEW if pose.turn else BACK, HAIR if pose.turn else dict(HAIR, base=HAIR["shade"]))
    with pose.neck(k):
        neck(k, SKIN, 23, 28, 58, 124, adam=1.0, jaw=FACE)
    with pose.body(k):
        body = torso(26, 156, 156, bottom, slope=0.8, drop=8, arm=4)
        jk = dict(base=JACKET, shade=shadow_of(JACKET, 0.3), line="#141728")
        k.shape(body, jk["base"], jk["line"])
        with k.clip_to(body):
            k.fill("M 70 130 C 120 150 150 170 170 400 L 170 130 Z", jk["shade"])
            shirt = "M -30 100 L 30 100 L 4 %s L -4 %s Z" % (f(bottom + 4), f(bottom + 4))
            k.shape("M -32 100 L 32 100 L 40 %s L -40 %s Z" % (f(bottom + 4), f(bottom + 4)), SHIRT, "#9AA3B8", 0.6)
            # an open collar, the tie pulled loose
            k.shape("M -26 104 L -8 132 L -28 138 Z", "#FFFFFF", "#9AA3B8", 0.6)
            k.shape("M 26 104 L 8 132 L 28 138 Z", "#FFFFFF", "#9AA3B8", 0.6)
            k.shape("M -6 132 L 8 130 L 6 142 L -4 143 Z", COLOUR, darken(COLOUR, 0.4), 0.6)
            k.shape("M -4 143 L 6 142 L 14 %s L 2 %s L -8 %s Z" % (f(bottom + 4), f(bottom + 8), f(bottom + 4)), COLOUR,
                    darken(COLOUR, 0.4), 0.6)
            k.fill("M 2 143 L 6 142 L 14 %s L 8 %s Z" % (f(bottom + 4), f(bottom + 6)), darken(COLOUR, 0.25))
            for sx in (1, -1):
                lapel = "M 28 100 L 54 110 L 44 156 L 58 166 L 12 %s L 6 %s L 30 140 Z" % (f(bottom + 4), f(bottom + 4))
                d = lapel if sx > 0 else mirror(lapel)
                k.shape(d, "#3A4266", jk["line"], 0.7)
            k.fill(mirror("M 44 156 L 58 166 L 12 %s L 20 %s Z" % (f(bottom + 4), f(bottom + 4))), jk["shade"], op=0.5)
            k.taper("M -120 200 Q -112 240 -114 %s" % f(bottom), "#141728", 0.45, op=0.6)
    with pose.head(k, 0.0):
        ears(k, SKIN, 48, 0)
    with pose.head(k):
        k.shape(FACE, SKIN["base"], SKIN["line"], 1.0)
        face_shading(k, FACE, FRONT, SKIN, far=(88, 30, 44, 84))
        _features(k, expr, pose)
    with pose.head(k, lift=4):
        hair_mass(k, FRONT, HAIR)
        for d in LOOSE:
            k.shape(d, HAIR["base"], HAIR["line"], 0.5)
        for d in LOCK_LINES:
            k.taper(d, HAIR["line"], 0.6, op=0.6)
        k.shine(0, -52, 56, 50, 215, 325, 5, 2.2, HAIR["hi"], op=0.8)
        _glasses(k)


def _features(k, expr, pose):
    brow = BROW["sad"] if expr == "sad" else (BROW["up"] if expr == "radiant" else BROW["rest"])
    brows(k, brow, "#1C1C26", 2.1, expr, SKIN)
    eyes(k, EYE, expr, SKIN, LASH, 26, 14)
    nose(k, "M 4 30 L 5 40 Q 4 43 0 43", "M 0 44.5 Q 5 44 7 40 Q 8 45 1 46 Z", SKIN)
    with k.pose.forward(k, 5):
        line, open_ = MOUTH.get(expr, MOUTH["smile"])
        if open_:
            k.shape(open_, "#8A3440", "#7A2A34", 0.5)
            k.fill("M -9 61.8 Q 0 64.2 9 61.2 L 8.5 62.8 Q 0 65.4 -8.5 63.2 Z", "#FFFFFF")
        k.taper(line, "#95505A", 0.9)
        k.taper("M -4 70 Q 0 71 4 70", SKIN["line"], 0.4, op=0.6)
    if expr == "radiant":
        flush(k, SKIN, 33, 40, 0.8)


def back(k, bottom):
    neck(k, SKIN, 23, 28, 40, 118)
    body = torso(26, 156, 156, bottom, slope=0.8, drop=8, arm=4)
    k.shape(body, JACKET, "#141728")
    with k.clip_to(body):
        k.fill("M 70 130 C 120 150 150 170 170 400 L 170 130 Z", shadow_of(JACKET, 0.3))
        k.shape("M -30 110 Q 0 124 30 110 L 32 100 Q 0 112 -32 100 Z", "#FFFFFF", "#9AA3B8", 0.6)
        k.taper("M 0 130 L 0 %s" % f(bottom), "#141728", 0.5, op=0.6)
    ears(k, SKIN, 48, 0)
    hair_mass(k, BACK_VIEW, HAIR)
    for d in ("M -20 -108 Q -10 -40 -4 30", "M 16 -108 Q 30 -40 24 30", "M -40 -96 Q -52 -40 -40 28"):
        k.taper(d, HAIR["line"], 0.6, op=0.5)
    k.shine(0, -50, 54, 50, 205, 335, 5, 2.2, HAIR["hi"], op=0.8)
