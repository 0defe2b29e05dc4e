"""Music: a title tune and two level tunes that loop seamlessly (20 to 60 seconds each, all mono at
22050 Hz), a short game-over lament and a fanfare for a won level. Written as note lists and
rendered by a small additive synthesiser."""
import numpy as np

from .audio import SR, env_adsr, fade, lowpass, mix_at, noise, normalise, t_axis, write_ogg

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'C4', 'F#3', 'Bb2' -> MIDI number."""
    n = NAMES[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        n += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return n + 12 * (int(rest) + 1)


def hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


# ---------------------------------------------------------------- instruments

def pluck(f, dur, vel=1.0):
    t = t_axis(dur + 0.6)
    out = np.zeros_like(t)
    for k in range(1, 12):
        if k * f > SR * 0.45:
            break
        out += (1.0 / k ** 1.1) * np.sin(2 * np.pi * k * f * t) * np.exp(-t * (2.5 + 1.6 * k))
    out *= np.minimum(1, t / 0.003)
    return out * vel * 0.5


def reed(f, dur, vel=1.0, vibrato=0.006):
    """An accordion / harmonica-like sustained voice."""
    t = t_axis(dur)
    ff = f * (1 + vibrato * np.sin(2 * np.pi * 5.5 * t) * np.minimum(1, t / 0.2))
    ph = 2 * np.pi * np.cumsum(ff) / SR
    out = np.zeros_like(t)
    for k, a in ((1, 1.0), (2, 0.55), (3, 0.4), (4, 0.2), (5, 0.12), (6, 0.06)):
        out += a * np.sin(k * ph)
    return out * env_adsr(dur, a=0.02, d=0.08, s=0.75, r=min(0.08, dur * 0.4)) * vel * 0.32


def brass(f, dur, vel=1.0):
    t = t_axis(dur)
    ff = f * (1 + 0.008 * np.sin(2 * np.pi * 5 * t) * np.minimum(1, t / 0.3))
    ph = 2 * np.pi * np.cumsum(ff) / SR
    bright = np.minimum(1, t / 0.06)
    out = np.zeros_like(t)
    for k in range(1, 9):
        out += (1.0 / k) * (bright ** (k * 0.5)) * np.sin(k * ph)
    return out * env_adsr(dur, a=0.03, d=0.1, s=0.8, r=min(0.12, dur * 0.4)) * vel * 0.35


def bass(f, dur, vel=1.0):
    t = t_axis(dur + 0.1)
    out = np.sin(2 * np.pi * f * t) + 0.35 * np.sin(4 * np.pi * f * t) + 0.1 * np.sin(6 * np.pi * f * t)
    return out * np.exp(-t * 2.2) * np.minimum(1, t / 0.005) * np.where(t < dur, 1, np.exp(-(t - dur) * 40)) * vel * 0.55


def kick(vel=1.0):
    t = t_axis(0.25)
    f = 45 + 90 * np.exp(-t * 30)
    return np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t * 14) * vel * 0.8


def snare(vel=1.0, seed=0):
    t = t_axis(0.18)
    n = noise(len(t), 900 + seed) * np.exp(-t * 22)
    tone = np.sin(2 * np.pi * 190 * t) * np.exp(-t * 30)
    return (0.6 * n + 0.5 * tone) * vel * 0.45


def brush(vel=1.0, seed=0):
    t = t_axis(0.12)
    n = noise(len(t), 700 + seed)
    n = n - lowpass(n, 2500)
    return n * np.exp(-t * 30) * vel * 0.25


def hat(vel=1.0, seed=0):
    t = t_axis(0.05)
    n = noise(len(t), 500 + seed)
    n = n - lowpass(n, 5000)
    return n * np.exp(-t * 90) * vel * 0.22


# ---------------------------------------------------------------- sequencing

class Track:
    def __init__(self, bpm, beats, loop=True, tail=2.0):
        self.spb = 60.0 / bpm
        self.length = beats * self.spb
        self.loop = loop
        self.buf = np.zeros(int(round((self.length + tail) * SR)))
        self.hits = 0

    def at(self, beat):
        return beat * self.spb

    def add(self, sig, beat):
        mix_at(self.buf, sig, self.at(beat))
        self.hits += 1

    def notes(self, inst, line, start=0.0, vel=1.0, octave=0, legato=0.95):
        """line: 'C4:1 D4:0.5 -:0.5 ...' (name:beats, '-' a rest)."""
        beat = start
        for tok in line.split():
            name, length = tok.split(":")
            length = float(length)
            if name != "-":
                for nm in name.split("+"):
                    self.add(inst(hz(midi(nm) + 12 * octave), length * self.spb * legato, vel), beat)
            beat += length
        return beat

    def render(self, peak=0.8):
        n = int(round(self.length * SR))
        if self.loop:
            out = self.buf[:n].copy()
            tail = self.buf[n:]
            out[:len(tail)] += tail  # what rings past the end sounds again at the start
        else:
            out = self.buf
            nz = np.nonzero(np.abs(out) > 1e-4)[0]
            out = out[:nz[-1] + 1] if len(nz) else out
            out = fade(out, 0.002, 0.3)
        return normalise(out, peak)


def chord_tones(symbol, octave=3):
    root = symbol.rstrip("m7")
    minor = symbol.endswith("m") or symbol.endswith("m7")
    seventh = symbol.endswith("7")
    r = midi(root + str(octave))
    tones = [r, r + (3 if minor else 4), r + 7]
    if seventh:
        tones.append(r + 10)
    return tones


# ---------------------------------------------------------------- tunes

def title_tune():
    """A cheerful country two-step in G, 16 bars at 120 bpm (32 s)."""
    tr = Track(120, 64)
    chords = "G G C G G G D D G G C G C D G G".split()
    for bar, ch in enumerate(chords):
        tones = chord_tones(ch, 2)
        root, fifth = tones[0], tones[2] - 12
        tr.add(bass(hz(root), 0.45), bar * 4)
        tr.add(bass(hz(fifth if fifth > midi("E1") else fifth + 12), 0.45), bar * 4 + 2)
        for b in (1, 3):  # strum on the off beats
            for i, m in enumerate(chord_tones(ch, 3)):
                tr.add(pluck(hz(m), 0.3, 0.55), bar * 4 + b + i * 0.02)
        for b in range(4):
            tr.add(hat(0.8 if b % 2 else 0.5, bar * 4 + b), bar * 4 + b + 0.5)
    melody = ("G4:1 B4:0.5 D5:0.5 E5:1 D5:1 | C5:1 E5:0.5 C5:0.5 B4:1 G4:1 | "
              "G4:1 B4:0.5 D5:0.5 G5:1 E5:1 | D5:1.5 B4:0.5 A4:1 -:1 | "
              "G4:1 B4:0.5 D5:0.5 E5:1 D5:1 | C5:1 E5:0.5 G5:0.5 E5:1 C5:1 | "
              "B4:1 D5:0.5 B4:0.5 A4:1 F#4:1 | G4:2 -:2 | "
              "D5:0.5 E5:0.5 D5:0.5 B4:0.5 G4:1 B4:1 | C5:1 E5:1 G5:2 | "
              "F#5:0.5 G5:0.5 F#5:0.5 E5:0.5 D5:1 B4:1 | A4:1 B4:0.5 A4:0.5 F#4:1 D4:1 | "
              "G4:1 B4:0.5 D5:0.5 G5:1 D5:1 | E5:1 G5:0.5 E5:0.5 C5:1 E5:1 | "
              "D5:1 C5:0.5 B4:0.5 A4:1 F#4:1 | G4:3 -:1")
    end = tr.notes(reed, melody.replace("|", ""), 0, vel=0.9)
    assert abs(end - 64) < 1e-6, end
    return tr.render()


def barnyard_blues():
    """A slow shuffle: two choruses of 12-bar blues in A at 100 bpm (57.6 s)."""
    tr = Track(100, 96)
    prog = "A7 A7 A7 A7 D7 D7 A7 A7 E7 D7 A7 E7".split() * 2
    swing = [0, 2 / 3.0, 1, 1 + 2 / 3.0, 2, 2 + 2 / 3.0, 3, 3 + 2 / 3.0]
    for bar, ch in enumerate(prog):
        r = chord_tones(ch, 1)[0] + 12
        walk = [r, r + 4, r + 7, r + 9, r + 10, r + 9, r + 7, r + 4]
        for i, b in enumerate(swing):
            tr.add(bass(hz(walk[i]), 0.3, 0.8), bar * 4 + b)
        for b in (1, 3):
            for i, m in enumerate(chord_tones(ch, 3)):
                tr.add(pluck(hz(m), 0.25, 0.35), bar * 4 + b + i * 0.015)
        for i, b in enumerate(swing):
            tr.add(brush(0.9 if i % 2 == 0 else 0.6, bar * 8 + i), bar * 4 + b)
        tr.add(kick(0.6), bar * 4)
        tr.add(kick(0.45), bar * 4 + 2)
    riff_a = "E5:0.67 G5:0.33 A5:1 -:1 G5:0.67 E5:0.33 | D5:1 C5:0.67 A4:0.33 -:2 |"
    riff_d = "A5:0.67 C6:0.33 D6:1 -:1 C6:0.67 A5:0.33 | G5:1 F#5:0.67 D5:0.33 -:2 |"
    turn = "B5:1 A5:0.67 G#5:0.33 E5:2 | D5:0.67 E5:0.33 F#5:1 A5:2 | E5:1 C5:0.67 A4:0.33 -:2 | B4:1 D5:0.67 E5:0.33 G#5:2 |"
    chorus = riff_a + riff_a + riff_d + riff_a + turn
    beat = tr.notes(reed, chorus.replace("|", ""), 0, vel=0.75, octave=-1)
    chorus2 = chorus.replace("E5:0.67 G5:0.33 A5:1", "C5:0.67 E5:0.33 A5:1")
    end = tr.notes(reed, chorus2.replace("|", ""), beat, vel=0.8, octave=-1)
    assert abs(end - 96) < 0.05, end
    return tr.render()


def farm_fresh():
    """A bouncy hoedown in D, 24 bars at 144 bpm (40 s)."""
    tr = Track(144, 96)
    chords = ("D D G D D D A A D D G D A A D D G G D D A A D D").split()
    for bar, ch in enumerate(chords):
        tones = chord_tones(ch, 2)
        tr.add(bass(hz(tones[0]), 0.3), bar * 4)
        tr.add(bass(hz(tones[2] - 12 if tones[2] - 12 >= midi("E1") else tones[2]), 0.3), bar * 4 + 2)
        for b in (1, 3):
            for i, m in enumerate(chord_tones(ch, 3)):
                tr.add(pluck(hz(m), 0.2, 0.5), bar * 4 + b + i * 0.012)
        tr.add(kick(0.7), bar * 4)
        tr.add(kick(0.6), bar * 4 + 2)
        tr.add(snare(0.7, bar * 2), bar * 4 + 1)
        tr.add(snare(0.7, bar * 2 + 1), bar * 4 + 3)
        for b in range(8):
            tr.add(hat(0.6, bar * 8 + b), bar * 4 + b * 0.5)
    a = ("F#5:0.5 A5:0.5 F#5:0.5 D5:0.5 E5:0.5 F#5:0.5 E5:0.5 D5:0.5 | B4:0.5 D5:0.5 G5:1 B5:1 G5:1 | "
         "F#5:0.5 A5:0.5 F#5:0.5 D5:0.5 A4:1 D5:1 | F#5:0.5 E5:0.5 D5:0.5 E5:0.5 F#5:2 | "
         "F#5:0.5 A5:0.5 F#5:0.5 D5:0.5 E5:0.5 F#5:0.5 E5:0.5 D5:0.5 | C#5:0.5 E5:0.5 A5:1 E5:1 C#5:1 | "
         "A4:0.5 B4:0.5 C#5:0.5 D5:0.5 E5:0.5 F#5:0.5 G5:0.5 A5:0.5 | A5:0.5 G5:0.5 E5:0.5 C#5:0.5 A4:2 | ")
    b = ("D5:1 F#5:0.5 A5:0.5 D6:1 A5:1 | B5:0.5 A5:0.5 G5:0.5 F#5:0.5 G5:2 | "
         "F#5:0.5 E5:0.5 D5:0.5 E5:0.5 F#5:1 A5:1 | E5:0.5 D5:0.5 C#5:0.5 B4:0.5 A4:2 | "
         "D5:1 F#5:0.5 A5:0.5 D6:1 A5:1 | B5:0.5 A5:0.5 G5:0.5 F#5:0.5 G5:1 B5:1 | "
         "A5:0.5 G5:0.5 F#5:0.5 E5:0.5 D5:1 C#5:1 | D5:3 -:1 | ")
    tune = a + b + a.replace("A5:0.5 G5:0.5 E5:0.5 C#5:0.5 A4:2", "E5:0.5 C#5:0.5 A4:0.5 C#5:0.5 D5:2")
    end = tr.notes(reed, tune.replace("|", ""), 0, vel=0.85)
    assert abs(end - 96) < 1e-6, end
    return tr.render()


def game_over():
    tr = Track(84, 12, loop=False, tail=2.5)
    tr.notes(brass, "G4:1 F#4:1 F4:1 E4:3", 0, vel=0.9, legato=0.9)
    tr.notes(brass, "E3:1 Eb3:1 D3:1 C3:3", 0, vel=0.6, legato=0.9)
    for i, m in enumerate(chord_tones("Cm", 3)):
        tr.add(pluck(hz(m), 2.0, 0.5), 6 + i * 0.05)
    tr.add(bass(hz(midi("C2")), 1.5), 6)
    return tr.render(0.75)


def fanfare():
    tr = Track(140, 10, loop=False, tail=2.5)
    tr.notes(brass, "C5:0.33 E5:0.33 G5:0.34 C6:1 G5:0.5 C6:2", 0, vel=0.9)
    tr.notes(brass, "E4:0.33 G4:0.33 C5:0.34 E5:1 D5:0.5 E5:2", 0, vel=0.6)
    tr.notes(bass, "C3:1 G2:1 C3:2", 0, vel=0.9)
    for i, m in enumerate(chord_tones("C", 4)):
        tr.add(pluck(hz(m), 1.5, 0.6), 2.5 + i * 0.03)
    tr.add(snare(0.8, 1), 0)
    tr.add(kick(0.8), 2.5)
    tr.add(snare(1.0, 2), 2.5)
    return tr.render(0.8)


def generate(out):
    write_ogg(out.path("music/tillowen.ogg"), title_tune(), serial=2001, quality=2)
    write_ogg(out.path("music/barnyard blues.ogg"), barnyard_blues(), serial=2002, quality=2)
    write_ogg(out.path("music/farm fresh.ogg"), farm_fresh(), serial=2003, quality=2)
    write_ogg(out.path("music/gameover.ogg"), game_over(), serial=2004, quality=2)
    write_ogg(out.path("music/farmfare.ogg"), fanfare(), serial=2005, quality=2)
