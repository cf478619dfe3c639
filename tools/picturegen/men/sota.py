"""真白 颯太, 21, the student at the bookshop under her flat: the youngest of the six, fuller
cheeks and larger eyes but a man's jaw and neck, a big grin; messy light brown hair with
cowlicks; an orange hoodie under the shop's apron."""

from bust import FRONT_ON, nose, brows, eyes, neck, torso, ears, face_shading, flush, hair_mass, shadow_of
from svgkit import darken, lighten, line_of, mirror, edge_path, f

COLOUR = "#F29A38"
SKIN = dict(base="#FDE3D2", shade="#F2BCA6", line="#BA7A66", flush="#F58C94")
HAIR = dict(base="#C48F58", shade="#9A6A3E", hi="#F2CD94", line="#6E4626")
LASH = "#4A2A18"

FACE = ("M -56 -42 C -58 -4 -58 22 -54 40 C -50 58 -34 76 -14 84 Q 0 89 14 84 C 34 76 50 58 54 40 "
        "C 58 22 58 -4 56 -42 C 52 -100 -52 -100 -56 -42 Z")

EYE = dict(upper=[(-15, 2), (-9, -14.5), (8, -15), (16, -4)],
           lower=[(-15, 2), (-6, 12), (9, 11.5), (16, -4)],
           iris=(1.2, -0.4, 9.8, 11.4), iris_col=("#6A3A12", "#E8A050"), lash=1.6, flick=3.2, crease=0)

BACK = ("M -66 30 C -82 -8 -84 -70 -54 -98 C -26 -122 30 -122 58 -98 C 86 -70 82 -8 66 30 "
        "C 58 40 46 44 38 42 L -38 42 C -46 44 -58 40 -66 30 Z")

# a full, messy mop: locks curling out at the sides, two cowlicks on the crown
CROWN = ([(-60, 20), (-72, 0), (-66, -14), (-82, -30), (-70, -44), (-84, -64), (-64, -74), (-70, -98), (-46, -98),
          (-40, -118), (-18, -108), (-6, -126), (10, -110), (30, -124), (38, -104), (62, -106), (62, -84),
          (84, -70), (70, -54), (84, -34), (68, -20), (74, 0), (62, 20)],
         [0.08, -0.16, 0.16, -0.16, 0.16, -0.16, 0.16, -0.16, 0.16, -0.16, 0.16, -0.16, 0.16, -0.16, 0.16, -0.16,
          0.16, -0.16, 0.16, -0.16, 0.16, -0.08])
FRINGE = ([(62, 20), (56, -12), (50, 2), (44, -26), (34, -2), (26, -30), (14, -4), (6, -32), (-6, -2),
           (-14, -30), (-26, -4), (-36, -28), (-48, 0), (-54, -14), (-60, 20)],
          [0.14, -0.18, 0.2, -0.18, 0.2, -0.18, 0.2, -0.18, 0.2, -0.18, 0.2, -0.18, 0.16, -0.12])
NAPE = ([(62, 20), (58, 44), (42, 46), (30, 40), (16, 50), (2, 40), (-12, 50), (-26, 40), (-40, 48), (-58, 44),
         (-60, 20)], [0.12, 0.14, -0.14, 0.16, -0.16, 0.16, -0.16, 0.14, 0.12, 0.1])
FRONT = "M -60 20 " + edge_path(*CROWN) + " " + edge_path(*FRINGE) + " Z"
BACK_VIEW = "M -60 20 " + edge_path(*CROWN) + " " + edge_path(*NAPE) + " Z"
COWLICKS = ["M -4 -116 Q -10 -140 8 -150 Q 0 -138 4 -116 Z", "M 6 -114 Q 18 -138 34 -136 Q 18 -130 12 -112 Z"]
LOCK_LINES = ["M 0 -112 Q -4 -80 -8 -52", "M -28 -102 Q -30 -76 -24 -50", "M 30 -104 Q 30 -78 24 -52",
              "M -54 -82 Q -58 -56 -52 -34", "M 56 -84 Q 60 -58 54 -36"]

BROW = {"rest": "M 11 -14 Q 25 -21 41 -16", "sad": "M 11 -17 Q 25 -19 40 -11", "up": "M 11 -16 Q 25 -23 41 -18"}
MOUTH = {
    "smile": ("M -17 56 Q 0 63 17 55", "M -16 56.5 Q 0 76 16 55.5 Q 0 62.5 -16 56.5 Z"),
    "gentle": ("M -11 60 Q 0 66 11 59", None),
    "sad": ("M -9 64 Q 0 60 9 64", None),
    "radiant": ("M -18 55 Q 0 62 18 54", "M -17 55.5 Q 0 80 17 54.5 Q 0 61.5 -17 55.5 Z"),
}
HOODIE = "#F29A38"
APRON = "#3E5A74"


