"""Shared drawing and saving helpers of the asset generator.

Everything here is deterministic: no clocks, no unseeded randomness, PNG and
JPEG files written without metadata.
"""
import math
import os

import cairo
import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FONT_FILES = {
    "sans": "DejaVuSans.ttf",
    "sans-bold": "DejaVuSans-Bold.ttf",
    "serif": "DejaVuSerif.ttf",
    "serif-bold": "DejaVuSerif-Bold.ttf",
    "mono-bold": "DejaVuSansMono-Bold.ttf",
}

# Everything the generator wrote, in order: (relative path, PIL image) for the contact sheets.
REGISTRY = []


class Out:
    """The asset tree being written."""

    def __init__(self, root):
        self.root = root

    def path(self, rel):
        full = os.path.join(self.root, *rel.split("/"))
        os.makedirs(os.path.dirname(full), exist_ok=True)
        return full


# ---------------------------------------------------------------- colours

def rgb(hexstr):
    hexstr = hexstr.lstrip("#")
    return tuple(int(hexstr[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgba8(hexstr, alpha=255):
    r, g, b = rgb(hexstr)
    return (round(r * 255), round(g * 255), round(b * 255), alpha)


def mix(a, b, t):
    ca, cb = rgb(a), rgb(b)
    return "#%02x%02x%02x" % tuple(round((x + (y - x) * t) * 255) for x, y in zip(ca, cb))


def set_col(ctx, col, alpha=1.0):
    r, g, b = rgb(col)
    ctx.set_source_rgba(r, g, b, alpha)


# ---------------------------------------------------------------- canvas

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        self.ctx = cairo.Context(self.surface)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        self.ctx.set_line_cap(cairo.LINE_CAP_ROUND)

    def rgba(self):
        return surface_to_rgba(self.surface)

    def image(self):
        return Image.fromarray(self.rgba(), "RGBA")


def surface_to_rgba(surface):
    surface.flush()
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    buf = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)[:, :w * 4]
    bgra = buf.reshape(h, w, 4).astype(np.uint32)
    a = bgra[:, :, 3]
    out = np.zeros((h, w, 4), dtype=np.uint8)
    nz = a > 0
    for dst, src in ((0, 2), (1, 1), (2, 0)):
        ch = bgra[:, :, src]
        val = np.zeros_like(ch)
        val[nz] = (ch[nz] * 255 + a[nz] // 2) // a[nz]
        out[:, :, dst] = np.minimum(val, 255).astype(np.uint8)
    out[:, :, 3] = a.astype(np.uint8)
    return out


def pil_to_surface(img):
    """A cairo surface holding a PIL RGBA image (premultiplied for cairo)."""
    arr = np.asarray(img.convert("RGBA"), dtype=np.uint32)
    h, w = arr.shape[:2]
    a = arr[:, :, 3]
    pre = np.empty((h, w, 4), dtype=np.uint8)
    pre[:, :, 0] = ((arr[:, :, 2] * a + 127) // 255).astype(np.uint8)
    pre[:, :, 1] = ((arr[:, :, 1] * a + 127) // 255).astype(np.uint8)
    pre[:, :, 2] = ((arr[:, :, 0] * a + 127) // 255).astype(np.uint8)
    pre[:, :, 3] = a.astype(np.uint8)
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_ARGB32, w)
    data = np.zeros((h, stride), dtype=np.uint8)
    data[:, :w * 4] = pre.reshape(h, w * 4)
    surf = cairo.ImageSurface.create_for_data(bytearray(data.tobytes()), cairo.FORMAT_ARGB32, w, h, stride)
    return surf


def paint_image(ctx, img, x, y, alpha=1.0):
    surf = pil_to_surface(img)
    ctx.save()
    ctx.set_source_surface(surf, x, y)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


# ---------------------------------------------------------------- saving

def _no_magenta(arr):
    """Opaque 0xFF00FF is the colour key of the game's texture loader: never emit it by accident."""
    if arr.shape[2] == 4:
        hit = (arr[:, :, 0] == 255) & (arr[:, :, 1] == 0) & (arr[:, :, 2] == 255) & (arr[:, :, 3] == 255)
    else:
        hit = (arr[:, :, 0] == 255) & (arr[:, :, 1] == 0) & (arr[:, :, 2] == 255)
    if hit.any():
        arr = arr.copy()
        arr[hit, 1] = 1
    return arr


def _clean_transparent(arr):
    arr = arr.copy()
    arr[arr[:, :, 3] == 0] = 0
    return arr


def save_png(out, rel, src, keep_alpha=True):
    """Writes a PNG (RGBA, or RGB when every pixel is opaque and keep_alpha allows it)."""
    if isinstance(src, Canvas):
        arr = src.rgba()
    elif isinstance(src, Image.Image):
        arr = np.asarray(src.convert("RGBA")).copy()
    else:
        arr = src
    arr = _no_magenta(_clean_transparent(arr))
    img = Image.fromarray(arr, "RGBA")
    if not keep_alpha or (arr[:, :, 3] == 255).all():
        img = img.convert("RGB")
    img.save(out.path(rel), "PNG", optimize=True)
    REGISTRY.append((rel, Image.fromarray(arr, "RGBA")))
    return img


def save_jpg(out, rel, src, quality=85):
    if isinstance(src, Canvas):
        arr = src.rgba()
    elif isinstance(src, Image.Image):
        arr = np.asarray(src.convert("RGBA"))
    else:
        arr = src
    rgbarr = arr[:, :, :3].copy()
    # Flatten any alpha over black; JPEGs are opaque.
    a = arr[:, :, 3:4].astype(np.uint32)
    rgbarr = ((rgbarr.astype(np.uint32) * a + 127) // 255).astype(np.uint8)
    rgbarr = _no_magenta(rgbarr)
    img = Image.fromarray(rgbarr, "RGB")
    path = out.path(rel)
    img.save(path, "JPEG", quality=quality, optimize=True, subsampling=0)
    back = Image.open(path).convert("RGBA")
    decoded = np.asarray(back)
    if ((decoded[:, :, 0] == 255) & (decoded[:, :, 1] == 0) & (decoded[:, :, 2] == 255)).any():
        raise RuntimeError("JPEG decodes to exact magenta: " + rel)
    REGISTRY.append((rel, back))
    return img


# ---------------------------------------------------------------- shapes

def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    if angle:
        ctx.rotate(angle)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def fill_stroke(ctx, fill, stroke=None, lw=1.5, fill_alpha=1.0, stroke_alpha=1.0):
    if fill is not None:
        set_col(ctx, fill, fill_alpha)
        if stroke is not None:
            ctx.fill_preserve()
        else:
            ctx.fill()
    if stroke is not None:
        set_col(ctx, stroke, stroke_alpha)
        ctx.set_line_width(lw)
        ctx.stroke()


def poly(ctx, pts, close=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if close:
        ctx.close_path()


def linear(ctx, x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, col, *a in stops:
        r, gg, b = rgb(col)
        g.add_color_stop_rgba(off, r, gg, b, a[0] if a else 1.0)
    ctx.set_source(g)


def radial(ctx, cx, cy, r0, r1, stops):
    g = cairo.RadialGradient(cx, cy, r0, cx, cy, r1)
    for off, col, *a in stops:
        r, gg, b = rgb(col)
        g.add_color_stop_rgba(off, r, gg, b, a[0] if a else 1.0)
    ctx.set_source(g)


# ---------------------------------------------------------------- text in pictures

_FONT_CACHE = {}


def font(face, size):
    key = (face, size)
    if key not in _FONT_CACHE:
        _FONT_CACHE[key] = ImageFont.truetype(os.path.join(FONT_DIR, FONT_FILES[face]), size,
                                              layout_engine=ImageFont.Layout.BASIC)
    return _FONT_CACHE[key]


def text_size(text, face, size, stroke=0):
    f = font(face, size)
    l, t, r, b = f.getbbox(text, stroke_width=stroke)
    return r - l, b - t


def text_image(text, face, size, fill="#ffffff", stroke_col=None, stroke=0, shadow=None):
    """Text as a tight RGBA image. shadow = (dx, dy, colour, alpha)."""
    f = font(face, size)
    l, t, r, b = f.getbbox(text, stroke_width=stroke)
    pad = 2 + (max(abs(shadow[0]), abs(shadow[1])) if shadow else 0)
    w, h = r - l + 2 * pad, b - t + 2 * pad
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ox, oy = pad - l, pad - t
    if shadow:
        sh = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        ImageDraw.Draw(sh).text((ox + shadow[0], oy + shadow[1]), text, font=f,
                                fill=rgba8(shadow[2], shadow[3]), stroke_width=stroke,
                                stroke_fill=rgba8(shadow[2], shadow[3]))
        img = Image.alpha_composite(img, sh)
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(layer).text((ox, oy), text, font=f, fill=rgba8(fill),
                               stroke_width=stroke,
                               stroke_fill=rgba8(stroke_col) if stroke_col else None)
    img = Image.alpha_composite(img, layer)
    bbox = img.getbbox()
    return img.crop(bbox) if bbox else img


def fit_size(text, face, maxw, maxh, start, stroke_ratio=0.0):
    size = start
    while size > 6:
        st = int(round(size * stroke_ratio))
        w, h = text_size(text, face, size, st)
        if w <= maxw and h <= maxh:
            return size
        size -= 1
    return size


def draw_text(ctx, text, cx, cy, face="sans-bold", size=20, fill="#ffffff", stroke_col=None,
              stroke=0, shadow=None, anchor="center", maxw=None, maxh=None):
    """Draws text centred on (cx, cy) (anchor 'center'), or with its left edge at cx ('left')."""
    if maxw or maxh:
        size = fit_size(text, face, maxw or 10000, maxh or 10000, size,
                        stroke / size if size else 0)
        stroke = min(stroke, max(1, int(round(size * 0.12)))) if stroke else 0
    img = text_image(text, face, size, fill, stroke_col, stroke, shadow)
    if anchor == "center":
        x = cx - img.width / 2
    elif anchor == "right":
        x = cx - img.width
    else:
        x = cx
    y = cy - img.height / 2
    paint_image(ctx, img, int(round(x)), int(round(y)))
    return img.width, img.height


def wrap_words(text, face, size, width):
    words = text.split(" ")
    lines, cur = [], ""
    for w in words:
        trial = (cur + " " + w) if cur else w
        if text_size(trial, face, size)[0] <= width or not cur:
            cur = trial
        else:
            lines.append(cur)
            cur = w
    if cur:
        lines.append(cur)
    return lines


# ---------------------------------------------------------------- strips

def strip(frame_w, frame_h, frames, draw_frame):
    """A strip of equal frames side by side; draw_frame(ctx, index) draws in a frame_w x frame_h box."""
    c = Canvas(frame_w * frames, frame_h)
    for i in range(frames):
        ctx = c.ctx
        ctx.save()
        ctx.rectangle(i * frame_w, 0, frame_w, frame_h)
        ctx.clip()
        ctx.translate(i * frame_w, 0)
        draw_frame(ctx, i)
        ctx.restore()
    return c


def mirrored(draw, w):
    """A draw function that draws the given one mirrored left-right in a box w wide."""
    def f(ctx, *a, **k):
        ctx.save()
        ctx.translate(w, 0)
        ctx.scale(-1, 1)
        draw(ctx, *a, **k)
        ctx.restore()
    return f


def noise_rng(seed):
    return np.random.RandomState(seed)


def paint_scaled(ctx, img, x, y, scale=1.0, alpha=1.0):
    """Paints a PIL image (or Canvas) with its top-left corner at (x, y), scaled."""
    if isinstance(img, Canvas):
        img = img.image()
    surf = pil_to_surface(img)
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(scale, scale)
    ctx.set_source_surface(surf, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def paint_fit(ctx, img, cx, cy, maxw, maxh, alpha=1.0):
    """Paints an image scaled to fit a box, centred on (cx, cy)."""
    if isinstance(img, Canvas):
        img = img.image()
    s = min(maxw / img.width, maxh / img.height)
    paint_scaled(ctx, img, cx - img.width * s / 2, cy - img.height * s / 2, s, alpha)
