"""Things on the pasture and small pieces of the interface: fences, mud, grass, the trough, the
tools, the bone, coins, markers, the corral and its pens, the charge gauges, speech bubbles,
the tips dialog pieces and the one-shot animations.
"""
import math

from .animals import sprite_xml
from .common import (Canvas, draw_text, ellipse, fill_stroke, linear, noise_rng, poly, radial,
                     rounded_rect, save_png, set_col, strip)

WOOD = "#b07a41"
WOOD_DARK = "#7a4f24"
WOOD_LINE = "#3f2710"
STEEL = "#aab4be"
STEEL_DARK = "#6d7781"
STEEL_LINE = "#2a3038"

FENCE_H = (96, 24)
FENCE_V = (16, 88)
MUD = (56, 34)
MUD_BIG = (112, 64)


# ---------------------------------------------------------------- fences

def fence_horizontal(metal):
    w, h = FENCE_H
    c = Canvas(w, h)
    ctx = c.ctx
    body, dark, line = (STEEL, STEEL_DARK, STEEL_LINE) if metal else (WOOD, WOOD_DARK, WOOD_LINE)
    # shadow on the grass
    ellipse(ctx, w / 2, h - 3, w / 2 - 2, 2.5)
    set_col(ctx, "#000000", 0.18)
    ctx.fill()
    for ry in (6, 14):  # rails
        rounded_rect(ctx, 2, ry, w - 4, 5, 2)
        fill_stroke(ctx, body, line, 1.4)
        if not metal:
            set_col(ctx, dark, 0.6)
            ctx.set_line_width(1)
            ctx.move_to(10, ry + 2.5)
            ctx.line_to(w - 14, ry + 2.5)
            ctx.stroke()
    for px in (4, w / 2 - 3, w - 10):  # posts
        if metal:
            rounded_rect(ctx, px, 1, 6, h - 3, 1.5)
            fill_stroke(ctx, STEEL_DARK, line, 1.4)
            for ry in (8.5, 16.5):
                ellipse(ctx, px + 3, ry, 1.2, 1.2)
                set_col(ctx, "#e8eef4")
                ctx.fill()
        else:
            poly(ctx, [(px, 3), (px + 3, 0.8), (px + 6, 3), (px + 6, h - 2), (px, h - 2)])
            fill_stroke(ctx, dark, line, 1.4)
    return c


def fence_vertical(metal):
    w, h = FENCE_V
    c = Canvas(w, h)
    ctx = c.ctx
    body, dark, line = (STEEL, STEEL_DARK, STEEL_LINE) if metal else (WOOD, WOOD_DARK, WOOD_LINE)
    ellipse(ctx, w / 2 + 1, h / 2, 4, h / 2 - 3)
    set_col(ctx, "#000000", 0.18)
    ctx.fill()
    for rx in (3, 9):  # rails running into the distance
        rounded_rect(ctx, rx, 5, 4, h - 10, 1.5)
        fill_stroke(ctx, body, line, 1.3)
    for py in (2, h / 2 - 7, h - 14):  # posts seen from the side
        if metal:
            rounded_rect(ctx, 2, py, w - 4, 12, 2)
            fill_stroke(ctx, STEEL_DARK, line, 1.4)
            ellipse(ctx, w / 2, py + 4, 1.3, 1.3)
            set_col(ctx, "#e8eef4")
            ctx.fill()
        else:
            rounded_rect(ctx, 2, py, w - 4, 12, 2)
            fill_stroke(ctx, dark, line, 1.4)
            ellipse(ctx, w / 2, py + 3, 3.5, 1.6)
            set_col(ctx, "#d9a767")
            ctx.fill()
    return c


# ---------------------------------------------------------------- mud, grass, trough

