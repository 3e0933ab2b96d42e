"""A loopback HTTP server for the HTTP client tests.

Listens on a free port of 127.0.0.1, prints "port N", serves the paths below
from several threads and ends by itself after LIFETIME seconds (argument 1,
at most 120) or when its standard input closes. With the arguments CERT KEY
after the lifetime it speaks https with that certificate.

GET  /file/NAME          body "content of NAME" with Last-Modified
                         Tue, 15 Dec 2026 18:42:05 GMT; answers 304 when the
                         request's If-Modified-Since is not older than that
GET  /plain/NAME         the same body without Last-Modified
GET  /nolength           a body of 5000 bytes without Content-Length, in pieces
GET  /status/CODE        that status with the body "status CODE"
GET  /slow/MS/NAME       waits MS milliseconds, then "slow NAME"
GET  /stall              sends headers and a first byte, then nothing for 30 s
GET  /png/NAME           a 1x1 PNG picture
GET  /av/...             a 1x1 PNG picture; /av/fail/... answers 404
GET  /log                the recorded requests as JSON, newest last
POST /echo               answers the body unchanged
POST /form               parses the multipart body with Python's email
                         parser and answers JSON: content type, parts with
                         name, filename, content type and payload (latin-1)
POST /status/CODE[/X]    that status with the body X url-decoded ("status CODE"
                         without X); 302 also sends Location: /moved?a="b"
POST /image              200 with Content-Type image/png and a few bytes
GET or POST /answer/MS/B64/...
                         waits MS milliseconds, then answers 200 with the
                         url-safe base64 text B64 decoded, or nothing for
                         "empty" (canned web API answers); a POST's form
                         fields are recorded
Every request is recorded (method, path, headers, body size, and the form
fields or the body) for /log.
"""

import email.parser
import email.policy
import email.utils
import base64
import struct
import zlib
import json
import ssl
import os
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LAST_MODIFIED = "Tue, 15 Dec 2026 18:42:05 GMT"
def tiny_png():
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)
    pixels = zlib.compress(b"\x00\xff\x00\x00")
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels) + chunk(b"IEND", b"")


LOG = []
LOG_LOCK = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def record(self, body=b""):
        if self.path == "/log":
            return
        entry = {"method": self.command, "path": self.path,
                 "headers": {k: v for k, v in self.headers.items()},
                 "size": len(body)}
        if (self.headers.get("Content-Type") or "").startswith("multipart/"):
            entry["form"] = [[p["name"], p["payload"]] for p in self.parse_form(body)["parts"]]
        elif body:
            entry["body"] = body.decode("latin-1")
        with LOG_LOCK:
            LOG.append(entry)

    def parse_form(self, body):
        head = ("Content-Type: %s\r\n\r\n" % self.headers.get("Content-Type")).encode()
        msg = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(head + body)
        out = {"type": msg.get_content_type(), "multipart": msg.is_multipart(), "parts": []}
        for part in msg.iter_parts() if msg.is_multipart() else []:
            out["parts"].append({
                "name": part.get_param("name", header="content-disposition"),
                "filename": part.get_filename(),
                "type": part.get_content_type() if part.get("Content-Type") else None,
                "payload": (part.get_payload(decode=True) or b"").decode("latin-1"),
            })
        return out

    def answer(self):
        parts = self.path.split("/")
        time.sleep(int(parts[2]) / 1000.0)
        body = b"" if parts[3] == "empty" else base64.urlsafe_b64decode(parts[3] + "=" * (-len(parts[3]) % 4))
        self.send(200, body, "application/json")

    def send(self, code, body, ctype="text/plain", extra=None):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_GET(self):
        self.record()
        parts = self.path.split("/")
        if self.path == "/log":
            with LOG_LOCK:
                body = json.dumps(LOG).encode()
            self.send(200, body, "application/json")
        elif self.path.startswith("/answer/"):
            self.answer()
        elif self.path.startswith("/file/"):
            ims = self.headers.get("If-Modified-Since")
            if ims:
                try:
                    stamp = email.utils.parsedate_to_datetime(ims)
                    if stamp >= email.utils.parsedate_to_datetime(LAST_MODIFIED):
                        self.send_response(304)
                        self.end_headers()
                        return
                except (TypeError, ValueError):
                    pass
            self.send(200, ("content of " + parts[2]).encode(), extra={"Last-Modified": LAST_MODIFIED})
        elif self.path.startswith("/av/fail/"):
            self.send(404, b"no avatar")
        elif self.path.startswith("/png/") or self.path.startswith("/av/"):
            self.send(200, tiny_png(), "image/png")
        elif self.path.startswith("/plain/"):
            self.send(200, ("content of " + parts[2]).encode())
        elif self.path == "/nolength":
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.end_headers()
            for _ in range(5):
                self.wfile.write(b"x" * 1000)
                self.wfile.flush()
                time.sleep(0.02)
        elif self.path.startswith("/status/"):
            code = int(parts[2])
            self.send(code, ("status %d" % code).encode())
        elif self.path.startswith("/slow/"):
            time.sleep(int(parts[2]) / 1000.0)
            self.send(200, ("slow " + parts[3]).encode())
        elif self.path == "/stall":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"a")
            self.wfile.flush()
            time.sleep(30)
        else:
            self.send(404, b"no such path")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        self.record(body)
        parts = self.path.split("/")
        if self.path == "/echo":
            self.send(200, body)
        elif self.path.startswith("/answer/"):
            self.answer()
        elif self.path == "/form":
            self.send(200, json.dumps(self.parse_form(body)).encode(), "application/json")
        elif self.path.startswith("/status/"):
            code = int(parts[2])
            text = urllib.parse.unquote(parts[3]) if len(parts) > 3 else "status %d" % code
            extra = {"Location": '/moved?a="b"'} if code == 302 else None
            self.send(code, text.encode(), extra=extra)
        elif self.path == "/image":
            self.send(200, b"\x89PNG\r\n\x1a\n", "image/png")
        else:
            self.send(404, b"no such path")


def main():
    lifetime = min(float(sys.argv[1]) if len(sys.argv) > 1 else 60.0, 120.0)
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if len(sys.argv) > 3:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("port", server.server_address[1], flush=True)

    def stop_when_stdin_closes():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    threading.Timer(lifetime, lambda: os._exit(0)).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
