#!/usr/bin/env python3
"""Draws the needles' tool icons: the pimple needle ("pimple_needle") and the syringe ("syringe"),
three skins each, in the style of make_tool_icons.py (shapes and painter from tool_icon_shapes.py;
"ico_{l|s}_{icon}_{skin:03d}" at the
resource root).

    python3 scripts/make_needle_icons.py [RESOURCE_DIR]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tool_icon_shapes import Part, along, blob, out_dir, ring, rod, write_icons  # noqa: E402
from make_ui_sprites import hex_rgba, lerp_color  # noqa: E402


def pimple_needle(skin):
    """The needle from the lower left, its working end over a ripe pimple at the upper right."""
    end = [hex_rgba("D5DAE2"), hex_rgba("F6C45C"), hex_rgba("FF8CB8")][skin - 1]
    grip = [hex_rgba("4E9EF8"), hex_rgba("9A5E3A"), hex_rgba("F7F8FA")][skin - 1]
    # The pimple first: the needle lies over it.
    px, py = along(0.93)
    parts = [blob(px + 0.03, py + 0.04, 0.14, 0.11, 0, hex_rgba("F08C7C"), gloss=0.2),
             blob(px + 0.03, py + 0.02, 0.075, 0.065, 0, hex_rgba("E8554C"), gloss=0.35),
             blob(px + 0.02, py + 0.0, 0.035, 0.03, 0, hex_rgba("FFF3C4"), gloss=0.6)]
    (gx, gy), (mx, my), (tx, ty) = along(0.0), along(0.45), along(0.84)
    parts.append(rod(gx, gy, mx, my, 0.055, grip, 0.06))
    parts.append(rod(mx, my, tx, ty, 0.022, end, 0.016))
    cx, cy = along(0.88)
    if skin == 2:
        # The lancet: a fine point.
        ex, ey = along(0.97)
        parts.append(rod(tx, ty, ex, ey, 0.016, end, 0.003, gloss=0.6))
        parts.append(blob(gx - 0.01, gy + 0.01, 0.05, 0.05, 0, end, gloss=0.6))
    else:
        r = 0.06 if skin == 1 else 0.075
        parts.append(Part(ring(cx, cy, r, 0.014), lerp_color(end, (1, 1, 1, 1), 0.1),
                          (cx - r - 0.03, cy - r - 0.03, cx + r + 0.03, cy + r + 0.03), depth=0.014))
        if skin == 3:
            parts.append(Part(ring(cx, cy, r * 0.45, 0.011), end,
                              (cx - r, cy - r, cx + r, cy + r), depth=0.011))
    return parts


def syringe(skin):
    """A syringe from the plunger at the lower left to the needle's point at the upper right."""
    glass = [hex_rgba("E3F3FF"), hex_rgba("FFE6F0"), hex_rgba("F6F0DC")][skin - 1]
    hub = [hex_rgba("59CC8C"), hex_rgba("FF739E"), hex_rgba("FFC04D")][skin - 1]
    medicine = hex_rgba("73CCFF")
    angle = -math.pi / 4
    (ax, ay), (bx, by) = along(-0.02), along(0.16)
    parts = [rod(ax, ay, bx, by, 0.02, hex_rgba("F4F6F8")),
             blob(ax, ay, 0.025, 0.075, angle, hex_rgba("F4F6F8"), gloss=0.3)]
    (cx, cy), (dx, dy) = along(0.18), along(0.66)
    parts.append(rod(cx, cy, dx, dy, 0.085, glass, gloss=0.6))
    (ex, ey) = along(0.4)
    parts.append(rod(ex, ey, dx, dy, 0.062, medicine, gloss=0.5))
    parts.append(blob(cx, cy, 0.03, 0.12, angle, lerp_color(glass, hex_rgba("B8C4D0"), 0.4), gloss=0.3))
    (fx, fy) = along(0.72)
    parts.append(rod(dx, dy, fx, fy, 0.035, hub, 0.028))
    (gx, gy) = along(1.0)
    parts.append(rod(fx, fy, gx, gy, 0.009, hex_rgba("C9CED6"), 0.003, gloss=0.7))
    # A drop at the point.
    parts.append(blob(gx + 0.035, gy - 0.005, 0.018, 0.024, 0, medicine, gloss=0.7))
    return parts


ICONS = {"pimple_needle": pimple_needle, "syringe": syringe}


def main():
    folder = out_dir()
    write_icons(ICONS, folder)
    print("needle icons written to " + folder)


if __name__ == "__main__":
    main()
