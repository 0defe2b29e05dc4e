"""Full-screen pictures: the pasture (in its four layers), the title screen and its splash
pictures, and the general store."""
import math

import numpy as np
from PIL import Image

from . import animals, props
from .common import (Canvas, draw_text, ellipse, fill_stroke, linear, noise_rng, paint_image,
                     paint_scaled, poly, radial, rgb, rounded_rect, save_jpg, save_png, set_col,
                     strip, text_image)

W, H = 1024, 768
GRASS = "#64a843"
GRASS_DARK = "#4f8f33"


def value_noise(w, h, cell, seed):
    rng = noise_rng(seed)
    gw, gh = w // cell + 3, h // cell + 3
    grid = (rng.rand(gh, gw) * 255).astype(np.uint8)
    img = Image.fromarray(grid, "L").resize((gw * cell, gh * cell), Image.BICUBIC)
    return np.asarray(img, dtype=np.float32)[cell:cell + h, cell:cell + w] / 255.0


def grass_field(w, h, seed, base=GRASS):
    """Mottled grass as an RGBA array."""
    r, g, b = [c * 255 for c in rgb(base)]
    n = 0.6 * value_noise(w, h, 64, seed) + 0.4 * value_noise(w, h, 16, seed + 1)
    shade = (n - 0.5) * 0.22
    arr = np.zeros((h, w, 4), np.float32)
    arr[:, :, 0] = r * (1 + shade)
    arr[:, :, 1] = g * (1 + shade * 0.8)
    arr[:, :, 2] = b * (1 + shade)
    arr[:, :, 3] = 255
    return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGBA")


def grass_details(ctx, x0, y0, x1, y1, seed, count=260, flowers=40):
    rng = noise_rng(seed)
    for i in range(count):  # little tufts
        x, y = x0 + rng.rand() * (x1 - x0), y0 + rng.rand() * (y1 - y0)
        col = ["#4a8a30", "#7bc054", "#58a03a"][i % 3]
        for k in (-1, 0, 1):
            ctx.move_to(x + k * 2, y)
            ctx.line_to(x + k * 3 + (rng.rand() - 0.5) * 2, y - 4 - rng.rand() * 4)
        set_col(ctx, col, 0.8)
        ctx.set_line_width(1.2)
        ctx.stroke()
    for i in range(flowers):  # daisies and buttercups
        x, y = x0 + rng.rand() * (x1 - x0), y0 + rng.rand() * (y1 - y0)
        petal = "#ffffff" if i % 2 else "#ffe24a"
        for a in range(5):
            ang = 2 * math.pi * a / 5
            ellipse(ctx, x + 2.2 * math.cos(ang), y + 2.2 * math.sin(ang), 1.6, 1.6)
        set_col(ctx, petal, 0.95)
        ctx.fill()
        ellipse(ctx, x, y, 1.2, 1.2)
        set_col(ctx, "#e0a020" if i % 2 else "#ffffff")
        ctx.fill()


def bush(ctx, cx, cy, rx, ry, seed, dark="#24501f", mid="#2f6a28", light="#43873a", line="#14300f"):
    rng = noise_rng(seed)
    blobs = []
    n = max(5, int(rx / 9))
    for i in range(n):
        a = math.pi + math.pi * i / (n - 1)
        blobs.append((cx + rx * 0.8 * math.cos(a), cy + ry * 0.55 * math.sin(a), ry * (0.45 + 0.2 * rng.rand())))
    blobs.append((cx, cy, ry * 0.8))
    for x, y, r in blobs:
        ellipse(ctx, x, y, r + 1.5, r + 1.5)
    set_col(ctx, line)
    ctx.fill()
    for x, y, r in blobs:
        ellipse(ctx, x, y, r, r)
    set_col(ctx, mid)
    ctx.fill()
    for x, y, r in blobs:
        ellipse(ctx, x - r * 0.25, y - r * 0.3, r * 0.55, r * 0.5)
        set_col(ctx, light, 0.9)
        ctx.fill()
    for x, y, r in blobs[:-1]:
        ellipse(ctx, x + r * 0.3, y + r * 0.4, r * 0.5, r * 0.35)
        set_col(ctx, dark, 0.8)
        ctx.fill()


