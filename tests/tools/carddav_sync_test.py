#!/usr/bin/env python3
"""Two-way contact sync against a real CardDAV server (Radicale, started here on 127.0.0.1).

    carddav_sync_test.py KELVARO_DEVICE SCRATCH_DIR [unittest arguments, e.g. a class name]

Each scenario ends by comparing the server's cards and the phone's contacts field by field."""
import base64
import fcntl
import http.server
import importlib.machinery
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import threading
import time
import unittest
import urllib.parse
import urllib.request
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
FIXTURES = os.path.join(SOURCE, "tests", "fixtures", "vcard")
carddav = importlib.machinery.SourceFileLoader(
    "carddav_server", os.path.join(SOURCE, "scripts", "carddav-server")).load_module()

DEVICE = None
SCRATCH = None
SERVER = carddav.Server  # or carddav.XandikosServer, with --server=xandikos
# No Secret Service here: the password goes to the device folder's file.
ENV = dict(os.environ, DBUS_SESSION_BUS_ADDRESS="unix:path=/nonexistent")

# Store columns of the fields the scenarios edit on the phone, as the program writes them.
COLUMNS = {"first": "p_0082001f", "last": "p_0084001f", "mobile": "p_0096001f",
           "home": "p_0099001f", "email1": "p_0090001f", "notes": "p_101f001f",
           "company": "p_008a001f", "file_as": "p_0080001f", "home_city": "p_0111001f"}
DAV = "{DAV:}"


def card(uid, first, last, version="3.0", extra=(), prefix=""):
    lines = ["BEGIN:VCARD", "VERSION:" + version, "UID:" + uid,
             "N:%s;%s;;%s;" % (last, first, prefix), "FN:%s %s" % (first, last)]
    lines += list(extra)
    lines.append("END:VCARD")
    return ("\r\n".join(lines) + "\r\n").encode()


def parse_card(text):
    """NAME -> [(params, value)], lines unfolded."""
    text = re.sub(r"\r?\n[ \t]", "", text)
    props = {}
    for line in text.splitlines():
        if ":" not in line:
            continue
        head, value = line.split(":", 1)
        parts = head.split(";")
        name = parts[0].split(".")[-1].upper()
        props.setdefault(name, []).append((";".join(parts[1:]).upper(), value))
    return props


def read(path, mode="r"):
    with open(path, mode) as f:
        return f.read()


def unescape(value):
    return re.sub(r"\\(.)", lambda m: "\n" if m.group(1) in "nN" else m.group(1), value)


class Phone:
    def __init__(self, folder):
        self.folder = folder
        self.db = os.path.join(folder, "device.db")

    def run(self, *args, stdin=None, check=True):
        done = subprocess.run([DEVICE, "--device-dir", self.folder] + list(args), input=stdin,
                              capture_output=True, text=True, timeout=120, env=ENV)
        if check and done.returncode != 0:
            raise AssertionError("%s: %d\n%s%s" % (args, done.returncode, done.stdout, done.stderr))
        return done

    def add(self, *fields):
        return int(self.run("add", *fields).stdout.strip())

    def sql(self, query, values=()):
        with sqlite3.connect(self.db, timeout=10) as db:
            rows = db.execute(query, values).fetchall()
        return rows

    def edit(self, oid, **fields):
        for field, value in fields.items():
            self.sql("UPDATE contacts SET %s = ? WHERE oid = ?" % COLUMNS[field], (value, oid))

    def contacts(self):
        """oid -> {field: value} as `kelvaro-device list` shows them."""
        out = {}
        for line in self.run("list").stdout.splitlines():
            cells = line.split("\t")
            out[int(cells[0])] = dict(c.split("=", 1) for c in cells[1:])
        return out

    def picture(self, oid):
        return self.sql("SELECT p_00ff0064 FROM contacts WHERE oid = ?", (oid,))[0][0]

    def links(self):
        return dict(self.sql("SELECT oid, href FROM carddav_links"))

    def sync(self, *args, check=True):
        return self.run("sync", *args, check=check)

    def last_sync(self):
        """(interval in seconds, error, conflict) the last sync left for the status line."""
        return self.sql("SELECT interval_seconds, error, conflict FROM carddav_schedule")[0]


