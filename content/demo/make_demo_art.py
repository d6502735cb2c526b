#!/usr/bin/env python3
"""Draws the demo scene's pictures (an atlas and the chain's stripes) and
their manifest. Flat shapes, 4x4 supersampled edges. Rerun after a change:
    python3 content/demo/make_demo_art.py
"""
import json
import os
import struct
import zlib

SIZE = 256
SS = 4  # samples per pixel side


def png(path, width, height, rgba):
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


class Atlas:
    def __init__(self):
        self.px = [0.0] * (SIZE * SIZE * 4)  # premultiplied floats
        self.sprites = []

    def shape(self, name, x0, y0, w, h, inside, colour_at):
        """inside(u, v) -> bool over the region in 0..1 (v up); colour_at(u, v) -> rgba."""
        for y in range(h):
            for x in range(w):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(SS):
                    for sx in range(SS):
                        u = (x + (sx + 0.5) / SS) / w
                        v = 1.0 - (y + (sy + 0.5) / SS) / h
                        if inside(u, v):
                            r, g, b, a = colour_at(u, v)
                            acc[0] += r * a
                            acc[1] += g * a
                            acc[2] += b * a
                            acc[3] += a
                i = ((y0 + y) * SIZE + x0 + x) * 4
                for k in range(4):
                    self.px[i + k] = acc[k] / (SS * SS)
        self.sprites.append({"name": name, "texture": "demo_atlas", "x": x0, "y": y0,
                             "width": w, "height": h, "pivot": [0.5, 0.5], "pixelsPerUnit": 100})

    def bytes(self):
        out = []
        for i in range(0, len(self.px), 4):
            r, g, b, a = self.px[i:i + 4]
            if a > 0:
                r, g, b = r / a, g / a, b / a
            out += [round(min(1, c) * 255) for c in (r, g, b, a)]
        return out


def circle(cx, cy, r):
    return lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def rounded(rx):
    def inside(u, v):
        dx = max(rx - u, 0, u - (1 - rx))
        dy = max(rx - v, 0, v - (1 - rx))
        return dx * dx + dy * dy <= rx * rx
    return inside


def ring_colour(inner, outer, cx=0.5, cy=0.5, r=0.5):
    def colour(u, v):
        d = ((u - cx) ** 2 + (v - cy) ** 2) ** 0.5
        return outer if d > r * 0.82 else inner
    return colour


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    atlas = Atlas()
    red, dark_red = (0.9, 0.2, 0.2, 1), (0.45, 0.05, 0.05, 1)
    yellow, brown = (1.0, 0.82, 0.25, 1), (0.35, 0.2, 0.05, 1)
    atlas.shape("demo_ball", 0, 0, 64, 64, circle(0.5, 0.5, 0.48), ring_colour(red, dark_red, r=0.48))

    def face(u, v):
        for ex in (0.35, 0.65):
            if (u - ex) ** 2 + (v - 0.6) ** 2 < 0.06 ** 2:
                return brown
        if 0.3 < u < 0.7 and abs(v - (0.32 + 1.2 * (u - 0.5) ** 2)) < 0.03:
            return brown
        return ring_colour(yellow, brown, r=0.48)(u, v)
    atlas.shape("demo_face", 64, 0, 128, 128, circle(0.5, 0.5, 0.48), face)

    steel, edge = (0.8, 0.85, 0.9, 1), (0.3, 0.35, 0.4, 1)
    atlas.shape("demo_knife", 192, 0, 32, 96,
                lambda u, v: (v > 0.3 and abs(u - 0.5) < 0.4 * (1.05 - v)) or (v <= 0.3 and abs(u - 0.5) < 0.15),
                lambda u, v: steel if v > 0.3 else edge)
    white = (1, 1, 1, 1)
    atlas.shape("demo_panel", 0, 128, 64, 64, rounded(0.25), lambda u, v: white)
    atlas.shape("demo_spark", 64, 128, 16, 16, circle(0.5, 0.5, 0.5),
                lambda u, v: (1, 1, 1, max(0.0, 1 - 2 * ((u - 0.5) ** 2 + (v - 0.5) ** 2) ** 0.5)))
    png(os.path.join(here, "demo_atlas.png"), SIZE, SIZE, atlas.bytes())
    # The chain's texture repeats along the line: a texture of its own.
    stripes = []
    for y in range(16):
        for x in range(64):
            shade = 255 if (x // 8) % 2 == 0 else 190
            stripes += [shade, shade, shade, 255]
    png(os.path.join(here, "demo_stripes.png"), 64, 16, stripes)
    manifest = {
        "textures": [{"name": "demo_atlas", "file": "demo_atlas.png", "width": SIZE, "height": SIZE},
                     {"name": "demo_stripes", "file": "demo_stripes.png", "width": 64, "height": 16}],
        "sprites": atlas.sprites,
        "materials": [{"name": "demo_chain", "texture": "demo_stripes", "color": "#FFFFFFFF"}],
    }
    with open(os.path.join(here, "manifest.json"), "w") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
