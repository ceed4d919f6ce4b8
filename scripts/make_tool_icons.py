#!/usr/bin/env python3
"""Draws the tool icons of the scraping and wiping tools and the tweezers, and the hint marker's ring.

Icons are named as the game looks them up: "ico_{l|s}_{icon}_{skin:03d}" at the resource root,
where {icon} is the tool's icon name in the combination table (spoon, swab, feather_in, ...),
"l" the big icon (192 px, popups and the tool cabinet) and "s" the small one (96 px, the tool
bar). Each skin's icon has that skin's colours. The ring goes to resources/UI/Tools/tip_circle.

The shapes and the painter are tool_icon_shapes'.

    python3 scripts/make_tool_icons.py [RESOURCE_DIR]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_ui_sprites import Image, clamp01, hex_rgba, lerp_color, segment  # noqa: E402
from tool_icon_shapes import Part, along, blob, out_dir, ring, rod, sparkles, write_icons  # noqa: E402
import tool_icons_scissors_laser  # noqa: E402


# ---- the tools, drawn from the lower left (handle) to the upper right (working end) -----------

def spoon(skin):
    steel, grey = hex_rgba("C9CED6"), hex_rgba("8E949E")
    gold, wood = hex_rgba("F6C45C"), hex_rgba("9A5E3A")
    white, blue, led = hex_rgba("F4F6F8"), hex_rgba("5BB2F7"), hex_rgba("9FF4FF")
    bowl, rodc, grip = [(steel, steel, grey), (gold, gold, wood), (white, white, blue)][skin - 1]
    (gx, gy), (mx, my), (tx, ty) = along(0.0), along(0.42), along(0.86)
    parts = [rod(gx, gy, mx, my, 0.055, grip, 0.06), rod(mx, my, tx, ty, 0.025, rodc, 0.02)]
    cx, cy = along(0.9)
    if skin == 3:
        parts.append(Part(ring(cx, cy, 0.07, 0.016), hex_rgba("D7DCE3"), (cx - 0.1, cy - 0.1, cx + 0.1, cy + 0.1),
                          depth=0.016))
        parts.append(blob(tx - 0.05, ty + 0.05, 0.025, 0.025, 0, led, gloss=0.6))
    else:
        rx = 0.1 if skin == 1 else 0.125
        parts.append(blob(cx, cy, rx, 0.075, -math.pi / 4, bowl, gloss=0.6))
        parts.append(blob(cx + 0.01, cy - 0.01, rx * 0.6, 0.04, -math.pi / 4, lerp_color(bowl, (0.4, 0.4, 0.45, 1), 0.35)))
    if skin == 2:
        parts.append(blob(gx - 0.01, gy + 0.01, 0.05, 0.05, 0, gold, gloss=0.6))
    return parts


def swab(skin):
    cotton = [hex_rgba("FBFBF7"), hex_rgba("FFF8F8"), hex_rgba("F6EEDA")][skin - 1]
    stick = [hex_rgba("EEF0F4"), hex_rgba("FF9EBC"), hex_rgba("D9AE6B")][skin - 1]
    (ax, ay), (bx, by) = along(0.0), along(0.74)
    parts = [rod(ax, ay, bx, by, 0.028, stick)]
    cx, cy = along(0.86)
    parts.append(blob(cx, cy, 0.135, 0.075 if skin != 3 else 0.065, -math.pi / 4, cotton, gloss=0.15))
    # A second head on the far end of the double-ended ones.
    if skin != 3:
        ex, ey = along(-0.02)
        parts.insert(0, blob(ex + 0.03, ey - 0.03, 0.1, 0.06, -math.pi / 4, cotton, gloss=0.15))
    return parts


def pad(skin, outer):
    padc = [hex_rgba("9FD6FF"), hex_rgba("9FF2CC"), hex_rgba("CDB3FA")][skin - 1]
    handle = [hex_rgba("F4F6F8"), hex_rgba("4D9E8C"), hex_rgba("F8D873")][skin - 1]
    (ax, ay), (bx, by) = along(0.0), along(0.62)
    parts = [rod(ax, ay, bx, by, 0.04 if outer else 0.026, handle)]
    cx, cy = along(0.8)
    if outer:
        parts.append(blob(cx, cy, 0.2, 0.2, 0, padc, gloss=0.2))
        parts.append(blob(cx - 0.04, cy - 0.04, 0.09, 0.07, -0.6, lerp_color(padc, (1, 1, 1, 1), 0.45), gloss=0))
    else:
        parts.append(blob(cx, cy, 0.17, 0.1, -math.pi / 4, padc, gloss=0.2))
    return parts


def feather(skin, outer):
    base = [hex_rgba("FFFFFF"), hex_rgba("FFC4D8"), hex_rgba("33A088")][skin - 1]
    edge = [hex_rgba("D8DDE6"), hex_rgba("F76BA8"), hex_rgba("9A8035")][skin - 1]
    quill = [hex_rgba("F2EEE2"), hex_rgba("FFE6EE"), hex_rgba("DCCD99")][skin - 1]
    angle = -math.pi / 4
    cx, cy = along(0.58)
    w = 0.17 if outer else 0.13
    # Splits where the barbs part: thin slanted cuts in from both edges.
    cuts = []
    for t, side in ((0.35, 1), (0.62, -1), (0.5, -1), (0.74, 1)):
        px, py = along(t)
        nx, ny = side * 0.7071, side * 0.7071
        cuts.append(segment(px + nx * w * 1.3, py + ny * w * 1.3, px + nx * w * 0.45 + 0.05, py + ny * w * 0.45 + 0.02, 0.006))

    def split(shape):
        return lambda x, y: max(shape(x, y), -min(c(x, y) for c in cuts))

    outer_part = blob(cx, cy, 0.38, w, angle, edge, gloss=0.1)
    inner_part = blob(cx + 0.012, cy - 0.012, 0.33, w * 0.66, angle, base, gloss=0.1)
    outer_part.sdf, inner_part.sdf = split(outer_part.sdf), split(inner_part.sdf)
    parts = [outer_part, inner_part]
    if skin == 3:
        ex, ey = along(0.8)
        parts.append(blob(ex, ey, 0.075, 0.06, angle, hex_rgba("E9C24E"), gloss=0.2))
        parts.append(blob(ex, ey, 0.05, 0.04, angle, hex_rgba("2C6BE8"), gloss=0.3))
        parts.append(blob(ex, ey, 0.022, 0.02, angle, hex_rgba("1B1F4A"), gloss=0.3))
    (ax, ay), (bx, by) = along(-0.04), along(0.95)
    parts.append(rod(ax, ay, bx, by, 0.014, quill, 0.008, gloss=0.2))
    if outer:
        # The outer-ear feather has a sparkle: it tickles crumbs off the skin.
        parts += sparkles(((0.8, 0.2, 0.03), (0.88, 0.34, 0.018)))
    return parts


def tweezers_parts(steel, sleeve, tip_gap, tip_len=0.36, bug=None, thorn=None):
    """Two prongs from the hinge (lower left) to the tips (upper right), parted at the tips."""
    angle = -math.pi / 4
    nx, ny = math.cos(angle + math.pi / 2), math.sin(angle + math.pi / 2)
    (hx, hy), (tx, ty) = along(-0.02), along(0.9)
    parts = []
    for side in (1, -1):
        mx, my = along(0.55)
        ex, ey = tx + side * nx * tip_gap, ty + side * ny * tip_gap
        mx, my = mx + side * nx * tip_gap * 1.3, my + side * ny * tip_gap * 1.3
        parts.append(rod(hx, hy, mx, my, 0.03, steel, 0.034, gloss=0.5))
        parts.append(rod(mx, my, ex, ey, 0.034, steel, 0.016, gloss=0.5))
        sx, sy = along(0.12)
        s2x, s2y = along(0.4)
        parts.append(rod(sx + side * nx * tip_gap * 0.35, sy + side * ny * tip_gap * 0.35,
                         s2x + side * nx * tip_gap * 0.95, s2y + side * ny * tip_gap * 0.95, 0.042, sleeve, gloss=0.2))
    if bug is not None:
        bx, by = along(0.9)
        parts.append(blob(bx, by, 0.1, 0.085, angle, bug, gloss=0.7))
        parts.append(blob(bx + 0.05, by - 0.05, 0.045, 0.04, angle, hex_rgba("1B1B1F"), gloss=0.3))
        for ox, oy in ((-0.03, -0.01), (0.02, 0.03), (-0.01, 0.04)):
            parts.append(blob(bx + ox, by + oy, 0.016, 0.016, 0, hex_rgba("1B1B1F"), gloss=0.1))
    if thorn is not None:
        bx, by = along(0.97)
        parts.insert(0, blob(bx + 0.04, by + 0.06, 0.075, 0.05, 0, hex_rgba("F27A72"), gloss=0.1))
        parts.append(rod(bx - 0.03, by + 0.04, bx + 0.07, by - 0.08, 0.022, thorn, 0.004, gloss=0.3))
    return parts


def tweezers(skin):
    steel = [hex_rgba("CDD3DC"), hex_rgba("F6C661"), hex_rgba("F4A3B4")][skin - 1]
    sleeve = [hex_rgba("428FF5"), hex_rgba("202024"), hex_rgba("FAF8F5")][skin - 1]
    parts = tweezers_parts(steel, sleeve, 0.035)
    # A flake of dry skin between the tips.
    fx, fy = along(0.93)
    parts.append(blob(fx, fy, 0.075, 0.05, 0.4, hex_rgba("F7EFD8"), gloss=0.2))
    return parts


def bug_tweezers(skin):
    steel = [hex_rgba("CDD3DC"), hex_rgba("F6C661"), hex_rgba("F4A3B4")][skin - 1]
    sleeve = [hex_rgba("4DB877"), hex_rgba("2E2E33"), hex_rgba("FF9433")][skin - 1]
    return tweezers_parts(steel, sleeve, 0.05, bug=hex_rgba("EB2419"))


def thorn_tweezers(skin):
    steel = [hex_rgba("CDD3DC"), hex_rgba("F6C661"), hex_rgba("F4A3B4")][skin - 1]
    sleeve = [hex_rgba("428FF5"), hex_rgba("202024"), hex_rgba("FAF8F5")][skin - 1]
    return tweezers_parts(steel, sleeve, 0.03, thorn=hex_rgba("85572E"))


ICONS = {
    "spoon": spoon,
    "swab": swab,
    "swelling_pad_in": lambda k: pad(k, False),
    "swelling_pad_out": lambda k: pad(k, True),
    "feather_in": lambda k: feather(k, False),
    "feather_out": lambda k: feather(k, True),
    "scissors": tool_icons_scissors_laser.scissors,
    "laser_in": lambda k: tool_icons_scissors_laser.laser(k, False),
    "laser_out": lambda k: tool_icons_scissors_laser.laser(k, True),
    "tweezers": tweezers,
    "bug_tweezers": bug_tweezers,
    "thorn_tweezers": thorn_tweezers,
}


def tip_circle(size):
    """The hint marker: a white ring with a soft glow and a faint inner disc."""
    img = Image(size, size)
    c = size / 2
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - c, y + 0.5 - c)
            glow = clamp01(1 - abs(d - c * 0.72) / (c * 0.22))
            if glow > 0:
                img.blend(x, y, (1.0, 0.93, 0.55, 0.45), glow * glow)
            cover = clamp01(0.5 - (abs(d - c * 0.72) - c * 0.07))
            if cover > 0:
                img.blend(x, y, (1, 1, 1, 1), cover)
            if d < c * 0.6:
                img.blend(x, y, (1, 1, 1, 0.18), clamp01(0.5 - (d - c * 0.6)))
    return img


def main():
    folder = out_dir()
    write_icons(ICONS, folder)
    ui = os.path.join(folder, "UI", "Tools")
    os.makedirs(ui, exist_ok=True)
    with open(os.path.join(ui, "tip_circle.png"), "wb") as f:
        f.write(tip_circle(128).png())
    print("tool icons written to " + folder)


if __name__ == "__main__":
    main()