class Book:
    """The server's side, as another client sees it."""

    def __init__(self, server):
        self.server = server

    def url(self, href):
        return "http://127.0.0.1:%d%s" % (self.server.port, href)

    def href(self, name):
        """The path of the address book's card file `name`."""
        return urllib.parse.urlsplit(self.server.book).path + name

    def cards(self):
        """href -> (etag, text)."""
        body = (b'<?xml version="1.0"?><propfind xmlns="DAV:"><prop><getetag/></prop>'
                b'</propfind>')
        status, answer, _ = self.server.request("PROPFIND", self.server.book, body,
                                                {"Depth": "1", "Content-Type": "application/xml"})
        assert status == 207, status
        out = {}
        for r in ET.fromstring(answer).iter(DAV + "response"):
            href = r.find(DAV + "href").text
            if href.endswith(".vcf"):
                status, text, headers = self.server.request("GET", self.url(href))
                out[href] = (headers.get("ETag"), text.decode())
        return out

    def put(self, name, body, etag=None):
        headers = {"Content-Type": "text/vcard"}
        if etag:
            headers["If-Match"] = etag
        href = name if name.startswith("/") else self.href(name)
        status, _, _ = self.server.request("PUT", self.url(href), body, headers)
        assert status in (201, 204), status
        return href

    def delete(self, href):
        status, _, _ = self.server.request("DELETE", self.url(href))
        assert status in (200, 204), status

    def edit(self, href, change):
        etag, text = self.cards()[href]
        self.put(href, change(text).encode(), etag)


class SyncCase(unittest.TestCase):
    max_sync_token_age = None

    def setUp(self):
        self.dir = os.path.join(SCRATCH, self.id().split(".", 1)[1])
        shutil.rmtree(self.dir, ignore_errors=True)
        self.server = SERVER(os.path.join(self.dir, "server"),
                             max_sync_token_age=self.max_sync_token_age, durable=False).start()
        self.addCleanup(self.server.stop)
        self.server.make_book()
        self.book = Book(self.server)
        self.phone = Phone(os.path.join(self.dir, "phone"))

    def add_account(self, url=None, password="demo"):
        return self.phone.run("account", "add", url or self.server.url, "--user", "demo",
                              "--password-stdin", stdin=password + "\n", check=False)

    def in_step(self):
        """Every phone contact is one server card and the other way round, field by field."""
        contacts = self.phone.contacts()
        cards = self.book.cards()
        links = self.phone.links()
        self.assertEqual(sorted(links), sorted(contacts), "a contact without its card")
        self.assertEqual(len(cards), len(contacts), "cards and contacts differ in number")
        by_path = {h: t for h, (_, t) in cards.items()}
        for oid, fields in contacts.items():
            href = links[oid]
            self.assertIn(href, by_path, "the card of %s is missing" % fields)
            props = parse_card(by_path[href])
            n = unescape(props["N"][0][1]).split(";") if "N" in props else [""] * 5
            self.assertEqual(fields.get("last", ""), n[0], href)
            self.assertEqual(fields.get("first", ""), n[1], href)
            phones = sorted(unescape(v).replace("tel:", "") for _, v in props.get("TEL", []))
            mine = sorted(v for k, v in fields.items()
                          if k in ("mobile", "business", "business2", "home", "home2", "car",
                                   "radio", "sim", "company_phone", "assistant", "pager",
                                   "business_fax", "home_fax"))
            self.assertEqual(mine, phones, href)
            mails = sorted(unescape(v) for _, v in props.get("EMAIL", []))
            self.assertEqual(sorted(v for k, v in fields.items() if k.startswith("email")), mails)
            note = unescape(props["NOTE"][0][1]) if "NOTE" in props else ""
            self.assertEqual(fields.get("notes", "").replace("\n", " "), note.replace("\n", " "))
            photo = b"".join(base64.b64decode(v) for p, v in props.get("PHOTO", [])
                             if "ENCODING=B" in p or v.startswith("data:"))
            self.assertEqual(self.phone.picture(oid) or b"", photo, href)
        return contacts, cards

    def names(self):
        return sorted("%s %s" % (c.get("first", ""), c.get("last", ""))
                      for c in self.phone.contacts().values())

    def integrity(self):
        self.assertEqual(self.phone.sql("PRAGMA integrity_check"), [("ok",)])