def front(k, expr, bottom, pose=FRONT_ON):
    with pose.head(k, -0.3):
        hair_mass(k, BACK_VIEW if pose.turn else BACK, HAIR if pose.turn else dict(HAIR, base=HAIR["shade"]))
    with pose.body(k):
        hd = dict(base=HOODIE, shade=shadow_of(HOODIE, 0.28), line=line_of(HOODIE, 0.5))
        body = torso(26, 142, 168, bottom, slope=0.45, drop=30)
        # the hood lies round the back of his neck
        k.shape("M -64 122 C -72 100 -40 84 0 84 C 40 84 72 100 64 122 Z", hd["shade"], hd["line"], 0.8)
    with pose.neck(k):
        neck(k, SKIN, 23, 27, 56, 122, adam=0.5, jaw=FACE)
    with pose.body(k):
        k.shape(body, hd["base"], hd["line"])
        with k.clip_to(body):
            k.fill("M 60 130 C 110 150 150 170 170 400 L 170 130 Z", hd["shade"])
            k.shape("M -34 108 Q 0 142 34 108 L 40 116 Q 0 158 -40 116 Z", lighten(HOODIE, 0.1), hd["line"], 0.6)
            for sx in (1, -1):
                k.taper("M %s 128 Q %s 160 %s 188" % (f(sx * 12), f(sx * 14), f(sx * 12)), "#FFFFFF", 1.4, profile="flat")
                k.circle(sx * 12, 190, 2.6, "#E9EEF2")
            # the apron: straps over the shoulders, the bib with the shop's pocket
            ap = dict(base=APRON, shade=shadow_of(APRON, 0.25), line="#22344A")
            for sx in (1, -1):
                strap = "M 40 %s L 54 %s L 82 126 L 70 122 Z" % (f(bottom), f(bottom))
                k.shape(strap if sx > 0 else mirror(strap), ap["base"], ap["line"], 0.7)
            k.shape("M -50 196 L 50 196 L 58 %s L -58 %s Z" % (f(bottom + 4), f(bottom + 4)), ap["base"], ap["line"], 0.8)
            k.fill("M 30 196 L 50 196 L 58 %s L 36 %s Z" % (f(bottom + 4), f(bottom + 4)), ap["shade"])
            k.shape("M -30 222 L 2 222 L 2 250 L -30 250 Z", darken(APRON, 0.08), ap["line"], 0.5)
            k.shape("M -24 218 L -20 218 L -20 238 L -24 238 Z", "#F29A38", "#9A5A20", 0.4)
            k.taper("M -118 196 Q -110 236 -112 %s" % f(bottom), hd["line"], 0.45, op=0.6)
    with pose.head(k, 0.0):
        ears(k, SKIN, 54, 0)
    with pose.head(k):
        k.shape(FACE, SKIN["base"], SKIN["line"], 1.0)
        face_shading(k, FACE, FRONT, SKIN, far=(98, 30, 46, 74))
        _features(k, expr, pose)
    with pose.head(k, lift=4):
        for d in COWLICKS:
            k.shape(d, HAIR["base"], HAIR["line"], 0.8)
        hair_mass(k, FRONT, HAIR)
        for d in LOCK_LINES:
            k.taper(d, HAIR["line"], 0.6, op=0.5)
        k.shine(0, -50, 62, 52, 205, 330, 6, 2.4, HAIR["hi"], op=0.9)


def _features(k, expr, pose):
    brow = BROW["sad"] if expr == "sad" else (BROW["up"] if expr in ("radiant", "smile") else BROW["rest"])
    brows(k, brow, darken(HAIR["base"], 0.4), 1.8, expr, SKIN)
    eyes(k, EYE, expr, SKIN, LASH, 27, 12)
    nose(k, "M 3 32 Q 5 37 1 40", "M 0 41.5 Q 5 41 7 37 Q 8 42 1 43 Z", SKIN)
    with k.pose.forward(k, 5):
        line, open_ = MOUTH.get(expr, MOUTH["smile"])
        if open_:
            k.shape(open_, "#8E3440", "#7A2A34", 0.5)
            k.fill("M -13 57 Q 0 62 13 56 L 12 58.6 Q 0 64.6 -12 59.6 Z", "#FFFFFF")
            k.fill("M -7 68 Q 0 64 7 68 Q 4 72 0 72 Q -4 72 -7 68 Z", "#E2707C")
        k.taper(line, "#9A4A44", 1.0)
    if expr == "radiant":
        flush(k, SKIN, 34, 36)


def back(k, bottom):
    hd = dict(base=HOODIE, shade=shadow_of(HOODIE, 0.28), line=line_of(HOODIE, 0.5))
    neck(k, SKIN, 23, 27, 40, 116)
    body = torso(26, 142, 168, bottom, slope=0.45, drop=30)
    k.shape(body, hd["base"], hd["line"])
    with k.clip_to(body):
        k.fill("M 60 130 C 110 150 150 170 170 400 L 170 130 Z", hd["shade"])
        k.shape("M -60 112 C -64 160 -30 190 0 190 C 30 190 64 160 60 112 C 30 124 -30 124 -60 112 Z",
                hd["shade"], hd["line"], 0.7)
        for sx in (1, -1):
            k.taper("M %s 150 L %s %s" % (f(sx * 40), f(-sx * 30), f(bottom)), APRON, 2.2, profile="flat")
    ears(k, SKIN, 54, 0)
    for d in COWLICKS:
        k.shape(d, HAIR["base"], HAIR["line"], 0.8)
    hair_mass(k, BACK_VIEW, HAIR)
    for d in ("M 0 -116 Q -6 -60 -2 40", "M -32 -100 Q -42 -50 -30 40", "M 32 -104 Q 42 -50 30 40"):
        k.taper(d, HAIR["line"], 0.6, op=0.5)
    k.shine(0, -50, 60, 52, 200, 340, 6, 2.4, HAIR["hi"], op=0.85)
