"""A stand-in server on 127.0.0.1 for the end-to-end tests: it takes one
connection after another and hands each piece of data it reads to the test.

    server = StandIn(on_data)   # on_data(connection, buffer) -> what is left
    server.port                 # where the station connects
    server.stop.set()           # at the end
"""
import socket, threading


class StandIn:
    def __init__(self, on_data):
        self.on_data = on_data
        self.stop = threading.Event()
        self.srv = socket.socket()
        self.srv.bind(("127.0.0.1", 0))
        self.srv.listen(4)
        self.srv.settimeout(0.5)
        self.port = self.srv.getsockname()[1]
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while not self.stop.is_set():
            try:
                c, _ = self.srv.accept()
            except socket.timeout:
                continue
            c.settimeout(0.2)
            buf = b""
            while not self.stop.is_set():
                try:
                    d = c.recv(4096)
                except socket.timeout:
                    continue
                except OSError:
                    break
                if not d:
                    break
                # What the test leaves is kept for the next read: a line or
                # a frame not yet complete.
                buf = self.on_data(c, buf + d)
            c.close()


def lines(buf, each):
    """Calls each(line) for every whole line in buf; returns the rest."""
    while b"\n" in buf:
        line, buf = buf.split(b"\n", 1)
        each(line.rstrip(b"\r").decode(errors="replace"))
    return buf
