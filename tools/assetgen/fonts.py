"""Bitmap fonts: a 16x16 glyph sheet (512x512, 32-pixel cells), a 512-byte advance table and a
character index, rasterised from DejaVu. Also a small layout model of the game's text drawing,
used to check that every text of the tree fits where the game shows it.
"""
import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from .common import font, save_png

SHEET = 512
CELL = SHEET // 16
LINE_STEP = CELL * 0.7          # the game puts wrapped lines 0.7 cell heights apart
INK_LIMIT = int(CELL * 0.7)     # ink rows 0 .. INK_LIMIT-1 of a cell

# name: (face, pixel size, outline width, outline colour and alpha, extra advance)
# The heading font has a dark rim for white text over the pasture; the body text a faint one that
# keeps white tips readable on grass and only thickens black text a little.
FONTS = {
    "heading": ("sans-bold", 16, 1, (20, 24, 20, 235), 1),
    "bodytext": ("sans", 15, 1, (16, 20, 16, 150), 0),
    "store": ("sans-bold", 17, 0, None, 0),
}


def cp1252_char(n):
    """The character that glyph n shows: Latin-1, with the Windows-1252 punctuation in 128-159."""
    try:
        return bytes([n]).decode("cp1252")
    except UnicodeDecodeError:
        return chr(n)


def printable(ch):
    o = ord(ch)
    return not (o < 32 or 127 <= o < 160 and ch == chr(o)) and o != 0xAD


