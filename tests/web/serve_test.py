#!/usr/bin/env python3
"""The tests of zerk serve in headless Chromium.

Usage: serve_test.py ZERK BUILD_DIR SOURCE_DIR [TEST ...]"""
import os
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

from webtest import (Failure, Folders, Page, Server, WsClient, browser, check, downloaded, headless_shot,
                     raw_handshake, run, same_picture, serving, wait_for)
import threading
import pictures

ZERK, BUILD, SOURCE = sys.argv[1:4]


def session(*args, task='ANNULUS.PCT', driver='VGA', downloads=None):
    folders = Folders(BUILD, SOURCE, driver)
    server = Server(ZERK, folders, *args, task=task)
    return folders, server, browser(downloads)


def pixels_in(task, driver, keys, page_keys):
    folders, server, d = session(task=task, driver=driver)
    try:
        page = Page(d, server)
        shot_dir = tempfile.mkdtemp(prefix='zerk-web-shot-')
        # The splash screen, the main menu, the picture drawn, a move: each
        # painted exactly as the headless shot of the same keys.
        for n in range(len(keys) + 1):
            if n > 0:
                page.keys(page_keys[n - 1])
            shot = headless_shot(ZERK, folders, task, keys[:n], os.path.join(shot_dir, 's%d.png' % n))
            same_picture(page.canvas(), shot, '%s after %s' % (driver, keys[:n]))
        return page.canvas()
    finally:
        d.quit()
        server.stop()
        folders.remove()


def test_pixels_vga():
    img = pixels_in('ANNULUS.PCT', 'VGA', ['Enter', 'Enter', 'Right'], ['ENTER', 'ENTER', 'ARROW_RIGHT'])
    check((img.width, img.height) == (640, 480), 'VGA is 640x480, not %dx%d' % (img.width, img.height))


def test_pixels_svgahi():
    img = pixels_in('ANNHI.PCT', 'SVGAHI', ['Enter', 'Enter', 'Up'], ['ENTER', 'ENTER', 'ARROW_UP'])
    check((img.width, img.height) == (1024, 768), 'SVGAHI is 1024x768, not %dx%d' % (img.width, img.height))


def test_tab_close_ends_program():
    folders, server, d = session()
    try:
        Page(d, server).keys('ENTER')
        kids = server.children()
        check(len(kids) == 1, 'one program for one tab, not %s' % kids)
        os.remove(os.path.join(folders.home, 'config.zrk'))
        d.quit()
        start = time.monotonic()
        wait_for(lambda: not server.children(), 'the program to end after the tab closed', 10)
        took = time.monotonic() - start
        check(took < 5, 'the program ended %.1f s after the tab closed' % took)
        check(os.path.exists(os.path.join(folders.home, 'config.zrk')), 'config.zrk written at the end')
        check(server.proc.poll() is None, 'the server outlives the session')
    finally:
        d.quit()
        check(server.stop() == 0, 'zerk serve exits 0 on SIGTERM')
        folders.remove()


def test_signal_ends_sessions():
    for sig in (signal.SIGINT, signal.SIGTERM):
        folders, server, d = session()
        try:
            Page(d, server).keys('ENTER')
            d.switch_to.new_window('tab')
            Page(d, server)
            kids = server.children()
            check(len(kids) == 2, 'two tabs, two programs, not %s' % kids)
            os.remove(os.path.join(folders.home, 'config.zrk'))
            rc = server.stop(sig)
            check(rc == 0, 'zerk serve exits 0 on signal %d, not %s' % (sig, rc))
            for k in kids:
                check(not os.path.exists('/proc/%d' % k) or open('/proc/%d/stat' % k).read().split()[2] == 'Z',
                      'program %d ended with the server' % k)
            check(os.path.exists(os.path.join(folders.home, 'config.zrk')), 'config.zrk written by the sessions')
        finally:
            d.quit()
            folders.remove()


