#!/usr/bin/python3
"""Writes FILE.gz (gzip -9) and, when Python's brotli module is there,
FILE.br beside each FILE given, for tools/web/serve.py to send to browsers
that accept them. The copies carry no time stamp: the same file gives the
same copy. A copy that would not be smaller is not written (and an old one is
removed).

usage: precompress.py FILE...
"""
import gzip
import os
import sys

try:
    import brotli
except ImportError:
    brotli = None


def write(path, data):
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)


def main(files):
    for path in files:
        with open(path, "rb") as f:
            raw = f.read()
        packed = [(".gz", gzip.compress(raw, compresslevel=9, mtime=0))]
        if brotli:
            packed.append((".br", brotli.compress(raw, quality=11)))
        elif os.path.exists(path + ".br"):
            os.remove(path + ".br")  # from a build that had brotli: now stale
        for suffix, data in packed:
            if len(data) < len(raw):
                write(path + suffix, data)
            elif os.path.exists(path + suffix):
                os.remove(path + suffix)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
