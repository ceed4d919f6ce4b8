#!/usr/bin/env python3
"""Synthesizes the game's sounds: resources/_Sounds/*.wav and resources/Sounds/*.wav.

16-bit mono WAV at 22050 Hz, pure Python (no third-party modules), the same bytes on every run.
Every sound starts and ends at silence with soft edges; the looping ones (music, work loops,
hums) are drawn on a circle, so that their end runs on into their start without a seam.

    python3 scripts/make_sounds.py [resource-folder]
"""
import math
import os
import random
import struct
import sys
import zlib

RATE = 22050
TAU = 2.0 * math.pi


# ---------------------------------------------------------------------------------------------
# Building blocks


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5'."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def add(buf, part, at_seconds=0.0, gain=1.0, wrap=False):
    """Mixes `part` into `buf` from `at_seconds`; with `wrap` the overhang goes round to the start."""
    start = int(round(at_seconds * RATE))
    n = len(buf)
    for i, v in enumerate(part):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        buf[j] += v * gain
    return buf


def envelope(n, attack, decay, sustain_level=0.0, release=0.0):
    """Attack (s) up to 1, exponential fall with time constant `decay` (s) towards the sustain
    level, and a final linear release (s) to zero at the end."""
    out = []
    a = max(1, int(attack * RATE))
    r = int(release * RATE)
    for i in range(n):
        if i < a:
            # raised cosine: no corner at the start
            v = 0.5 - 0.5 * math.cos(math.pi * i / a)
        else:
            td = (i - a) / RATE
            v = sustain_level + (1.0 - sustain_level) * (math.exp(-td / decay) if decay > 0 else 1.0)
        if r > 0 and i >= n - r:
            v *= (n - i) / r
        out.append(v)
    return out


def tone(seconds, freq, partials=((1.0, 1.0),), attack=0.004, decay=0.2, sustain=0.0, release=0.01,
         sweep_to=None, vibrato=(0.0, 0.0)):
    """A sum of sine partials (ratio, gain) with an envelope; `sweep_to` glides the pitch
    exponentially; `vibrato` = (rate Hz, depth in semitones)."""
    n = int(round(seconds * RATE))
    env = envelope(n, attack, decay, sustain, release)
    phases = [0.0] * len(partials)
    out = []
    for i in range(n):
        t = i / RATE
        f = freq
        if sweep_to is not None:
            f = freq * (sweep_to / freq) ** (i / max(1, n - 1))
        if vibrato[0] > 0:
            f *= 2.0 ** (vibrato[1] * math.sin(TAU * vibrato[0] * t) / 12.0)
        v = 0.0
        for k, (ratio, gain) in enumerate(partials):
            phases[k] += TAU * f * ratio / RATE
            v += gain * math.sin(phases[k])
        out.append(v * env[i])
    return out


def bell(seconds, freq, decay=0.6, bright=1.0):
    """A soft bell: inharmonic partials that die faster the higher they are."""
    n = int(round(seconds * RATE))
    partials = [(1.0, 1.0, decay), (2.0, 0.35 * bright, decay * 0.5), (2.76, 0.25 * bright, decay * 0.35),
                (5.4, 0.08 * bright, decay * 0.2)]
    out = [0.0] * n
    a = int(0.003 * RATE)
    for ratio, gain, d in partials:
        f = freq * ratio
        if f > RATE * 0.45:
            continue
        for i in range(n):
            t = i / RATE
            e = math.exp(-t / d)
            if i < a:
                e *= 0.5 - 0.5 * math.cos(math.pi * i / a)
            out[i] += gain * e * math.sin(TAU * f * t)
    return fade_out(out, 0.02)


def pluck(seconds, freq, decay=0.35):
    """A marimba-like note: a warm fundamental with a short bright knock."""
    n = int(round(seconds * RATE))
    out = []
    a = int(0.004 * RATE)
    for i in range(n):
        t = i / RATE
        e = math.exp(-t / decay)
        if i < a:
            e *= 0.5 - 0.5 * math.cos(math.pi * i / a)
        v = math.sin(TAU * freq * t) + 0.25 * math.exp(-t / 0.03) * math.sin(TAU * freq * 4.0 * t)
        v += 0.12 * math.sin(TAU * freq * 2.0 * t) * math.exp(-t / (decay * 0.5))
        out.append(v * e)
    return fade_out(out, 0.02)


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