class Scenarios(SyncCase):
    def test_account_add_list_remove(self):
        self.phone.add("first=Keep", "last=Me")
        done = self.add_account()
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("stored unencrypted", done.stdout)
        password = os.path.join(self.phone.folder, "carddav-password")
        self.assertEqual(os.stat(password).st_mode & 0o777, 0o600)
        self.assertNotIn(b"demo\n", read(self.phone.db, "rb"))
        listed = self.phone.run("account", "list").stdout
        self.assertIn(self.server.book, listed)
        self.assertEqual(self.phone.last_sync(), (900, "", ""))
        self.assertEqual(self.add_account().returncode, 2, "a second account")
        self.phone.run("account", "remove")
        self.assertEqual(self.phone.run("account", "list").stdout, "")
        self.assertFalse(os.path.exists(password))
        self.assertEqual(self.names(), ["Keep Me"])
        # The background sync's interval: minutes, a fraction allowed.
        for interval, code in (("0", 2), ("x", 2), ("0.01", 2), ("0.5", 0)):
            done = self.phone.run("account", "add", self.server.url, "--user", "demo",
                                  "--password-stdin", "--interval", interval, stdin="demo\n",
                                  check=False)
            self.assertEqual(done.returncode, code, interval + done.stderr)
        self.assertEqual(self.phone.last_sync()[0], 30)

    def test_plain_http_only_on_loopback(self):
        done = self.phone.run("account", "add", "http://example.org/", "--user", "demo",
                              "--password-stdin", stdin="demo\n", check=False)
        self.assertEqual(done.returncode, 2)
        self.assertIn("--insecure", done.stderr)
        done = self.phone.run("account", "add", "http://demo:demo@127.0.0.1:1/", "--user",
                              "demo", "--password-stdin", stdin="demo\n", check=False)
        self.assertEqual(done.returncode, 2)
        self.assertNotIn("demo:demo", done.stderr)

    def test_first_sync_both_ways_with_merge_and_backup(self):
        self.phone.add("first=Jane", "last=Doe", "mobile=+1 555 0100", "notes=from the phone")
        self.phone.add("first=Иван", "last=Петров", "home=+7 495 111 22 33")
        photo = os.path.join(FIXTURES, "photo.png")
        self.phone.add("first=Zoë", "last=Ångström", "photo=" + photo)
        # Jane is on the server too, with her e-mail; Bob only there, in 4.0; Анна with a photo.
        self.book.put("jane.vcf", card("jane", "Jane", "Doe", extra=[
            "TEL;TYPE=CELL:+15550100", "EMAIL;TYPE=INTERNET:jane@example.org"]))
        self.book.put("bob.vcf", card("bob", "Bob", "Smith", "4.0", extra=[
            "TEL;VALUE=uri;TYPE=\"cell,voice\":tel:+44-20-7946-0000",
            "EMAIL:bob@example.org"]))
        gif = base64.b64encode(read(os.path.join(FIXTURES, "photo.gif"), "rb")).decode()
        self.book.put("anna.vcf", card("anna", "Анна", "Щукина", extra=[
            "PHOTO;ENCODING=b;TYPE=GIF:" + gif, "NOTE:Grüße aus Köln"]))
        self.assertEqual(self.add_account().returncode, 0)
        done = self.phone.sync()
        self.assertIn("backup of the phone's contacts: ", done.stdout)
        self.assertIn("made one: 1", done.stdout)
        backups = os.listdir(os.path.join(self.phone.folder, "backups"))
        self.assertEqual(len(backups), 1)
        backup = read(os.path.join(self.phone.folder, "backups", backups[0]))
        self.assertEqual(backup.count("BEGIN:VCARD"), 3)
        contacts, cards = self.in_step()
        self.assertEqual(self.names(), ["Bob Smith", "Jane Doe", "Zoë Ångström", "Анна Щукина",
                                        "Иван Петров"])
        jane = [c for c in contacts.values() if c.get("first") == "Jane"][0]
        self.assertEqual(jane["email1"], "jane@example.org")
        self.assertEqual(jane["notes"], "from the phone")
        bob = [c for c in contacts.values() if c.get("first") == "Bob"][0]
        self.assertEqual(bob["mobile"], "+44-20-7946-0000")
        # The same again changes nothing.
        again = self.phone.sync().stdout
        self.assertIn("phone: 0 added, 0 changed, 0 deleted", again)
        self.assertIn("server: 0 added, 0 changed, 0 deleted", again)
        self.assertEqual(self.book.cards(), cards)
        self.assertEqual(len(os.listdir(os.path.join(self.phone.folder, "backups"))), 1)

    def test_changes_and_deletes_both_ways(self):
        jane = self.phone.add("first=Jane", "last=Doe", "mobile=+15550100")
        gone = self.phone.add("first=Gone", "last=Phone")
        self.book.put("bob.vcf", card("bob", "Bob", "Smith", extra=["TEL;TYPE=HOME:+15550200"]))
        self.book.put("old.vcf", card("old", "Old", "Server"))
        self.add_account()
        self.phone.sync()
        self.phone.edit(jane, notes="edited on the phone", mobile="+15550199")
        self.phone.run("remove", str(gone))
        self.book.edit(self.book.href("bob.vcf"),
                       lambda t: t.replace("+15550200", "+15550222").replace(
                           "END:VCARD", "NOTE:edited elsewhere\r\nEND:VCARD"))
        self.book.delete(self.book.href("old.vcf"))
        done = self.phone.sync().stdout
        self.assertIn("phone: 0 added, 1 changed, 1 deleted", done)
        self.assertIn("server: 0 added, 1 changed, 1 deleted", done)
        contacts, _ = self.in_step()
        self.assertEqual(self.names(), ["Bob Smith", "Jane Doe"])
        bob = [c for c in contacts.values() if c.get("first") == "Bob"][0]
        self.assertEqual((bob["home"], bob["notes"]), ("+15550222", "edited elsewhere"))
        self.assertEqual(contacts[jane]["mobile"], "+15550199")

    def test_many_deletes_and_an_emptied_address_book(self):
        self.server.write_cards({"d%02d.vcf" % i: card("d%02d" % i, "Del", "D%02d" % i)
                                 for i in range(12)})
        self.phone.add("first=Only", "last=Phone")
        self.add_account()
        self.phone.sync()
        backups = os.path.join(self.phone.folder, "backups")
        shutil.rmtree(backups)
        for i in range(11):
            self.book.delete(self.book.href("d%02d.vcf" % i))
        done = self.phone.sync().stdout
        self.assertIn("phone: 0 added, 0 changed, 11 deleted", done)
        self.assertEqual(read(os.path.join(backups, os.listdir(backups)[0])).count("BEGIN:VCARD"),
                         13)
        self.assertEqual(self.names(), ["Del D11", "Only Phone"])
        # The address book made again, empty: the phone keeps its contacts and sends them.
        self.server.request("DELETE", self.server.book)
        self.server.make_book()
        done = self.phone.sync().stdout
        self.assertIn("phone: 0 added, 0 changed, 0 deleted", done)
        self.assertIn("server: 2 added", done)
        self.in_step()

    def test_same_field_edited_on_both_sides(self):
        for prefer, kept, lost in (("server", "server note", "phone note"),
                                   ("phone", "phone note", "server note")):
            with self.subTest(prefer=prefer):
                oid = self.phone.add("first=Ann", "last=" + prefer, "notes=first note")
                self.add_account()
                self.phone.sync()
                href = self.phone.links()[oid]
                self.phone.edit(oid, notes="phone note", mobile="+15550300")
                self.book.edit(href, lambda t: re.sub(r"NOTE:[^\r\n]*", "NOTE:server note", t)
                               .replace("END:VCARD", "EMAIL:ann@example.org\r\nEND:VCARD"))
                done = self.phone.sync("--prefer", prefer).stdout
                self.assertIn("conflicts: 1", done)
                self.assertIn("(notes)", done)
                contacts, _ = self.in_step()
                # The field both changed goes to the preferred side, the others merge.
                self.assertEqual(contacts[oid]["notes"], kept)
                self.assertEqual(contacts[oid]["mobile"], "+15550300")
                self.assertEqual(contacts[oid]["email1"], "ann@example.org")
                name = re.search(r"conflicts/(\S+\.vcf)", done).group(1)
                losing = read(os.path.join(self.phone.folder, "conflicts", name))
                self.assertIn(lost, losing)
                self.assertEqual(self.phone.last_sync()[2], "conflicts/" + name)
                self.phone.run("account", "remove")
                for o in self.phone.contacts():
                    self.phone.run("remove", str(o))
                for h in self.book.cards():
                    self.book.delete(h)

    def test_addresses_both_ways(self):
        # An address book's grouped address with its country code, and a plain one.
        self.book.put("addr.vcf", card("addr", "Åsa", "Lindqvist", extra=[
            "item1.ADR;type=HOME:;;Storgatan 12\\nLägenhet 1102;Göteborg;;411 38;Sweden",
            "item1.X-ABADR:se", "ADR;TYPE=WORK:;;Skeppsbron 5;Göteborg;;411 21;"]))
        self.add_account()
        self.phone.sync()
        (oid, fields), = self.phone.contacts().items()
        self.assertEqual(fields["home_street"], "Storgatan 12 Lägenhet 1102")
        self.assertEqual(fields["home_city"], "Göteborg")
        self.assertEqual(fields["work_street"], "Skeppsbron 5")
        # The phone moves the home address: the server's card gets it, the work address stays.
        self.phone.edit(oid, home_city="Mölndal")
        self.phone.sync()
        props = parse_card(self.book.cards()[self.book.href("addr.vcf")][1])
        values = sorted(unescape(v) for _, v in props["ADR"])
        self.assertEqual(values, [";;Skeppsbron 5;Göteborg;;411 21;",
                                  ";;Storgatan 12\nLägenhet 1102;Mölndal;;411 38;Sweden"])
        # The server changes the work address: the phone follows.
        self.book.edit(self.book.href("addr.vcf"),
                       lambda t: t.replace("Skeppsbron 5", "Skeppsbron 7"))
        self.phone.sync()
        fields = self.phone.contacts()[oid]
        self.assertEqual(fields["work_street"], "Skeppsbron 7")
        self.assertEqual(fields["home_city"], "Mölndal")
        self.phone.run("account", "remove")
        self.phone.run("remove", str(oid))
        for h in self.book.cards():
            self.book.delete(h)

    def test_properties_the_phone_has_no_place_for_stay(self):
        self.book.put("rich.vcf", card("rich", "Rich", "Card", extra=[
            "ADR;TYPE=HOME:;;1 Main St;Springfield;;12345;USA",
            "ADR;TYPE=WORK:;;2 Side St;Shelbyville;;54321;USA",
            "X-OTHER-APP-FLAG:keep me", "PHOTO;VALUE=uri:https://example.org/rich.jpg",
            "item1.URL:https://rich.example.org", "item1.X-ABLabel:blog",
            "TEL;TYPE=CELL:+15550400", "EMAIL:a@example.org", "EMAIL:b@example.org",
            "EMAIL:c@example.org", "EMAIL:d@example.org"], prefix="Dr."))
        self.add_account()
        self.phone.sync()
        oid = list(self.phone.contacts())[0]
        self.phone.edit(oid, notes="edited on the phone", mobile="+15550401")
        self.phone.sync()
        text = self.book.cards()[self.book.href("rich.vcf")][1]
        props = parse_card(text)
        self.assertEqual(len(props["ADR"]), 2)
        self.assertEqual(props["X-OTHER-APP-FLAG"][0][1], "keep me")
        self.assertIn("https://example.org/rich.jpg", props["PHOTO"][0][1])
        self.assertIn("X-ABLABEL", props)
        self.assertEqual(len(props["EMAIL"]), 4)
        self.assertEqual([v for _, v in props["TEL"]], ["+15550401"])
        self.assertEqual(unescape(props["NOTE"][0][1]), "edited on the phone")
        self.assertTrue(props["N"][0][1].startswith("Card;Rich;;Dr."), props["N"])

    def test_photo_from_the_phone_and_back(self):
        oid = self.phone.add("first=Pic", "last=Ture",
                             "photo=" + os.path.join(FIXTURES, "photo.jpg"))
        self.add_account()
        self.phone.sync()
        self.in_step()
        href = self.phone.links()[oid]
        png = base64.b64encode(read(os.path.join(FIXTURES, "photo.png"), "rb")).decode()
        self.book.edit(href, lambda t: re.sub(r"PHOTO[^\r\n]*(\r\n [^\r\n]*)*",
                                              "PHOTO;ENCODING=b;TYPE=PNG:" + png, t))
        self.phone.sync()
        self.in_step()
        self.assertEqual(self.phone.picture(oid)[:4], b"\x89PNG")


