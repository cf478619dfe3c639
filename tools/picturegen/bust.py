"""The drawing kit every bust shares: brush lines, cel shadows, eyes, a neck and a torso outline.

Only the way things are drawn is shared here. What each man looks like (the shape of his face,
his lids and irises, his brows, nose and mouth, his hair, his clothes) is his own drawing, kept in
men/<name>.py.

The frame of every bust: the centre of the head at (0, 0), cheekbones about 108 units wide, the
hairline near y -62, the chin near y 92, the neck down to about y 125 and the shoulders near
y 165. The caller places and scales the frame with Canvas.tf(). Line weights follow the drawn
size, so that a face icon and an ending picture share one look.
"""

import math
from contextlib import ExitStack, contextmanager

from svgkit import mix, darken, lighten, line_of, f, parse, _flatten, mirror


class Look:
    """Colours of one drawing: plain, in the cold mood of a sad ending, or in a warm glow."""

    def __init__(self, mood=None):
        self.mood = mood

    def __call__(self, c):
        from svgkit import cold
        if self.mood == "cold":
            return mix(cold(c, 0.42), c, 0.22)
        if self.mood == "warm":
            return mix(c, "#FFB07A", 0.12)
        return c


def shadow_of(c, t=0.2, toward="#8A3A5A"):
    """A cel shadow tone: darker and pulled towards red-violet, never towards grey."""
    return mix(darken(c, t * 0.6), toward, t * 0.55)


def pts_path(pts, closed=True):
    s = "M %s %s " % (f(pts[0][0]), f(pts[0][1])) + " ".join("L %s %s" % (f(x), f(y)) for x, y in pts[1:])
    return s + (" Z" if closed else "")


def polyline(d, steps=12):
    """The points of the first sub-path of d."""
    polys = _flatten(parse(d), steps)
    return polys[0][0] if polys else []


