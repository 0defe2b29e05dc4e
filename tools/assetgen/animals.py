"""The animals: sheep (white and black), pigs, wolves and the dog, as frame strips and their
sprite definitions. Every drawing function draws the animal facing left in its frame box;
right-facing strips are mirror images.
"""
import math

from .common import ellipse, fill_stroke, mirrored, poly, save_png, set_col, strip


def leg(ctx, x0, y0, x1, y1, width, col, hoof=None, outline="#222222"):
    ctx.set_line_cap(1)  # round
    set_col(ctx, outline)
    ctx.set_line_width(width + 2)
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    ctx.stroke()
    set_col(ctx, col)
    ctx.set_line_width(width)
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    ctx.stroke()
    if hoof:
        set_col(ctx, hoof)
        ctx.set_line_width(width)
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1
        ctx.move_to(x1 - dx / n * 2.5, y1 - dy / n * 2.5)
        ctx.line_to(x1, y1)
        ctx.stroke()


def swing(phase, amp):
    """Leg offsets of the two diagonal pairs in a 4-frame walk."""
    return [amp, 0, -amp, 0][phase], [-amp, 0, amp, 0][phase]


def bob(phase):
    return [0, -1, 0, -1][phase]


# ---------------------------------------------------------------- sheep

SHEEP_SIZES = {1: (56, 40), 2: (60, 44), 3: (66, 48)}
WHITE = {"wool": "#f7f5ee", "wool_line": "#8c8676", "shade": "#dedad0", "shorn": "#efd9c7",
         "shorn_line": "#9b7f6c", "face": "#3a3430", "face_line": "#17130f", "leg": "#3a3430",
         "ear": "#5a4f47"}
BLACK = {"wool": "#44424a", "wool_line": "#141317", "shade": "#35333a", "shorn": "#6d6068",
         "shorn_line": "#231d21", "face": "#1e1b1c", "face_line": "#000000", "leg": "#1e1b1c",
         "ear": "#2e2a2b"}


def wool_blob(ctx, cx, cy, rx, ry, bump, col, line, shade):
    """A fluffy body: a ring of bumps around an ellipse, outlined, with a soft shade below."""
    n = max(8, int(2 * math.pi * max(rx, ry) / (bump * 1.25)))
    pts = [(cx + rx * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n))
           for i in range(n)]
    for x, y in pts:  # outline pass
        ellipse(ctx, x, y, bump + 1.2, bump + 1.2)
    ellipse(ctx, cx, cy, rx + 1.2, ry + 1.2)
    set_col(ctx, line)
    ctx.fill()
    for x, y in pts:
        ellipse(ctx, x, y, bump, bump)
    ellipse(ctx, cx, cy, rx, ry)
    set_col(ctx, col)
    ctx.fill()
    ellipse(ctx, cx + 1, cy + ry * 0.55, rx * 0.85, ry * 0.35)
    set_col(ctx, shade, 0.8)
    ctx.fill()
    # a few curls
    set_col(ctx, line, 0.45)
    ctx.set_line_width(1.0)
    for i in range(0, n, 3):
        x, y = cx + rx * 0.55 * math.cos(2 * math.pi * i / n + 0.4), cy + ry * 0.45 * math.sin(2 * math.pi * i / n + 0.4)
        ctx.new_sub_path()
        ctx.arc(x, y, bump * 0.45, 0.3, 2.6)
        ctx.stroke()