class BitmapFont:
    def __init__(self, name):
        self.name = name
        face, size, stroke, stroke_col, extra = FONTS[name]
        self.face, self.size, self.stroke, self.stroke_col, self.extra = face, size, stroke, stroke_col, extra
        self.chars = [cp1252_char(n) for n in range(256)]
        self.advance = [0] * 512
        self.sheet = Image.new("RGBA", (SHEET, SHEET), (0, 0, 0, 0))
        self.index = {}
        for n, ch in enumerate(self.chars):
            self.index.setdefault(ch, n)
            self.index[ch] = n
        self._build()

    def _build(self):
        f = font(self.face, self.size)
        st = self.stroke
        # One baseline for every glyph, so that the ink of all printable glyphs lies in the
        # top 70 % of the cell.
        tops, bottoms = [], []
        for ch in self.chars:
            if printable(ch) and ch != " ":
                l, t, r, b = f.getbbox(ch, anchor="ls", stroke_width=st)
                tops.append(t)
                bottoms.append(b)
        top, bottom = min(tops), max(bottoms)
        if bottom - top > INK_LIMIT:
            raise RuntimeError("font %s too tall: %d rows" % (self.name, bottom - top))
        baseline = -top + max(0, (INK_LIMIT - (bottom - top)) // 2)
        self.baseline = baseline
        for n, ch in enumerate(self.chars):
            if n == 0:
                self._missing_glyph()
                continue
            if not printable(ch):
                continue
            adv = int(round(f.getlength(ch))) + self.extra
            if self.extra >= st:
                # the rim gets room of its own
                l, t, r, b = f.getbbox(ch, anchor="ls", stroke_width=st)
                ox = max(0, -l) if ch != " " else 0
                if ch != " ":
                    adv = max(adv, ox + r - st + self.extra)
            else:
                # the faint rim may lose a column at either side; spacing stays the font's own
                l, t, r, b = f.getbbox(ch, anchor="ls")
                ox = max(0, -l) if ch != " " else 0
                if ch != " ":
                    adv = max(adv, ox + r)
            adv = min(adv, CELL)
            cell = self._glyph(f, ch, ox, baseline)
            arr = np.asarray(cell).copy()
            arr[:, adv:] = 0  # only the advance is drawn: keep the rest of the cell clean
            self.sheet.paste(Image.fromarray(arr, "RGBA"), ((n % 16) * CELL, (n // 16) * CELL))
            self.advance[n] = adv
        self.advance[ord(" ")] = max(self.advance[ord(" ")], 4)

    def _glyph(self, f, ch, ox, baseline):
        """White glyph; with a rim, a dark edge one pixel wide around it."""
        mask = Image.new("L", (CELL, CELL), 0)
        if ch != " ":
            ImageDraw.Draw(mask).text((ox, baseline), ch, font=f, anchor="ls", fill=255)
        a_f = np.asarray(mask, dtype=np.float32) / 255.0
        out = np.zeros((CELL, CELL, 4), np.float32)
        if self.stroke:
            rim = np.asarray(mask.filter(ImageFilter.MaxFilter(2 * self.stroke + 1)), dtype=np.float32) / 255.0
            r, g, b, a = self.stroke_col
            a_r = rim * (a / 255.0)
            alpha = a_f + a_r * (1 - a_f)
            for i, dark in enumerate((r, g, b)):
                num = a_f * 255 + a_r * (1 - a_f) * dark
                out[:, :, i] = np.where(alpha > 0, num / np.maximum(alpha, 1e-6), 0)
            out[:, :, 3] = alpha * 255
        else:
            out[:, :, :3] = 255
            out[:, :, 3] = a_f * 255
        return Image.fromarray(np.clip(np.round(out), 0, 255).astype(np.uint8), "RGBA")

    def _missing_glyph(self):
        w = max(8, self.size // 2 + 2)
        cell = Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
        d = ImageDraw.Draw(cell)
        top = self.baseline - int(self.size * 0.72)
        d.rectangle((2, top, w - 2, self.baseline - 1), outline=(255, 255, 255, 255))
        self.sheet.paste(cell, (0, 0))
        self.advance[0] = w + 1

    # -------------------------------------------------------------- layout model

    def glyph(self, ch):
        return self.index.get(ch, 0)

    def adv(self, ch):
        return self.advance[self.glyph(ch)]

    def width(self, text):
        return sum(self.adv(c) for c in text)

    def layout(self, text, wrap):
        """The game's word wrap: list of (line text, width). Newline breaks; a space that would
        cross the limit breaks; a word crossing the limit after a space on the line moves down."""
        lines = []
        start = 0
        i = 0
        pen = 0
        last_space = -1
        cur_start = 0
        while i < len(text):
            ch = text[i]
            a = self.adv(ch)
            if ch == "\n" or pen + a > wrap:
                if ch in (" ", "\n"):
                    lines.append(text[cur_start:i])
                    cur_start = i + 1
                    pen = 0
                    last_space = -1
                    i += 1
                    continue
                if last_space >= 0:
                    lines.append(text[cur_start:last_space])
                    cur_start = last_space + 1
                    i = cur_start
                    pen = 0
                    last_space = -1
                    continue
            if ch == " ":
                last_space = i
            pen += a
            i += 1
        lines.append(text[cur_start:])
        return [(ln, self.width(ln)) for ln in lines]

    def render(self, text, colour=(255, 255, 255), wrap=5000):
        """The text as the game would draw it (for the mock screens of the contact sheet)."""
        lines = self.layout(text, wrap)
        w = max([lw for _, lw in lines] + [1])
        h = int(LINE_STEP * (len(lines) - 1)) + CELL
        img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        sheet = np.asarray(self.sheet).astype(np.float32)
        out = np.zeros((h, w, 4), np.float32)
        for li, (ln, _) in enumerate(lines):
            x = 0
            y = int(li * LINE_STEP)
            for ch in ln:
                g = self.glyph(ch)
                a = self.advance[g]
                if a <= 0:
                    continue
                gx, gy = (g % 16) * CELL, (g // 16) * CELL
                src = sheet[gy:gy + CELL, gx:gx + a]
                ww = min(a, w - x)
                if ww <= 0:
                    break
                src = src[:, :ww].copy()
                src[:, :, 0] *= colour[0] / 255.0
                src[:, :, 1] *= colour[1] / 255.0
                src[:, :, 2] *= colour[2] / 255.0
                dst = out[y:y + CELL, x:x + ww]
                sa = src[:, :, 3:4] / 255.0
                dst[:, :, :3] = src[:, :, :3] * sa + dst[:, :, :3] * (1 - sa)
                dst[:, :, 3:4] = 255 * (sa + dst[:, :, 3:4] / 255.0 * (1 - sa))
                x += a
        img = Image.fromarray(np.clip(out, 0, 255).astype(np.uint8), "RGBA")
        return img

    # -------------------------------------------------------------- files

    def write(self, out, lang="en"):
        base = "fonts/%s/%s" % (lang, self.name)
        arr = np.asarray(self.sheet)
        assert arr[0, 0, 3] == 0, "top-left texel must be transparent"
        save_png(out, base + ".png", self.sheet)
        with open(out.path(base + ".dat"), "wb") as fh:
            fh.write(bytes((a & 0xFF) for a in self.advance))
        with open(out.path(base + ".idx"), "wb") as fh:
            units = bytearray()
            for ch in self.chars:
                units += ord(ch).to_bytes(2, "little")
            fh.write(bytes(units))


_FONTS = {}


def get(name):
    if name not in _FONTS:
        _FONTS[name] = BitmapFont(name)
    return _FONTS[name]


def generate(out):
    for name in FONTS:
        get(name).write(out)