class Biquad:
    """RBJ cookbook filters: 'low', 'high', 'band'."""

    def __init__(self, kind, freq, q=0.707):
        self.kind = kind
        self.q = q
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.set(freq)

    def set(self, freq):
        freq = min(max(freq, 20.0), RATE * 0.45)
        w = TAU * freq / RATE
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2.0 * self.q)
        if self.kind == "low":
            b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
        elif self.kind == "high":
            b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
        else:
            b0, b1, b2 = alpha, 0.0, -alpha
        a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        self.b = (b0 / a0, b1 / a0, b2 / a0)
        self.a = (a1 / a0, a2 / a0)

    def step(self, x):
        b0, b1, b2 = self.b
        a1, a2 = self.a
        y = b0 * x + b1 * self.x1 + b2 * self.x2 - a1 * self.y1 - a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


def filtered(buf, kind, freq, q=0.707, to_freq=None, loop=False):
    """Runs a filter over `buf`; `to_freq` sweeps its frequency exponentially. With `loop` the
    filter runs twice round and keeps the second pass, so the result wraps without a seam."""
    f = Biquad(kind, freq, q)
    n = len(buf)
    passes = 2 if loop else 1
    out = []
    for p in range(passes):
        out = []
        for i, x in enumerate(buf):
            if to_freq is not None and i % 16 == 0:
                f.set(freq * (to_freq / freq) ** (i / max(1, n - 1)))
            out.append(f.step(x))
    return out


def shaped(buf, env):
    return [x * e for x, e in zip(buf, env)]


def fade_out(buf, seconds):
    n = min(len(buf), int(seconds * RATE))
    for i in range(n):
        buf[len(buf) - n + i] *= 0.5 + 0.5 * math.cos(math.pi * (i + 1) / n)
    return buf


def fade_in(buf, seconds):
    n = min(len(buf), int(seconds * RATE))
    for i in range(n):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n)
    return buf


def normalize(buf, peak):
    top = max((abs(x) for x in buf), default=0.0)
    if top <= 1e-9:
        return buf
    g = peak / top
    return [x * g for x in buf]


def burst(seconds, rng, kind, freq, q, attack, decay, to_freq=None):
    """Filtered noise with an envelope: hisses, scrapes, clicks."""
    n = int(round(seconds * RATE))
    return shaped(filtered(noise(seconds, rng), kind, freq, q, to_freq), envelope(n, attack, decay, 0.0, 0.01))


def hump(n, centre, width):
    """A smooth bump (Gaussian) over n samples, centred at `centre` (0..1)."""
    return [math.exp(-(((i / n) - centre) / width) ** 2) for i in range(n)]


# ---------------------------------------------------------------------------------------------
# The sounds


def click(rng, freq=1400.0, to=1000.0, length=0.07):
    b = tone(length, freq, ((1.0, 1.0), (2.0, 0.2)), attack=0.0015, decay=0.014, release=0.01, sweep_to=to)
    add(b, burst(0.012, rng, "band", 3000, 1.2, 0.0008, 0.003), 0.0, 0.25)
    return normalize(fade_out(b, 0.01), 0.6)


def pop(rng, f_from=320.0, f_to=110.0, length=0.18, wet=0.3):
    b = tone(length, f_from, ((1.0, 1.0), (1.5, 0.2)), attack=0.002, decay=0.045, release=0.02, sweep_to=f_to)
    add(b, burst(0.03, rng, "band", 1800, 1.0, 0.001, 0.008), 0.0, wet)
    return normalize(b, 0.7)


def icy_crackle(rng, length=0.5):
    b = silence(length)
    for _ in range(14):
        f = rng.uniform(2200, 5200)
        add(b, bell(0.08, f, decay=0.012, bright=0.3), rng.uniform(0, length), rng.uniform(0.3, 1.0), wrap=True)
    crunch = filtered(noise(length, rng), "high", 2500, 0.7, loop=True)
    grain = [0.5 + 0.5 * math.sin(TAU * 6 * i / len(b)) for i in range(len(b))]
    add(b, shaped(crunch, grain), 0.0, 0.08, wrap=True)
    return normalize(b, 0.5)