class Faults(SyncCase):
    def test_wrong_password(self):
        if not SERVER.logins:
            self.skipTest("the server takes any password")
        done = self.add_account(password="wrong")
        self.assertEqual(done.returncode, 2)
        self.assertIn("401", done.stderr)
        self.assertNotIn("wrong", done.stderr + done.stdout)
        self.phone.add("first=Stay", "last=Here")
        self.add_account()
        with open(os.path.join(self.phone.folder, "carddav-password"), "w") as f:
            f.write("wrong\n")
        before = self.phone.sql("SELECT * FROM contact_changes")
        done = self.phone.sync(check=False)
        self.assertEqual(done.returncode, 2)
        self.assertIn("refused the user name or password (401)", done.stderr)
        self.assertEqual(self.book.cards(), {})
        self.assertEqual(self.phone.sql("SELECT * FROM contact_changes"), before)
        self.assertEqual(self.phone.links(), {})
        self.assertEqual(self.phone.last_sync(), (900, "wrong password", ""))

    def test_one_sync_at_a_time(self):
        self.phone.add("first=Only", "last=Once")
        self.assertEqual(self.add_account().returncode, 0)
        with open(os.path.join(self.phone.folder, "sync.lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            done = self.phone.sync(check=False)
            self.assertEqual((done.returncode, done.stdout), (2, ""))
            self.assertIn("a sync is running", done.stderr)
            self.assertEqual(self.phone.links(), {})
        self.phone.sync()
        self.in_step()
        self.assertEqual(self.phone.last_sync(), (900, "", ""))

    def test_server_killed_mid_sync_then_restarted(self):
        self.server.write_cards({"s%03d.vcf" % i: card("s%03d" % i, "Server", "N%03d" % i)
                                 for i in range(80)})
        self.phone.run("seed", "80")
        self.add_account()
        sync = subprocess.Popen([DEVICE, "--device-dir", self.phone.folder, "sync"],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                env=ENV)
        time.sleep(1.0)
        self.server.stop()
        out, err = sync.communicate(timeout=120)
        self.assertEqual(sync.returncode, 2, out + err)
        self.assertIn("no answer from the server", err)
        self.integrity()
        self.server.start()
        self.phone.sync()
        contacts, _ = self.in_step()
        self.assertEqual(len(contacts), 160)

    def test_sync_killed_at_random_moments(self):
        rng = random.Random(27)
        self.server.write_cards({"s%03d.vcf" % i: card("s%03d" % i, "Server", "N%03d" % i)
                                 for i in range(20)})
        for i in range(20):
            self.phone.add("first=Phone", "last=P%03d" % i, "mobile=+1555%04d" % i)
        self.add_account()
        expected = set(["Server N%03d" % i for i in range(20)] +
                       ["Phone P%03d" % i for i in range(20)])
        for round in range(50):
            # Changes on both sides between the interrupted syncs.
            self.phone.add("first=Added", "last=A%03d" % round)
            expected.add("Added A%03d" % round)
            links = self.phone.links()
            if links:
                self.phone.edit(rng.choice(sorted(links)), notes="round %d" % round)
            self.server.write_cards({"r%03d.vcf" % round: card("r%03d" % round, "Remote",
                                                                "R%03d" % round)})
            expected.add("Remote R%03d" % round)
            sync = subprocess.Popen([DEVICE, "--device-dir", self.phone.folder, "sync"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENV)
            time.sleep(rng.uniform(0.0, 0.5))
            sync.send_signal(signal.SIGKILL)
            sync.wait()
            self.integrity()
        self.phone.sync()
        self.assertIn("phone: 0 added, 0 changed, 0 deleted", self.phone.sync().stdout)
        self.in_step()
        self.assertEqual(sorted(self.names()), sorted(expected))

    def test_truncated_reports_are_continued(self):
        for i in range(25):
            self.book.put("t%03d.vcf" % i, card("t%03d" % i, "Trunc", "T%03d" % i))
        proxy = TruncatingProxy(self.server.port, 10)
        self.addCleanup(proxy.close)
        self.assertEqual(self.add_account("http://127.0.0.1:%d/" % proxy.port).returncode, 0)
        self.phone.sync()
        self.assertGreaterEqual(proxy.truncated, 2)
        self.assertEqual(len(self.phone.contacts()), 25)
        for i in range(25, 37):
            self.book.put("t%03d.vcf" % i, card("t%03d" % i, "Trunc", "T%03d" % i))
        self.phone.sync()
        self.in_step()
        self.assertEqual(len(self.phone.contacts()), 37)


class ExpiredToken(SyncCase):
    max_sync_token_age = 1

    def test_expired_sync_token_falls_back_to_full_comparison(self):
        if not SERVER.expiring_tokens:
            self.skipTest("the server's sync tokens do not expire")
        self.phone.add("first=Here", "last=Before")
        self.book.put("a.vcf", card("a", "There", "Before"))
        # Through a proxy that lets every report through whole, to see the server's answers.
        proxy = TruncatingProxy(self.server.port, 1000)
        self.addCleanup(proxy.close)
        self.add_account("http://127.0.0.1:%d/" % proxy.port)
        self.phone.sync()
        time.sleep(2.5)
        # Another client's sync makes the server clean its old tokens.
        self.book.put("b.vcf", card("b", "There", "After"))
        status, _, _ = self.server.request(
            "REPORT", self.server.book,
            b'<?xml version="1.0"?><sync-collection xmlns="DAV:"><sync-token/><sync-level>1'
            b'</sync-level><prop><getetag/></prop></sync-collection>', {"Depth": "0"})
        self.assertEqual(status, 207)
        self.phone.add("first=Here", "last=After")
        proxy.report_statuses.clear()
        self.phone.sync()
        self.assertEqual(proxy.report_statuses, [403, 207])
        self.in_step()
        self.assertEqual(self.names(), ["Here After", "Here Before", "There After",
                                        "There Before"])


class TruncatingProxy:
    """Passes requests to the server; a sync report with more than `size` members is sent in
    parts, each ending with a 507 response for the collection and a token of the proxy's own."""

    def __init__(self, port, size):
        proxy = self
        self.truncated = 0
        self.report_statuses = []

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def relay(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0) or 0))
                headers = {k: v for k, v in self.headers.items()
                           if k.lower() not in ("host", "content-length", "connection")}
                part = None
                if self.command == "REPORT" and b"sync-collection" in body:
                    token = ET.fromstring(body).find(DAV + "sync-token").text or ""
                    match = re.match(r"part-(\d+)-(.*)", token)
                    if match:
                        part = int(match.group(1))
                        token = match.group(2)
                        body = re.sub(rb"<((?:\w+:)?)sync-token>.*?</((?:\w+:)?)sync-token>",
                                      lambda m: b"<%ssync-token>%s</%ssync-token>" % (
                                          m.group(1), token.encode(), m.group(2)), body,
                                      flags=re.S)
                    else:
                        part = 0
                req = urllib.request.Request("http://127.0.0.1:%d%s" % (port, self.path),
                                             data=body or None, method=self.command,
                                             headers=headers)
                try:
                    answer = urllib.request.urlopen(req, timeout=30)
                    status, data, reply = answer.status, answer.read(), answer.headers
                except urllib.error.HTTPError as e:
                    status, data, reply = e.code, e.read(), e.headers
                if part is not None:
                    proxy.report_statuses.append(status)
                if part is not None and status == 207:
                    data = proxy.cut(data, part, token, self.path, size)
                self.send_response(status)
                for k, v in reply.items():
                    if k.lower() not in ("content-length", "connection", "transfer-encoding",
                                         "date", "server"):
                        self.send_header(k, v)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = do_MKCOL = do_OPTIONS = relay

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def cut(self, data, part, token, path, size):
        ET.register_namespace("", "DAV:")
        root = ET.fromstring(data)
        members = sorted(root.findall(DAV + "response"), key=lambda r: r.find(DAV + "href").text)
        for r in members:
            root.remove(r)
        chosen = members[part * size:(part + 1) * size]
        for r in chosen:
            root.append(r)
        if len(members) > (part + 1) * size:
            self.truncated += 1
            gone = ET.SubElement(root, DAV + "response")
            ET.SubElement(gone, DAV + "href").text = path
            ET.SubElement(gone, DAV + "status").text = "HTTP/1.1 507 Insufficient Storage"
            root.find(DAV + "sync-token").text = "part-%d-%s" % (part + 1, token)
        return ET.tostring(root, xml_declaration=True, encoding="utf-8")

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


if __name__ == "__main__":
    DEVICE = os.path.abspath(sys.argv[1])
    SCRATCH = os.path.abspath(sys.argv[2])
    os.makedirs(SCRATCH, exist_ok=True)
    rest = sys.argv[3:]
    if rest and rest[0].startswith("--server="):
        SERVER = carddav.SERVERS[rest.pop(0).split("=", 1)[1]]
    unittest.main(argv=[sys.argv[0], "-v"] + rest)
