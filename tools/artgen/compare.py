#!/usr/bin/env python3
"""Runs the art generator into a temporary folder and compares what it writes with assets/.

The manifests must list the same files. Pictures are compared by decoded pixels (exactly),
sounds by samples (within one step, so another maths library cannot fail it), JSON by parsed
value, anything else byte for byte. Usage: compare.py ARTGEN ASSETS_DIR
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

MANIFEST = 'ArtgenManifest.txt'


def read_manifest(folder):
    path = os.path.join(folder, MANIFEST)
    if not os.path.isfile(path):
        return None
    entries = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.strip():
                name, kind = line.split()
                entries[name] = kind
    return entries


def png_pixels(data):
    """(width, height, RGBA bytes) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    at, idat, header = 8, b'', None
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f'unsupported PNG form (depth {depth}, colour type {colour}, interlace {interlace})')
    channels = 4 if colour == 6 else 3
    stride = width * channels
    raw = zlib.decompress(idat)
    out = bytearray()
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        if channels == 3:
            for x in range(width):
                out += line[x * 3:x * 3 + 3] + b'\xff'
        else:
            out += line
    return width, height, bytes(out)


def wav_samples(data):
    """(format fields, samples) of a PCM WAV file."""
    if data[:4] != b'RIFF' or data[8:12] != b'WAVE':
        raise ValueError('not a WAV file')
    at, fmt, samples = 12, None, None
    while at + 8 <= len(data):
        kind, length = struct.unpack('<4sI', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 8 + length + (length & 1)
        if kind == b'fmt ':
            fmt = struct.unpack('<HHIIHH', body[:16])
        elif kind == b'data':
            samples = struct.unpack(f'<{len(body) // 2}h', body[:len(body) // 2 * 2])
    return fmt, samples


def differs(kind, path, generated, committed):
    """None when the two files agree, else what differs."""
    if generated == committed:
        return None
    if path.endswith('.png'):
        a, b = png_pixels(generated), png_pixels(committed)
        if a[:2] != b[:2]:
            return f'size {a[0]}x{a[1]}, committed {b[0]}x{b[1]}'
        if a[2] != b[2]:
            first = next(i for i in range(len(a[2])) if a[2][i] != b[2][i]) // 4
            return f'pixels differ, first at ({first % a[0]}, {first // a[0]})'
        return None
    if path.endswith('.wav'):
        (fa, sa), (fb, sb) = wav_samples(generated), wav_samples(committed)
        if fa != fb:
            return f'format {fa}, committed {fb}'
        if len(sa) != len(sb):
            return f'{len(sa)} samples, committed {len(sb)}'
        worst = max((abs(x - y) for x, y in zip(sa, sb)), default=0)
        return f'samples differ by up to {worst} steps' if worst > 1 else None
    if path.endswith('.json'):
        return None if json.loads(generated) == json.loads(committed) else 'JSON values differ'
    return 'bytes differ'


def compare(generated_dir, assets_dir):
    problems = []
    made = read_manifest(generated_dir)
    kept = read_manifest(assets_dir)
    if made is None:
        return ['the generator wrote no manifest']
    if kept is None:
        return [f'{assets_dir} has no {MANIFEST}: run artgen --out {assets_dir}']
    for path in sorted(made.keys() - kept.keys()):
        problems.append(f'{path}: generated but not in the committed manifest')
    for path in sorted(kept.keys() - made.keys()):
        problems.append(f'{path}: in the committed manifest but no longer generated')
    for path in sorted(made.keys() & kept.keys()):
        committed_path = os.path.join(assets_dir, path)
        if not os.path.isfile(committed_path):
            problems.append(f'{path}: missing from assets/')
            continue
        with open(os.path.join(generated_dir, path), 'rb') as f:
            generated = f.read()
        with open(committed_path, 'rb') as f:
            committed = f.read()
        try:
            reason = differs(made[path], path, generated, committed)
        except (ValueError, KeyError, struct.error, zlib.error) as error:
            reason = f'cannot be read ({error})'
        if reason:
            problems.append(f'{path}: {reason}')
    return problems


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1])
        return 2
    artgen, assets_dir = sys.argv[1], sys.argv[2]
    out = tempfile.mkdtemp(prefix='artgen-')
    try:
        run = subprocess.run([artgen, '--out', out], capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout + run.stderr)
            print(f'artgen exited with status {run.returncode}')
            return 1
        problems = compare(out, assets_dir)
    finally:
        shutil.rmtree(out, ignore_errors=True)
    for problem in problems:
        print(problem)
    if problems:
        print(f'{len(problems)} generated files differ from assets/; regenerate with artgen --out assets')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
