"""Buttons, menus, titles and the general store's pieces."""
import numpy as np
from PIL import Image

from . import animals, props
from .common import (Canvas, draw_text, ellipse, fill_stroke, linear, paint_fit, paint_image, rounded_rect,
                     save_jpg, save_png, set_col, text_image, wrap_words)

BTN = 75


# ---------------------------------------------------------------- buy bar, market and corral buttons

STYLES = {
    # background top, bottom, border, glow
    "normal": ("#9fd27a", "#5c9a3c", "#2d1d0e", None),
    "hover": ("#d6f59a", "#86c24e", "#2d1d0e", "#fff27a"),
    "down": ("#6f9f4e", "#4a7a2e", "#2d1d0e", "#ffd21f"),
    "disabled": ("#b8b8b0", "#8e8e86", "#4a4a44", None),
    "flash": ("#fff6a8", "#ffcc33", "#7a4a00", "#ffffff"),
}


def icon_image(kind):
    if kind == "sheep":
        return animals.sheep_single(2, False, animals.WHITE, False).image()
    if kind == "grass":
        return props.grass_patch().image()
    if kind == "pig":
        return animals.pig_strip(2, False, frames=1).image()
    if kind == "slop":
        return props.trough().image()
    if kind == "fence":
        return props.fence_horizontal(False).image()
    if kind == "dog":
        return animals.dog_strip("side", frames=1).image()
    if kind == "axe":
        return props.cleaver(60).image()
    if kind == "shears":
        return props.shears(60).image()
    if kind == "rope":
        return props.rope(60).image()
    raise KeyError(kind)


def grey(img, lighten=0.35):
    arr = np.asarray(img.convert("RGBA")).astype(np.float32)
    g = arr[:, :, :3] @ np.array([0.3, 0.59, 0.11], np.float32)
    g = g + (255 - g) * lighten
    out = arr.copy()
    for i in range(3):
        out[:, :, i] = g
    return Image.fromarray(np.clip(out, 0, 255).astype(np.uint8), "RGBA")


def button(kind, style, label=None, price_band=True):
    """A 75x75 button. price_band leaves a dark band at the bottom for the caption that the game
    writes at (+14, +46); market and corral buttons carry their own label instead."""
    c = Canvas(BTN, BTN)
    ctx = c.ctx
    top, bottom, border, glow = STYLES[style]
    ctx.rectangle(0, 0, BTN, BTN)
    set_col(ctx, "#3b2a1a")
    ctx.fill()
    rounded_rect(ctx, 2, 2, BTN - 4, BTN - 4, 8)
    linear(ctx, 0, 0, 0, BTN, [(0, top), (1, bottom)])
    ctx.fill()
    if style == "down":  # pressed in: shadow along the top and left
        rounded_rect(ctx, 2, 2, BTN - 4, BTN - 4, 8)
        set_col(ctx, "#000000", 0.25)
        ctx.set_line_width(6)
        ctx.stroke()
    # band at the bottom
    band_top = 47 if price_band else 52
    rounded_rect(ctx, 5, band_top, BTN - 10, BTN - band_top - 5, 5)
    set_col(ctx, "#3b2a1a" if style != "disabled" else "#5c5c56", 0.92)
    ctx.fill()
    icon = icon_image(kind)
    if style == "disabled":
        icon = grey(icon)
    area_h = band_top - 6
    paint_fit(ctx, icon, BTN / 2 + (1 if style == "down" else 0), 4 + area_h / 2 + (1 if style == "down" else 0),
              BTN - 14, area_h - 2)
    if label:
        draw_text(ctx, label, BTN / 2, band_top + (BTN - band_top - 5) / 2, "sans-bold", 12,
                  fill="#fff4d6" if style != "disabled" else "#d0d0c8", maxw=BTN - 14)
    rounded_rect(ctx, 2, 2, BTN - 4, BTN - 4, 8)
    set_col(ctx, border)
    ctx.set_line_width(2.5)
    ctx.stroke()
    if glow:
        rounded_rect(ctx, 4.5, 4.5, BTN - 9, BTN - 9, 6)
        set_col(ctx, glow, 0.95)
        ctx.set_line_width(2.5)
        ctx.stroke()
    return c