def rail_fence(ctx, x0, x1, y, post_gap=64, h=26):
    for ry in (y + 5, y + 14):
        rounded_rect(ctx, x0, ry, x1 - x0, 5, 2)
        fill_stroke(ctx, props.WOOD, props.WOOD_LINE, 1.3)
    x = x0 + 6
    while x < x1:
        poly(ctx, [(x, y + 2), (x + 3, y), (x + 6, y + 2), (x + 6, y + h), (x, y + h)])
        fill_stroke(ctx, props.WOOD_DARK, props.WOOD_LINE, 1.3)
        x += post_gap


# ---------------------------------------------------------------- the pasture's layers

def blackground():
    c = Canvas(W, H)
    ctx = c.ctx
    ctx.rectangle(0, 0, W, H)
    set_col(ctx, "#07120c")
    ctx.fill()
    linear(ctx, 0, 0, 0, 120, [(0, "#0e2418"), (1, "#07120c")])
    ctx.rectangle(0, 0, W, 120)
    ctx.fill()
    rng = noise_rng(21)
    for i in range(26):  # trunks deep in the woods
        x = i * 40 + rng.rand() * 20
        wdt = 8 + rng.rand() * 10
        ctx.rectangle(x, 0, wdt, 110)
        set_col(ctx, "#1a140e" if i % 2 else "#120e0a")
        ctx.fill()
    for i in range(40):
        ellipse(ctx, rng.rand() * W, rng.rand() * 40, 30 + rng.rand() * 30, 12 + rng.rand() * 10)
        set_col(ctx, "#0c2214", 0.9)
        ctx.fill()
    return c


TOP_H = 102
GAPS = [(30, 170), (250, 400), (480, 620), (700, 840), (900, 1000)]  # where the woods show through


def background_top():
    c = Canvas(W, TOP_H)
    ctx = c.ctx
    # the meadow edge, opaque, with transparent openings into the woods above y 68
    ctx.move_to(0, TOP_H)
    ctx.line_to(0, 0)
    x = 0
    for gx0, gx1 in GAPS:
        ctx.line_to(gx0, 0)
        ctx.curve_to(gx0 + 8, 30, gx0 + 4, 60, gx0 + 22, 68)
        ctx.curve_to(gx0 + 40, 74, gx1 - 40, 74, gx1 - 22, 68)
        ctx.curve_to(gx1 - 4, 60, gx1 - 8, 30, gx1, 0)
    ctx.line_to(W, 0)
    ctx.line_to(W, TOP_H)
    ctx.close_path()
    ctx.save()
    ctx.clip_preserve()
    paint_image(ctx, grass_field(W, TOP_H, 31, "#5a9c3c"), 0, 0)
    ctx.restore()
    ctx.new_path()
    # a dark hedge of bushes between the openings
    edges = [0] + [v for g in GAPS for v in g] + [W]
    for k in range(0, len(edges), 2):
        a, b = edges[k], edges[k + 1]
        if b - a < 10:
            continue
        ctx.save()
        ctx.rectangle(a - 6 if a else a, 0, b - a + (12 if a else 6), TOP_H)
        ctx.clip()
        n = max(1, int(round((b - a) / 44.0)))
        step = (b - a) / n
        for i in range(n):
            bush(ctx, a + step * (i + 0.5), 32 + (i % 2) * 8, min(34, step * 0.75), 30, 300 + k * 10 + i)
        ctx.restore()
    # shadows at the foot of the opening, then grass tufts along the meadow edge
    grass_details(ctx, 0, 76, W, TOP_H, 33, count=90, flowers=10)
    rail_fence(ctx, 0, W, 74, post_gap=96)
    return c


def treetops():
    h = 40
    c = Canvas(W, h)
    ctx = c.ctx
    rng = noise_rng(41)
    x = -20
    i = 0
    while x < W + 20:
        depth = 6 + rng.rand() * 8
        r = 18 + rng.rand() * 8
        for k in range(3):
            cx = x + k * r * 0.7
            cy = depth - r * 0.4 - k % 2 * 5
            ellipse(ctx, cx, cy, r * 0.75 + 1.5, r * 0.65 + 1.5)
            set_col(ctx, "#10280e")
            ctx.fill()
            ellipse(ctx, cx, cy, r * 0.75, r * 0.65)
            set_col(ctx, ["#2c6424", "#367530", "#2a5a22"][(i + k) % 3])
            ctx.fill()
            ellipse(ctx, cx - r * 0.2, cy - r * 0.2, r * 0.35, r * 0.28)
            set_col(ctx, "#4c9440", 0.9)
            ctx.fill()
        x += r * 1.6
        i += 1
    return c


