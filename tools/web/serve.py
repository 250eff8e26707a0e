#!/usr/bin/env python3
"""Serves the browser build's site, as ./play web and the browser test do.

usage: serve.py PORT [--bind ADDRESS] [--directory DIR]

Python's http.server, plus the precompressed copies the build writes beside
each file (FILE.br, FILE.gz): a browser that accepts the encoding gets the
copy with Content-Encoding and the type of FILE. Each file has a validator
(ETag, Last-Modified), and a conditional request for an unchanged file is
answered 304 Not Modified, so that the offline copy's install takes what the
page already fetched from the browser's cache. Prints "Serving HTTP on
ADDRESS port PORT" once it listens (port 0 picks a free one).
"""
import argparse
import email.utils
import http.server
import os
import sys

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

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        accepted = self.accepted()
        for encoding, suffix in ENCODINGS:
            packed = path + suffix
            if encoding in accepted and os.path.isfile(packed):
                return self.send_file(packed, self.guess_type(path), encoding)
        return self.send_file(path, self.guess_type(path), None)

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
    parser.add_argument("--directory", default=os.getcwd())
    args = parser.parse_args()
    Handler.extensions_map = {**Handler.extensions_map, ".wasm": "application/wasm",
                              ".webmanifest": "application/manifest+json", ".js": "text/javascript"}
    directory = os.path.abspath(args.directory)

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