def mud(size, seed):
    w, h = size
    c = Canvas(w, h)
    ctx = c.ctx
    rng = noise_rng(seed)
    n = 14
    cx, cy = w / 2, h / 2
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        r = 0.78 + 0.2 * rng.rand()
        pts.append((cx + (w / 2 - 2) * r * math.cos(a), cy + (h / 2 - 2) * r * math.sin(a)))
    # smooth closed blob through the points
    ctx.move_to((pts[0][0] + pts[-1][0]) / 2, (pts[0][1] + pts[-1][1]) / 2)
    for i in range(n):
        p, q = pts[i], pts[(i + 1) % n]
        ctx.curve_to(p[0], p[1], p[0], p[1], (p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
    ctx.close_path()
    fill_stroke(ctx, "#6e4a28", "#442c14", 1.6)
    # wet shine and a few darker spots
    ellipse(ctx, cx - w * 0.12, cy - h * 0.12, w * 0.22, h * 0.13)
    set_col(ctx, "#9a7048", 0.8)
    ctx.fill()
    ellipse(ctx, cx - w * 0.16, cy - h * 0.16, w * 0.08, h * 0.05)
    set_col(ctx, "#c89e70", 0.8)
    ctx.fill()
    for i in range(4):
        ellipse(ctx, cx + (rng.rand() - 0.3) * w * 0.5, cy + (rng.rand() - 0.2) * h * 0.4, 2 + rng.rand() * 2.5,
                1.5 + rng.rand() * 1.5)
        set_col(ctx, "#573a1e", 0.9)
        ctx.fill()
    return c


def grass_patch():
    w, h = 60, 40
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 3, 10, w - 6, h - 13, 10)
    fill_stroke(ctx, "#4fa83a", "#245c17", 1.6)
    rng = noise_rng(7)
    for i in range(26):
        x = 6 + (w - 12) * (i + 0.5) / 26 + (rng.rand() - 0.5) * 2
        base = h - 5 - rng.rand() * 12
        top = 3 + rng.rand() * 9
        lean = (rng.rand() - 0.5) * 6
        ctx.move_to(x - 1.6, base)
        ctx.line_to(x + lean, top)
        ctx.line_to(x + 1.6, base)
        ctx.close_path()
        fill_stroke(ctx, ["#6cc24a", "#58b23c", "#7fd45a"][i % 3], "#245c17", 0.9)
    return c


def trough():
    w, h = 64, 34
    c = Canvas(w, h)
    ctx = c.ctx
    ellipse(ctx, w / 2, h - 3, w / 2 - 3, 3)
    set_col(ctx, "#000000", 0.2)
    ctx.fill()
    for lx in (8, w - 14):  # legs
        rounded_rect(ctx, lx, 16, 6, h - 18, 1.5)
        fill_stroke(ctx, WOOD_DARK, WOOD_LINE, 1.3)
    poly(ctx, [(2, 8), (w - 2, 8), (w - 8, 24), (8, 24)])
    fill_stroke(ctx, WOOD, WOOD_LINE, 1.6)
    ellipse(ctx, w / 2, 9, w / 2 - 3, 4.5)
    fill_stroke(ctx, "#9c7a3c", WOOD_LINE, 1.4)
    # slop: lumpy brown-green mash
    for i, (x, y, r) in enumerate(((18, 8, 4), (28, 7, 5), (38, 8, 4.5), (47, 8, 3.5), (23, 10, 3), (42, 10, 3))):
        ellipse(ctx, x, y, r, r * 0.6)
        set_col(ctx, ["#a88a3a", "#8f7a2e", "#b79a48"][i % 3])
        ctx.fill()
    set_col(ctx, WOOD_DARK)
    ctx.set_line_width(1)
    for y in (13.5, 18.5):
        ctx.move_to(8, y)
        ctx.line_to(w - 8, y)
        ctx.stroke()
    return c


# ---------------------------------------------------------------- tools

def shears(size=44):
    c = Canvas(size, size)
    ctx = c.ctx
    ctx.translate(size / 2, size / 2)
    ctx.rotate(-math.pi / 4)
    ctx.scale(size / 44.0 * 0.86, size / 44.0 * 0.86)
    ctx.translate(0, -1)
    for sgn in (-1, 1):  # two blades
        poly(ctx, [(-2 * sgn, -3), (-0.5 * sgn, -20), (2.5 * sgn, -19), (3 * sgn, 0)])
        fill_stroke(ctx, "#d7dde3", "#2b3138", 1.5)
    ellipse(ctx, 0, 0, 2.2, 2.2)
    fill_stroke(ctx, "#6d7781", "#2b3138", 1.1)
    for sgn in (-1, 1):  # handle loops
        ellipse(ctx, 6 * sgn, 12, 5.5, 7, angle=0.35 * sgn)
        set_col(ctx, "#2b3138")
        ctx.set_line_width(5.5)
        ctx.stroke_preserve()
        set_col(ctx, "#e03b2f")
        ctx.set_line_width(3.5)
        ctx.stroke()
    return c


def cleaver(size=44):
    c = Canvas(size, size)
    ctx = c.ctx
    ctx.translate(size / 2, size / 2)
    ctx.rotate(-0.6)
    ctx.scale(size / 44.0 * 0.84, size / 44.0 * 0.84)
    ctx.translate(-3, 1)
    rounded_rect(ctx, -3, 4, 6, 18, 2.5)  # handle
    fill_stroke(ctx, "#8a5a2b", "#2e1c0a", 1.5)
    for y in (9, 15):
        ellipse(ctx, 0, y, 1.1, 1.1)
        set_col(ctx, "#e6d3a8")
        ctx.fill()
    poly(ctx, [(-4, 5), (-5, -20), (13, -20), (14, -9), (4, 5)])  # broad blade
    fill_stroke(ctx, "#dfe5ea", "#2b3138", 1.6)
    poly(ctx, [(11, -19), (13, -19), (14, -9), (12, -8)])
    set_col(ctx, "#ffffff")
    ctx.fill()
    ellipse(ctx, 0, -14, 2, 2)
    set_col(ctx, "#2b3138")
    ctx.fill()
    return c


def rope(size=44):
    c = Canvas(size, size)
    ctx = c.ctx
    s = size / 44.0
    ctx.scale(s, s)
    ellipse(ctx, 24, 17, 15, 11, angle=-0.2)
    for col, lw in (("#5a3e1c", 5.5), ("#d8b36a", 3.5)):
        set_col(ctx, col)
        ctx.set_line_width(lw)
        ctx.stroke_preserve()
    ctx.new_path()
    for col, lw in (("#5a3e1c", 5.5), ("#d8b36a", 3.5)):  # the tail of the lasso
        ctx.move_to(12, 24)
        ctx.curve_to(6, 30, 14, 36, 5, 41)
        set_col(ctx, col)
        ctx.set_line_width(lw)
        ctx.stroke()
    set_col(ctx, "#8b6a32")
    ctx.set_line_width(1)
    for i in range(10):  # twist marks
        a = 2 * math.pi * i / 10
        x, y = 24 + 15 * math.cos(a), 17 + 11 * math.sin(a)
        ctx.move_to(x - 1, y - 1)
        ctx.line_to(x + 1, y + 1)
        ctx.stroke()
    rounded_rect(ctx, 9, 21, 6, 6, 2)  # knot
    fill_stroke(ctx, "#c49a50", "#5a3e1c", 1.2)
    return c


def bone(highlight):
    w, h = 40, 20
    c = Canvas(w, h)
    ctx = c.ctx

    def shape():
        for x in (6, w - 6):
            for y in (6, h - 6):
                ellipse(ctx, x, y, 5, 5)
        rounded_rect(ctx, 6, 6, w - 12, h - 12, 2)

    if highlight:
        shape()
        set_col(ctx, "#ffe14a")
        ctx.set_line_width(4)
        ctx.stroke()
    shape()
    set_col(ctx, "#fff9ea" if highlight else "#f1e6cc")
    ctx.fill()
    shape()
    set_col(ctx, "#c9792a" if highlight else "#7d6a45")
    ctx.set_line_width(1.4)
    ctx.stroke()
    rounded_rect(ctx, 6, 6, w - 12, h - 12, 2)
    set_col(ctx, "#fff9ea" if highlight else "#f1e6cc")
    ctx.fill()
    return c


# ---------------------------------------------------------------- markers and coins

def dollar():
    w, h = 64, 40
    c = Canvas(w, h)
    ctx = c.ctx
    ellipse(ctx, w / 2, h / 2 + 1, w / 2 - 2, h / 2 - 2)
    set_col(ctx, "#8a6a12")
    ctx.fill()
    ellipse(ctx, w / 2, h / 2 - 0.5, w / 2 - 2.5, h / 2 - 3)
    radial(ctx, w / 2 - 8, h / 2 - 8, 2, w / 2, [(0, "#fffbe0"), (1, "#f4d764")])
    ctx.fill_preserve()
    set_col(ctx, "#9b7a18")
    ctx.set_line_width(1.6)
    ctx.stroke()
    ellipse(ctx, w / 2, h / 2 - 0.5, w / 2 - 7, h / 2 - 7)
    set_col(ctx, "#d9b23c", 0.9)
    ctx.set_line_width(1.2)
    ctx.stroke()
    return c


def halo():
    w, h = 23, 9
    c = Canvas(w, h)
    ctx = c.ctx
    ellipse(ctx, w / 2, h / 2, w / 2 - 1.5, h / 2 - 1.5)
    set_col(ctx, "#fff3a0", 0.6)
    ctx.set_line_width(3.4)
    ctx.stroke_preserve()
    set_col(ctx, "#e6b800")
    ctx.set_line_width(1.8)
    ctx.stroke()
    return c


def highlight():
    w, h = 84, 60
    c = Canvas(w, h)
    ctx = c.ctx
    ellipse(ctx, w / 2, h / 2 + 8, w / 2 - 3, h / 2 - 12)
    radial(ctx, w / 2, h / 2 + 8, 4, w / 2, [(0, "#fff59a", 0.15), (0.75, "#fff59a", 0.35), (1, "#fff59a", 0.0)])
    ctx.fill()
    ellipse(ctx, w / 2, h / 2 + 8, w / 2 - 6, h / 2 - 14)
    set_col(ctx, "#ffe033", 0.95)
    ctx.set_line_width(2.4)
    ctx.stroke()
    return c


def no_sign():
    s = 36
    c = Canvas(s, s)
    ctx = c.ctx
    ellipse(ctx, s / 2, s / 2, s / 2 - 3, s / 2 - 3)
    set_col(ctx, "#ffffff", 0.55)
    ctx.fill_preserve()
    set_col(ctx, "#d21f1f")
    ctx.set_line_width(4.5)
    ctx.stroke()
    ctx.move_to(s / 2 - 10, s / 2 - 10)
    ctx.line_to(s / 2 + 10, s / 2 + 10)
    ctx.set_line_width(4.5)
    ctx.stroke()
    return c


def x_mark():
    s = 34
    c = Canvas(s, s)
    ctx = c.ctx
    for col, lw in (("#5a0000", 9), ("#e42222", 6)):
        ctx.move_to(6, 6)
        ctx.line_to(s - 6, s - 6)
        ctx.move_to(s - 6, 6)
        ctx.line_to(6, s - 6)
        set_col(ctx, col)
        ctx.set_line_width(lw)
        ctx.stroke()
    return c


def x2_badge():
    w, h = 32, 22
    c = Canvas(w, h)
    ctx = c.ctx
    n = 14
    pts = []
    for i in range(2 * n):
        a = math.pi * i / n
        r = 1.0 if i % 2 == 0 else 0.78
        pts.append((w / 2 + (w / 2 - 1) * r * math.cos(a), h / 2 + (h / 2 - 1) * r * math.sin(a)))
    poly(ctx, pts)
    fill_stroke(ctx, "#ffd92e", "#9a4b00", 1.2)
    draw_text(ctx, "x2", w / 2, h / 2, "sans-bold", 13, fill="#c81414")
    return c


# ---------------------------------------------------------------- one-shot animations

def popup_strip(draw_item, frames=8):
    """An item that pops up, rises and fades: frames 64x64."""
    def f(ctx, i):
        t = i / (frames - 1)
        scale = min(1.0, 0.55 + i * 0.18)
        alpha = 1.0 if i < frames - 3 else max(0.0, 1.0 - (i - (frames - 4)) * 0.3)
        ctx.save()
        ctx.translate(32, 40 - t * 14)
        ctx.scale(scale, scale)
        ctx.push_group()
        draw_item(ctx)
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(alpha)
        ctx.restore()
        if i in (1, 2, 3):  # sparkles
            for k, (dx, dy) in enumerate(((-24, -18), (22, -22), (18, 12))):
                r = 2 + (i + k) % 3
                ctx.move_to(32 + dx - r, 32 + dy)
                ctx.line_to(32 + dx + r, 32 + dy)
                ctx.move_to(32 + dx, 32 + dy - r)
                ctx.line_to(32 + dx, 32 + dy + r)
                set_col(ctx, "#fff7b0")
                ctx.set_line_width(1.6)
                ctx.stroke()
    return strip(64, 64, frames, f)


def draw_ham(ctx):
    # a roast ham on the bone, centred on the origin
    ctx.save()
    ctx.rotate(-0.5)
    rounded_rect(ctx, 8, -3, 14, 6, 3)
    fill_stroke(ctx, "#f6f0e0", "#6b5a3c", 1.3)
    for y in (-4.5, 4.5):
        ellipse(ctx, 23, y, 3.5, 3.5)
    fill_stroke(ctx, "#f6f0e0", "#6b5a3c", 1.3)
    ellipse(ctx, -4, 0, 16, 12)
    fill_stroke(ctx, "#c8552c", "#5a1f0a", 1.8)
    ellipse(ctx, -7, -3, 9, 6)
    set_col(ctx, "#e07a4a")
    ctx.fill()
    ellipse(ctx, -9, -5, 3, 2)
    set_col(ctx, "#ffd0a8")
    ctx.fill()
    ctx.restore()


def draw_sweater(ctx):
    body = [(-9, -12), (-3, -14), (3, -14), (9, -12), (19, -3), (14, 3), (10, -1), (10, 15), (-10, 15), (-10, -1),
            (-14, 3), (-19, -3)]
    poly(ctx, body)
    fill_stroke(ctx, "#f4f1e6", "#6b6657", 1.6)
    for y in (-4, 3, 10):  # knitted red stripes
        ctx.move_to(-9.5, y)
        ctx.line_to(9.5, y)
        set_col(ctx, "#d23a3a")
        ctx.set_line_width(2.4)
        ctx.stroke()
    ctx.move_to(-3, -14)
    ctx.curve_to(-2, -9, 2, -9, 3, -14)
    set_col(ctx, "#6b6657")
    ctx.set_line_width(1.4)
    ctx.stroke()


def red_arrow():
    def f(ctx, i):
        dx = [0, 3, 6, 3][i]
        poly(ctx, [(2 + dx, 9), (22 + dx, 9), (22 + dx, 2), (36 + dx, 14), (22 + dx, 26), (22 + dx, 19), (2 + dx, 19)])
        fill_stroke(ctx, "#e82020", "#600000", 1.8)
        poly(ctx, [(4 + dx, 10.5), (22 + dx, 10.5), (22 + dx, 13), (4 + dx, 13)])
        set_col(ctx, "#ff8a80", 0.8)
        ctx.fill()
    return strip(44, 28, 4, f)


# ---------------------------------------------------------------- corral and pens

def pen(kind):
    w, h = 84, 47
    c = Canvas(w, h)
    ctx = c.ctx
    floor = "#7a5330" if kind == "pig" else "#e3c56a"
    rounded_rect(ctx, 3, 6, w - 6, h - 9, 5)
    fill_stroke(ctx, floor, WOOD_LINE, 1.6)
    rng = noise_rng(3 if kind == "pig" else 4)
    if kind == "pig":
        for i in range(5):
            ellipse(ctx, 10 + rng.rand() * 60, 14 + rng.rand() * 24, 6 + rng.rand() * 5, 3 + rng.rand() * 2)
            set_col(ctx, "#5b3c20")
            ctx.fill()
    else:
        set_col(ctx, "#b89638")
        ctx.set_line_width(1)
        for i in range(22):
            x, y = 8 + rng.rand() * 66, 12 + rng.rand() * 28
            ctx.move_to(x, y)
            ctx.line_to(x + 4 + rng.rand() * 4, y + (rng.rand() - 0.5) * 3)
            ctx.stroke()
    # rails around the pen
    for y in (4, h - 5):
        rounded_rect(ctx, 1, y - 2, w - 2, 4, 2)
        fill_stroke(ctx, WOOD, WOOD_LINE, 1.2)
    for x in (2, w / 2 - 2, w - 6):
        rounded_rect(ctx, x, 0, 4, h, 1.5)
        fill_stroke(ctx, WOOD_DARK, WOOD_LINE, 1.2)
    # sign with the animal's head
    cx, cy = w / 2, h / 2 + 1
    ellipse(ctx, cx, cy, 15, 13)
    fill_stroke(ctx, "#fffaf0", WOOD_LINE, 1.6)
    if kind == "pig":
        ellipse(ctx, cx, cy + 1, 9, 8)
        fill_stroke(ctx, "#f8c8d0", "#a25566", 1.4)
        for sgn in (-1, 1):
            poly(ctx, [(cx + sgn * 4, cy - 6), (cx + sgn * 9, cy - 10), (cx + sgn * 8, cy - 3)])
            fill_stroke(ctx, "#e79aab", "#a25566", 1.1)
        ellipse(ctx, cx, cy + 3, 4, 3)
        fill_stroke(ctx, "#f3a5b5", "#a25566", 1.1)
        for sgn in (-1, 1):
            ellipse(ctx, cx + sgn * 1.4, cy + 3, 0.8, 1.1)
            set_col(ctx, "#7a3a48")
            ctx.fill()
            ellipse(ctx, cx + sgn * 3.5, cy - 2, 1.1, 1.2)
            set_col(ctx, "#1d1014")
            ctx.fill()
    else:
        for a in range(8):
            ang = 2 * math.pi * a / 8
            ellipse(ctx, cx + 8 * math.cos(ang), cy - 2 + 6 * math.sin(ang), 3.5, 3.5)
        fill_stroke(ctx, "#f7f5ee", "#8c8676", 1.0)
        ellipse(ctx, cx, cy + 2, 5.5, 7)
        fill_stroke(ctx, "#3a3430", "#17130f", 1.2)
        for sgn in (-1, 1):
            ellipse(ctx, cx + sgn * 8, cy, 4, 1.8, angle=sgn * 0.3)
            fill_stroke(ctx, "#5a4f47", "#17130f", 1.0)
            ellipse(ctx, cx + sgn * 2.3, cy, 1.2, 1.2)
            set_col(ctx, "#ffffff")
            ctx.fill()
    return c


def corral():
    w, h = 111, 150
    c = Canvas(w, h)
    ctx = c.ctx
    # trampled ground inside
    rounded_rect(ctx, 6, 26, w - 6, h - 34, 10)
    linear(ctx, 0, 26, 0, h, [(0, "#c9a26a"), (1, "#b48a52")])
    ctx.fill()
    rng = noise_rng(11)
    for i in range(40):
        ellipse(ctx, 10 + rng.rand() * (w - 16), 30 + rng.rand() * (h - 40), 1 + rng.rand() * 2, 0.8 + rng.rand())
        set_col(ctx, "#9c774a", 0.8)
        ctx.fill()
    # fence all around: back rails, side rails, front rails
    for y in (30, 40):
        rounded_rect(ctx, 4, y, w - 4, 4, 2)
        fill_stroke(ctx, WOOD, WOOD_LINE, 1.2)
    for y in (h - 18, h - 8):
        rounded_rect(ctx, 4, y, w - 4, 4, 2)
        fill_stroke(ctx, WOOD, WOOD_LINE, 1.2)
    for x in (6,):
        rounded_rect(ctx, x - 2, 34, 4, h - 44, 2)
        fill_stroke(ctx, WOOD, WOOD_LINE, 1.2)
    for x in (4, 36, 70, w - 6):
        rounded_rect(ctx, x, 24, 5, 20, 1.5)
        fill_stroke(ctx, WOOD_DARK, WOOD_LINE, 1.2)
        rounded_rect(ctx, x, h - 24, 5, 22, 1.5)
        fill_stroke(ctx, WOOD_DARK, WOOD_LINE, 1.2)
    rounded_rect(ctx, 2, 80, 5, 22, 1.5)
    fill_stroke(ctx, WOOD_DARK, WOOD_LINE, 1.2)
    # sign
    rounded_rect(ctx, 14, 1, w - 22, 20, 4)
    fill_stroke(ctx, "#8a5a2b", WOOD_LINE, 1.6)
    draw_text(ctx, "CORRAL", 14 + (w - 22) / 2, 11, "sans-bold", 12, fill="#fff4d6")
    return c


# ---------------------------------------------------------------- charge gauge

def thermometer_frame():
    w, h = 14, 74
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 1, 1, w - 2, h - 2, 5)
    set_col(ctx, "#1d2126")
    ctx.set_line_width(2.2)
    ctx.stroke()
    ctx.move_to(3.5, 6)  # glass shine
    ctx.line_to(3.5, h - 8)
    set_col(ctx, "#ffffff", 0.45)
    ctx.set_line_width(1.2)
    ctx.stroke()
    for y in range(10, h - 6, 8):
        ctx.move_to(w - 5, y)
        ctx.line_to(w - 2, y)
        set_col(ctx, "#1d2126", 0.8)
        ctx.set_line_width(1)
        ctx.stroke()
    return c