def background_bottom():
    h = H - TOP_H
    c = Canvas(W, h)
    ctx = c.ctx
    paint_image(ctx, grass_field(W, h, 51), 0, 0)
    grass_details(ctx, 80, 10, 900, 590, 52, count=420, flowers=70)
    # the board behind the market's tools and gauges
    y0 = 478 - TOP_H
    rounded_rect(ctx, 902, y0, 130, 658 - 478, 12)
    linear(ctx, 902, 0, 1024, 0, [(0, "#6e4520"), (1, "#8a5a2b")])
    ctx.fill_preserve()
    set_col(ctx, "#2d1d0e")
    ctx.set_line_width(3)
    ctx.stroke()
    set_col(ctx, "#4e3016", 0.7)
    ctx.set_line_width(1)
    for y in range(y0 + 30, y0 + 170, 32):
        ctx.move_to(906, y)
        ctx.line_to(1024, y)
        ctx.stroke()
    # the strip at the bottom that holds the goal, cash, clock and tool tips
    hud = 697 - TOP_H
    ctx.rectangle(0, hud, W, h - hud)
    linear(ctx, 0, hud, 0, h, [(0, "#5a3a1c"), (0.15, "#46301a"), (1, "#2e1f10")])
    ctx.fill()
    ctx.move_to(0, hud + 1)
    ctx.line_to(W, hud + 1)
    set_col(ctx, "#a8743f")
    ctx.set_line_width(3)
    ctx.stroke()
    set_col(ctx, "#22160a", 0.6)
    ctx.set_line_width(1)
    for y in (hud + 22, hud + 46):
        ctx.move_to(0, y)
        ctx.line_to(W, y)
        ctx.stroke()
    for x in range(80, W, 160):
        ellipse(ctx, x, hud + 10, 2.2, 2.2)
        fill_stroke(ctx, "#c9a050", "#3a2408", 0.8)
    return c


# ---------------------------------------------------------------- title screen

def barn(ctx, x, y, w, h):
    # red barn with white trim
    poly(ctx, [(x, y + h * 0.35), (x + w * 0.5, y), (x + w, y + h * 0.35), (x + w, y + h), (x, y + h)])
    fill_stroke(ctx, "#b8322a", "#4a0f0b", 3)
    poly(ctx, [(x - 8, y + h * 0.37), (x + w * 0.5, y - 8), (x + w + 8, y + h * 0.37)], close=False)
    set_col(ctx, "#5a4636")
    ctx.set_line_width(10)
    ctx.stroke()
    dx, dy, dw, dh = x + w * 0.3, y + h * 0.5, w * 0.4, h * 0.5
    ctx.rectangle(dx, dy, dw, dh)
    fill_stroke(ctx, "#8e241e", "#f4efe4", 5)
    ctx.move_to(dx, dy)
    ctx.line_to(dx + dw, dy + dh)
    ctx.move_to(dx + dw, dy)
    ctx.line_to(dx, dy + dh)
    set_col(ctx, "#f4efe4")
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.rectangle(x + w * 0.42, y + h * 0.18, w * 0.16, h * 0.16)
    fill_stroke(ctx, "#f5d16a", "#f4efe4", 4)