class Kit:
    """A pen for one bust: fills, outlines in a darker shade of their fill, brush lines."""

    def __init__(self, cv, look=None):
        self.cv = cv
        self.L = look or Look()
        self.pose = FRONT_ON
        s = cv.scale()
        self.lw = max(1.1, min(3.0, 2.7 * s)) / max(s, 1e-6)

    # plain shapes ---------------------------------------------------------
    def fill(self, d, col, op=None):
        self.cv.path(d, self.L(col), None, 0, op)

    def shape(self, d, fill, line=None, w=1.0, op=None):
        self.cv.path(d, self.L(fill), self.L(line or line_of(fill, 0.5)), self.lw * w, op)

    def stroke(self, d, col, w=0.5, op=None):
        self.cv.path(d, None, self.L(col), self.lw * w, op)

    def circle(self, x, y, r, col, op=None):
        self.cv.circle(x, y, r, self.L(col), op=op)

    def ellipse(self, x, y, rx, ry, col, op=None):
        self.cv.ellipse(x, y, rx, ry, self.L(col), op=op)

    # brush lines ------------------------------------------------------------
    def taper(self, d, col, w=1.0, op=None, profile="mid", steps=10):
        """A brush stroke along d: w line widths at its widest, tapering to points."""
        pts = polyline(d, steps) if isinstance(d, str) else d
        if len(pts) < 2:
            return
        if len(pts) < 6:    # a straight line needs points along it to taper
            dense = [pts[0]]
            for a, b in zip(pts, pts[1:]):
                n = 8
                dense += [(a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n) for i in range(1, n + 1)]
            pts = dense
        seg = [math.hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]) for i in range(len(pts) - 1)]
        total = sum(seg) or 1.0
        acc, left, right = 0.0, [], []
        half = w * self.lw / 2
        for i, p in enumerate(pts):
            t = acc / total
            if i < len(seg):
                acc += seg[i]
            a = pts[max(0, i - 1)]
            b = pts[min(len(pts) - 1, i + 1)]
            dx, dy = b[0] - a[0], b[1] - a[1]
            n = math.hypot(dx, dy) or 1.0
            nx, ny = -dy / n, dx / n
            if profile == "mid":
                k = math.sin(math.pi * t) ** 0.6
            elif profile == "out":          # thin at the start, full at the end (a lash line)
                k = (0.25 + 0.75 * t) * min(1.0, (1 - t) * 8 + 0.2)
            elif profile == "in":           # full at the start (a brow from its head)
                k = (1.0 - 0.8 * t) * min(1.0, t * 8 + 0.35)
            else:
                k = 1.0
            left.append((p[0] + nx * half * k, p[1] + ny * half * k))
            right.append((p[0] - nx * half * k, p[1] - ny * half * k))
        self.cv.path(pts_path(left + list(reversed(right))), self.L(col), None, 0, op)

    def shine(self, cx, cy, rx, ry, a0, a1, pieces, width, col, op=0.9, gap=0.25):
        """The highlight band on hair: one ring of light along an elliptic arc (degrees) where the
        crown catches it, its lower edge combed into `pieces` points that run down the locks, its
        ends thinning out; a brighter core runs along its top."""
        n = 48
        thick = width * 4.4
        outer, inner = [], []
        for j in range(n + 1):
            t = j / n
            a = math.radians(a0 + (a1 - a0) * t)
            ca, sa = math.cos(a), math.sin(a)
            end = math.sin(math.pi * t) ** 0.7          # the band thins out towards both ends
            tooth = abs(math.sin(math.pi * pieces * t))  # the points where the locks part
            tooth = tooth ** 3
            w_out = thick * 0.25 * end
            w_in = thick * (0.45 + 0.9 * tooth) * end
            outer.append((cx + (rx + w_out) * ca, cy + (ry + w_out) * sa))
            inner.append((cx + (rx - w_in) * ca, cy + (ry - w_in) * sa))
        self.cv.path(pts_path(outer + list(reversed(inner))), self.L(col), None, 0, op)
        core = []
        for j in range(n // 4, 3 * n // 4 + 1):
            a = math.radians(a0 + (a1 - a0) * j / n)
            core.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
        self.taper(core, lighten(col, 0.45), width * 0.55, op=op * 0.8)

    def clip_to(self, d):
        """Clip what follows to the (convex) outline d."""
        return self.cv.clip(polyline(d, 8))

    def mirror(self, d):
        return mirror(d)


# ---------------------------------------------------------------- pose: a head turned and tilted

class Pose:
    """How he holds his head: `turn` degrees towards the viewer's right (negative: left), the
    three-quarter view, and `tilt` degrees of the head on the neck. The turn bends each layer of
    the drawing by its depth: the face and fringe come forward, the back of the hair goes the
    other way, the ears stay on the axis of the neck; the body turns less than the head."""

    def __init__(self, turn=0.0, tilt=0.0, pivot=(0.0, 74.0), width=72.0, depth=58.0):
        self.turn, self.tilt, self.pivot = turn, tilt, pivot
        self.width, self.depth = width, depth

    def _bend(self, phi, width, depth, lift, top=-40.0, crown=-132.0, zfn=None):
        c, s = math.cos(math.radians(phi)), math.sin(math.radians(phi))

        def fn(p):
            x, y = p
            u = max(-1.0, min(1.0, x / width))
            # the crown is rounder than the face: it lies closer to the axis
            g = 1.0 if y >= top else max(0.35, 1.0 - 0.65 * (top - y) / (top - crown))
            z = depth * math.sqrt(1.0 - u * u) * g + lift
            return (x * c + z * s, y)

        return fn

    @contextmanager
    def head(self, k, depth=1.0, lift=0.0):
        """Draw a layer of the head: depth 1 on the face, 0 at the ears, negative behind; lift
        brings a part further forward (the nose, a fringe standing off the brow)."""
        with ExitStack() as st:
            if self.tilt:
                px, py = self.pivot
                st.enter_context(k.cv.tf(px, py, rot=self.tilt))
                st.enter_context(k.cv.tf(-px, -py))
            if self.turn:
                st.enter_context(k.cv.warp(self._bend(self.turn, self.width, self.depth * depth, lift)))
            yield

    @contextmanager
    def neck(self, k):
        with ExitStack() as st:
            if self.turn:
                st.enter_context(k.cv.warp(self._bend(self.turn * 0.7, 60, 18, 0)))
            yield

    @contextmanager
    def body(self, k):
        with ExitStack() as st:
            if self.turn:
                st.enter_context(k.cv.warp(self._bend(self.turn * 0.45, 190, 60, 0, top=-999)))
            yield

    def forward(self, k, lift):
        """Inside a head layer: a part standing `lift` units further forward (the tip of the
        nose, the lips) moves further across the face when he turns."""
        return k.cv.tf(lift * math.sin(math.radians(self.turn)), 0)

    @property
    def near(self):
        """-1 when the viewer's left half of the face is the near one, 1 for the right, 0 front-on."""
        return 0 if not self.turn else (-1 if self.turn > 0 else 1)


FRONT_ON = Pose()


# ---------------------------------------------------------------- eyes

def _lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def _cubic(p):
    return "M %s %s C %s %s %s %s %s %s" % tuple(f(v) for q in p for v in q)


def eye(k, e, expr, skin, lash_col):
    """One eye of the viewer's right side (x > 0 is its outer corner), drawn from the man's own
    lid curves `e`: upper and lower (four points each, inner corner to outer corner), the iris
    (cx, cy, rx, ry) and its colours, and the weight of his lash line. The caller mirrors it for
    the other side."""
    up = [tuple(p) for p in e["upper"]]
    lo = [tuple(p) for p in e["lower"]]
    icx, icy, irx, iry = e["iris"]
    close = {"gentle": 0.26, "sad": 0.44, "radiant": 0.4, "smile": 0.08}.get(expr, 0.0) + e.get("lid", 0.0)
    raise_lo = {"radiant": 0.62, "smile": 0.24, "gentle": 0.32}.get(expr, 0.0)
    # the upper lid comes down, the lower lid rises with a smile
    # troubled, the lid falls most at the outer corner (lowered at the inner one it would glare)
    c_in, c_out = (close * 0.45, close * 1.15) if expr == "sad" else (close, close)
    up = [up[0], _lerp(up[1], lo[1], c_in), _lerp(up[2], lo[2], c_out), up[3]]
    lo = [lo[0], _lerp(lo[1], up[1], raise_lo), _lerp(lo[2], up[2], raise_lo), lo[3]]
    look_y = 2.6 if expr == "sad" else 0.0
    look_x = e.get("look", 0.0)
    outline = _cubic(up) + " " + "C %s %s %s %s %s %s Z" % tuple(f(v) for q in (lo[2], lo[1], lo[0]) for v in q)
    k.fill(outline, "#FFFDFB")
    with k.clip_to(outline):
        top, bot = e["iris_col"]
        ix, iy = icx + look_x, icy + look_y
        k.cv.ellipse(ix, iy, irx, iry, k.cv.vgrad(k.L(darken(top, 0.15)), k.L(bot)))
        k.ellipse(ix, iy + iry * 0.1, irx * 0.5, iry * 0.58, darken(top, 0.55))
        k.ellipse(ix, iy + iry * 0.45, irx * 0.7, iry * 0.35, lighten(bot, 0.35), op=0.55)
        # the upper lid's shadow across the white and the iris
        shade = [(p[0], p[1] + 2.2) for p in polyline(_cubic(up), 10)]
        k.fill(pts_path(polyline(_cubic(up), 10) + list(reversed(shade))), mix(top, skin["shade"], 0.4), op=0.55)
        k.circle(ix + irx * 0.35, iy - iry * 0.42, max(1.5, irx * 0.3), "#FFFFFF")
        k.circle(ix - irx * 0.4, iy + iry * 0.4, max(0.9, irx * 0.14), "#FFFFFF", op=0.8)
    # the lash line along the upper lid, heaviest at the outer corner
    k.taper(_cubic(up), lash_col, e.get("lash", 1.4), profile="out")
    fx, fy = up[3]
    fl = e.get("flick", 3.5)
    k.taper("M %s %s Q %s %s %s %s" % (f(fx - 3), f(fy - 0.5), f(fx + fl * 0.5), f(fy - 0.4), f(fx + fl),
                                         f(fy + e.get("flick_dy", -1.6))), lash_col, e.get("lash", 1.4) * 0.7)
    if e.get("lower_lash"):
        k.taper("M %s %s C %s %s %s %s %s %s" % tuple(f(v) for q in (lo[3], lo[2], lo[1], _lerp(lo[1], lo[0], 0.6))
                                                        for v in q), lash_col, e["lower_lash"], op=0.9)
    else:
        k.taper("M %s %s C %s %s %s %s %s %s" % tuple(f(v) for q in (lo[3], lo[2], _lerp(lo[2], lo[1], 0.6),
                                                                     _lerp(lo[1], lo[0], 0.5)) for v in q),
                skin["line"], 0.45, op=0.8)
    if e.get("crease"):
        c = [(p[0], p[1] - e["crease"]) for p in (up[0], up[1], up[2], up[3])]
        c[0] = _lerp(c[0], c[3], 0.3)
        k.taper(_cubic(c), skin["line"], 0.5, op=0.85)


def eyes(k, e, expr, skin, lash_col, x, y, far=1.0):
    """Both eyes at (+-x, y); the far (viewer's left) eye may be drawn a little narrower."""
    with k.cv.tf(x, y):
        eye(k, e, expr, skin, lash_col)
    with k.cv.tf(-x, y, sx=-far, sy=1):
        eye(k, e, expr, skin, lash_col)


# ---------------------------------------------------------------- neck and torso

def neck(k, skin, top_w, base_w, y0=58, y1=128, adam=0.0, jaw=None):
    """The neck as a column widening into the shoulders, with the jaw's shadow and the muscle
    lines to the collarbones; `adam` > 0 draws a hint of the Adam's apple."""
    d = ("M %s %s C %s %s %s %s %s %s L %s %s C %s %s %s %s %s %s Z" % tuple(f(v) for v in (
        -top_w, y0, -top_w, y0 + 30, -top_w - 2, y1 - 24, -base_w, y1,
        base_w, y1, top_w + 2, y1 - 24, top_w, y0 + 30, top_w, y0)))
    k.shape(d, skin["base"], skin["line"], 0.9)
    with k.clip_to(d):
        if jaw:
            with k.cv.tf(2, 16):
                k.fill(jaw, skin["shade"])
        k.fill("M %s %s L %s %s L %s %s Z" % (f(top_w * 0.35), f(y0), f(top_w + 1), f(y0), f(top_w + 1), f(y1)),
               skin["shade"], op=0.7)
    k.taper("M %s %s Q %s %s %s %s" % (f(-top_w * 0.7), f(y0 + 30), f(-top_w * 0.45), f(y1 - 22), f(-4), f(y1 - 4)),
            skin["line"], 0.5, op=0.6)
    k.taper("M %s %s Q %s %s %s %s" % (f(top_w * 0.7), f(y0 + 30), f(top_w * 0.45), f(y1 - 22), f(4), f(y1 - 4)),
            skin["line"], 0.5, op=0.6)
    if adam:
        k.taper("M -2.5 %s Q 0 %s 2.5 %s" % (f(y0 + 36), f(y0 + 36 - 2.6 * adam), f(y0 + 36)), skin["line"], 0.55,
                op=0.8)


def torso(neck_w, shoulder_w, shoulder_y, bottom, neck_y=112, slope=0.5, arm=8, drop=26):
    """The outline of shoulders and chest: the trapezius slopes from the neck to the shoulder
    points, the arms fall from there to the bottom."""
    nw, sw, sy = neck_w, shoulder_w, shoulder_y
    mid = nw + (sw - nw) * slope
    by = max(bottom, sy + 24)
    v = (-(sw + arm), by,
         -(sw + arm), sy + 20, -(sw + 4), sy - 2, -(sw - 16), sy - 8,
         -mid, sy - drop, -(nw + 10), neck_y + 4, -nw, neck_y,
         nw, neck_y,
         nw + 10, neck_y + 4, mid, sy - drop, sw - 16, sy - 8,
         sw + 4, sy - 2, sw + arm, sy + 20, sw + arm, by)
    return ("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s L %s %s C %s %s %s %s %s %s "
            "C %s %s %s %s %s %s Z" % tuple(f(x) for x in v))


# ---------------------------------------------------------------- ears

EAR = "M 0 0 C 8 -8 16 -4 15 8 C 14 20 10 30 2 36 C 0 30 -1 12 0 0 Z"
EAR_IN = "M 4 5 C 9 2 11 9 9 16 C 8 22 6 26 4 28"


def ears(k, skin, x, y, s=1.0, flip_far=True):
    """Both ears, their tops at (+-x, y)."""
    for side in (1, -1):
        with k.cv.tf(side * x, y, sx=side * s, sy=s):
            k.shape(EAR, skin["base"], skin["line"], 0.8)
            k.fill("M 2 4 C 8 0 12 8 11 16 C 10 24 6 30 3 32 C 4 24 4 12 2 4 Z", skin["shade"], op=0.8)
            k.taper(EAR_IN, skin["line"], 0.5)


def face_shading(k, face, fringe, skin, far=(92, 40, 46, 86), fringe_drop=7, fringe_dx=2):
    """Cel shadows on the face: under the fringe, along the far cheek and jaw."""
    with k.clip_to(face):
        ex, ey, erx, ery = far
        if k.pose.turn:
            # turned, the far cheek falls into shadow: the side away from the viewer
            ex = (ex - 10) * (1 if k.pose.turn > 0 else -1)
        k.ellipse(ex, ey, erx, ery, skin["shade"], op=0.85)
        if fringe:
            with k.cv.tf(fringe_dx, fringe_drop):
                k.fill(fringe, skin["shade"])


def brows(k, brow, col, w, expr, skin):
    """Both brows from his own brow of the viewer's right side (drawn from its inner head to its
    tail). Troubled, the heads rise and draw together over a small crease; tender, they soften;
    beaming, they lift."""
    pts = polyline(brow, 10)
    (hx, hy), (tx, ty) = pts[0], pts[-1]
    rot, dy, dx = {"sad": (9, 0, -1.5), "gentle": (4, 0, 0), "radiant": (3, -2.5, 0)}.get(expr, (0, 0, 0))
    for side in (1, -1):
        with k.cv.tf(0, 0, sx=side, sy=1), k.cv.tf(tx + dx, ty + dy, rot=rot), k.cv.tf(-tx, -ty):
            k.taper(brow, col, w, profile="in")
    if expr == "sad":
        k.taper("M %s %s Q %s %s %s %s" % (f(hx - 4), f(hy - 6), f(hx - 2.5), f(hy - 2), f(hx - 3.5), f(hy + 1)),
                skin["line"], 0.45, op=0.6)
        k.taper("M %s %s Q %s %s %s %s" % (f(-hx + 4), f(hy - 6), f(-hx + 2.5), f(hy - 2), f(-hx + 3.5), f(hy + 1)),
                skin["line"], 0.45, op=0.6)


def nose(k, line, shade, skin, bridge=(6, 4)):
    """His nose: his own line and the shadow by its tip. Turned, the tip stands out across the
    cheek, the line moves to the far side of the nose and a faint bridge runs up to the brow."""
    pose = k.pose
    if not pose.turn:
        k.taper(line, skin["line"], 0.7)
        k.fill(shade, skin["shade"])
        return
    side = 1 if pose.turn > 0 else -1
    with pose.forward(k, 16), k.cv.tf(0, 0, sx=side, sy=1):
        bx, by = bridge
        pts = polyline(line, 10)
        tx, ty = pts[-1]
        k.taper("M %s %s Q %s %s %s %s" % (f(bx), f(by), f(bx + 3), f((by + ty) / 2), f(pts[0][0]), f(pts[0][1])),
                skin["line"], 0.45, op=0.55)
        k.fill("M %s %s Q %s %s %s %s L %s %s Z" % (f(bx), f(by + 6), f(bx + 6), f((by + ty) / 2), f(tx + 4), f(ty),
                                                     f(tx), f(ty)), skin["shade"], op=0.6)
        k.taper(line, skin["line"], 0.8)
        k.fill(shade, skin["shade"])


def flush(k, skin, x, y, strength=1.0):
    """The faint flush of a romantic moment: a soft patch with three fine strokes on each cheek."""
    for side in (-1, 1):
        k.ellipse(side * x, y, 12, 5, skin["flush"], op=0.14 * strength)
        for j in (-5, 0, 5):
            k.taper("M %s %s L %s %s" % (f(side * x + j + 2), f(y - 3), f(side * x + j - 1.5), f(y + 3)),
                    darken(skin["flush"], 0.1), 0.45, op=0.6 * strength)


def hair_mass(k, d, hair, inset=(-3, -4.5, 0.98), line_w=1.0):
    """A hair shape in cel tones: the shadow tone shows along its lower edges and lock tips
    where the base tone, drawn a little up and in, leaves it uncovered."""
    k.fill(d, hair["shade"])
    dx, dy, s = inset
    with k.cv.tf(dx, dy, s):
        k.fill(d, hair["base"])
    k.cv.path(d, None, k.L(hair["line"]), k.lw * line_w)
