#!/usr/bin/env python3
"""Draws the tool icons of the spray and foam tools in the style of make_tool_icons
(shapes and painter from tool_icon_shapes).

    sprayer       the water sprayer
    foam_nozzle   the foam nozzle
    foam_wiper    the foam wiper
    foam_kit      the foam combination: nozzle and wiper side by side

Named as the game looks them up ("ico_{l|s}_{icon}_{skin:03d}" at the resource root), each
skin's icon in that skin's colours.

    python3 scripts/make_spray_icons.py [RESOURCE_DIR]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tool_icon_shapes import along, blob, out_dir, rod, write_icons  # noqa: E402
from make_ui_sprites import hex_rgba, lerp_color  # noqa: E402


def shifted(parts, dx, dy, k=1.0):
    """The parts moved by (dx, dy) and scaled by k about the icon's middle."""
    out = []
    for p in parts:
        sdf = p.sdf

        def moved(x, y, sdf=sdf):
            return sdf((x - dx - 0.5) / k + 0.5, (y - dy - 0.5) / k + 0.5) * k

        x0, y0, x1, y1 = p.box
        p.sdf = moved
        p.box = ((x0 - 0.5) * k + 0.5 + dx, (y0 - 0.5) * k + 0.5 + dy, (x1 - 0.5) * k + 0.5 + dx, (y1 - 0.5) * k + 0.5 + dy)
        out.append(p)
    return out


def water_drops():
    drop = hex_rgba("8FD3FF")
    parts = []
    for x, y, r in ((0.78, 0.2, 0.045), (0.88, 0.3, 0.035), (0.72, 0.1, 0.03)):
        parts.append(blob(x, y, r, r * 1.25, 0, drop, gloss=0.8))
    return parts


def sprayer(skin):
    body = [hex_rgba("5CB8FA"), hex_rgba("FF9EC2"), hex_rgba("C7D1E0")][skin - 1]
    nozzle = [hex_rgba("F2F7FC"), hex_rgba("FFEEF4"), hex_rgba("8CF2C7")][skin - 1]
    accent = [hex_rgba("3373E6"), hex_rgba("FA6699"), hex_rgba("33BF8C")][skin - 1]
    (gx, gy), (mx, my), (tx, ty) = along(0.0), along(0.55), along(0.82)
    parts = [rod(gx, gy, mx, my, 0.07, body, 0.06), rod(mx, my, tx, ty, 0.04, nozzle, 0.018)]
    cx, cy = along(0.56)
    parts.append(blob(cx, cy, 0.06, 0.05, -math.pi / 4, accent, gloss=0.5))
    if skin == 2:
        parts.insert(0, blob(gx + 0.02, gy - 0.02, 0.12, 0.1, -math.pi / 4, accent, gloss=0.4))
    else:
        hx, hy = along(0.2)
        parts.append(rod(hx, hy, hx + 0.02, hy + 0.12, 0.025, accent))
    return parts + water_drops()


def foam_puff(cx, cy, k=1.0):
    white = hex_rgba("FFFFFF")
    shade = hex_rgba("DDE8F2")
    parts = []
    for dx, dy, r in ((0, 0, 0.06), (0.06, -0.04, 0.045), (-0.05, -0.05, 0.04), (0.03, 0.05, 0.04), (0.08, 0.03, 0.03)):
        parts.append(blob(cx + dx * k, cy + dy * k, r * k, r * k, 0, lerp_color(white, shade, 0.25), gloss=0.7))
    return parts


def foam_nozzle(skin):
    body = [hex_rgba("FCFCFC"), hex_rgba("FFDB73"), hex_rgba("B894FA")][skin - 1]
    mouth = [hex_rgba("8CD9FF"), hex_rgba("FFF7D9"), hex_rgba("F2E6FF")][skin - 1]
    accent = [hex_rgba("4D99F2"), hex_rgba("F28C33"), hex_rgba("8059E6")][skin - 1]
    (gx, gy), (mx, my), (tx, ty) = along(0.0), along(0.5), along(0.74)
    parts = [rod(gx, gy, mx, my, 0.1, body, 0.1), rod(mx, my, tx, ty, 0.045, accent, 0.06)]
    ex, ey = along(0.78)
    parts.append(blob(ex, ey, 0.07, 0.06, -math.pi / 4, mouth, gloss=0.4))
    return parts + foam_puff(*along(0.93))


def foam_wiper(skin):
    pad = [hex_rgba("FADB5C"), hex_rgba("8CEBFA"), hex_rgba("FF9980")][skin - 1]
    handle = [hex_rgba("4D9EF2"), hex_rgba("F7F7FA"), hex_rgba("4D4D5C")][skin - 1]
    accent = [hex_rgba("4D9EF2"), hex_rgba("F2809F"), hex_rgba("F2CC4D")][skin - 1]
    (gx, gy), (tx, ty) = along(0.0), along(0.66)
    parts = [rod(gx, gy, tx, ty, 0.03, handle, 0.026)]
    cx, cy = along(0.8)
    parts.append(blob(cx, cy, 0.19, 0.1, math.pi / 4, pad, gloss=0.15))
    parts.append(blob(cx - 0.02, cy + 0.02, 0.12, 0.035, math.pi / 4, accent, gloss=0.3))
    return parts + foam_puff(0.86, 0.12, 0.7)


def foam_kit(skin):
    # Side by side across the diagonal they are drawn along.
    return shifted(foam_nozzle(skin), -0.13, -0.13, 0.74) + shifted(foam_wiper(skin), 0.13, 0.13, 0.74)


ICONS = {"sprayer": sprayer, "foam_nozzle": foam_nozzle, "foam_wiper": foam_wiper, "foam_kit": foam_kit}


def main():
    folder = out_dir()
    write_icons(ICONS, folder)
    print("spray and foam icons written to " + folder)


if __name__ == "__main__":
    main()
