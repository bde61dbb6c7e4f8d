#!/usr/bin/env python3
"""Keeps N connections open to a server, as slow or idle clients would, until it is ended.

    hold_connections.py HOST PORT N

Half the connections send a request head one line every 2 s and never finish it; the other half
send nothing. A connection the server closes is opened again at once, so N stay open. Prints
"open N" once all are open.
"""
import selectors
import socket
import sys
import time

DRIP_EVERY = 2.0


def main() -> None:
    host, port, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    chosen = selectors.DefaultSelector()
    dripping: dict[socket.socket, float] = {}

    def open_one(drips: bool) -> None:
        s = socket.create_connection((host, port))
        s.setblocking(False)
        chosen.register(s, selectors.EVENT_READ, drips)
        if drips:
            s.send(b"GET /api/me HTTP/1.1\r\nHost: bench\r\n")
            dripping[s] = time.monotonic()

    for i in range(count):
        open_one(i % 2 == 0)
    print(f"open {count}", flush=True)
    while True:
        for key, _ in chosen.select(timeout=0.2):
            s, drips = key.fileobj, key.data
            try:
                closed = s.recv(65536) == b""
            except OSError:
                closed = True
            if closed:
                chosen.unregister(s)
                dripping.pop(s, None)
                s.close()
                open_one(drips)
        now = time.monotonic()
        for s, last in list(dripping.items()):
            if now - last >= DRIP_EVERY:
                try:
                    s.send(b"X-Drip: 1\r\n")
                except OSError:
                    pass
                dripping[s] = now


if __name__ == "__main__":
    main()
