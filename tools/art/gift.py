"""The ending's reward box (gift_box, 300x300): a round-cornered peach box with a polka-dot wrap,
an overhanging lid, a coral ribbon both ways and a big bow, drawn in the outline and palette of
the other pictures. The ending screen wiggles and drops it; the item takes its place."""
from common import *
from props import sparkle

W = H = 300
LW = 4.5
RIBBON, RIBBON_DK = CORAL, "#f07a7a"


def dots(x0, y0, x1, y1, step=34, r=5.5):
    out = []
    for row, y in enumerate(range(int(y0) + 16, int(y1) - 8, step)):
        for x in range(int(x0) + 18 + (step // 2 if row % 2 else 0), int(x1) - 8, step):
            out.append(circle(x, y, r, WHITE, fill_opacity=0.7))
    return out


def gift_box():
    defs = [lin_grad("boxBody", 0, 128, 0, 270, [(0, "#ffd9c2"), (100, PEACH_DK)]),
            lin_grad("boxLid", 0, 96, 0, 140, [(0, "#ffe4d3"), (100, "#ffc3a3")]),
            lin_grad("ribbon", 0, 90, 0, 270, [(0, "#ffa3a3"), (100, RIBBON_DK)])]
    bx, by, bw, bh = 50, 132, 200, 136     # the box under the lid
    lx, ly, lw, lh = 36, 96, 228, 46       # the lid, wider than the box
    body = [comment("soft shadow"), ellipse(150, 274, 116, 14, OL, fill_opacity=0.12)]
    body += [comment("box"),
             ol([rect(bx, by, bw, bh, "url(#boxBody)", rx=18)], w=LW)]
    body += dots(bx, by + 6, bx + bw, by + bh)
    body += [comment("shade under the lid"), rect(bx + 3, by + 2, bw - 6, 14, OL, fill_opacity=0.1),
             comment("ribbon down the box"),
             ol([rect(132, by, 36, bh, "url(#ribbon)")], w=LW),
             path(f"M142 {by + 10} L142 {by + bh - 10}", stroke=WHITE, stroke_width=4, stroke_linecap="round",
                  stroke_opacity=0.5)]
    body += [comment("lid"),
             ol([rect(lx, ly, lw, lh, "url(#boxLid)", rx=14)], w=LW),
             path(f"M{lx + 16} {ly + 12} L{lx + 70} {ly + 12}", stroke=WHITE, stroke_width=5, stroke_linecap="round",
                  stroke_opacity=0.8),
             ol([rect(130, ly, 40, lh, "url(#ribbon)")], w=LW)]
    # the bow: two loops and two tails meeting in a knot on the lid
    loop_l = "M150 94 C122 60 84 58 88 84 C90 104 124 102 150 94 Z"
    loop_r = "M150 94 C178 60 216 58 212 84 C210 104 176 102 150 94 Z"
    tail_l = "M144 98 C132 112 118 122 106 128 L118 136 C130 126 140 114 148 100 Z"
    tail_r = "M156 98 C168 112 182 122 194 128 L182 136 C170 126 160 114 152 100 Z"
    body += [comment("bow"),
             ol([path(tail_l, fill=RIBBON_DK), path(tail_r, fill=RIBBON_DK),
                 path(loop_l, fill=RIBBON), path(loop_r, fill=RIBBON)], w=LW),
             path("M104 80 C112 70 128 72 138 84", stroke=WHITE, stroke_width=4, stroke_linecap="round", stroke_opacity=0.6),
             path("M196 80 C188 70 172 72 162 84", stroke=RIBBON_DK, stroke_width=4, stroke_linecap="round", stroke_opacity=0.7),
             ol([ellipse(150, 94, 16, 13, "#ff7f86")], w=LW),
             circle(145, 90, 4, WHITE, fill_opacity=0.7)]
    body += [comment("sparkles"), sparkle(40, 60, 12, w=3), sparkle(262, 48, 9, fill=PINK, w=3),
             sparkle(270, 190, 7, fill=WHITE, w=2.5)]
    svg("gift_box", W, H, "The ending's reward box, tied with a coral bow", defs, body)


if __name__ == "__main__":
    gift_box()
