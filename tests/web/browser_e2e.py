#!/usr/bin/env python3
"""The web view in a real browser: Debian's chromium, headless, loads the
map page of the demo station and finds its stations; a packet written to
the station's TNC link then appears on the page within a second (timed in
the browser against the moment it was written).

    browser_e2e.py ZOLT [--shot PNG]

--shot also saves a screenshot of the map page. Exit 77 (skipped) where
chromium is not installed. The station's TNC is this script, on a TCP link
on the loopback, so that it decides when a packet arrives."""
import base64, json, os, shutil, socket, struct, subprocess, sys, tempfile, time, urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
DEMO = os.path.join(HERE, '..', '..', 'data', 'demo')
CHROMIUM = shutil.which('chromium') or shutil.which('chromium-browser')
NEW_PACKET = b'N3LIVE>APRS,WIDE2-1:!3857.00N/07628.00W>live test packet\r'


def free_port():
    s = socket.socket()
    s.bind(('127.0.0.1', 0))
    port = s.getsockname()[1]
    s.close()
    return port


class Cdp:
    """Just enough of the DevTools protocol over a WebSocket: commands and
    their answers, events skipped."""

    def __init__(self, ws_url):
        rest = ws_url[len('ws://'):]
        hostport, path = rest.split('/', 1)
        host, port = hostport.split(':')
        self.sock = socket.create_connection((host, int(port)), timeout=30)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall(('GET /%s HTTP/1.1\r\nHost: %s\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n'
                           'Sec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n' % (path, hostport, key)).encode())
        head = b''
        while b'\r\n\r\n' not in head:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise RuntimeError('DevTools closed the connection')
            head += chunk
        if b' 101 ' not in head.split(b'\r\n')[0]:
            raise RuntimeError('no WebSocket: %r' % head[:80])
        self.buffer = head.split(b'\r\n\r\n', 1)[1]
        self.next_id = 0

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise RuntimeError('DevTools closed the connection')
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def _frame(self):
        message = b''
        while True:
            b0, b1 = self._read(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack('>H', self._read(2))[0]
            elif n == 127:
                n = struct.unpack('>Q', self._read(8))[0]
            message += self._read(n)
            if b0 & 0x80:
                return message

    def call(self, method, **params):
        self.next_id += 1
        payload = json.dumps({'id': self.next_id, 'method': method, 'params': params}).encode()
        mask = os.urandom(4)
        n = len(payload)
        head = bytes([0x81]) + (bytes([0x80 | n]) if n < 126 else bytes([0x80 | 126]) + struct.pack('>H', n))
        self.sock.sendall(head + mask + bytes(c ^ mask[i % 4] for i, c in enumerate(payload)))
        while True:
            reply = json.loads(self._frame())
            if reply.get('id') == self.next_id:
                if 'error' in reply:
                    raise RuntimeError('%s: %s' % (method, reply['error']))
                return reply['result']

    def evaluate(self, expression):
        r = self.call('Runtime.evaluate', expression=expression, returnByValue=True, awaitPromise=True)
        return r['result'].get('value')


def wait_for(what, test, seconds, step=0.05):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = test()
        if value:
            return value
        time.sleep(step)
    raise SystemExit('FAIL: %s within %s s' % (what, seconds))


def main():
    if not CHROMIUM:
        print('chromium is not installed: skipped')
        return 77
    zolt = os.path.abspath(sys.argv[1])
    shot = sys.argv[sys.argv.index('--shot') + 1] if '--shot' in sys.argv else None
    work = tempfile.mkdtemp(prefix='zolt-browser-')
    procs = []
    try:
        station = os.path.join(work, 'station')
        shutil.copytree(DEMO, station)
        # The TNC: the demo's hour of traffic at once, then what this test says.
        tnc = socket.socket()
        tnc.bind(('127.0.0.1', 0))
        tnc.listen(1)
        http_port = free_port()
        script = os.path.join(work, 'live.zs')
        with open(script, 'w') as f:
            f.write('clock 12-22-2026 12:00:00\nstart\npause 120\n')
        procs.append(subprocess.Popen(
            [zolt, '--headless', '--script', script, '--dir', station,
             '--com1', 'tcp:127.0.0.1:%d' % tnc.getsockname()[1], '--set', 'http=127.0.0.1:%d' % http_port],
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, 'zolt.err'), 'w')))
        tnc.settimeout(30)
        link, _ = tnc.accept()
        link.setblocking(False)
        lines = []
        for line in open(os.path.join(station, 'demo-traffic.txt'), encoding='latin-1'):
            parts = line.rstrip('\n').split(' ', 1)
            if len(parts) == 2 and parts[0].isdigit() and '>' in parts[1] and int(parts[0]) < 1500:
                lines.append(parts[1].encode('latin-1') + b'\r')
        time.sleep(3)  # the station sets up its TNC first
        link.setblocking(True)
        link.sendall(b''.join(lines))
        base = 'http://127.0.0.1:%d' % http_port
        calls = {l.split(b'>')[0].decode('latin-1') for l in lines if b':!' in l or b':=' in l}

        def served():
            try:
                return json.load(urllib.request.urlopen(base + '/api/stations', timeout=2))
            except OSError:
                return None
        stations = wait_for('the stations in /api/stations',
                            lambda: (lambda s: s if s and len(s) > 5 else None)(served()), 30)

        profile = os.path.join(work, 'profile')
        os.mkdir(profile)
        args = [CHROMIUM, '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--user-data-dir=' + profile, '--remote-debugging-port=0', '--window-size=1200,800', 'about:blank']
        if os.geteuid() == 0:
            args.insert(1, '--no-sandbox')
        procs.append(subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        active = os.path.join(profile, 'DevToolsActivePort')
        wait_for('chromium to open its DevTools port', lambda: os.path.exists(active) and open(active).read().count('\n') >= 1, 30)
        port = int(open(active).read().split('\n')[0])
        targets = json.load(urllib.request.urlopen('http://127.0.0.1:%d/json/list' % port, timeout=5))
        page = next(t for t in targets if t.get('type') == 'page')
        cdp = Cdp(page['webSocketDebuggerUrl'])
        cdp.call('Page.enable')
        cdp.call('Page.navigate', url=base + '/')

        listed = lambda: cdp.evaluate("[...document.querySelectorAll('#stations li')].map(li => li.dataset.call)")
        shown = wait_for('the demo stations on the page', lambda: (lambda c: c if c and len(c) >= len(stations) else None)(listed()), 20)
        want = {s['call'] for s in stations}
        missing = want - set(shown)
        if missing:
            raise SystemExit('FAIL: the page lacks %s' % sorted(missing))
        if not calls <= set(shown):
            raise SystemExit('FAIL: heard %s but the page shows %s' % (sorted(calls), sorted(shown)))
        live = wait_for('the page to go live', lambda: cdp.evaluate("document.getElementById('live').textContent") == 'live', 10)
        # The map drew something besides black: stations and the map file's lines.
        lit = cdp.evaluate("(() => { const c = document.getElementById('map'); const d = c.getContext('2d')"
                           ".getImageData(0, 0, c.width, c.height).data; let n = 0;"
                           " for (let i = 0; i < d.length; i += 4) if (d[i] || d[i+1] || d[i+2]) n++; return n; })()")
        if not lit or lit < 500:
            raise SystemExit('FAIL: the map canvas is nearly empty (%s lit pixels)' % lit)
        # Zoom and pan: a click on + halves the range shown, a drag moves the
        # map and the stations with it.
        before = cdp.evaluate("document.getElementById('range').textContent")
        cdp.evaluate("document.getElementById('zoomIn').click()")
        after = cdp.evaluate("document.getElementById('range').textContent")
        def miles(text):
            digits = ''.join(ch for ch in (text or '') if ch.isdigit())
            return int(digits) if digits else None
        if miles(before) is None or miles(after) is None or miles(after) * 2 != miles(before):
            raise SystemExit('FAIL: zooming in changed the range from %r to %r' % (before, after))
        cdp.evaluate("document.getElementById('zoomOut').click()")
        if shot:
            time.sleep(0.5)
            png = base64.b64decode(cdp.call('Page.captureScreenshot', format='png')['data'])
            with open(shot, 'wb') as f:
                f.write(png)

        # A new packet, timed from the moment it is written to the link.
        sent_ms = time.time() * 1000
        link.sendall(NEW_PACKET)
        seen = wait_for('the new station on the page',
                        lambda: cdp.evaluate("(() => { const li = document.querySelector('#stations li[data-call=\"N3LIVE\"]');"
                                             " return li ? Number(li.dataset.seen) : 0; })()"), 5, step=0.02)
        delay = seen - sent_ms
        print('demo stations on the page: %d; the new packet was on the page %.0f ms after it was written' % (len(shown), delay))
        if delay > 1000:
            raise SystemExit('FAIL: the packet took %.0f ms to reach the page' % delay)
        position = cdp.evaluate("(() => { const li = document.querySelector('#stations li[data-call=\"N3LIVE\"]');"
                                " return [Number(li.dataset.lat), Number(li.dataset.lon)]; })()")
        if abs(position[0] - 38.95) > 1e-6 or abs(position[1] + 76.466667) > 1e-6:
            raise SystemExit('FAIL: the new station stands at %s' % position)
        # The lists: the positions table holds every station the map had,
        # and a click on a column sorts by it.
        cdp.call('Page.navigate', url=base + '/lists.html')
        rows = lambda: cdp.evaluate("document.querySelectorAll('#table-positions tr').length")
        wait_for('the positions table', lambda: rows() and rows() >= len(stations) + 2, 10)
        cdp.evaluate("[...document.querySelectorAll('#table-positions th')].find(th => th.textContent === 'call').click()")
        column = cdp.evaluate("(() => { const t = document.getElementById('table-positions');"
                              " const k = [...t.rows[0].cells].findIndex(c => c.textContent.startsWith('call'));"
                              " return [...t.rows].slice(1).map(r => r.cells[k].textContent); })()")
        in_order = cdp.evaluate("(c => c.every((x, i) => i === 0 || c[i - 1].localeCompare(x) <= 0))(%s)" % json.dumps(column))
        if not in_order:
            raise SystemExit('FAIL: the calls are not sorted after the click: %s' % column)
        if 'N3LIVE' not in column:
            raise SystemExit('FAIL: the lists lack the new station')
        print('1 passed, 0 failed')
        return 0
    finally:
        for p in reversed(procs):
            p.terminate()
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
