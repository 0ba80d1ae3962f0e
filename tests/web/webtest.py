"""What the tests of zerk serve share: a program folder and a data folder of
their own, the server started and ended, headless Chromium on its page, the
keys pressed there and the canvas read back, and headless shots to compare
with (tests/README.md)."""
import base64
import contextlib
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'e2e', 'lib'))
import pictures  # noqa: E402

DRIVERS = ('egavga.bgi', 'vesa16.bgi', 'svga256.bgi')


class Failure(Exception):
    pass


def check(cond, what):
    if not cond:
        raise Failure(what)


def wait_for(cond, what, seconds=30):
    """Polls cond until it is true; a Failure naming what after seconds."""
    end = time.monotonic() + seconds
    while True:
        got = cond()
        if got:
            return got
        if time.monotonic() > end:
            raise Failure('waited in vain for ' + what)
        time.sleep(0.02)


class Folders:
    """A program folder (home/: driver files, config.zrk naming data/) and a
    data folder (data/: the examples, a task in the second mode)."""

    def __init__(self, build, source, driver='VGA'):
        self.base = tempfile.mkdtemp(prefix='zerk-web-')
        self.home = os.path.join(self.base, 'home')
        self.data = os.path.join(self.base, 'data')
        os.mkdir(self.home)
        shutil.copytree(os.path.join(source, 'examples'), self.data)
        for d in DRIVERS:
            shutil.copy(os.path.join(build, d), self.home)
        with open(os.path.join(source, 'examples', 'config.zrk.in'), 'rb') as f:
            conf = f.read().replace(b'\r\n', b'\n').replace(b'\n', b'\r\n')
        conf = conf.replace(b'@ZERK_EXAMPLES_DIR@', self.data.encode())
        with open(os.path.join(self.home, 'config.zrk'), 'wb') as f:
            f.write(conf)
        # The example task in another graphics mode.
        with open(os.path.join(self.data, 'ANNULUS.PCT'), 'rb') as f:
            pct = f.read()
        with open(os.path.join(self.data, 'ANNHI.PCT'), 'wb') as f:
            f.write(pct.replace(b'\r\nVGA ', b'\r\n' + driver.encode() + b' ', 1))

    def conf(self):
        with open(os.path.join(self.home, 'config.zrk'), 'rb') as f:
            return f.read()

    def remove(self):
        shutil.rmtree(self.base, ignore_errors=True)


