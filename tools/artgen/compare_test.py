#!/usr/bin/env python3
"""The checker behind the Artgen test: what it lets pass and what it reports."""
import os
import shutil
import struct
import sys
import tempfile
import unittest
import zlib

# No __pycache__ beside the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare  # noqa: E402


def png(width, height, pixels, channels=4, filter_type=0):
    """A PNG of 8-bit RGB or RGBA rows (filter 0, or 2 'up' to change the bytes, not the pixels)."""
    rows = b''
    stride = width * channels
    previous = bytes(stride)
    for y in range(height):
        line = pixels[y * stride:(y + 1) * stride]
        if filter_type == 2:
            line = bytes((line[i] - previous[i]) & 255 for i in range(stride))
        rows += bytes([filter_type]) + line
        previous = pixels[y * stride:(y + 1) * stride]

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    header = struct.pack('>IIBBBBB', width, height, 8, 6 if channels == 4 else 2, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')


def wav(samples):
    data = struct.pack(f'<{len(samples)}h', *samples)
    fmt = struct.pack('<HHIIHH', 1, 1, 22050, 44100, 2, 16)
    return b'RIFF' + struct.pack('<I', 36 + len(data)) + b'WAVEfmt ' + struct.pack('<I', 16) + fmt + \
        b'data' + struct.pack('<I', len(data)) + data


RED_GREEN = bytes([255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255])


class CompareTest(unittest.TestCase):
    def folder(self, files):
        path = tempfile.mkdtemp(prefix='artgen-compare-')
        self.addCleanup(shutil.rmtree, path, True)
        manifest = ''
        for name, (kind, data) in sorted(files.items()):
            os.makedirs(os.path.dirname(os.path.join(path, name)) or path, exist_ok=True)
            with open(os.path.join(path, name), 'wb') as f:
                f.write(data)
            manifest += f'{name} {kind}\n'
        with open(os.path.join(path, compare.MANIFEST), 'w') as f:
            f.write(manifest)
        return path

    def base(self):
        return {
            'A/Pic.png': ('texture', png(2, 2, RED_GREEN)),
            'A/Blip.wav': ('sound', wav([0, 100, -100, 32767])),
            'A/Thing.mesh.json': ('mesh', b'{"vertices": [[0, 0.5, 1]], "triangles": []}'),
        }

    def problems(self, changes):
        generated = self.base()
        committed = self.base()
        committed.update(changes)
        committed = {k: v for k, v in committed.items() if v is not None}
        return compare.compare(self.folder(generated), self.folder(committed))

    def test_equal_content_in_another_encoding_passes(self):
        rgb = bytes(b for i, b in enumerate(RED_GREEN) if i % 4 != 3)
        cases = {
            'pixels filtered differently': {'A/Pic.png': ('texture', png(2, 2, RED_GREEN, filter_type=2))},
            'RGB with opaque alpha': {'A/Pic.png': ('texture', png(2, 2, rgb, channels=3))},
            'samples one step off': {'A/Blip.wav': ('sound', wav([1, 99, -101, 32766]))},
            'JSON laid out otherwise': {'A/Thing.mesh.json': ('mesh', b'{"triangles":[],\n"vertices":[[0,0.5,1.0]]}')},
        }
        for name, change in cases.items():
            with self.subTest(name):
                self.assertEqual(self.problems(change), [])

    def test_real_differences_are_reported(self):
        changed = bytearray(RED_GREEN)
        changed[4] = 254
        cases = {
            'one channel of one pixel': ({'A/Pic.png': ('texture', png(2, 2, bytes(changed)))}, 'pixels differ, first at (1, 0)'),
            'picture size': ({'A/Pic.png': ('texture', png(4, 1, RED_GREEN))}, 'size 2x2, committed 4x1'),
            'a sample two steps off': ({'A/Blip.wav': ('sound', wav([0, 102, -100, 32767]))}, 'up to 2 steps'),
            'a sample missing': ({'A/Blip.wav': ('sound', wav([0, 100, -100]))}, '4 samples, committed 3'),
            'a JSON value': ({'A/Thing.mesh.json': ('mesh', b'{"vertices": [[0, 0.5001, 1]], "triangles": []}')}, 'JSON values differ'),
            'a file no longer generated': ({'A/Old.png': ('texture', png(2, 2, RED_GREEN))}, 'no longer generated'),
            'a file not committed': ({'A/Pic.png': None}, 'not in the committed manifest'),
        }
        for name, (change, expected) in cases.items():
            with self.subTest(name):
                found = self.problems(change)
                self.assertEqual(len(found), 1, found)
                self.assertIn(expected, found[0])


if __name__ == '__main__':
    unittest.main()
