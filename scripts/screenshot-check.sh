#!/usr/bin/env bash
# Takes a screenshot of the battle once its first wave is under way, from the command line with
# no display, and checks the picture: a PNG of half the screen's size that is not blank (the
# places of the cells, a lit ray and a unit are checked by the host's tests, which know where
# the scene puts them). Usage: scripts/screenshot-check.sh [GAME]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-./build/debug/sparkward}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --levels 1 --seed 1 --save-dir "$work/save" --quiet \
    --screenshot "$work/fight.png" --at 12 >"$work/run.log" 2>&1 || {
    cat "$work/run.log" >&2
    echo "screenshot-check: the run failed" >&2
    exit 1
}
python3 - "$work/fight.png" <<'PY'
import struct, sys, zlib

path = sys.argv[1]
data = open(path, "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n":
    sys.exit("screenshot-check: not a PNG file")
pos, chunks, width, height, colour_type = 8, b"", 0, 0, 0
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
    elif kind == b"IDAT":
        chunks += body
    pos += 12 + length
if (width, height) != (540, 960) or colour_type not in (2, 6):
    sys.exit(f"screenshot-check: a {width}x{height} picture of colour type {colour_type}")
stride = 4 if colour_type == 6 else 3
raw = zlib.decompress(chunks)
rows, previous = [], bytearray(width * stride)
for y in range(height):
    start = y * (width * stride + 1)
    kind, line = raw[start], bytearray(raw[start + 1:start + 1 + width * stride])
    for i in range(len(line)):
        a = line[i - stride] if i >= stride else 0
        b = previous[i]
        c = previous[i - stride] if i >= stride else 0
        if kind == 1: line[i] = (line[i] + a) & 255
        elif kind == 2: line[i] = (line[i] + b) & 255
        elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    previous = line
colours = {}
for y in range(0, height, 4):
    row = rows[y]
    for x in range(0, width, 4):
        key = bytes(row[x * stride:x * stride + 3])
        colours[key] = colours.get(key, 0) + 1
most = max(colours.values()) / sum(colours.values())
if len(colours) < 20 or most > 0.9:
    sys.exit(f"screenshot-check: a blank picture ({len(colours)} colours, {most:.0%} in one)")
print(f"screenshot-check: {width}x{height}, {len(colours)} colours, the commonest covers {most:.0%}")
PY