def inject(rng):
    n = int(0.45 * RATE)
    hiss = filtered(noise(0.45, rng), "band", 3000, 0.8, to_freq=1200)
    b = shaped(hiss, envelope(n, 0.01, 0.12, 0.0, 0.04))
    add(b, tone(0.12, 140, ((1.0, 1.0),), attack=0.002, decay=0.03, release=0.02, sweep_to=80), 0.0, 1.2)
    return normalize(b, 0.6)


def magic_chimes():
    b = silence(1.6)
    for k, name in enumerate(["E6", "G6", "B6", "D7", "E7"]):
        add(b, bell(1.0, note_hz(name), decay=0.45), k * 0.09, 0.6)
    rng = random.Random(6)
    for _ in range(10):
        add(b, bell(0.3, rng.uniform(4000, 7000), decay=0.05, bright=0.2), rng.uniform(0.1, 1.0), 0.12)
    return normalize(fade_out(b, 0.2), 0.65)


def crawl(rng, length=0.6):
    b = silence(length)
    t = 0.0
    while t < length:
        tick = burst(0.02, rng, "band", rng.uniform(2500, 4500), 2.0, 0.001, 0.003)
        add(b, tick, t, rng.uniform(0.4, 1.0), wrap=True)
        t += rng.uniform(0.03, 0.06)
    return normalize(b, 0.35)


def two_note_ding(first, second, gap=0.08, length=0.45, decay=0.18):
    b = silence(length)
    add(b, bell(length, note_hz(first), decay=decay), 0.0, 0.7)
    add(b, bell(length - gap, note_hz(second), decay=decay * 1.3), gap, 0.8)
    return normalize(fade_out(b, 0.05), 0.6)


def brass(seconds, freq, attack=0.02, decay=0.5, sustain=0.5, release=0.15):
    partials = tuple((k, 1.0 / k ** 1.3) for k in range(1, 7))
    return tone(seconds, freq, partials, attack=attack, decay=decay, sustain=sustain, release=release,
                vibrato=(5.0, 0.06))


def fanfare():
    b = silence(2.0)
    for k, name in enumerate(["C5", "E5", "G5"]):
        add(b, brass(0.22, note_hz(name), decay=0.1, sustain=0.6, release=0.06), k * 0.14, 0.5)
    for name in ["C5", "E5", "G5", "C6"]:
        add(b, brass(1.55, note_hz(name), decay=0.6, sustain=0.35, release=0.5), 0.42, 0.35)
    for k, name in enumerate(["C6", "E6", "G6", "C7"]):
        add(b, bell(1.0, note_hz(name), decay=0.4, bright=0.5), 0.42 + k * 0.05, 0.25)
    b = filtered(b, "low", 5000, 0.7)
    return normalize(fade_out(b, 0.3), 0.7)


def shutter(rng):
    b = silence(0.35)
    add(b, burst(0.04, rng, "band", 3200, 1.5, 0.0008, 0.006), 0.02, 1.0)
    add(b, burst(0.05, rng, "band", 2200, 1.5, 0.0008, 0.01), 0.11, 0.8)
    whirr = filtered(noise(0.2, rng), "band", 900, 2.0)
    add(b, shaped(whirr, hump(len(whirr), 0.5, 0.3)), 0.12, 0.15)
    return normalize(fade_out(b, 0.03), 0.6)


def hiss_loop(rng, length, low, high, flutter_hz, flutter_depth, level):
    n = int(round(length * RATE))
    base = filtered(filtered(noise(length, rng), "high", low, 0.7, loop=True), "low", high, 0.7, loop=True)
    mod = [1.0 - flutter_depth * (0.5 + 0.5 * math.sin(TAU * flutter_hz * i / n * length)) for i in range(n)]
    return normalize(shaped(base, mod), level)


def scrape(rng, length, centre, grains, level=0.55):
    n = int(round(length * RATE))
    grit = filtered(noise(length, rng), "band", centre, 1.4, to_freq=centre * rng.uniform(0.75, 1.3))
    rough = [0.0] * n
    for g in range(grains):
        c = (g + 0.5) / grains + rng.uniform(-0.05, 0.05)
        for i, v in enumerate(hump(n, c, 0.45 / grains)):
            rough[i] += v
    env = envelope(n, 0.01, 10.0, 1.0, 0.04)
    return normalize(shaped(grit, [r * e for r, e in zip(rough, env)]), level)