def sheep_frame(ctx, size, stage, phase, grazing, pal):
    w, h = size
    ground = h - 1.5
    b = 0 if grazing else bob(phase)
    # body geometry per stage
    rx, ry, bump = {1: (16, 9, 3.0), 2: (18.5, 11, 4.2), 3: (21.5, 13, 5.4)}[stage]
    bx = w * 0.57
    by = ground - 11 - ry + b
    # legs
    sa, sb = (0, 0) if grazing else swing(phase, 3.5)
    hip = by + ry * 0.6
    leg_w = 3.0
    legs = [(bx - rx * 0.55, sa), (bx + rx * 0.62, sb), (bx - rx * 0.30, sb), (bx + rx * 0.88, sa)]
    for i, (lx, s) in enumerate(legs):
        col = pal["leg"] if i < 2 else "#2a2522" if pal is WHITE else "#0e0c0d"
        leg(ctx, lx, hip, lx + s, ground, leg_w, col, outline=pal["face_line"])
    # tail
    ellipse(ctx, bx + rx + 2, by - ry * 0.3, 3.5, 3)
    fill_stroke(ctx, pal["wool"] if stage > 1 else pal["shorn"], pal["wool_line"], 1.2)
    # head
    if grazing:
        hx, hy = bx - rx - 4, ground - 7 + [0, 1, 2, 1][phase]
        angle = -1.05
    else:
        hx, hy = 11.5, by - ry * 0.55 - 2 + (0 if stage == 1 else -1)
        hy = min(hy, h * 0.36) + b
        angle = -0.35
    # neck, drawn before the body so that the body hides its root
    nx0, ny0 = bx - rx * 0.45, by - ry * 0.2
    for col, lw in ((pal["face_line"], 10.5), (pal["shorn"] if stage == 1 else pal["wool"], 8)):
        ctx.move_to(nx0, ny0)
        ctx.line_to(hx + 3, hy + 1)
        set_col(ctx, col)
        ctx.set_line_width(lw)
        ctx.stroke()
    # body
    if stage == 1:
        ellipse(ctx, bx, by, rx + 1, ry + 1)
        fill_stroke(ctx, pal["shorn"], pal["shorn_line"], 1.5)
        # short stubble of new wool
        set_col(ctx, pal["shorn_line"], 0.35)
        ctx.set_line_width(1)
        for i in range(6):
            x = bx - rx * 0.6 + i * rx * 0.24
            ctx.move_to(x, by - ry * 0.4)
            ctx.line_to(x + 1.5, by - ry * 0.4 + 2)
            ctx.stroke()
    else:
        wool_blob(ctx, bx, by, rx, ry, bump, pal["wool"], pal["wool_line"], pal["shade"])
    # ear behind the head
    ellipse(ctx, hx + 6, hy - 4, 5, 2.2, angle=-0.6 if not grazing else 0.5)
    fill_stroke(ctx, pal["ear"], pal["face_line"], 1.2)
    ellipse(ctx, hx, hy, 5.5, 7.5, angle=angle)
    fill_stroke(ctx, pal["face"], pal["face_line"], 1.4)
    if stage > 1 and not grazing:  # wool tuft on the head
        for dx in (-1, 2.5, 5.5):
            ellipse(ctx, hx + dx + 1, hy - 6.5, 2.6, 2.2)
        fill_stroke(ctx, pal["wool"], pal["wool_line"], 1.0)
    # eye
    if grazing:
        ex, ey = hx + 2.5, hy - 2.0
    else:
        ex, ey = hx - 1.5, hy - 2.2
    ellipse(ctx, ex, ey, 1.9, 1.9)
    set_col(ctx, "#ffffff")
    ctx.fill()
    ellipse(ctx, ex - 0.5, ey, 1.0, 1.1)
    set_col(ctx, "#000000")
    ctx.fill()
    if grazing:  # a tuft of grass at the mouth
        gx = hx - 5
        for i, (dx, hh) in enumerate(((-3, 6), (-1, 8), (1, 6), (3, 7))):
            ctx.move_to(gx + dx, ground)
            ctx.line_to(gx + dx + (1 if i % 2 else -1), ground - hh + [0, 1, 2, 1][phase])
        set_col(ctx, "#2f7d1f")
        ctx.set_line_width(1.6)
        ctx.stroke()


def sheep_strip(stage, grazing, pal, right):
    size = SHEEP_SIZES[stage]
    draw = lambda ctx, i: sheep_frame(ctx, size, stage, i, grazing, pal)
    if right:
        draw = mirrored(draw, size[0])
    return strip(size[0], size[1], 4, draw)


def sheep_single(stage, grazing, pal, right):
    size = SHEEP_SIZES[stage]
    draw = lambda ctx, i: sheep_frame(ctx, size, stage, 0, grazing, pal)
    if right:
        draw = mirrored(draw, size[0])
    return strip(size[0], size[1], 1, draw)


# ---------------------------------------------------------------- pig

PIG_SIZES = {1: (48, 32), 2: (56, 38), 3: (66, 46)}
PIG = {"skin": "#f8c8d0", "line": "#a25566", "dark": "#e79aab", "snout": "#f3a5b5", "hoof": "#8a4b58"}


