"""The tool icons of the scissors and the lasers, in the shapes of tool_icon_shapes (drawn by
make_tool_icons).

Each function gives the parts of one skin's icon, drawn from the lower left (handle) to the
upper right (working end), in that skin's colours.
"""

import math

from make_ui_sprites import hex_rgba, lerp_color
from tool_icon_shapes import Part, along, blob, ring, rod, sparkles


def scissors(skin):
    blade = [hex_rgba("D2D6DE"), hex_rgba("DDE1E8"), hex_rgba("EBCB73")][skin - 1]
    handle = [hex_rgba("C9CED6"), hex_rgba("FF8CB3"), hex_rgba("37506E")][skin - 1]
    dark = lerp_color(blade, (0.3, 0.32, 0.38, 1), 0.45)
    (px, py) = along(0.45)
    if skin == 3:
        # The electric trimmer: a round body with a switch and a short cutter head.
        (ax, ay), (bx, by) = along(0.0), along(0.62)
        parts = [rod(ax, ay, bx, by, 0.085, handle, 0.1)]
        (sx, sy) = along(0.3)
        parts.append(blob(sx, sy, 0.035, 0.035, 0, blade, gloss=0.6))
        (hx, hy), (tx, ty) = along(0.64), along(0.9)
        parts.append(rod(hx, hy, tx, ty, 0.075, blade, 0.05, gloss=0.6))
        for t in (0.7, 0.77, 0.84):
            cx, cy = along(t)
            parts.append(rod(cx - 0.04, cy - 0.04, cx + 0.04, cy + 0.04, 0.008, dark))
        return parts
    parts = []
    # Two finger rings at the lower left, the blades crossing at the screw toward the upper right.
    for (rx, ry) in ((0.2, 0.66), (0.34, 0.8)):
        parts.append(Part(ring(rx, ry, 0.07, 0.02), handle, (rx - 0.1, ry - 0.1, rx + 0.1, ry + 0.1), depth=0.02))
        parts.append(rod(rx + 0.04, ry - 0.04, px, py, 0.022, handle, 0.026))
    for side in (-1, 1):
        tx, ty = along(0.95)
        ox, oy = side * 0.05, side * 0.05
        parts.append(rod(px, py, tx + ox, ty + oy, 0.04, blade, 0.008, gloss=0.6))
    parts.append(blob(px, py, 0.028, 0.028, 0, dark, gloss=0.5))
    return parts


def laser(skin, outer):
    body = [hex_rgba("F2F5F9"), hex_rgba("2A2C33"), hex_rgba("F9CD6B")][skin - 1]
    trim = [hex_rgba("5AA6FA"), hex_rgba("F24D4D"), hex_rgba("8C4DD9")][skin - 1]
    beam = [hex_rgba("FF4033"), hex_rgba("4DFF73"), hex_rgba("73BFFF")][skin - 1]
    (ax, ay), (bx, by) = along(0.0), along(0.55)
    width = 0.07 if outer else 0.05
    parts = [rod(ax, ay, bx, by, width, body, width * 1.1)]
    (rx, ry) = along(0.42)
    parts.append(blob(rx, ry, width * 1.25, width * 0.45, -math.pi / 4, trim, gloss=0.5))
    (tx, ty) = along(0.62)
    parts.append(rod(bx, by, tx, ty, width * 0.9, trim, width * 0.5))
    # The beam and the spark where it meets the skin.
    (ex, ey) = along(0.95)
    parts.append(rod(tx, ty, ex, ey, 0.014, beam, 0.01, gloss=0.8))
    parts.append(blob(ex, ey, 0.05, 0.05, 0, lerp_color(beam, (1, 1, 1, 1), 0.5), gloss=0.8))
    parts.append(blob(tx, ty, 0.03, 0.03, 0, beam, gloss=0.9))
    if outer:
        parts += sparkles(((0.86, 0.26, 0.03), (0.74, 0.12, 0.02)))
    return parts
