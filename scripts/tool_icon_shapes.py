"""The shapes and the painter of the tool icons, shared by the scripts that draw them
(make_tool_icons.py, make_eraser_icons.py, make_needle_icons.py, make_spray_icons.py and
tool_icons_scissors_laser.py).

Shapes are signed distance fields in a unit square, painted through make_ui_sprites' image class,
each only over its own box, with a white outline and a soft shadow so that an icon reads on any
background. Tools are drawn from the lower left (handle) to the upper right (working end).
"""

import math
import os
import sys

from make_ui_sprites import Image, clamp01, hex_rgba, smooth


# ---- shapes in a unit square (0, 0 top left .. 1, 1), scaled per icon --------------------------

def ellipse(cx, cy, rx, ry, angle=0.0):
    """Approximate distance to a rotated ellipse (exact for circles)."""
    ca, sa = math.cos(angle), math.sin(angle)
    k = min(rx, ry)

    def sdf(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * ca + dy * sa, -dx * sa + dy * ca
        return (math.hypot(u / rx, v / ry) - 1.0) * k

    return sdf


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width


class Part:
    """A shape with a colour, shaded brighter toward its inside (a rounded look) and lit from the
    upper left."""

    def __init__(self, sdf, color, box, depth=0.06, gloss=0.25):
        self.sdf, self.color, self.box, self.depth, self.gloss = sdf, color, box, depth, gloss

    def shade(self, x, y, d):
        inside = clamp01(-d / self.depth)
        light = 0.78 + 0.3 * inside
        # A highlight where the part faces up-left.
        hx = self.sdf(x - 0.01, y - 0.01) - d
        light += self.gloss * clamp01(-hx * 60)
        r, g, b, a = self.color
        return (clamp01(r * light), clamp01(g * light), clamp01(b * light), a)


def capsule(ax, ay, bx, by, r0, r1=None):
    """A tapering rod from a to b."""
    r1 = r0 if r1 is None else r1

    def sdf(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = clamp01((px * vx + py * vy) / (vx * vx + vy * vy))
        return math.hypot(px - vx * t, py - vy * t) - (r0 + (r1 - r0) * t)

    pad = max(r0, r1) + 0.02
    return sdf, (min(ax, bx) - pad, min(ay, by) - pad, max(ax, bx) + pad, max(ay, by) + pad)


def rod(ax, ay, bx, by, r0, color, r1=None, gloss=0.35):
    sdf, box = capsule(ax, ay, bx, by, r0, r1)
    return Part(sdf, color, box, depth=max(r0, r1 or r0), gloss=gloss)


def blob(cx, cy, rx, ry, angle, color, gloss=0.25):
    pad = max(rx, ry) + 0.02
    return Part(ellipse(cx, cy, rx, ry, angle), color, (cx - pad, cy - pad, cx + pad, cy + pad), depth=min(rx, ry),
                gloss=gloss)


def paint(size, parts, outline=0.028):
    img = Image(size, size)

    def each_pixel(box, fn):
        x0, y0, x1, y1 = (max(0, int(box[0] * size) - 2), max(0, int(box[1] * size) - 2),
                          min(size, int(box[2] * size) + 3), min(size, int(box[3] * size) + 3))
        for py in range(y0, y1):
            for px in range(x0, x1):
                fn(px, py, (px + 0.5) / size, (py + 0.5) / size)

    grow = outline + 0.05
    # The soft shadow, then the white outline around every part, then the parts.
    for p in parts:
        box = (p.box[0] - grow, p.box[1] - grow, p.box[2] + grow, p.box[3] + grow)

        def shadow(px, py, x, y, p=p):
            d = p.sdf(x - 0.012, y - 0.02) - outline
            if d < 0.035:
                img.blend(px, py, (0.16, 0.2, 0.32, 0.2), 1 - smooth((d + 0.01) / 0.045))
        each_pixel(box, shadow)
    for p in parts:
        box = (p.box[0] - grow, p.box[1] - grow, p.box[2] + grow, p.box[3] + grow)

        def rim(px, py, x, y, p=p):
            d = p.sdf(x, y) - outline
            cover = clamp01(0.5 - d * size)
            if cover > 0:
                img.blend(px, py, (1, 1, 1, 1), cover)
        each_pixel(box, rim)
    for p in parts:
        def fill(px, py, x, y, p=p):
            d = p.sdf(x, y)
            cover = clamp01(0.5 - d * size)
            if cover > 0:
                img.blend(px, py, p.shade(x, y, d), cover)
        each_pixel(p.box, fill)
    return img


def along(t):
    """A point on the icon's diagonal."""
    return 0.16 + 0.66 * t, 0.84 - 0.66 * t



def sparkles(points, color=None):
    """A four-pointed sparkle (two crossed thin blobs) at each (x, y, r)."""
    color = hex_rgba("FFE27A") if color is None else color
    parts = []
    for sx, sy, r in points:
        parts.append(blob(sx, sy, r, r * 0.35, 0, color, gloss=0))
        parts.append(blob(sx, sy, r * 0.35, r, 0, color, gloss=0))
    return parts


def out_dir():
    """The folder named on the command line, else the repository's resources."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    return sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources")


def write_icons(icons, folder):
    """Each icon's three skins as "ico_{l|s}_{icon}_{skin:03d}.png" in folder, big (192 px) and small
    (96 px)."""
    for name, draw in icons.items():
        for skin in (1, 2, 3):
            parts = draw(skin)
            for big, size in (("l", 192), ("s", 96)):
                with open(os.path.join(folder, "ico_%s_%s_%03d.png" % (big, name, skin)), "wb") as f:
                    f.write(paint(size, parts).png())
