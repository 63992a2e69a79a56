#!/usr/bin/env python3
"""Synthesises the game's sound effects and writes the "GameSounds" asset.

Writes assets/Sounds/<name>.wav (16-bit mono PCM) for each effect and assets/Sounds/GameSounds.json
naming each effect's clip and volume. Only the standard library is used, and every random choice
comes from a fixed seed, so running the tool again gives the same bytes.

Usage: tools/synth_game_sounds.py [--out DIR]
"""

import argparse
import json
import math
import pathlib
import random
import struct
import sys
import wave

PEAK_DBFS = -6.0
FADE_IN_S = 0.003


def note(semitones_from_a4: float) -> float:
    return 440.0 * 2.0 ** (semitones_from_a4 / 12.0)


C5, E5, G5, B5, C6, D6, E6, G6 = (note(n) for n in (3, 7, 10, 14, 15, 17, 19, 22))


class Track:
    """A mono buffer of float samples that voices are mixed into."""

    def __init__(self, rate: int, seconds: float):
        self.rate = rate
        self.samples = [0.0] * int(rate * seconds)

    def add(self, start_s: float, voice):
        """Mixes voice(t) for t from 0 until the voice returns None or the track ends."""
        first = int(start_s * self.rate)
        for i in range(first, len(self.samples)):
            value = voice((i - first) / self.rate)
            if value is None:
                break
            self.samples[i] += value


def bell(freq: float, decay_s: float, partials=((1.0, 1.0), (2.0, 0.25), (3.0, 0.08)),
         detune_cents: float = 0.0, attack_s: float = 0.004, length_s: float = None,
         vibrato_hz: float = 0.0, vibrato_cents: float = 0.0, amp: float = 1.0):
    """A struck tone: sine partials (ratio, level) with an exponential decay.

    Higher partials fade faster, as in a real bell or mallet, which keeps the tail warm.
    A detune adds a second, slightly sharp copy whose slow beating gives a shimmer.
    """
    length = length_s if length_s is not None else decay_s * 7.0
    spread = 2.0 ** (detune_cents / 1200.0)

    def voice(t):
        if t >= length:
            return None
        env = (1.0 - math.exp(-t / attack_s * 3.0)) * math.exp(-t / decay_s)
        # Vibrato as the integral of the frequency swing, so its depth stays constant.
        time = t
        if vibrato_hz:
            depth = math.log(2.0) * vibrato_cents / 1200.0
            time += depth * (1.0 - math.cos(2 * math.pi * vibrato_hz * t)) / (2 * math.pi * vibrato_hz)
        out = 0.0
        for ratio, level in partials:
            fade = math.exp(-t * (ratio - 1.0) * 2.5 / decay_s) if ratio > 1.0 else 1.0
            phase = 2 * math.pi * freq * ratio * time
            tone = math.sin(phase)
            if detune_cents:
                tone = 0.5 * (tone + math.sin(phase * spread))
            out += level * fade * tone
        return amp * env * out

    return voice


def pitch_drop(start_hz: float, end_hz: float, drop_s: float, decay_s: float, length_s: float,
               amp: float = 1.0):
    """A sine whose pitch glides down quickly: the body of a soft click or tick."""
    state = {"phase": 0.0, "last": 0.0}

    def voice(t):
        if t >= length_s:
            return None
        freq = end_hz + (start_hz - end_hz) * math.exp(-t / drop_s)
        state["phase"] += 2 * math.pi * freq * (t - state["last"])
        state["last"] = t
        return amp * math.exp(-t / decay_s) * math.sin(state["phase"])

    return voice


def filtered_noise(rng: random.Random, rate: int, centre_hz: float, q: float, decay_s: float,
                   length_s: float, amp: float = 1.0):
    """A band-passed noise burst (biquad band-pass) with an exponential decay."""
    w0 = 2 * math.pi * centre_hz / rate
    alpha = math.sin(w0) / (2 * q)
    a0 = 1 + alpha
    b0, b2 = alpha / a0, -alpha / a0
    a1, a2 = -2 * math.cos(w0) / a0, (1 - alpha) / a0
    state = [0.0, 0.0, 0.0, 0.0]  # x1, x2, y1, y2

    def voice(t):
        if t >= length_s:
            return None
        x = rng.uniform(-1.0, 1.0)
        x1, x2, y1, y2 = state
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        state[:] = [x, x1, y, y1]
        return amp * math.exp(-t / decay_s) * y

    return voice


