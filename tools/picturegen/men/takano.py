"""鷹野 玲司, 35, the internist of the neighbourhood clinic: the oldest, a longer face with a
squarer jaw, calm half-lidded eyes under a heavy brow and faint lines beside the mouth; short,
neat, very dark brown hair off the forehead; a white coat over a dark shirt."""

from bust import FRONT_ON, nose, brows, eyes, neck, torso, ears, face_shading, flush, hair_mass, shadow_of
from svgkit import darken, lighten, line_of, mirror, edge_path, f

COLOUR = "#9B4A6E"
SKIN = dict(base="#F6DACA", shade="#E2B2A0", line="#A06A5A", flush="#E8848E")
HAIR = dict(base="#33282A", shade="#21191B", hi="#7A6266", line="#140E10")
LASH = "#221A1C"

FACE = ("M -53 -48 C -55 -10 -55 18 -52 44 C -50 62 -38 84 -18 96 Q 0 101 18 96 C 38 84 50 62 52 44 "
        "C 55 18 55 -10 53 -48 C 49 -106 -49 -106 -53 -48 Z")

EYE = dict(upper=[(-14, 2), (-7, -10), (8, -10.5), (16, -2)],
           lower=[(-14, 2), (-5, 8), (9, 7.5), (16, -2)],
           iris=(1.2, 0.8, 8.2, 9.4), iris_col=("#3E2230", "#9A6276"), lash=1.6, flick=3.6, crease=5.2, lid=0.1)

BACK = ("M -58 14 C -70 -20 -72 -76 -48 -100 C -24 -120 30 -120 54 -100 C 76 -76 72 -20 58 14 "
        "C 52 24 44 28 36 26 L -36 26 C -44 28 -52 24 -58 14 Z")

# short and neat, combed up and back off a high forehead; one lock falls loose
CROWN = ([(-54, 0), (-56, -34), (-62, -70), (-57, -100), (-38, -120), (-12, -130), (16, -132), (42, -124),
          (60, -104), (62, -72), (56, -40), (55, 2)],
         [0.04, 0.06, 0.08, -0.05, 0.08, -0.05, 0.08, -0.05, 0.08, 0.04, 0.04])
FRINGE = ([(57, 2), (54, -30), (50, -48), (40, -60), (26, -66), (12, -68), (-4, -70), (-20, -68), (-34, -62),
           (-46, -52), (-52, -34), (-54, 0)],
          [0.04, 0.06, -0.08, 0.06, -0.06, 0.06, -0.06, 0.06, -0.06, 0.04, 0.04])
NAPE = ([(57, 2), (52, 20), (36, 26), (18, 22), (0, 26), (-18, 22), (-36, 26), (-52, 20), (-54, 0)],
        [0.06, 0.06, -0.05, 0.05, -0.05, 0.05, 0.06, 0.06])
FRONT = "M -54 0 " + edge_path(*CROWN) + " " + edge_path(*FRINGE) + " Z"
BACK_VIEW = "M -54 0 " + edge_path(*CROWN) + " " + edge_path(*NAPE) + " Z"
LOOSE = "M 6 -76 Q 14 -60 8 -40 Q 20 -58 14 -76 Z"
LOCK_LINES = ["M -30 -66 Q -20 -96 10 -112", "M -8 -70 Q 4 -98 34 -110", "M 14 -68 Q 30 -90 54 -92",
              "M 34 -62 Q 50 -76 60 -70", "M -44 -56 Q -46 -84 -26 -104"]

BROW = {"rest": "M 9 -3 Q 24 -8 43 -5", "sad": "M 9 -6 Q 24 -7 42 -1", "up": "M 9 -5 Q 24 -10 43 -7"}
MOUTH = {
    "smile": ("M -11 66 Q 0 70 11 65", None),
    "gentle": ("M -10 66.5 Q 0 69.5 10 66", None),
    "sad": ("M -9 68 Q 0 66 9 68", None),
    "radiant": ("M -13 64.5 Q 0 69 13 64", "M -12 65 Q 0 76 12 64.5 Q 0 68.5 -12 65 Z"),
}
COAT = "#F6F7FA"
SHIRT = "#3A2E3C"


