#!/usr/bin/env python3
"""Writes the game's packaged sounds under resources/ (mono, 22050 Hz, 16-bit WAV):

  Music/Theme.wav     the menu theme, a 10 s loop: pad, bass, a plucked line and a soft pulse
  Ambience/City.wav   the harbour city, an 8 s loop: traffic rumble, a distant hum, two gulls
  Effects/Shoot.wav   the rifle shot, 0.6 s: a crack, a low thump and its echo off the houses

Only + - * / and floor touch the samples (no library sine, exp or pow, whose last bits may
differ between machines) and the noise is a seeded generator of its own, so every run and
every machine writes the same bytes. `--check` writes nothing and fails, naming the file,
when resources/ differs from what the script would write.
"""

import argparse
import io
import math
import os
import struct
import sys
import wave

sys.dont_write_bytecode = True  # no cache beside the scripts in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content_json import write_or_check_files  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOURCES = os.path.join(ROOT, "resources")

RATE = 22050
TAU = 6.283185307179586
SEMITONE = 1.0594630943592953  # the twelfth root of two
TABLE_SIZE = 4096


class Rng:
    """A small LCG, so the noise never depends on the library's generator."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0

    def noise(self):
        return self.next() * 2.0 - 1.0


def sine_cycles(p):
    """sin(2 pi p) from a Taylor series on a folded quarter wave."""
    p -= math.floor(p)
    if p > 0.5:
        p -= 1.0
    if p > 0.25:
        p = 0.5 - p
    elif p < -0.25:
        p = -0.5 - p
    x = p * TAU
    x2 = x * x
    term = x
    total = x
    for n in range(1, 7):
        term *= -x2 / ((2 * n) * (2 * n + 1))
        total += term
    return total


def table(harmonics):
    """One cycle of a wave made of (harmonic, level) pairs, peak about 1."""
    values = []
    for i in range(TABLE_SIZE):
        p = i / TABLE_SIZE
        values.append(sum(level * sine_cycles(h * p) for h, level in harmonics))
    peak = max(abs(v) for v in values)
    return [v / peak for v in values] + [values[0] / peak]


SINE = table([(1, 1.0)])
SOFT_SAW = table([(h, 1.0 / h) for h in range(1, 8)])
HOLLOW = table([(1, 1.0), (3, 0.33), (5, 0.12)])
BASS = table([(1, 1.0), (2, 0.35), (3, 0.1)])
GULL = table([(1, 1.0), (2, 0.45), (3, 0.25), (4, 0.1)])


def lookup(wave_table, phase):
    """Linear interpolation into a table at phase (cycles, 0..1)."""
    position = phase * TABLE_SIZE
    index = int(position)
    frac = position - index
    return wave_table[index] + (wave_table[index + 1] - wave_table[index]) * frac


def note_frequency(midi):
    """Equal temperament from A4 = 440 Hz by repeated multiplication."""
    frequency = 440.0
    step = SEMITONE if midi >= 69 else 1.0 / SEMITONE
    for _ in range(abs(midi - 69)):
        frequency *= step
    return frequency


def add_note(buf, start, length, frequency, wave_table, level, attack, release,
             decay=None, detune=0.0):
    """Adds a note to a looping buffer: whatever rings past its end wraps to its start.
    `decay` (seconds) gives a plucked note that fades from its attack on."""
    size = len(buf)
    first = int(start * RATE)
    count = int((length + release) * RATE)
    attack_n = max(1, int(attack * RATE))
    hold_n = int(length * RATE)
    release_n = max(1, int(release * RATE))
    fade = 1.0 - 1.0 / (decay * RATE) if decay else 1.0
    increment = frequency * (1.0 + detune) / RATE
    phase = 0.0
    gain = 1.0
    for i in range(count):
        if i < attack_n:
            envelope = i / attack_n
        elif i < hold_n:
            envelope = 1.0
        else:
            envelope = max(0.0, 1.0 - (i - hold_n) / release_n)
        buf[(first + i) % size] += level * envelope * gain * lookup(wave_table, phase)
        phase += increment
        phase -= math.floor(phase)
        gain *= fade


def low_pass_loop(samples, coefficient):
    """A one-pole low-pass run round the loop twice, so its start continues its end."""
    state = 0.0
    out = [0.0] * len(samples)
    for _ in range(2):
        for i, x in enumerate(samples):
            state += coefficient * (x - state)
            out[i] = state
    return out


def normalised(buf, peak):
    top = max(abs(v) for v in buf)
    return [v * peak / top for v in buf]


def wav_bytes(samples):
    frames = bytearray()
    for v in samples:
        frames += struct.pack("<h", max(-32767, min(32767, int(round(v * 32767)))))
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return out.getvalue()


# -- the theme ---------------------------------------------------------------------------

BEAT = 0.625  # 96 beats a minute
THEME_BEATS = 16
# A minor, a slow and watchful turn: Am, F, C, G, a bar of four beats each.
CHORDS = [(57, [57, 60, 64]), (53, [53, 57, 60]), (48, [55, 60, 64]), (55, [55, 59, 62])]
# The plucked line, in eighths over each bar (None rests).
LINE = [
    [76, None, 72, 69, 71, None, 72, None],
    [72, None, 69, 65, 67, None, 69, None],
    [67, None, 72, 76, 74, None, 72, None],
    [74, None, 71, 67, 69, None, 71, 72],
]


def theme():
    buf = [0.0] * int(THEME_BEATS * BEAT * RATE)
    for bar, (root, chord) in enumerate(CHORDS):
        bar_start = bar * 4 * BEAT
        for note in chord:
            for detune in (-0.003, 0.003):
                add_note(buf, bar_start, 4 * BEAT - 0.1, note_frequency(note), SOFT_SAW,
                         0.07, attack=0.6, release=0.8, detune=detune)
        for beat in (0, 1.5, 2, 3.5):
            add_note(buf, bar_start + beat * BEAT, 0.35, note_frequency(root - 12), BASS,
                     0.35, attack=0.01, release=0.15, decay=0.5)
        for step, note in enumerate(LINE[bar]):
            if note is not None:
                add_note(buf, bar_start + step * BEAT / 2, 0.25, note_frequency(note), HOLLOW,
                         0.16, attack=0.005, release=0.3, decay=0.25)
    # A soft pulse on every beat, like a held breath.
    for beat in range(THEME_BEATS):
        add_note(buf, beat * BEAT, 0.12, 55.0, SINE, 0.3 if beat % 2 == 0 else 0.18,
                 attack=0.002, release=0.1, decay=0.08)
    return normalised(buf, 0.7)


# -- the city ----------------------------------------------------------------------------

CITY_SECONDS = 8


def gull(buf, start, level, rng):
    """A gull's "kee-ow": a cry sliding down, twice or three times."""
    calls = 2 + int(rng.next() * 2)
    t = start
    for _ in range(calls):
        length = 0.22 + rng.next() * 0.1
        count = int(length * RATE)
        high = 2000.0 + rng.next() * 400.0
        low = high * 0.62
        phase = 0.0
        first = int(t * RATE)
        for i in range(count):
            x = i / count
            envelope = min(1.0, x * 12.0) * (1.0 - x) * (1.0 - x)
            wobble = 1.0 + 0.02 * sine_cycles(i * 30.0 / RATE)
            frequency = (high + (low - high) * x) * wobble
            buf[(first + i) % len(buf)] += level * envelope * lookup(GULL, phase)
            phase += frequency / RATE
            phase -= math.floor(phase)
        t += length + 0.08 + rng.next() * 0.08


