"""Every picture of the game, composed from people, mascots and scenes."""

import math
import random

from svgkit import Canvas, lighten, darken, line_of, cold, f
from cast import MEN, ROSE, DEEP_ROSE, INK, MUTED, LINE, BAD_TONE, HAPPY_TONE
from bust import Look
import men
import mascots
import scenes

# Sizes in game units.
FACE = (90, 90)
PROF = (480, 760)
KEY_VISUAL = (640, 560)
SELECT = (600, 200)
RESULT = (360, 420)
ENDING = (640, 480)
FREEND_SMALL = (84, 63)      # bad endings 1-3 and their locked slot
FREEND_LARGE = (124, 93)     # normal and happy endings and their locked slot
KAKERA = (160, 144)
STAMP = (220, 200)
PHOTO = (600, 450)
TIMELINE = (560, 360)
FUKIDASHI_C = (300, 117)
FUKIDASHI_S = (308, 96)
TL_HAIKEI = (630, 530)
SLICE_C = (50, 48, 224, 47)
SLICE_S = (40, 40, 228, 30)
SLICE_TL = (50, 50, 530, 430)

HOME_SCENE = {1: "sea", 2: "office", 3: "books", 4: "cafe", 5: "clinic", 6: "stage"}


def person(cv, who, expr="smile", view="front", bottom=260, look=None):
    """Man `who` (1-6; 0: the heroine) with the centre of his head at the current origin."""
    men.draw(cv, who, expr, view, bottom, look)


def tint(c, t=0.82):
    return lighten(c, t)


# ------------------------------------------------------------------ home backgrounds

def home_background(cv, c, w, h, tod="day", mood=None):
    """The man's own place, drawn into (0, 0, w, h)."""
    pen = scenes.SPen(cv, w / 600.0)
    pen.lw = 2.2 * max(0.7, w / 600.0)
    col = MEN[c]["colour"]
    if c == 1:
        scenes.bg_harbour(cv, pen, w, h, tod) if tod != "night" else scenes.bg_sea(cv, pen, w, h, tod)
    elif c == 2:
        _office(cv, pen, w, h, tod)
    elif c == 3:
        scenes.bg_shelf(cv, pen, w, h, tod)
    elif c == 4:
        _cafe_inside(cv, pen, w, h, tod)
    elif c == 5:
        if tod in ("night", "dusk"):
            scenes.bg_street(cv, pen, w, h, tod)
        else:
            scenes.bg_clinic(cv, pen, w, h, tod)
    elif c == 6:
        scenes.bg_stage(cv, pen, w, h, "night", col)
    if mood == "cold":
        cv.rect(0, 0, w, h, BAD_TONE, op=0.5)
    elif mood == "warm":
        cv.rect(0, 0, w, h, cv.grad("r", [(0, "#FFD9A0", 0.55), (1, "#FFB07A", 0.12)], r=0.7, cx=0.5, cy=0.4))


def _office(cv, pen, w, h, tod):
    """An office at night: a wide window onto the city."""
    cv.rect(0, 0, w, h, "#2A3050")
    with cv.clip([(w * 0.04, h * 0.05), (w * 0.96, h * 0.05), (w * 0.96, h * 0.8), (w * 0.04, h * 0.8)]):
        with cv.tf(w * 0.04, h * 0.05):
            scenes.bg_city(cv, pen, w * 0.92, h * 0.75, "night" if tod != "day" else "dusk", ground=0.95)
    for x in (0.04, 0.35, 0.66, 0.96):
        pen.rect(w * x - 4, h * 0.05, 8, h * 0.75, "#4A5270", line="none")
    pen.rect(w * 0.04, h * 0.03, w * 0.92, 10, "#4A5270", line="none")
    cv.rect(0, h * 0.8, w, h * 0.2, cv.vgrad("#5A5A70", "#3E3E54"))
    pen.stroke(scenes.P(0, h * 0.8, w, h * 0.8), "#7A7A90", 1.0)


