#!/usr/bin/python3
"""The browser build's fonts, cut down to the glyphs the game can draw.

usage: font_subset.py subset SRC_DIR OUT_DIR FONT...
       font_subset.py check SRC_DIR OUT_DIR FONT...

Every text the game draws is a string literal of its sources (the art's
titles and help page, the game's labels and dialogs, the card indices and
suits) or is made of digits and ASCII (scores, level numbers, times). So the
kept characters are printable ASCII and every character of every string
literal under SRC_DIR, escapes decoded.

subset writes each FONT (a path such as /usr/share/fonts/truetype/dejavu/
DejaVuSans.ttf) to OUT_DIR + the same path, keeping those characters. A
collection (.ttc) keeps its first face, the one the game opens.

check fails, naming the string and its place, when a character of a string is
missing from the subset of a font that has it, or when no font of the game has
it at all (a text that would show a box). A string with CJK characters is
drawn with the CJK font (the .ttc), every other string with any of the others.
Needs Debian's python3-fonttools.
"""
import os
import re
import sys

from fontTools import subset as ft_subset
from fontTools.ttLib import TTCollection, TTFont

SOURCE_SUFFIXES = (".cpp", ".h", ".cc", ".hpp")
ASCII = "".join(chr(c) for c in range(0x20, 0x7F))


def is_cjk(ch):
    c = ord(ch)
    # The ranges the game's own test for Chinese text looks for.
    return 0x2E80 <= c <= 0x9FFF or 0xF900 <= c <= 0xFFEF


def decode_escapes(body):
    """A C++ string literal's body to text; \\x and octal bytes form UTF-8."""
    out = bytearray()
    i = 0
    simple = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'", "a": "\a",
              "b": "\b", "f": "\f", "v": "\v", "?": "?"}
    while i < len(body):
        ch = body[i]
        if ch != "\\" or i + 1 >= len(body):
            out += ch.encode("utf-8")
            i += 1
            continue
        kind = body[i + 1]
        if kind in "uU":
            digits = 4 if kind == "u" else 8
            out += chr(int(body[i + 2:i + 2 + digits], 16)).encode("utf-8")
            i += 2 + digits
        elif kind == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2:])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif kind in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        else:
            out += simple.get(kind, kind).encode("utf-8")
            i += 2
    return out.decode("utf-8", errors="replace")


LITERAL = re.compile(
    r'//[^\n]*|/\*.*?\*/'                      # comments
    r'|(?:u8|u|U|L)?R"([^(\s]*)\((.*?)\)\1"'     # raw strings
    r"|'(?:\\.|[^'\\\n])*'"                      # character literals
    r'|(?:u8|u|U|L)?"((?:\\.|[^"\\\n])*)"',      # strings
    re.S)


def literals(text):
    """(string, line) for each string literal of a C++ source."""
    for m in LITERAL.finditer(text):
        line = text.count("\n", 0, m.start()) + 1
        if m.group(2) is not None:
            yield m.group(2), line
        elif m.group(3) is not None:
            yield decode_escapes(m.group(3)), line


def collect(src_dir):
    """Every string literal under src_dir as (string, "file:line")."""
    found = []
    for root, dirs, files in os.walk(src_dir):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            where = os.path.relpath(path, src_dir)
            for s, line in literals(text):
                found.append((s, f"{where}:{line}"))
    return found


def kept_characters(strings):
    chars = set(ASCII)
    for s, _ in strings:
        chars.update(ch for ch in s if ch >= " ")
    return chars


def open_font(path):
    with open(path, "rb") as f:
        collection = f.read(4) == b"ttcf"
    return TTCollection(path).fonts[0] if collection else TTFont(path)


def out_path(out_dir, font):
    return os.path.join(out_dir, font.lstrip("/"))


def cmap(font):
    return set(chr(c) for c in font.getBestCmap())


def subset(src_dir, out_dir, fonts):
    chars = kept_characters(collect(src_dir))
    for path in fonts:
        font = open_font(path)
        options = ft_subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.recalc_bounds = True
        options.drop_tables += ["FFTM"]  # FontForge's timestamps
        sub = ft_subset.Subsetter(options)
        sub.populate(unicodes=[ord(c) for c in chars if c in cmap(font)])
        sub.subset(font)
        target = out_path(out_dir, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        font.save(target + ".part")
        os.replace(target + ".part", target)


def check(src_dir, out_dir, fonts):
    """Problems as lines of text; none when every string can be drawn."""
    full = {p: cmap(open_font(p)) for p in fonts}
    cut = {p: cmap(open_font(out_path(out_dir, p))) for p in fonts}
    cjk_fonts = [p for p in fonts if p.lower().endswith((".ttc", ".otc"))]
    latin_fonts = [p for p in fonts if p not in cjk_fonts]
    problems = []
    for s, where in collect(src_dir):
        drawn_with = cjk_fonts if any(is_cjk(ch) for ch in s) else latin_fonts
        if not drawn_with:
            continue
        for ch in sorted(set(ch for ch in s if ch >= " ")):
            name = f"U+{ord(ch):04X} {ch!r} of {s!r} ({where})"
            lost = [p for p in drawn_with if ch in full[p] and ch not in cut[p]]
            if lost:
                problems.append(f"{name}: missing from the subset of {', '.join(lost)}")
            elif not any(ch in cut[p] for p in drawn_with):
                problems.append(f"{name}: no font of the game has it ({', '.join(drawn_with)})")
    return problems


def main(argv):
    if len(argv) < 5 or argv[1] not in ("subset", "check"):
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    mode, src_dir, out_dir, fonts = argv[1], argv[2], argv[3], argv[4:]
    if mode == "subset":
        subset(src_dir, out_dir, fonts)
        return 0
    problems = check(src_dir, out_dir, fonts)
    for p in problems:
        print("font subset: " + p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
