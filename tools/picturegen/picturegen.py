#!/usr/bin/env python3
"""Draws every picture of Tovelia as SVG into assets/pictures/.

    python3 tools/picturegen/picturegen.py [--out DIR] [--rows DIR] [--only REGEX] [--list]

The fixed pictures (faces, portraits, cards, endings, fragments, balloons, ads) come from the
drawing parameters of the cast. Stamps, photos and timeline pictures come from the writers'
declarations in tools/picturegen/motifs/pictures.<c>, one per line:

    name <TAB> kind <TAB> motif <TAB> caption        (kind = stamp | photo | timeline)

Running it again gives the same files; a file is only rewritten when its drawing changed, and
generated stamps, photos and timeline pictures that are no longer declared are removed. A PNG of
the same name in assets/pictures replaces the generated picture in the game and is never touched.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True      # keep the tool folder clean

import compose  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
MARKER = "<!-- Tovelia picturegen -->"
DECLARED = re.compile(r"^(ST|TK|TL)([1-6])_([0-9]{1,3})$")
KINDS = {"stamp": "ST", "photo": "TK", "timeline": "TL"}


def fixed_pictures():
    """(name, builder) for every picture that does not depend on the story files."""
    out = []
    for c in range(1, 7):
        out.append(("face_%d" % c, lambda c=c: compose.face(c)))
        out.append(("prof%d" % c, lambda c=c: compose.prof(c)))
        out.append(("selectChar%d" % c, lambda c=c: compose.select_char(c)))
        for e in range(1, 7):
            out.append(("ED%d_%d" % (c, e), lambda c=c, e=e: compose.ending(c, e)))
        for n in range(1, 6):
            out.append(("kakera_%d_%d" % (c, n), lambda c=c, n=n: compose.kakera(c, n)))
        for e in range(1, 6):
            out.append(("freEnd_%d_%d" % (c, e), lambda c=c, e=e: compose.fre_end(c, e)))
        for k in range(1, 4):
            out.append(("result_%d_%d" % (c, k), lambda c=c, k=k: compose.result(c, k)))
    out.append(("keyVisual", compose.key_visual))
    out.append(("freEnd_0_1", lambda: compose.fre_end_locked(1)))
    out.append(("freEnd_0_4", lambda: compose.fre_end_locked(4)))
    out.append(("Fukidashi_C", compose.fukidashi_c))
    out.append(("Fukidashi_S", compose.fukidashi_s))
    out.append(("TL_Haikei", compose.tl_haikei))
    out.append(("twKoukoku", compose.tw_koukoku))
    out.append(("JishaH", compose.jisha_h))
    out.append(("JishaC", compose.jisha_c))
    out.append(("JishaT", compose.jisha_t))
    return out


def read_declarations(rows_dir, warn):
    """Every well-formed declaration of tools/picturegen/motifs/pictures.<c>; bad lines are reported and skipped."""
    found = {}
    for c in range(1, 7):
        path = os.path.join(rows_dir, "pictures.%d" % c)
        try:
            with open(path, "rb") as fh:
                raw = fh.read()
        except OSError:
            continue
        text = raw.decode("utf-8", errors="replace").lstrip("\ufeff")
        for ln, line in enumerate(text.replace("\r\n", "\n").replace("\r", "\n").split("\n"), 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            cells = [x.strip() for x in line.split("\t")]
            while len(cells) < 4:
                cells.append("")
            name, kind, motif, caption = cells[:4]
            m = DECLARED.match(name)
            if not m or int(m.group(2)) != c:
                warn("%s:%d: picture name %r does not belong to this file" % (path, ln, name))
                continue
            want = KINDS.get(kind.lower())
            if want is None:
                want = m.group(1)
                warn("%s:%d: unknown kind %r, drawn as %s" % (path, ln, kind, want))
            elif want != m.group(1):
                warn("%s:%d: kind %r does not match the name %s; the name decides" % (path, ln, kind, name))
            if len(motif) > 400 or len(caption) > 40:
                motif, caption = motif[:400], caption[:40]
            found[name] = (c, m.group(1), motif, caption)
    return found


def declared_builder(c, prefix, motif, caption):
    if prefix == "ST":
        return lambda: compose.stamp(c, motif, caption)
    if prefix == "TK":
        return lambda: compose.photo(c, motif)
    return lambda: compose.timeline(c, motif)


def write_if_changed(path, text):
    try:
        with open(path, "r", encoding="utf-8") as fh:
            if fh.read() == text:
                return False
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write(text)
    os.replace(tmp, path)
    return True


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "pictures"))
    ap.add_argument("--rows", default=os.path.join(ROOT, "tools", "picturegen", "motifs"))
    ap.add_argument("--only", default=None, help="draw only the names matching this pattern")
    ap.add_argument("--list", action="store_true", help="print the names and stop")
    ap.add_argument("--quiet", action="store_true")
    a = ap.parse_args(argv)

    warnings = []
    decl = read_declarations(a.rows, warnings.append)
    jobs = fixed_pictures()
    for name in sorted(decl, key=lambda n: (n[:2], int(n[2]), int(n.split("_")[1]))):
        c, prefix, motif, caption = decl[name]
        jobs.append((name, declared_builder(c, prefix, motif, caption)))
    if a.list:
        for name, _ in jobs:
            print(name)
        return 0
    only = re.compile(a.only) if a.only else None
    os.makedirs(a.out, exist_ok=True)
    written = same = 0
    for name, build in jobs:
        if only and not only.search(name):
            continue
        try:
            svg = build().render()
        except Exception as exc:  # a drawing must never stop the others
            warnings.append("%s: not drawn (%s)" % (name, exc))
            continue
        if write_if_changed(os.path.join(a.out, name + ".svg"), svg):
            written += 1
        else:
            same += 1
    removed = 0
    if not only:
        wanted = {n for n, _ in jobs}
        for fn in sorted(os.listdir(a.out)):
            base, ext = os.path.splitext(fn)
            if ext != ".svg" or base in wanted or not DECLARED.match(base):
                continue
            path = os.path.join(a.out, fn)
            try:
                with open(path, "r", encoding="utf-8", errors="replace") as fh:
                    if MARKER not in fh.read(2000):
                        continue
                os.remove(path)
                removed += 1
            except OSError:
                pass
    for w in warnings:
        print("picturegen: " + w, file=sys.stderr)
    if not a.quiet:
        print("picturegen: %d pictures (%d written, %d unchanged, %d removed), %d declared in story files"
              % (written + same, written, same, removed, len(decl)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
