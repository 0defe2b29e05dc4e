"""Level layouts (data/levels.xml): 27 sheep-only introductions, 27 sheep-and-pig introductions and
27 advanced levels with wolves, fences and the dog, rising in difficulty. Each layout is checked:
animals on the pasture and clear of fences, mud and fences on the pasture, times above the corral's
threshold."""
import random

from .props import FENCE_H, FENCE_V, MUD, MUD_BIG

# largest frame of each animal (the stage can grow while it stands)
SIZES = {"sheep": (66, 48), "pig": (66, 46), "dog": (56, 44)}
PASTURE = (98, 140, 910, 660)          # bounds of animal centres
PLACE = (125, 165, 850, 630)          # where the layouts put animal centres (away from the bars)
FIELD = (100, 130, 880, 680)          # where mud and fences may lie
BONE = (40, 20)


def rect_of(kind, x, y, attrs=None):
    if kind in SIZES:
        w, h = SIZES[kind]
        return (x - w // 2, y - h // 2, x + w // 2, y + h // 2)
    if kind == "mud":
        return (x, y, x + MUD[0], y + MUD[1])
    if kind == "mud_big":
        return (x, y, x + MUD_BIG[0], y + MUD_BIG[1])
    if kind == "fence":
        w, h = FENCE_H if attrs["orientation"] == "horizontal" else FENCE_V
        return (x, y, x + w, y + h)
    raise KeyError(kind)


def touches(a, b, margin=0):
    return not (a[2] + margin < b[0] or b[2] + margin < a[0] or a[3] + margin < b[1] or b[3] + margin < a[1])


class Layout:
    def __init__(self, time, wolves):
        self.time = time
        self.wolves = wolves
        self.items = []  # (kind, x, y, attrs)

    def fences(self):
        return [rect_of("fence", x, y, a) for k, x, y, a in self.items if k == "fence"]

    def free(self, kind, x, y, margin=8):
        r = rect_of(kind, x, y)
        if kind in SIZES:
            if not (PLACE[0] <= x <= PLACE[2] and PLACE[1] <= y <= PLACE[3]):
                return False
        else:
            if not (FIELD[0] <= r[0] and r[2] <= FIELD[2] and FIELD[1] <= r[1] and r[3] <= FIELD[3]):
                return False
        for f in self.fences():
            if touches(r, f, margin):
                return False
        if kind == "dog":
            b = (x + 60, y, x + 60 + BONE[0], y + BONE[1])
            if b[2] > 880 or any(touches(b, f, 4) for f in self.fences()):
                return False
        for k, ox, oy, _ in self.items:  # keep things from piling on each other
            if k == "fence":
                continue
            both_animals = kind in SIZES and k in SIZES
            if touches(r, rect_of(k, ox, oy), -14 if both_animals else 4):
                return False
        return True

    def add(self, kind, x, y, **attrs):
        self.items.append((kind, int(x), int(y), attrs))

    def place(self, rng, kind, cx, cy, spread, tries=200):
        for _ in range(tries):
            x = int(cx + rng.uniform(-spread, spread))
            y = int(cy + rng.uniform(-spread * 0.7, spread * 0.7))
            if self.free(kind, x, y):
                self.add(kind, x, y)
                return True
        return False

    def fence_line(self, x, y, pieces, orientation, metal=False):
        w, h = FENCE_H if orientation == "horizontal" else FENCE_V
        for i in range(pieces):
            fx, fy = (x + i * w, y) if orientation == "horizontal" else (x, y + i * h)
            attrs = {"type": "metal" if metal else "wood", "orientation": orientation}
            r = rect_of("fence", fx, fy, attrs)
            assert FIELD[0] <= r[0] and r[2] <= FIELD[2] and FIELD[1] <= r[1] and r[3] <= FIELD[3], (x, y)
            self.items.append(("fence", fx, fy, attrs))

    def pen(self, x, y, across, down, metal=False, open_side="right"):
        """A fenced pen, open on one side: across horizontal pieces wide, down vertical pieces high."""
        hw, hh = FENCE_H
        vw, vh = FENCE_V
        self.fence_line(x, y, across, "horizontal", metal)
        self.fence_line(x, y + hh + down * vh, across, "horizontal", metal)
        if open_side != "left":
            self.fence_line(x, y + hh, down, "vertical", metal)
        if open_side != "right":
            self.fence_line(x + across * hw - vw, y + hh, down, "vertical", metal)
        return (x + vw, y + hh, x + across * hw - vw, y + hh + down * vh)  # inside

    def xml(self):
        head = '<level\n time="%d" chanceMeat="0.4" chanceWool="0.6" chanceWolfSpawn="%s">' % (
            self.time, ("%.3f" % self.wolves).rstrip("0").rstrip(".") if self.wolves else "0")
        parts = []
        order = {"dog": 0, "pig": 1, "sheep": 2, "fence": 3, "mud": 4, "mud_big": 5}
        for kind, x, y, attrs in sorted(self.items, key=lambda it: order[it[0]]):
            if kind == "fence":
                parts.append('<fence x="%d" y="%d" type="%s" orientation="%s"/>' % (x, y, attrs["type"],
                                                                                     attrs["orientation"]))
            else:
                parts.append('<%s x="%d" y="%d"/>' % (kind, x, y))
        return head + "".join(parts) + "</level>"

    def check(self, threshold):
        assert self.time > threshold
        kinds = [k for k, *_ in self.items]
        assert kinds.count("dog") <= 1
        for kind, x, y, attrs in self.items:
            if kind in SIZES:
                assert PASTURE[0] <= x <= PASTURE[2] and PASTURE[1] <= y <= PASTURE[3], (kind, x, y)
                for f in self.fences():
                    assert not touches(rect_of(kind, x, y), f, 2), (kind, x, y, f)


def flock(layout, rng, kind, n, cx, cy, spread=None):
    placed = 0
    spread = spread or 50 + 12 * n
    for _ in range(n):
        if layout.place(rng, kind, cx, cy, spread) or layout.place(rng, kind, cx, cy, spread * 1.5):
            placed += 1
    assert placed == n, (kind, n, cx, cy)


def muddy(layout, rng, n, big=False):
    for _ in range(n):
        assert layout.place(rng, "mud", 480, 400, 330)
    if big:
        assert layout.place(rng, "mud_big", 480, 400, 300)


def sheep_only(i):
    rng = random.Random(1000 + i)
    lay = Layout(time=180 if i % 3 == 0 else 165 if i % 3 == 1 else 150, wolves=0)
    centres = [(420, 360), (300, 300), (560, 450), (380, 480), (620, 300), (480, 250), (300, 500)]
    cx, cy = centres[i % len(centres)]
    flock(lay, rng, "sheep", 3 + i % 4, cx, cy)
    muddy(lay, rng, 2 + i % 2, big=(i % 4 == 3))
    return lay


def sheep_and_pigs(i):
    rng = random.Random(2000 + i)
    lay = Layout(time=180 if i % 2 == 0 else 165, wolves=0)
    spots = [((320, 320), (600, 480)), ((560, 300), (320, 500)), ((420, 460), (640, 260)), ((300, 420), (640, 420))]
    (sx, sy), (px, py) = spots[i % len(spots)]
    flock(lay, rng, "sheep", 2 + i % 3, sx, sy)
    flock(lay, rng, "pig", 1 + i % 2 + (1 if i % 5 == 4 else 0), px, py, spread=90)
    muddy(lay, rng, 1 + i % 3, big=(i % 3 == 2))
    return lay


def advanced(d):
    """Advanced layout number d (0 easiest .. 26 hardest)."""
    rng = random.Random(3000 + d)
    lay = Layout(time=180 - 2 * d, wolves=0.02 + 0.004 * d)
    metal = d >= 14 and d % 2 == 0
    shape = d % 4
    n_sheep = 3 + d // 6
    n_pigs = 1 + d // 7
    if shape == 0:
        # the flock in a pen open to the right, pigs outside
        inside = lay.pen(200 + (d % 3) * 40, 220 + (d % 2) * 60, 3, 2, metal=metal)
        cx, cy = (inside[0] + inside[2]) // 2, (inside[1] + inside[3]) // 2
        flock(lay, rng, "sheep", min(n_sheep, 4), cx, cy, spread=50)
        flock(lay, rng, "sheep", n_sheep - min(n_sheep, 4), 640, 300, spread=60)
        flock(lay, rng, "pig", n_pigs, 620, 520, spread=90)
    elif shape == 1:
        # a fence line across the middle: sheep above, pigs below
        lay.fence_line(180 + (d % 2) * 96, 400, 5, "horizontal", metal)
        flock(lay, rng, "sheep", n_sheep, 440, 270, spread=90)
        flock(lay, rng, "pig", n_pigs, 480, 540, spread=110)
    elif shape == 2:
        # two pens facing each other, pigs in one and sheep in the other
        a = lay.pen(140, 200, 2, 2, metal=metal, open_side="right")
        b = lay.pen(620, 360, 2, 2, metal=metal, open_side="left")
        flock(lay, rng, "sheep", min(3, n_sheep), (a[0] + a[2]) // 2, (a[1] + a[3]) // 2, spread=45)
        flock(lay, rng, "sheep", n_sheep - min(3, n_sheep), 460, 240, spread=70)
        flock(lay, rng, "pig", min(2, n_pigs), (b[0] + b[2]) // 2, (b[1] + b[3]) // 2, spread=40)
        flock(lay, rng, "pig", n_pigs - min(2, n_pigs), 420, 560, spread=70)
    else:
        # scattered fence pieces as cover, animals spread out
        for k in range(4 + d // 6):
            for _ in range(100):
                orient = "horizontal" if rng.random() < 0.5 else "vertical"
                w, h = FENCE_H if orient == "horizontal" else FENCE_V
                x, y = rng.randint(140, 800 - w), rng.randint(180, 620 - h)
                r = (x, y, x + w, y + h)
                if not any(touches(r, f, 40) for f in lay.fences()):
                    lay.fence_line(x, y, 1, orient, metal)
                    break
        flock(lay, rng, "sheep", n_sheep, 420, 330, spread=110)
        flock(lay, rng, "pig", n_pigs, 560, 500, spread=120)
    if d % 3 == 1 or d >= 20:
        for _ in range(200):
            x, y = rng.randint(200, 700), rng.randint(200, 600)
            if lay.free("dog", x, y):
                lay.add("dog", x, y)
                break
        else:
            raise AssertionError("no room for the dog in advanced level %d" % d)
    muddy(lay, rng, 1 + d % 3, big=(d % 5 == 0))
    return lay


def build():
    groups = [
        ("SheepOnlyIntroLevels", [sheep_only(i) for i in range(27)], 30),
        ("SheepAndPigIntroLevels", [sheep_and_pigs(i) for i in range(27)], 30),
        ("AdvancedLevels", [advanced(d) for d in range(27)], 20),
    ]
    for name, levels, threshold in groups:
        for lay in levels:
            lay.check(threshold)
    return groups


def generate(out):
    groups = build()
    text = []
    for name, levels, _ in groups:
        text.append("<%s>%s</%s>" % (name, "".join(l.xml() for l in levels), name))
    with open(out.path("data/levels.xml"), "w", newline="\r\n") as fh:
        fh.write("\n".join(text) + "\n")