def pig_frame(ctx, size, stage, phase):
    w, h = size
    ground = h - 1.5
    b = bob(phase)
    rx, ry = {1: (14, 8.5), 2: (18, 11.5), 3: (23.5, 16)}[stage]
    bx = w * 0.55
    by = ground - 6 - ry + b + (2 if stage == 3 else 0)
    sa, sb = swing(phase, 2.5)
    hip = by + ry * 0.55
    lw = 3.5 + stage * 0.6
    for i, (lx, s) in enumerate([(bx - rx * 0.55, sa), (bx + rx * 0.6, sb),
                                 (bx - rx * 0.25, sb), (bx + rx * 0.85, sa)]):
        leg(ctx, lx, hip, lx + s, ground, lw, PIG["dark"] if i >= 2 else PIG["skin"], hoof=PIG["hoof"],
            outline=PIG["line"])
    # curly tail
    tx, ty = bx + rx - 1, by - ry * 0.35
    ctx.move_to(tx, ty)
    ctx.curve_to(tx + 6, ty - 5, tx + 8, ty + 2, tx + 4, ty + 1)
    ctx.curve_to(tx + 1, ty, tx + 4, ty - 4, tx + 7, ty - 5)
    set_col(ctx, PIG["line"])
    ctx.set_line_width(1.6)
    ctx.stroke()
    # body
    ellipse(ctx, bx, by, rx, ry)
    fill_stroke(ctx, PIG["skin"], PIG["line"], 1.6)
    ellipse(ctx, bx + 1, by + ry * 0.5, rx * 0.8, ry * 0.3)
    set_col(ctx, PIG["dark"], 0.5)
    ctx.fill()
    # head
    hr = {1: 8.0, 2: 9.5, 3: 11.0}[stage]
    hx, hy = bx - rx - hr * 0.25, by - ry * 0.25
    hx = max(hx, hr + 4.5)
    ellipse(ctx, hx, hy, hr, hr * 0.92)
    fill_stroke(ctx, PIG["skin"], PIG["line"], 1.6)
    # ear flopping forward
    poly(ctx, [(hx + hr * 0.1, hy - hr * 0.75), (hx + hr * 0.85, hy - hr * 0.9), (hx - hr * 0.45, hy - hr * 0.15)])
    fill_stroke(ctx, PIG["dark"], PIG["line"], 1.3)
    # snout
    sx, sy = hx - hr * 0.95, hy + hr * 0.2
    ellipse(ctx, sx, sy, hr * 0.38, hr * 0.5)
    fill_stroke(ctx, PIG["snout"], PIG["line"], 1.4)
    for dy in (-0.18, 0.18):
        ellipse(ctx, sx - 0.5, sy + hr * dy, 0.9, 1.3)
        set_col(ctx, "#7a3a48")
        ctx.fill()
    # eye
    ellipse(ctx, hx - hr * 0.3, hy - hr * 0.3, 1.5, 1.7)
    set_col(ctx, "#1d1014")
    ctx.fill()
    # smile
    ctx.move_to(sx + hr * 0.35, sy + hr * 0.55)
    ctx.curve_to(sx + hr * 0.6, sy + hr * 0.75, sx + hr * 0.9, sy + hr * 0.6, sx + hr * 1.0, sy + hr * 0.4)
    set_col(ctx, PIG["line"])
    ctx.set_line_width(1.1)
    ctx.stroke()


def pig_strip(stage, right, frames=4):
    size = PIG_SIZES[stage]
    draw = lambda ctx, i: pig_frame(ctx, size, stage, i if frames > 1 else 0)
    if right:
        draw = mirrored(draw, size[0])
    return strip(size[0], size[1], frames, draw)


# ---------------------------------------------------------------- wolf

WOLF_SIZE = (64, 44)
WOLF = {"fur": "#80848e", "line": "#26272c", "belly": "#c8cacf", "dark": "#5b5e66", "eye": "#ffd21f",
        "nose": "#111111"}