def flat(w, h, col):
    c = Canvas(w, h)
    rounded_rect(c.ctx, 0, 0, w, h, 2)
    set_col(c.ctx, col)
    c.ctx.fill()
    return c


def pump_button(state):
    w, h = 26, 40
    c = Canvas(w, h)
    ctx = c.ctx
    press = 4 if state == "down" else 0
    # pump cylinder
    rounded_rect(ctx, 7, 18, 12, h - 19, 3)
    fill_stroke(ctx, "#8d98a3", "#2a3038", 1.4)
    # rod and handle
    rounded_rect(ctx, 11.5, 8 + press, 3, 12, 1)
    fill_stroke(ctx, "#c4ccd4", "#2a3038", 1.1)
    top = {"normal": "#d83a2e", "hover": "#ff6a4a", "down": "#a6241b"}[state]
    rounded_rect(ctx, 2, 3 + press, w - 4, 8, 4)
    fill_stroke(ctx, top, "#4a0c08", 1.6)
    if state == "hover":
        rounded_rect(ctx, 2, 3 + press, w - 4, 8, 4)
        set_col(ctx, "#fff2a0", 0.9)
        ctx.set_line_width(1)
        ctx.stroke()
    draw_text(ctx, "+", w / 2, 29, "sans-bold", 13, fill="#ffffff", stroke_col="#2a3038", stroke=1)
    return c