def front(k, expr, bottom, pose=FRONT_ON):
    with pose.head(k, -0.3):
        hair_mass(k, BACK_VIEW if pose.turn else BACK, HAIR if pose.turn else dict(HAIR, base=HAIR["shade"]))
    with pose.neck(k):
        neck(k, SKIN, 26, 31, 60, 124, adam=1.3, jaw=FACE)
    with pose.body(k):
        body = torso(29, 162, 166, bottom, slope=0.55, drop=20)
        k.shape(body, COAT, "#8E94A6")
        with k.clip_to(body):
            k.fill("M 70 130 C 120 150 150 170 170 400 L 170 130 Z", "#DADDE8")
            k.shape("M -30 102 L 30 102 L 6 %s L -6 %s Z" % (f(bottom + 4), f(bottom + 4)), SHIRT, "#1E1820", 0.6)
            k.fill("M -30 102 L 30 102 L 26 110 Q 0 122 -26 110 Z", SKIN["base"])
            k.fill("M -28 102 L 28 102 L 24 108 Q 0 100 -24 108 Z", SKIN["shade"])
            k.shape("M -28 106 L -10 126 L -22 134 L -34 114 Z", "#4A3C4C", "#1E1820", 0.5)
            k.shape("M 28 106 L 10 126 L 22 134 L 34 114 Z", "#4A3C4C", "#1E1820", 0.5)
            for sx in (1, -1):
                lapel = "M 30 100 L 58 112 L 46 164 L 62 176 L 14 %s L 8 %s L 32 140 Z" % (f(bottom + 4), f(bottom + 4))
                k.shape(lapel if sx > 0 else mirror(lapel), "#FFFFFF", "#8E94A6", 0.7)
            k.fill("M 46 164 L 62 176 L 14 %s L 24 %s Z" % (f(bottom + 4), f(bottom + 4)), "#E2E5EE")
            # the stethoscope round his neck
            k.taper("M -36 108 C -60 140 -50 186 -26 204", "#5E6478", 1.6, profile="flat")
            k.taper("M 36 108 C 60 140 54 172 48 192", "#5E6478", 1.6, profile="flat")
            k.cv.circle(48, 198, 8, k.L("#C9CDD8"), k.L("#5E6478"), k.lw * 0.8)
            k.shape("M 78 206 L 98 206 L 98 211 L 78 211 Z", COLOUR, darken(COLOUR, 0.4), 0.4)
            k.taper("M -122 200 Q -114 240 -116 %s" % f(bottom), "#8E94A6", 0.45, op=0.6)
    with pose.head(k, 0.0):
        ears(k, SKIN, 51, -2)
    with pose.head(k):
        k.shape(FACE, SKIN["base"], SKIN["line"], 1.0)
        face_shading(k, FACE, FRONT, SKIN, far=(94, 30, 46, 86), fringe_drop=5)
        _features(k, expr, pose)
    with pose.head(k, lift=4):
        hair_mass(k, FRONT, HAIR)
        k.shape(LOOSE, HAIR["base"], HAIR["line"], 0.5)
        for d in LOCK_LINES:
            k.taper(d, HAIR["line"], 0.6, op=0.6)
        k.shine(0, -56, 54, 52, 215, 320, 5, 2.0, HAIR["hi"], op=0.8)


def _features(k, expr, pose):
    brow = BROW["sad"] if expr == "sad" else (BROW["up"] if expr == "radiant" else BROW["rest"])
    brows(k, brow, "#241A1C", 2.6, expr, SKIN)
    eyes(k, EYE, expr, SKIN, LASH, 26, 16)
    # the fold under the eyes and the lines beside the mouth of a man of thirty-five
    for side in (1, -1):
        with k.cv.tf(0, 0, sx=side, sy=1):
            k.taper("M 16 29 Q 26 32 36 28", SKIN["line"], 0.35, op=0.5)
            k.taper("M 18 50 Q 22 58 19 66", SKIN["line"], 0.45, op=0.55)
    nose(k, "M 4 30 L 6 42 Q 5 46 0 46", "M 0 47.5 Q 6 47 8 42 Q 9 48 1 49 Z", SKIN)
    with k.pose.forward(k, 5):
        line, open_ = MOUTH.get(expr, MOUTH["smile"])
        if open_:
            k.shape(open_, "#8A3440", "#7A2A34", 0.5)
            k.fill("M -10 65.4 Q 0 68.4 10 65 L 9 67 Q 0 70 -9 67.4 Z", "#FFFFFF")
        k.taper(line, "#94504E", 0.9)
        k.taper("M -4 74 Q 0 75 4 74", SKIN["line"], 0.4, op=0.6)
    if expr == "radiant":
        flush(k, SKIN, 33, 42, 0.6)


def back(k, bottom):
    neck(k, SKIN, 26, 31, 40, 118)
    body = torso(29, 162, 166, bottom, slope=0.55, drop=20)
    k.shape(body, COAT, "#8E94A6")
    with k.clip_to(body):
        k.fill("M 70 130 C 120 150 150 170 170 400 L 170 130 Z", "#DADDE8")
        k.shape("M -34 110 Q 0 124 34 110 L 36 98 Q 0 112 -36 98 Z", "#FFFFFF", "#8E94A6", 0.6)
        k.taper("M 0 124 L 0 %s" % f(bottom), "#8E94A6", 0.5, profile="flat")
    ears(k, SKIN, 51, -2)
    hair_mass(k, BACK_VIEW, HAIR)
    for d in ("M -10 -118 Q -14 -40 -8 22", "M 20 -116 Q 30 -40 22 22", "M -36 -104 Q -48 -40 -36 20"):
        k.taper(d, HAIR["line"], 0.6, op=0.5)
    k.shine(0, -56, 54, 52, 205, 335, 5, 2.0, HAIR["hi"], op=0.8)