def glints(rng: random.Random, count: int, start_s: float, span_s: float, low_hz: float,
           high_hz: float, rising: bool, amp: float):
    """Tiny high bell pings scattered over a span: the sparkle on top of a chime."""
    events = []
    for i in range(count):
        at = start_s + span_s * (i + rng.random() * 0.8) / count
        if rising:
            frac = (at - start_s) / span_s
            freq = low_hz * (high_hz / low_hz) ** frac * rng.uniform(0.97, 1.03)
        else:
            freq = rng.uniform(low_hz, high_hz)
        events.append((at, bell(freq, 0.06, partials=((1.0, 1.0), (2.0, 0.15)),
                                attack_s=0.004, amp=amp * rng.uniform(0.6, 1.0))))
    return events


def one_pole_lowpass(samples, rate: int, cutoff_hz: float):
    k = 1.0 - math.exp(-2 * math.pi * cutoff_hz / rate)
    out, y = [], 0.0
    for x in samples:
        y += k * (x - y)
        out.append(y)
    return out


def finish(samples, rate: int, fade_out_s: float):
    """Fades in and out with raised-cosine ramps (no clicks) and normalises the peak."""
    n = len(samples)
    fade_in = max(1, int(FADE_IN_S * rate))
    fade_out = max(1, int(fade_out_s * rate))
    out = list(samples)
    for i in range(min(fade_in, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_in)
    for i in range(min(fade_out, n)):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_out)
    out[0] = out[-1] = 0.0
    peak = max(abs(s) for s in out) or 1.0
    gain = 10.0 ** (PEAK_DBFS / 20.0) / peak
    return [s * gain for s in out]


# The effects. Each returns (sample rate, samples).

def button():
    """A soft, rounded click: a low pitch-dropping knock with a breath of filtered noise."""
    rate = 44100
    track = Track(rate, 0.09)
    rng = random.Random(1)
    track.add(0.0, pitch_drop(1100.0, 520.0, 0.008, 0.018, 0.09))
    track.add(0.0, pitch_drop(2200.0, 1300.0, 0.004, 0.006, 0.04, amp=0.25))
    track.add(0.0, filtered_noise(rng, rate, 2500.0, 1.2, 0.004, 0.03, amp=0.6))
    return rate, finish(one_pole_lowpass(track.samples, rate, 6000.0), rate, 0.03)


def tap():
    """A light, high tick, shorter and brighter than the button click."""
    rate = 44100
    track = Track(rate, 0.05)
    rng = random.Random(2)
    track.add(0.0, pitch_drop(3400.0, 2500.0, 0.003, 0.006, 0.05))
    track.add(0.0, filtered_noise(rng, rate, 5000.0, 2.0, 0.002, 0.015, amp=0.5))
    return rate, finish(track.samples, rate, 0.015)


def artwork():
    """A warm shimmering chime: a rolled major chord of detuned bells with a sparkle on top."""
    rate = 22050
    track = Track(rate, 1.3)
    rng = random.Random(3)
    warm = ((1.0, 1.0), (2.0, 0.3), (3.0, 0.1), (4.0, 0.04))
    for i, freq in enumerate((C5 / 2, C5, E5, G5, C6)):
        track.add(0.045 * i, bell(freq, 0.45, partials=warm, detune_cents=4.0, attack_s=0.01,
                                  vibrato_hz=5.0, vibrato_cents=3.0,
                                  amp=0.55 if i == 0 else 0.8))
    for at, voice in glints(rng, 9, 0.12, 0.8, 2000.0, 4200.0, rising=False, amp=0.18):
        track.add(at, voice)
    return rate, finish(one_pole_lowpass(track.samples, rate, 7000.0), rate, 0.25)