def title_background():
    c = Canvas(W, H)
    ctx = c.ctx
    linear(ctx, 0, 0, 0, 420, [(0, "#8fd0f2"), (1, "#e4f5fb")])
    ctx.rectangle(0, 0, W, H)
    ctx.fill()
    radial(ctx, 860, 110, 10, 120, [(0, "#fff8c0"), (0.45, "#ffe77a"), (1, "#ffe77a", 0.0)])
    ctx.rectangle(700, 0, 324, 260)
    ctx.fill()
    ellipse(ctx, 860, 110, 44, 44)
    set_col(ctx, "#fff0a0")
    ctx.fill()
    for cx, cy, s in ((180, 90, 1.0), (520, 60, 0.8), (700, 150, 0.6)):  # clouds
        for dx, dy, r in ((-40, 8, 26), (-10, -6, 34), (28, 4, 28), (56, 12, 20)):
            ellipse(ctx, cx + dx * s * 1.4, cy + dy * s, r * s * 1.3, r * s)
        set_col(ctx, "#ffffff", 0.95)
        ctx.fill()
    # far hills
    for col, base, amp, ph in (("#9fcf7c", 330, 40, 0.3), ("#80bd5c", 370, 35, 1.7), ("#6aab45", 420, 30, 3.1)):
        ctx.move_to(0, H)
        for x in range(0, W + 16, 16):
            ctx.line_to(x, base - amp * math.sin(x / 170.0 + ph) - amp * 0.4 * math.sin(x / 61.0 + ph * 2))
        ctx.line_to(W, H)
        ctx.close_path()
        set_col(ctx, col)
        ctx.fill()
    barn(ctx, 700, 230, 220, 190)
    # silo
    rounded_rect(ctx, 930, 220, 60, 200, 8)
    fill_stroke(ctx, "#c7c3b6", "#4a463c", 3)
    ellipse(ctx, 960, 222, 30, 16)
    fill_stroke(ctx, "#8a8678", "#4a463c", 3)
    # foreground meadow
    ctx.save()
    ctx.move_to(0, 440)
    for x in range(0, W + 16, 16):
        ctx.line_to(x, 430 - 12 * math.sin(x / 90.0))
    ctx.line_to(W, H)
    ctx.line_to(0, H)
    ctx.close_path()
    ctx.clip()
    paint_image(ctx, grass_field(W, H - 400, 61, "#62a641"), 0, 400)
    ctx.restore()
    rail_fence(ctx, 0, W, 418, post_gap=80, h=34)
    grass_details(ctx, 0, 470, W, H, 63, count=300, flowers=90)
    # the dark bush where the wolf's eyes glow
    bush(ctx, 312, 430, 86, 48, 64, dark="#143a14", mid="#1d4a1a", light="#2a6224", line="#0a1e08")
    ellipse(ctx, 310, 424, 44, 20)
    set_col(ctx, "#07160a", 0.85)
    ctx.fill()
    # farm animals enjoying the day, away from the menu
    for img, x, y, s in ((animals.sheep_single(3, True, animals.WHITE, True).image(), 40, 540, 2.2),
                         (animals.sheep_single(2, False, animals.WHITE, False).image(), 200, 640, 2.0),
                         (animals.pig_strip(3, True, frames=1).image(), 760, 600, 2.2),
                         (animals.pig_strip(1, False, frames=1).image(), 880, 520, 1.8)):
        paint_scaled(ctx, img, x, y, s)
    return c


