#!/usr/bin/env python3
"""Serves the browser build's site, as ./play web and the browser test do.

usage: serve.py PORT --directory DIR [--bind ADDRESS]

Python's http.server, plus the precompressed copies the build writes beside
each file (FILE.br, FILE.gz): a browser that accepts the encoding gets the
copy with Content-Encoding and the type of FILE. Each file has a validator
(ETag, Last-Modified), and a conditional request for an unchanged file is
answered 304 Not Modified, so that the offline copy's install takes what the
page already fetched from the browser's cache. Prints "Serving HTTP on
ADDRESS port PORT" once it listens (port 0 picks a free one).

It serves the files of DIR and nothing else: no folder listings (a folder
without index.html is 404), nothing whose real path (symbolic links
resolved) lies outside DIR, and 400 for a path no file can have (a NUL
byte, an undecodable name). DIR has no default, so that a mistyped command
never serves the folder it was typed in.
"""
import argparse
import email.utils
import http.server
import os
import sys
import urllib.parse

ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.SimpleHTTPRequestHandler):
    def accepted(self):
        header = self.headers.get("Accept-Encoding", "")
        names = set()
        for part in header.split(","):
            name, _, params = part.strip().partition(";")
            if params.strip().replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
                continue
            names.add(name.strip().lower())
        return names

    def inside(self, path):
        """The real path of PATH when it is a file inside the served folder."""
        real = os.path.realpath(path)
        root = os.path.realpath(self.directory)
        if os.path.commonpath([real, root]) != root or not os.path.isfile(real):
            return None
        return real

    def send_head(self):
        # "//host/x" would make the folder redirect below an absolute one.
        if self.path.startswith("//"):
            self.path = "/" + self.path.lstrip("/")
        try:
            path = self.translate_path(self.path)
            if "\0" in path:
                raise ValueError("NUL in the path")
            os.fsencode(path)
            if os.path.isdir(path):
                index = os.path.join(path, "index.html")
                if not self.inside(index):
                    self.send_error(404, "File not found")
                    return None
                parts = urllib.parse.urlsplit(self.path)
                if not parts.path.endswith("/"):
                    self.send_response(301)
                    self.send_header("Location", urllib.parse.urlunsplit(
                        ("", "", parts.path + "/", parts.query, "")))
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return None
                path = index
            # A name ending in "/" is a folder's or nobody's.
            real = None if path.endswith("/") else self.inside(path)
        except (ValueError, UnicodeError):
            self.send_error(400, "Bad request path")
            return None
        if not real:
            self.send_error(404, "File not found")
            return None
        accepted = self.accepted()
        for encoding, suffix in ENCODINGS:
            packed = self.inside(path + suffix)
            if encoding in accepted and packed:
                return self.send_file(packed, self.guess_type(path), encoding)
        return self.send_file(real, self.guess_type(path), None)

    def list_directory(self, path):
        self.send_error(404, "File not found")
        return None

    def send_file(self, path, content_type, encoding):
        try:
            f = open(path, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(f.fileno())
        etag = '"%x-%x"' % (stat.st_mtime_ns, stat.st_size)
        if self.not_modified(etag, stat.st_mtime):
            f.close()
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.end_headers()
        return f

    def not_modified(self, etag, mtime):
        # If-None-Match wins over If-Modified-Since (RFC 9110, 13.2.2).
        tags = self.headers.get("If-None-Match")
        if tags is not None:
            return any(t.strip() in (etag, "W/" + etag, "*") for t in tags.split(","))
        since = self.headers.get("If-Modified-Since")
        if not since:
            return False
        try:
            when = email.utils.parsedate_to_datetime(since)
        except (TypeError, ValueError, IndexError):
            return False
        return when is not None and when.tzinfo is not None and int(mtime) <= when.timestamp()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("port", type=int)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--directory", required=True, help="the folder to serve")
    args = parser.parse_args()
    Handler.extensions_map = {**Handler.extensions_map, ".wasm": "application/wasm",
                              ".webmanifest": "application/manifest+json", ".js": "text/javascript"}
    directory = os.path.abspath(args.directory)
    if not os.path.isdir(directory):
        parser.error(f"--directory {args.directory}: no such folder")

    def handler(*a, **kw):
        return Handler(*a, directory=directory, **kw)

    server_class = http.server.ThreadingHTTPServer
    if ":" in args.bind:
        import socket

        class V6(server_class):
            address_family = socket.AF_INET6
        server_class = V6
    with server_class((args.bind, args.port), handler) as httpd:
        host, port = httpd.socket.getsockname()[:2]
        print(f"Serving HTTP on {host} port {port} (http://{args.bind}:{port}/) ...", flush=True)
        try:
            httpd.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
