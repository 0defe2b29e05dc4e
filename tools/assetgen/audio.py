"""Small synthesiser shared by the sound effects and the music: oscillators, envelopes, formant
voices, and writers for WAV, OGG Vorbis (oggenc) and MP3 (lame). Deterministic: seeded noise,
fixed Ogg serial numbers, no tags with dates."""
import os
import subprocess
import tempfile
import wave

import numpy as np

SR = 22050


def t_axis(dur, sr=SR):
    return np.arange(int(round(dur * sr))) / float(sr)


def env_exp(dur, decay, attack=0.002, sr=SR):
    t = t_axis(dur, sr)
    a = np.minimum(1.0, t / attack) if attack > 0 else np.ones_like(t)
    return a * np.exp(-t / decay)


def env_adsr(dur, a=0.01, d=0.05, s=0.7, r=0.05, sr=SR):
    t = t_axis(dur, sr)
    e = np.ones_like(t) * s
    e[t < a] = t[t < a] / a
    m = (t >= a) & (t < a + d)
    e[m] = 1 - (1 - s) * (t[m] - a) / d
    rel = t > dur - r
    e[rel] *= np.maximum(0, (dur - t[rel]) / r)
    return e


def noise(n, seed):
    return np.random.RandomState(seed).uniform(-1, 1, n)


def lowpass(x, cutoff, sr=SR):
    a = 1 - np.exp(-2 * np.pi * cutoff / sr)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a * (x[i] - acc)
        y[i] = acc
    return y


def highpass(x, cutoff, sr=SR):
    return x - lowpass(x, cutoff, sr)


def glide(f0, f1, dur, sr=SR, curve=1.0):
    t = t_axis(dur, sr)
    u = (t / max(dur, 1e-9)) ** curve
    return f0 + (f1 - f0) * u


def phase_of(freq, sr=SR):
    return 2 * np.pi * np.cumsum(freq) / sr


def voice(freq, formants, nharm=40, tilt=1.0, sr=SR):
    """A harmonic source whose harmonics are weighted by formant peaks [(F, bandwidth, gain)]."""
    ph = phase_of(freq, sr)
    out = np.zeros_like(freq)
    for k in range(1, nharm + 1):
        fk = k * freq
        w = np.zeros_like(freq) + 0.02
        for F, bw, g in formants:
            w += g * np.exp(-((fk - F) / bw) ** 2)
        w *= (fk < sr * 0.45)
        out += w / (k ** tilt) * np.sin(k * ph)
    return out


def damped(freqs, dur, decays, amps=None, sr=SR, phase_seed=0):
    t = t_axis(dur, sr)
    out = np.zeros_like(t)
    rng = np.random.RandomState(phase_seed)
    amps = amps or [1.0] * len(freqs)
    for f, d, a in zip(freqs, decays, amps):
        out += a * np.sin(2 * np.pi * f * t + rng.rand() * 6.28) * np.exp(-t / d)
    return fade(out, 0.0, min(0.02, dur / 4), sr)


def mix_at(buf, sig, start, sr=SR):
    i = int(round(start * sr))
    end = min(len(buf), i + len(sig))
    if end > i:
        buf[i:end] += sig[:end - i]
    return buf


def normalise(x, peak=0.85):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def fade(x, fin=0.003, fout=0.01, sr=SR):
    x = x.copy()
    a, b = int(fin * sr), int(fout * sr)
    if a:
        x[:a] *= np.linspace(0, 1, a)
    if b:
        x[-b:] *= np.linspace(1, 0, b)
    return x


def pcm16(x):
    return (np.clip(x, -1, 1) * 32767).round().astype("<i2").tobytes()


def write_wav(path, x, sr=SR):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(pcm16(x))


def _encode(args, x, sr):
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        write_wav(src, x, sr)
        subprocess.run(args(src), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def write_ogg(path, x, serial, quality=3, sr=SR):
    _encode(lambda src: ["oggenc", "-Q", "--serial", str(serial), "-q", str(quality), "-o", path, src], x, sr)


def write_mp3(path, x, sr=SR):
    _encode(lambda src: ["lame", "--quiet", "-m", "m", "-b", "48", "--noreplaygain", src, path], x, sr)
