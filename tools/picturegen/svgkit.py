"""A tiny vector canvas that writes plain SVG.

Everything is drawn through a transform stack and an optional convex clip region, both applied
here in Python, so the written SVG holds nothing but absolute shapes, solid colours and simple
gradients (the game's SVG renderer has no clip paths, filters or stroked text).

Path strings use absolute commands only: M L H V C Q Z.
"""

import math
import re

INK = "#3A2E33"
FONT = "Noto Sans CJK JP"


# ---------------------------------------------------------------- colours

def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    """Colour a moved towards b by t (0..1)."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def lighten(c, t):
    return mix(c, "#FFFFFF", t)


def darken(c, t):
    return mix(c, "#000000", t)


def line_of(c, t=0.55):
    """The outline colour that goes with a fill: the fill pulled towards the ink."""
    return mix(c, "#2A1E24", t)


def cold(c, t=0.55):
    """A colour seen in the cold blue-grey mood of a sad ending."""
    r, g, b = _rgb(c)
    grey = (r * 0.3 + g * 0.5 + b * 0.2)
    return mix(_hex((grey, grey, grey)), "#3B4A6B", t)


# ---------------------------------------------------------------- numbers

def f(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


# ---------------------------------------------------------------- paths

_TOKEN = re.compile(r"[MLHVCQZmlhvcqz]|-?\d*\.?\d+(?:e-?\d+)?")


def parse(d):
    """'M x y L x y C ... Z' -> list of (cmd, [points]) with absolute points."""
    toks = _TOKEN.findall(d)
    out, i, cmd, cur, start = [], 0, None, (0.0, 0.0), (0.0, 0.0)
    while i < len(toks):
        t = toks[i]
        if t.isalpha():
            cmd = t.upper()
            i += 1
            if cmd == "Z":
                out.append(("Z", []))
                cur = start
                continue
        def take(n):
            nonlocal i
            vals = [float(x) for x in toks[i:i + n]]
            i += n
            return vals

        if cmd == "M":
            x, y = take(2)
            cur = start = (x, y)
            out.append(("M", [cur]))
            cmd = "L"
        elif cmd == "L":
            x, y = take(2)
            cur = (x, y)
            out.append(("L", [cur]))
        elif cmd == "H":
            (x,) = take(1)
            cur = (x, cur[1])
            out.append(("L", [cur]))
        elif cmd == "V":
            (y,) = take(1)
            cur = (cur[0], y)
            out.append(("L", [cur]))
        elif cmd == "C":
            v = take(6)
            cur = (v[4], v[5])
            out.append(("C", [(v[0], v[1]), (v[2], v[3]), cur]))
        elif cmd == "Q":
            v = take(4)
            cur = (v[2], v[3])
            out.append(("Q", [(v[0], v[1]), cur]))
        else:
            i += 1
    return out


def ellipse_path(cx, cy, rx, ry):
    k = 0.5523
    return ("M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z" % tuple(
        f(v) for v in (
            cx + rx, cy,
            cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry,
            cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy,
            cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry,
            cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy)))


def rrect_path(x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    k = r * 0.4477
    return ("M %s %s H %s C %s %s %s %s %s %s V %s C %s %s %s %s %s %s H %s C %s %s %s %s %s %s V %s "
            "C %s %s %s %s %s %s Z" % tuple(f(v) for v in (
                x + r, y, x + w - r,
                x + w - k, y, x + w, y + k, x + w, y + r,
                y + h - r,
                x + w, y + h - k, x + w - k, y + h, x + w - r, y + h,
                x + r,
                x + k, y + h, x, y + h - k, x, y + h - r,
                y + r,
                x, y + k, x + k, y, x + r, y)))


def circle_poly(cx, cy, r, n=48):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def rrect_poly(x, y, w, h, r, n=8):
    pts = []
    for (cx, cy, a0) in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def _flatten(segs, steps=10):
    """Path segments -> list of polylines (each a list of points, closed flag)."""
    polys, cur, pts = [], None, None
    for cmd, p in segs:
        if cmd == "M":
            if pts and len(pts) > 1:
                polys.append((pts, False))
            pts = [p[0]]
            cur = p[0]
        elif cmd == "L":
            pts.append(p[0])
            cur = p[0]
        elif cmd == "C":
            (x0, y0), (x1, y1), (x2, y2), (x3, y3) = cur, p[0], p[1], p[2]
            for i in range(1, steps + 1):
                t = i / steps
                u = 1 - t
                pts.append((u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3,
                            u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3))
            cur = p[2]
        elif cmd == "Q":
            (x0, y0), (x1, y1), (x2, y2) = cur, p[0], p[1]
            for i in range(1, steps + 1):
                t = i / steps
                u = 1 - t
                pts.append((u * u * x0 + 2 * u * t * x1 + t * t * x2, u * u * y0 + 2 * u * t * y1 + t * t * y2))
            cur = p[1]
        elif cmd == "Z":
            if pts:
                polys.append((pts, True))
                cur = pts[0]
            pts = None
    if pts and len(pts) > 1:
        polys.append((pts, False))
    return polys


def _inside(p, a, b):
    return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0


def _cross(p, q, a, b):
    x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
    x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
    den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    if abs(den) < 1e-12:
        return q
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
    return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))


def _orient(clip):
    area = sum(clip[i][0] * clip[(i + 1) % len(clip)][1] - clip[(i + 1) % len(clip)][0] * clip[i][1]
               for i in range(len(clip)))
    return clip if area > 0 else list(reversed(clip))


def clip_polygon(poly, clip):
    out = poly
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if _inside(e, a, b):
                if not _inside(s, a, b):
                    out.append(_cross(s, e, a, b))
                out.append(e)
            elif _inside(s, a, b):
                out.append(_cross(s, e, a, b))
            s = e
    return out


def clip_polyline(pts, clip):
    """Open polyline against a convex region -> list of pieces."""
    pieces, cur = [], []
    for i in range(len(pts) - 1):
        p, q = pts[i], pts[i + 1]
        t0, t1 = 0.0, 1.0
        dx, dy = q[0] - p[0], q[1] - p[1]
        ok = True
        for j in range(len(clip)):
            a, b = clip[j], clip[(j + 1) % len(clip)]
            nx, ny = -(b[1] - a[1]), (b[0] - a[0])     # inward normal (counter-clockwise region)
            num = nx * (p[0] - a[0]) + ny * (p[1] - a[1])
            den = nx * dx + ny * dy
            if abs(den) < 1e-12:
                if num < 0:
                    ok = False
                    break
                continue
            t = -num / den
            if den > 0:
                t0 = max(t0, t)
            else:
                t1 = min(t1, t)
            if t0 > t1:
                ok = False
                break
        if not ok:
            if cur:
                pieces.append(cur)
                cur = []
            continue
        a = (p[0] + dx * t0, p[1] + dy * t0)
        b = (p[0] + dx * t1, p[1] + dy * t1)
        if not cur:
            cur = [a]
        cur.append(b)
        if t1 < 1.0:
            pieces.append(cur)
            cur = []
    if cur:
        pieces.append(cur)
    return [pc for pc in pieces if len(pc) > 1]


# ---------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, w, h, slice_rect=None, samples=None):
        self.w, self.h = w, h
        self.slice_rect = slice_rect
        self.samples = samples
        self.body = []
        self.defs = []
        self._grad = {}
        self._m = [(1.0, 0.0, 0.0, 1.0, 0.0, 0.0)]    # a b c d e f
        self._clip = [None]
        self._warp = [None]   # a bend of the points drawn (a head turned), in canvas coordinates
        self.sil = None       # (colour, extra width): draw every shape as a flat silhouette

    # transforms ------------------------------------------------------
    class _Ctx:
        def __init__(self, enter, leave):
            self.enter, self.leave = enter, leave

        def __enter__(self):
            self.enter()
            return self

        def __exit__(self, *a):
            self.leave()

    def tf(self, tx=0.0, ty=0.0, s=1.0, rot=0.0, sx=None, sy=None):
        """Child coordinates: translate, then rotate (degrees), then scale."""
        sx = s if sx is None else sx
        sy = s if sy is None else sy
        r = math.radians(rot)
        cr, sr = math.cos(r), math.sin(r)
        m2 = (cr * sx, sr * sx, -sr * sy, cr * sy, tx, ty)

        def enter():
            a, b, c, d, e, f_ = self._m[-1]
            A, B, C, D, E, F = m2
            self._m.append((a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D, a * E + c * F + e,
                            b * E + d * F + f_))

        return Canvas._Ctx(enter, self._m.pop)

    def pt(self, x, y):
        a, b, c, d, e, f_ = self._m[-1]
        p = (a * x + c * y + e, b * x + d * y + f_)
        w = self._warp[-1]
        return w(p) if w else p

    def warp(self, fn):
        """Bend what follows: fn maps a point of the current coordinates to where it is drawn, as a
        head turned on its neck moves its features across the face."""
        a, b, c, d, e, f_ = self._m[-1]
        det = a * d - b * c

        def bend(p):
            x, y = p[0] - e, p[1] - f_
            q = fn(((d * x - c * y) / det, (-b * x + a * y) / det))
            return (a * q[0] + c * q[1] + e, b * q[0] + d * q[1] + f_)

        def enter():
            outer = self._warp[-1]
            self._warp.append(bend if outer is None else (lambda p: outer(bend(p))))

        return Canvas._Ctx(enter, self._warp.pop)

    def scale(self):
        a, b, c, d, _, _ = self._m[-1]
        return math.sqrt(abs(a * d - b * c))

    def _plain(self):
        a, b, c, d, _, _ = self._m[-1]
        if self._warp[-1]:
            return False
        return abs(b) < 1e-9 and abs(c) < 1e-9 and abs(a - d) < 1e-9 and a > 0

    def _box_ok(self, x0, y0, x1, y1):
        """True when a box (current coordinates) needs no clipping: no clip, or wholly inside it."""
        clip = self._clip[-1]
        if clip is None:
            return True
        pts = [self.pt(x0, y0), self.pt(x1, y0), self.pt(x1, y1), self.pt(x0, y1)]
        return all(_inside(p, clip[i], clip[(i + 1) % len(clip)]) for p in pts for i in range(len(clip)))

    def clip(self, poly):
        """Clip what follows to a convex polygon given in the current coordinates."""
        final = _orient([self.pt(*p) for p in poly])

        def enter():
            prev = self._clip[-1]
            self._clip.append(final if prev is None else (clip_polygon(final, prev) or final))

        return Canvas._Ctx(enter, self._clip.pop)

    def clip_circle(self, cx, cy, r):
        return self.clip(circle_poly(cx, cy, r, 64))

    def clip_rrect(self, x, y, w, h, r):
        return self.clip(rrect_poly(x, y, w, h, r))

    # paint ------------------------------------------------------------
    def grad(self, kind, stops, x1=0, y1=0, x2=0, y2=1, r=0.5, cx=0.5, cy=0.5):
        key = (kind, tuple(stops), x1, y1, x2, y2, r, cx, cy)
        if key in self._grad:
            return "url(#%s)" % self._grad[key]
        gid = "g%d" % len(self._grad)
        self._grad[key] = gid
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            f(s[0]), s[1], (' stop-opacity="%s"' % f(s[2])) if len(s) > 2 else "") for s in stops)
        if kind == "l":
            self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (
                gid, f(x1), f(y1), f(x2), f(y2), st))
        else:
            self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (
                gid, f(cx), f(cy), f(r), st))
        return "url(#%s)" % gid

    def vgrad(self, top, bottom, *mid):
        stops = [(0, top)] + list(mid) + [(1, bottom)]
        return self.grad("l", stops)

    def rgrad(self, inner, outer, inner_op=1.0, outer_op=1.0, r=0.5, cx=0.5, cy=0.5):
        return self.grad("r", [(0, inner, inner_op), (1, outer, outer_op)], r=r, cx=cx, cy=cy)

    @staticmethod
    def _style(fill, stroke, lw, op, extra):
        s = ' fill="%s"' % (fill if fill else "none")
        if stroke:
            s += ' stroke="%s" stroke-width="%s"' % (stroke, f(lw))
        if op is not None and op < 1:
            s += ' opacity="%s"' % f(op)
        if extra:
            s += " " + extra
        return s

    def _silhouette(self, fill, stroke, lw, op):
        col, extra = self.sil
        if op is not None and op < 0.5:
            return None
        return (col if fill else None), col, (lw if stroke else 0) + extra / max(self.scale(), 1e-6), None

    def path(self, d, fill=None, stroke=None, lw=2.0, op=None, extra=""):
        if self.sil:
            r = self._silhouette(fill, stroke, lw, op)
            if r is None:
                return
            fill, stroke, lw, op = r
        segs = d if isinstance(d, list) else parse(d)
        m = self._m[-1]
        a, b, c, dd, e, f_ = m
        tseg = [(cmd, [(a * x + c * y + e, b * x + dd * y + f_) for (x, y) in pts]) for cmd, pts in segs]
        w = self._warp[-1]
        if w:
            tseg = [(cmd, [w(p) for p in pts]) for cmd, pts in tseg]
        lwf = lw * self.scale()
        clip = self._clip[-1]
        if clip is not None:
            allpts = [p for _, pts in tseg for p in pts]
            if not allpts:
                return
            inside = all(_inside(p, clip[i], clip[(i + 1) % len(clip)]) for p in allpts for i in range(len(clip)))
            if not inside:
                xs = [p[0] for p in allpts]
                ys = [p[1] for p in allpts]
                cx = [p[0] for p in clip]
                cy = [p[1] for p in clip]
                if max(xs) < min(cx) or min(xs) > max(cx) or max(ys) < min(cy) or min(ys) > max(cy):
                    return
                parts = []
                for pts, closed in _flatten(tseg):
                    if closed or fill:
                        q = clip_polygon(pts, clip)
                        if len(q) > 2:
                            parts.append(compact([("M", [q[0]])] + [("L", [p_]) for p_ in q[1:]] + [("Z", [])]))
                    else:
                        for pc in clip_polyline(pts, clip):
                            parts.append(compact([("M", [pc[0]])] + [("L", [p_]) for p_ in pc[1:]]))
                if parts:
                    self.body.append('<path d="%s"%s/>' % ("".join(parts), self._style(fill, stroke, lwf, op, extra)))
                return
        self.body.append('<path d="%s"%s/>' % (compact(tseg), self._style(fill, stroke, lwf, op, extra)))

    def circle(self, cx, cy, r, fill=None, stroke=None, lw=2.0, op=None, extra=""):
        self.ellipse(cx, cy, r, r, fill, stroke, lw, op, extra)

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, lw=2.0, op=None, extra=""):
        if self.sil:
            r = self._silhouette(fill, stroke, lw, op)
            if r is None:
                return
            fill, stroke, lw, op = r
        if self._plain() and self._box_ok(cx - rx, cy - ry, cx + rx, cy + ry):
            s = self.scale()
            x, y = self.pt(cx, cy)
            if abs(rx - ry) < 1e-9:
                self.body.append('<circle cx="%s" cy="%s" r="%s"%s/>' % (
                    f(x), f(y), f(rx * s), self._style(fill, stroke, lw * s, op, extra)))
            else:
                self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
                    f(x), f(y), f(rx * s), f(ry * s), self._style(fill, stroke, lw * s, op, extra)))
            return
        self.path(ellipse_path(cx, cy, rx, ry), fill, stroke, lw, op, extra)

    def rect(self, x, y, w, h, fill=None, stroke=None, lw=2.0, r=0.0, op=None, extra=""):
        if self.sil:
            rr = self._silhouette(fill, stroke, lw, op)
            if rr is None:
                return
            fill, stroke, lw, op = rr
        if self._plain() and self._box_ok(x, y, x + w, y + h):
            s = self.scale()
            px, py = self.pt(x, y)
            rr = (' rx="%s"' % f(r * s)) if r else ""
            self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
                f(px), f(py), f(w * s), f(h * s), rr, self._style(fill, stroke, lw * s, op, extra)))
            return
        self.path(rrect_path(x, y, w, h, r) if r else "M %s %s H %s V %s H %s Z" % (
            f(x), f(y), f(x + w), f(y + h), f(x)), fill, stroke, lw, op, extra)

    def line(self, pts, stroke, lw=2.0, op=None):
        d = "M %s %s " % (f(pts[0][0]), f(pts[0][1])) + " ".join("L %s %s" % (f(x), f(y)) for x, y in pts[1:])
        self.path(d, None, stroke, lw, op)

    def text(self, x, y, s, size, fill=INK, weight="bold", anchor="middle", outline=None, outline_w=0.0,
             op=None, spacing=None):
        """Text at (x, y) (baseline). An outline is drawn as offset copies under it."""
        if self.sil:
            return
        px, py = self.pt(x, y)
        sc = self.scale()
        fs = size * sc
        esc = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
        attrs = 'font-family="%s" font-size="%s"%s%s' % (
            FONT, f(fs), ' font-weight="bold"' if weight == "bold" else "",
            (' text-anchor="%s"' % anchor) if anchor != "start" else "")
        if spacing:
            attrs += ' letter-spacing="%s"' % f(spacing * sc)
        if outline and outline_w > 0:
            ow = outline_w * sc
            n = 12 if ow > 3 else 8
            g = []
            for i in range(n):
                a = 2 * math.pi * i / n
                g.append('<text x="%s" y="%s">%s</text>' % (f(px + ow * math.cos(a)), f(py + ow * math.sin(a)), esc))
            self.body.append('<g %s fill="%s">%s</g>' % (attrs, outline, "".join(g)))
        o = (' opacity="%s"' % f(op)) if op is not None and op < 1 else ""
        self.body.append('<text x="%s" y="%s" %s fill="%s"%s>%s</text>' % (f(px), f(py), attrs, fill, o, esc))

    def symbol(self, sid, d):
        """A path kept once in the definitions (fill and stroke come from each use)."""
        if not hasattr(self, "_symbols"):
            self._symbols = set()
        if sid not in self._symbols:
            self._symbols.add(sid)
            self.defs.append('<path id="%s" d="%s"/>' % (sid, emit(parse(d))))

    def use(self, sid, d, x, y, s=1.0, rot=0.0, fill=None, stroke=None, lw=2.0, op=None):
        """The path d (kept once as sid) at (x, y), turned and scaled; drawn as a plain path when clipping."""
        if self._clip[-1] is not None or self.sil:
            with self.tf(x, y, s, rot):
                self.path(d, fill, stroke, lw, op)
            return
        self.symbol(sid, d)
        with self.tf(x, y, s, rot):
            a, b, c, dd, e, f_ = self._m[-1]
        self.body.append('<use xlink:href="#%s" transform="matrix(%s %s %s %s %s %s)"%s/>' % (
            sid, "%.4g" % a, "%.4g" % b, "%.4g" % c, "%.4g" % dd, f(e), f(f_),
            self._style(fill, stroke, lw, op, "")))

    def dashes(self, x1, y1, x2, y2, col, width, dash, gap, offset=0.0, op=None):
        """A dashed straight line with square ends: a row of windows, book spines, fence posts.
        Consecutive rows of one style share one path element."""
        if self.sil:
            return
        p1, p2 = self.pt(x1, y1), self.pt(x2, y2)
        sc = self.scale()
        o = (' opacity="%s"' % f(op)) if op is not None and op < 1 else ""
        style = ('fill="none" stroke="%s" stroke-width="%s" stroke-linecap="butt" stroke-dasharray="%s %s" '
                 'stroke-dashoffset="%s"%s' % (col, f(width * sc), f(dash * sc), f(gap * sc), f(offset * sc), o))
        seg = "M%s %sL%s %s" % (f(p1[0]), f(p1[1]), f(p2[0]), f(p2[1]))
        last = getattr(self, "_dash", None)
        if last and last[0] == style and last[1] == len(self.body) - 1:
            self._dash_d.append(seg)
            self.body[-1] = '<path d="%s" %s/>' % ("".join(self._dash_d), style)
            return
        self._dash_d = [seg]
        self.body.append('<path d="%s" %s/>' % (seg, style))
        self._dash = (style, len(self.body) - 1)

    def raw(self, s):
        self.body.append(s)

    def render(self):
        sl = ""
        if self.slice_rect:
            sl = ' data-slice="%s"' % " ".join(f(v) for v in self.slice_rect)
            if self.samples:
                sl += ' data-samples="%s"' % " ".join(f(v) for wh in self.samples for v in wh)
        xl = ' xmlns:xlink="http://www.w3.org/1999/xlink"' if getattr(self, "_symbols", None) else ""
        head = ('<svg xmlns="http://www.w3.org/2000/svg"%s width="%s" height="%s" viewBox="0 0 %s %s"%s>'
                % (xl, f(self.w), f(self.h), f(self.w), f(self.h), sl))
        defs = ("<defs>%s</defs>" % "".join(self.defs)) if self.defs else ""
        body = '<g stroke-linejoin="round" stroke-linecap="round">%s</g>' % "\n".join(self.body)
        return "%s<!-- Tovelia picturegen -->\n%s\n%s\n</svg>\n" % (head, defs, body)


def _nums(vals):
    out = ""
    for v in vals:
        t = f(v)
        if t.startswith("-0."):
            t = "-" + t[2:]
        elif t.startswith("0."):
            t = t[1:]
        if out and not t.startswith("-"):
            out += " "
        out += t
    return out


def compact(segs):
    """Short path data: relative commands after the first move, rounded to tenths without drift."""
    out = []
    cur = None
    start = None
    for cmd, pts in segs:
        r = [(round(x * 10) / 10, round(y * 10) / 10) for x, y in pts]
        if cmd == "Z":
            out.append("z")
            cur = start
            continue
        if cmd == "M" or cur is None:
            if cur is None:
                out.append("M" + _nums([r[0][0], r[0][1]]))
            else:
                out.append("m" + _nums([r[0][0] - cur[0], r[0][1] - cur[1]]))
            cur = start = r[0]
            continue
        vals = []
        for x, y in r:
            vals += [x - cur[0], y - cur[1]]
        out.append(cmd.lower() + _nums(vals))
        cur = r[-1]
    return "".join(out)


def emit(segs):
    return "".join(cmd + " ".join("%s %s" % (f(x), f(y)) for x, y in pts) for cmd, pts in segs)


def mirror(d):
    """The path mirrored left-right around x = 0."""
    return emit([(cmd, [(-x, y) for x, y in pts]) for cmd, pts in parse(d)])


def edge_path(points, bows):
    """Q curves through points; each curve bows sideways by bows[i] (share of its length)."""
    out = []
    for i in range(len(points) - 1):
        (x0, y0), (x1, y1) = points[i], points[i + 1]
        b = bows[i % len(bows)]
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        nx, ny = -(y1 - y0), (x1 - x0)
        out.append("Q %s %s %s %s" % (f(mx + nx * b), f(my + ny * b), f(x1), f(y1)))
    return " ".join(out)
