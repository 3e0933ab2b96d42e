#!/usr/bin/env python3
"""The local test room's web API and avatar service: canned JSON on loopback.

Usage: webapi.py --port-file FILE [--port N] [--lifetime SECONDS]
                 [--cert PEM --key PEM]

Every GET or POST under /api/ answers in the web API's form, {"data": ...},
with a canned payload for the path after /api/ (an empty object for unknown
paths);
/avatars/<id>.png answers a 1x1 PNG;
POST /resolver (the address resolver) answers {"result": "ok"};
GET /log lists the requests served so far, oldest first, as JSON: method,
path, query, the Content-Type and Authorization headers, and the form fields
of a POST (multipart bodies read with Python's email parser, url-encoded ones
with urllib) as [name, value] pairs in their order, or any other body as text.
With --cert and --key the service speaks https. It binds 127.0.0.1 only and
ends by itself when its lifetime is over.
"""
import argparse
import base64
import email.parser
import email.policy
import json
import ssl
import threading
import urllib.parse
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

LOG = []
LOG_LOCK = threading.Lock()


def form_fields(content_type, body):
    """The [name, value] pairs of a form body, in their order."""
    if content_type.startswith("multipart/form-data"):
        head = ("Content-Type: %s\r\n\r\n" % content_type).encode()
        message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(head + body)
        fields = []
        for part in message.iter_parts():
            payload = part.get_payload(decode=True) or b""
            fields.append([part.get_param("name", header="content-disposition"),
                           payload.decode("utf-8", "replace")])
        return fields
    if content_type.startswith("application/x-www-form-urlencoded"):
        return [list(pair) for pair in urllib.parse.parse_qsl(body.decode("utf-8", "replace"),
                                                              keep_blank_values=True)]
    return []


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

    def _record(self, body=b""):
        path, _, query = self.path.partition("?")
        if path == "/log":
            return
        entry = {
            "method": self.command,
            "path": path,
            "query": query,
            "headers": {k: self.headers.get(k, "") for k in ("Content-Type", "Authorization")},
            "fields": form_fields(self.headers.get("Content-Type", ""), body) if body else [],
        }
        if body and not entry["fields"]:
            entry["body"] = body.decode("utf-8", "replace")
        with LOG_LOCK:
            LOG.append(entry)

    def _answer(self):
        path = self.path.split("?", 1)[0]
        if path == "/log":
            with LOG_LOCK:
                self._json(list(LOG))
            return
        if path == "/resolver" and self.command == "POST":
            self._json({"result": "ok"})
            return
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
        self._record()
        self._answer()

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        body = self.rfile.read(length) if length else b""
        self._record(body)
        self._answer()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--lifetime", type=float, default=3600)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    scheme = "http"
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
    with open(args.port_file, "w") as out:
        out.write("%s=%d\n" % (scheme, server.server_address[1]))
    stopper = threading.Timer(args.lifetime, server.shutdown)
    stopper.daemon = True
    stopper.start()
    server.serve_forever()
    server.server_close()


if __name__ == "__main__":
    main()
