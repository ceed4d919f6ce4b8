#!/usr/bin/env python3
"""Draws the UI framework's sprites into resources/UI/: rounded panels and buttons (nine-slice,
with a .sprite.json giving each its border), the close button, the coin and the bars.

Pure Python: shapes are signed distance fields with anti-aliased edges, written as RGBA PNGs
through zlib. Sizes are in canvas units of the 768 x 1366 portrait design (one pixel per unit).

    python3 scripts/make_ui_sprites.py [OUTPUT_DIR]
"""

import json
import math
import os
import struct
import sys
import zlib


# ---- colours and images ----------------------------------------------------------------------

def hex_rgba(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, alpha)


def lerp(a, b, t):
    return a + (b - a) * t


def lerp_color(a, b, t):
    return tuple(lerp(x, y, t) for x, y in zip(a, b))


def clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


def smooth(t):
    t = clamp01(t)
    return t * t * (3 - 2 * t)


class Image:
    """Straight (not premultiplied) RGBA floats, row 0 at the top."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [(0.0, 0.0, 0.0, 0.0)] * (w * h)

    def blend(self, x, y, color, coverage):
        """Paints `color` over the pixel with `coverage` (0..1), source-over."""
        a = color[3] * coverage
        if a <= 0:
            return
        i = y * self.w + x
        dr, dg, db, da = self.px[i]
        out_a = a + da * (1 - a)
        if out_a <= 0:
            return
        r = (color[0] * a + dr * da * (1 - a)) / out_a
        g = (color[1] * a + dg * da * (1 - a)) / out_a
        b = (color[2] * a + db * da * (1 - a)) / out_a
        self.px[i] = (r, g, b, out_a)

    def fill(self, sdf, shade):
        """Paints the shape where `sdf(x, y)` < 0 with `shade(x, y)`, anti-aliased over a pixel."""
        for y in range(self.h):
            for x in range(self.w):
                cx, cy = x + 0.5, y + 0.5
                d = sdf(cx, cy)
                coverage = clamp01(0.5 - d)
                if coverage > 0:
                    self.blend(x, y, shade(cx, cy), coverage)

    def png(self):
        rows = bytearray()
        for y in range(self.h):
            rows.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                rows += bytes((round(clamp01(r) * 255), round(clamp01(g) * 255), round(clamp01(b) * 255),
                               round(clamp01(a) * 255)))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


# ---- shapes (signed distances: negative inside) ------------------------------------------------

def rounded_rect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0), max(qy, 0))
        return outside + min(max(qx, qy), 0) - r

    return sdf


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def segment(ax, ay, bx, by, r):
    def sdf(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = clamp01((px * vx + py * vy) / (vx * vx + vy * vy))
        return math.hypot(px - vx * t, py - vy * t) - r

    return sdf


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def star(cx, cy, outer, inner, points=5):
    """A star by its outline polygon: the distance to the nearest edge, negative inside."""
    verts = []
    for i in range(points * 2):
        ang = -math.pi / 2 + i * math.pi / points
        rad = outer if i % 2 == 0 else inner
        verts.append((cx + rad * math.cos(ang), cy + rad * math.sin(ang)))

    def sdf(x, y):
        d = float("inf")
        inside = False
        n = len(verts)
        for i in range(n):
            ax, ay = verts[i]
            bx, by = verts[(i + 1) % n]
            d = min(d, segment(ax, ay, bx, by, 0)(x, y))
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return -d if inside else d

    return sdf


def vertical(top, bottom, y0, y1):
    return lambda x, y: lerp_color(top, bottom, smooth((y - y0) / max(1.0, y1 - y0)))


def solid(color):
    return lambda x, y: color


# ---- sprites -------------------------------------------------------------------------------------

def soft_shadow(img, shape, offset, spread, color):
    """A blurred copy of the shape, `offset` pixels down, fading over `spread` pixels."""
    for y in range(img.h):
        for x in range(img.w):
            d = shape(x + 0.5, y + 0.5 - offset)
            if d < spread:
                img.blend(x, y, color, (1 - smooth((d + spread * 0.25) / (spread * 1.25))))


def panel(size, radius, top, bottom, shadow=True, rim=None):
    img = Image(size, size)
    pad = 8 if shadow else 1
    shape = rounded_rect(pad, pad - (3 if shadow else 0), size - pad, size - pad, radius)
    if shadow:
        soft_shadow(img, shape, 4, 7, hex_rgba("3B4A6B", 0.22))
    if rim is not None:
        img.fill(shape, solid(rim))
        inner = rounded_rect(pad + 3, pad, size - pad - 3, size - pad - 3, radius - 3)
        img.fill(inner, vertical(top, bottom, pad, size - pad))
    else:
        img.fill(shape, vertical(top, bottom, pad, size - pad))
    return img


def button(w, h, radius, top, bottom, lip, glow=0.32):
    """A candy button: a darker lip under a gradient face, with a soft shine on its upper half."""
    img = Image(w, h)
    pad, lip_h = 4, 8
    soft_shadow(img, rounded_rect(pad, pad, w - pad, h - pad, radius), 3, 5, hex_rgba("2E3A55", 0.25))
    img.fill(rounded_rect(pad, pad + lip_h, w - pad, h - pad, radius), solid(lip))
    face = rounded_rect(pad, pad, w - pad, h - pad - lip_h, radius)
    img.fill(face, vertical(top, bottom, pad, h - pad - lip_h))
    shine = rounded_rect(pad + 10, pad + 6, w - pad - 10, pad + (h - lip_h) * 0.42, radius * 0.6)
    img.fill(lambda x, y: max(shine(x, y), face(x, y) + 4),
             lambda x, y: (1, 1, 1, glow * (1 - smooth((y - pad - 6) / ((h - lip_h) * 0.38)))))
    return img


def close_button(size):
    img = Image(size, size)
    c = size / 2
    soft_shadow(img, circle(c, c, c - 8), 3, 5, hex_rgba("2E3A55", 0.3))
    img.fill(circle(c, c - 2, c - 8), solid(hex_rgba("FFFFFF")))
    img.fill(circle(c, c - 2, c - 13), vertical(hex_rgba("FF9A9E"), hex_rgba("F0646E"), 13, size - 13))
    arm = size * 0.16
    img.fill(union(segment(c - arm, c - 2 - arm, c + arm, c - 2 + arm, 5),
                   segment(c - arm, c - 2 + arm, c + arm, c - 2 - arm, 5)), solid(hex_rgba("FFFFFF")))
    return img


def coin(size):
    img = Image(size, size)
    c = size / 2
    soft_shadow(img, circle(c, c, c - 6), 2, 4, hex_rgba("7A4E00", 0.25))
    img.fill(circle(c, c + 2, c - 6), solid(hex_rgba("D98E12")))                # the edge
    img.fill(circle(c, c - 1, c - 7), vertical(hex_rgba("FFE27A"), hex_rgba("F7B52C"), 6, size - 6))
    img.fill(circle(c, c - 1, c - 17), vertical(hex_rgba("F9B933"), hex_rgba("FFD65C"), 16, size - 16))
    img.fill(star(c, c, size * 0.22, size * 0.09), vertical(hex_rgba("FFF3B8"), hex_rgba("FFE07A"), c - 20, c + 20))
    shine = circle(c - size * 0.18, c - size * 0.2, size * 0.09)
    img.fill(shine, solid(hex_rgba("FFFFFF", 0.55)))
    return img


def pill(w, h, fill, rim=None):
    img = Image(w, h)
    r = h / 2 - 2
    shape = rounded_rect(2, 2, w - 2, h - 2, r)
    if rim is not None:
        img.fill(shape, solid(rim))
        img.fill(rounded_rect(5, 5, w - 5, h - 5, r - 3), fill)
    else:
        img.fill(shape, fill)
    return img


# ---- output --------------------------------------------------------------------------------------

def write(out_dir, name, img, border=None):
    with open(os.path.join(out_dir, name + ".png"), "wb") as f:
        f.write(img.png())
    if border is not None:
        # left, bottom, right, top in pixels
        desc = {"texture": "UI/" + name, "border": list(border), "pixelsPerUnit": 100}
        with open(os.path.join(out_dir, name + ".sprite.json"), "w") as f:
            json.dump(desc, f)
            f.write("\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "UI")
    os.makedirs(out_dir, exist_ok=True)

    # White popup panel with a soft shadow; a pastel inner box for texts.
    write(out_dir, "panel_white", panel(128, 36, hex_rgba("FFFFFF"), hex_rgba("F3F6FC")), (48, 48, 48, 48))
    write(out_dir, "panel_inner", panel(96, 22, hex_rgba("EEF6FF"), hex_rgba("E3EFFD"), shadow=False),
          (32, 32, 32, 32))
    # The title band: a peach ribbon with a lighter rim.
    write(out_dir, "title_band",
          panel(112, 30, hex_rgba("FFB3A7"), hex_rgba("FF8E95"), shadow=False, rim=hex_rgba("FFD3CC")),
          (40, 40, 40, 40))
    # Buttons: green primary, grey secondary, blue and yellow extras.
    write(out_dir, "btn_green", button(128, 112, 34, hex_rgba("9BE77F"), hex_rgba("4DC25C"), hex_rgba("2F9A45")),
          (44, 50, 44, 40))
    write(out_dir, "btn_grey", button(128, 112, 34, hex_rgba("EEF1F5"), hex_rgba("C4CBD6"), hex_rgba("98A1B0")),
          (44, 50, 44, 40))
    write(out_dir, "btn_blue", button(128, 112, 34, hex_rgba("8FD3FF"), hex_rgba("4A9EEA"), hex_rgba("2F74C4")),
          (44, 50, 44, 40))
    write(out_dir, "btn_yellow", button(128, 112, 34, hex_rgba("FFE680"), hex_rgba("FFBF2E"), hex_rgba("D98A0B")),
          (44, 50, 44, 40))
    write(out_dir, "btn_close", close_button(88))
    write(out_dir, "coin", coin(96))
    # The coin bar's back and the toast's back.
    write(out_dir, "coin_bar_bg", pill(96, 64, solid(hex_rgba("FFFDF6", 0.95)), rim=hex_rgba("F0D9A6")),
          (32, 32, 32, 32))
    write(out_dir, "tip_bg", pill(96, 72, solid(hex_rgba("3A3F5C", 0.88))), (36, 36, 36, 36))
    print("UI sprites written to " + out_dir)


if __name__ == "__main__":
    main()
