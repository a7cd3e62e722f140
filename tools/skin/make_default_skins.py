#!/usr/bin/env python3
"""Writes the default skin family: skin.cfg, fonts.list and every PNG of each variant.

    python3 tools/skin/make_default_skins.py data/skins

Only the standard library is used: pictures are drawn with signed distances (anti-aliased
edges) and written as PNG with zlib. Every PNG carries this command in a tEXt chunk, and every
skin.cfg says it was made here: change this script and run it again instead of editing them.

Fonts are not drawn here: fonts.list names, for each font file, the DejaVu face and pixel size
that kelvaro-mkfont renders at build time (data/skins/CMakeLists.txt).
"""

import math
import os
import struct
import sys
import zlib

COMMAND = "python3 tools/skin/make_default_skins.py data/skins"

# ---------------------------------------------------------------------------------------------
# Palette (red, green, blue)

WHITE = (255, 255, 255)
INK = (28, 36, 48)           # main text
INK_SOFT = (107, 118, 133)   # secondary text
LINE = (227, 231, 237)       # separators
PAPER = (255, 255, 255)      # list background
MIST = (242, 244, 247)       # info screen background
ACCENT = (45, 127, 249)
ACCENT_DARK = (31, 95, 199)
ACCENT_LIGHT = (214, 230, 254)
BAR_TOP = (43, 53, 69)
BAR_BOTTOM = (30, 37, 49)
BAR_LIGHT_TOP = (250, 251, 252)
BAR_LIGHT_BOTTOM = (233, 236, 240)
GREEN = (46, 184, 114)
GREEN_DARK = (33, 146, 88)
RED = (229, 72, 77)
RED_DARK = (186, 48, 54)
NIGHT_TOP = (27, 42, 68)
NIGHT_BOTTOM = (10, 14, 21)
NIGHT_FLAT = (16, 24, 40)    # exact in 16 bits: a plain fill matches the dithered pictures
KEY = (255, 0, 255)          # key colour of keyed pictures (style 10)
SKY = (111, 177, 255)        # accent on dark backgrounds
HEAD_BG = (238, 241, 245)


# Thresholds of a 4 x 4 ordered dither.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def rgb(c):
    return "%d,%d,%d" % c


# ---------------------------------------------------------------------------------------------
# Pictures


class Canvas:
    def __init__(self, w, h, colour=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(colour) for _ in range(w * h)]

    def get(self, x, y):
        return tuple(self.px[y * self.w + x])

    def blend(self, x, y, colour, alpha):
        if alpha <= 0.0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        p = self.px[y * self.w + x]
        a = min(alpha, 1.0)
        for i in range(3):
            p[i] = p[i] + (colour[i] - p[i]) * a

    def gradient(self, top, bottom, y0=0, y1=None):
        y1 = self.h - 1 if y1 is None else y1
        for y in range(y0, y1 + 1):
            t = (y - y0) / max(1, y1 - y0)
            c = [top[i] + (bottom[i] - top[i]) * t for i in range(3)]
            for x in range(self.w):
                self.px[y * self.w + x] = list(c)

    def shape(self, distance, colour, alpha=1.0, box=None):
        """Paints where the signed distance is negative, with a one-pixel soft edge."""
        x0, y0, x1, y1 = box or (0, 0, self.w - 1, self.h - 1)
        for y in range(max(0, y0), min(self.h - 1, y1) + 1):
            for x in range(max(0, x0), min(self.w - 1, x1) + 1):
                d = distance(x + 0.5, y + 0.5)
                cover = min(1.0, max(0.0, 0.5 - d))
                if cover > 0.0:
                    self.blend(x, y, colour, cover * alpha)

    def keyed(self, outside):
        """Pixels outside the shape become the key colour; soft edges were drawn over the
        colour that will lie behind the picture, so no key-coloured fringe remains."""
        for y in range(self.h):
            for x in range(self.w):
                if outside(x + 0.5, y + 0.5) > 0.5:
                    self.px[y * self.w + x] = list(KEY)

    def write(self, path, note, origin=(0, 0)):
        """Writes the picture ordered-dithered for the phone's 16-bit pixels (which keep the
        top 5, 6, 5 bits), so soft gradients do not band. `origin` is where the picture lies
        on the screen, so that pictures meant to join share one dither pattern."""
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                t = (BAYER[(y + origin[1]) % 4][(x + origin[0]) % 4] + 0.5) / 16
                for v, step in zip(p, (8, 4, 8)):
                    raw.append(int(max(0, min(255, int(round(v)) + int(t * step)))))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
        png += chunk(b"tEXt", b"Software\0" + COMMAND.encode())
        png += chunk(b"tEXt", b"Comment\0" + note.encode())
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def rounded_box(x0, y0, x1, y1, r):
    """Signed distance to a rounded rectangle spanning x0..x1, y0..y1 (pixel edges)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r

    return d


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def person(canvas, cx, cy, size, colour, alpha=1.0):
    """A head-and-shoulders silhouette centred on (cx, cy), size the figure's height."""
    head = circle(cx, cy - size * 0.18, size * 0.2)
    body = rounded_box(cx - size * 0.36, cy + size * 0.08, cx + size * 0.36, cy + size * 0.62,
                       size * 0.3)
    canvas.shape(lambda x, y: min(head(x, y), max(body(x, y), y - (cy + size * 0.42))), colour,
                 alpha)