def logo_canvas():
    c = Canvas(W, H)
    ctx = c.ctx
    # wooden sign hanging across the sky
    rounded_rect(ctx, 262, 38, 500, 190, 28)
    set_col(ctx, "#000000", 0.3)
    ctx.fill()
    rounded_rect(ctx, 256, 30, 500, 190, 28)
    linear(ctx, 0, 30, 0, 220, [(0, "#c98a4b"), (1, "#8e5a28")])
    ctx.fill_preserve()
    set_col(ctx, "#2d1d0e")
    ctx.set_line_width(5)
    ctx.stroke()
    img = text_image("PIGS", "sans-bold", 120, fill="#ffb6c8", stroke_col="#5a1830", stroke=7,
                     shadow=(4, 5, "#2d1d0e", 140))
    paint_image(ctx, img, 506 - img.width // 2, 44)
    draw_text(ctx, "a farm game of sheep, swine and wolves", 506, 196, "sans-bold", 22, fill="#fff4d6",
              stroke_col="#2d1d0e", stroke=2)
    # a pig peeking over the sign
    paint_scaled(ctx, animals.pig_strip(2, True, frames=1).image(), 640, -2, 1.6)
    return c


def eyes_strip():
    frames = [1.0, 1.0, 0.45, 0.0, 0.45, 1.0]

    def f(ctx, i):
        open_ = frames[i]
        for cx in (16, 44):
            radial(ctx, cx, 12, 1, 12, [(0, "#fff27a", 0.55 * max(open_, 0.2)), (1, "#fff27a", 0.0)])
            ctx.rectangle(cx - 13, 0, 26, 24)
            ctx.fill()
            if open_ > 0:
                ellipse(ctx, cx, 12, 6, 4.2 * open_, angle=(0.25 if cx < 30 else -0.25))
                set_col(ctx, "#ffe21f")
                ctx.fill()
                ellipse(ctx, cx, 12, 1.4, 3.6 * open_)
                set_col(ctx, "#000000")
                ctx.fill()
            else:
                ctx.move_to(cx - 6, 12)
                ctx.line_to(cx + 6, 12)
                set_col(ctx, "#c8a800")
                ctx.set_line_width(1.5)
                ctx.stroke()
    return strip(60, 24, len(frames), f)


def splash_picture(lines, sub, seed):
    c = Canvas(W, H)
    ctx = c.ctx
    radial(ctx, W / 2, H / 2, 40, 620, [(0, "#2f5e2a"), (1, "#0f2410")])
    ctx.rectangle(0, 0, W, H)
    ctx.fill()
    # a barn-door emblem
    ctx.save()
    ctx.translate(W / 2 - 90, 150)
    poly(ctx, [(0, 70), (90, 0), (180, 70), (180, 220), (0, 220)])
    fill_stroke(ctx, "#b8322a", "#f4efe4", 6)
    ctx.rectangle(45, 110, 90, 110)
    fill_stroke(ctx, "#8e241e", "#f4efe4", 5)
    ctx.move_to(45, 110)
    ctx.line_to(135, 220)
    ctx.move_to(135, 110)
    ctx.line_to(45, 220)
    set_col(ctx, "#f4efe4")
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.restore()
    paint_scaled(ctx, animals.sheep_single(3, False, animals.WHITE, False).image(), W / 2 - 250, 300, 2.2)
    paint_scaled(ctx, animals.pig_strip(3, True, frames=1).image(), W / 2 + 110, 318, 2.2)
    y = 470
    for text, size in lines:
        w, h = draw_text(ctx, text, W / 2, y, "sans-bold", size, fill="#fff4d6", stroke_col="#0f2410", stroke=2)
        y += h + 14
    draw_text(ctx, sub, W / 2, H - 60, "sans", 18, fill="#cfe8c0")
    return c


# ---------------------------------------------------------------- general store

def general_store():
    c = Canvas(W, H)
    ctx = c.ctx
    # plank wall
    for i, x in enumerate(range(0, W, 64)):
        ctx.rectangle(x, 0, 64, H)
        set_col(ctx, ["#9a6a3a", "#8e6034", "#a3723f"][i % 3])
        ctx.fill()
        ctx.move_to(x + 0.5, 0)
        ctx.line_to(x + 0.5, H)
        set_col(ctx, "#5a3a1c")
        ctx.set_line_width(2)
        ctx.stroke()
    rng = noise_rng(71)
    for i in range(60):  # knots in the wood
        ellipse(ctx, rng.rand() * W, rng.rand() * H, 3 + rng.rand() * 3, 1.5 + rng.rand())
        set_col(ctx, "#6e4826", 0.7)
        ctx.fill()
    # shelves with jars and sacks, top right and top left
    for sx, sy, sw in ((40, 150, 200), (790, 120, 200)):
        for k in range(5):
            jx = sx + 12 + k * 38
            rounded_rect(ctx, jx, sy - 34, 26, 34, 5)
            fill_stroke(ctx, ["#e8c25a", "#c8e0f0", "#e07a5a", "#a8d080", "#f0e0b0"][k], "#3b2410", 2)
            ctx.rectangle(jx + 2, sy - 40, 22, 7)
            fill_stroke(ctx, "#6e4826", "#3b2410", 1.5)
        ctx.rectangle(sx, sy, sw, 10)
        fill_stroke(ctx, "#6e4826", "#2d1d0e", 2)
    # the store's name
    rounded_rect(ctx, 302, 30, 420, 100, 20)
    set_col(ctx, "#000000", 0.3)
    ctx.fill()
    rounded_rect(ctx, 296, 24, 420, 100, 20)
    linear(ctx, 0, 24, 0, 124, [(0, "#2f6a28"), (1, "#1d4a1a")])
    ctx.fill_preserve()
    set_col(ctx, "#f0dfa8")
    ctx.set_line_width(5)
    ctx.stroke()
    draw_text(ctx, "General Store", 506, 74, "serif-bold", 50, fill="#fff4d6", stroke_col="#0f2410", stroke=2)
    # the price list, where the items and their prices stand
    rounded_rect(ctx, 112, 232, 364, 460, 12)
    set_col(ctx, "#000000", 0.3)
    ctx.fill()
    rounded_rect(ctx, 106, 226, 364, 460, 12)
    linear(ctx, 0, 226, 0, 686, [(0, "#fff7de"), (1, "#f1ddb0")])
    ctx.fill_preserve()
    set_col(ctx, "#6b4a22")
    ctx.set_line_width(4)
    ctx.stroke()
    draw_text(ctx, "Upgrades for sale", 288, 262, "serif-bold", 26, fill="#5a2a0c")
    ctx.move_to(140, 286)
    ctx.line_to(436, 286)
    set_col(ctx, "#8a5a2b")
    ctx.set_line_width(2)
    ctx.stroke()
    for i in range(5):  # a dotted guide to each price
        y = 372 + 65 * i
        set_col(ctx, "#c9a77a")
        for x in range(196, 372, 8):
            ellipse(ctx, x, y, 1.1, 1.1)
            ctx.fill()
    draw_text(ctx, "Click an item to buy it", 288, 664, "sans", 15, fill="#6b4a22")
    # the cash sign
    rounded_rect(ctx, 672, 198, 268, 56, 10)
    linear(ctx, 0, 198, 0, 254, [(0, "#fff7de"), (1, "#f1ddb0")])
    ctx.fill_preserve()
    set_col(ctx, "#6b4a22")
    ctx.set_line_width(3)
    ctx.stroke()
    draw_text(ctx, "Cash:", 756, 236, "sans-bold", 22, fill="#3b2410", anchor="right")
    # the board where the descriptions are pinned
    rounded_rect(ctx, 566, 284, 388, 240, 10)
    linear(ctx, 0, 284, 0, 524, [(0, "#c8a06a"), (1, "#b48a52")])
    ctx.fill_preserve()
    set_col(ctx, "#5a3a1c")
    ctx.set_line_width(4)
    ctx.stroke()
    for i in range(120):
        ellipse(ctx, 572 + rng.rand() * 376, 290 + rng.rand() * 228, 1.2, 1.2)
        set_col(ctx, "#8e6a3a", 0.7)
        ctx.fill()
    draw_text(ctx, "Point at an item", 760, 390, "sans-bold", 22, fill="#4a2a10")
    draw_text(ctx, "to read what it does", 760, 420, "sans-bold", 22, fill="#4a2a10")
    # the way out
    draw_text(ctx, "Ready? On to the next level:", 716, 584, "sans-bold", 18, fill="#fff4d6", stroke_col="#2d1d0e",
              stroke=2)
    rounded_rect(ctx, 649, 600, 134, 58, 10)
    set_col(ctx, "#2d1d0e", 0.55)
    ctx.fill()
    # sacks of feed by the counter
    for sx, lab in ((820, "FEED"), (900, "SEED")):
        poly(ctx, [(sx, 690), (sx + 8, 610), (sx + 22, 598), (sx + 48, 598), (sx + 62, 610), (sx + 70, 690)])
        fill_stroke(ctx, "#e4d2a4", "#5a4426", 2.5)
        draw_text(ctx, lab, sx + 35, 650, "sans-bold", 13, fill="#7a3a1a")
    # the counter along the bottom
    ctx.rectangle(0, 697, W, H - 697)
    linear(ctx, 0, 697, 0, H, [(0, "#5a3a1c"), (1, "#2e1f10")])
    ctx.fill()
    ctx.move_to(0, 698)
    ctx.line_to(W, 698)
    set_col(ctx, "#a8743f")
    ctx.set_line_width(3)
    ctx.stroke()
    return c


def generate(out):
    save_png(out, "images/blackground.png", blackground())
    save_png(out, "images/backgroundTop.png", background_top())
    save_jpg(out, "images/backgroundBottom.jpg", background_bottom())
    save_png(out, "images/treetops.png", treetops())
    save_jpg(out, "images/titleBackground.jpg", title_background())
    save_png(out, "images/en/splash.png", logo_canvas())
    save_png(out, "images/wolf/wolf_eyes_splash.png", eyes_strip())
    animals.sprite_xml(out, "sprites/wolfSplash.xml",
                       [("images\\wolf\\wolf_eyes_splash.png", True, None, [60, 30, 3, 4, 3, 40])])
    save_jpg(out, "images/en/splash_publisher.jpg",
             splash_picture([("The pigs project", 54), ("presents", 30)], "a farm game for everyone", 81))
    save_jpg(out, "images/en/splash_developer.jpg",
             splash_picture([("Made on the farm", 54), ("by the pigs developers", 30)],
                            "pictures, sounds and music made by code; lettering in DejaVu", 82))
    save_jpg(out, "images/en/generalStore.jpg", general_store())
