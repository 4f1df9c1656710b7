"""The benchmark's web server: a static server as a site would have, serving the game and the floor
pages alike from one folder on 127.0.0.1.

Python's `http.server` answers HTTP/1.0 and closes the connection after each file, so a page with
many small files pays a new connection for each, queued behind the browser's six per host. A real
static server keeps connections open: this one is threaded and speaks HTTP/1.1 with keep-alive, and
sends the head and the body of an answer without waiting on Nagle's rule.
"""
import contextlib
import functools
import http.server
import socket
import threading


class _Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser may drop a connection it no longer needs, or a request it gave up on.
        pass


class Server:
    """The site's folder served on 127.0.0.1 at a free port, until stop()."""

    def __init__(self, root):
        self.root = root
        self.httpd = None
        self.port = None

    def start(self):
        handler = functools.partial(_Handler, directory=self.root)
        self.httpd = _Server(("127.0.0.1", 0), handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.httpd = None

    def url(self, query=""):
        return f"http://127.0.0.1:{self.port}/{query}"


if __name__ == "__main__":
    import sys
    s = Server(sys.argv[1])
    s.start()
    print(s.url())
    with contextlib.suppress(KeyboardInterrupt):
        threading.Event().wait()
    s.stop()
