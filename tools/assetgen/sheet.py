"""Contact sheets of every picture and mock screens composed the way the game draws them (layers,
positions and fonts as the game uses them), for a person to look at. Written outside the tree."""
import os

from PIL import Image, ImageDraw

from . import fonts, levels, texts
from .common import REGISTRY, font

SHEET_W = 1400


def _load(root, rel):
    return Image.open(os.path.join(root, *rel.split("/"))).convert("RGBA")


def contact_sheets(path_base):
    """Pages of every registered image with its name; big pictures shrunk."""
    label_font = font("sans", 11)
    pages = []
    x = y = 0
    row_h = 0
    page = []
    for rel, img in REGISTRY:
        im = img
        if im.width > 330 or im.height > 260:
            s = min(330 / im.width, 260 / im.height)
            im = im.resize((max(1, int(im.width * s)), max(1, int(im.height * s))), Image.LANCZOS)
        w = max(im.width, min(200, 6 * len(rel.split("/")[-1]) + 4))
        h = im.height + 16
        if x + w > SHEET_W:
            x = 0
            y += row_h + 10
            row_h = 0
        if y + h > 1000:
            pages.append(page)
            page = []
            x = y = 0
            row_h = 0
        page.append((x, y, im, rel, img.size))
        x += w + 10
        row_h = max(row_h, h)
    if page:
        pages.append(page)
    written = []
    for n, page in enumerate(pages, 1):
        hgt = max(y + im.height + 18 for x, y, im, rel, size in page)
        canvas = Image.new("RGBA", (SHEET_W, hgt), (0, 0, 0, 255))
        draw = ImageDraw.Draw(canvas)
        for x, y, im, rel, size in page:
            # checkerboard behind each picture so that transparency shows
            cb = Image.new("RGBA", im.size, (120, 170, 90, 255))
            cd = ImageDraw.Draw(cb)
            for yy in range(0, im.height, 8):
                for xx in range(0, im.width, 8):
                    if (xx // 8 + yy // 8) % 2:
                        cd.rectangle((xx, yy, xx + 7, yy + 7), fill=(100, 150, 75, 255))
            cb.alpha_composite(im)
            canvas.alpha_composite(cb, (x, y))
            name = rel.split("/")[-1] + " %dx%d" % size
            draw.text((x, y + im.height + 2), name, font=label_font, fill=(230, 230, 230, 255))
        out = "%s-%d.png" % (path_base, n)
        canvas.save(out)
        written.append(out)
    return written


class Screen:
    """A 1024x768 frame: sprites sorted by layer then y, then menus, then text, then cursors."""

    def __init__(self, root):
        self.root = root
        self.sprites = []
        self.menus = []
        self.texts = []
        self.cursors = []

    def img(self, rel, frames=1, frame=0):
        im = _load(self.root, rel)
        if frames > 1:
            fw = im.width // frames
            im = im.crop((fw * frame, 0, fw * (frame + 1), im.height))
        return im

    def sprite(self, rel, x, y, layer=0, frames=1, frame=0, scale=1.0, tint=None):
        im = self.img(rel, frames, frame)
        if scale != 1.0:
            im = im.resize((max(1, int(im.width * scale)), max(1, int(im.height * scale))), Image.NEAREST)
        if tint:
            r, g, b = tint
            px = im.load()
            for j in range(im.height):
                for i in range(im.width):
                    p = px[i, j]
                    px[i, j] = (p[0] * r // 255, p[1] * g // 255, p[2] * b // 255, p[3])
        self.sprites.append((layer, y, len(self.sprites), im, int(x), int(y)))
        return im

    def centred(self, rel, cx, cy, layer=10, frames=1, frame=0):
        im = self.img(rel, frames, frame)
        return self.sprite(rel, cx - im.width // 2, cy - im.height // 2, layer, frames, frame)

    def menu(self, x, y, options, spacing=0, captions=None):
        """options: image paths drawn in a column; captions at (+14, +46) in the heading font."""
        for i, rel in enumerate(options):
            im = _load(self.root, rel)
            self.menus.append((im, x, y))
            if captions and captions[i]:
                self.text("heading", captions[i], x + 14, y + 46)
            y += im.height + spacing
        return y

    def text(self, name, s, x, y, colour=(255, 255, 255), wrap=5000, align="left"):
        f = fonts.get(name)
        im = f.render(s, colour, wrap)
        w = f.width(s)
        if align == "center":
            x -= w // 2
        elif align == "right":
            x = x + wrap - w
        self.texts.append((im, int(x), int(y)))

    def cursor(self, rel, cx, cy):
        im = _load(self.root, rel)
        self.cursors.append((im, cx - im.width // 2, cy - im.height // 2))

    def render(self):
        canvas = Image.new("RGBA", (1024, 768), (0, 0, 0, 255))
        for layer, y, order, im, x, yy in sorted(self.sprites, key=lambda s: (s[0], s[1], s[2])):
            canvas.alpha_composite(im, (x, yy)) if x >= 0 and yy >= 0 else canvas.paste(im, (x, yy), im)
        for im, x, y in self.menus:
            canvas.alpha_composite(im, (x, y))
        for im, x, y in self.texts:
            canvas.paste(im, (x, y), im)
        for im, x, y in self.cursors:
            canvas.alpha_composite(im, (x, y))
        return canvas


def pasture(root, level):
    s = Screen(root)
    s.sprite("images/blackground.png", 1, 0, -2)
    s.sprite("images/backgroundTop.png", 0, 0, 0)
    s.sprite("images/backgroundBottom.jpg", 0, 102, 0)
    s.sprite("images/treetops.png", 1, 0, 50)
    s.sprite("images/corral.png", 913, 164, 2)
    for kind, x, y, attrs in level.items:
        if kind in ("mud", "mud_big"):
            s.sprite("images/%s.png" % ("mud_%d" % (1 + (x + y) % 3) if kind == "mud" else "mud_big"), x, y, 1)
        elif kind == "fence":
            name = "fenceHorizontal" if attrs["orientation"] == "horizontal" else "fenceVertical"
            if attrs["type"] == "metal":
                name += "_metal"
            s.sprite("images/%s.png" % name, x, y, 3)
    return s


def place_animals(s, level):
    sheep_i = 0
    stages = ["small", "medium", "large"]
    for kind, x, y, attrs in level.items:
        if kind == "sheep":
            right = sheep_i % 2 == 1
            grazing = sheep_i % 3 == 2
            st = stages[sheep_i % 3]
            rel = "images/sheep/sheep_%s_%s_%s.png" % ("graze" if grazing else "walk", st, "right" if right else "left")
            frames = 4
            if not grazing and st == "small" and not right:
                rel, frames = "images/sheep/sheep_small_left.png", 1
            s.centred(rel, x, y, 10, frames=frames, frame=sheep_i % frames)
            s.sprite("images/halo.png", x + 2 if right else x - 25, y - 21, 11)
            sheep_i += 1
        elif kind == "pig":
            st = stages[(x // 7) % 3]
            s.centred("images/pig/pig_walk_%s_%s.png" % (st, "left" if x % 2 else "right"), x, y, 10, frames=4, frame=1)
        elif kind == "dog":
            s.centred("images/dog/dog_right.png", x, y, 10, frames=4, frame=2)
            s.sprite("images/dog/bone.png", x + 60, y, 20)


def play_screen(root):
    lay = levels.advanced(8)
    s = pasture(root, lay)
    place_animals(s, lay)
    # wolves: one lurking in the woods behind the hedge, one coming from the bottom
    s.centred("images/wolf/wolf_lurk.png", 322, 40, -1, frames=4)
    s.centred("images/wolf/wolf_run_left.png", 700, 690, 10, frames=4, frame=1)
    s.sprite("images/slop.png", 560, 600, 2)
    s.sprite("images/sheepPen.png", 940, 210, 9)
    s.sprite("images/menuBottom.png", 1, 718, 50)
    s.sprite("images/menuTop.png", 949, 400, 51)
    s.sprite("images/redarrow.png", 894, 217, 51, frames=4)
    s.sprite("images/callout/callout_singleLine.png", 898, 257, 1200)
    s.text("bodytext", "Get Dolly!", 908, 253, (0, 0, 0))
    s.sprite("images/dollar.png", 300, 600, 52)
    s.text("heading", "120", 300 + 32 - 1, 607, (0, 0, 0), align="center")
    for gx, gy, fill in ((935, 498, 1.0), (935, 574, 0.45)):
        s.sprite("images/thermometer/thermometerFillBackground.png", gx - 1, gy + 2, 54)
        h = 70
        bar_h = max(1, int(h * fill))
        g = int(fill * 100 * (fill + 0.5) ** 3)
        tint = (0, 200, 0) if fill >= 1 else (255, max(0, min(255, g)), 0)
        s.sprite("images/thermometer/thermometerRed.png", gx - 1, int((1 - fill) * h + gy + 2), 55)
        s.sprites[-1] = s.sprites[-1][:3] + (s.sprites[-1][3].resize((13, bar_h)).convert("RGBA"),) + s.sprites[-1][4:]
        im = s.sprites[-1][3]
        px = im.load()
        for j in range(im.height):
            for i in range(im.width):
                p = px[i, j]
                px[i, j] = (tint[0], tint[1], tint[2], p[3])
        s.sprite("images/thermometer/thermometer.png", gx, gy, 56)
        s.menu(gx - 28, gy - 12, ["images/thermometer/thermometerButton.png"])
    s.sprite("images/toolbar/x2.png", 947, 500, 100)
    s.menu(0, 193, ["images/toolbar/toolbarMenu.png", "images/toolbar/toolbarSheep.jpg",
                    "images/toolbar/toolbarGrassHover.jpg", "images/toolbar/toolbarPig.jpg",
                    "images/toolbar/toolbarSlopDisabled.jpg", "images/toolbar/toolbarFence.jpg",
                    "images/toolbar/toolbarDog.jpg"],
           captions=[None, " $50", "  $2", "$100", " $50", " $10", "$30"])
    s.menu(949, 424, ["images/toolbar/toolbarRopeFlash.jpg"])
    s.menu(949, 500, ["images/toolbar/toolbarAxe.jpg", "images/toolbar/toolbarShearsDown.jpg"])
    s.text("heading", texts.LABELS["label_goal"] + " $" + "1400", 420, 705)
    s.text("heading", texts.LABELS["label_cash"] + " $" + "735", 585, 705)
    s.text("heading", texts.LABELS["label_time"] + "  2:05", 878, 705)
    s.text("heading", texts.TOOLTIPS["tooltip_shears"], 561, 735, align="center")
    # the shears over a sheep: highlight, price popup and name
    k, x, y, _ = [it for it in lay.items if it[0] == "sheep"][0]
    s.centred("images/highlight.png", x, y, 8)
    s.text("heading", "$87", x, y - 45, align="center")
    s.text("bodytext", "Woolly", x, y + 5, align="center")
    s.cursor("images/shears.png", x + 6, y - 4)
    for i, rel in enumerate(("images/cleaver.png", "images/shears.png", "images/wolfRepellant.png")):
        im = _load(root, rel)
        sm = im.resize((int(im.width * 0.75), int(im.height * 0.75)), Image.NEAREST)
        s.sprites.append((1002, 0, 9999 + i, sm, 960 - im.width // 2 - 55 * i, 730))
    return s.render()


def tutorial_screen(root):
    lay = levels.sheep_only(0)
    s = pasture(root, lay)
    place_animals(s, lay)
    s.sprite("images/menuBottom.png", 1, 418, 50)
    s.menu(0, 193, ["images/toolbar/toolbarMenu.png", "images/toolbar/toolbarSheep.jpg",
                    "images/toolbar/toolbarGrass.jpg"], captions=[None, " $50", "  $2"])
    s.menu(949, 500, ["images/toolbar/toolbarAxeDisabled.jpg", "images/toolbar/toolbarShearsFlash.jpg"])
    # state 6: pointer left at (80, 263), height 88, OK at x+250
    bubble(s, 80, 263, 88, "left", texts.TUTORIAL["tutorial_purchaseMenu"])
    s.menu(80 + 250, 263 + 88 - 30, ["images/en/OKButtonTutorial.png"])
    # state 7: pointer right at (637, 499), OK at x+195
    bubble(s, 637, 499, 88, "right", texts.TUTORIAL["tutorial_toolbar"])
    s.menu(637 + 195, 499 + 88 - 30, ["images/en/OKButtonTutorialHover.png"])
    # state 2: the question, both buttons
    bubble(s, 392, 243, 134, "none", texts.TUTORIAL["tutorial_query"])
    s.menu(392 + 146, 243 + 134 - 30, ["images/en/OKButtonTutorial.png"])
    s.menu(392 + 195, 243 + 134 - 30, ["images/en/NoButtonTutorial.png"])
    # the tips dialog
    s.text("bodytext", texts.TIPS[6], 326, 414 + 150, wrap=360)
    s.menu(636, 503 + 150, ["images/OKButtonTutorial.png"])
    s.menu(326, 518 + 130, ["images/checkbox_checked.png"])
    s.text("heading", texts.LABELS["label_goal"] + " $500", 420, 705)
    s.text("heading", texts.LABELS["label_cash"] + " $400", 585, 705)
    s.text("heading", texts.LABELS["label_time"] + "  2:59", 878, 705)
    return s.render()


def bubble(s, x, y, height, side, text):
    top = {"left": "callout_top_left", "none": "callout_top_none", "right": "callout_top_right"}[side]
    mid = "callout_middle_left" if side == "left" else "callout_middle_right"
    bot = "callout_bottom_left" if side == "left" else "callout_bottom_right"
    t = s.sprite("images/callout/%s.png" % top, x, y, 1200)
    b = s.img("images/callout/%s.png" % bot)
    m = s.img("images/callout/%s.png" % mid)
    scale = height - t.height - b.height
    s.sprites.append((1200, y + t.height, len(s.sprites), m.resize((m.width, max(1, scale))), x, y + t.height))
    s.sprite("images/callout/%s.png" % bot, x, y + height - b.height, 1200)
    s.text("bodytext", text, x + (65 if side == "left" else 10), y + 5, (0, 0, 0), wrap=234)


def title_screen(root):
    s = Screen(root)
    s.sprite("images/titleBackground.jpg", 0, 0, 999)
    s.sprite("images/en/splash.png", 0, 0, 1001)
    s.sprite("images/wolf/wolf_eyes_splash.png", 280, 410, 1002, frames=6)
    s.menu(376, 506, ["images/mainMenu/en/mainMenuPlaySelected.png", "images/mainMenu/en/mainMenuInstructions.png",
                      "images/mainMenu/en/mainMenuQuit.png"])
    s.text("bodytext", "Version 1.3 O", 10, 0, (0, 0, 0))
    return s.render()


def pause_screen(root, difficulty=False):
    lay = levels.advanced(3)
    s = pasture(root, lay)
    place_animals(s, lay)
    s.sprite("images/overlay.png", 255, 132, 1000, scale=0.5)
    if difficulty:
        s.sprite("images/titles/en/gameover.png", 0, 150, 1002)
        s.menu(371, 457, ["images/mainMenu/en/difficultyHard.png", "images/mainMenu/en/difficultyNormalSelected.png",
                          "images/mainMenu/en/difficultyEasy.png", "images/mainMenu/en/difficultyUntimed.png"])
    else:
        im = s.img("images/titles/en/pause.png")
        s.sprite("images/titles/en/pause.png", 512 - im.width // 2, 150, 1002)
        s.menu(376, 236, ["images/mainMenu/en/mainMenuPlay.png", "images/mainMenu/en/mainMenuMainMenuSelected.png",
                          "images/mainMenu/en/mainMenuQuit.png"])
    return s.render()


def score_screen(root):
    lay = levels.advanced(5)
    s = pasture(root, lay)
    place_animals(s, lay)
    s.sprite("images/overlay.png", 255, 132, 1000, scale=0.5)
    L = texts.LABELS
    s.text("heading", L["label_level"] + " ", 375, 202)
    s.text("heading", "7", 375, 202, wrap=100, align="right")
    for y, cap, val in ((202, L["label_cash"], "$1684"), (232, L["label_goal"], "-$1400"), (262, L["label_total"], "$284")):
        s.text("heading", cap, 505, y)
        s.text("heading", val, 505, y, wrap=140, align="right")
    s.sprite("images/underline.png", 591, 258, 1001)
    s.text("bodytext", L["label_tip"], 375, 327)
    s.text("bodytext", texts.TIPS[4], 415, 327, wrap=240)
    s.menu(455, 432, ["images/generalStore/en/continueHover.png"])
    return s.render()


def store_screen(root):
    s = Screen(root)
    s.sprite("images/en/generalStore.jpg", 1, 0, 53)
    items = ["bigBucket", "newAxeHandleHover", "superSharpShears", "allDisabled", "upgradeFences"]
    s.menu(142, 312, ["images/generalStore/en/%s.png" % i for i in items], spacing=15)
    for i, price in enumerate((117, 96, 143, None, 201)):
        if price is not None:
            s.text("store", "...$%d" % price, 242, 356 + 65 * i, (0, 0, 0), wrap=200, align="right")
    s.text("store", "$352", 765, 225, (0, 0, 0))
    s.sprite("images/generalStore/descriptions/en/descriptionNewAxeHandle.png", 580, 299, 1001)
    s.menu(659, 609, ["images/generalStore/en/continue.png"])
    s.text("heading", texts.LABELS["label_goal"] + " $1550", 420, 705)
    s.text("heading", texts.LABELS["label_cash"] + " $352", 585, 705)
    return s.render()


def level_map(root):
    groups = levels.build()
    picks = [(0, 0), (0, 3), (1, 0), (1, 2), (2, 0), (2, 1), (2, 2), (2, 3), (2, 26)]
    tiles = []
    for g, i in picks:
        name, lvls, _ = groups[g]
        lay = lvls[i]
        s = pasture(root, lay)
        place_animals(s, lay)
        im = s.render().resize((512, 384), Image.LANCZOS)
        d = ImageDraw.Draw(im)
        d.text((80, 60), "%s #%d  time %d  wolves %s" % (name, i + 1, lay.time, lay.wolves), font=font("sans-bold", 14),
               fill=(255, 255, 255, 255), stroke_width=2, stroke_fill=(0, 0, 0, 255))
        tiles.append(im)
    sheet = Image.new("RGBA", (512 * 3, 384 * 3), (0, 0, 0, 255))
    for k, im in enumerate(tiles):
        sheet.alpha_composite(im, ((k % 3) * 512, (k // 3) * 384))
    return sheet


def write(root, sheet_path):
    out_dir = os.path.dirname(os.path.abspath(sheet_path))
    os.makedirs(out_dir, exist_ok=True)
    base = os.path.splitext(os.path.abspath(sheet_path))[0]
    stem = os.path.basename(base)
    for old in os.listdir(out_dir):  # pages and mock screens of an earlier run
        if old.endswith(".png") and (old.startswith(stem + "-") or old.startswith("mock-")):
            os.remove(os.path.join(out_dir, old))
    written = contact_sheets(base)
    for name, fn in (("play", play_screen), ("tutorial", tutorial_screen), ("title", title_screen),
                     ("pause", pause_screen), ("score", score_screen), ("store", store_screen),
                     ("levels", level_map)):
        p = os.path.join(out_dir, "mock-%s.png" % name)
        fn(root).convert("RGB").save(p)
        written.append(p)
    p = os.path.join(out_dir, "mock-difficulty.png")
    pause_screen(root, difficulty=True).convert("RGB").save(p)
    written.append(p)
    return written