def wolf_side(ctx, phase, eating=False, w=64, h=44):
    ground = h - 1.5
    stretch = [1.0, 0.0, -1.0, 0.0][phase]
    b = [0, -2, 0, -1][phase] if not eating else 0
    bx, by = 36, ground - 17 + b
    rx, ry = 17, 8
    # tail, bushy, streaming back
    ctx.move_to(bx + rx - 2, by - 3)
    ctx.curve_to(bx + rx + 6, by - 8 - stretch * 2, bx + rx + 11, by - 4, w - 2, by - 9 - stretch * 3)
    ctx.curve_to(bx + rx + 10, by + 1, bx + rx + 4, by + 1, bx + rx - 2, by + 3)
    ctx.close_path()
    fill_stroke(ctx, WOLF["dark"], WOLF["line"], 1.4)
    # legs: a gallop, front and back pairs reaching out and gathering in
    hip = by + 4
    front = bx - rx * 0.6
    back = bx + rx * 0.6
    if eating:
        pairs = [(front, -2), (front + 4, 1), (back, 0), (back + 4, 2)]
    else:
        pairs = [(front, -7 * stretch - 1), (front + 4, -4 * stretch + 2), (back, 6 * stretch), (back + 4, 3 * stretch + 3)]
    for i, (lx, s) in enumerate(pairs):
        leg(ctx, lx, hip, lx + s, ground, 3.2, WOLF["dark"] if i % 2 == 0 else WOLF["fur"], outline=WOLF["line"])
    # body
    ellipse(ctx, bx, by, rx, ry)
    fill_stroke(ctx, WOLF["fur"], WOLF["line"], 1.6)
    ellipse(ctx, bx - 2, by + 4, rx * 0.7, 3)
    set_col(ctx, WOLF["belly"], 0.9)
    ctx.fill()
    # neck ruff and head
    if eating:
        hx, hy = 15, ground - 9 + [0, 2, 0, 2][phase]
        tilt = 0.55
    else:
        hx, hy = 14, by - 7
        tilt = 0.0
    ctx.save()
    ctx.translate(hx, hy)
    ctx.rotate(-tilt)
    # neck
    ctx.move_to(6, -4)
    ctx.line_to(bx - hx - 8, by - hy - 5)
    ctx.line_to(bx - hx - 6, by - hy + 6)
    ctx.line_to(5, 6)
    ctx.close_path()
    ctx.restore()
    fill_stroke(ctx, WOLF["fur"], WOLF["line"], 1.4)
    ctx.save()
    ctx.translate(hx, hy)
    ctx.rotate(-tilt)
    # ears: tall and pointed
    poly(ctx, [(2, -5), (6, -15), (9, -4)])
    fill_stroke(ctx, WOLF["dark"], WOLF["line"], 1.3)
    poly(ctx, [(6, -5), (11, -14), (12, -3)])
    fill_stroke(ctx, WOLF["fur"], WOLF["line"], 1.3)
    # skull and long snout
    jaw = [0, 3, 0, 3][phase] if eating else 0
    poly(ctx, [(-12, 1), (-3, -5), (6, -6), (11, -1), (9, 6), (0, 6), (-10, 4 + jaw)])
    fill_stroke(ctx, WOLF["fur"], WOLF["line"], 1.5)
    poly(ctx, [(-10, 4 + jaw), (-1, 5), (4, 7), (-4, 7 + jaw)])
    fill_stroke(ctx, WOLF["belly"], WOLF["line"], 1.1)
    ellipse(ctx, -12, 1, 2.2, 1.8)
    set_col(ctx, WOLF["nose"])
    ctx.fill()
    # fierce yellow eye with a brow
    ellipse(ctx, 1.5, -2.5, 2.4, 1.6, angle=-0.3)
    set_col(ctx, WOLF["eye"])
    ctx.fill()
    ellipse(ctx, 1.0, -2.5, 0.9, 1.2)
    set_col(ctx, "#000000")
    ctx.fill()
    ctx.move_to(-2, -5.5)
    ctx.line_to(4, -3.8)
    set_col(ctx, WOLF["line"])
    ctx.set_line_width(1.3)
    ctx.stroke()
    if not eating:  # white fangs
        poly(ctx, [(-8, 3.3), (-7, 5.8), (-6, 3.6)])
        set_col(ctx, "#ffffff")
        ctx.fill()
    ctx.restore()
    if eating:  # tufts of wool flying off
        for i, (dx, dy) in enumerate(((-6, -6), (-2, -12), (4, -8))):
            k = (phase + i) % 4
            ellipse(ctx, hx + dx - k, hy + dy - k * 2, 3 - k * 0.4, 2.5 - k * 0.3)
            fill_stroke(ctx, "#ffffff", "#8c8676", 1.0)


