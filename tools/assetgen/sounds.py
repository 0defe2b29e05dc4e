"""Sound effects: the rooster, a fence going up, clicks, the money jingle, the refusal buzz, the
gauge's alert, the warning beep, the score card's typing, an oink, a baa, a crash and a bark."""
import numpy as np

from .audio import (SR, damped, env_adsr, env_exp, fade, glide, highpass, lowpass, mix_at, noise,
                    normalise, t_axis, voice, write_mp3, write_ogg, write_wav)


def rooster():
    parts = [(0.13, 520, 580), (0.11, 600, 620), (0.16, 640, 760), (0.7, 760, 560)]
    out = np.zeros(int(1.35 * SR))
    start = 0.0
    for i, (dur, f0, f1) in enumerate(parts):
        f = glide(f0, f1, dur, curve=0.6)
        t = t_axis(dur)
        f = f * (1 + 0.025 * np.sin(2 * np.pi * 9 * t) * (i == 3))
        v = voice(f, [(1100, 350, 1.0), (2600, 500, 0.6), (3600, 600, 0.25)], nharm=14, tilt=0.7)
        rasp = lowpass(lowpass(noise(len(t), 11 + i), 2500), 2500) * 0.12
        e = env_adsr(dur, a=0.015, d=0.04, s=0.85, r=0.05 if i < 3 else 0.25)
        mix_at(out, (v + rasp) * e, start)
        start += dur + (0.02 if i < 3 else 0)
    return fade(normalise(out, 0.8))


def wood_knock():
    out = np.zeros(int(0.32 * SR))
    for start, gain in ((0.0, 1.0), (0.11, 0.7)):
        body = damped([190, 430, 870, 1500], 0.12, [0.05, 0.03, 0.015, 0.008], [1.0, 0.6, 0.35, 0.2], phase_seed=3)
        click = highpass(noise(len(body), 5), 1500) * env_exp(0.12, 0.004)
        mix_at(out, fade((body + 0.6 * click) * gain, 0.0, 0.02), start)
    return fade(normalise(out, 0.8))


def click():
    s = damped([1800, 650], 0.07, [0.006, 0.012], [0.8, 0.5], phase_seed=1)
    s += 0.3 * highpass(noise(len(s), 2), 3000) * env_exp(0.07, 0.002)
    return fade(normalise(s, 0.6), 0.0005, 0.01)


def money():
    out = np.zeros(int(1.0 * SR))
    ka = highpass(noise(int(0.05 * SR), 21), 2000) * env_exp(0.05, 0.012)
    mix_at(out, 0.5 * ka, 0.0)
    for start, base in ((0.04, 1318.5), (0.16, 1975.5)):
        bell = damped([base, base * 2.01, base * 2.76, base * 3.98], 0.8, [0.22, 0.14, 0.09, 0.06],
                      [1.0, 0.5, 0.3, 0.15], phase_seed=int(base))
        mix_at(out, bell, start)
    return fade(normalise(out, 0.75))


def buzz():
    dur = 0.35
    t = t_axis(dur)
    sq = np.sign(np.sin(2 * np.pi * 130 * t)) + 0.8 * np.sign(np.sin(2 * np.pi * 137 * t))
    s = lowpass(sq, 2200) * env_adsr(dur, a=0.005, d=0.05, s=0.8, r=0.06)
    return fade(normalise(s, 0.7))


def boop():
    dur = 0.22
    f = glide(520, 880, dur, curve=0.5)
    ph = 2 * np.pi * np.cumsum(f) / SR
    s = (np.sin(ph) + 0.25 * np.sin(2 * ph)) * env_adsr(dur, a=0.01, d=0.05, s=0.7, r=0.08)
    return fade(normalise(s, 0.7))


def warning():
    dur = 0.18
    t = t_axis(dur)
    s = np.sin(2 * np.pi * 1000 * t) + 0.3 * np.sin(2 * np.pi * 3000 * t)
    s *= env_adsr(dur, a=0.004, d=0.02, s=0.9, r=0.03)
    return fade(normalise(s, 0.7))


