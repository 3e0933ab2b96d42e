#!/usr/bin/env python3
"""The local test room's web API and avatar service: canned JSON on loopback.

Usage: webapi.py --port-file FILE [--port N] [--lifetime SECONDS]

Every GET or POST under /api/ answers in the web API's form, {"data": ...},
with a canned payload for the path after /api/ (an empty object for unknown
paths);
/avatars/<id>.png answers a 1x1 PNG. The service binds 127.0.0.1 only and ends
by itself when its lifetime is over.
"""
import argparse
import base64
import json
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

CANNED = {
    "banners/places": [
        {"attributes": {"code": "lobby-top", "has-active-banners": True}},
        {"attributes": {"code": "lobby-side", "has-active-banners": False}},
    ],
    "casino/category-list": [
        {"type": "game-category", "attributes": {"alias": "all", "name": "All", "is-active": 1}},
        {"type": "game-category", "attributes": {"alias": "slots", "name": "Slots", "is-active": 1}},
    ],
}

PNG = base64.b64decode(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==")


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def _json(self, body):
        data = json.dumps(body).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def _answer(self):
        path = self.path.split("?", 1)[0]
        if path.startswith("/avatars/"):
            self.send_response(200)
            self.send_header("Content-Type", "image/png")
            self.send_header("Content-Length", str(len(PNG)))
            self.send_header("Last-Modified", "Mon, 01 Jan 2024 00:00:00 GMT")
            self.end_headers()
            self.wfile.write(PNG)
            return
        if path.startswith("/api/"):
            step = path[len("/api/"):].strip("/")
            self._json({"data": CANNED.get(step, {})})
            return
        self.send_error(404)

    def do_GET(self):
        self._answer()

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        if length:
            self.rfile.read(length)
        self._answer()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--lifetime", type=float, default=3600)
    args = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    with open(args.port_file, "w") as out:
        out.write("http=%d\n" % server.server_address[1])
    stopper = threading.Timer(args.lifetime, server.shutdown)
    stopper.daemon = True
    stopper.start()
    server.serve_forever()
    server.server_close()


if __name__ == "__main__":
    main()
