"""Drawing parameters of the six men and of the heroine."""

# Palette of the game (warm rose).
ROSE = "#E8607A"
DEEP_ROSE = "#C2415C"
BLUSH = "#FBEFF1"
PAPER = "#FFFFFF"
INK = "#3A2E33"
MUTED = "#9A8C92"
LINE = "#E6D7DC"
BADGE = "#F04A4A"
BAD_TONE = "#3B4A6B"
HAPPY_TONE = "#F7A1C4"

SKIN = {"base": "#FDE6DA", "shade": "#F4C9B8", "line": "#C98A78", "blush": "#F58C9C"}

MEN = {
    1: dict(
        name="湊", handle="みなと", colour="#4FA3E0", mascot="shiba",
        hair="tousled", hair_col="#5B3B2C", hair_hi="#8C634C",
        eye=dict(w=15, h=17, tilt=-2, crease=False, iris=("#5E3A26", "#B98456")),
        brow="soft", outfit="hoodie", accessory=None,
        scene="sea",
    ),
    2: dict(
        name="氷室", handle="氷室", colour="#4B5BA6", mascot="cat",
        hair="neat", hair_col="#25262F", hair_hi="#525A78",
        eye=dict(w=15, h=12.5, tilt=-4, crease=True, iris=("#2F3652", "#6F7DB0")),
        brow="straight", outfit="suit", accessory="glasses",
        scene="office",
    ),
    3: dict(
        name="颯太", handle="そーた", colour="#F29A38", mascot="hamster",
        hair="fluffy", hair_col="#C8945D", hair_hi="#EDC48E",
        eye=dict(w=15, h=20, tilt=0, crease=False, iris=("#8A4E17", "#E6A553")),
        brow="high", outfit="bookshop", accessory=None,
        scene="books",
    ),
    4: dict(
        name="千景", handle="千景", colour="#6FAF84", mascot="rabbit",
        hair="wavy", hair_col="#B5A398", hair_hi="#E6D9CF",
        eye=dict(w=15, h=14.5, tilt=3.5, crease=True, iris=("#45604F", "#93B9A0")),
        brow="gentle", outfit="cafe", accessory=None,
        scene="cafe",
    ),
    5: dict(
        name="鷹野", handle="鷹野", colour="#9B4A6E", mascot="owl",
        hair="swept", hair_col="#3A2B29", hair_hi="#6D5551",
        eye=dict(w=15, h=13, tilt=-1, crease=True, iris=("#42262F", "#8C5868")),
        brow="calm", outfit="coat", accessory=None,
        scene="clinic",
    ),
    6: dict(
        name="朔", handle="朔", colour="#8A63C9", mascot="crow",
        hair="long", hair_col="#211C29", hair_hi="#5B4B7C",
        eye=dict(w=15, h=11.5, tilt=-3, crease=False, iris=("#43306A", "#A083DC")),
        brow="sharp", outfit="leather", accessory="earrings",
        scene="stage",
    ),
}

HEROINE = dict(
    name="heroine", colour=ROSE,
    hair="heroine", hair_col="#7B4A3A", hair_hi="#B07B62",
    eye=dict(w=15, h=19, tilt=0, crease=False, iris=("#5E3426", "#C08A66"), lashes=True),
    brow="soft", outfit="blouse", accessory="clip",
)


def man(c):
    return MEN[c]
