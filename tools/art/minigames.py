"""Mini-game pieces: the four block kinds of the block game (event_3_1 .. event_3_4, 200x96)
and, for the card game, the card back and face (mini_card_back, mini_card_front, 120x150) and the
eight card pictures (talk_14 .. talk_20, talk_22; 240x240, drawn at 0.3x on the card face)."""
from common import *
from props import sparkle, star5, bubble, heart, note


def shine(x, y, rx, ry, rot=-30):
    return ellipse(x, y, rx, ry, WHITE, fill_opacity=0.8, transform=f"rotate({rot} {x} {y})")


# ---------------------------------------------------------------- blocks (200x96)
# Each kind has its own colour and its own mark, so the kinds differ without colour too.

def leaf_mark(x, y, w=3.5):
    return [ol([path(f"M{x-22} {y+14} Q{x-20} {y-20} {x+22} {y-16} Q{x+20} {y+18} {x-22} {y+14} Z", fill=LEAF)], w=w),
            path(f"M{x-16} {y+10} Q{x} {y-2} {x+14} {y-10}", stroke=OL, stroke_width=w * 0.7, stroke_linecap="round")]


def drop_mark(x, y, w=3.5):
    return [ol([path(f"M{x} {y-24} Q{x+20} {y} {x+18} {y+8} Q{x+14} {y+24} {x} {y+24} "
                     f"Q{x-14} {y+24} {x-18} {y+8} Q{x-20} {y} {x} {y-24} Z", fill=SKY)], w=w),
            shine(x - 7, y + 4, 4, 6, rot=0)]


BLOCKS = [
    ("event_3_1", "coral block with a heart", CORAL, "#ffb3a7", lambda x, y: heart(x, y, 1.15, fill=PINK, w=3.5)),
    ("event_3_2", "butter block with a star", BUTTER_DK, BUTTER, lambda x, y: star5(x, y, 24, fill=WHITE, w=3.5)),
    ("event_3_3", "sky block with a drop", SKY_DK, SKY, drop_mark),
    ("event_3_4", "leaf block with a leaf", "#6cc79a", LEAF_LT, leaf_mark),
]

for name, title, dark, light, mark in BLOCKS:
    gid = name.replace("_", "") + "Fill"
    svg(name, 200, 96, title,
        [lin_grad(gid, 0, 6, 0, 90, [(0, light), (100, dark)])],
        [rect(8, 14, 184, 78, OL, rx=22, fill_opacity=0.14),
         ol([rect(6, 6, 188, 80, f"url(#{gid})", rx=22)]),
         rect(20, 14, 120, 12, WHITE, rx=6, fill_opacity=0.55),
         g(mark(100, 48))])

# ---------------------------------------------------------------- cards (120x150)
svg("mini_card_back", 120, 150, "card back: lilac with a sprout",
    [lin_grad("cardBack", 0, 0, 0, 150, [(0, LILAC), (100, LILAC_DK)])],
    [ol([rect(4, 4, 112, 142, "url(#cardBack)", rx=18)]),
     rect(14, 14, 92, 122, "none", rx=12, stroke=WHITE, stroke_width=3, stroke_opacity=0.7, stroke_dasharray="8 7"),
     ol([path("M60 92 Q60 74 60 62", fill="none"),
         path("M60 70 Q44 70 38 56 Q54 52 60 66 Z", fill=LEAF),
         path("M60 64 Q72 48 90 50 Q84 70 60 68 Z", fill=LEAF)], w=3.5),
     ellipse(60, 98, 16, 5, OL, fill_opacity=0.14)])

svg("mini_card_front", 120, 150, "card face: cream paper", [],
    [ol([rect(4, 4, 112, 142, CREAM, rx=18)]),
     rect(12, 12, 96, 126, "none", rx=12, stroke=CREAM_DK, stroke_width=3)])


# ---------------------------------------------------------------- card pictures (240x240)
def pic(name, title, body):
    svg(name, 240, 240, title, [], body)


pic("talk_14", "a heart", [heart(120, 130, 6.6, fill=PINK, w=5), shine(82, 92, 16, 9)])
pic("talk_15", "a star", [star5(120, 126, 104, fill=BUTTER, w=5), shine(96, 104, 12, 7)])
pic("talk_16", "a flower",
    [ol([circle(120 + dx, 120 + dy, 40, PINK) for dx, dy in ((0, -58), (55, -18), (34, 47), (-34, 47), (-55, -18))], w=5),
     ol([circle(120, 120, 34, BUTTER)], w=5)])
pic("talk_17", "a moon", [ol([path("M146 20 A100 100 0 1 0 220 160 A78 78 0 1 1 146 20 Z", fill=BUTTER)], w=5),
                          shine(86, 104, 10, 16, rot=20)])
pic("talk_18", "a water drop", [g(drop_mark(120, 120, w=1.25), transform="translate(-360 -360) scale(4)")])
pic("talk_19", "a leaf", [g(leaf_mark(120, 120, w=1.25), transform="translate(-360 -360) scale(4)")])
pic("talk_20", "a music note",
    [ol([path("M124 170 L124 40 Q142 62 166 78 Q186 94 172 126", fill="none"),
         ellipse(96, 172, 30, 22, LILAC, transform="rotate(-20 96 172)")], w=6),
     shine(86, 164, 9, 5)])
pic("talk_22", "a sun",
    [ol([line(120 + 108 * c, 120 + 108 * s, 120 + 82 * c, 120 + 82 * s) for c, s in
         ((1, 0), (0.71, 0.71), (0, 1), (-0.71, 0.71), (-1, 0), (-0.71, -0.71), (0, -1), (0.71, -0.71))], w=6),
     ol([circle(120, 120, 64, BUTTER)], w=5), shine(96, 96, 14, 8)])
