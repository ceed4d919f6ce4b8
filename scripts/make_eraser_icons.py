#!/usr/bin/env python3
"""Draws the tool icons of the paint erasers, in the style of make_tool_icons.py
(shapes and painter from tool_icon_shapes.py).

Single tools: wash_spray (EraseDirtyIn), ointment (EraseHurtIn), scar_spray (EraseScarOut),
ice_pad (EraseSwellingOut); combinations: blood_wipes (wash spray with ointment) and wound_kit
(scar spray with ice pack). Each as "ico_{l|s}_{icon}_{skin:03d}" at the resource root, one per
skin in that skin's colours.

    python3 scripts/make_eraser_icons.py [RESOURCE_DIR]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tool_icon_shapes import Part, along, blob, out_dir, rod, write_icons  # noqa: E402
from make_ui_sprites import hex_rgba, lerp_color  # noqa: E402


def box(cx, cy, hw, hh, r, color, gloss=0.3):
    """A rounded rectangle."""

    def sdf(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    pad = max(hw, hh) + 0.02
    return Part(sdf, color, (cx - hw - 0.02, cy - hh - 0.02, cx + hw + 0.02, cy + hh + 0.02), depth=min(hw, hh),
                gloss=gloss)


def drops(cx, cy, spread, color, count=5):
    parts = []
    for k in range(count):
        a = -math.pi / 4 + (k - (count - 1) / 2) * 0.35
        d = spread * (0.7 + 0.3 * ((k * 7) % 3) / 2)
        parts.append(blob(cx + math.cos(a) * d, cy - math.sin(a) * d, 0.022, 0.022, 0, color, gloss=0.6))
    return parts


def wash_spray(skin, scale=1.0, dx=0.0, dy=0.0):
    body = [hex_rgba("F2F6FF"), hex_rgba("FFDCEB"), hex_rgba("C7D0DA")][skin - 1]
    band = [hex_rgba("4D9EFA"), hex_rgba("F5609E"), hex_rgba("38BD85")][skin - 1]
    (ax, ay), (bx, by) = along(0.0), along(0.66)
    parts = [rod(ax + dx, ay + dy, bx + dx, by + dy, 0.05 * scale, body, 0.04 * scale)]
    for t in (0.2, 0.32, 0.44):
        px, py = along(t)
        parts.append(blob(px + dx, py + dy, 0.062 * scale, 0.03 * scale, math.pi / 4, band, gloss=0.4))
    hx, hy = along(0.72)
    parts.append(blob(hx + dx, hy + dy, 0.06 * scale, 0.06 * scale, 0, band, gloss=0.5))
    parts += drops(hx + dx + 0.06, hy + dy - 0.06, 0.14 * scale, hex_rgba("8FD3FF"))
    return parts


def ointment(skin, scale=1.0, dx=0.0, dy=0.0):
    tube = [hex_rgba("FAFAF5"), hex_rgba("CCE9FF"), hex_rgba("FFEDB3")][skin - 1]
    cap = [hex_rgba("F05A5A"), hex_rgba("4073E6"), hex_rgba("8C59BF")][skin - 1]
    (ax, ay), (bx, by) = along(0.05), along(0.6)
    parts = [rod(ax + dx, ay + dy, bx + dx, by + dy, 0.1 * scale, tube, 0.075 * scale)]
    px, py = along(0.62)
    qx, qy = along(0.8)
    parts.append(rod(px + dx, py + dy, qx + dx, qy + dy, 0.04 * scale, cap, 0.02 * scale))
    cx, cy = along(0.3)
    parts.append(blob(cx + dx, cy + dy, 0.07 * scale, 0.04 * scale, math.pi / 4, cap, gloss=0.2))
    tx, ty = along(0.86)
    parts.append(blob(tx + dx, ty + dy, 0.05 * scale, 0.035 * scale, 0.3, hex_rgba("FFF8E6"), gloss=0.7))
    return parts


def scar_spray(skin, scale=1.0, dx=0.0, dy=0.0):
    bottle = [hex_rgba("8CD9FA"), hex_rgba("FAB8D1"), hex_rgba("B8F0AD")][skin - 1]
    head = [hex_rgba("F7F7FA"), hex_rgba("FCF0F7"), hex_rgba("383F4D")][skin - 1]
    label = [hex_rgba("4D80F2"), hex_rgba("E64D8C"), hex_rgba("F2C740")][skin - 1]
    s = scale
    parts = [box(0.4 * s + dx, 0.66 * s + dy, 0.16 * s, 0.22 * s, 0.06 * s, bottle, gloss=0.5),
             box(0.4 * s + dx, 0.68 * s + dy, 0.165 * s, 0.07 * s, 0.02 * s, label, gloss=0.2),
             box(0.4 * s + dx, 0.38 * s + dy, 0.08 * s, 0.06 * s, 0.02 * s, head),
             box(0.48 * s + dx, 0.3 * s + dy, 0.14 * s, 0.06 * s, 0.03 * s, head),
             rod(0.6 * s + dx, 0.3 * s + dy, 0.68 * s + dx, 0.3 * s + dy, 0.025 * s, head)]
    parts += drops(0.75 * s + dx, 0.28 * s + dy, 0.12 * s, hex_rgba("A6E1FF"))
    return parts


def ice_pad(skin, scale=1.0, dx=0.0, dy=0.0):
    gel = [hex_rgba("8CD1FF"), hex_rgba("B3F2EB"), hex_rgba("D1BFFF")][skin - 1]
    seam = [hex_rgba("3373D9"), hex_rgba("26998C"), hex_rgba("8050D9")][skin - 1]
    s = scale
    parts = [box(0.5 * s + dx, 0.52 * s + dy, 0.34 * s, 0.26 * s, 0.1 * s, seam, gloss=0.3),
             box(0.5 * s + dx, 0.52 * s + dy, 0.31 * s, 0.23 * s, 0.09 * s, gel, gloss=0.5)]
    for cx, cy, a in ((0.38, 0.45, 0.2), (0.6, 0.47, -0.3), (0.47, 0.63, 0.5)):
        parts.append(Part(lambda x, y, cx=cx * s + dx, cy=cy * s + dy, a=a: rotated_square(x, y, cx, cy, 0.07 * s, a),
                          lerp_color(gel, (1, 1, 1, 1), 0.7), (cx * s + dx - 0.12 * s, cy * s + dy - 0.12 * s,
                                                               cx * s + dx + 0.12 * s, cy * s + dy + 0.12 * s),
                          depth=0.05 * s, gloss=0.8))
    # A frosty sparkle.
    parts.append(blob(0.82 * s + dx, 0.22 * s + dy, 0.035 * s, 0.01 * s, 0, hex_rgba("FFFFFF"), gloss=0))
    parts.append(blob(0.82 * s + dx, 0.22 * s + dy, 0.01 * s, 0.035 * s, 0, hex_rgba("FFFFFF"), gloss=0))
    return parts


def rotated_square(x, y, cx, cy, h, a):
    ca, sa = math.cos(a), math.sin(a)
    u, v = (x - cx) * ca + (y - cy) * sa, -(x - cx) * sa + (y - cy) * ca
    qx, qy = abs(u) - h + 0.015, abs(v) - h + 0.015
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - 0.015


ICONS = {
    "wash_spray": wash_spray,
    "ointment": ointment,
    "scar_spray": scar_spray,
    "ice_pad": ice_pad,
    # The kits: the second tool small in front of the first.
    "blood_wipes": lambda k: wash_spray(k, 0.9, -0.06, -0.06) + ointment(k, 0.62, 0.2, 0.2),
    "wound_kit": lambda k: scar_spray(k, 0.85, -0.02, -0.04) + ice_pad(k, 0.5, 0.45, 0.45),
}


def main():
    folder = out_dir()
    write_icons(ICONS, folder)
    print("eraser icons written to " + folder)


if __name__ == "__main__":
    main()
