#!/usr/bin/python3
"""Tests of serve.py against a server of its own on a free port: what it
serves, what it refuses, and its command line.

usage: serve_test.py   (run by ctest as web_serve)
"""
import gzip
import http.client
import os
import subprocess
import sys
import tempfile
import unittest

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "serve.py")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


class Server(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        top = cls.tmp.name
        site = os.path.join(top, "site")
        write(os.path.join(top, "secret.txt"), b"outside")
        write(os.path.join(site, "index.html"), b"home")
        write(os.path.join(site, "app.js"), b"plain")
        write(os.path.join(site, "app.js.gz"), gzip.compress(b"packed"))
        write(os.path.join(site, "sub", "a.txt"), b"a")
        write(os.path.join(site, "game", "index.html"), b"game")
        os.symlink(os.path.join(top, "secret.txt"), os.path.join(site, "leak.txt"))
        os.symlink(top, os.path.join(site, "up"))
        os.symlink("index.html", os.path.join(site, "home.html"))
        # A packed copy that leads outside is not sent in place of its file.
        write(os.path.join(site, "b.js"), b"plain b")
        os.symlink(os.path.join(top, "secret.txt"), os.path.join(site, "b.js.gz"))
        cls.server = subprocess.Popen(
            [sys.executable, SERVE, "0", "--directory", site],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = cls.server.stdout.readline()
        cls.port = int(line.split(" port ")[1].split()[0])

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait()
        cls.server.stdout.close()
        cls.tmp.cleanup()

    def get(self, path, headers=None):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        # putrequest sends the path as it is, unquoted or not.
        conn.putrequest("GET", path, skip_accept_encoding=True)
        for name, value in (headers or {}).items():
            conn.putheader(name, value)
        conn.endheaders()
        response = conn.getresponse()
        body = response.read()
        conn.close()
        return response, body

    def test_requests(self):
        cases = [
            ("/", 200, b"home"),
            ("/index.html", 200, b"home"),
            ("/home.html", 200, b"home"),  # a link that stays inside
            ("/game/", 200, b"game"),
            ("/sub/a.txt", 200, b"a"),
            ("/app.js?v=2", 200, b"plain"),
            ("/sub/", 404, None),  # no listing
            ("/sub", 404, None),
            ("/leak.txt", 404, None),  # a link to a file outside
            ("/up/secret.txt", 404, None),  # a link to a folder outside
            ("/../secret.txt", 404, None),
            ("/%2e%2e/secret.txt", 404, None),
            ("/..%2fsecret.txt", 404, None),
            ("/sub/../../secret.txt", 404, None),
            ("/index.html/", 404, None),
            ("/missing", 404, None),
            ("/%00", 400, None),
            ("/a%00b.txt", 400, None),
            ("/%ed%a0%80", 400, None),  # a lone surrogate: no file name
        ]
        for path, status, body in cases:
            with self.subTest(path=path):
                response, got = self.get(path)
                self.assertEqual(response.status, status)
                if body is not None:
                    self.assertEqual(got, body)
                if status != 200:
                    self.assertNotIn(b"outside", got)
                    self.assertNotIn(b"Traceback", got)

    def test_folder_redirects(self):
        cases = [
            ("/game", "/game/"),
            ("/game?x=1", "/game/?x=1"),
            ("//game", "/game/"),  # never an address of another host
        ]
        for path, location in cases:
            with self.subTest(path=path):
                response, _ = self.get(path)
                self.assertEqual(response.status, 301)
                self.assertEqual(response.getheader("Location"), location)

    def test_precompressed_copies(self):
        cases = [
            ("/app.js", "gzip", b"packed", "gzip"),
            ("/app.js", "gzip;q=0", b"plain", None),
            ("/app.js", "", b"plain", None),
            ("/b.js", "gzip", b"plain b", None),
        ]
        for path, accept, body, encoding in cases:
            with self.subTest(path=path, accept=accept):
                response, got = self.get(path, {"Accept-Encoding": accept})
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Encoding"), encoding)
                self.assertEqual(gzip.decompress(got) if encoding else got, body)
                self.assertEqual(response.getheader("Content-Type"), "text/javascript")

    def test_still_serves_after_a_bad_request(self):
        self.get("/%00")
        response, body = self.get("/")
        self.assertEqual((response.status, body), (200, b"home"))


class CommandLine(unittest.TestCase):
    def test_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            cases = [
                (["0"], "--directory"),
                (["0", "--directory", os.path.join(tmp, "none")], "no such folder"),
                (["port", "--directory", tmp], "invalid int"),
            ]
            for args, message in cases:
                with self.subTest(args=args):
                    run = subprocess.run([sys.executable, SERVE] + args, capture_output=True,
                                         text=True, timeout=10, cwd=tmp)
                    self.assertEqual(run.returncode, 2)
                    self.assertIn("usage:", run.stderr)
                    self.assertIn(message, run.stderr)


if __name__ == "__main__":
    unittest.main()
