#!/usr/bin/python3
"""A throw-away FTP server for the publishing tests, on 127.0.0.1 only.

Prints "PORT <n>" once it listens. Stops when its standard input closes, so a test that dies
never leaves it behind.
"""
import argparse
import os
import sys
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, PassiveDTP, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def with_dropped_stor(base, n):
    """A server whose connection breaks off at the Nth upload, as a flaky link or host does."""
    count = [0]

    class Handler(base):
        def ftp_STOR(self, file, mode="w"):
            count[0] += 1
            if count[0] == n:
                self.close()
                return None
            return base.ftp_STOR(self, file, mode)
    return Handler


def with_latency(base, delay):
    """A server as far away as a web host: every reply, and every new data connection, comes
    `delay` seconds late. The server's loop keeps running meanwhile, so that other connections
    are not held up, as they would not be on a real link."""
    class DelayedPassiveDTP(PassiveDTP):
        def handle_accepted(self, sock, addr):
            self.cmd_channel.ioloop.call_later(delay, PassiveDTP.handle_accepted, self, sock, addr)

    class Handler(base):
        passive_dtp = DelayedPassiveDTP

        def respond(self, resp, logfun=None):
            # Replies keep their order: each one is due after the one before.
            due = max(time.monotonic() + delay, getattr(self, "_due", 0) + 1e-6)
            self._due = due
            self.ioloop.call_later(due - time.monotonic(), self._respond_now, resp)

        def _respond_now(self, resp):
            if self.connected:
                base.respond(self, resp)

        def close_when_done(self):
            due = getattr(self, "_due", 0) - time.monotonic()
            if due > 0:
                self.ioloop.call_later(due + 0.001, base.close_when_done, self)
            else:
                base.close_when_done(self)
    return Handler


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--user", default="tester")
    p.add_argument("--password", default="secret")
    p.add_argument("--anonymous", action="store_true")
    p.add_argument("--tls", choices=["none", "explicit", "explicit-data", "implicit"], default="none")
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--no-mlsd", action="store_true")
    p.add_argument("--max-connections", type=int, default=0,
                   help="control connections allowed at once; more are refused with 421")
    p.add_argument("--drop-stor", type=int, default=0,
                   help="break off the connection that sends the Nth STOR, without a reply")
    p.add_argument("--latency", type=float, default=0,
                   help="milliseconds each reply and each new data connection is held back")
    args = p.parse_args()

    auth = DummyAuthorizer()
    auth.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    if args.anonymous:
        auth.add_anonymous(args.root, perm="elradfmwMT")

    if args.tls == "none":
        handler = FTPHandler
    else:
        class Handler(TLS_FTPHandler):
            pass
        # pyftpdlib's data channel does not complete a TLS 1.3 handshake; TLS 1.2 is what it
        # handles on both channels.
        from OpenSSL import SSL
        Handler.ssl_protocol = SSL.TLSv1_2_METHOD
        Handler.certfile = args.cert
        Handler.keyfile = args.key
        Handler.tls_control_required = True
        Handler.tls_data_required = args.tls in ("explicit-data", "implicit")
        if args.tls == "implicit":
            # The TLS handshake comes first; the greeting follows once it is done.
            def handle(self):
                self.secure_connection(self.ssl_context)

            def handle_ssl_established(self):
                TLS_FTPHandler.handle(self)
            Handler.handle = handle
            Handler.handle_ssl_established = handle_ssl_established
            Handler._prot = True
            Handler._pbsz = True
        handler = Handler
    handler.authorizer = auth
    handler.passive_ports = None
    handler.banner = "Fotovia test server ready."
    # A refused login answers at once instead of after pyftpdlib's default three seconds.
    handler.auth_failed_timeout = 0
    if args.no_mlsd:
        handler.proto_cmds = {k: v for k, v in handler.proto_cmds.items() if k != "MLSD"}
    if args.drop_stor:
        handler = with_dropped_stor(handler, args.drop_stor)
    if args.latency > 0:
        handler = with_latency(handler, args.latency / 1000.0)

    server = FTPServer(("127.0.0.1", 0), handler)
    if args.max_connections:
        server.max_cons_per_ip = args.max_connections
    port = server.socket.getsockname()[1]
    print("PORT %d" % port, flush=True)

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)
    threading.Thread(target=watch_stdin, daemon=True).start()
    # A short poll keeps the passive data listener from lagging up to a second behind.
    # Delayed replies are sent when the poll returns: it must return often enough not to add
    # to the delay.
    server.serve_forever(timeout=0.002 if args.latency > 0 else 0.05)


if __name__ == "__main__":
    main()