def question_mark(canvas, cx, cy, size, colour):
    """A question mark built from a ring segment, a stem and a dot."""
    r = size * 0.22
    t = size * 0.09
    ocx, ocy = cx, cy - size * 0.16

    def hook(x, y):
        ring = abs(math.hypot(x - ocx, y - ocy) - r) - t / 2
        angle = math.atan2(y - ocy, x - ocx)
        # Keep the arc from just above the left, over the top, round to the bottom.
        return ring if -math.pi * 0.92 < angle < math.pi * 0.52 else 99.0

    stem = rounded_box(cx - t / 2, ocy + r - t / 2, cx + t / 2, cy + size * 0.16, t / 2)
    dot = circle(cx, cy + size * 0.32, t * 0.75)
    canvas.shape(lambda x, y: min(hook(x, y), stem(x, y), dot(x, y)), colour)


def night(canvas):
    canvas.gradient(NIGHT_TOP, NIGHT_BOTTOM)
    # A soft glow behind the photo.
    gx, gy, gr = canvas.w / 2, canvas.h * 0.22, canvas.w * 0.55
    for y in range(canvas.h):
        for x in range(canvas.w):
            d = math.hypot(x + 0.5 - gx, y + 0.5 - gy) / gr
            if d < 1.0:
                canvas.blend(x, y, (52, 88, 150), 0.35 * (1.0 - d) ** 2)


def pill(w, h, top, bottom, background):
    """A rounded button over a known background colour; outside is the key colour."""
    c = Canvas(w, h, background)
    inner = Canvas(w, h)
    inner.gradient(top, bottom)
    box = rounded_box(0, 0, w, h, h * 0.5 if h * 2 < w else h * 0.22)
    for y in range(h):
        for x in range(w):
            cover = min(1.0, max(0.0, 0.5 - box(x + 0.5, y + 0.5)))
            c.blend(x, y, inner.get(x, y), cover)
    c.keyed(lambda x, y: 1.0 if box(x, y) >= 0.5 else 0.0)
    return c


# ---------------------------------------------------------------------------------------------
# Variants


class Variant:
    def __init__(self, folder, W, H, scale, landscape=False):
        self.folder, self.W, self.H, self.s, self.landscape = folder, W, H, scale, landscape

    def n(self, value):
        return int(round(value * self.s))


VARIANTS = [
    Variant("Default_qvga", 240, 320, 1.0),
    Variant("Default_x320", 320, 480, 4.0 / 3.0),
    Variant("Default_vga", 480, 640, 2.0),
    Variant("Default", 320, 240, 1.0, landscape=True),
]

# Font slots: file, face, line height in pixels at scale 1.
FONTS = [
    ("sans18.fnt", "DejaVuSans.ttf", 18),        # Font0: row names, menu items
    ("sans15.fnt", "DejaVuSans.ttf", 15),        # Font1: phone lines, info texts
    ("bold15.fnt", "DejaVuSans-Bold.ttf", 15),   # Font2: bar captions
    ("bold18.fnt", "DejaVuSans-Bold.ttf", 18),   # Font3: heads, selected row, buttons
    ("bold30.fnt", "DejaVuSans-Bold.ttf", 30),   # Font4: letters, caller name
    ("bold12.fnt", "DejaVuSans-Bold.ttf", 12),   # Font5: small captions
    ("sans22.fnt", "DejaVuSans.ttf", 22),        # Font6: keypad keys
    ("bold24.fnt", "DejaVuSans-Bold.ttf", 24),   # Font7: contact name
    ("sans13.fnt", "DejaVuSans.ttf", 13),        # Font8: phone lines of the list
]


class Skin:
    def __init__(self, v):
        self.v = v
        self.lines = []
        self.pictures = []  # (file, Canvas, note)

    def section(self, title):
        self.lines.append("")
        self.lines.append("# " + title)

    def put(self, key, value):
        # Captions come from the language files: the skin names the entry.
        if key.endswith(".text") and value in CAPTIONS:
            value = "@Skin." + CAPTIONS[value]
        self.lines.append("%s=%s" % (key, value))

    def element(self, prefix, style=0, picture="", color=(0, 0, 0), grad=((0, 0, 0), (0, 0, 0)),
                text_color=(0, 0, 0), font="Font0", center=0, keys=None, extra=None):
        values = {
            "style": str(style), "picture": picture, "color": rgb(color),
            "grad1_color": rgb(grad[0]), "grad2_color": rgb(grad[1]),
            "text.color": rgb(text_color), "text.font": font, "text.center": str(center),
        }
        values.update(extra or {})
        for k in keys:
            self.put(prefix + "." + k, values[k])

    def picture(self, slot, file, canvas, note):
        self.put("Picture%d" % slot, file)
        self.pictures.append((file, canvas, note))


# Every caption of the default skins and the language entry (section Skin) that gives its text.
CAPTIONS = {
    "A-Z": "letters", "Groups": "groups", "Search": "search", "Menu": "menu", "All": "all",
    "Fav": "favourites", "Recent": "recent", "Call": "call", "Clear": "clear", "SMS": "sms",
    "MMS": "mms", "Back": "back", "Mail": "mail", "Edit": "edit", "Photo": "photo",
    "More": "more", "Answer": "answer", "Decline": "decline", "Silence": "silence",
    "Call back": "call_back", "0 +": "key0", "1": "key1", "2 abc": "key2", "3 def": "key3",
    "4 ghi": "key4", "5 jkl": "key5", "6 mno": "key6", "7 pqrs": "key7", "8 tuv": "key8",
    "9 wxyz": "key9",
}


