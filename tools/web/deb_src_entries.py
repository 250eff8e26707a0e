#!/usr/bin/env python3
"""Prints deb-src entries (deb822 format) for the configured Debian suites.

Reads the apt sources (one-line /etc/apt/sources.list and the deb822 *.sources
files), keeps the "deb" entries whose suites belong to this release (bookworm,
bookworm-updates, bookworm-security, ...) and prints each again as deb-src.
Third-party repositories have other suite names and no sources, so they are
left out: an entry for them would only make apt-get update fail.

usage: deb_src_entries.py [APT_DIR] [CODENAME]
"""
import glob
import os
import sys


def release_codename():
    with open("/etc/os-release", encoding="utf-8") as f:
        for line in f:
            key, _, value = line.strip().partition("=")
            if key == "VERSION_CODENAME":
                return value.strip('"')
    return ""


def ours(suite, codename):
    return suite == codename or suite.startswith(codename + "-") or suite.startswith(codename + "/")


def deb822_stanzas(text):
    stanza = {}
    for line in text.splitlines() + [""]:
        if line.startswith("#"):
            continue
        if not line.strip():
            if stanza:
                yield stanza
            stanza = {}
            continue
        if line[0] in " \t" and stanza:
            continue  # a continued field such as an inline key; not needed here
        key, _, value = line.partition(":")
        stanza[key.strip().lower()] = value.strip()


def from_deb822(path, codename):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for s in deb822_stanzas(text):
        if "deb" not in s.get("types", "").split() or s.get("enabled", "yes").lower() == "no":
            continue
        suites = [x for x in s.get("suites", "").split() if ours(x, codename)]
        if not suites or not s.get("uris"):
            continue
        yield s["uris"], suites, s.get("components", "main"), s.get("signed-by", "")


def from_one_line(path, codename):
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if len(words) < 3 or words[0] != "deb":
                continue
            words = words[1:]
            signed_by = ""
            if words[0].startswith("["):
                options = []
                while words:
                    w = words.pop(0)
                    options.append(w)
                    if w.endswith("]"):
                        break
                for o in " ".join(options).strip("[]").split():
                    if o.startswith("signed-by="):
                        signed_by = o.split("=", 1)[1]
            if len(words) < 2 or not ours(words[1], codename):
                continue
            yield words[0], [words[1]], " ".join(words[2:]) or "main", signed_by


def main():
    apt_dir = sys.argv[1] if len(sys.argv) > 1 else "/etc/apt"
    codename = sys.argv[2] if len(sys.argv) > 2 else release_codename()
    if not codename:
        sys.exit("deb_src_entries: no VERSION_CODENAME in /etc/os-release")
    entries = []
    one_line = [os.path.join(apt_dir, "sources.list")] + sorted(
        glob.glob(os.path.join(apt_dir, "sources.list.d", "*.list")))
    for path in one_line:
        if os.path.isfile(path):
            entries += from_one_line(path, codename)
    for path in sorted(glob.glob(os.path.join(apt_dir, "sources.list.d", "*.sources"))):
        entries += from_deb822(path, codename)
    if not entries:
        sys.exit("deb_src_entries: no Debian suites of %s among the apt sources" % codename)
    out = []
    for uris, suites, components, signed_by in entries:
        stanza = ["Types: deb-src", "URIs: " + uris, "Suites: " + " ".join(suites),
                  "Components: " + components]
        if signed_by:
            stanza.append("Signed-By: " + signed_by)
        out.append("\n".join(stanza))
    print("\n\n".join(out))


if __name__ == "__main__":
    main()