def menu_button(hover):
    c = Canvas(BTN, BTN)
    ctx = c.ctx
    top, bottom, border, glow = STYLES["hover" if hover else "normal"]
    rounded_rect(ctx, 1, 1, BTN - 2, BTN - 2, 9)
    linear(ctx, 0, 0, 0, BTN, [(0, "#c98a4b" if not hover else "#e6a864"), (1, "#8a5a2b" if not hover else "#a86c34")])
    ctx.fill_preserve()
    set_col(ctx, "#2d1d0e")
    ctx.set_line_width(2.5)
    ctx.stroke()
    for x in (26, 41):  # pause bars
        rounded_rect(ctx, x, 13, 9, 26, 2.5)
        fill_stroke(ctx, "#fff4d6", "#2d1d0e", 1.6)
    draw_text(ctx, "MENU", BTN / 2, 58, "sans-bold", 15, fill="#fff4d6", stroke_col="#2d1d0e", stroke=1)
    if hover:
        rounded_rect(ctx, 4, 4, BTN - 8, BTN - 8, 7)
        set_col(ctx, "#fff27a")
        ctx.set_line_width(2)
        ctx.stroke()
    return c


def menu_bottom():
    w, h = 75, 50
    c = Canvas(w, h)
    ctx = c.ctx
    ctx.move_to(0, 0)
    ctx.line_to(w, 0)
    ctx.line_to(w, h - 20)
    ctx.curve_to(w, h - 4, w - 6, h - 2, w - 20, h - 2)
    ctx.line_to(20, h - 2)
    ctx.curve_to(6, h - 2, 0, h - 4, 0, h - 20)
    ctx.close_path()
    linear(ctx, 0, 0, 0, h, [(0, "#a86f38"), (1, "#6e4520")])
    ctx.fill_preserve()
    set_col(ctx, "#2d1d0e")
    ctx.set_line_width(2.5)
    ctx.stroke()
    set_col(ctx, "#5a3818", 0.6)
    ctx.set_line_width(1)
    for y in (12, 22, 32):
        ctx.move_to(8, y)
        ctx.curve_to(30, y - 2, 45, y + 2, w - 8, y)
        ctx.stroke()
    for x in (14, w - 14):
        ellipse(ctx, x, 14, 3, 3)
        fill_stroke(ctx, "#e0b84a", "#5a3a08", 1.2)
    return c


def menu_top():
    w, h = 75, 24
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 0.5, 0.5, w - 1, h - 1, 5)
    linear(ctx, 0, 0, 0, h, [(0, "#b5783c"), (1, "#7e5025")])
    ctx.fill_preserve()
    set_col(ctx, "#2d1d0e")
    ctx.set_line_width(1.5)
    ctx.stroke()
    draw_text(ctx, "ROUND-UP", w / 2, h / 2, "sans-bold", 11, fill="#fff4d6", maxw=w - 8)
    return c


# ---------------------------------------------------------------- menu signs and titles

def sign(w, h, text, hover, sub=None):
    c = Canvas(w, h)
    ctx = c.ctx
    # shadow
    rounded_rect(ctx, 6, 7, w - 10, h - 10, 14)
    set_col(ctx, "#000000", 0.35)
    ctx.fill()
    rounded_rect(ctx, 3, 3, w - 10, h - 10, 14)
    if hover:
        linear(ctx, 0, 0, 0, h, [(0, "#f2c57a"), (1, "#c4843e")])
    else:
        linear(ctx, 0, 0, 0, h, [(0, "#c98a4b"), (1, "#8e5a28")])
    ctx.fill_preserve()
    set_col(ctx, "#2d1d0e")
    ctx.set_line_width(3)
    ctx.stroke()
    # plank grain
    set_col(ctx, "#5a3818", 0.35)
    ctx.set_line_width(1.2)
    for y in (h * 0.3, h * 0.62):
        ctx.move_to(18, y)
        ctx.curve_to(w * 0.35, y - 3, w * 0.6, y + 3, w - 24, y)
        ctx.stroke()
    for x in (16, w - 23):  # nails
        ellipse(ctx, x, h / 2 - 2, 3, 3)
        fill_stroke(ctx, "#d9d2c0", "#3a3226", 1.2)
    if hover:
        rounded_rect(ctx, 7, 7, w - 18, h - 18, 10)
        set_col(ctx, "#fff27a")
        ctx.set_line_width(2.5)
        ctx.stroke()
    fill = "#fff27a" if hover else "#fff4d6"
    cy = h / 2 - 2 - (7 if sub else 0)
    draw_text(ctx, text, w / 2 - 3, cy, "sans-bold", 32, fill=fill, stroke_col="#2d1d0e", stroke=2,
              maxw=w - 60, maxh=h - (34 if sub else 24))
    if sub:
        draw_text(ctx, sub, w / 2 - 3, h - 22, "sans-bold", 12, fill="#2d1d0e" if not hover else "#3b2004",
                  maxw=w - 60)
    return c


# The time's-up title stands at y 150 and the score card's first line of text at y 202.
TIMES_UP_HEIGHT = 202 - 150