# Transparency level in the high nibble of a style byte: sixteenths of the screen below kept.
def translucent(code, level):
    return code | (level << 4)


GRADIENT, FILL, OUTLINE, UNDERLINE, PICTURE, KEYED = 1, 2, 3, 4, 9, 10
BUTTON_KEYS = ["rect", "text", "style", "picture", "color", "grad1_color", "grad2_color",
               "text.color", "text.font"]
BLOCK_KEYS = ["style", "picture", "color", "grad1_color", "grad2_color", "text.color",
              "text.font", "text.rect", "text.center", "rect"]
ITEM_KEYS = ["height", "style", "picture", "color", "grad1_color", "grad2_color", "text.color",
             "text.font", "text.rect", "text.center"]
HEAD_KEYS = ["height", "style", "picture", "color", "text.font", "text.color", "grad1_color",
             "grad2_color", "text.rect", "text.center"]
SEL_ITEM_KEYS = ["style", "picture", "color", "grad1_color", "grad2_color", "text.color",
                 "text.font", "text.center"]
TWIN_KEYS = ["text", "style", "picture", "color", "grad1_color", "grad2_color", "text.color",
             "text.font", "rect", "text.center"]
TWIN_SEL_KEYS = ["text", "style", "picture", "color", "grad1_color", "grad2_color", "text.color",
                 "text.font", "text.center"]
NUMBERED_KEYS = ["function"] + TWIN_KEYS


def splash(k, v):
    k.section("Splash screen: the logo and the load progress, placed from the screen's middle")
    W, H = v.W, v.H
    # Portrait: a full-screen picture, cut to the middle rows when bars take some of the
    # screen. Landscape serves every width from 320, so a plain colour, which fits them all.
    bg = Canvas(W, H, NIGHT_FLAT)
    if not v.landscape:
        night(bg)
    seg = (W - 2 * v.n(24) - 19) // 10
    bar_w = 10 * seg + 19
    px1 = (W - bar_w) // 2
    py1 = H - v.n(56)
    bar_h = v.n(6)
    if not v.landscape:
        # The progress track, drawn into the picture so the segments sit in a groove.
        track = rounded_box(px1 - 3, py1 - 3, px1 + bar_w + 3, py1 + bar_h + 3,
                            (bar_h + 6) / 2)
        bg.shape(track, (0, 0, 0), 0.35)
    logo = v.n(96)
    lx, ly = (W - logo) // 2, (H - logo) // 2 - v.n(24)
    add = Canvas(logo, logo)
    for y in range(logo):
        for x in range(logo):
            add.px[y * logo + x] = list(bg.get(lx + x, ly + y))
    tile = Canvas(logo, logo)
    tile.gradient((72, 150, 255), ACCENT_DARK)
    tile_shape = rounded_box(v.n(4), v.n(4), logo - v.n(4), logo - v.n(4), v.n(22))
    for y in range(logo):
        for x in range(logo):
            cover = min(1.0, max(0.0, 0.5 - tile_shape(x + 0.5, y + 0.5)))
            add.blend(x, y, tile.get(x, y), cover)
    person(add, logo / 2, logo / 2 + v.n(2), logo * 0.56, WHITE)
    if v.landscape:
        k.put("SplashScreen.style", 3)
    else:
        k.put("SplashScreen.style", 4)
        k.put("SplashScreen.picture", "splash.png")
        k.pictures.append(("splash.png", bg, "splash background, the size of the screen"))
    k.put("SplashScreen.color", rgb(NIGHT_FLAT))
    k.put("SplashScreen.picture_add", "logo.png")
    k.pictures.append(("logo.png", add, "logo tile over the splash background below it",
                       (lx, ly)))
    k.put("SplashScreen.progress.color", rgb(SKY))
    cx, cy = W // 2, H // 2
    k.put("SplashScreen.progress.rect", "w/2-%d,h/2+%d,w/2+%d,h/2+%d" % (
        cx - px1, py1 - cy, px1 + bar_w - 1 - cx, py1 + bar_h - 1 - cy))
    k.put("SplashScreen.picture_add.rect", "w/2-%d,h/2-%d,%d,%d!" % (cx - lx, cy - ly, logo,
                                                                     logo))


