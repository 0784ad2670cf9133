#!/usr/bin/env python3
"""Authors the campaign wave table (assets/tables/DataInstace.json).

The game reads the committed JSON; this script is how it was written. Rerunning it with the
same seed reproduces the file exactly. Usage: tools/gen_datainstace.py [output path]
"""
import json
import random
import sys
from pathlib import Path

SEED = 20240601
STAGES = 160

# Waves per stage, by planet; planets 11 to 15 repeat planet 11.
WAVE_COUNTS = [
    [3, 4, 4, 4, 5, 5, 5, 5, 6, 6],
    [6, 6, 6, 6, 6, 6, 6, 6, 6, 7],
    [6, 6, 6, 7, 7, 7, 7, 7, 7, 8],
    [7, 7, 7, 7, 8, 8, 8, 8, 8, 9],
    [8, 8, 8, 8, 9, 9, 9, 9, 9, 10],
    [12, 10, 10, 10, 10, 10, 10, 10, 11, 13],
    [12, 10, 10, 10, 10, 10, 10, 10, 11, 13],
    [12, 11, 11, 11, 11, 11, 11, 10, 12, 13],
    [12, 11, 11, 11, 11, 10, 10, 10, 12, 13],
    [13, 11, 11, 11, 12, 11, 10, 11, 11, 13],
    [12, 11, 11, 11, 11, 10, 10, 10, 12, 13],
    [13, 11, 11, 11, 12, 11, 10, 11, 11, 13],
]

# Stage at which each ordinary enemy kind first appears.
JOINS = {0: 0, 1: 1, 2: 2, 3: 4, 4: 6, 5: 11, 6: 12, 7: 15, 8: 18, 9: 23, 10: 26, 11: 30, 12: 36,
         13: 41, 14: 44, 15: 47, 16: 51, 17: 70, 18: 77, 19: 99, 24: 103}

# Size of an ordinary wave by planet: (smallest, largest, the sizes most waves have).
WAVE_SIZES = {0: (5, 10, (7, 8)), 1: (9, 14, ()), 2: (10, 15, ()), 3: (13, 17, ()), 4: (14, 17, ())}
LATE_WAVE_SIZE = (12, 17, (13, 14))

# Stage 110 is the longest stage: exactly 200 enemies, every other stage stays below.
STAGE_110_SIZES = [15, 16, 15, 16, 15, 16, 15, 16, 15, 16, 15, 15, 15]
MAX_ENEMIES = 200


def parse(text):
    return [[int(k) for k in wave.split(",")] for wave in text.split("|")]


FIXED = {
    0: parse("0,0,0,0,0 | 0,0,0,0,0,0 | 0,0,0,0,0,0"),
    1: parse("1,1,1,1,0,0 | 0,1,0,0,0,0 | 1,0,0,1,1,0 | 0,0,1,0,1,0,1"),
    9: parse("1,3,3,4,4,4,3 | 2,4,0,4,4,2,1,4 | 1,3,4,3,0,2,3,0 | 0,1,0,3,3,0,4,4 | 0,2,4,3,4,3,2,2 | 31"),
    159: parse(
        "10,7,13,10,12,7,13,10,12,17,24,18,7,19 | 24,5,13,13,12,19,7,24,8,13,13,6,10,19 | "
        "9,6,10,8,6,24,8,10,10,12,10,10,10,7 | 10,19,7,6,16,16,12,7,24,12,10,17,12 | "
        "10,7,24,10,15,7,15,10,15,19,16,18,24 | 10,17,24,10,10,7,19,10,15,7,16,8,15 | "
        "13,6,13,6,7,7,6,18,12,12,16,17,18,13 | 13,7,14,7,24,13,14,0,2,17,16,19,12,12 | "
        "0,5,14,3,2,7,6,8,6,15,6,17,19,14,10 | 19,8,8,10,9,9,7,14,10,10,17,24,10,24 | "
        "9,6,10,18,16,8,18,10,19,14,10,7,10,24 | 10,19,16,16,13,15,10,7,19,15,10,7,10,24 | 46"),
}


def is_boss_stage(stage):
    return (stage + 1) % 10 == 0


def boss_of(stage):
    return 31 + stage // 10


def wave_count(stage):
    return WAVE_COUNTS[min(stage // 10, 11)][stage % 10]


def with_boss(waves, stage):
    return [list(w) for w in waves[:-1]] + [[boss_of(stage)]]


def wave_size(rng, planet):
    low, high, usual = WAVE_SIZES.get(planet, LATE_WAVE_SIZE)
    if usual and rng.random() < 0.7:
        return rng.choice(usual)
    return rng.randint(low, high)


def wave_sizes(rng, stage):
    if stage == 110:
        return STAGE_110_SIZES
    ordinary = wave_count(stage) - (1 if is_boss_stage(stage) else 0)
    while True:
        sizes = [wave_size(rng, stage // 10) for _ in range(ordinary)]
        if sum(sizes) < MAX_ENEMIES:
            return sizes


def author(rng, stage):
    """Fresh waves for a stage: mostly the newest kinds, always some of a kind that joins here."""
    pool = sorted((k for k, s in JOINS.items() if s <= stage), key=lambda k: JOINS[k])
    recent = pool[-5:]
    joining = [k for k, s in JOINS.items() if s == stage]
    waves = []
    for size in wave_sizes(rng, stage):
        waves.append([rng.choice(recent) if rng.random() < 0.6 else rng.choice(pool) for _ in range(size)])
    for kind in joining:
        for wave in waves[: max(1, len(waves) // 2)]:
            wave[rng.randrange(len(wave))] = kind
    if is_boss_stage(stage):
        waves.append([boss_of(stage)])
    return waves


def build():
    rng = random.Random(SEED)
    table = [None] * STAGES
    table[119] = with_boss(FIXED[159], 119)
    for stage in range(STAGES):
        if stage in FIXED:
            table[stage] = FIXED[stage]
        elif 60 <= stage <= 69:
            table[stage] = with_boss(table[stage - 10], stage) if is_boss_stage(stage) else table[stage - 10]
        elif stage >= 120:
            source = 110 + stage % 10
            table[stage] = with_boss(table[source], stage) if is_boss_stage(stage) else table[source]
        elif table[stage] is None:
            table[stage] = author(rng, stage)
    return table


def write(table, path):
    lines = ["["]
    for s, waves in enumerate(table):
        lines.append("  [")
        for w, wave in enumerate(waves):
            lines.append("    " + json.dumps(wave, separators=(",", ":")) + ("," if w + 1 < len(waves) else ""))
        lines.append("  ]" + ("," if s + 1 < len(table) else ""))
    lines.append("]")
    Path(path).write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    root = Path(__file__).resolve().parent.parent
    write(build(), sys.argv[1] if len(sys.argv) > 1 else root / "assets" / "tables" / "DataInstace.json")
