#!/usr/bin/env python3
"""The local test room's web API and avatar service: canned JSON on loopback.

Usage: webapi.py --port-file FILE [--port N] [--lifetime SECONDS]
                 [--cert PEM --key PEM] [--update-root DIR --signing-key PEM]

Every GET or POST under /api/ answers in the web API's form, {"data": ...},
with a canned payload for the path after /api/ (an empty object for unknown
paths);
/avatars/<id>.png answers a 1x1 PNG;
POST /resolver (the address resolver) answers {"result": "ok"};
POST /support (the support messages) answers "ok:0:success";
GET /log lists the requests served so far, oldest first, as JSON: method,
path, query, the Content-Type and Authorization headers, and the form fields
of a POST (multipart bodies read with Python's email parser, url-encoded ones
with urllib) as [name, value] pairs in their order, or any other body as text.
The update service (with --update-root and --signing-key):
GET /status/<lobby>/status.json answers the operator's status document:
{"status": 1, "message": ...} for the lobby "maintenance", {"status": "2",
"redirect-url": ..., "message": ...} for "forced-upgrade", {"status": 0}
otherwise; GET /probe/ok answers "ok", /probe/code0 {"code":0}, any other
/probe/... "no".
GET /update/<release>/content/<file> serves <update-root>/<release>/content/
<file>. The release's Loader.ini is served with a "[SHA256]" section added
that gives the SHA-256 of every file of its sections found in the release
("<section>/<name>=<hex>"), and Loader.ini.sig is the Base64 Ed25519
signature of exactly those bytes, made with the signing key. A release name
may start with modifiers, each ending in "-": "slow-" waits a second before
every file, "broken-" serves every file but the list with its bytes changed
(after hashing), "badsig-" signs other bytes than it serves.

With --cert and --key the service speaks https. It binds 127.0.0.1 only and
ends by itself when its lifetime is over.
"""
import argparse
import base64
import hashlib
import os
import time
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


UPDATE = {"root": None, "key": None}
MODIFIERS = ("slow-", "broken-", "badsig-")


def read_sections(text):
    """The entries of the file sections of a version list, as the client reads them."""
    entries = []
    section = None
    for raw in text.replace("\r", "").split("\n"):
        line = raw.strip()
        if not line or line.startswith(";"):
            continue
        if line.startswith("["):
            section = line[1:-1] if line.endswith("]") else None
            continue
        if section in ("Content", "App", "App-MacOSX") and "=" in line:
            name = line.split("=", 1)[0].strip().strip('"').replace("\\", "/")
            if name:
                entries.append((section, name))
    return entries


def published_list(folder):
    """The release's Loader.ini with the hashes of the files it lists."""
    with open(os.path.join(folder, "content", "Loader.ini"), encoding="utf-8") as listing:
        text = listing.read()
    if "[SHA256]" in text:
        return text.encode()
    lines = []
    for section, name in read_sections(text):
        sub = "content" if section == "Content" else ""
        path = os.path.join(folder, sub, name)
        if name != "Loader.ini" and os.path.isfile(path):
            with open(path, "rb") as data:
                lines.append("%s/%s=%s" % (section, name, hashlib.sha256(data.read()).hexdigest()))
    if not text.endswith("\n"):
        text += "\n"
    return (text + "[SHA256]\n" + "".join(line + "\n" for line in lines)).encode()


def sign(data):
    from cryptography.hazmat.primitives.serialization import load_pem_private_key
    with open(UPDATE["key"], "rb") as pem:
        key = load_pem_private_key(pem.read(), password=None)
    return base64.b64encode(key.sign(data))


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

    def _bytes(self, data, content_type="application/octet-stream"):
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def _update(self, path):
        """The update service; False when the path is none of its."""
        parts = urllib.parse.unquote(path).split("/")
        if len(parts) == 4 and parts[1] == "status" and parts[3] == "status.json":
            lobby = parts[2]
            if lobby == "maintenance":
                self._json({"status": 1, "message": "The room is closed for maintenance."})
            elif lobby == "forced-upgrade":
                self._json({"status": "2", "redirect-url": "https://tarvoline.example/download",
                            "message": "Please install the new client."})
            else:
                self._json({"status": 0})
            return True
        if len(parts) == 3 and parts[1] == "probe":
            self._bytes({"ok": b"ok", "code0": b'{"code":0}'}.get(parts[2], b"no"), "text/plain")
            return True
        if len(parts) < 4 or parts[1] != "update" or UPDATE["root"] is None:
            return False
        release = parts[2]
        modifiers = set()
        while release.startswith(MODIFIERS):
            modifier = next(m for m in MODIFIERS if release.startswith(m))
            modifiers.add(modifier)
            release = release[len(modifier):]
        relative = "/".join(parts[3:])
        folder = os.path.realpath(os.path.join(UPDATE["root"], release))
        if not folder.startswith(os.path.realpath(UPDATE["root"]) + os.sep) or ".." in parts:
            self.send_error(404)
            return True
        if "slow-" in modifiers:
            time.sleep(1)
        if relative in ("content/Loader.ini", "content/Loader.ini.sig"):
            if not os.path.isfile(os.path.join(folder, "content", "Loader.ini")):
                self.send_error(404)
                return True
            listing = published_list(folder)
            if relative == "content/Loader.ini":
                self._bytes(listing, "text/plain")
            else:
                self._bytes(sign(listing + b"; tampered\n" if "badsig-" in modifiers else listing), "text/plain")
            return True
        target = os.path.join(folder, relative)
        if not os.path.isfile(target):
            self.send_error(404)
            return True
        with open(target, "rb") as data:
            body = data.read()
        if "broken-" in modifiers:
            body = (body[:-1] + bytes([body[-1] ^ 0xFF])) if body else b"broken"
        self._bytes(body)
        return True

    def _answer(self):
        path = self.path.split("?", 1)[0]
        if self._update(path):
            return
        if path == "/log":
            with LOG_LOCK:
                self._json(list(LOG))
            return
        if path == "/resolver" and self.command == "POST":
            self._json({"result": "ok"})
            return
        if path == "/support" and self.command == "POST":
            self._bytes(b"ok:0:success", "text/plain")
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
    parser.add_argument("--update-root")
    parser.add_argument("--signing-key")
    args = parser.parse_args()
    UPDATE["root"] = args.update_root
    UPDATE["key"] = args.signing_key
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