# ---------------------------------------------------------------- icons of bought upgrades

def repellant_icon():
    s = 48
    c = Canvas(s, s)
    ctx = c.ctx
    rounded_rect(ctx, 13, 14, 22, 31, 5)
    fill_stroke(ctx, "#3aa05a", "#123a1f", 1.6)
    rounded_rect(ctx, 18, 6, 12, 9, 2)
    fill_stroke(ctx, "#d0d6dc", "#2a3038", 1.4)
    rounded_rect(ctx, 28, 7, 10, 4, 1.5)
    fill_stroke(ctx, "#d0d6dc", "#2a3038", 1.2)
    for i, (dx, dy) in enumerate(((42, 6), (44, 10), (42, 14))):
        ellipse(ctx, dx, dy, 1.4, 1.4)
        set_col(ctx, "#9fe0b0")
        ctx.fill()
    # label: a wolf head crossed out
    ellipse(ctx, 24, 30, 8.5, 8.5)
    fill_stroke(ctx, "#ffffff", "#123a1f", 1.2)
    poly(ctx, [(19, 27), (20, 22), (23, 26), (25, 26), (28, 22), (29, 27), (27, 33), (21, 33)])
    fill_stroke(ctx, "#80848e", "#26272c", 1.0)
    ctx.move_to(18, 36)
    ctx.line_to(30, 24)
    set_col(ctx, "#d21f1f")
    ctx.set_line_width(2)
    ctx.stroke()
    return c