def _cafe_inside(cv, pen, w, h, tod):
    cv.rect(0, 0, w, h, "#F1E0CC")
    cv.rect(0, h * 0.62, w, h * 0.38, cv.vgrad("#B57C52", "#9A6440"))
    # window with rain or sun
    x0, y0, ww, wh = w * 0.08, h * 0.08, w * 0.5, h * 0.46
    pen.rect(x0 - 8, y0 - 8, ww + 16, wh + 16, "#8A5A3A", r=6)
    with cv.clip([(x0, y0), (x0 + ww, y0), (x0 + ww, y0 + wh), (x0, y0 + wh)]):
        with cv.tf(x0, y0):
            scenes.bg_street(cv, pen, ww, wh * 1.3, tod if tod != "rain" else "rain")
    pen.stroke(scenes.P(x0 + ww / 2, y0, x0 + ww / 2, y0 + wh), "#8A5A3A", 2.4)
    # shelf with jars and cups
    pen.rect(w * 0.64, h * 0.22, w * 0.32, 8, "#8A5A3A", lw=0.7)
    pen.rect(w * 0.64, h * 0.42, w * 0.32, 8, "#8A5A3A", lw=0.7)
    for i in range(4):
        x = w * (0.67 + i * 0.075)
        pen.rect(x, h * 0.14, w * 0.05, h * 0.08, ("#6FAF84", "#F7F1E8", "#C98F62", "#FFFFFF")[i], lw=0.6, r=3)
        pen.circle(x + w * 0.025, h * 0.38, w * 0.022, ("#FFFFFF", "#6FAF84", "#F7A1C4", "#FFFFFF")[i], w=0.6)
    # a pendant lamp
    pen.stroke(scenes.P(w * 0.8, 0, w * 0.8, h * 0.06), "#5A4038", 0.8)
    pen.shape(scenes.P(w * 0.76, h * 0.1, w * 0.84, h * 0.1, w * 0.82, h * 0.06, w * 0.78, h * 0.06), "#6FAF84")
    cv.circle(w * 0.8, h * 0.14, w * 0.14, cv.rgrad("#FFE0A0", "#FFE0A0", 0.55, 0.0))
    cv.rect(0, h * 0.62, w, 6, "#7A4A2A")


# ------------------------------------------------------------------ faces and portraits

def face(c):
    w, h = FACE
    cv = Canvas(w, h)
    p = MEN[c]
    col = p["colour"]
    cv.circle(45, 45, 44, cv.grad("l", [(0, tint(col, 0.72)), (1, tint(col, 0.45))]))
    with cv.clip_circle(45, 45, 42.5):
        with cv.tf(45, 40, 0.3):
            person(cv, c, "smile", bottom=200)
    cv.circle(45, 45, 43, None, "#FFFFFF", 2.4)
    cv.circle(45, 45, 44.4, None, col, 1.2)
    return cv


def prof(c):
    """His standing picture for the details page: large, from the crown to the waist, in a soft
    glow of his colour, the page behind showing through everywhere else."""
    w, h = PROF
    cv = Canvas(w, h)
    col = MEN[c]["colour"]
    cv.circle(w / 2, 250, 250, cv.rgrad(tint(col, 0.55), tint(col, 0.9), 0.75, 0.0))
    rnd = random.Random(c * 3)
    for i in range(7):
        cv.circle(rnd.uniform(20, w - 20), rnd.uniform(40, 520), rnd.uniform(10, 30), "#FFFFFF", op=0.35)
    s, y = 1.56, 240
    with cv.tf(w / 2 - 14, y, s):
        person(cv, c, "smile", "three", bottom=(h - y) / s + 4)
    return cv


def key_visual():
    """The title's picture of all six, shoulder to shoulder in two rows, each turned a little
    towards the middle, the youngest in front."""
    w, h = KEY_VISUAL
    cv = Canvas(w, h)
    cv.circle(w / 2, 250, 330, cv.rgrad("#FFFFFF", "#FFF3F5", 0.75, 0.0))
    back_row = ((2, 108, 140, 0.7), (5, 320, 128, 0.72), (6, 532, 140, 0.7))
    front_row = ((4, 490, 362, 0.8), (1, 150, 362, 0.8), (3, 320, 372, 0.8))
    def turned(x):
        return "three" if x < w / 2 - 20 else ("three_l" if x > w / 2 + 20 else "front")

    for c, x, y, s in back_row:
        with cv.tf(x, y, s):
            person(cv, c, "smile", turned(x), bottom=(h - y) / s + 4)
    cv.rect(0, 0, w, h, cv.grad("l", [(0, "#FFFFFF", 0.0), (0.4, "#FFFFFF", 0.0), (0.75, "#FDE8EE", 0.5)]))
    for c, x, y, s in front_row:
        with cv.tf(x, y, s):
            person(cv, c, "smile" if c != 3 else "radiant", turned(x), bottom=(h - y) / s + 4)
    return cv


def select_char(c):
    w, h = SELECT
    cv = Canvas(w, h)
    p = MEN[c]
    col = p["colour"]
    cv.rect(2, 4, w - 4, h - 4, "#000000", r=26, op=0.07)
    with cv.clip_rrect(2, 1, w - 4, h - 6, 24):
        cv.rect(0, 0, w, h, "#FFFFFF")
        with cv.tf(250, 0):
            home_background(cv, c, 350, h, "day" if c not in (2, 6) else "night")
        # The text panel's tint runs on into the scene and fades there, so no seam shows.
        cv.rect(258, 0, 170, h, cv.grad("l", [(0, tint(col, 0.9), 1.0), (1, tint(col, 0.9), 0.0)], x1=0, y1=0, x2=1, y2=0))
        cv.rect(0, 0, 260, h, cv.grad("l", [(0, "#FFFFFF"), (1, tint(col, 0.9))], x1=0, y1=0, x2=1, y2=0))
        for i, (x, y, r) in enumerate(((40, 170, 60), (210, 24, 30), (150, 190, 24))):
            cv.circle(x, y, r, tint(col, 0.7), op=0.5)
        # turned towards his name on the card
        with cv.tf(474, 94, 0.58):
            person(cv, c, "smile", "three_l", bottom=(h - 94) / 0.58 + 6)
        cv.rect(0, h - 14, w, 14, col, op=0.9)
    cv.rect(2, 1, w - 4, h - 6, None, LINE, 1.5, r=24)
    return cv


