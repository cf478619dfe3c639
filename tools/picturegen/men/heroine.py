"""The heroine, the player: drawn only from behind or turned away, so that in a picture with him
it is always his face the player sees. Long brown hair with a rose clip, a soft pink blouse."""

from bust import neck, torso, ears, hair_mass, shadow_of
from svgkit import darken, lighten, line_of, mirror, edge_path, f

SKIN = dict(base="#FDE6DA", shade="#F2C4B4", line="#C08A7A", flush="#F58C9C")
HAIR = dict(base="#7B4A3A", shade="#5A3428", hi="#C08A6A", line="#3E2218")
BLOUSE = "#F6B3C2"

HAIR_BACK = ("M -60 -40 C -66 -96 66 -96 60 -40 C 66 0 70 60 66 120 " + edge_path(
    [(66, 120), (50, 142), (36, 128), (20, 146), (4, 130), (-12, 146), (-28, 130), (-44, 144), (-60, 124),
     (-66, 120)], [0.1, -0.12, 0.12, -0.12, 0.12, -0.12, 0.12, -0.1, 0.06]) + " C -70 60 -66 0 -60 -40 Z")


def back(k, bottom):
    neck(k, SKIN, 20, 24, 40, 112)
    body = torso(22, 122, 156, bottom, slope=0.5, drop=20)
    k.shape(body, BLOUSE, line_of(BLOUSE, 0.45))
    with k.clip_to(body):
        k.fill("M 50 130 C 100 150 130 170 150 400 L 150 130 Z", shadow_of(BLOUSE, 0.2))
    ears(k, SKIN, 48, 0, 0.9)
    hair_mass(k, HAIR_BACK, HAIR)
    for d in ("M 0 -86 Q -6 0 -4 130", "M -30 -76 Q -44 0 -40 126", "M 30 -76 Q 44 0 40 126"):
        k.taper(d, HAIR["line"], 0.6, op=0.45)
    k.shine(0, -44, 52, 44, 205, 335, 5, 2.2, HAIR["hi"], op=0.8)
    # her clip, a small rose bow
    k.shape("M 26 -62 L 46 -70 L 48 -62 L 28 -56 Z", "#E8607A", "#B8405A", 0.6)
    k.circle(37, -63, 2.6, "#FFFFFF")


def front(k, expr, bottom):
    back(k, bottom)