def fence_icon():
    s = 48
    c = Canvas(s, s)
    ctx = c.ctx
    for y in (17, 29):
        rounded_rect(ctx, 3, y, s - 6, 5, 2)
        fill_stroke(ctx, STEEL, STEEL_LINE, 1.4)
    for x in (6, s / 2 - 3, s - 12):
        rounded_rect(ctx, x, 9, 6, 32, 1.5)
        fill_stroke(ctx, STEEL_DARK, STEEL_LINE, 1.4)
        for y in (19.5, 31.5):
            ellipse(ctx, x + 3, y, 1.1, 1.1)
            set_col(ctx, "#eef3f7")
            ctx.fill()
    return c


# ---------------------------------------------------------------- speech bubbles

BUBBLE = "#fffdf4"
BUBBLE_LINE = "#3a3226"
BOX_W = 250
POINTER_W = 55
TOP_H, BOTTOM_H = 24, 14


def bubble_piece(part, pointer):
    """One piece of the tutorial bubble. pointer: 'none', 'left' or 'right'."""
    w = BOX_W + (POINTER_W if pointer != "none" else 0)
    h = {"top": TOP_H, "middle": 1, "bottom": BOTTOM_H}[part]
    x0 = POINTER_W if pointer == "left" else 0
    c = Canvas(w, h)
    ctx = c.ctx
    lw = 2.0
    r = 10
    if part == "middle":
        ctx.rectangle(x0, 0, BOX_W, 1)
        set_col(ctx, BUBBLE_LINE)
        ctx.fill()
        ctx.rectangle(x0 + lw, 0, BOX_W - 2 * lw, 1)
        set_col(ctx, BUBBLE)
        ctx.fill()
        return c
    # a box taller than the piece, clipped: its rounded corners fall into this piece
    if part == "top":
        rounded_rect(ctx, x0 + lw / 2, lw / 2, BOX_W - lw, h + 2 * r, r)
    else:
        rounded_rect(ctx, x0 + lw / 2, -2 * r, BOX_W - lw, h + 2 * r - lw / 2, r)
    fill_stroke(ctx, BUBBLE, BUBBLE_LINE, lw)
    if part == "top" and pointer != "none":
        ty = TOP_H / 2 + 1
        if pointer == "right":
            base = BOX_W - lw
            tip = w - 1
        else:
            base = x0 + lw
            tip = 1
        poly(ctx, [(base, ty - 7), (tip, ty), (base, ty + 7)], close=False)
        set_col(ctx, BUBBLE)
        ctx.fill_preserve()
        set_col(ctx, BUBBLE_LINE)
        ctx.set_line_width(lw)
        ctx.stroke()
        # reopen the box edge where the pointer joins it
        ctx.rectangle(min(base, base - 2 * (1 if pointer == "right" else -1)) - 1, ty - 6, 3, 12)
        set_col(ctx, BUBBLE)
        ctx.fill()
    return c