def test_refusals():
    with serving(ZERK, BUILD, SOURCE) as (folders, server):
        own = server.origin
        cases = [
            ('no token', dict(origin=own), '403'),
            ('a wrong token', dict(origin=own, cookie='0' * 32), '403'),
            ('a wrong token in the query', dict(origin=own, token='1' * 32), '403'),
            ('a foreign Origin', dict(origin='http://evil.example', cookie=server.token), '403'),
            ('no Origin', dict(cookie=server.token), '403'),
            ('the right cookie', dict(origin=own, cookie=server.token), '101'),
        ]
        for what, kw, want in cases:
            s, status = raw_handshake(server, **kw)
            code = status.split(' ')[1] if ' ' in status else status
            check(code == want, '%s: %s, not %s' % (what, status, want))
            if want == '403':
                time.sleep(0.2)
                check(not server.children(), '%s started a program' % what)
            s.close()
        wait_for(lambda: not server.children(), 'the handshaken programs to end', 10)
        # A message over the bound closes the connection, with no effect.
        s, status = raw_handshake(server, origin=own, cookie=server.token)
        check(status.split(' ')[1] == '101', 'handshake: ' + status)
        big = 5 << 20
        header = struct.pack('>BBQ', 0x82, 0x80 | 127, big) + b'\0\0\0\0'
        try:
            s.sendall(header + b'\x01' * 65536)
        except OSError:
            pass
        check(closed_by_peer(s), 'a message of 5 MiB closes the connection')
        # A malformed message (an unknown kind) closes it too.
        s, status = raw_handshake(server, origin=own, cookie=server.token)
        s.sendall(struct.pack('>BB', 0x82, 0x80 | 3) + b'\0\0\0\0' + b'\x09\x00\x00')
        check(closed_by_peer(s), 'a malformed message closes the connection')
        # An upload whose name has a path.
        s, status = raw_handshake(server, origin=own, cookie=server.token)
        name = b'../EVIL.XY'
        body = bytes([2, 0, len(name)]) + name + b'x'
        s.sendall(struct.pack('>BB', 0x82, 0x80 | len(body)) + b'\0\0\0\0' + body)
        check(closed_by_peer(s), 'an upload with a path closes the connection')
        check(not os.path.exists(os.path.join(folders.base, 'EVIL.XY')), 'the file with a path was not written')
        # A page request without the cookie is refused; with the token it
        # sets the cookie and sends the browser to the address without it.
        for target, cookie, want in (('/', None, '403'), ('/?token=' + server.token, None, '302'),
                                     ('/?token=' + '2' * 32, None, '403'), ('/', server.token, '200'),
                                     ('/app.js', None, '403'), ('/nothing', server.token, '404')):
            status, headers = http_get(server, target, cookie)
            check(status == want, '%s: %s, not %s' % (target, status, want))
            check("default-src 'self'" in headers.get('content-security-policy', ''), target + ': CSP')
            if want == '302':
                check(headers.get('location') == '/', 'redirect to the address without the token')
                cookie_line = headers.get('set-cookie', '')
                for part in ('zerk_token=' + server.token, 'HttpOnly', 'SameSite=Strict'):
                    check(part in cookie_line, 'the cookie has ' + part + ': ' + cookie_line)


def test_handshake_timeout():
    with serving(ZERK, BUILD, SOURCE) as (folders, server):
        s = socket.create_connection((server.host, server.port), 5)
        s.sendall(b'GET /session HTTP/1.1\r\nHost: x\r\n')
        start = time.monotonic()
        s.settimeout(20)
        check(s.recv(100) == b'', 'the unfinished handshake is closed')
        took = time.monotonic() - start
        check(9 <= took <= 15, 'closed after %.1f s, not 10' % took)


