#!/usr/bin/env python3
"""Contact sync against a local Radicale, beside its peer in the same run.

    sync_bench.py KELVARO_DEVICE CARDDAV_SERVER_SCRIPT

For 1,000 and 10,000 sample cards on the server: the phone's first sync beside
`kelvaro-device import` of the same cards (goal: at most twice as long), then an incremental sync
after 10 changes on each side, its wall time and its number of HTTP requests (goal: they grow
with the changes, not with the address book). Requests are counted by a relay between the phone
and the server; the server skips its fsync calls (durable=False), as in the tests."""
import base64
import importlib.machinery
import os
import re
import resource
import shutil
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

DEVICE = sys.argv[1]
carddav = importlib.machinery.SourceFileLoader("carddav_server", sys.argv[2]).load_module()
ENV = dict(os.environ, DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")
SIZES = (1000, 10000)
CHANGES = 10
IMPORT_GOAL = 2.0
REQUEST = re.compile(rb"(?:GET|PUT|DELETE|REPORT|PROPFIND|OPTIONS) \S+ HTTP/1\.1\r\n")


class CountingRelay:
    """Passes TCP connections to the server and counts the HTTP requests that go through."""

    def __init__(self, port):
        self.port_to = port
        self.requests = 0
        self.lock = threading.Lock()
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            server = socket.create_connection(("127.0.0.1", self.port_to))
            threading.Thread(target=self.pipe, args=(client, server, True), daemon=True).start()
            threading.Thread(target=self.pipe, args=(server, client, False), daemon=True).start()

    def pipe(self, source, target, count):
        tail = b""
        try:
            while True:
                data = source.recv(1 << 16)
                if not data:
                    break
                if count:
                    seen = tail + data
                    with self.lock:
                        self.requests += len(REQUEST.findall(seen))
                    # A request line split between two reads is counted once, in the next.
                    cut = seen.rfind(b"\r\n")
                    tail = seen[cut + 2:][-200:] if cut >= 0 else seen[-200:]
                target.sendall(data)
        except OSError:
            pass
        finally:
            for s in (source, target):
                try:
                    s.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass

    def close(self):
        self.listener.close()


def warm_up(server):
    """Another client's first sync: Radicale reads every card and starts its sync history then,
    once for all clients."""
    body = (b'<?xml version="1.0"?><sync-collection xmlns="DAV:"><sync-token/><sync-level>1'
            b'</sync-level><prop><getetag/></prop></sync-collection>')
    request = urllib.request.Request(server.book, data=body, method="REPORT", headers={
        "Depth": "0", "Content-Type": "application/xml",
        "Authorization": "Basic " + base64.b64encode(b"demo:demo").decode()})
    with urllib.request.urlopen(request, timeout=900) as answer:
        answer.read()


def tool(device, *args, stdin=None):
    done = subprocess.run([DEVICE, "--device-dir", device] + list(args), input=stdin,
                          capture_output=True, text=True, env=ENV)
    if done.returncode != 0:
        raise RuntimeError("%s: %s" % (" ".join(args), done.stderr))
    return done.stdout


def timed(device, *args):
    """Wall time of the tool's run, and the processor time the tool itself used (the server's
    work shows in the wall time only)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    tool(device, *args)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def cards_of(text):
    cards, current = [], []
    for line in text.splitlines():
        current.append(line)
        if line == "END:VCARD":
            cards.append(current)
            current = []
    return cards


def run(size, folder):
    samples = os.path.join(folder, "samples")
    tool(samples, "seed", str(size), "--seed", "2026")
    export = os.path.join(folder, "cards.vcf")
    tool(samples, "export", export)
    with open(export, encoding="utf-8") as f:
        cards = cards_of(f.read())
    server = carddav.Server(os.path.join(folder, "server"), durable=False).start()
    try:
        server.make_book()
        server.write_cards({"c%05d.vcf" % i: ("\r\n".join(c[:2] + ["UID:c%05d" % i] + c[2:])
                                              + "\r\n").encode()
                            for i, c in enumerate(cards)})
        # The server has seen its cards before the clock runs, as it would have long ago.
        warm_up(server)

        imported, imported_cpu = timed(os.path.join(folder, "import"), "import", export)

        relay = CountingRelay(server.port)
        phone = os.path.join(folder, "phone")
        tool(phone, "account", "add", "http://127.0.0.1:%d/" % relay.port, "--user", "demo",
             "--password-stdin", stdin="demo\n")
        relay.requests = 0
        first, first_cpu = timed(phone, "sync")
        first_requests = relay.requests

        # 10 changes on each side: notes edited on the phone, cards edited on the server.
        with sqlite3.connect(os.path.join(phone, "device.db")) as db:
            oids = [r[0] for r in db.execute("SELECT oid FROM contacts ORDER BY oid LIMIT ?",
                                             (CHANGES,))]
            for oid in oids:
                db.execute("UPDATE contacts SET p_101f001f = 'changed on the phone' WHERE oid = ?",
                           (oid,))
        for i in range(CHANGES):
            name = "c%05d.vcf" % (size - 1 - i)
            status, text, _ = server.request("GET", server.book + name)
            text = text.replace(b"END:VCARD", b"NOTE:changed on the server\r\nEND:VCARD")
            server.request("PUT", server.book + name, text, {"Content-Type": "text/vcard"})
        relay.requests = 0
        incremental, _ = timed(phone, "sync")
        incremental_requests = relay.requests
        relay.close()
    finally:
        server.stop()
    return (imported, first, first_requests, incremental, incremental_requests, imported_cpu,
            first_cpu)


def main():
    figures = {}
    for size in SIZES:
        folder = tempfile.mkdtemp(prefix="kelvaro-bench-sync-")
        try:
            figures[size] = run(size, folder)
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    print("%-44s %10s %10s %7s  %s" % ("figure", "ours (ms)", "peer (ms)", "ratio",
                                        "peer and goal"))
    for size in SIZES:
        imported, first, first_requests, incremental, requests, _, _ = figures[size]
        ratio = first / imported
        goal = (" goal <= %.1f %s" % (IMPORT_GOAL, "met" if ratio <= IMPORT_GOAL else "MISSED")
                if size == SIZES[-1] else " no goal")
        print("%-44s %10.0f %10.0f %7.2f  kelvaro-device import of the same cards;%s" %
              ("first sync of %s cards (%d requests)" % (format(size, ","), first_requests),
               first * 1000, imported * 1000, ratio, goal))
    for size in SIZES:
        imported_cpu, first_cpu = figures[size][5:]
        print("%-44s %10.0f %10.0f %7.2f  processor time of the import; the rest of the sync's"
              " wall time is the server's" % ("first sync of %s cards, phone's CPU only" %
                                               format(size, ","), first_cpu * 1000,
                                               imported_cpu * 1000, first_cpu / imported_cpu))
    small, large = figures[SIZES[0]], figures[SIZES[-1]]
    for size in SIZES:
        _, _, _, incremental, requests = figures[size][:5]
        print("%-44s %10.0f %10s %7s  %d HTTP requests" % (
            "sync after %d changes each side, %s cards" % (CHANGES, format(size, ",")),
            incremental * 1000, "", "", requests))
    grows = large[4] <= small[4] + 2
    print("incremental requests at %s vs %s cards: %d vs %d; goal: the same for the same changes"
          " %s" % (format(SIZES[-1], ","), format(SIZES[0], ","), large[4], small[4],
                   "met" if grows else "MISSED"))


if __name__ == "__main__":
    main()