def squish(rng, f_from, f_to, length):
    b = tone(length, f_from, ((1.0, 1.0), (2.0, 0.25)), attack=0.005, decay=length * 0.5, release=0.04,
             sweep_to=f_to, vibrato=(18.0, 0.5))
    wet = filtered(noise(length, rng), "band", 700, 1.5)
    add(b, shaped(wet, envelope(len(wet), 0.01, length * 0.4, 0.0, 0.03)), 0.0, 0.5)
    return normalize(fade_out(b, 0.02), 0.55)


def laser_loop():
    # 1 s with whole cycles of every frequency in it: the loop closes exactly.
    n = RATE
    out = []
    for i in range(n):
        t = i / RATE
        # a slight vibrato as phase modulation, which stays periodic over the loop
        p1 = TAU * 330.0 * t + 3.0 * math.sin(TAU * 6.0 * t)
        out.append(math.sin(p1) + 0.3 * math.sin(2 * p1) + 0.12 * math.sin(3 * p1))
    shimmer = [0.85 + 0.15 * math.sin(TAU * 12.0 * i / n) for i in range(n)]
    return normalize(shaped(out, shimmer), 0.35)


def coin():
    b = silence(0.7)
    add(b, tone(0.09, note_hz("B5"), ((1.0, 1.0), (3.0, 0.25), (5.0, 0.08)), attack=0.002, decay=0.2,
                sustain=0.5, release=0.02), 0.0, 0.5)
    add(b, tone(0.6, note_hz("E6"), ((1.0, 1.0), (3.0, 0.25), (5.0, 0.08)), attack=0.002, decay=0.18,
                release=0.1), 0.08, 0.5)
    add(b, bell(0.5, note_hz("E7"), decay=0.12, bright=0.3), 0.08, 0.15)
    return normalize(fade_out(b, 0.05), 0.55)


def tweezer_pull(rng, f_from, f_to, length):
    b = tone(length, f_from, ((1.0, 1.0), (2.0, 0.3)), attack=0.02, decay=length, sustain=0.6, release=0.05,
             sweep_to=f_to)
    b = [x * 0.6 for x in b]
    stretch = filtered(noise(length, rng), "band", 1200, 2.5, to_freq=2400)
    add(b, shaped(stretch, envelope(len(stretch), 0.03, length, 1.0, 0.05)), 0.0, 0.4)
    add(b, burst(0.03, rng, "band", 2800, 1.5, 0.001, 0.006), length - 0.05, 0.6)
    return normalize(fade_out(b, 0.02), 0.55)


def reward_jingle():
    b = silence(1.2)
    for k, name in enumerate(["C6", "E6", "G6", "C7"]):
        add(b, bell(0.9, note_hz(name), decay=0.3), k * 0.07, 0.55)
    add(b, pluck(0.9, note_hz("C5"), decay=0.3), 0.0, 0.5)
    add(b, pluck(0.9, note_hz("G5"), decay=0.3), 0.21, 0.35)
    rng = random.Random(3)
    for _ in range(8):
        add(b, bell(0.25, rng.uniform(4500, 7500), decay=0.04, bright=0.2), rng.uniform(0.3, 0.8), 0.12)
    return normalize(fade_out(b, 0.15), 0.65)


def snip(rng, pitch, second_gap, length=0.2):
    b = silence(length)
    add(b, burst(0.03, rng, "band", 5000 * pitch, 1.8, 0.0006, 0.004), 0.0, 1.0)
    add(b, tone(0.08, 3200 * pitch, ((1.0, 1.0), (1.6, 0.4)), attack=0.001, decay=0.02, release=0.02), 0.0, 0.3)
    add(b, burst(0.03, rng, "band", 4200 * pitch, 1.8, 0.0006, 0.004), second_gap, 0.55)
    return normalize(fade_out(b, 0.02), 0.55)


def trimmer_loop():
    n = RATE
    partials = [(1, 1.0), (2, 0.5), (3, 0.3), (4, 0.18), (5, 0.1), (7, 0.05)]
    out = []
    for i in range(n):
        t = i / RATE
        v = sum(g * math.sin(TAU * 120.0 * k * t) for k, g in partials)
        out.append(v * (0.9 + 0.1 * math.sin(TAU * 4.0 * t)))
    return normalize(filtered(out, "low", 1800, 0.7, loop=True), 0.3)