def wolf_front(ctx, phase, lurk=False, w=64, h=44):
    """Facing the player (walking down), or peeking out of the woods (lurk)."""
    ground = h - 1.5
    cx = w / 2
    sa, sb = swing(phase, 2)
    b = bob(phase)
    if not lurk:
        # legs
        for lx, s in ((cx - 7, sa), (cx + 7, sb)):
            leg(ctx, lx, ground - 14, lx, ground + min(0, s), 4, WOLF["fur"], outline=WOLF["line"])
        # chest
        ellipse(ctx, cx, ground - 17 + b, 12, 9)
        fill_stroke(ctx, WOLF["fur"], WOLF["line"], 1.5)
        ellipse(ctx, cx, ground - 15 + b, 6, 6)
        set_col(ctx, WOLF["belly"])
        ctx.fill()
        hy = ground - 28 + b
    else:
        hy = h / 2 + 3 + [0, 1, 0, -1][phase]
        cx += [0, 1, 0, -1][phase]
    # ears
    for sgn in (-1, 1):
        poly(ctx, [(cx + sgn * 4, hy - 8), (cx + sgn * 11, hy - 19), (cx + sgn * 12, hy - 4)])
        fill_stroke(ctx, WOLF["dark"], WOLF["line"], 1.4)
        poly(ctx, [(cx + sgn * 6.5, hy - 8), (cx + sgn * 10.5, hy - 15), (cx + sgn * 10.5, hy - 6)])
        set_col(ctx, "#d9a0a0")
        ctx.fill()
    # head
    poly(ctx, [(cx - 13, hy - 6), (cx - 8, hy - 11), (cx + 8, hy - 11), (cx + 13, hy - 6),
               (cx + 11, hy + 3), (cx + 4, hy + 10), (cx - 4, hy + 10), (cx - 11, hy + 3)])
    fill_stroke(ctx, WOLF["fur"], WOLF["line"], 1.5)
    # muzzle
    ellipse(ctx, cx, hy + 5, 5.5, 5)
    fill_stroke(ctx, WOLF["belly"], WOLF["line"], 1.1)
    ellipse(ctx, cx, hy + 2.5, 2.4, 1.7)
    set_col(ctx, WOLF["nose"])
    ctx.fill()
    # eyes: glowing when lurking
    for sgn in (-1, 1):
        if lurk:
            ellipse(ctx, cx + sgn * 6, hy - 4, 4.5, 3.2)
            set_col(ctx, "#fff066", 0.35)
            ctx.fill()
        ellipse(ctx, cx + sgn * 6, hy - 4, 2.6, 1.8, angle=sgn * 0.35)
        set_col(ctx, WOLF["eye"])
        ctx.fill()
        ellipse(ctx, cx + sgn * 6, hy - 4, 0.9, 1.5)
        set_col(ctx, "#000000")
        ctx.fill()
        ctx.move_to(cx + sgn * 2, hy - 7)
        ctx.line_to(cx + sgn * 9, hy - 6)
        set_col(ctx, WOLF["line"])
        ctx.set_line_width(1.2)
        ctx.stroke()


def wolf_back(ctx, phase, w=64, h=44):
    ground = h - 1.5
    cx = w / 2
    sa, sb = swing(phase, 2)
    b = bob(phase)
    for lx, s in ((cx - 8, sa), (cx + 8, sb)):
        leg(ctx, lx, ground - 12, lx, ground + min(0, s), 4, WOLF["dark"], outline=WOLF["line"])
    ellipse(ctx, cx, ground - 17 + b, 13, 10)
    fill_stroke(ctx, WOLF["fur"], WOLF["line"], 1.5)
    hy = ground - 30 + b
    for sgn in (-1, 1):
        poly(ctx, [(cx + sgn * 3, hy - 4), (cx + sgn * 9, hy - 14), (cx + sgn * 11, hy)])
        fill_stroke(ctx, WOLF["dark"], WOLF["line"], 1.4)
    ellipse(ctx, cx, hy + 1, 10, 7.5)
    fill_stroke(ctx, WOLF["fur"], WOLF["line"], 1.5)
    # bushy tail swinging
    t = [-4, 0, 4, 0][phase]
    ctx.move_to(cx - 4, ground - 12 + b)
    ctx.curve_to(cx - 6 + t, ground - 2, cx + t, ground + 2, cx + t + 1, ground - 1)
    ctx.curve_to(cx + 6 + t, ground - 3, cx + 5, ground - 10, cx + 4, ground - 12 + b)
    ctx.close_path()
    fill_stroke(ctx, WOLF["dark"], WOLF["line"], 1.4)


def wolf_strip(kind, right=False):
    w, h = WOLF_SIZE
    if kind == "side":
        draw = lambda ctx, i: wolf_side(ctx, i)
    elif kind == "eat":
        draw = lambda ctx, i: wolf_side(ctx, i, eating=True)
    elif kind == "front":
        draw = lambda ctx, i: wolf_front(ctx, i)
    elif kind == "lurk":
        draw = lambda ctx, i: wolf_front(ctx, i, lurk=True)
    else:
        draw = lambda ctx, i: wolf_back(ctx, i)
    if right:
        draw = mirrored(draw, w)
    return strip(w, h, 4, draw)


# ---------------------------------------------------------------- dog