def bubble_single():
    w, h = 126, 34
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 1, 1, w - 2, 26, 9)
    fill_stroke(ctx, BUBBLE, BUBBLE_LINE, 2)
    poly(ctx, [(22, 25), (18, h - 1), (34, 25)], close=False)
    set_col(ctx, BUBBLE)
    ctx.fill_preserve()
    set_col(ctx, BUBBLE_LINE)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.rectangle(23, 23, 10, 3)
    set_col(ctx, BUBBLE)
    ctx.fill()
    return c


# ---------------------------------------------------------------- dialog pieces

def overlay():
    w, h = 1024, 768
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 6, 6, w - 12, h - 12, 48)
    set_col(ctx, "#10200f", 0.80)
    ctx.fill_preserve()
    set_col(ctx, "#f0dfa8", 0.95)
    ctx.set_line_width(10)
    ctx.stroke()
    rounded_rect(ctx, 22, 22, w - 44, h - 44, 36)
    set_col(ctx, "#f0dfa8", 0.35)
    ctx.set_line_width(4)
    ctx.stroke()
    return c


def underline():
    c = Canvas(56, 4)
    rounded_rect(c.ctx, 0, 0, 56, 4, 2)
    set_col(c.ctx, "#ffe14a")
    c.ctx.fill()
    return c


