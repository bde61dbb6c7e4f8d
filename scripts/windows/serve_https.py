#!/usr/bin/env python3
"""Serves one folder over HTTPS on a free loopback port, for the update trial under Wine.

    serve_https.py --dir DIR --cert PEM --key PEM --port-file FILE

Writes the port into FILE once it listens, and serves until it is ended.
"""
import argparse
import functools
import http.server
import ssl
from pathlib import Path


class KeepAliveHandler(http.server.SimpleHTTPRequestHandler):
    # Leaves the connection open after the body, as download hosts do. Closing it straight after
    # the last byte loses the last records now and then in Wine's Schannel (on GnuTLS): the
    # download ends short with "connection closed".
    protocol_version = "HTTP/1.1"


def main() -> None:
    p = argparse.ArgumentParser()
    p.add_argument("--dir", required=True)
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--port-file", required=True)
    a = p.parse_args()

    handler = functools.partial(KeepAliveHandler, directory=a.dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(a.cert, a.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    # Written whole in one step: the reader never sees half a number.
    part = Path(a.port_file + ".part")
    part.write_text(str(server.server_address[1]))
    part.rename(a.port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