def bloop(f_from, f_to, length=0.25):
    b = tone(length, f_from, ((1.0, 1.0), (2.0, 0.15)), attack=0.006, decay=length * 0.45, release=0.04,
             sweep_to=f_to)
    return normalize(fade_out(b, 0.02), 0.55)


def tick_loop(rng):
    length = 0.5
    b = silence(length)
    for k in range(6):
        add(b, tone(0.02, 2100, ((1.0, 1.0),), attack=0.0008, decay=0.004, release=0.005), k * length / 6, 1.0,
            wrap=True)
        add(b, burst(0.01, rng, "band", 5000, 1.5, 0.0005, 0.002), k * length / 6, 0.15, wrap=True)
    return normalize(b, 0.4)


def paper_money(rng, seed_bell):
    b = silence(0.6)
    rustle = filtered(noise(0.45, rng), "high", 2500, 0.7)
    flutter = [abs(math.sin(TAU * 9.0 * i / RATE)) ** 3 for i in range(len(rustle))]
    env = envelope(len(rustle), 0.01, 0.2, 0.0, 0.05)
    add(b, shaped(rustle, [f * e for f, e in zip(flutter, env)]), 0.0, 0.5)
    add(b, bell(0.45, note_hz(seed_bell), decay=0.15, bright=0.6), 0.12, 0.5)
    return normalize(fade_out(b, 0.05), 0.55)


def whoosh(rng, f_from, f_to, length=0.4, thump=100.0):
    n = int(round(length * RATE))
    air = filtered(noise(length, rng), "band", f_from, 1.1, to_freq=f_to)
    b = shaped(air, hump(n, 0.45, 0.25))
    add(b, tone(0.15, thump, ((1.0, 1.0),), attack=0.01, decay=0.05, release=0.03, sweep_to=thump * 0.7),
        length * 0.5, 0.35)
    return normalize(fade_in(fade_out(b, 0.03), 0.01), 0.5)


