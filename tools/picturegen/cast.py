"""The palette of the game and the six men's names and signature colours."""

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


# The six men: the names and colours the pictures use. How each one is drawn is his own module
# in men/.
MEN = {
    1: dict(name="湊", handle="みなと", colour="#4FA3E0", mascot="shiba", scene="sea"),
    2: dict(name="氷室", handle="氷室", colour="#4B5BA6", mascot="cat", scene="office"),
    3: dict(name="颯太", handle="そーた", colour="#F29A38", mascot="hamster", scene="books"),
    4: dict(name="千景", handle="千景", colour="#6FAF84", mascot="rabbit", scene="cafe"),
    5: dict(name="鷹野", handle="鷹野", colour="#9B4A6E", mascot="owl", scene="clinic"),
    6: dict(name="朔", handle="朔", colour="#8A63C9", mascot="crow", scene="stage"),
}


def man(c):
    return MEN[c]