RESULT_MOOD = {1: ("sad", "cold"), 2: ("gentle", "warm"), 3: ("radiant", None)}


def result(c, k):
    w, h = RESULT
    cv = Canvas(w, h)
    p = MEN[c]
    col = p["colour"]
    expr, mood = RESULT_MOOD[k]
    arch = [(20 + 160 + 160 * math.cos(math.radians(a)), 190 + 160 * math.sin(math.radians(a)))
            for a in range(180, 361, 10)] + [(340, 408), (20, 408)]
    if k == 1:
        bg = cv.grad("l", [(0, "#7C8AAE"), (1, BAD_TONE)])
    elif k == 2:
        bg = cv.grad("l", [(0, "#FFE6C4"), (1, "#F6B98E")])
    else:
        bg = cv.grad("l", [(0, "#FFE1EC"), (1, HAPPY_TONE)])
    cv.path("M " + " L ".join("%s %s" % (f(x), f(y + 3)) for x, y in arch) + " Z", "#000000", op=0.1)
    cv.path("M " + " L ".join("%s %s" % (f(x), f(y)) for x, y in arch) + " Z", bg)
    with cv.clip(arch):
        pen = scenes.SPen(cv, 1)
        if k == 1:
            rnd = random.Random(c)
            for i in range(30):
                x, y = rnd.uniform(20, 340), rnd.uniform(30, 400)
                pen.stroke(scenes.P(x, y, x - 5, y + 20), "#DDE4F2", 0.7, op=0.5)
        elif k == 2:
            cv.circle(180, 170, 170, cv.rgrad("#FFF6E0", "#FFF6E0", 0.9, 0.0))
            rnd = random.Random(c)
            for i in range(9):
                cv.circle(rnd.uniform(30, 330), rnd.uniform(40, 380), rnd.uniform(6, 16), "#FFFFFF", op=0.35)
        else:
            cv.circle(180, 170, 170, cv.rgrad("#FFFFFF", "#FFFFFF", 0.9, 0.0))
            _hearts(cv, pen, 360, 420, 12, seed=c * 7, big=0.8, pale=True)
        with cv.tf(172 if k != 1 else 188, 184, 1.0):
            person(cv, c, expr, "three" if k != 1 else "three_l", bottom=(420 - 184) / 1.0 + 4, look=Look(mood))
    cv.path("M " + " L ".join("%s %s" % (f(x), f(y)) for x, y in arch) + " Z", None, "#FFFFFF", 5)
    cv.path("M " + " L ".join("%s %s" % (f(x), f(y)) for x, y in arch) + " Z", None,
            BAD_TONE if k == 1 else col, 1.2)
    if k == 3:
        pen = scenes.SPen(cv, 1)
        for (x, y, s) in ((40, 80, 0.9), (320, 60, 1.1), (330, 250, 0.7)):
            with cv.tf(x, y, s):
                pen.shape(mascots.HEART_D, "#F0607F", line="#B8304F")
    return cv


# ------------------------------------------------------------------ hearts

HEART_BIG = ("M 0 56 C -18 38 -74 8 -74 -26 C -74 -56 -44 -68 -24 -62 C -12 -58 -4 -48 0 -40 C 4 -48 12 -58 24 -62 "
             "C 44 -68 74 -56 74 -26 C 74 8 18 38 0 56 Z")


# Where his face is in the happy ending picture: no heart is laid over it.
HIS_FACE_E5 = (300, 40, 510, 330)


def _hearts(cv, pen, w, h, n, seed=1, big=1.0, pale=False, keep_clear=None):
    rnd = random.Random(seed)
    cols = ["#F0607F", "#F7A1C4", "#E8607A", "#FFB4C8", "#FF8FAB"]
    for i in range(n):
        x, y = rnd.uniform(0.05, 0.95) * w, rnd.uniform(0.05, 0.9) * h
        s = rnd.uniform(0.35, 1.0) * big
        c = rnd.choice(cols)
        if keep_clear and keep_clear[0] - 40 * s < x < keep_clear[2] + 40 * s and \
                keep_clear[1] - 40 * s < y < keep_clear[3] + 40 * s:
            continue
        if pale:
            c = lighten(c, 0.35)
        cv.use("heart", mascots.HEART_D, x, y, s, rnd.uniform(-20, 20), c, darken(c, 0.25), pen._w(0.8) / s,
               op=rnd.choice((0.8, 0.9, 1.0)))