def music_loop(chords, bass, length=2.0, seed=1):
    """One bar of arpeggios over a bass and a quiet pad, drawn on a circle so that it loops."""
    b = silence(length)
    steps = 8
    step = length / steps
    for k in range(steps):
        chord = chords[k * len(chords) // steps]
        name = chord[k % len(chord)]
        add(b, pluck(0.7, note_hz(name), decay=0.28), k * step, 0.5 if k % 2 == 0 else 0.38, wrap=True)
    for k, name in enumerate(bass):
        add(b, pluck(length / len(bass) + 0.3, note_hz(name), decay=0.45), k * length / len(bass), 0.6, wrap=True)
    for k, chord in enumerate(chords):
        span = length / len(chords)
        for name in chord[:3]:
            pad = tone(span + 0.2, note_hz(name), ((1.0, 1.0), (2.0, 0.15)), attack=0.12, decay=10.0, sustain=1.0,
                       release=0.2)
            add(b, pad, k * span, 0.06, wrap=True)
    rng = random.Random(seed)
    shaker = filtered(noise(length, rng), "high", 6000, 0.7, loop=True)
    n = len(b)
    pulse = [math.exp(-((i * steps / n) % 1.0) * 14.0) for i in range(n)]
    add(b, shaped(shaker, pulse), 0.0, 0.05, wrap=True)
    return normalize(filtered(b, "low", 6000, 0.7, loop=True), 0.6)


def sounds():
    """(folder, name) -> samples."""
    r = lambda name: random.Random(zlib.crc32(name.encode()))  # noqa: E731
    out = {}
    out[("_Sounds", "click_001")] = click(r("click_001"))
    out[("Sounds", "click_003")] = click(r("click_003"), 700.0, 1100.0, 0.09)
    out[("_Sounds", "bgm_001")] = music_loop([["C5", "E5", "G5", "E5"], ["B4", "D5", "G5", "D5"]], ["C3", "G2"])
    out[("_Sounds", "BgMusic_001")] = music_loop([["A4", "C5", "F5", "C5"], ["G4", "C5", "E5", "C5"]],
                                                 ["F2", "C3"], seed=2)
    out[("_Sounds", "baodou")] = pop(r("baodou"))
    out[("_Sounds", "bingkuai")] = icy_crackle(r("bingkuai"))
    out[("_Sounds", "bug-poison-inject")] = inject(r("bug-poison-inject"))
    out[("_Sounds", "chimes_magical_bells_06")] = magic_chimes()
    out[("_Sounds", "chongzi")] = crawl(r("chongzi"))
    out[("_Sounds", "collect_item")] = two_note_ding("A5", "E6")
    out[("_Sounds", "end_game")] = fanfare()
    out[("_Sounds", "end_photo2")] = shutter(r("end_photo2"))
    out[("_Sounds", "erneipenqiang")] = hiss_loop(r("erneipenqiang"), 1.0, 900, 5000, 8.0, 0.25, 0.3)
    for k, (centre, grains, length) in enumerate([(1800, 3, 0.32), (2200, 4, 0.36), (1500, 3, 0.3)], start=1):
        out[("_Sounds", f"ershi{k}")] = scrape(r(f"ershi{k}"), length, centre, grains)
    for k, (centre, grains, length) in enumerate([(800, 2, 0.35), (950, 3, 0.38), (700, 2, 0.33)], start=1):
        out[("_Sounds", f"eryou{k}")] = scrape(r(f"eryou{k}"), length, centre, grains, level=0.45)
    out[("_Sounds", "ji_doudou_1")] = pop(r("ji_doudou_1"), 520.0, 160.0, 0.25, wet=0.5)
    out[("_Sounds", "ji_doudou_2")] = pop(r("ji_doudou_2"), 420.0, 130.0, 0.22, wet=0.6)
    out[("_Sounds", "jidou")] = squish(r("jidou"), 200.0, 150.0, 0.45)
    out[("_Sounds", "laser-beam")] = laser_loop()
    out[("_Sounds", "money")] = coin()
    for k, suffix in enumerate(["", "2", "3"]):
        name = f"nie_ze_ia_er_shi{suffix}"
        out[("_Sounds", name)] = tweezer_pull(r(name), 380.0 + 40 * k, 820.0 + 60 * k, 0.28 + 0.02 * k)
    out[("_Sounds", "points_ticker_bonus_score_reward_jingle_03")] = reward_jingle()
    for k, suffix in enumerate(["", "2", "3"]):
        name = f"scissor_cut_hair{suffix}"
        out[("_Sounds", name)] = snip(r(name), 1.0 - 0.08 * k, 0.028 + 0.006 * k)
    out[("_Sounds", "scissor_cut_hair_new")] = trimmer_loop()
    out[("_Sounds", "spray_bottle_14")] = hiss_loop(r("spray_bottle_14"), 0.8, 1500, 7000, 2.5, 0.45, 0.3)
    out[("_Sounds", "start2")] = bloop(300.0, 820.0)
    out[("_Sounds", "tap_end")] = normalize(bell(0.6, note_hz("G6"), decay=0.22), 0.55)
    out[("_Sounds", "tap_loop")] = tick_loop(r("tap_loop"))
    out[("_Sounds", "zhibi1")] = paper_money(r("zhibi1"), "E6")
    out[("_Sounds", "zhibi2")] = paper_money(r("zhibi2"), "G6")
    for k, suffix in enumerate(["", "2", "3"]):
        name = f"enter ear{suffix}"
        out[("Sounds", name)] = whoosh(r(name), 350.0 + 50 * k, 1500.0 + 200 * k, 0.4, 100.0 + 10 * k)
    return out


def wav_bytes(samples):
    pcm = bytearray()
    for x in samples:
        v = int(round(max(-1.0, min(1.0, x)) * 32767))
        pcm += struct.pack("<h", v)
    header = b"RIFF" + struct.pack("<I", 36 + len(pcm)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(pcm))
    return header + bytes(pcm)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
    for (folder, name), samples in sorted(sounds().items()):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        data = wav_bytes(samples)
        path = os.path.join(root, folder, name + ".wav")
        with open(path, "wb") as f:
            f.write(data)
        print(f"{folder}/{name}.wav  {len(samples) / RATE:.2f} s  {len(data) // 1024} kB")


if __name__ == "__main__":
    main()