def checkbox(checked):
    w, h = 150, 28
    c = Canvas(w, h)
    ctx = c.ctx
    rounded_rect(ctx, 2, 3, 22, 22, 4)
    fill_stroke(ctx, "#ffffff", "#1f2a1a", 2)
    if checked:
        for col, lw in (("#0d3d0d", 5.5), ("#2fb52f", 3.5)):
            ctx.move_to(6, 14)
            ctx.line_to(11.5, 20)
            ctx.line_to(21, 6)
            set_col(ctx, col)
            ctx.set_line_width(lw)
            ctx.stroke()
    draw_text(ctx, "Show tips", 32, h / 2, "sans-bold", 16, fill="#ffffff", stroke_col="#1f2a1a", stroke=2,
              anchor="left")
    return c


def small_button(text, w, h, base, hover, size=14):
    c = Canvas(w, h)
    ctx = c.ctx
    top, bottom = base
    if hover:
        top, bottom = hover
    rounded_rect(ctx, 1, 1, w - 2, h - 2, 7)
    linear(ctx, 0, 0, 0, h, [(0, top), (1, bottom)])
    ctx.fill_preserve()
    set_col(ctx, "#1b1b1b")
    ctx.set_line_width(2)
    ctx.stroke()
    if hover:
        rounded_rect(ctx, 3, 3, w - 6, h - 6, 5)
        set_col(ctx, "#fff3a0", 0.9)
        ctx.set_line_width(1.5)
        ctx.stroke()
    draw_text(ctx, text, w / 2, h / 2, "sans-bold", size, fill="#ffffff", stroke_col="#1b1b1b", stroke=1,
              maxw=w - 8, maxh=h - 6)
    return c


