"""The six men, each drawn by hand in his own module, and the heroine."""

import importlib

from bust import Kit

MODULES = {1: "minato", 2: "himuro", 3: "sota", 4: "chikage", 5: "takano", 6: "saku", 0: "heroine"}


def module(c):
    return importlib.import_module("men." + MODULES[c])


def draw(cv, c, expr="smile", view="front", bottom=260, look=None):
    """Man c (0: the heroine) with the centre of his head at the current origin."""
    k = Kit(cv, look)
    m = module(c)
    if view == "back":
        m.back(k, bottom)
    else:
        m.front(k, expr, bottom)