def contact_list(k, v):
    n = v.n
    # The default Kelvaro.cfg leaves ContactList.top_space = h/8 and bottom_space = h*3/20 free
    # above and below the list: exactly these bars, as expressions of the drawing area's height
    # so that the two meet whichever bars the phone keeps.
    k.section("Contact list: a dark bar of four buttons on top, four function buttons below")
    k.put("Background.style", 3)
    k.put("Background.picture", "")
    k.put("Background.color", rgb(PAPER))
    k.put("ContactList.left", 0)
    k.put("ContactList.right", "w-1")
    captions = [("abc_select_button", "A-Z"), ("group_select_button", "Groups"),
                ("keyboard_button", "Search"), ("main_menu_button", "Menu")]
    for i, (name, text) in enumerate(captions):
        k.element("ContactList." + name, style=GRADIENT, grad=(BAR_TOP, BAR_BOTTOM),
                  text_color=WHITE, font="Font2", keys=BUTTON_KEYS,
                  extra={"rect": "w*%d/4,0,w/4,h/8!" % i, "text": text})

    k.section("Search keypad: one picture holds all keys, a second one all pressed keys")
    if v.landscape:
        # Fixed size at the bottom right, so wider landscape screens keep the picture's size.
        pad_w, pad_h = 192, 200
        pad = "w-%d,h-%d,%d,%d!" % (pad_w, pad_h, pad_w, pad_h)
    else:
        pad_w, pad_h = v.W, 4 * n(42)
        pad = "0,h-%d,w,%d!" % (pad_h, pad_h)
    k.put("ContactList.keyboard.rect", pad)
    columns = [pad_w * c // 3 for c in range(4)]
    rows = [pad_h * r // 4 for r in range(5)]
    normal, pressed = Canvas(pad_w, pad_h), Canvas(pad_w, pad_h)
    for canvas, top_c, bottom_c in [(normal, WHITE, (238, 241, 246)),
                                    (pressed, (72, 150, 255), ACCENT_DARK)]:
        canvas.gradient((226, 230, 236), (210, 215, 223))
        face = Canvas(pad_w, pad_h)
        face.gradient(top_c, bottom_c)
        inset = n(3)
        for r in range(4):
            for c in range(3):
                x0, y0 = columns[c] + inset, rows[r] + inset
                x1, y1 = columns[c + 1] - inset, rows[r + 1] - inset
                shadow = rounded_box(x0, y0 + 1, x1, y1 + 1, n(7))
                canvas.shape(shadow, (150, 158, 170), 0.8, (x0 - 2, y0 - 2, x1 + 2, y1 + 3))
                key = rounded_box(x0, y0, x1, y1, n(7))
                for y in range(y0 - 1, y1 + 2):
                    for x in range(x0 - 1, x1 + 2):
                        if 0 <= x < pad_w and 0 <= y < pad_h:
                            cover = min(1.0, max(0.0, 0.5 - key(x + 0.5, y + 0.5)))
                            canvas.blend(x, y, face.get(x, y), cover)
    k.picture(11, "keypad.png", normal, "search keypad, %dx%d, 3 x 4 keys" % (pad_w, pad_h))
    k.picture(12, "keypad_sel.png", pressed, "search keypad with every key pressed")
    # Room for a digit and four letters of any language on each key (landscape keys are
    # narrower).
    key_font = "Font1" if v.landscape else "Font0"
    k.element("ContactList.keyboard", style=PICTURE, picture="Picture11", text_color=INK,
              font=key_font,
              keys=["style", "picture", "color", "grad1_color", "grad2_color", "text.color",
                    "text.font"])
    k.element("ContactList.keyboard_sel", style=PICTURE, picture="Picture12", text_color=WHITE,
              font=key_font,
              keys=["style", "picture", "color", "grad1_color", "grad2_color", "text.color",
                    "text.font"])
    labels = {"button1": "1", "button2": "2 abc", "button3": "3 def", "button4": "4 ghi",
              "button5": "5 jkl", "button6": "6 mno", "button7": "7 pqrs", "button8": "8 tuv",
              "button9": "9 wxyz", "button_clr": "Clear", "button0": "0 +",
              "button_mode": ""}
    grid = [["button1", "button2", "button3"], ["button4", "button5", "button6"],
            ["button7", "button8", "button9"], ["button_clr", "button0", "button_mode"]]
    place = {name: (r, c) for r, names in enumerate(grid) for c, name in enumerate(names)}
    # Keys tile the keypad (the picture draws the gaps); rectangles are inside the keypad.
    for name in ["button%d" % i for i in range(10)] + ["button_clr", "button_mode"]:
        r, c = place[name]
        k.put("ContactList.keyboard.%s.text" % name, labels[name])
        k.put("ContactList.keyboard.%s.rect" % name, "%d,%d,%d,%d" % (
            columns[c], rows[r], columns[c + 1] - 1, rows[r + 1] - 1))

    k.section("Rows: name above phone, photo on the right; a hairline between rows")
    # Landscape rows are tighter, so that at least four fit between the bars.
    row_h = n(38) if v.landscape else n(46)
    name_bottom, phone_top = (n(20), n(20)) if v.landscape else (n(24), n(25))
    k.put("Contact.text.font", "Font0")
    k.put("Contact.height", row_h)
    k.put("Contact.pixels_after", 0)
    k.element("Contact", style=UNDERLINE, color=LINE, text_color=INK, keys=[
        "style", "picture", "color", "text.color", "grad1_color", "grad2_color", "text.rect",
        "text.center"], extra={"text.rect": "%d,%d,-%d,%d" % (n(12), n(3), n(52), name_bottom),
                              "text.center": "2"})
    k.put("Contact.phone.font", "Font8")
    k.put("Contact.phone.color", rgb(INK_SOFT))
    k.put("Contact.phone.rect", "%d,%d,-%d,-%d" % (n(12), phone_top, n(52), n(3)))
    k.put("Contact.phone.center", 2)
    k.put("Contact.phone_def.color", rgb(ACCENT_DARK))
    k.put("Contact.photo.rect", "-%d,%d,-%d,-%d" % (n(46), n(4), n(8), n(4)))
    k.element("SelectedContact", style=GRADIENT, grad=((58, 140, 250), ACCENT_DARK),
              text_color=WHITE, font="Font3", center=2,
              keys=["style", "picture", "color", "text.font", "text.center", "text.color",
                    "grad1_color", "grad2_color"])
    k.put("SelectedContact.phone.color", rgb(ACCENT_LIGHT))
    k.put("SelectedContact.phone.font", "Font8")
    k.put("SelectedContact.phone.center", 2)
    k.put("SelectedContact.phone_def.color", rgb(WHITE))
    k.element("AbcHead", style=FILL, color=HEAD_BG, text_color=ACCENT_DARK, font="Font3",
              center=2, keys=HEAD_KEYS,
              extra={"height": str(n(22)), "text.rect": "%d,0,-1,-1" % n(12)})
    k.element("GroupHead", style=GRADIENT, grad=(ACCENT, ACCENT_DARK), text_color=WHITE,
              font="Font3", center=3,
              keys=HEAD_KEYS,
              extra={"height": str(n(30)), "text.rect": "%d,0,-%d,-1" % (n(8), n(8))})


def selectors(k, v):
    n = v.n
    # Overlays hide the list below all but a sixteenth, so its text never reads through.
    k.section("Letter selector: big letters on a dimmed list")
    k.put("AbcSelect.background.style", translucent(3, 1))
    k.put("AbcSelect.background.picture", "")
    k.put("AbcSelect.background.color", rgb((16, 22, 32)))
    k.put("AbcSelect.cell.english_char.color", rgb(WHITE))
    k.put("AbcSelect.cell.russian_char.color", rgb(SKY))
    k.put("AbcSelect.sel_cell.english_char.color", rgb(WHITE))
    k.put("AbcSelect.sel_cell.russian_char.color", rgb(WHITE))
    # The cells share the screen's width with the scroll-bar strip: four columns upright, five
    # on landscape screens, so no band of the list shows beside the grid.
    strip = n(28)
    k.put("AbcSelect.cell.width", "w-%d/%d" % (strip, 5 if v.landscape else 4))
    k.put("AbcSelect.cell.height", n(52))
    # Opaque cells, so the list below never shows through the letters; their colour also draws
    # the scroll arrows.
    k.element("AbcSelect.cell", style=FILL, color=(60, 74, 100), font="Font4",
              keys=["text.font", "style", "picture", "color", "grad1_color", "grad2_color"])
    k.put("AbcSelect.scrollbar.width", strip)
    k.put("AbcSelect.scrollbar.on_left", 0)
    k.element("AbcSelect.sel_cell", style=GRADIENT, color=ACCENT, grad=((72, 150, 255),
                                                                        ACCENT_DARK),
              font="Font4",
              keys=["text.font", "style", "picture", "color", "grad1_color", "grad2_color"])

    k.section("Group selector: a light sheet; the fixed rows in the accent colour")
    k.put("GroupSelect.background.style", 3)
    k.put("GroupSelect.background.picture", "")
    k.put("GroupSelect.background.color", rgb(PAPER))
    k.element("GroupSelect.item", style=UNDERLINE, color=LINE, text_color=INK, font="Font0",
              center=2, keys=ITEM_KEYS,
              extra={"height": str(n(44)), "text.rect": "%d,0,w-%d,%d" % (n(16), n(30),
                                                                          n(44) - 1)})
    k.put("GroupSelect.scrollbar.width", n(28))
    k.put("GroupSelect.scrollbar.on_left", 0)
    k.put("GroupSelect.item.spec.text.color", rgb(ACCENT_DARK))
    k.element("GroupSelect.sel_item", style=GRADIENT, color=ACCENT,
              grad=((58, 140, 250), ACCENT_DARK), text_color=WHITE, font="Font3", center=2,
              keys=SEL_ITEM_KEYS)
    k.put("GroupSelect.sel_item.spec.text.color", rgb(WHITE))


def menu(k, v, prefix, title, rows):
    n = v.n
    # Every row of the menu fits the screen where a finger can still hit it; longer menus scroll.
    row = max(min(n(48), v.H // rows), 26)
    k.section(title)
    k.put(prefix + ".background.style", translucent(3, 1))
    k.put(prefix + ".background.picture", "")
    k.put(prefix + ".background.color", rgb((14, 19, 28)))
    k.element(prefix + ".item", style=UNDERLINE, color=(58, 66, 80), text_color=WHITE,
              font="Font0", center=2, keys=ITEM_KEYS,
              extra={"height": str(row), "text.rect": "%d,0,w-%d,%d" % (n(20), n(18), row - 1)})
    k.put(prefix + ".scrollbar.width", n(16))
    k.put(prefix + ".scrollbar.on_left", 0)
    k.element(prefix + ".sel_item", style=GRADIENT, color=SKY,
              grad=((58, 140, 250), ACCENT_DARK), text_color=WHITE, font="Font3", center=2,
              keys=SEL_ITEM_KEYS)


def contact_info(k, v):
    n = v.n
    bar = n(48)
    k.section("Contact info: an accent banner with name, phone and photo, then the actions")
    k.put("ContactInfo.background.style", 3)
    k.put("ContactInfo.background.picture", "")
    k.put("ContactInfo.background.color", rgb(MIST))
    if v.landscape:
        banner, photo, row_h = 72, 56, 40
    else:
        banner, photo, row_h = n(96), n(72), n(46)
    margin = (banner - photo) // 2
    k.put("ContactInfo.photo.rect", "w-%d,%d,%d,%d!" % (photo + margin, margin, photo, photo))
    k.put("ContactInfo.photo.center", 3)
    text_right = photo + margin + n(8)
    name_h = banner // 2 - n(4)
    k.element("ContactInfo.name", style=0, text_color=WHITE, font="Font3", center=2,
              keys=BLOCK_KEYS, extra={"rect": "%d,%d,w-%d,%d" % (n(14), n(4), text_right,
                                                                  n(4) + name_h),
                                      "text.rect": "0,0,-1,-1"})
    k.element("ContactInfo.add_block", style=GRADIENT, grad=((58, 140, 250), ACCENT_DARK),
              keys=["rect", "style", "picture", "color", "grad1_color", "grad2_color"],
              extra={"rect": "0,0,w,%d!" % banner})

    # The call button and button 1 share the row under the banner; the info blocks fill what
    # lies between it and the bottom bar: stacked in portrait, side by side in landscape.
    row_y = banner + n(8)
    info_top = row_y + row_h + n(8)
    inset = "%d,%d,-%d,-%d" % (n(8), n(6), n(8), n(6))
    if v.landscape:
        info = "10,%d,w/2-5,h-%d" % (info_top, bar + 8)
        info2 = "w/2+5,%d,-11,h-%d" % (info_top, bar + 8)
    else:
        split = bar + n(60)
        info = "%d,%d,-%d,-%d" % (n(10), info_top, n(11), split)
        info2 = "%d,-%d,-%d,-%d" % (n(10), split - n(6), n(11), bar + n(8))
    k.element("ContactInfo.info", style=FILL, color=WHITE, text_color=INK, font="Font1",
              keys=BLOCK_KEYS + ["no_photo_rect"],
              extra={"rect": info, "text.rect": inset, "no_photo_rect": info})
    k.element("ContactInfo.info2", style=FILL, color=WHITE, text_color=INK_SOFT, font="Font1",
              keys=BLOCK_KEYS, extra={"rect": info2, "text.rect": inset})
    k.element("ContactInfo.phone", style=0, text_color=ACCENT_LIGHT, font="Font0", center=2,
              keys=BLOCK_KEYS, extra={"rect": "%d,%d,w-%d,%d" % (n(14), n(6) + name_h,
                                                                  text_right, banner - n(6)),
                                      "text.rect": "0,0,-1,-1"})
    k.put("ContactInfo.phone_def.text.color", rgb(WHITE))

    # The row under the banner: the call button, then SMS and MMS chips (buttons 1 and 2).
    chip_w, gap = n(58), n(6)
    call_w = (v.W if not v.landscape else 320) - 2 * n(10) - 2 * (chip_w + gap)
    k.picture(7, "call.png", pill(call_w, row_h, (64, 200, 130), GREEN_DARK, MIST),
              "call button, %dx%d" % (call_w, row_h))
    k.picture(8, "call_sel.png", pill(call_w, row_h, GREEN_DARK, (26, 120, 72), MIST),
              "call button pressed")
    k.element("ContactInfo.call_button", style=KEYED, picture="Picture7", color=KEY,
              text_color=WHITE, font="Font3", center=3, keys=TWIN_KEYS,
              extra={"text": "Call", "rect": "%d,%d,%d,%d!" % (n(10), row_y, call_w, row_h)})
    k.element("ContactInfo.call_button_sel", style=KEYED, picture="Picture8", color=KEY,
              text_color=WHITE, font="Font3", center=3, keys=TWIN_SEL_KEYS,
              extra={"text": "Call"})
    k.picture(9, "chip.png", pill(chip_w, row_h, WHITE, (236, 240, 246), MIST),
              "light action chip, %dx%d" % (chip_w, row_h))
    k.picture(10, "chip_sel.png", pill(chip_w, row_h, ACCENT, ACCENT_DARK, MIST),
              "action chip pressed")

    # Five buttons and the menu button share the bottom bar.
    buttons = [(1, "SMS"), (2, "MMS"), (12, "Back"), (3, "Mail"), (11, "Fav"), (10, "Edit"),
               (8, "Photo")]
    slots = 6
    for i, (function, text) in enumerate(buttons, start=1):
        p = "ContactInfo.button_%d" % i
        if i <= 2:
            x = n(10) + call_w + gap + (i - 1) * (chip_w + gap)
            rect = "%d,%d,%d,%d!" % (x, row_y, chip_w, row_h)
            if v.landscape:
                rect = "w-%d,%d,%d,%d!" % (n(10) + (3 - i) * chip_w + (2 - i) * gap, row_y,
                                           chip_w, row_h)
            look = dict(style=KEYED, picture="Picture9", color=KEY, text_color=ACCENT_DARK,
                        font="Font3")
            sel = dict(style=KEYED, picture="Picture10", color=KEY, text_color=WHITE,
                       font="Font3")
        else:
            rect = "w*%d/%d,h-%d,w*%d/%d-1,h-1" % (i - 3, slots, bar, i - 2, slots)
            look = dict(style=GRADIENT, grad=(BAR_LIGHT_TOP, BAR_LIGHT_BOTTOM),
                        text_color=INK_SOFT, font="Font5")
            sel = dict(style=GRADIENT, grad=(WHITE, ACCENT_LIGHT), text_color=ACCENT_DARK,
                       font="Font5")
        k.element(p, center=3, keys=NUMBERED_KEYS,
                  extra={"function": str(function), "text": text, "rect": rect}, **look)
        k.element("ContactInfo.button_sel_%d" % i, center=3, keys=TWIN_SEL_KEYS,
                  extra={"text": text}, **sel)
    k.element("ContactInfo.menu_button", style=GRADIENT, grad=(BAR_LIGHT_TOP, BAR_LIGHT_BOTTOM),
              text_color=ACCENT_DARK, font="Font5", keys=BUTTON_KEYS,
              extra={"rect": "w*%d/%d,h-%d,w-1,h-1" % (slots - 1, slots, bar), "text": "More"})


def list_buttons(k, v):
    k.section("Function buttons of the list; a button shows its pressed look while its mode is on")
    for i, (function, text) in enumerate([(0, "All"), (1, "Fav"), (10, "Recent"),
                                          (5, "Call")], start=1):
        p = "ContactList.button_%d" % i
        k.element(p, style=GRADIENT, grad=(BAR_LIGHT_TOP, BAR_LIGHT_BOTTOM), text_color=INK_SOFT,
                  font="Font2", center=3, keys=NUMBERED_KEYS,
                  extra={"function": str(function), "text": text,
                         "rect": "w*%d/4,h*17/20,w*%d/4-1,h-1" % (i - 1, i)})
        k.element("ContactList.button_sel_%d" % i, style=GRADIENT, grad=(WHITE, ACCENT_LIGHT),
                  text_color=ACCENT_DARK, font="Font2", center=3, keys=TWIN_SEL_KEYS,
                  extra={"text": text})


def caller_id(k, v):
    n = v.n
    W, H = v.W, v.H
    k.section("Caller ID: photo in the middle of a night-blue screen, big answer and decline")
    bg = Canvas(W, H)
    night(bg)
    k.picture(0, "caller_bg.png", bg, "caller-ID background, the size of the screen")
    photo = n(100) if not v.landscape else 96
    if v.landscape:
        px, py = n(16), n(16)
    else:
        px, py = (W - photo) // 2, n(22)
    k.put("CallerID.photo.rect", "%d,%d,%d,%d!" % (px, py, photo, photo))
    k.put("CallerID.photo.center", 3)
    for key, file, note in [("unknown", "unknown.png", "withheld or unknown number"),
                            ("no_photo", "no_photo.png", "a contact without photo"),
                            ("no_contact", "no_contact.png", "a number of no contact")]:
        k.put("CallerID.photo." + key, file)
        avatar = Canvas(photo, photo)
        for y in range(photo):
            for x in range(photo):
                avatar.px[y * photo + x] = list(bg.get(px + x, py + y))
        ring = {"unknown": (88, 96, 110), "no_photo": ACCENT, "no_contact": (70, 84, 104)}[key]
        avatar.shape(circle(photo / 2, photo / 2, photo / 2 - 1), ring)
        if key == "unknown":
            question_mark(avatar, photo / 2, photo / 2, photo * 0.8, WHITE)
        else:
            person(avatar, photo / 2, photo / 2 + photo * 0.04, photo * 0.62, WHITE,
                   0.92 if key == "no_photo" else 0.75)
        k.pictures.append((file, avatar, note + ", %dx%d" % (photo, photo), (px, py)))
    k.put("CallerID.background.style", 4)
    k.put("CallerID.background.picture", "Picture0")
    k.put("CallerID.background.color", rgb(NIGHT_BOTTOM))
    k.element("CallerID.add_block", style=0, keys=["rect", "style", "picture", "color",
                                                    "grad1_color", "grad2_color"],
              extra={"rect": "%d,%d,%d,%d!" % (px, py, photo, photo)})
    if v.landscape:
        text_x, top = px + photo + n(16), n(18)
        name_rect = "%d,%d,w-%d,%d!" % (text_x, top, text_x + n(10), n(30))
        phone_rect = "%d,%d,w-%d,%d!" % (text_x, top + n(32), text_x + n(10), n(20))
        info_rect = "%d,%d,w-%d,%d!" % (text_x, top + n(54), text_x + n(10), n(40))
        center = 2
    else:
        top = py + photo + n(8)
        name_rect = "%d,%d,w-%d,%d!" % (n(8), top, n(16), n(30))
        phone_rect = "%d,%d,w-%d,%d!" % (n(8), top + n(30), n(16), n(20))
        info_rect = "%d,%d,w-%d,%d!" % (n(8), top + n(52), n(16), n(22))
        center = 3
    k.element("CallerID.name", style=0, text_color=WHITE,
              font="Font7" if v.landscape else "Font4", center=center,
              keys=BLOCK_KEYS, extra={"rect": name_rect, "text.rect": "0,0,-1,-1"})
    k.element("CallerID.phone", style=0, text_color=(176, 190, 210), font="Font0",
              center=center, keys=BLOCK_KEYS, extra={"rect": phone_rect, "text.rect": "0,0,-1,-1"})
    big_h = n(48)
    big_w = (W - n(30)) // 2 if not v.landscape else n(140)
    answer_x = n(10)
    reject_x = "w-%d" % (big_w + n(10))
    bottom_y = "h-%d" % (big_h + n(12))
    night_at = bg.get(n(10), H - big_h // 2 - n(12))
    for slot, name, text, top_c, bottom_c in [
            (1, "answer_button", "Answer", (64, 200, 130), GREEN_DARK),
            (3, "reject_button", "Decline", (240, 98, 102), RED_DARK)]:
        normal = pill(big_w, big_h, top_c, bottom_c, night_at)
        pressed = pill(big_w, big_h, bottom_c, tuple(c * 0.8 for c in bottom_c), night_at)
        file = name.split("_")[0]
        k.picture(slot, file + ".png", normal, "%s button, %dx%d" % (file, big_w, big_h))
        k.picture(slot + 1, file + "_sel.png", pressed, file + " button pressed")
        x = answer_x if name == "answer_button" else reject_x
        k.element("CallerID." + name, style=KEYED, picture="Picture%d" % slot, color=KEY,
                  text_color=WHITE, font="Font3", center=3, keys=TWIN_KEYS,
                  extra={"text": text, "rect": "%s,%s,%d,%d!" % (x, bottom_y, big_w, big_h)})
        k.element("CallerID.%s_sel" % name, style=KEYED, picture="Picture%d" % (slot + 1),
                  color=KEY, text_color=WHITE, font="Font3", center=3, keys=TWIN_SEL_KEYS,
                  extra={"text": text})
    k.element("CallerID.info", style=0, text_color=(176, 190, 210), font="Font1", center=center,
              keys=BLOCK_KEYS, extra={"rect": info_rect, "text.rect": "0,0,-1,-1"})

    # Two glass chips above the big buttons: silence the ringer (2) and decline then call back
    # (3). Buttons 3 and 4 are not used: a single pixel in the corner with no look and an
    # action code that does nothing.
    chip_h = n(40)
    chip_y = "h-%d" % (big_h + n(12) + chip_h + n(12))
    chip = pill(big_w, chip_h, WHITE, (220, 228, 240), night_at)
    chip_sel = pill(big_w, chip_h, SKY, ACCENT, night_at)
    k.picture(5, "glass.png", chip, "glass chip, %dx%d, drawn at a transparency level" % (
        big_w, chip_h))
    k.picture(6, "glass_sel.png", chip_sel, "glass chip while on")
    for i, (function, text, x) in enumerate([(2, "Silence", str(answer_x)), (3, "Call back",
                                                                              reject_x),
                                             (255, "", "0"), (255, "", "0")], start=1):
        used = bool(text)
        k.element("CallerID.button_%d" % i, style=translucent(KEYED, 11) if used else 0,
                  picture="Picture5" if used else "", color=KEY, text_color=WHITE,
                  font="Font3", center=3, keys=NUMBERED_KEYS,
                  extra={"function": str(function), "text": text,
                         "rect": "%s,%s,%d,%d!" % (x, chip_y, big_w, chip_h) if used
                         else "0,0,0,0"})
        k.element("CallerID.button_sel_%d" % i, style=translucent(KEYED, 4) if used else 0,
                  picture="Picture6" if used else "", color=KEY, text_color=WHITE,
                  font="Font3", center=3, keys=TWIN_SEL_KEYS, extra={"text": text})


def history(k):
    k.section("Call history: the list text takes the colour of the call's kind")
    k.put("History.incoming.color", rgb((30, 150, 90)))
    k.put("History.outgoing.color", rgb(ACCENT_DARK))
    k.put("History.missed.color", rgb((217, 58, 63)))


def build(v):
    k = Skin(v)
    k.lines += [
        "# Kelvaro default skin, %s: %dx%d%s." % (v.folder, v.W, v.H,
                                                  " and wider" if v.landscape else ""),
        "# Made by tools/skin/make_default_skins.py (%s)." % COMMAND,
        "# Change the script and run it again rather than editing this file.",
    ]
    k.section("Fonts, made at build time by kelvaro-mkfont from DejaVu Sans (see fonts.list)")
    # Slots a skin does not use are left out: an empty file name would fail to load.
    for i, (file, _, _) in enumerate(FONTS):
        k.put("Font%d" % i, file)
    splash(k, v)
    contact_list(k, v)
    list_buttons(k, v)
    selectors(k, v)
    contact_info(k, v)
    menu(k, v, "ContactInfo.menu", "Info menu: a translucent sheet over the contact info", 11)
    menu(k, v, "ContactList.main_menu", "Main menu: a translucent sheet over the list", 4)
    caller_id(k, v)
    history(k)
    return k


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "data/skins"
    for v in VARIANTS:
        k = build(v)
        folder = os.path.join(out, v.folder)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "skin.cfg"), "w", newline="\r\n") as f:
            f.write("\n".join(k.lines) + "\n")
        with open(os.path.join(folder, "fonts.list"), "w") as f:
            f.write("# file face pixel-size, rendered by kelvaro-mkfont at build time\n")
            for file, face, size in FONTS:
                f.write("%s %s %d\n" % (file, face, v.n(size)))
        for file, canvas, note, *origin in k.pictures:
            canvas.write(os.path.join(folder, file), note, *origin)
        print("%s: %d keys, %d pictures" % (v.folder, sum(1 for l in k.lines if "=" in l and
                                                           not l.startswith("#")),
                                            len(k.pictures)))


if __name__ == "__main__":
    main()
