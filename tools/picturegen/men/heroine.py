"""The heroine, the player: drawn only from behind, turned a little towards him, so that in a
picture with him it is always his face the player sees. Long soft brown hair, half up with a rose
ribbon, tucked behind the ear on his side so that the line of her cheek shows; a cream cardigan
over a pink blouse."""

from bust import neck, torso, hair_mass, shadow_of
from svgkit import darken, lighten, line_of, mirror, edge_path, f

SKIN = dict(base="#FDE6DA", shade="#F2C4B4", line="#C08A7A", flush="#F58C9C")
HAIR = dict(base="#7E4C3A", shade="#5C3428", hi="#C99478", line="#3E2218")
CARDIGAN = "#EDCFCB"
BLOUSE = "#F6B3C2"
RIBBON = "#E8607A"

# the back of her head and the hair falling to her shoulder blades in soft waves; on the right
# (the side she turns to) it is tucked behind the ear
HAIR_BACK = ("M -58 -40 C -62 -94 62 -96 60 -42 C 60 -30 54 -22 48 -16 C 46 4 54 22 62 44 "
             "C 72 70 64 96 74 124 " + edge_path(
                 [(74, 124), (60, 150), (54, 134), (40, 158), (30, 140), (14, 160), (2, 142), (-12, 158),
                  (-24, 140), (-40, 156), (-50, 136), (-68, 148)],
                 [0.16, -0.2, 0.18, -0.2, 0.18, -0.2, 0.18, -0.2, 0.18, -0.2, 0.16]) +
             " C -76 120 -66 96 -74 66 C -80 38 -66 4 -58 -40 Z")
# the strands gathered up into the ribbon
GATHER = ["M -52 -52 Q -30 -48 -6 -40", "M -40 -76 Q -22 -58 -4 -44", "M 48 -60 Q 26 -50 6 -40",
          "M 34 -82 Q 18 -60 4 -44", "M -4 -90 Q -2 -66 0 -46"]
WAVES = ["M -6 -34 C -12 10 6 50 -4 96 C -8 120 4 134 2 150", "M -34 -30 C -44 10 -34 50 -46 90 C -52 112 -40 128 -44 150",
         "M 22 -32 C 16 6 34 46 26 90 C 22 114 34 130 30 148", "M -56 -10 C -64 30 -56 70 -66 110",
         "M 46 30 C 56 60 50 90 62 120"]
BOW = ("M 0 -42 C -10 -58 -30 -60 -30 -46 C -30 -34 -12 -34 0 -42 Z",
       "M 0 -42 C 10 -58 30 -60 30 -46 C 30 -34 12 -34 0 -42 Z")
TAILS = ("M -2 -40 C -8 -26 -12 -12 -16 0 L -8 -2 C -4 -14 -1 -28 0 -40 Z",
         "M 2 -40 C 8 -26 14 -14 18 -2 L 10 0 C 6 -14 2 -28 0 -40 Z")


def back(k, bottom):
    neck(k, SKIN, 20, 24, 40, 112)
    # the cardigan over her shoulders, the blouse's collar at the nape
    body = torso(22, 120, 156, bottom, slope=0.5, drop=20)
    cd = dict(base=CARDIGAN, shade=shadow_of(CARDIGAN, 0.22), line=line_of(CARDIGAN, 0.45))
    k.shape(body, cd["base"], cd["line"])
    with k.clip_to(body):
        k.fill("M 50 130 C 100 150 130 170 150 400 L 150 130 Z", cd["shade"])
        k.fill("M -150 130 C -110 150 -100 200 -96 400 L -150 400 Z", cd["shade"], op=0.5)
        # the ribbed seams at the shoulders
        for sx in (1, -1):
            k.taper("M %s 140 Q %s 180 %s %s" % (f(sx * 92), f(sx * 100), f(sx * 104), f(bottom)), cd["line"], 0.5,
                    op=0.6)
    k.shape("M -30 108 Q 0 126 30 108 L 34 98 Q 0 114 -34 98 Z", BLOUSE, line_of(BLOUSE, 0.45), 0.6)
    # her ear and the line of her cheek, on the side she turns to
    ear = "M 44 -14 C 54 -20 60 -12 58 0 C 57 10 52 16 46 18 C 44 8 43 -4 44 -14 Z"
    k.shape("M 40 -20 C 56 -10 62 16 58 40 C 56 52 50 60 42 62 L 36 20 Z", SKIN["base"], SKIN["line"], 0.7)
    k.fill("M 40 -20 C 50 -12 54 4 54 18 L 40 20 Z", SKIN["shade"], op=0.6)
    k.shape(ear, SKIN["base"], SKIN["line"], 0.7)
    k.fill("M 47 -10 C 53 -12 55 -4 54 4 C 53 10 50 13 48 14 Z", SKIN["shade"], op=0.8)
    k.ellipse(54, 30, 6, 3, SKIN["flush"], op=0.25)
    # the tip of her lashes past the cheek
    k.taper("M 56 2 Q 60 0 62 -3", HAIR["line"], 0.6)
    hair_mass(k, HAIR_BACK, HAIR, inset=(-2, -5, 0.975))
    for d in WAVES:
        k.taper(d, HAIR["line"], 0.6, op=0.45)
    for d in WAVES[:3]:
        with k.cv.tf(6, 4):
            k.taper(d, HAIR["hi"], 0.9, op=0.35)
    for d in GATHER:
        k.taper(d, HAIR["line"], 0.55, op=0.55)
    k.shine(0, -46, 50, 40, 200, 340, 6, 2.2, HAIR["hi"], op=0.8)
    # the ribbon
    for d in TAILS:
        k.shape(d, darken(RIBBON, 0.08), darken(RIBBON, 0.4), 0.6)
    for d in BOW:
        k.shape(d, RIBBON, darken(RIBBON, 0.4), 0.7)
    k.taper("M -24 -48 Q -14 -52 -6 -44", lighten(RIBBON, 0.45), 0.7, op=0.8)
    k.taper("M 24 -48 Q 14 -52 6 -44", darken(RIBBON, 0.25), 0.6, op=0.7)
    k.ellipse(0, -42, 5, 6, darken(RIBBON, 0.12))
    k.circle(-1.5, -44, 1.6, "#FFFFFF", op=0.7)


def front(k, expr, bottom, pose=None):
    back(k, bottom)