def headless_shot(zerk, folders, task, keys, out, text=None):
    """The shot --script takes after the keys (script key names), with a copy
    of the program folder (so that the run's config.zrk changes nothing of
    the served one) and the same data folder (which the screens show)."""
    copy = tempfile.mkdtemp(prefix='zerk-shot-')
    try:
        home = os.path.join(copy, 'home')
        shutil.copytree(folders.home, home)
        script = os.path.join(copy, 'script')
        with open(script, 'w') as f:
            f.write(''.join('key %s\n' % k for k in keys) + 'shot %s\n' % out + ('text %s\n' % text if text else ''))
        subprocess.run([zerk, '--home', home, '--script', script] + ([os.path.join(folders.data, task)] if task else []),
                       cwd=folders.data, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        return pictures.load(out)
    finally:
        shutil.rmtree(copy, ignore_errors=True)


class Server:
    """zerk serve on a free port of the loopback."""

    def __init__(self, zerk, folders, *args, task=None, env=None):
        cmd = [zerk, 'serve', '--listen', '127.0.0.1:0', '--home', folders.home] + list(args)
        if task:
            cmd.append(os.path.join(folders.data, task))
        self.proc = subprocess.Popen(cmd, cwd=folders.data, stdout=subprocess.PIPE,
                                     env=env)
        line = self.proc.stdout.readline().decode()
        check(line.startswith('zerk serve: http://'), 'the first line of zerk serve: %r' % line)
        self.url = line.split(': ', 1)[1].strip()
        self.origin = self.url.split('/?')[0]
        self.host, port = self.origin[len('http://'):].rsplit(':', 1)
        self.port = int(port)
        self.token = self.url.split('token=', 1)[1]

    def children(self):
        """The pids of the server's session programs."""
        out = subprocess.run(['ps', '-o', 'pid=', '--ppid', str(self.proc.pid)], capture_output=True, text=True)
        return [int(p) for p in out.stdout.split()]

    def stop(self, sig=signal.SIGTERM, seconds=15):
        if self.proc.poll() is None:
            self.proc.send_signal(sig)
        try:
            return self.proc.wait(seconds)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            raise Failure('zerk serve did not end on signal %d' % sig)


@contextlib.contextmanager
def serving(zerk, build, source, *args, task=None):
    """Folders of their own and zerk serve on them, ended and removed after."""
    folders = Folders(build, source)
    server = Server(zerk, folders, *args, task=task)
    try:
        yield folders, server
    finally:
        server.stop()
        folders.remove()


def browser(downloads=None):
    from selenium import webdriver
    opts = webdriver.ChromeOptions()
    for a in ('--headless=new', '--disable-gpu', '--disable-dev-shm-usage', '--window-size=1500,1000',
              '--force-device-scale-factor=1', '--no-first-run', '--disable-extensions'):
        opts.add_argument(a)
    if os.geteuid() == 0:
        opts.add_argument('--no-sandbox')  # Chromium's sandbox refuses root
    if downloads:
        opts.add_experimental_option('prefs', {
            'download.default_directory': downloads, 'download.prompt_for_download': False,
            'profile.default_content_setting_values.automatic_downloads': 1})
    opts.binary_location = '/usr/bin/chromium'
    from selenium.webdriver.chrome.service import Service
    service = Service(executable_path="/usr/bin/chromedriver")
    return webdriver.Chrome(options=opts, service=service)


class Page:
    """The page of one session in a browser."""

    def __init__(self, driver, server):
        self.d = driver
        self.d.get(server.url)
        wait_for(lambda: self.d.execute_script('return !!(window.zerk && zerk.frames > 0 && zerk.idle)'),
                 'the first frame')

    def state(self):
        return self.d.execute_script('return window.zerk')

    def keys(self, *names):
        """Presses the keys (Selenium's Keys names or characters), waiting
        for the program to have taken each and the page to be painted."""
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.keys import Keys
        body = self.d.find_element('tag name', 'body')
        for n in names:
            key = getattr(Keys, n.upper(), n) if len(n) > 1 else n
            ActionChains(self.d).send_keys_to_element(body, key).perform()
            self.settle()

    def settle(self):
        wait_for(lambda: self.d.execute_script('return zerk.idle && zerk.keysDone === zerk.keysSent'),
                 'the program to wait for a key', 120)

    def canvas(self):
        url = self.d.execute_script("return document.getElementById('screen').toDataURL('image/png')")
        return pictures.decode_png(base64.b64decode(url.split(',', 1)[1]))


def downloaded(folder, name, seconds=30):
    """The bytes of a finished download."""
    path = os.path.join(folder, name)
    wait_for(lambda: os.path.exists(path) and not os.path.exists(path + '.crdownload'), 'the download of ' + name,
             seconds)
    with open(path, 'rb') as f:
        return f.read()


def same_picture(a, b, what):
    check((a.width, a.height) == (b.width, b.height),
          '%s: %dx%d against %dx%d' % (what, a.width, a.height, b.width, b.height))
    diff = sum(1 for y in range(a.height) for x in range(a.width) if a.rows[y][x] != b.rows[y][x])
    check(diff == 0, '%s: %d pixels differ' % (what, diff))


def raw_handshake(server, origin=None, cookie=None, token=None, host=None):
    """The status line of a WebSocket handshake at /session."""
    s = socket.create_connection((server.host, server.port), 5)
    target = '/session' + ('?token=' + token if token is not None else '')
    lines = ['GET %s HTTP/1.1' % target, 'Host: %s' % (host or '%s:%d' % (server.host, server.port)),
             'Upgrade: websocket', 'Connection: Upgrade', 'Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==',
             'Sec-WebSocket-Version: 13']
    if origin:
        lines.append('Origin: ' + origin)
    if cookie:
        lines.append('Cookie: zerk_token=' + cookie)
    s.sendall(('\r\n'.join(lines) + '\r\n\r\n').encode())
    reply = b''
    while b'\r\n\r\n' not in reply:
        got = s.recv(4096)
        if not got:
            break
        reply += got
    return s, reply.split(b'\r\n', 1)[0].decode()


def run(tests, names):
    """Runs the named tests of the table (all without names); prints the
    closing line and returns the exit code."""
    passed = failed = 0
    for name in names or list(tests):
        try:
            tests[name]()
            print('PASS', name)
            passed += 1
        except Exception as e:  # every failure is reported, the others still run
            where = traceback.extract_tb(e.__traceback__)[-1]
            print('FAIL %s: %s: %s (line %d)' % (name, type(e).__name__, e, where.lineno))
            failed += 1
    print('%d passed, %d failed' % (passed, failed))
    return 1 if failed else 0


class WsClient:
    """A session without a browser, for the load test and the benchmark: a
    WebSocket client of the few frames the server sends (test code: the
    server itself leaves the protocol to Boost.Beast)."""

    def __init__(self, server):
        self.s, status = raw_handshake(server, origin=server.origin, cookie=server.token)
        check(status.split(' ')[1] == '101', 'handshake: ' + status)
        self.s.settimeout(120)
        self.buf = b''
        self.keys_sent = self.keys_done = 0
        self.frames = self.frame_bytes = 0
        self.closed = False

    def _read(self, n):
        while len(self.buf) < n:
            got = self.s.recv(1 << 20)
            if not got:
                raise EOFError('the server closed the connection')
            self.buf += got
        out, self.buf = self.buf[:n], self.buf[n:]
        return out

    def message(self):
        """The next message of the program (None after a close frame)."""
        data = b''
        while True:
            b0, b1 = self._read(2)
            n = b1 & 0x7f
            if n == 126:
                n = struct.unpack('>H', self._read(2))[0]
            elif n == 127:
                n = struct.unpack('>Q', self._read(8))[0]
            data += self._read(n)
            if b0 & 0x0f == 8:
                self.closed = True
                return None
            if b0 & 0x80:
                return data

    def send(self, payload):
        mask = os.urandom(4)
        n = len(payload)
        head = bytes([0x82]) + (bytes([0x80 | n]) if n < 126 else bytes([0x80 | 126]) + struct.pack('>H', n))
        self.s.sendall(head + mask + bytes(c ^ mask[i % 4] for i, c in enumerate(payload)))

    def key(self, code, ch=0):
        self.keys_sent += 1
        self.send(bytes([1, 0, ch & 255, ch >> 8]) + code.encode())

    def settle(self):
        """Reads until the program waits with every key taken; the frames'
        bytes counted."""
        while True:
            m = self.message()
            if m is None:
                raise EOFError('the session ended')
            if m[0] == 1:
                self.frames += 1
                self.frame_bytes += len(m)
            elif m[0] == 3 and struct.unpack('<I', m[1:5])[0] == self.keys_sent:
                return

    def close(self):
        self.s.close()