def _cracked_heart(cv, pen, x, y, s, op=0.8):
    with cv.tf(x, y, s):
        pen.shape(HEART_BIG, "#AEB8D0", line="#5E6A88", op=op)
        pen.stroke("M 0 -40 L -10 -20 L 8 -2 L -6 18 L 4 36 L 0 56", "#3B4A6B", 1.6, op=op)
        pen.shape("M 30 40 L 44 34 L 40 50 Z", "#AEB8D0", line="#5E6A88", op=op)


# ------------------------------------------------------------------ endings

def ending(c, e):
    w, h = ENDING
    cv = Canvas(w, h)
    draw_ending(cv, c, e)
    return cv


def draw_ending(cv, c, e, thumb=False):
    w, h = ENDING
    p = MEN[c]
    col = p["colour"]
    pen = scenes.SPen(cv, 1)
    rnd = random.Random(c * 10 + e)
    if e in (1, 2, 3):
        tod = ("rain", "dusk", "night")[e - 1]
        home_background(cv, c, w, h, tod if c not in (2, 6) else "night")
        cv.rect(0, 0, w, h, cv.grad("l", [(0, "#2A3454", 0.45), (1, BAD_TONE, 0.7)]))
        cold_look = Look("cold")
        if e == 1:
            # he has turned away, to one side of an empty frame
            cv.circle(440, 200, 210, cv.rgrad("#C9D4EE", "#C9D4EE", 0.45, 0.0))
            with cv.tf(440, 236, 1.1):
                person(cv, c, view="back", bottom=(h - 236) / 1.1 + 4, look=cold_look)
        elif e == 2:
            # the place beside him stays empty: only something of his is left
            _left_behind(cv, c)
            _cracked_heart(cv, pen, 500, 150, 0.75, op=0.7)
        else:
            # alone, eyes down
            with cv.tf(310, 206, 1.15):
                person(cv, c, "sad", "three_l", bottom=(h - 206) / 1.15 + 4, look=cold_look)
            _cracked_heart(cv, pen, 540, 120, 0.55, op=0.6)
        for i in range(46):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            pen.stroke(scenes.P(x, y, x - 6, y + 24), "#DDE4F2", 0.7, op=0.45)
        if thumb:
            cv.rect(0, 0, w, h, "#FFFFFF", op=0.12)
        else:
            cv.rect(0, 0, w, h, cv.grad("r", [(0, "#000000", 0.0), (1, "#0E1428", 0.5)], r=0.75))
    elif e == 4:
        home_background(cv, c, w, h, "dusk" if c not in (2, 6) else "night", mood="warm")
        cv.circle(320, 200, 300, cv.rgrad("#FFE6B0", "#FFE6B0", 0.6, 0.0))
        for i in range(14):
            cv.circle(rnd.uniform(0, w), rnd.uniform(0, h * 0.8), rnd.uniform(6, 20), "#FFF0C8", op=0.35)
        if c == 5:
            scenes.weather_overlay(cv, pen, w, h, "snow", random.Random(5))
        with cv.tf(304, 204, 1.15):
            person(cv, c, "gentle", "three", bottom=(h - 204) / 1.15 + 4, look=Look("warm"))
    elif e == 5:
        home_background(cv, c, w, h, "day" if c not in (2, 6) else "night")
        cv.rect(0, 0, w, h, cv.grad("r", [(0, "#FFFFFF", 0.55), (1, HAPPY_TONE, 0.5)], r=0.7))
        _hearts(cv, pen, w, h, 14, seed=c, big=1.2, pale=True, keep_clear=HIS_FACE_E5)
        # he faces the player, smiling; she leans in from below, seen from behind
        with cv.tf(414, 200, 1.1, rot=-4):
            person(cv, c, "radiant", "three_l", bottom=(h - 200) / 1.1 + 20)
        with cv.tf(226, 318, 0.95, rot=8):
            person(cv, 0, view="back", bottom=(h - 318) / 0.95 + 20)
        _hearts(cv, pen, w, h * 0.5, 7, seed=c + 50, big=1.4, keep_clear=HIS_FACE_E5)
        with cv.tf(240, 104, 1.0):
            pen.shape(mascots.HEART_D, "#F0607F", line="#B8304F")
            cv.ellipse(-8, -8, 5, 3.5, "#FFFFFF", op=0.6)
    else:
        home_background(cv, c, w, h, "dusk" if c not in (2, 6) else "night")
        cv.rect(0, 0, w, h, cv.grad("l", [(0, "#FFD9A0", 0.1), (1, "#F7A1C4", 0.45)]))
        _epilogue(cv, c)
        # the two of them, side by side, looking at what lies ahead
        with cv.tf(394, 232, 1.05):
            person(cv, c, view="back", bottom=(h - 232) / 1.05 + 4)
        with cv.tf(250, 292, 0.9, rot=7):
            person(cv, 0, view="back", bottom=(h - 292) / 0.9 + 20)
        with cv.tf(322, 110, 0.75):
            pen.shape(mascots.HEART_D, "#F0607F", line="#B8304F")
            cv.ellipse(-8, -8, 5, 3.5, "#FFFFFF", op=0.6)
        for i in range(18):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h * 0.6)
            with cv.tf(x, y, rnd.uniform(0.7, 1.3), rot=rnd.uniform(0, 180)):
                pen.shape("M 0 -8 Q 7 -4 4 6 Q 0 3 -4 6 Q -7 -4 0 -8 Z", "#FBD0DC", line="#E8A0B4", w=0.4)
    cv.rect(0, 0, w, h, None, "#FFFFFF", 0.0)


