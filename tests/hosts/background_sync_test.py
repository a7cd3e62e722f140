#!/usr/bin/env python3
"""The desktop phone's background sync in a real X window, against a Radicale started here.

    background_sync_test.py KELVARO KELVARO_DEVICE SCRATCH_DIR

Runs under xvfb-run (the test starts it when DISPLAY is unset; skipped, 77, without it). The
phone syncs soon after it starts, a few seconds after a contact changes on the phone, and every
interval of the account; its status line (also written to the terminal) shows the last sync's
time, or its error once the server's password changed. Screenshots are left in SCRATCH_DIR."""
import importlib.machinery
import os
import shutil
import sqlite3
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
carddav = importlib.machinery.SourceFileLoader(
    "carddav_server", os.path.join(SOURCE, "scripts", "carddav-server")).load_module()

KELVARO = DEVICE = SCRATCH = None
PATIENCE = 90  # seconds a sync may take to show, on a loaded machine


def card(uid, first, last, note):
    return ("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%s\r\nN:%s;%s;;;\r\nFN:%s %s\r\nNOTE:%s\r\n"
            "END:VCARD\r\n" % (uid, last, first, first, last, note)).encode()


def wait_for(what, check):
    end = time.monotonic() + PATIENCE
    while time.monotonic() < end:
        found = check()
        if found:
            return found
        time.sleep(0.3)
    raise AssertionError("still waiting for " + what)


class BackgroundSync(unittest.TestCase):
    def setUp(self):
        shutil.rmtree(SCRATCH, ignore_errors=True)
        os.makedirs(SCRATCH, mode=0o700)
        self.env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent",
                        XDG_RUNTIME_DIR=SCRATCH, QT_QPA_PLATFORM="xcb")
        self.server = carddav.Server(os.path.join(SCRATCH, "server"), durable=False).start()
        self.addCleanup(self.server.stop)
        self.server.make_book()
        self.device = os.path.join(SCRATCH, "device")
        self.db = os.path.join(self.device, "device.db")

    def tool(self, *args, stdin=None):
        done = subprocess.run([DEVICE, "--device-dir", self.device] + list(args), input=stdin,
                              capture_output=True, text=True, env=self.env, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout

    def sql(self, query, values=()):
        with sqlite3.connect(self.db, timeout=10) as db:
            return db.execute(query, values).fetchall()

    def phone_note(self, first):
        rows = self.sql("SELECT p_101f001f FROM contacts WHERE p_0082001f = ?", (first,))
        return rows[0][0] if rows else None

    def server_card(self, name):
        status, text, headers = self.server.request("GET", self.server.book + name)
        return (text.decode(), headers.get("ETag")) if status == 200 else (None, None)

    def server_cards(self):
        folder = os.path.join(SCRATCH, "server", "storage", "collection-root", "demo", "contacts")
        return [name for name in os.listdir(folder) if name.endswith(".vcf")]

    def status_lines(self):
        with open(self.log) as f:
            return [line.strip() for line in f if line.startswith("kelvaro: Sync")]

    def shot(self, name):
        subprocess.run(["import", "-window", "root", os.path.join(SCRATCH, name)], check=True,
                       env=self.env, timeout=30)

    def test_syncs_in_the_background_and_shows_it(self):
        self.tool("add", "first=Bo", "last=Phone", "notes=on the phone")
        self.server.request("PUT", self.server.book + "ann.vcf", card("ann", "Ann", "Server",
                                                                      "first"),
                            {"Content-Type": "text/vcard"})
        # An hour's interval: what happens within the test comes from the start and the changes.
        self.tool("account", "add", self.server.url, "--user", "demo", "--password-stdin",
                  "--interval", "60", stdin="demo\n")
        self.log = os.path.join(SCRATCH, "kelvaro.log")
        with open(self.log, "w") as log:
            phone = subprocess.Popen([KELVARO, "--program-dir", os.path.join(SCRATCH, "program"),
                                      "--device-dir", self.device], env=self.env,
                                     stdout=log, stderr=subprocess.STDOUT)

        def stop():
            phone.terminate()
            phone.wait(timeout=30)
        self.addCleanup(stop)

        # The sync after the start: each side gets the other's contact.
        wait_for("the server's card on the phone", lambda: self.phone_note("Ann") == "first")
        wait_for("the phone's contact on the server", lambda: len(self.server_cards()) == 2)
        wait_for("the status line's time",
                 lambda: any(s.startswith("kelvaro: Synced at ") for s in self.status_lines()))
        self.shot("synced.png")

        # A contact changed on the phone (as the program or the device tool writes it) reaches
        # the server a few seconds later.
        self.sql("UPDATE contacts SET p_101f001f = 'edited on the phone' WHERE p_0082001f = 'Bo'")
        wait_for("the phone's edit on the server", lambda: any(
            "edited on the phone" in (self.server_card(n)[0] or "") for n in self.server_cards()))

        # A card changed on the server comes with the next interval, here made short; the
        # running program shows it (the screenshot).
        text, etag = self.server_card("ann.vcf")
        self.server.request("PUT", self.server.book + "ann.vcf",
                            card("ann", "Anna", "Server", "changed on the server"),
                            {"Content-Type": "text/vcard", "If-Match": etag})
        self.sql("UPDATE carddav_schedule SET interval_seconds = 5")
        wait_for("the server's edit on the phone",
                 lambda: self.phone_note("Anna") == "changed on the server")
        time.sleep(2)  # the program's next look for changes
        self.shot("server-change.png")

        # The same field changed on both sides: the losing version is kept and named.
        self.sql("UPDATE carddav_schedule SET interval_seconds = 3600")
        text, etag = self.server_card("ann.vcf")
        self.server.request("PUT", self.server.book + "ann.vcf",
                            card("ann", "Anna", "Server", "the server's word"),
                            {"Content-Type": "text/vcard", "If-Match": etag})
        self.sql("UPDATE contacts SET p_101f001f = 'the phone''s word' WHERE p_0082001f = 'Anna'")
        conflict = wait_for("the conflict on the status line", lambda: [
            s for s in self.status_lines() if "conflict kept: conflicts/" in s])
        name = conflict[0].split("conflict kept: ")[1]
        self.assertIn("the phone's word", open(os.path.join(self.device, name)).read())
        self.shot("conflict.png")

        # The password changed on the server: the next sync fails and says why.
        subprocess.run(["htpasswd", "-b", "-p", os.path.join(SCRATCH, "server", "users"), "demo",
                        "changed"], check=True, capture_output=True)
        self.sql("UPDATE contacts SET p_101f001f = 'not sent' WHERE p_0082001f = 'Bo'")
        wait_for("the error on the status line",
                 lambda: "kelvaro: Sync failed: wrong password" in self.status_lines())
        self.assertEqual(self.sql("SELECT error FROM carddav_schedule"), [("wrong password",)])
        self.shot("wrong-password.png")
        self.assertIsNone(phone.poll(), "the phone ended")


if __name__ == "__main__":
    KELVARO, DEVICE, SCRATCH = (os.path.abspath(a) for a in sys.argv[1:4])
    if not os.environ.get("DISPLAY"):
        if not shutil.which("xvfb-run"):
            print("SKIPPED: xvfb-run is missing")
            sys.exit(77)
        sys.exit(subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 800x900x24", sys.executable]
                                + sys.argv).returncode)
    unittest.main(argv=[sys.argv[0], "-v"])
