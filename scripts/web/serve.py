#!/usr/bin/env python3
"""Serves the web build's site on 127.0.0.1 (scripts/web.sh --serve) as a web server should
(docs/web.md): the types browsers need for WebAssembly and the manifest; the .br or .gz beside a
file in its place when the browser takes that encoding; the files whose names carry their
content hash cached for a year, the page, the manifest and the worker revalidated at every use.

  --plain       no cache headers at all, as a plain static host (the release test)
  --log FILE    each request's path and the bytes sent, one line each (the browser tests)"""
import argparse
import email.utils
import functools
import http.server
import os
import re
import threading

HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".pack": "application/octet-stream",
        ".ogg": "audio/ogg",
    }

    def send_head(self):
        self.encoding = None
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()  # a folder's redirect, or not found
        # The precompressed copy, under the type of the file itself.
        accepted = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        sent = path
        for enc, ext in (("br", ".br"), ("gzip", ".gz")):
            if enc in accepted and os.path.isfile(path + ext):
                self.encoding, sent = enc, path + ext
                break
        f = open(sent, "rb")
        st = os.fstat(f.fileno())
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(st.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    f.close()
                    self.send_response(304)
                    self.end_headers()
                    self.logged(0)
                    return None
            except (TypeError, ValueError, IndexError, OverflowError):
                pass
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(st.st_size))
        self.send_header("Last-Modified", self.date_time_string(int(st.st_mtime)))
        self.end_headers()
        return f

    def end_headers(self):
        if getattr(self, "encoding", None):
            self.send_header("Content-Encoding", self.encoding)
        if not self.server.plain:
            self.send_header("Vary", "Accept-Encoding")
            hashed = HASHED.search(self.path.split("?")[0])
            self.send_header("Cache-Control", "public, max-age=31536000, immutable" if hashed else "no-cache")
        super().end_headers()

    def copyfile(self, source, outputfile):
        start = source.tell()
        super().copyfile(source, outputfile)
        self.logged(source.tell() - start)

    def logged(self, size):
        if self.server.request_log:
            with self.server.lock, open(self.server.request_log, "a") as f:
                f.write(f"{self.path.split('?')[0]} {size} {self.encoding or 'identity'}\n")

    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dir", required=True)
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--quiet", action="store_true")
    ap.add_argument("--plain", action="store_true")
    ap.add_argument("--log")
    a = ap.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), functools.partial(Handler, directory=a.dir))
    server.verbose = not a.quiet
    server.plain = a.plain
    server.request_log = a.log
    server.lock = threading.Lock()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
