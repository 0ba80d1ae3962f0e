#!/usr/bin/env python3
"""zerk serve's figures: key to painted frame in the page (headless
Chromium on localhost, measured in the page from the key event to the paint
of the frame the program then waits with), the bytes sent per key, for BIG
with 60 levels at SVGAHI and a move key; the server's memory with 20 idle
sessions and the CPU time of an idle session.

Usage: bench_serve.py ZERK BUILD_DIR SOURCE_DIR DATA_DIR [KEYS]
(DATA_DIR holds BIG.PCT, BIG.XY, BIG.F2D: the reference data sets, see
bench/CMakeLists.txt.) Prints one line per figure."""
import os
import shutil
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'web'))
from webtest import Folders, Page, Server, WsClient, browser  # noqa: E402

ZERK, BUILD, SOURCE, DATA = (os.path.abspath(a) for a in sys.argv[1:5])
KEYS = int(sys.argv[5]) if len(sys.argv) > 5 else 40
TICK = os.sysconf('SC_CLK_TCK')


def rss_kib(pid):
    with open('/proc/%d/status' % pid) as f:
        for line in f:
            if line.startswith('VmRSS:'):
                return int(line.split()[1])
    return 0


def cpu_ticks(pid):
    with open('/proc/%d/stat' % pid) as f:
        fields = f.read().rsplit(')', 1)[1].split()
    return int(fields[11]) + int(fields[12])


folders = Folders(BUILD, SOURCE)
for name in ('BIG.PCT', 'BIG.XY', 'BIG.F2D'):
    shutil.copy(os.path.join(DATA, name), folders.data)
try:
    server = Server(ZERK, folders, '--max-sessions', '24', task='BIG.PCT')
    d = browser()
    try:
        page = Page(d, server)
        page.keys('ENTER', 'ENTER')  # the picture drawn, then positioned with the arrows
        before = page.state()
        for i in range(KEYS):
            page.keys('ARROW_RIGHT' if i % 2 == 0 else 'ARROW_LEFT')
        after = page.state()
        lat = after['latencies'][len(before['latencies']):]
        per_key = (after['frameBytes'] - before['frameBytes']) / KEYS
        print('key to painted frame (BIG, 60 levels, SVGAHI, move key, %d keys): median %.1f ms, '
              'min %.1f ms, max %.1f ms' % (len(lat), statistics.median(lat), min(lat), max(lat)))
        print('bytes sent to the page per move key: %.0f' % per_key)
        print('frames per move key: %.2f, the page decoding and painting them: %.1f ms a key'
              % ((after['frames'] - before['frames']) / KEYS, (after['paintMs'] - before['paintMs']) / KEYS))
    finally:
        d.quit()
        server.stop()

    server = Server(ZERK, folders, '--max-sessions', '24', task='BIG.PCT')
    clients = [WsClient(server) for _ in range(20)]
    for c in clients:
        c.settle()
    kids = server.children()
    print('server memory with 20 idle sessions: %d KiB (the server), %d KiB (the 20 programs together)'
          % (rss_kib(server.proc.pid), sum(rss_kib(k) for k in kids)))
    start = {k: cpu_ticks(k) for k in kids + [server.proc.pid]}
    time.sleep(5)
    used = {k: cpu_ticks(k) - start[k] for k in start}
    print('CPU of idle sessions over 5 s: %d ticks of 1/%d s in all 20 programs, %d in the server'
          % (sum(used[k] for k in kids), TICK, used[server.proc.pid]))
    for c in clients:
        c.close()
    server.stop()
finally:
    folders.remove()