def city():
    rng = Rng(1889)
    size = CITY_SECONDS * RATE
    # Traffic: noise darkened twice, swelling with two slow waves that fit the loop.
    noise = [rng.noise() for _ in range(size)]
    rumble = low_pass_loop(low_pass_loop(noise, 0.03), 0.05)
    hiss = low_pass_loop(noise, 0.25)
    buf = [0.0] * size
    for i in range(size):
        t = i / size
        swell = 1.0 + 0.3 * sine_cycles(2 * t) + 0.2 * sine_cycles(5 * t + 0.3)
        buf[i] = rumble[i] * 9.0 * swell + hiss[i] * 0.05 * swell
    # A distant hum of machines, whole cycles per loop so it never clicks.
    for frequency, level in ((50.0, 0.05), (100.0, 0.025), (150.0, 0.01)):
        for i in range(size):
            buf[i] += level * sine_cycles(frequency * i / RATE)
    # The harbour's gulls, one near, one farther off.
    gull(buf, 1.4, 0.22, rng)
    gull(buf, 5.3, 0.12, rng)
    return normalised(buf, 0.6)


# -- the shot ----------------------------------------------------------------------------

SHOT_SECONDS = 0.6


def shoot():
    rng = Rng(308)
    size = int(SHOT_SECONDS * RATE)
    buf = [0.0] * size
    # The crack: bright noise, gone in a few milliseconds.
    previous = 0.0
    gain = 1.0
    for i in range(int(0.05 * RATE)):
        x = rng.noise()
        buf[i] += (x - previous) * gain * 0.9  # a first difference: high and sharp
        previous = x
        gain *= 1.0 - 1.0 / (0.006 * RATE)
    # The thump: a low sine that falls from 120 Hz to 45 Hz.
    phase = 0.0
    gain = 1.0
    for i in range(int(0.3 * RATE)):
        x = i / (0.3 * RATE)
        frequency = 45.0 + 75.0 * (1.0 - x) * (1.0 - x)
        attack = min(1.0, i / (0.002 * RATE))
        buf[i] += 1.1 * attack * gain * lookup(SINE, phase)
        phase += frequency / RATE
        phase -= math.floor(phase)
        gain *= 1.0 - 1.0 / (0.07 * RATE)
    # The tail: dark noise dying away, and the same once more off the houses across.
    state = 0.0
    gain = 1.0
    tail = [0.0] * size
    for i in range(size):
        state += 0.12 * (rng.noise() - state)
        tail[i] = state * gain * 1.4
        gain *= 1.0 - 1.0 / (0.12 * RATE)
    echo = int(0.11 * RATE)
    for i in range(size):
        buf[i] += tail[i]
        if i >= echo:
            buf[i] += 0.35 * tail[i - echo]
    # The last 30 ms fade out, so the clip ends in silence.
    fade = int(0.03 * RATE)
    for i in range(fade):
        buf[size - 1 - i] *= i / fade
    return normalised(buf, 0.9)


def generate():
    return {
        "Music/Theme.wav": wav_bytes(theme()),
        "Ambience/City.wav": wav_bytes(city()),
        "Effects/Shoot.wav": wav_bytes(shoot()),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail if resources/ differs from the output")
    args = parser.parse_args()
    files = generate()
    return write_or_check_files(RESOURCES, files, args.check, "scripts/make-sounds.py")


if __name__ == "__main__":
    sys.exit(main())