def _left_behind(cv, c):
    """What stays when he is gone (the second bad ending): one thing of his, in the cold light."""
    pen = scenes.SPen(cv, 1)
    w, h = ENDING
    cold_ctx = {"colour": MEN[c]["colour"]}
    ledge = cold("#D8CFC8", 0.5)
    if c in (1, 5):
        pen.shape(scenes.P(0, h * 0.8, w, h * 0.76, w, h, 0, h), ledge, line=darken(ledge, 0.3))
    if c == 1:
        scenes.notebook(cv, pen, 300, 452, 0.9, dict(cold_ctx, col=cold("#7CC6F2", 0.3), closed=True, doodle="shiba"))
        scenes.pencil(cv, pen, 470, 440, 0.6, {"pcol": cold("#5A6A8A", 0.3)})
    elif c == 2:
        cv.rect(0, 390, w, 90, cold("#8A7A70", 0.5), op=0.9)
        scenes.glasses(cv, pen, 250, 440, 0.7, {})
        scenes.mug(cv, pen, 430, 446, 0.8, {"col": cold("#FFFFFF", 0.3)})
    elif c == 3:
        cv.rect(0, 400, w, 80, cold("#B57C52", 0.5), op=0.95)
        scenes.open_book(cv, pen, 320, 470, 1.0, {"col": cold("#F29A38", 0.4)})
    elif c == 4:
        scenes.coffee_cup(cv, pen, 330, 470, 1.1, {"latte": False})
    elif c == 5:
        scenes.bench(cv, pen, 320, 440, 1.3, {})
        scenes.paper_cup(cv, pen, 360, 368, 0.7, {})
    else:
        scenes.mic_stand(cv, pen, 420, 450, 1.3, {})
        scenes.guitar(cv, pen, 230, 440, 1.0, {"col": cold("#8A63C9", 0.35), "rot": 14})
    cv.rect(0, 0, w, h, BAD_TONE, op=0.36)


def _epilogue(cv, c):
    """A sign of the future in the after-story picture."""
    pen = scenes.SPen(cv, 1)
    w, h = ENDING
    if c == 1:
        scenes.arch_model(cv, pen, 560, 250, 0.35, {})
    elif c == 2:
        scenes.fireworks(cv, pen, 470, 110, 0.7, {})
    elif c == 3:
        scenes.weather_overlay(cv, pen, w, h * 0.6, "sakura", random.Random(3))
    elif c == 4:
        scenes.coffee_cup(cv, pen, 560, 470, 0.6, {})
        scenes.coffee_cup(cv, pen, 620, 476, 0.55, {})
    elif c == 5:
        scenes.moon(cv, pen, 540, 90, 0.9, {})
    else:
        scenes.stars(cv, pen, 320, 110, 1.4, {})


def fre_end(c, e):
    w, h = FREEND_SMALL if e <= 3 else FREEND_LARGE
    cv = Canvas(w, h)
    k = w / ENDING[0]
    with cv.tf(0, (h - ENDING[1] * k) / 2, k):
        draw_ending(cv, c, e, thumb=True)
    cv.rect(1.6, 1.6, w - 3.2, h - 3.2, None, "#FFFFFF", 3.2)
    cv.rect(0.4, 0.4, w - 0.8, h - 0.8, None, BAD_TONE if e <= 3 else MEN[c]["colour"], 0.8)
    return cv


def fre_end_locked(e):
    w, h = FREEND_SMALL if e <= 3 else FREEND_LARGE
    cv = Canvas(w, h)
    cv.rect(1, 1, w - 2, h - 2, cv.vgrad("#EEE8EB", "#DCD3D7"), "#C9BEC3", 1.2, r=9)
    pen = scenes.SPen(cv, 1)
    pen.lw = 1.6
    cx, cy = w / 2, h / 2
    if e <= 3:
        s = h / 63
        with cv.tf(cx, cy + 4 * s, s):
            pen.stroke("M -10 -6 L -10 -14 Q -10 -24 0 -24 Q 10 -24 10 -14 L 10 -6", "#A89AA0", 2.2)
            pen.rect(-16, -8, 32, 24, "#B8ACB2", line="#8E8288", r=5)
            cv.circle(0, 2, 3.4, "#8E8288")
            pen.stroke("M 0 4 L 0 9", "#8E8288", 1.6)
    else:
        s = h / 93
        cv.circle(cx, cy, 30 * s, "#FFFFFF", op=0.6)
        cv.text(cx, cy + 15 * s, "?", 44 * s, "#A89AA0")
    return cv


