#!/usr/bin/python3
"""vantrel-table's CSV table computed with NumPy in double precision, the
reference that bench/coast-table-run.sh sets vantrel-table against.

    numpy_table.py COAST.csv [--wave N|A..B] [--wind D|A..B]

The same columns and rows as `vantrel-table --format csv` on that coast:
wave, wind, segment, radians, degrees, difference, height, max, colour. The
arithmetic is NumPy's, every step in double (no extended steps, the platform's
cosine), so some last digits differ from vantrel-table's. Numbers are written
with 15 significant digits by %.15G, which chooses fixed and scientific
notation at the same magnitudes as vantrel-table and drops trailing zeros;
its exponent keeps two digits (1E-05 where vantrel-table writes 1E-5).

Debian's python3-numpy, run by Debian's own /usr/bin/python3.
"""

import sys

import numpy as np


def parse_range(text):
    first, _, last = text.partition("..")
    return int(first), int(last or first)


def read_coast(path):
    points = np.loadtxt(path, delimiter=",", skiprows=1, dtype=np.int64, ndmin=2)
    return points[:, 0], points[:, 1]


def colours(top, values):
    """The ramp of the wave-height plot: "#RRGGBB" of each whole height against the top."""
    divisor = top if top != 0 else 1
    v = np.trunc(values * 1792 / divisor).astype(np.int64)
    bands = [v < 256, v < 512, v < 768, v < 1024, v < 1280, v < 1536]
    r = np.select(bands, [0, 0, 0, v - 768, 255, 255], 255)
    g = np.select(bands, [0, v - 256, 255, 255, 1279 - v, 0], v - 1536)
    b = np.select(bands, [v, 255, 767 - v, 0, 0, v - 1280], 255)
    packed = ((r & 255) << 16) | ((g & 255) << 8) | (b & 255)
    return ["#%06X" % c for c in packed.tolist()]


def main(argv):
    if len(argv) < 2:
        sys.exit("usage: numpy_table.py COAST.csv [--wave N|A..B] [--wind D|A..B]")
    wave, wind = (10, 10), (0, 0)
    args = argv[2:]
    for name, value in zip(args[::2], args[1::2]):
        if name == "--wave":
            wave = parse_range(value)
        elif name == "--wind":
            wind = parse_range(value)
        else:
            sys.exit("numpy_table.py: unknown option " + name)

    x, y = read_coast(argv[1])
    radians = np.arctan2(np.diff(y).astype(np.float64), np.diff(x).astype(np.float64))
    degrees = radians * (180 / np.pi)
    segments = np.arange(len(radians))
    # Every row of a segment repeats its directions: their texts are made once.
    fixed = ["%d,%.15G,%.15G," % row for row in zip(segments.tolist(), (radians + 0.0).tolist(), (degrees + 0.0).tolist())]

    out = sys.stdout
    out.write("wave,wind,segment,radians,degrees,difference,height,max,colour\n")
    for sea in range(wave[0], wave[1] + 1):
        for w in range(wind[0], wind[1] + 1):
            difference = w - degrees
            phase = difference * np.pi * 0.0125
            height = np.cos((4 / 9) * phase) * (0.5 * sea)
            top = max(0.0, float(height.max()))
            # Adding 0.0 turns -0 into 0, as vantrel-table writes it.
            start = "%d,%d," % (sea, w)
            end = ",%.15G," % (top + 0.0)
            rows = zip(fixed, (difference + 0.0).tolist(), (height + 0.0).tolist(),
                       colours(int(top), np.trunc(height)))
            out.write("".join([start + f + "%.15G,%.15G" % (d, h) + end + c + "\n" for f, d, h, c in rows]))


if __name__ == "__main__":
    main(sys.argv)