def generate(out):
    save_png(out, "images/fenceHorizontal.png", fence_horizontal(False))
    save_png(out, "images/fenceVertical.png", fence_vertical(False))
    save_png(out, "images/fenceHorizontal_metal.png", fence_horizontal(True))
    save_png(out, "images/fenceVertical_metal.png", fence_vertical(True))
    for i in (1, 2, 3):
        save_png(out, "images/mud_%d.png" % i, mud(MUD, 100 + i))
    save_png(out, "images/mud_big.png", mud(MUD_BIG, 200))
    save_png(out, "images/grass.png", grass_patch())
    save_png(out, "images/slop.png", trough())
    save_png(out, "images/shears.png", shears())
    save_png(out, "images/cleaver.png", cleaver())
    save_png(out, "images/rope.png", rope())
    save_png(out, "images/dog/bone.png", bone(False))
    save_png(out, "images/dog/boneHighlight.png", bone(True))
    save_png(out, "images/dollar.png", dollar())
    save_png(out, "images/halo.png", halo())
    save_png(out, "images/highlight.png", highlight())
    save_png(out, "images/no.png", no_sign())
    save_png(out, "images/x.png", x_mark())
    save_png(out, "images/toolbar/x2.png", x2_badge())
    save_png(out, "images/meat_anim.png", popup_strip(draw_ham))
    save_png(out, "images/sweater_anim.png", popup_strip(draw_sweater))
    save_png(out, "images/redarrow.png", red_arrow())
    # one-animation definitions: the sprite keeps the constructor's image and is cut into these frames
    sprite_xml(out, "sprites/meat.xml", [("images\\meat_anim.png", False, 1, [4] * 8)])
    sprite_xml(out, "sprites/sweater.xml", [("images\\sweater_anim.png", False, 1, [4] * 8)])
    sprite_xml(out, "sprites/redarrow.xml", [("images\\redarrow.png", True, None, [5] * 4)])
    save_png(out, "images/pigPen.png", pen("pig"))
    save_png(out, "images/sheepPen.png", pen("sheep"))
    save_png(out, "images/corral.png", corral())
    save_png(out, "images/thermometer/thermometer.png", thermometer_frame())
    save_png(out, "images/thermometer/thermometerRed.png", flat(13, 70, "#ffffff"))
    save_png(out, "images/thermometer/thermometerFillBackground.png", flat(13, 70, "#2b2e33"))
    save_png(out, "images/thermometer/thermometerButton.png", pump_button("normal"))
    save_png(out, "images/thermometer/thermometerButtonHover.png", pump_button("hover"))
    save_png(out, "images/thermometer/thermometerButtonDown.png", pump_button("down"))
    save_png(out, "images/wolfRepellant.png", repellant_icon())
    save_png(out, "images/fenceItemIcon.png", fence_icon())
    # the right-hand middle and bottom serve both the plain bubble and the one pointing right
    for part in ("middle", "bottom"):
        save_png(out, "images/callout/callout_%s_left.png" % part, bubble_piece(part, "left"))
        save_png(out, "images/callout/callout_%s_right.png" % part, bubble_piece(part, "none"))
    save_png(out, "images/callout/callout_top_none.png", bubble_piece("top", "none"))
    save_png(out, "images/callout/callout_top_left.png", bubble_piece("top", "left"))
    save_png(out, "images/callout/callout_top_right.png", bubble_piece("top", "right"))
    save_png(out, "images/callout/callout_singleLine.png", bubble_single())
    save_png(out, "images/blank.png", Canvas(412, 170))
    save_png(out, "images/overlay.png", overlay())
    save_png(out, "images/underline.png", underline())
    save_png(out, "images/checkbox_unchecked.png", checkbox(False))
    save_png(out, "images/checkbox_checked.png", checkbox(True))
    green = ("#5cc04a", "#2e7d22")
    green_h = ("#8de07a", "#3f9a30")
    red = ("#e8574a", "#a3261c")
    red_h = ("#ff8a7a", "#c23a2e")
    save_png(out, "images/OKButtonTutorial.png", small_button("OK", 64, 32, green, None, 17))
    save_png(out, "images/OKButtonTutorialHover.png", small_button("OK", 64, 32, green, green_h, 17))
    save_png(out, "images/en/OKButtonTutorial.png", small_button("OK", 46, 26, green, None))
    save_png(out, "images/en/OKButtonTutorialHover.png", small_button("OK", 46, 26, green, green_h))
    save_png(out, "images/en/NoButtonTutorial.png", small_button("No", 46, 26, red, None))
    save_png(out, "images/en/NoButtonTutorialHover.png", small_button("No", 46, 26, red, red_h))
