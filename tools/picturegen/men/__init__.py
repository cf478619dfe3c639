"""The six men, each drawn by hand in his own module, and the heroine."""

import importlib

from bust import Kit, Pose

MODULES = {1: "minato", 2: "himuro", 3: "sota", 4: "chikage", 5: "takano", 6: "saku", 0: "heroine"}

# How far a three-quarter view turns his head (degrees).
THREE_QUARTER = 30


def module(c):
    return importlib.import_module("men." + MODULES[c])


def draw(cv, c, expr="smile", view="front", bottom=260, look=None):
    """Man c (0: the heroine) with the centre of his head at the current origin. view: "front",
    "three" (a three-quarter view, his face turned towards the viewer's right), "three_l" (turned
    towards the left) or "back"."""
    k = Kit(cv, look)
    m = module(c)
    if view == "back":
        m.back(k, bottom)
        return
    turn = {"three": THREE_QUARTER, "three_l": -THREE_QUARTER}.get(view, 0)
    k.pose = Pose(turn=turn, tilt=getattr(m, "TILT", 0.0) * (-1 if turn < 0 else 1))
    m.front(k, expr, bottom, k.pose)