# ------------------------------------------------------------------ heart fragments

def _heart_outline(n=120):
    """Points of the big heart (centre near 0, 0), in order around it."""
    import svgkit
    pts = svgkit._flatten(svgkit.parse(HEART_BIG), 24)[0][0]
    return pts


def _crack(a, b, rnd, steps=3, amp=6):
    pts = [a]
    for i in range(1, steps):
        t = i / steps
        x = a[0] + (b[0] - a[0]) * t
        y = a[1] + (b[1] - a[1]) * t
        nx, ny = -(b[1] - a[1]), (b[0] - a[0])
        L = math.hypot(nx, ny) or 1
        d = rnd.uniform(-amp, amp) * (1 if i % 2 else -1)
        pts.append((x + nx / L * d, y + ny / L * d))
    pts.append(b)
    return pts


def kakera_pieces():
    """The five pieces of the heart as polygons (in the big heart's own frame), of equal area,
    cut by jagged cracks from one point; piece 1 is the upper right lobe, then clockwise."""
    outline = _heart_outline()[:-1]
    centre = (0.0, 6.0)
    n = len(outline)
    start = min(range(n), key=lambda i: abs(outline[i][0]) + abs(outline[i][1] + 40))   # the top dip
    ring = outline[start:] + outline[:start]
    if ring[1][0] < ring[0][0]:       # walk clockwise on screen: from the dip to the right lobe
        ring = [ring[0]] + list(reversed(ring[1:]))
    area = []
    total = 0.0
    for i in range(len(ring)):
        p, q = ring[i], ring[(i + 1) % len(ring)]
        total += abs((p[0] - centre[0]) * (q[1] - centre[1]) - (q[0] - centre[0]) * (p[1] - centre[1])) / 2
        area.append(total)
    cuts = [0]
    for k in range(1, 5):
        goal = total * k / 5
        cuts.append(next(i for i in range(len(ring)) if area[i] >= goal) + 1)
    rnd = random.Random(5)
    cracks = [_crack(centre, ring[i % len(ring)], rnd, steps=3, amp=5) for i in cuts]
    pieces = []
    for k in range(5):
        i0, i1 = cuts[k], (cuts[k + 1] if k < 4 else len(ring))
        arc = [ring[i % len(ring)] for i in range(i0, i1 + 1)]
        poly = cracks[k] + arc[1:-1] + list(reversed(cracks[(k + 1) % 5]))
        pieces.append(poly)
    return pieces


def kakera(c, n):
    w, h = KAKERA
    cv = Canvas(w, h)
    col = MEN[c]["colour"]
    pieces = kakera_pieces()
    order = [0, 1, 2, 3, 4]
    poly = pieces[order[n - 1]]
    cx = sum(p[0] for p in poly) / len(poly)
    cy = sum(p[1] for p in poly) / len(poly)
    shade = (0.0, 0.12, -0.1, 0.2, 0.06)[n - 1]
    fill = lighten(col, shade) if shade > 0 else darken(col, -shade)
    with cv.tf(w / 2, h / 2 - 4, 0.96):
        with cv.tf(cx, cy, 0.96):
            with cv.tf(-cx, -cy):
                d = "M " + " L ".join("%s %s" % (f(x), f(y)) for x, y in poly) + " Z"
                cv.path(d, cv.grad("l", [(0, lighten(fill, 0.25)), (1, fill)]), line_of(col, 0.45), 2.0)
                # a glint on each piece
                gx, gy = cx + (-8 if cx > 0 else 8) * 0, cy - 6
                cv.ellipse(gx - 4, gy - 2, 7, 3.6, "#FFFFFF", op=0.55)
    return cv


# ------------------------------------------------------------------ balloons and cards

def fukidashi_c():
    w, h = FUKIDASHI_C
    cv = Canvas(w, h, SLICE_C, samples=[(150, 58), (330, 58), (510, 96), (510, 172)])
    x0, y0, x1, y1, r = 16, 1.5, 298, 115.5, 20
    k = r * 0.4477
    d = ("M %s %s H %s C %s %s %s %s %s %s V %s C %s %s %s %s %s %s H %s C %s %s %s %s %s %s V 38 "
         "C 12 33 6 30 2 30 C 7 26 12 20 %s 16 V %s C %s %s %s %s %s %s Z") % tuple(f(v) for v in (
             x0 + r, y0, x1 - r,
             x1 - k, y0, x1, y0 + k, x1, y0 + r,
             y1 - r,
             x1, y1 - k, x1 - k, y1, x1 - r, y1,
             x0 + r,
             x0 + k, y1, x0, y1 - k, x0, y1 - r,
             x0, y0 + r,
             x0, y0 + k, x0 + k, y0, x0 + r, y0))
    cv.path(d, "#FFFFFF", "#D9CCD1", 2.0)
    return cv