DOG_SIZE = (56, 44)
DOG = {"fur": "#c98a48", "line": "#4a2c12", "white": "#fbf3e6", "ear": "#6b4022", "collar": "#d8262e",
       "nose": "#1a1210", "tongue": "#f06e86"}


def dog_side(ctx, phase, w=56, h=44):
    ground = h - 1.5
    stretch = [1.0, 0.0, -1.0, 0.0][phase]
    b = [0, -2, 0, -1][phase]
    bx, by = 31, ground - 15 + b
    rx, ry = 14, 7.5
    # wagging tail, up
    wag = [0, 3, 0, -3][phase]
    ctx.move_to(bx + rx - 2, by - 3)
    ctx.curve_to(bx + rx + 5, by - 6, bx + rx + 7 + wag, by - 12, bx + rx + 5 + wag, by - 17)
    set_col(ctx, DOG["line"])
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.move_to(bx + rx - 2, by - 3)
    ctx.curve_to(bx + rx + 5, by - 6, bx + rx + 7 + wag, by - 12, bx + rx + 5 + wag, by - 17)
    set_col(ctx, DOG["fur"])
    ctx.set_line_width(3)
    ctx.stroke()
    hip = by + 4
    for i, (lx, s) in enumerate([(bx - rx * 0.6, -6 * stretch), (bx - rx * 0.3, -3 * stretch + 2),
                                 (bx + rx * 0.55, 5 * stretch), (bx + rx * 0.85, 3 * stretch + 2)]):
        leg(ctx, lx, hip, lx + s, ground, 3.4, DOG["white"] if i in (0, 2) else DOG["fur"], outline=DOG["line"])
    ellipse(ctx, bx, by, rx, ry)
    fill_stroke(ctx, DOG["fur"], DOG["line"], 1.6)
    ellipse(ctx, bx - 4, by + 3, rx * 0.55, 3.2)
    set_col(ctx, DOG["white"])
    ctx.fill()
    # head, round with a short muzzle
    hx, hy = 12, by - 9
    ctx.move_to(bx - rx + 4, by - 3)
    ctx.line_to(hx + 4, hy + 2)
    set_col(ctx, DOG["line"])
    ctx.set_line_width(10)
    ctx.stroke()
    ctx.move_to(bx - rx + 4, by - 3)
    ctx.line_to(hx + 4, hy + 2)
    set_col(ctx, DOG["fur"])
    ctx.set_line_width(7.5)
    ctx.stroke()
    # collar
    ctx.move_to(hx + 7, hy + 0)
    ctx.line_to(hx + 9, hy + 8)
    set_col(ctx, DOG["collar"])
    ctx.set_line_width(3)
    ctx.stroke()
    ellipse(ctx, hx, hy, 8, 7)
    fill_stroke(ctx, DOG["fur"], DOG["line"], 1.5)
    ellipse(ctx, hx - 7, hy + 2.5, 5, 3.8)
    fill_stroke(ctx, DOG["white"], DOG["line"], 1.2)
    ellipse(ctx, hx - 11.3, hy + 1.2, 1.9, 1.6)
    set_col(ctx, DOG["nose"])
    ctx.fill()
    # tongue out
    ellipse(ctx, hx - 7, hy + 7, 2, 2.6)
    fill_stroke(ctx, DOG["tongue"], "#a8344a", 0.9)
    # floppy ear hanging down
    ctx.move_to(hx + 1, hy - 6)
    ctx.curve_to(hx + 9, hy - 7, hx + 8, hy + 6, hx + 4 + [0, 1, 0, -1][phase], hy + 7)
    ctx.curve_to(hx + 2, hy + 3, hx, hy - 2, hx + 1, hy - 6)
    fill_stroke(ctx, DOG["ear"], DOG["line"], 1.2)
    ellipse(ctx, hx - 3.5, hy - 2.5, 1.6, 1.8)
    set_col(ctx, "#000000")
    ctx.fill()
    ellipse(ctx, hx - 4, hy - 3.1, 0.6, 0.6)
    set_col(ctx, "#ffffff")
    ctx.fill()


