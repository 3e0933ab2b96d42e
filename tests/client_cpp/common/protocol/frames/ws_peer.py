"""An independent WebSocket peer for the frame tests.

server: listens on a free loopback port, prints "port N", and for the one
        connection it gets echoes the first binary message whole, fragmented
        (FIN unset, then continuations) and twice in one message, then pings
        and closes with 1001 "bye".
client PORT HEX: connects to ws://127.0.0.1:PORT/lobby, sends the bytes
        whole and fragmented, prints each echo, pings, and closes.
Every step is bounded in time; the script ends by itself.
"""

import asyncio
import sys

import websockets


def say(*parts):
    print(*parts, flush=True)


async def serve_one():
    done = asyncio.get_running_loop().create_future()

    async def handler(ws, path=None):
        try:
            say("path", path if path is not None else ws.path)
            msg = await asyncio.wait_for(ws.recv(), 10)
            say("got", msg.hex())
            await ws.send(msg)
            n = len(msg)
            await ws.send([msg[:3], msg[3:n - 2], msg[n - 2:]])
            await ws.send(msg + msg)
            pong = await ws.ping(b"xyz")
            await asyncio.wait_for(pong, 5)
            say("pong")
            await asyncio.wait_for(ws.close(1001, "bye"), 5)
            say("close", ws.close_code, ws.close_reason)
        except Exception as exc:  # reported to the test, which fails on it
            say("error", type(exc).__name__, exc)
        finally:
            if not done.done():
                done.set_result(None)

    async with websockets.serve(handler, "127.0.0.1", 0, ping_interval=None, compression=None) as server:
        say("port", server.sockets[0].getsockname()[1])
        await asyncio.wait_for(done, 20)


async def connect_one(port, payload):
    uri = "ws://127.0.0.1:%d/lobby" % port
    async with websockets.connect(uri, ping_interval=None, compression=None, close_timeout=3) as ws:
        await ws.send(payload)
        say("echo", (await asyncio.wait_for(ws.recv(), 5)).hex())
        n = len(payload)
        await ws.send([payload[:2], payload[2:n - 1], payload[n - 1:]])
        say("echo", (await asyncio.wait_for(ws.recv(), 5)).hex())
        pong = await ws.ping(b"hey")
        await asyncio.wait_for(pong, 5)
        say("pong")
        await ws.close()
        say("close", ws.close_code)


def main():
    try:
        if sys.argv[1] == "server":
            asyncio.run(asyncio.wait_for(serve_one(), 25))
        else:
            asyncio.run(asyncio.wait_for(connect_one(int(sys.argv[2]), bytes.fromhex(sys.argv[3])), 25))
    except Exception as exc:
        say("error", type(exc).__name__, exc)
        sys.exit(1)


if __name__ == "__main__":
    main()