def fukidashi_s():
    w, h = FUKIDASHI_S
    cv = Canvas(w, h, SLICE_S, samples=[(120, 78), (300, 78), (510, 116), (510, 192)])
    x0, y0, x1, y1, r = 1.5, 1.5, 290, 94.5, 20
    k = r * 0.4477
    d = ("M %s %s H %s C %s %s %s %s %s %s V 14 C 294 18 300 22 306 22 C 300 28 294 32 %s 36 V %s "
         "C %s %s %s %s %s %s H %s C %s %s %s %s %s %s V %s C %s %s %s %s %s %s Z") % tuple(f(v) for v in (
             x0 + r, y0, x1 - r,
             x1 - k, y0, x1, y0 + k, x1, y0 + r,
             x1, y1 - r,
             x1, y1 - k, x1 - k, y1, x1 - r, y1,
             x0 + r,
             x0 + k, y1, x0, y1 - k, x0, y1 - r,
             y0 + r,
             x0, y0 + k, x0 + k, y0, x0 + r, y0))
    cv.path(d, ROSE, DEEP_ROSE, 1.0, op=None)
    return cv


def tl_haikei():
    w, h = TL_HAIKEI
    cv = Canvas(w, h, SLICE_TL, samples=[(630, 300), (630, 760)])
    cv.rect(3, 5, w - 6, h - 7, "#C9A8B2", r=24, op=0.18)
    cv.rect(3, 2, w - 6, h - 7, "#FFFFFF", LINE, 2.0, r=24)
    return cv


# ------------------------------------------------------------------ ads of the maker

MAKER = "ノルヴェイン"
SISTER_APPS = [("星降る夜のメッセージ", "#4B5BA6", "star"), ("ねこカフェ日和", "#F29A38", "cat"),
               ("ことのは占い", "#8A63C9", "leaf")]


def _app_icon(cv, pen, x, y, s, kind, col):
    with cv.tf(x, y, s):
        cv.rect(-40, -38, 80, 80, "#000000", r=20, op=0.08)
        cv.rect(-40, -40, 80, 80, cv.grad("l", [(0, lighten(col, 0.25)), (1, col)]), "#FFFFFF", 2.5, r=20)
        if kind == "star":
            cv.circle(16, -14, 12, "#FFF3C2")
            cv.circle(21, -18, 10, col)
            with cv.tf(-8, 8, 1.1):
                pen.shape(mascots.STAR_D, "#FFE39A", line="#D4A63A", w=0.8)
        elif kind == "cat":
            with cv.tf(0, 22, 0.42):
                mascots.mascot(cv, "cat", "happy")
        else:
            pen.shape("M -20 24 Q -24 -10 6 -28 Q 30 -36 26 -8 Q 20 22 -20 24 Z", "#9ED88B", line="#4E8A40", w=0.9)
            pen.stroke("M -20 24 Q 0 0 18 -18", "#4E8A40", 0.9)
            cv.circle(-18, -18, 5, "#FFE39A")


def jisha_h():
    """Background of the maker's app wall (640 x 960)."""
    w, h = 640, 960
    cv = Canvas(w, h)
    pen = scenes.SPen(cv, 1)
    cv.rect(0, 0, w, h, cv.vgrad("#FDF3F5", "#F8DCE3"))
    cv.rect(0, 0, w, 120, cv.grad("l", [(0, "#EE7A90"), (1, ROSE)]))
    rnd = random.Random(3)
    for i in range(12):
        x, y = rnd.uniform(0, w), rnd.uniform(140, h)
        with cv.tf(x, y, rnd.uniform(0.4, 0.9), rot=rnd.uniform(-20, 20)):
            pen.shape(mascots.HEART_D, "#FFFFFF", line="none", op=0.55)
    for i, (name, col, kind) in enumerate(SISTER_APPS):
        y = 330 + i * 170
        cv.rect(70, y - 70, 500, 140, "#FFFFFF", LINE, 1.5, r=24)
        _app_icon(cv, pen, 150, y, 1.0, kind, col)
        cv.text(220, y - 6, name, 28, INK, anchor="start")
        cv.text(220, y + 32, MAKER, 20, MUTED, weight="normal", anchor="start")
    cv.text(w / 2, 220, MAKER + "のアプリ", 30, DEEP_ROSE)
    cv.text(w / 2, h - 40, "© " + MAKER, 20, MUTED, weight="normal")
    return cv


