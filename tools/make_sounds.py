#!/usr/bin/env python3
"""Synthesise the game's sound effects into content/audio/.

    python3 tools/make_sounds.py

Only the standard library: every sound is a sum of soft sine partials with
a short attack and an exponential decay, written as 16-bit mono 22.05 kHz
WAV: the highest partial is near 3 kHz and a phone's speaker gives little
above 10 kHz, so the higher rate would only double the package's sounds. All sounds are levelled to the same loudness and kept under half a
second, so that none of them startles a child or holds up the next question;
only the two sounds of the end card (the win jingle and the gentle end of a
game not won) ring out for up to a second, as nothing waits on them.
"""

import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "content" / "audio"

TARGET_RMS = 0.14     # loudness of the sounding part, full scale = 1
PEAK_LIMIT = 0.6      # headroom: phone speakers distort near full scale


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def note(freq, seconds, decay, partials=((1, 1.0), (2, 0.18), (3, 0.05)), attack=0.006, glide=0.0):
    """A soft bell-like tone; `glide` bends the pitch by that factor over the note."""
    n = int(seconds * RATE)
    out = []
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq * (1 + glide * t / seconds)
        env = min(1.0, t / attack) * math.exp(-t / decay)
        v = 0.0
        for k, (mult, amp) in enumerate(partials):
            phase[k] += 2 * math.pi * f * mult / RATE
            v += amp * math.sin(phase[k])
        out.append(v * env)
    return out


def noise_burst(seconds, decay, seed, smooth=0.85):
    """Low-passed noise: the woody part of a click or a tick. `smooth` is the
    filter's pole at 44.1 kHz, where the sounds were first tuned; at another
    rate the pole moves so that the filter keeps its corner frequency."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    pole = smooth ** (44100 / RATE)
    out, y = [], 0.0
    for i in range(n):
        y = pole * y + (1 - pole) * (rng.random() * 2 - 1)
        out.append(y * math.exp(-(i / RATE) / decay))
    return out


def mix(*tracks):
    """(offset_seconds, samples, gain) triples laid over each other."""
    end = max(int(off * RATE) + len(s) for off, s, _ in tracks)
    out = [0.0] * end
    for off, s, gain in tracks:
        o = int(off * RATE)
        for i, v in enumerate(s):
            out[o + i] += v * gain
    return out


def level(samples):
    """Same loudness for every sound: scale the sounding part to TARGET_RMS."""
    peak = max(abs(v) for v in samples) or 1.0
    loud = [v for v in samples if abs(v) > peak * 0.05]
    rms = math.sqrt(sum(v * v for v in loud) / len(loud))
    gain = min(TARGET_RMS / rms, PEAK_LIMIT / peak)
    out = [v * gain for v in samples]
    fade = int(0.012 * RATE)          # no click at the end
    for i in range(fade):
        out[-1 - i] *= i / fade
    return out


def right():
    # a rising major third, like a small temple bell answering "yes"
    return mix((0.0, note(659.3, 0.22, 0.09), 1.0),
               (0.11, note(880.0, 0.30, 0.12), 1.0))


def wrong():
    # a low, rounded "bonk" that sinks a little: gentle, never a buzzer
    return mix((0.0, note(196.0, 0.26, 0.08, ((1, 1.0), (2, 0.25), (3, 0.04)), 0.004, -0.25), 1.0),
               (0.0, noise_burst(0.03, 0.008, 3, 0.95), 0.5))


def tap():
    return mix((0.0, note(720.0, 0.07, 0.014, ((1, 1.0), (2, 0.1))), 1.0),
               (0.0, noise_burst(0.02, 0.004, 5, 0.9), 0.35))


def chest_open():
    # a wooden thump, then a quick sparkle of rising notes
    notes = (523.3, 659.3, 784.0, 1046.5)
    tracks = [(0.0, note(130.8, 0.12, 0.035, ((1, 1.0), (2, 0.3))), 1.0),
              (0.0, noise_burst(0.05, 0.012, 7, 0.9), 0.5)]
    for i, f in enumerate(notes):
        tracks.append((0.08 + i * 0.07, note(f, 0.18, 0.06, ((1, 1.0), (2, 0.1))), 0.7 - i * 0.08))
    return mix(*tracks)


def tick():
    # a soft wood-block tick; short enough to repeat every second
    return mix((0.0, note(1100.0, 0.06, 0.010, ((1, 1.0), (2.4, 0.2))), 1.0),
               (0.0, noise_burst(0.02, 0.003, 11, 0.8), 0.3))


def win():
    # a short rising fanfare on the right answer's bell (C E G, then a held high C with its fifth), so a win
    # sounds like a bigger "right"
    tracks = []
    for i, f in enumerate((523.3, 659.3, 784.0)):
        tracks.append((i * 0.11, note(f, 0.22, 0.08), 0.9))
    tracks.append((0.33, note(1046.5, 0.55, 0.22), 1.0))
    tracks.append((0.33, note(784.0, 0.55, 0.20), 0.45))
    return mix(*tracks)


def end():
    # the end of a game not won: two soft falling notes, warm and low, a "never mind" rather than a buzzer
    soft = ((1, 1.0), (2, 0.12))
    return mix((0.0, note(392.0, 0.30, 0.12, soft, 0.02), 1.0),
               (0.22, note(329.6, 0.50, 0.20, soft, 0.02), 1.0))


SOUNDS = {"right": right, "wrong": wrong, "tap": tap, "chest_open": chest_open, "tick": tick,
          "win": win, "end": end}
# Sounds of the end card: played once, when nothing waits on them, so they may ring out a little longer.
LONGER = {"win", "end"}


def write(path, samples):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, round(v * 32767))))
                               for v in samples))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, fn in SOUNDS.items():
        s = level(fn() + silence(0.01))
        assert len(s) < (RATE if name in LONGER else RATE // 2), name
        write(OUT / f"{name}.wav", s)
        print(f"audio/{name}.wav {len(s) / RATE:.3f} s {len(s) * 2 // 1024 + 1} KB")


if __name__ == "__main__":
    sys.exit(main())