def dog_front(ctx, phase, w=56, h=44):
    ground = h - 1.5
    cx = w / 2
    sa, sb = swing(phase, 2)
    b = bob(phase)
    for lx, s in ((cx - 6, sa), (cx + 6, sb)):
        leg(ctx, lx, ground - 12, lx, ground + min(0, s), 4, DOG["white"], outline=DOG["line"])
    ellipse(ctx, cx, ground - 15 + b, 11, 8.5)
    fill_stroke(ctx, DOG["fur"], DOG["line"], 1.5)
    ellipse(ctx, cx, ground - 14 + b, 5.5, 6)
    set_col(ctx, DOG["white"])
    ctx.fill()
    hy = ground - 27 + b
    # collar
    ctx.move_to(cx - 7, hy + 8)
    ctx.curve_to(cx - 3, hy + 11, cx + 3, hy + 11, cx + 7, hy + 8)
    set_col(ctx, DOG["collar"])
    ctx.set_line_width(3)
    ctx.stroke()
    ellipse(ctx, cx, hy, 9.5, 8.5)
    fill_stroke(ctx, DOG["fur"], DOG["line"], 1.5)
    for sgn in (-1, 1):  # floppy ears
        ctx.move_to(cx + sgn * 6, hy - 7)
        ctx.curve_to(cx + sgn * 14, hy - 6, cx + sgn * 14, hy + 5, cx + sgn * 11, hy + 7)
        ctx.curve_to(cx + sgn * 8, hy + 3, cx + sgn * 7, hy - 2, cx + sgn * 6, hy - 7)
        fill_stroke(ctx, DOG["ear"], DOG["line"], 1.2)
    ellipse(ctx, cx, hy + 3.5, 5, 4)
    fill_stroke(ctx, DOG["white"], DOG["line"], 1.1)
    ellipse(ctx, cx, hy + 1.5, 2.2, 1.6)
    set_col(ctx, DOG["nose"])
    ctx.fill()
    ellipse(ctx, cx, hy + 8, 2, 2.4)
    fill_stroke(ctx, DOG["tongue"], "#a8344a", 0.9)
    for sgn in (-1, 1):
        ellipse(ctx, cx + sgn * 4, hy - 2.5, 1.6, 1.8)
        set_col(ctx, "#000000")
        ctx.fill()


def dog_back(ctx, phase, w=56, h=44):
    ground = h - 1.5
    cx = w / 2
    sa, sb = swing(phase, 2)
    b = bob(phase)
    for lx, s in ((cx - 7, sa), (cx + 7, sb)):
        leg(ctx, lx, ground - 11, lx, ground + min(0, s), 4, DOG["fur"], outline=DOG["line"])
    ellipse(ctx, cx, ground - 15 + b, 12, 9)
    fill_stroke(ctx, DOG["fur"], DOG["line"], 1.5)
    wag = [-5, 0, 5, 0][phase]
    for col, lw in ((DOG["line"], 5), (DOG["fur"], 3)):
        ctx.move_to(cx, ground - 12 + b)
        ctx.curve_to(cx + wag * 0.6, ground - 15, cx + wag * 1.2, ground - 18, cx + wag * 1.8, ground - 23 + b)
        set_col(ctx, col)
        ctx.set_line_width(lw)
        ctx.stroke()
    hy = ground - 29 + b
    ellipse(ctx, cx, hy, 8.5, 7.5)
    fill_stroke(ctx, DOG["fur"], DOG["line"], 1.5)
    ctx.move_to(cx - 7, hy + 5)
    ctx.curve_to(cx - 3, hy + 8, cx + 3, hy + 8, cx + 7, hy + 5)
    set_col(ctx, DOG["collar"])
    ctx.set_line_width(3)
    ctx.stroke()
    for sgn in (-1, 1):
        ctx.move_to(cx + sgn * 5, hy - 6)
        ctx.curve_to(cx + sgn * 13, hy - 5, cx + sgn * 12, hy + 5, cx + sgn * 10, hy + 6)
        ctx.curve_to(cx + sgn * 7, hy + 2, cx + sgn * 6, hy - 2, cx + sgn * 5, hy - 6)
        fill_stroke(ctx, DOG["ear"], DOG["line"], 1.2)


def dog_strip(kind, right=False, frames=4):
    w, h = DOG_SIZE
    draw = {"side": lambda ctx, i: dog_side(ctx, i), "front": lambda ctx, i: dog_front(ctx, i),
            "back": lambda ctx, i: dog_back(ctx, i)}[kind]
    if right:
        draw = mirrored(draw, w)
    return strip(w, h, frames, draw)


# ---------------------------------------------------------------- sprite definitions

def sprite_xml(out, rel, animations):
    """animations: list of (file, repeat, times or None, [steps per frame])."""
    lines = ['<?xml version="1.0" ?>', '<sprite animations="%d">' % len(animations)]
    for k, (file, repeat, times, steps) in enumerate(animations, 1):
        attrs = 'file="%s" repeat="%s"' % (file, "true" if repeat else "false")
        if times is not None:
            attrs += ' times="%d"' % times
        attrs += ' frames="%d"' % len(steps)
        lines.append('  <animation%d %s>' % (k, attrs))
        lines.append("    " + "".join('<frame%d steps="%d"/>' % (j, s) for j, s in enumerate(steps, 1)))
        lines.append('  </animation%d>' % k)
    lines.append("</sprite>")
    with open(out.path(rel), "w", newline="\r\n") as fh:
        fh.write("\n".join(lines) + "\n")