def jisha_t():
    w, h = 440, 72
    cv = Canvas(w, h)
    pen = scenes.SPen(cv, 1)
    cv.rect(4, 6, w - 8, h - 10, "#FFFFFF", r=30, op=0.95)
    with cv.tf(42, h / 2 + 1, 0.5):
        pen.shape(mascots.HEART_D, ROSE, line=DEEP_ROSE)
    cv.text(w / 2 + 14, h / 2 + 11, "おすすめアプリ", 30, DEEP_ROSE)
    return cv


def jisha_c():
    w, h = 72, 72
    cv = Canvas(w, h)
    cv.circle(36, 38, 30, "#000000", op=0.12)
    cv.circle(36, 36, 30, "#FFFFFF", LINE, 2.0)
    cv.path("M 25 25 L 47 47 M 47 25 L 25 47", None, DEEP_ROSE, 5.0)
    return cv


def tw_koukoku():
    """The picture shared with the game's ad text (640 x 400)."""
    w, h = 640, 400
    cv = Canvas(w, h)
    pen = scenes.SPen(cv, 1)
    cv.rect(0, 0, w, h, cv.grad("l", [(0, "#FFF1F4"), (1, "#F9C9D5")]))
    rnd = random.Random(9)
    for (x, y, s_) in ((50, 60, 0.9), (590, 50, 1.1), (110, 170, 0.6), (540, 160, 0.7), (600, 250, 0.5),
                       (30, 250, 0.5), (200, 40, 0.45), (450, 36, 0.5)):
        c = rnd.choice(["#F7A1C4", "#FFB4C8", "#F0607F"])
        cv.use("heart", mascots.HEART_D, x, y, s_, rnd.uniform(-20, 20), lighten(c, 0.3), darken(c, 0.1), 1.6)
    # six faces in an arc
    for i, c in enumerate(range(1, 7)):
        x = 95 + i * 90
        y = 270 + (abs(i - 2.5) ** 2) * 6
        p = MEN[c]
        col = p["colour"]
        cv.circle(x, y, 42, cv.grad("l", [(0, tint(col, 0.7)), (1, tint(col, 0.45))]), "#FFFFFF", 3.0)
        with cv.clip_circle(x, y, 40.5):
            with cv.tf(x, y - 5, 0.27):
                person(cv, c, "smile", bottom=200)
        cv.circle(x, y, 42.5, None, col, 1.4)
    cv.text(w / 2, 120, "Tovelia", 84, ROSE, outline="#FFFFFF", outline_w=5)
    cv.text(w / 2, 178, "6人の彼と、トークで恋をする。", 28, INK, outline="#FFFFFF", outline_w=3)
    cv.rect(0, h - 34, w, 34, ROSE)
    cv.text(w / 2, h - 10, "チャットで恋する物語アプリ", 20, "#FFFFFF", weight="normal")
    return cv


# ------------------------------------------------------------------ stamps, photos and timeline pictures

def stamp(c, motif, caption):
    w, h = STAMP
    cv = Canvas(w, h)
    p = MEN[c]
    col = p["colour"]
    plan = mascots.read_motif(motif, caption)
    has_text = bool(caption.strip())
    my = 118 if has_text else 128
    sc = 0.74 if has_text else 0.86
    peek = plan["pose"] == "peek"
    for sil in (True, False):
        cv.sil = ("#FFFFFF", 9.0) if sil else None
        with cv.tf(96 if peek else 110, my, sc):
            mascots.mascot(cv, p["mascot"], colour=col, plan=plan)
    cv.sil = None
    if peek:
        _peek_wall(cv, p["mascot"], my, sc)
    if has_text:
        text = caption.strip()
        size = 30 if len(text) <= 5 else (26 if len(text) <= 7 else max(18, int(190 / len(text))))
        cv.text(w / 2, h - 12, text, size, darken(col, 0.25), outline="#FFFFFF", outline_w=4.5)
    return cv


def _peek_wall(cv, species, my, sc):
    sp = mascots.SPECIES[species]
    pen = mascots.MPen(cv)
    wall = "#F4E6DA"
    x = 122
    cv.rect(x + 4, 8, 90, 176, "#FFFFFF", r=8)
    cv.rect(x + 8, 12, 84, 168, wall, line_of(wall, 0.35), 2.0, r=6)
    for yy in (54, 96, 138):
        cv.path("M %s %s L %s %s" % (f(x + 8), f(yy), f(x + 92), f(yy)), None, darken(wall, 0.12), 1.2)
    # a paw on the edge of the wall
    pen.circle(x + 10, my - 12, 7.5, sp["body"], line=sp["line"])


def photo(c, motif, size=PHOTO, seed=0):
    w, h = size
    cv = Canvas(w, h)
    scenes.scene(cv, w, h, motif, MEN[c]["colour"], HOME_SCENE[c], seed=seed)
    return cv


def timeline(c, motif):
    return photo(c, motif, TIMELINE)