def typing():
    dur = 0.09
    clack = highpass(noise(int(dur * SR), 31), 2500) * env_exp(dur, 0.01)
    ping = damped([2500, 4100], dur, [0.015, 0.01], [0.5, 0.3], phase_seed=4)
    thump = damped([220], dur, [0.012], [0.6], phase_seed=5)
    return fade(normalise(clack + ping + thump, 0.7), 0.0005, 0.01)


def oink():
    out = np.zeros(int(0.6 * SR))
    for start, dur, f0, f1 in ((0.0, 0.2, 190, 140), (0.27, 0.24, 210, 130)):
        t = t_axis(dur)
        f = glide(f0, f1, dur, curve=0.8) * (1 + 0.04 * np.sin(2 * np.pi * 30 * t))
        v = voice(f, [(380, 120, 1.0), (1150, 250, 0.7), (2400, 400, 0.3)], nharm=30, tilt=0.6)
        grunt = lowpass(lowpass(noise(len(t), int(start * 100) + 41), 900), 900) * 0.35
        e = env_adsr(dur, a=0.012, d=0.05, s=0.75, r=0.07)
        mix_at(out, (v + grunt) * e, start)
    return fade(normalise(out, 0.8))


def baa():
    dur = 0.95
    t = t_axis(dur)
    f = glide(300, 270, dur) * (1 + 0.07 * np.sin(2 * np.pi * 7.0 * t) * np.minimum(1, t / 0.15))
    v = voice(f, [(850, 220, 1.0), (1250, 260, 0.8), (2550, 400, 0.35)], nharm=30, tilt=0.8)
    trem = 1 + 0.25 * np.sin(2 * np.pi * 7.0 * t)
    e = env_adsr(dur, a=0.03, d=0.1, s=0.8, r=0.25)
    b = lowpass(noise(len(t), 51), 800) * env_exp(dur, 0.02)  # the 'b'
    return fade(normalise(v * trem * e + 0.4 * b, 0.8))


def crash():
    dur = 0.75
    t = t_axis(dur)
    f = glide(90, 38, dur, curve=0.3)
    thump = np.sin(2 * np.pi * np.cumsum(f) / SR) * env_exp(dur, 0.12)
    n = lowpass(noise(len(t), 61), 2500) * env_exp(dur, 0.18)
    metal = damped([523, 781, 1190, 1610], dur, [0.2, 0.15, 0.1, 0.08], [0.3, 0.25, 0.2, 0.15], phase_seed=6)
    return fade(normalise(1.2 * thump + 0.9 * n + metal, 0.85))


def bark():
    out = np.zeros(int(0.55 * SR))
    for start, f0 in ((0.0, 560), (0.24, 600)):
        dur = 0.14
        t = t_axis(dur)
        f = glide(f0, f0 * 0.62, dur, curve=0.7)
        v = voice(f, [(750, 220, 1.0), (1600, 350, 0.7), (2800, 500, 0.3)], nharm=20, tilt=0.5)
        rough = lowpass(lowpass(noise(len(t), int(f0)), 2000), 2000) * 0.45
        e = env_adsr(dur, a=0.006, d=0.03, s=0.7, r=0.05)
        mix_at(out, (v + rough) * e, start)
    return fade(normalise(out, 0.85))


def generate(out):
    write_wav(out.path("sounds/rooster.wav"), rooster())
    write_wav(out.path("sounds/woodMutedMod.wav"), wood_knock())
    write_wav(out.path("sounds/smoothbutton.wav"), click())
    write_ogg(out.path("sounds/goodmorning.ogg"), money(), serial=1001, quality=4)
    write_wav(out.path("sounds/buzz.wav"), buzz())
    write_wav(out.path("sounds/boop.wav"), boop())
    write_wav(out.path("sounds/warning.wav"), warning())
    write_wav(out.path("sounds/type2.wav"), typing())
    write_wav(out.path("sounds/pig.wav"), oink())
    write_mp3(out.path("sounds/sheepBaa.mp3"), baa())
    write_wav(out.path("sounds/BonkCrsh.wav"), crash())
    write_wav(out.path("sounds/dog.wav"), bark())