def test_bounds_and_listen():
    folders = Folders(BUILD, SOURCE)
    try:
        server = Server(ZERK, folders, '--max-sessions', '1')
        try:
            s1, st1 = raw_handshake(server, origin=server.origin, cookie=server.token)
            check(st1.split(' ')[1] == '101', 'the first session: ' + st1)
            s2, st2 = raw_handshake(server, origin=server.origin, cookie=server.token)
            check(st2.split(' ')[1] == '503', 'the second session over --max-sessions 1: ' + st2)
            check(len(server.children()) == 1, 'one program')
        finally:
            server.stop()
        for args, want_rc, want_err in (
                (['--listen', ':8866'], 2, 'must name the host'),
                (['--listen', '127.0.0.1:99999'], 2, 'port'),
                (['--sessions', 'many'], 2, 'shared or isolated'),
                (['--max-sessions', '0'], 2, '--max-sessions'),
                (['--idle-minutes', 'x'], 2, '--idle-minutes'),
                (['--idle-minutes', '0'], 2, '--idle-minutes'),
                (['--idle-minutes', '1x'], 2, '--idle-minutes')):
            p = subprocess.run([ZERK, 'serve'] + args, capture_output=True, text=True, timeout=10)
            check(p.returncode == want_rc and want_err in p.stderr, '%s: %d %r' % (args, p.returncode, p.stderr))
        # Beyond the loopback: served, with the warning.
        p = subprocess.Popen([ZERK, 'serve', '--listen', '0.0.0.0:0', '--home', folders.home],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        line = p.stdout.readline().decode()
        p.send_signal(signal.SIGTERM)
        _, err = p.communicate(10)
        check(line.startswith('zerk serve: http://0.0.0.0:'), 'the address line: %r' % line)
        check('the token is the only guard' in err.decode() and 'reverse proxy' in err.decode(),
              'the warning: %r' % err)
        check(p.returncode == 0, 'ends 0')
    finally:
        folders.remove()


def listed(d):
    """The files panel: {name: written}."""
    return d.execute_script(
        "return Object.fromEntries([...document.querySelectorAll('#files li')].map("
        "li => [li.querySelector('button').textContent, li.classList.contains('written')]))")


def upload(d, path):
    d.find_element('id', 'upload').send_keys(path)


def test_files():
    downloads = tempfile.mkdtemp(prefix='zerk-web-dl-')
    folders, server, d = session(task=None, downloads=downloads)
    try:
        page = Page(d, server)
        wait_for(lambda: 'ANNULUS.XY' in listed(d), 'the data directory listed')
        check(not any(listed(d).values()), 'nothing written yet: %s' % listed(d))
        # A grid uploaded is in the data directory, and "Файлы" offers it.
        src = tempfile.mkdtemp(prefix='zerk-web-up-')
        grid = os.path.join(src, 'MYGRID.XY')
        with open(os.path.join(folders.data, 'SECTOR.XY'), 'rb') as f:
            sector = f.read()
        with open(grid, 'wb') as f:
            f.write(sector)
        upload(d, grid)
        wait_for(lambda: 'MYGRID.XY' in listed(d), 'the uploaded grid listed')
        with open(os.path.join(folders.data, 'MYGRID.XY'), 'rb') as f:
            check(f.read() == sector, 'the uploaded grid byte for byte')
        keys = ['Enter', 'Right', 'Enter', 'Enter']
        page.keys('ENTER', 'ARROW_RIGHT', 'ENTER', 'ENTER')
        text = os.path.join(src, 'screen.txt')
        shot = headless_shot(ZERK, folders, None, keys, os.path.join(src, 'chooser.png'), text)
        with open(text, encoding='utf-8') as f:
            check('MYGRID.XY' in f.read(), 'the chooser of grid files shows MYGRID.XY')
        same_picture(page.canvas(), shot, 'the chooser')
        # The same name again: replaced only after the confirmation.
        with open(grid, 'wb') as f:
            f.write(sector + b'\r\n')
        upload(d, grid)
        alert = wait_for(lambda: alert_of(d), 'the question whether to replace')
        check('MYGRID.XY' in alert.text, 'the question names the file: ' + alert.text)
        alert.dismiss()
        wait_for(lambda: 'kept' in d.find_element('id', 'status').text, 'the answer kept')
        with open(os.path.join(folders.data, 'MYGRID.XY'), 'rb') as f:
            check(f.read() == sector, 'the file kept without the confirmation')
        upload(d, grid)
        wait_for(lambda: alert_of(d), 'the question again').accept()
        wait_for(lambda: 'uploaded' in d.find_element('id', 'status').text, 'the answer uploaded')
        with open(os.path.join(folders.data, 'MYGRID.XY'), 'rb') as f:
            check(f.read() == sector + b'\r\n', 'the file replaced after the confirmation')
        # A name the program cannot open is refused on the page.
        bad = os.path.join(src, 'LONG NAME.XY')
        with open(bad, 'wb') as f:
            f.write(sector)
        upload(d, bad)
        wait_for(lambda: 'names of up to 8' in d.find_element('id', 'status').text, 'the refusal of the name')
        check(not os.path.exists(os.path.join(folders.data, 'LONG NAME.XY')), 'no file of that name')
    finally:
        d.quit()
        server.stop()
        folders.remove()


def test_downloads():
    downloads = tempfile.mkdtemp(prefix='zerk-web-dl-')
    folders, server, d = session(downloads=downloads)
    try:
        page = Page(d, server)
        # The picture drawn, "СохранитьКакBMP" under the name it offers.
        page.keys('ENTER', 'ENTER', 'ESCAPE')
        page.keys(*['ARROW_RIGHT'] * 7)
        page.keys('ENTER', 'ENTER')
        bmp = os.path.join(folders.data, 'ANNULUS.BMP')
        wait_for(lambda: os.path.exists(bmp), 'the BMP written')
        wait_for(lambda: listed(d).get('ANNULUS.BMP'), 'the BMP listed as written in the session')
        check(not listed(d).get('ANNULUS.XY', True), 'the grid not written in the session')
        d.execute_script("[...document.querySelectorAll('#files button')].find(b => b.textContent === 'ANNULUS.BMP')"
                         ".click()")
        with open(bmp, 'rb') as f:
            check(downloaded(downloads, 'ANNULUS.BMP') == f.read(), 'the BMP downloaded byte for byte')
        # The picture button: the graphics screen as PNG, the SVG and the
        # GeoJSON as zerk render writes them for the task.
        screen = page.canvas()
        d.find_element('id', 'picture').click()
        png = pictures.decode_png(downloaded(downloads, 'screen.png'))
        same_picture(png, screen, 'the picture button\'s PNG')
        for ext in ('svg', 'geojson'):
            out = os.path.join(downloads, 'render.' + ext)
            subprocess.run([ZERK, 'render', os.path.join(folders.data, 'ANNULUS.PCT'), '-o', out, '--home',
                            folders.home], check=True, timeout=60)
            with open(out, 'rb') as f:
                check(downloaded(downloads, 'picture.' + ext) == f.read(), 'picture.%s as zerk render writes it' % ext)
    finally:
        d.quit()
        server.stop()
        folders.remove()


def test_isolated():
    folders, server, d = session('--sessions', 'isolated', task=None)
    try:
        before = folders.conf()
        Page(d, server)
        wait_for(lambda: listed(d), 'the first session\'s files')
        dir1 = d.find_element('id', 'dir').text
        check(dir1.startswith(tempfile.gettempdir() + '/zerk-session-') and dir1.endswith('/data'),
              'a fresh data folder: ' + dir1)
        check('ANNULUS.XY' in listed(d) and 'ANNULUS.PCT' in listed(d), 'with the examples: %s' % listed(d))
        first = d.current_window_handle
        d.switch_to.new_window('tab')
        Page(d, server)
        wait_for(lambda: listed(d), 'the second session\'s files')
        dir2 = d.find_element('id', 'dir').text
        check(dir2 != dir1 and os.path.isdir(dir2), 'each session its own folder: %s %s' % (dir1, dir2))
        src = tempfile.mkdtemp(prefix='zerk-web-up-')
        with open(os.path.join(src, 'ONLY2.XY'), 'wb') as f:
            f.write(b'x')
        upload(d, os.path.join(src, 'ONLY2.XY'))
        wait_for(lambda: 'ONLY2.XY' in listed(d), 'the upload in the second session')
        d.close()
        d.switch_to.window(first)
        check('ONLY2.XY' not in listed(d) and not os.path.exists(os.path.join(dir1, 'ONLY2.XY')),
              'the first session does not see it')
        wait_for(lambda: not os.path.exists(os.path.dirname(dir2)), 'the closed session\'s folder removed', 10)
        check(os.path.isdir(dir1), 'the open session\'s folder kept')
    finally:
        d.quit()
        server.stop()
        check(folders.conf() == before, 'the shared config.zrk untouched by isolated sessions')
        check(not [n for n in os.listdir(tempfile.gettempdir()) if n.startswith('zerk-session-')
                   and os.path.dirname(dir1).endswith(n)], 'every session folder removed')
        folders.remove()


def test_idle_and_bell():
    """A session without keys for --idle-minutes ends in order; one with
    keys goes on. A key the main menu does not take beeps."""
    with serving(ZERK, BUILD, SOURCE, '--idle-minutes', '0.05', task='ANNULUS.PCT') as (folders, server):
        busy, idle = WsClient(server), WsClient(server)
        # Both past the splash screen, where the settings are read.
        for c in (busy, idle):
            c.settle()
            c.key('Enter')
            c.settle()
        os.remove(os.path.join(folders.home, 'config.zrk'))
        start = time.monotonic()
        bells = []
        while time.monotonic() - start < 5:
            busy.key('KeyQ', ord('q'))
            while True:
                m = busy.message()
                if m[0] == 2:
                    bells.append(struct.unpack('<HH', m[1:5]))
                if m[0] == 3 and struct.unpack('<I', m[1:5])[0] == busy.keys_sent:
                    break
            time.sleep(0.5)
        check(bells and bells[0] == (220, 100), 'the refused key beeps 220 Hz for 100 ms: %s' % bells[:2])
        idle.s.settimeout(1)
        try:
            while idle.message() is not None:
                pass
            ended = True
        except (EOFError, OSError):
            ended = True
        except socket.timeout:
            ended = False
        check(ended, 'the idle session was closed after 3 s')
        wait_for(lambda: len(server.children()) == 1, 'the idle session\'s program to end', 10)
        check(os.path.exists(os.path.join(folders.home, 'config.zrk')), 'it ended in order: config.zrk written')
        busy.key('ArrowRight')
        busy.settle()
        busy.close()
        idle.close()


def test_burst():
    """Keys faster than frames: the page ends with the very screen of the
    last key (frames are folded together, none is lost)."""
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    folders, server, d = session(task='ANNHI.PCT', driver='SVGAHI')
    try:
        page = Page(d, server)
        page.keys('ENTER', 'ENTER')
        moves = ['Right', 'Down', 'Right', 'PgDn', 'Left'] * 8
        names = {'Right': Keys.ARROW_RIGHT, 'Down': Keys.ARROW_DOWN, 'Left': Keys.ARROW_LEFT, 'PgDn': Keys.PAGE_DOWN}
        before = page.state()['frames']
        chain = ActionChains(d)
        for m in moves:
            chain.send_keys(names[m])
        chain.perform()
        page.settle()
        state = page.state()
        check(state['keysDone'] == 2 + len(moves), 'every key taken: %s' % state['keysDone'])
        shot = headless_shot(ZERK, folders, 'ANNHI.PCT', ['Enter', 'Enter'] + moves,
                             os.path.join(tempfile.mkdtemp(prefix='zerk-web-shot-'), 'burst.png'))
        same_picture(page.canvas(), shot, 'after %d keys at once' % len(moves))
        print('burst: %d keys, %d frames' % (len(moves), state['frames'] - before))
    finally:
        d.quit()
        server.stop()
        folders.remove()


def test_cursor():
    """The text cursor blinks over the canvas where the window draws it: in
    a line editor, not in the menus, never over the graphics screen."""
    folders, server, d = session(task=None)
    try:
        page = Page(d, server)
        box = "(() => { const c = document.getElementById('cursor'), s = document.getElementById('screen'); " \
              "return c.hidden ? null : " \
              "[c.offsetLeft - s.offsetLeft, c.offsetTop - s.offsetTop, c.offsetWidth, c.offsetHeight," \
              " s.offsetWidth / s.width]; })()"
        page.keys('ENTER')
        check(d.execute_script('return ' + box) is None, 'no cursor in the main menu')
        page.keys('ENTER', 'ENTER')
        got = d.execute_script('return ' + box)
        check(got is not None, 'a cursor in the directory prompt')
        x, y, w, h, k = got
        check(w == 8 * k and 0 < h <= 16 * k and x % (8 * k) == 0 and 0 <= x < 640 * k and 0 <= y < 400 * k,
              'the cursor on a character cell: %s' % got)
    finally:
        d.quit()
        server.stop()
        folders.remove()


def test_load():
    """20 sessions at once, each drawing the picture and moving it; one
    program killed leaves the others and the server working."""
    folders = Folders(BUILD, SOURCE)
    server = Server(ZERK, folders, '--max-sessions', '21', task='ANNULUS.PCT')
    clients, errors = [], []
    try:
        clients = [WsClient(server) for _ in range(20)]

        def drive(c, keys):
            try:
                for k in keys:
                    c.key(k)
                    c.settle()
            except Exception as e:  # reported by the main thread
                errors.append('%s: %s' % (type(e).__name__, e))

        def all_drive(cs, keys):
            threads = [threading.Thread(target=drive, args=(c, keys)) for c in cs]
            for t in threads:
                t.start()
            for t in threads:
                t.join(300)

        for c in clients:
            c.settle()
        all_drive(clients, ['Enter', 'Enter'] + ['ArrowRight', 'ArrowDown'] * 3)
        check(not errors, 'every session drew and moved its picture: %s' % errors[:3])
        kids = server.children()
        check(len(kids) == 20, '20 programs, not %d' % len(kids))
        check(all(c.frames >= 8 for c in clients), 'frames for every key: %s' % [c.frames for c in clients])
        # One program killed: its page hears the end, the others go on.
        pid_before = set(kids)
        os.kill(kids[0], signal.SIGKILL)
        wait_for(lambda: len(server.children()) == 19, 'the killed program reaped')
        ended = []
        for c in clients:
            c.s.settimeout(0.5)
            try:
                c.key('ArrowLeft')
                c.settle()
            except (EOFError, OSError):
                ended.append(c)
            c.s.settimeout(120)
        check(len(ended) == 1, 'exactly the killed session ended, not %d' % len(ended))
        rest = [c for c in clients if c not in ended]
        all_drive(rest, ['ArrowUp'])
        check(not errors, 'the other sessions go on: %s' % errors[:3])
        fresh = WsClient(server)
        fresh.settle()
        check(server.proc.poll() is None and len(set(server.children()) - pid_before) == 1,
              'the server takes a new session')
        fresh.close()
    finally:
        for c in clients:
            c.close()
        check(server.stop() == 0, 'the server ends 0')
        folders.remove()


def alert_of(d):
    from selenium.common.exceptions import NoAlertPresentException
    try:
        a = d.switch_to.alert
        a.text  # noqa: B018 (raises while there is none)
        return a
    except NoAlertPresentException:
        return None


def closed_by_peer(s, seconds=5):
    s.settimeout(seconds)
    try:
        while True:
            got = s.recv(65536)
            if not got:
                return True
            # A close frame from the server, then the end.
    except ConnectionResetError:
        return True
    except socket.timeout:
        return False
    finally:
        s.close()


def http_get(server, target, cookie=None):
    s = socket.create_connection((server.host, server.port), 5)
    req = 'GET %s HTTP/1.1\r\nHost: %s:%d\r\nConnection: close\r\n' % (target, server.host, server.port)
    if cookie:
        req += 'Cookie: zerk_token=%s\r\n' % cookie
    s.sendall((req + '\r\n').encode())
    reply = b''
    while True:
        got = s.recv(65536)
        if not got:
            break
        reply += got
    s.close()
    head = reply.split(b'\r\n\r\n', 1)[0].decode().split('\r\n')
    headers = {}
    for line in head[1:]:
        k, _, v = line.partition(':')
        headers[k.strip().lower()] = v.strip()
    return head[0].split(' ')[1], headers


TESTS = {
    'pixels-vga': test_pixels_vga,
    'pixels-svgahi': test_pixels_svgahi,
    'tab-close': test_tab_close_ends_program,
    'signals': test_signal_ends_sessions,
    'refusals': test_refusals,
    'handshake-timeout': test_handshake_timeout,
    'bounds': test_bounds_and_listen,
    'files': test_files,
    'downloads': test_downloads,
    'isolated': test_isolated,
    'load': test_load,
    'idle-bell': test_idle_and_bell,
    'cursor': test_cursor,
    'burst': test_burst,
}

if __name__ == '__main__':
    try:
        sys.exit(run(TESTS, sys.argv[4:]))
    except Failure as e:
        print('FAIL', e)
        sys.exit(1)
