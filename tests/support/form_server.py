#!/usr/bin/env python3
"""A small web server for the browser tests: serves the files of a folder on 127.0.0.1 and
records what forms post.

    form_server.py FOLDER POSTS_FILE

Prints "port N" on its first line once it listens (on a port the system chose), then serves until
it is stopped. Every POST is appended to POSTS_FILE as one line "PATH<TAB>BODY" and answered with
a page titled "Received" that shows the body; the test stops the server by closing its standard
input or killing it.
"""
import http.server
import os
import sys
import threading


def main():
    folder, posts = sys.argv[1], sys.argv[2]

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=folder, **kwargs)

        def do_POST(self):
            length = int(self.headers.get('Content-Length') or 0)
            body = self.rfile.read(length).decode('utf-8', 'replace')
            with open(posts, 'a', encoding='utf-8') as out:
                out.write(f'{self.path}\t{body}\n')
            page = (f'<html><head><title>Received</title></head><body><p id="got">{body}</p>'
                    '<a href="/form.html">Back to the form</a></body></html>').encode('utf-8')
            self.send_response(200)
            self.send_header('Content-Type', 'text/html; charset=utf-8')
            self.send_header('Content-Length', str(len(page)))
            self.end_headers()
            self.wfile.write(page)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
    print(f'port {server.server_address[1]}', flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    # Ends when the test closes standard input (or ends).
    sys.stdin.read()
    server.shutdown()


if __name__ == '__main__':
    main()