def generate(out):
    stages = {1: "small", 2: "medium", 3: "large"}
    # sheep, white and black. A new sheep shows the constructor's image (sheep_small_left.png) cut
    # into animation 0's frames until its first step, which may be long in coming when the game
    # starts paused under the tips dialog: so animation 0 (small, walking left) is that one
    # picture, whole, and the other walks are strips of four frames.
    for prefix, pal, xml in (("sheep", WHITE, "sprites/sheep.xml"), ("blacksheep", BLACK, "sprites/blacksheep.xml")):
        anims = []
        for grazing in (False, True):
            for st in (1, 2, 3):
                for right in (False, True):
                    if not grazing and st == 1 and not right:
                        name = "images/sheep/%s_small_left.png" % prefix
                        if prefix != "sheep":
                            save_png(out, name, sheep_single(1, False, pal, False))
                        anims.append((name.replace("/", "\\"), True, None, [6]))
                        continue
                    name = "images/sheep/%s_%s_%s_%s.png" % (prefix, "graze" if grazing else "walk", stages[st],
                                                            "right" if right else "left")
                    save_png(out, name, sheep_strip(st, grazing, pal, right))
                    anims.append((name.replace("/", "\\"), True, None, [8] * 4 if grazing else [6] * 4))
        sprite_xml(out, xml, anims)
    save_png(out, "images/sheep/sheep_small_left.png", sheep_single(1, False, WHITE, False))
    save_png(out, "images/sheep/sheep_grazing_small_left.png", sheep_single(1, True, WHITE, False))
    save_png(out, "images/sheep/sheep_grazing_small_right.png", sheep_single(1, True, WHITE, True))

    # pig
    anims = []
    for st in (1, 2, 3):
        for right in (False, True):
            name = "images/pig/pig_walk_%s_%s.png" % (stages[st], "right" if right else "left")
            save_png(out, name, pig_strip(st, right))
            anims.append((name.replace("/", "\\"), True, None, [5] * 4))
    sprite_xml(out, "sprites/pig.xml", anims)
    save_png(out, "images/pig/pig_small_left.png", pig_strip(1, False, frames=1))

    # wolf: 0-7 headings, 8 at the top edge, 9 unused (kept valid), 10 eating once
    files = {
        "left": "images/wolf/wolf_run_left.png", "right": "images/wolf/wolf_run_right.png",
        "up": "images/wolf/wolf_run_up.png", "down": "images/wolf/wolf_run_down.png",
        "lurk": "images/wolf/wolf_lurk.png", "eat": "images/wolf/wolf_eat.png",
    }
    save_png(out, files["left"], wolf_strip("side"))
    save_png(out, files["right"], wolf_strip("side", right=True))
    save_png(out, files["up"], wolf_strip("back"))
    save_png(out, files["down"], wolf_strip("front"))
    save_png(out, files["lurk"], wolf_strip("lurk"))
    save_png(out, files["eat"], wolf_strip("eat"))
    win = lambda k: files[k].replace("/", "\\")
    run = [3] * 4
    heading = ["left", "up", "right", "right", "right", "down", "left", "left"]
    anims = [(win(k), True, None, run) for k in heading]
    anims.append((win("lurk"), True, None, [9] * 4))
    anims.append((win("eat"), False, 1, [10] * 4))
    anims.append((win("eat"), False, 1, [10] * 4))
    sprite_xml(out, "sprites/wolf.xml", anims)

    # dog: 0-7 headings, all frames 56x44
    dfiles = {"left": "images/dog/dog_left.png", "right": "images/dog/dog_right.png",
              "up": "images/dog/dog_up.png", "down": "images/dog/dog_down.png"}
    save_png(out, dfiles["left"], dog_strip("side"))
    save_png(out, dfiles["right"], dog_strip("side", right=True))
    save_png(out, dfiles["up"], dog_strip("back"))
    save_png(out, dfiles["down"], dog_strip("front"))
    save_png(out, "images/dog/dog.png", dog_strip("side", frames=1))
    anims = [(dfiles[k].replace("/", "\\"), True, None, [3] * 4) for k in heading]
    sprite_xml(out, "sprites/dog.xml", anims)
