#!/usr/bin/python3
"""Tests of font_subset.py: reading the sources' strings, and the check that
fails when a string of the game uses a glyph the subset lacks.

usage: font_subset_test.py   (Debian's python3-fonttools and fonts-dejavu-core)
"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import font_subset  # noqa: E402

SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def write_source(folder, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "labels.cpp"), "w", encoding="utf-8") as f:
        f.write(text)


class Literals(unittest.TestCase):
    def test_strings_of_a_source(self):
        cases = [
            ('const char* a = "Level";', ["Level"]),
            (r'text("\u2660  \u2665");', ["\u2660  \u2665"]),
            (r'text("\U0001F389");', ["\U0001F389"]),
            (r'text("\xe2\x98\x85 \342\230\205");', ["\u2605 \u2605"]),
            (r'text("a\"b\\n");', ['a"b\\n']),
            ('text(R"x(raw "(" \\u2605)x");', ['raw "(" \\u2605']),
            ('// "in a comment"\n/* "and \u2605 here" */ char c = \'"\'; f("x");', ["x"]),
            ('f(u8"\u9f99", L"w");', ["\u9f99", "w"]),
        ]
        for source, expected in cases:
            with self.subTest(source=source):
                self.assertEqual([s for s, _ in font_subset.literals(source)], expected)


class Check(unittest.TestCase):
    def run_check(self, built_from, checked):
        with tempfile.TemporaryDirectory() as tmp:
            write_source(os.path.join(tmp, "built"), built_from)
            write_source(os.path.join(tmp, "checked"), checked)
            out = os.path.join(tmp, "fonts")
            font_subset.subset(os.path.join(tmp, "built"), out, [SANS])
            return font_subset.check(os.path.join(tmp, "checked"), out, [SANS])

    def test_the_subset_draws_its_own_strings(self):
        source = r'f("Score 0123456789 \u2605 \u2660\u2665\u2663\u2666 \u00b7");'
        self.assertEqual(self.run_check(source, source), [])

    def test_a_glyph_left_out_of_the_subset_fails(self):
        problems = self.run_check('f("Best");', r'f("Best \u2605");')
        self.assertEqual(len(problems), 1)
        self.assertIn("U+2605", problems[0])
        self.assertIn("missing from the subset", problems[0])
        self.assertIn("labels.cpp:1", problems[0])

    def test_a_glyph_no_font_has_fails(self):
        source = r'f("Win \U0001F389");'
        problems = self.run_check(source, source)
        self.assertEqual(len(problems), 1)
        self.assertIn("U+1F389", problems[0])
        self.assertIn("no font of the game has it", problems[0])


if __name__ == "__main__":
    unittest.main()
