#!/usr/bin/env python3
"""Serves the web build's site folder over HTTP for a browser on this machine (or, when
asked with --host, on the local network). Static files only, from that one folder."""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def end_headers(self):
        # A rebuilt game is fetched anew instead of mixing old and new files.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('folder')
    parser.add_argument('--host', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=8024)
    parser.add_argument('--verbose', action='store_true')
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    with http.server.ThreadingHTTPServer((args.host, args.port), handler) as server:
        server.verbose = args.verbose
        print(f'serving {args.folder} at http://{args.host}:{server.server_address[1]}/', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