def level_complete():
    """A happy rising arpeggio: C E G C on soft mallets, the top note ringing over a chord."""
    rate = 22050
    track = Track(rate, 1.25)
    mallet = ((1.0, 1.0), (4.0, 0.12), (2.0, 0.2))
    for i, freq in enumerate((C5, E5, G5)):
        track.add(0.11 * i, bell(freq, 0.16, partials=mallet, attack_s=0.007, amp=0.8))
    top = 0.33
    track.add(top, bell(C6, 0.4, partials=mallet, detune_cents=3.0, attack_s=0.007,
                        vibrato_hz=5.5, vibrato_cents=6.0))
    for freq in (E5, G5):
        track.add(top, bell(freq, 0.35, partials=((1.0, 1.0), (2.0, 0.15)), detune_cents=3.0,
                            attack_s=0.01, amp=0.35))
    track.add(top + 0.05, bell(G6, 0.12, partials=((1.0, 1.0),), amp=0.15))
    return rate, finish(track.samples, rate, 0.25)


def new_unlock():
    """A sparkly reveal: a rising swirl of glints that opens into a bright bell chord."""
    rate = 22050
    track = Track(rate, 1.15)
    rng = random.Random(4)
    for at, voice in glints(rng, 14, 0.0, 0.32, 1200.0, 3600.0, rising=True, amp=0.35):
        track.add(at, voice)
    bright = ((1.0, 1.0), (2.0, 0.3), (3.0, 0.12))
    for freq, amp in ((G5, 0.7), (B5, 0.5), (D6, 0.6), (G6, 0.35)):
        track.add(0.32, bell(freq, 0.3, partials=bright, detune_cents=5.0, attack_s=0.006,
                             vibrato_hz=6.0, vibrato_cents=4.0, amp=amp))
    for at, voice in glints(rng, 6, 0.4, 0.5, 3000.0, 5000.0, rising=False, amp=0.15):
        track.add(at, voice)
    return rate, finish(track.samples, rate, 0.25)


def buy_alt():
    """A coin "ka-ching": a short metallic knock, then a bright ringing coin chime."""
    rate = 22050
    track = Track(rate, 0.7)
    rng = random.Random(5)
    track.add(0.0, filtered_noise(rng, rate, 3200.0, 3.0, 0.008, 0.04, amp=1.2))
    track.add(0.0, pitch_drop(1900.0, 1500.0, 0.01, 0.02, 0.06, amp=0.4))
    # Slightly inharmonic partials give the metal its ring.
    coin = ((1.0, 1.0), (1.5, 0.45), (2.24, 0.3), (2.76, 0.18), (3.4, 0.1))
    track.add(0.075, bell(E6, 0.11, partials=coin, attack_s=0.002, amp=0.7))
    track.add(0.15, bell(note(26), 0.22, partials=coin, detune_cents=6.0, attack_s=0.002,
                         vibrato_hz=9.0, vibrato_cents=5.0))
    return rate, finish(track.samples, rate, 0.12)


# name, synthesiser, volume stored with the clip
EFFECTS = (
    ("button", button, 0.8),
    ("tap", tap, 0.7),
    ("artwork", artwork, 1.0),
    ("levelComplete", level_complete, 1.0),
    ("newUnlock", new_unlock, 1.0),
    ("buyAlt", buy_alt, 0.9),
)


def write_wav(path: pathlib.Path, rate: int, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, round(s * 32767))))
                      for s in samples)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent / "assets" / "Sounds")
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)

    entries = []
    for name, synthesise, volume in EFFECTS:
        rate, samples = synthesise()
        path = args.out / f"{name}.wav"
        write_wav(path, rate, samples)
        entries.append({"name": name, "clip": f"Sounds/{name}.wav", "volume": volume})
        print(f"{path.name}: {len(samples) / rate:.3f} s at {rate} Hz, "
              f"{path.stat().st_size} bytes", file=sys.stderr)

    manifest = {"soundEffects": entries, "music": []}
    (args.out / "GameSounds.json").write_text(json.dumps(manifest, indent=2) + "\n",
                                              encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