def title(text, maxw=620, h=86):
    img = text_image(text, "sans-bold", 64, fill="#ffffff", stroke_col="#2d1d0e", stroke=5,
                     shadow=(3, 4, "#000000", 110))
    # colour the letters with a warm gradient, keeping the outline
    arr = np.asarray(img).astype(np.float32)
    hgt = arr.shape[0]
    grad = np.linspace(0, 1, hgt)[:, None]
    top, bot = np.array([255, 244, 150], np.float32), np.array([255, 170, 40], np.float32)
    colour = top[None, None, :] * (1 - grad[..., None]) + bot[None, None, :] * grad[..., None]
    whiteness = (arr[:, :, 0] + arr[:, :, 1] + arr[:, :, 2]) / (3 * 255.0)
    for i in range(3):
        arr[:, :, i] = arr[:, :, i] * (1 - whiteness) + colour[:, :, i] * whiteness
    img = Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGBA")
    s = min(1.0, maxw / img.width, (h - 4) / img.height)
    img = img.resize((max(1, int(img.width * s)), max(1, int(img.height * s))), Image.LANCZOS)
    c = Canvas(img.width + 8, h)
    paint_image(c.ctx, img, 4, (h - img.height) // 2)
    return c


# ---------------------------------------------------------------- general store

ITEMS = [
    ("bigBucket", "Big Bucket", "slop", "BigBucket",
     "A bigger slop bucket: every trough you fill holds 187 helpings of slop instead of 150, "
     "so your pigs grow fatter on every bucket."),
    ("newAxeHandle", "New Axe Handle", "axe", "NewAxeHandle",
     "A sturdy new handle for the cleaver: its gauge charges twice as fast, "
     "so you can sell meat twice as often."),
    ("superSharpShears", "Super Sharp Shears", "shears", "SuperSharpShears",
     "Freshly ground blades: the gauge of the shears charges twice as fast, "
     "so you can sell wool twice as often."),
    ("wolfRepellant", "Wolf Repellent", "repellant", "WolfRepellant",
     "A smelly spray that wolves hate: 40% fewer wolves come to your pasture."),
    ("upgradeFences", "Upgrade Fences", "metal", "UpgradeFences",
     "Steel instead of wood: every fence you build is metal and holds back "
     "pushing pigs much longer."),
]


def store_icon(kind):
    if kind == "repellant":
        return props.repellant_icon().image()
    if kind == "metal":
        return props.fence_icon().image()
    return icon_image(kind)


def store_item(name, kind, hover):
    w, h = 300, 50
    c = Canvas(w, h)
    ctx = c.ctx
    if hover:
        rounded_rect(ctx, 1, 1, w - 2, 40, 8)
        set_col(ctx, "#fff3a8", 0.9)
        ctx.fill_preserve()
        set_col(ctx, "#c9792a")
        ctx.set_line_width(2)
        ctx.stroke()
    ellipse(ctx, 24, 21, 19, 18)
    set_col(ctx, "#ffffff", 0.75)
    ctx.fill()
    paint_fit(ctx, store_icon(kind), 24, 21, 34, 32)
    draw_text(ctx, name, 52, 21, "sans-bold", 21, fill="#8a2a10" if hover else "#3b2410", anchor="left",
              maxw=w - 60)
    return c


def all_disabled():
    w, h = 300, 50
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 1, 1, w - 2, 40, 8)
    set_col(ctx, "#9a9a90", 0.55)
    ctx.fill_preserve()
    set_col(ctx, "#5c5c56")
    ctx.set_line_width(2)
    ctx.stroke()
    for col, lw in (("#1f4d1f", 6), ("#4caf50", 4)):
        ctx.move_to(16, 21)
        ctx.line_to(23, 29)
        ctx.line_to(35, 11)
        set_col(ctx, col)
        ctx.set_line_width(lw)
        ctx.stroke()
    draw_text(ctx, "Bought!", 52, 21, "sans-bold", 21, fill="#2f3a2f", anchor="left")
    return c


def continue_button(hover):
    w, h = 114, 40
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 1.5, 1.5, w - 3, h - 3, 10)
    if hover:
        linear(ctx, 0, 0, 0, h, [(0, "#9be87f"), (1, "#3f9a30")])
    else:
        linear(ctx, 0, 0, 0, h, [(0, "#6cc85a"), (1, "#2e7d22")])
    ctx.fill_preserve()
    set_col(ctx, "#14330f")
    ctx.set_line_width(2.5)
    ctx.stroke()
    if hover:
        rounded_rect(ctx, 4, 4, w - 8, h - 8, 8)
        set_col(ctx, "#fff27a")
        ctx.set_line_width(2)
        ctx.stroke()
    draw_text(ctx, "Continue", w / 2, h / 2, "sans-bold", 19, fill="#ffffff", stroke_col="#14330f", stroke=2,
              maxw=w - 12)
    return c


def description(name, kind, text):
    w, h = 360, 210
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 2, 2, w - 4, h - 4, 14)
    linear(ctx, 0, 0, 0, h, [(0, "#fff7de"), (1, "#f1ddb0")])
    ctx.fill_preserve()
    set_col(ctx, "#6b4a22")
    ctx.set_line_width(3)
    ctx.stroke()
    paint_fit(ctx, store_icon(kind), 44, 44, 56, 52)
    draw_text(ctx, name, 84, 40, "sans-bold", 24, fill="#5a2a0c", anchor="left", maxw=w - 96)
    y = 86
    for line in wrap_words(text, "sans", 17, w - 40):
        draw_text(ctx, line, 20, y, "sans", 17, fill="#2d1d0e", anchor="left")
        y += 23
    draw_text(ctx, "Good for the next level only.", w / 2, h - 20, "sans-bold", 14, fill="#8a5a2b")
    return c


def loading():
    w, h = 300, 64
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 2, 2, w - 4, h - 4, 16)
    set_col(ctx, "#1a2a14", 0.85)
    ctx.fill_preserve()
    set_col(ctx, "#f0dfa8")
    ctx.set_line_width(3)
    ctx.stroke()
    draw_text(ctx, "Loading...", w / 2, h / 2, "sans-bold", 30, fill="#ffffff", stroke_col="#1a2a14", stroke=2)
    return c


def generate(out):
    tb = "images/toolbar/"
    captions = {"Sheep": "sheep", "Grass": "grass", "Pig": "pig", "Slop": "slop", "Fence": "fence", "Dog": "dog"}
    suffix = {"normal": "", "hover": "Hover", "down": "Down", "disabled": "Disabled"}
    for name, kind in captions.items():
        for style, suf in suffix.items():
            save_jpg(out, tb + "toolbar%s%s.jpg" % (name, suf), button(kind, style))
    for name, kind, label in (("Axe", "axe", "CLEAVER"), ("Shears", "shears", "SHEARS"), ("Rope", "rope", "ROPE")):
        for style, suf in list(suffix.items()) + [("flash", "Flash")]:
            save_jpg(out, tb + "toolbar%s%s.jpg" % (name, suf), button(kind, style, label, price_band=False))
    save_png(out, tb + "toolbarMenu.png", menu_button(False))
    save_png(out, tb + "toolbarMenuHover.png", menu_button(True))
    save_png(out, "images/menuBottom.png", menu_bottom())
    save_png(out, "images/menuTop.png", menu_top())

    mm = "images/mainMenu/en/"
    for name, text in (("mainMenuPlay", "Play"), ("mainMenuInstructions", "Instructions"), ("mainMenuQuit", "Quit"),
                       ("mainMenuMainMenu", "Main Menu"), ("mainMenuPlayAgain", "Play Again")):
        save_png(out, mm + name + ".png", sign(272, 72, text, False))
        save_png(out, mm + name + "Selected.png", sign(272, 72, text, True))
    for name, text, sub in (("difficultyHard", "Hard", "higher goals, more wolves"),
                            ("difficultyNormal", "Normal", "the farm as it comes"),
                            ("difficultyEasy", "Easy", "lower goals, fewer wolves"),
                            ("difficultyUntimed", "Untimed", "no clock: play as you like")):
        save_png(out, mm + name + ".png", sign(282, 72, text, False, sub))
        save_png(out, mm + name + "Selected.png", sign(282, 72, text, True, sub))

    for name, text in (("roundemup", "Round 'em up!"), ("pause", "Paused"), ("gameover", "Game Over")):
        save_png(out, "images/titles/en/%s.png" % name, title(text))
    # The time's-up title stays up over the score card, whose first line of text lies 52 pixels
    # below the title's top: its lettering, shadow included, ends above that line.
    save_png(out, "images/titles/en/timesup.png", title("Time's up!", h=TIMES_UP_HEIGHT))

    gs = "images/generalStore/en/"
    for key, name, kind, desc_key, text in ITEMS:
        save_png(out, gs + key + ".png", store_item(name, kind, False))
        save_png(out, gs + key + "Hover.png", store_item(name, kind, True))
        save_png(out, "images/generalStore/descriptions/en/description%s.png" % desc_key, description(name, kind, text))
    save_png(out, gs + "allDisabled.png", all_disabled())
    save_png(out, gs + "continue.png", continue_button(False))
    save_png(out, gs + "continueHover.png", continue_button(True))
    save_png(out, "images/en/loading.png", loading())
