"""Phone event pictures, 360x240: the theme pictures a contact posts in the chat (a place or a
thing of the event's activity, no cell) and the seven result moods shown in the result popup
(the cell itself, reacting)."""
import math
import random
from scene import *
from poses_out import beach_ball, book_open, pencil, bulb

W, H, R = 360, 240, 22
LW = 3.5          # outline of the things in front at this size


def card(name, title, defs, parts):
    svg(name, W, H, f"Event picture, {title}", defs, list(parts) + [border(W, H, R)])


def sky_defs(id_="sky", y0=0, y1=150, top="#b4def6", bottom="#eaf7fd"):
    return lin_grad(id_, 0, y0, 0, y1, [(0, top), (100, bottom)])


# ================================================================== gym

def gym_track():
    defs = [sky_defs(y1=110),
            lin_grad("track", 0, 130, 0, 240, [(0, "#f8bfa4"), (100, "#f3a587")]),
            lin_grad("field", 0, 96, 0, 140, [(0, "#cdeec9"), (100, "#b6e4bb")])]
    p = [card_fill(W, H, "url(#sky)", R), cloud(70, 36, 0.55), cloud(282, 28, 0.42)]
    # the stands with a crowd of dots
    p += [soft([rect(-4, 58, W + 8, 44, CREAM_DK)], a=0.28)]
    rng = random.Random(4)
    for row, y in enumerate((68, 80, 92)):
        for i in range(26):
            x = 10 + i * 13.5 + (6 if row % 2 else 0)
            if x > W - 8:
                continue
            p.append(circle(x, y, 4.2, rng.choice((CORAL, SKY_DK, BUTTER_DK, LEAF, LILAC_DK, PINK)), fill_opacity=0.75))
    p += bunting(8, W - 8, 54, 6, 14, size=7)
    p += [rect(0, 100, W, 44, "url(#field)")]
    # the track: lanes curving out to the front
    p += [lower(W, H, 130, "url(#track)", R),
          path(f"M0 130 L{W} 130", stroke=OL, stroke_width=2.5, stroke_opacity=0.25)]
    for k, y in enumerate((152, 178, 208)):
        p.append(path(f"M0 {y} Q180 {y - 10 - k * 4} {W} {y + 2}", stroke=WHITE, stroke_width=3, stroke_opacity=0.9))
    # the finish line, checked, and its tape on two posts
    for i in range(9):
        y0 = 131 + i * 12
        for j in range(2):
            if (i + j) % 2 == 0:
                x = 262 + i * 4.5 + j * 7
                p.append(path(f"M{fmt(x)} {y0} L{fmt(x + 7)} {y0} L{fmt(x + 7 + 4.5)} {y0 + 12} L{fmt(x + 4.5)} {y0 + 12} Z",
                              fill=WHITE, fill_opacity=0.95))
    p += [ol([rect(250, 92, 6, 44, WHITE, rx=3), rect(312, 146, 7, 84, WHITE, rx=3)], w=3),
          path("M253 100 Q286 124 315 154", stroke=OL, stroke_width=7, stroke_linecap="round"),
          path("M253 100 Q286 124 315 154", stroke=CORAL, stroke_width=3.5, stroke_linecap="round")]
    # a hurdle and two cones
    p += [ol([rect(60, 150, 6, 40, WHITE, rx=3), rect(132, 146, 6, 40, WHITE, rx=3),
              rect(56, 142, 86, 12, CORAL, rx=4)], w=3),
          path("M70 148 L82 148 M98 148 L110 148 M126 148 L134 148", stroke=WHITE, stroke_width=4)]
    for cx, cy, s in ((34, 214, 1.0), (200, 222, 0.85)):
        p.append(ol([path(f"M{cx - 12 * s} {cy} L{cx - 4 * s} {cy - 30 * s} L{cx + 4 * s} {cy - 30 * s} L{cx + 12 * s} {cy} Z",
                          fill=PEACH_DK), rect(cx - 17 * s, cy - 2, 34 * s, 7, PEACH_DK, rx=3)], w=3))
        p.append(path(f"M{cx - 8 * s} {cy - 12 * s} L{cx + 8 * s} {cy - 12 * s}", stroke=WHITE, stroke_width=4))
    p += [sparkle(286, 100, 7, w=2.5), sparkle(236, 76, 5, fill=WHITE, w=2)]
    card("evt_gym_track", "the running track, with its finish line", defs, p)


def soccer_ball(x, y, r, w=LW):
    pent = []
    for i in range(5):
        a = math.radians(-90 + i * 72)
        pent.append(f"{fmt(x + r * 0.34 * math.cos(a))},{fmt(y + r * 0.34 * math.sin(a))}")
    out = [ol([circle(x, y, r, WHITE)], w=w), el("polygon", points=" ".join(pent), fill="#5d5064")]
    for i in range(5):
        a = math.radians(-90 + i * 72)
        x1, y1 = x + r * 0.34 * math.cos(a), y + r * 0.34 * math.sin(a)
        x2, y2 = x + r * 0.78 * math.cos(a), y + r * 0.78 * math.sin(a)
        out.append(path(f"M{fmt(x1)} {fmt(y1)} L{fmt(x2)} {fmt(y2)}", stroke="#5d5064", stroke_width=2))
        out.append(circle(x + r * 0.9 * math.cos(a), y + r * 0.9 * math.sin(a), r * 0.2, "#5d5064"))
    out += [circle(x, y, r, "none", stroke=OL, stroke_width=w),
            ellipse(x - r * 0.45, y - r * 0.5, r * 0.2, r * 0.12, WHITE, fill_opacity=0.9,
                    transform=f"rotate(-40 {fmt(x - r * 0.45)} {fmt(y - r * 0.5)})")]
    return out


def gym_ball():
    defs = [sky_defs(y1=110),
            lin_grad("grass", 0, 96, 0, 240, [(0, "#cdeec9"), (100, "#a9dfb1")])]
    p = [card_fill(W, H, "url(#sky)", R), cloud(262, 34, 0.5), cloud(60, 48, 0.38),
         tree(30, 98, 0.45), tree(330, 94, 0.38),
         soft([hills(W, 98, 14, LEAF_LT, n=2, bottom=110)], a=0.25),
         lower(W, H, 100, "url(#grass)", R)]
    # mown stripes
    for i in range(6):
        x = -40 + i * 80
        p.append(path(f"M{x} 100 L{x + 40} 100 L{x + 80} {H - 2} L{x + 20} {H - 2} Z", fill=WHITE, fill_opacity=0.13))
    p.append(path("M0 100 L360 100", stroke=OL, stroke_width=2.5, stroke_opacity=0.2))
    # the goal: posts, bar and net
    net = []
    for i in range(13):
        x = 118 + i * 11
        net.append(path(f"M{x} 62 L{x + (x - 184) * 0.12:.1f} 142", stroke=OL, stroke_width=1.3, stroke_opacity=0.3))
    for j in range(7):
        y = 68 + j * 12
        net.append(path(f"M{118 - (y - 62) * 0.1:.1f} {y} L{250 + (y - 62) * 0.1:.1f} {y}", stroke=OL,
                        stroke_width=1.3, stroke_opacity=0.3))
    p += [soft([path("M118 58 L250 58 L258 142 L110 142 Z", fill=WHITE, fill_opacity=0.35)], a=0.2)] + net
    p += [ol([path("M110 146 L110 56 L258 56 L258 146", stroke=OL, stroke_width=12)], w=3),
          path("M110 146 L110 56 L258 56 L258 146", stroke=WHITE, stroke_width=6, stroke_linecap="round",
               stroke_linejoin="round")]
    p += [ellipse(184, 148, 86, 5, OL, fill_opacity=0.08)]
    # the penalty arc and spot
    p += [path("M96 214 Q184 168 272 214", stroke=WHITE, stroke_width=3, stroke_opacity=0.8), ellipse(184, 192, 5, 2.5, WHITE)]
    # a ball flying in, cones
    p += [motion("M312 178 Q286 190 266 196", w=3.5, a=0.35), motion("M318 200 Q296 206 282 208", w=3, a=0.3)]
    p += [ellipse(238, 224, 22, 5, OL, fill_opacity=0.12)] + soccer_ball(238, 198, 22)
    for cx, cy in ((40, 200), (320, 226)):
        p.append(ol([path(f"M{cx - 10} {cy} L{cx - 3} {cy - 24} L{cx + 3} {cy - 24} L{cx + 10} {cy} Z", fill=BUTTER_DK),
                     rect(cx - 14, cy - 2, 28, 6, BUTTER_DK, rx=3)], w=3))
        p.append(path(f"M{cx - 6} {cy - 10} L{cx + 6} {cy - 10}", stroke=WHITE, stroke_width=3.5))
    p += [sparkle(140, 30, 6, w=2.5)]
    card("evt_gym_ball", "a ball game: the goal, the ball on its way", defs, p)


def gym_pool():
    defs = [lin_grad("tiles", 0, 0, 0, 96, [(0, "#e6f5fc"), (100, "#d3eef9")]),
            lin_grad("water", 0, 104, 0, 240, [(0, "#a6d8f3"), (100, "#79bfe6")])]
    p = [card_fill(W, H, "url(#tiles)", R)]
    for x in range(30, W, 30):
        p.append(path(f"M{x} 4 L{x} 94", stroke=WHITE, stroke_width=2.5, stroke_opacity=0.9))
    for y in range(22, 96, 22):
        p.append(path(f"M0 {y} L{W} {y}", stroke=WHITE, stroke_width=2.5, stroke_opacity=0.9))
    # a round window with sun and a starting block
    p += [soft([circle(62, 46, 28, CREAM), circle(62, 46, 21, "#eaf7fd")]), soft([circle(70, 40, 8, BUTTER)], a=0.2),
          soft([rect(230, 60, 44, 26, WHITE, rx=4), rect(236, 86, 8, 12, "#c7c0cc"), rect(260, 86, 8, 12, "#c7c0cc")])]
    # pool edge and water
    p += [rect(0, 92, W, 14, CREAM), path("M0 92 L360 92 M0 106 L360 106", stroke=OL, stroke_width=2.5, stroke_opacity=0.28),
          lower(W, H, 106, "url(#water)", R)]
    for k, y in enumerate((126, 162, 204)):
        for i in range(6):
            x = 20 + i * 62 + (k % 2) * 30
            p.append(path(f"M{x} {y} q8 -5 16 0 t16 0", stroke=WHITE, stroke_width=2.5, stroke_opacity=0.7,
                          stroke_linecap="round"))
    # lane ropes: floats on a line
    for y, c in ((144, CORAL), (186, BUTTER_DK)):
        p.append(path(f"M0 {y} L360 {y}", stroke=OL, stroke_width=1.5, stroke_opacity=0.35))
        for i in range(20):
            x = 6 + i * 18.5
            p.append(ellipse(x, y, 7, 4.5, c if i % 2 == 0 else WHITE, stroke=OL, stroke_width=1.5, stroke_opacity=0.45))
    # ladder
    p += [ol([path("M30 150 L30 98 Q30 82 44 82 Q56 82 56 94", stroke=OL, stroke_width=10),
              path("M56 150 L56 98 Q56 82 70 82 Q82 82 82 94", stroke=OL, stroke_width=10)], w=3),
          path("M30 150 L30 98 Q30 82 44 82 Q56 82 56 94 M56 150 L56 98 Q56 82 70 82 Q82 82 82 94", stroke="#dcd6e2",
               stroke_width=5, stroke_linecap="round"),
          path("M30 118 L56 118 M30 138 L56 138", stroke="#dcd6e2", stroke_width=4, stroke_opacity=0.8)]
    # a swim ring and a duck
    ring = [ol([circle(250, 166, 28, WHITE), circle(250, 166, 12, "#a6d8f3")], w=LW)]
    for i in range(4):
        a0, a1 = math.radians(i * 90 + 20), math.radians(i * 90 + 65)
        ring.append(path(f"M{fmt(250 + 28 * math.cos(a0))} {fmt(166 + 28 * math.sin(a0))} "
                         f"A28 28 0 0 1 {fmt(250 + 28 * math.cos(a1))} {fmt(166 + 28 * math.sin(a1))} "
                         f"L{fmt(250 + 12 * math.cos(a1))} {fmt(166 + 12 * math.sin(a1))} "
                         f"A12 12 0 0 0 {fmt(250 + 12 * math.cos(a0))} {fmt(166 + 12 * math.sin(a0))} Z", fill=CORAL))
    ring += [circle(250, 166, 28, "none", stroke=OL, stroke_width=LW), circle(250, 166, 12, "none", stroke=OL, stroke_width=LW),
             path("M232 150 A24 24 0 0 1 246 142", stroke=WHITE, stroke_width=4, stroke_linecap="round", stroke_opacity=0.9)]
    p += ring
    duck = [ol([path("M120 210 Q118 190 136 188 Q152 186 152 202 Q168 196 170 208 Q168 224 144 224 Q122 224 120 210 Z",
                     fill=BUTTER), path("M118 196 L106 199 L118 203 Z", fill=PEACH_DK)], w=3),
            circle(128, 196, 2.5, EYE), path("M140 208 Q150 214 160 206", stroke=BUTTER_DK, stroke_width=3, stroke_linecap="round")]
    p += duck + [sparkle(316, 126, 7, fill=WHITE, w=2.5), sparkle(196, 130, 5, fill=WHITE, w=2)]
    card("evt_gym_pool", "the swimming pool, lane ropes and a swim ring", defs, p)


def gym_hall():
    defs = [lin_grad("wall", 0, 0, 0, 150, [(0, "#e3f3fc"), (100, "#cfeaf8")]),
            lin_grad("floor", 0, 150, 0, 240, [(0, "#f6e2c4"), (100, "#edcfa8")])]
    p = [card_fill(W, H, "url(#wall)", R), rect(0, 106, W, 16, MINT, fill_opacity=0.8)]
    # wall bars
    bars = [rect(20, 28, 9, 126, WOOD_DK, rx=4), rect(84, 28, 9, 126, WOOD_DK, rx=4)]
    for y in range(42, 152, 18):
        bars.append(rect(26, y, 62, 6, WOOD, rx=3))
    p.append(soft(bars))
    # basketball hoop on the right
    p += [soft([rect(262, 20, 76, 52, WHITE, rx=4), rect(286, 40, 28, 20, "none", stroke=CORAL, stroke_width=3, stroke_opacity=1)]),
          ellipse(300, 76, 20, 5, "none", stroke=CORAL, stroke_width=4),
          path("M282 77 L290 100 L310 100 L318 77 M288 80 L298 100 M312 80 L302 100", stroke=OL, stroke_width=1.6,
               stroke_opacity=0.4),
          path("M280 76 A20 5 0 0 0 320 76", stroke=CORAL, stroke_width=4)]
    # floor
    p += [lower(W, H, 150, "url(#floor)", R), path("M0 150 L360 150", stroke=OL, stroke_width=2.5, stroke_opacity=0.25),
          path("M0 176 L360 176 M0 206 L360 206", stroke=WOOD_DK, stroke_width=2, stroke_opacity=0.3),
          path("M120 150 Q200 190 360 172", stroke=WHITE, stroke_width=3, stroke_opacity=0.7)]
    # vaulting box, a mat in front of it, a hoop and a ball
    box = []
    for i, (y, w) in enumerate(((112, 96), (132, 104), (152, 112), (172, 120))):
        box.append(rect(180 - w / 2, y, w, 20, WOOD if i else PEACH, rx=5))
    p += [ol(box, w=LW), rect(146, 116, 26, 4, WHITE, rx=2, fill_opacity=0.7)]
    for y in (138, 158, 178):
        p.append(rect(168, y, 24, 8, WOOD_DK, rx=4, fill_opacity=0.8))
    p += [ol([path("M86 214 L274 214 L290 230 L70 230 Z", fill=SKY_DK)], w=3),
          path("M100 222 L260 222", stroke=WHITE, stroke_width=2.5, stroke_dasharray="3 9", stroke_linecap="round")]
    p += [ellipse(58, 168, 24, 34, "none", stroke=OL, stroke_width=9, transform="rotate(-12 58 168)"),
          ellipse(58, 168, 24, 34, "none", stroke=LILAC, stroke_width=5, transform="rotate(-12 58 168)")]
    p += beach_ball(318, 196, 18)
    card("evt_gym_hall", "the gym hall: a vaulting box, a mat, the hoop", defs, p)


# ================================================================== study

BOARD = "#6f9e8c"


def study_board():
    defs = [lin_grad("wall", 0, 0, 0, 200, [(0, "#fff8e6"), (100, "#fdeccb")])]
    p = [card_fill(W, H, "url(#wall)", R)]
    for x in range(0, W, 28):
        p.append(rect(x, 0 if x > R and x < W - R else R, 14, 200 - (0 if x > R and x < W - R else R), WHITE,
                      fill_opacity=0.25))
    p += [lower(W, H, 204, WOOD, R), path("M0 204 L360 204", stroke=OL, stroke_width=2.5, stroke_opacity=0.28)]
    # the board
    p += [ol([rect(36, 22, 288, 164, WOOD, rx=10), rect(48, 34, 264, 140, BOARD, rx=5)], w=LW)]
    ch = dict(stroke=WHITE, stroke_width=4, stroke_linecap="round", stroke_linejoin="round")
    # dot sums: two and one make three
    for x in (74, 90):
        p.append(circle(x, 70, 6, WHITE))
    p += [path("M108 70 L124 70 M116 62 L116 78", **ch), circle(142, 70, 6, WHITE),
          path("M160 65 L176 65 M160 75 L176 75", **ch)]
    for x in (194, 210, 226):
        p.append(circle(x, 70, 6, BUTTER))
    # shapes: triangle, circle, star, a wave
    p += [path("M78 150 L96 118 L114 150 Z", **ch), circle(150, 134, 15, "none", **ch),
          sparkle(196, 134, 16, fill="none", w=3.5).replace(OL, WHITE),
          path("M230 146 Q242 124 254 146 T278 146", stroke=PINK, stroke_width=4, stroke_linecap="round"),
          path("M254 66 L270 82 L292 54", stroke=LEAF_LT, stroke_width=5, stroke_linecap="round", stroke_linejoin="round")]
    # chalk tray, chalk and eraser
    p += [ol([rect(60, 182, 240, 9, WOOD_DK, rx=4)], w=3),
          ol([rect(92, 176, 18, 7, WHITE, rx=3), rect(118, 177, 14, 6, PINK, rx=3), rect(250, 172, 34, 12, SKY, rx=3)], w=2.5),
          rect(250, 172, 34, 5, LILAC_DK, rx=2)]
    # a small plant on the floor at the right and a globe on the left
    p += [soft([path("M330 224 L326 206 L350 206 L346 224 Z", fill=PEACH),
                path("M338 206 Q326 186 316 190 Q322 204 338 206 Z M338 206 Q346 184 358 186 Q354 204 338 206 Z", fill=LEAF)],
               a=0.32)]
    p += [sparkle(22, 40, 5, fill=BUTTER, w=2), sparkle(334, 24, 6, w=2.5)]
    card("evt_study_board", "the classroom blackboard with dot sums and shapes", defs, p)


def book(x, y, w, h, cover, band=None, lw=LW):
    """A closed book lying flat, seen from the side: (x, y) top-left of its spine side."""
    out = [ol([rect(x, y, w, h, cover, rx=3), rect(x + w - 6, y + 3, 6, h - 6, CREAM)], w=lw)]
    if band:
        out.append(rect(x + 10, y, 6, h, band))
    return out


def study_books():
    defs = [lin_grad("wall", 0, 0, 0, 170, [(0, "#fff8e6"), (100, "#fdeccb")]),
            lin_grad("sky", 0, 30, 0, 110, [(0, "#bfe3f7"), (100, "#eaf6fd")]),
            rad_grad("lamp", 286, 96, 80, [(0, "#fff6cc"), (100, "#fdeccb")])]
    p = [card_fill(W, H, "url(#wall)", R), circle(286, 96, 80, "url(#lamp)", fill_opacity=0.8)]
    # shelves behind
    from backgrounds import bookshelf
    p.append(g([bookshelf(18, 14, 150, 170)], transform="translate(0 0)"))
    p += window_sky(196, 26, 64, 74, "url(#sky)", r=8)
    # desk
    p += [lower(W, H, 170, WOOD, R), path("M0 170 L360 170", stroke=OL, stroke_width=2.5, stroke_opacity=0.3),
          rect(0, 172, W, 8, WOOD_DK, fill_opacity=0.4)]
    # a stack of books
    p += book(40, 150, 96, 20, SKY_DK, band=BUTTER) + book(48, 132, 84, 18, CORAL) + book(44, 116, 88, 16, LEAF, band=CREAM) \
        + book(54, 100, 74, 16, LILAC_DK)
    # an apple on top
    p += [ol([path("M90 100 Q74 100 76 86 Q78 74 90 78 Q102 74 104 86 Q106 100 90 100 Z", fill=CORAL),
              path("M90 78 L92 70", stroke=OL, stroke_width=3)], w=3),
          ol([path("M92 72 Q100 66 104 72 Q98 76 92 72 Z", fill=LEAF)], w=2.5), circle(84, 84, 2.5, WHITE)]
    # the open book, glasses, a lamp
    p += book_open(206, 166, 54, 36, cover=PEACH_DK)
    p += [ol([circle(286, 206, 10, WHITE, fill_opacity=0.45), circle(312, 206, 10, WHITE, fill_opacity=0.45),
              path("M296 204 Q299 200 302 204")], w=3),
          ellipse(282, 203, 3, 2, WHITE, fill_opacity=0.9), ellipse(308, 203, 3, 2, WHITE, fill_opacity=0.9)]
    # a desk lamp: foot, two arms, a shade pointing down at the books
    p += [path("M318 164 L330 112 L292 86", stroke=OL, stroke_width=9, stroke_linecap="round", stroke_linejoin="round"),
          path("M318 164 L330 112 L292 86", stroke=BUTTER_DK, stroke_width=3.5, stroke_linecap="round", stroke_linejoin="round"),
          ol([ellipse(318, 166, 20, 6, BUTTER_DK), circle(330, 112, 5, BUTTER),
              path("M300 74 L270 104 Q280 118 298 116 L314 98 Z", fill=BUTTER)], w=3),
          path("M270 104 Q280 118 298 116", stroke=WHITE, stroke_width=3, stroke_opacity=0.8)]
    p += [pencil(150, 200, 176, 160, w=8)]
    p += [sparkle(278, 36, 6, w=2.5), sparkle(168, 110, 5, fill=WHITE, w=2)]
    card("evt_study_books", "a reading desk: a stack of books, an open book, glasses", defs, p)


def flask(x, y, s, liquid, neck=10, w=LW):
    """An Erlenmeyer flask, (x, y) the middle of its base."""
    k = s
    body = (f"M{fmt(x - neck * k / 2)} {fmt(y - 70 * k)} L{fmt(x - neck * k / 2)} {fmt(y - 44 * k)} "
            f"L{fmt(x - 30 * k)} {fmt(y - 6 * k)} Q{fmt(x - 32 * k)} {fmt(y)} {fmt(x - 24 * k)} {fmt(y)} "
            f"L{fmt(x + 24 * k)} {fmt(y)} Q{fmt(x + 32 * k)} {fmt(y)} {fmt(x + 30 * k)} {fmt(y - 6 * k)} "
            f"L{fmt(x + neck * k / 2)} {fmt(y - 44 * k)} L{fmt(x + neck * k / 2)} {fmt(y - 70 * k)} Z")
    liq = (f"M{fmt(x - 20 * k)} {fmt(y - 20 * k)} L{fmt(x + 20 * k)} {fmt(y - 20 * k)} L{fmt(x + 30 * k)} {fmt(y - 6 * k)} "
           f"Q{fmt(x + 32 * k)} {fmt(y)} {fmt(x + 24 * k)} {fmt(y)} L{fmt(x - 24 * k)} {fmt(y)} "
           f"Q{fmt(x - 32 * k)} {fmt(y)} {fmt(x - 30 * k)} {fmt(y - 6 * k)} Z")
    return [path(body, fill=WHITE, fill_opacity=0.75), path(liq, fill=liquid),
            path(body, stroke=OL, stroke_width=w, stroke_linejoin="round"),
            rect(x - neck * k / 2 - 3, y - 74 * k, neck * k + 6, 6, WHITE, rx=3, stroke=OL, stroke_width=w * 0.8),
            path(f"M{fmt(x - 14 * k)} {fmt(y - 30 * k)} L{fmt(x - 20 * k)} {fmt(y - 20 * k)}", stroke=WHITE, stroke_width=3,
                 stroke_linecap="round")]


def study_lab():
    defs = [lin_grad("wall", 0, 0, 0, 170, [(0, "#eef8f3"), (100, "#dcf1e6")])]
    p = [card_fill(W, H, "url(#wall)", R)]
    # a chart of coloured squares and a shelf of jars
    chart = [rect(26, 24, 108, 76, WHITE, rx=4)]
    cols = [CORAL, BUTTER, LEAF, SKY, LILAC, PINK, PEACH]
    for r_ in range(4):
        for c in range(7):
            if (r_ == 0 and 0 < c < 6):
                continue
            chart.append(rect(34 + c * 14, 32 + r_ * 16, 11, 12, cols[(r_ + c) % 7], rx=2))
    p += [soft(chart), soft([rect(218, 62, 122, 8, WOOD, rx=3), rect(226, 36, 18, 26, SKY, rx=4), rect(250, 42, 16, 20, PINK, rx=4),
                             rect(272, 32, 20, 30, BUTTER, rx=4), rect(298, 44, 16, 18, LEAF_LT, rx=4),
                             rect(318, 38, 14, 24, LILAC, rx=4)])]
    # bench
    p += [lower(W, H, 176, "#e9eef0", R), rect(0, 170, W, 12, "#c7c0cc"),
          path("M0 170 L360 170", stroke=OL, stroke_width=2.5, stroke_opacity=0.3)]
    # microscope at the left
    p += [ol([rect(30, 160, 58, 12, LILAC_DK, rx=4), path("M74 160 Q88 130 70 104", stroke=OL, stroke_width=14),
              rect(46, 138, 34, 7, "#c7c0cc", rx=3)], w=3),
          path("M74 160 Q88 130 70 104", stroke=LILAC, stroke_width=7, stroke_linecap="round"),
          ol([rect(50, 84, 18, 44, WHITE, rx=5, transform="rotate(-25 59 106)"), rect(44, 76, 22, 10, LILAC_DK, rx=3,
                                                                                     transform="rotate(-25 55 81)"),
              rect(60, 124, 10, 16, "#c7c0cc", rx=3)], w=3)]
    # flasks bubbling, test tubes in a rack
    p += flask(150, 170, 1.0, LEAF) + flask(228, 170, 0.75, PINK)
    p += bubble(156, 84, 8, w=2.5) + bubble(142, 66, 6, w=2.5) + bubble(160, 50, 4.5, w=2) + bubble(232, 102, 6, w=2.5) \
        + bubble(224, 86, 4, w=2)
    rack = []
    for i, c in enumerate((SKY_DK, BUTTER_DK, LILAC_DK)):
        x = 282 + i * 20
        rack += [rect(x - 6, 106, 12, 62, WHITE, rx=6, fill_opacity=0.8), rect(x - 6, 134 - i * 6, 12, 34 + i * 6, c, rx=6),
                 rect(x - 6, 106, 12, 62, "none", rx=6, stroke=OL, stroke_width=3)]
    p += rack + [ol([rect(270, 148, 66, 10, WOOD, rx=3), rect(274, 158, 6, 14, WOOD_DK), rect(326, 158, 6, 14, WOOD_DK)], w=3)]
    p += [sparkle(192, 46, 8, w=2.5), sparkle(110, 40, 5, fill=WHITE, w=2), sparkle(350 - 30, 22, 5, fill=PINK, w=2)]
    card("evt_study_lab", "the science lab: flasks bubbling, a microscope", defs, p)


def chess_piece(kind, x, y, s, fill, w=3):
    """A chess piece standing at (x, y) (middle of its foot)."""
    base = [rect(-13, -8, 26, 8, fill, rx=3), path("M-9 -8 Q-6 -24 -5 -32 L5 -32 Q6 -24 9 -8 Z", fill=fill)]
    top = {
        "pawn": [circle(0, -38, 8, fill)],
        "rook": [path("M-8 -32 L-8 -48 L-4 -48 L-4 -44 L-1.5 -44 L-1.5 -48 L1.5 -48 L1.5 -44 L4 -44 L4 -48 L8 -48 L8 -32 Z",
                      fill=fill)],
        "king": [path("M-8 -32 Q-12 -46 0 -48 Q12 -46 8 -32 Z", fill=fill), path("M0 -48 L0 -60 M-5 -55 L5 -55", stroke=OL,
                                                                                  stroke_width=w + 1)],
        "queen": [path("M-8 -32 L-11 -50 L-5 -42 L0 -52 L5 -42 L11 -50 L8 -32 Z", fill=fill), circle(0, -55, 3, fill)],
        "knight": [path("M-7 -32 Q-10 -44 -2 -54 Q4 -60 6 -56 Q14 -50 12 -42 Q8 -44 4 -42 Q6 -36 8 -32 Z", fill=fill)],
    }[kind]
    return ol(base + top, w=w, transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})")


def study_chess():
    defs = [lin_grad("wall", 0, 0, 0, 130, [(0, "#f3ecfb"), (100, "#e4d8f5")])]
    p = [card_fill(W, H, "url(#wall)", R), soft([rect(244, 22, 84, 70, CREAM, rx=6), rect(250, 28, 72, 58, "#eaf6fd", rx=4)]),
         cloud(284, 52, 0.28), path("M286 28 L286 86", stroke=CREAM, stroke_width=4)]
    p += [soft([rect(30, 28, 56, 70, BUTTER_DK, rx=4), rect(36, 34, 44, 58, CREAM, rx=2)]),
          path("M44 80 L58 54 L72 80 Z", fill=LILAC, fill_opacity=0.8)]
    # table top
    p += [lower(W, H, 120, WOOD, R), path("M0 120 L360 120", stroke=OL, stroke_width=2.5, stroke_opacity=0.3)]
    # the board in perspective (8x8), corners: back-left, back-right, front-right, front-left
    bl, br, fr, fl = (112, 128), (276, 128), (318, 222), (58, 222)

    def lerp(a, b, t):
        return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)

    def pt(u, v):  # u across, v from back to front (with a little depth foreshortening)
        vv = v * (0.8 + 0.2 * v)
        return lerp(lerp(bl, br, u), lerp(fl, fr, u), vv)

    p.append(ol([path(f"M{bl[0] - 6} {bl[1] - 4} L{br[0] + 6} {br[1] - 4} L{fr[0] + 10} {fr[1] + 6} L{fl[0] - 10} {fl[1] + 6} Z",
                      fill=WOOD_DK)], w=LW))
    for i in range(8):
        for j in range(8):
            a, b, c, d = pt(i / 8, j / 8), pt((i + 1) / 8, j / 8), pt((i + 1) / 8, (j + 1) / 8), pt(i / 8, (j + 1) / 8)
            fill = CREAM if (i + j) % 2 == 0 else "#b48f74"
            p.append(path(f"M{a[0]:.1f} {a[1]:.1f} L{b[0]:.1f} {b[1]:.1f} L{c[0]:.1f} {c[1]:.1f} L{d[0]:.1f} {d[1]:.1f} Z",
                          fill=fill))
    p.append(path(f"M{bl[0]} {bl[1]} L{br[0]} {br[1]} L{fr[0]} {fr[1]} L{fl[0]} {fl[1]} Z", stroke=OL, stroke_width=2.5,
                  stroke_opacity=0.6))

    def cell_c(i, j):
        a = pt((i + 0.5) / 8, (j + 0.6) / 8)
        return a, 0.55 + 0.45 * (j / 8)

    dark = "#8d7a96"
    for kind, i, j, fill in (("rook", 1, 0, dark), ("king", 4, 0, dark), ("pawn", 2, 2, dark), ("pawn", 5, 1, dark),
                             ("knight", 3, 3, dark), ("pawn", 3, 5, CREAM), ("queen", 5, 5, CREAM), ("pawn", 1, 6, CREAM),
                             ("king", 4, 7, CREAM), ("rook", 7, 7, CREAM)):
        (x, y), s = cell_c(i, j)
        p.append(ellipse(x, y, 12 * s, 3.5 * s, OL, fill_opacity=0.18))
        p.append(chess_piece(kind, x, y, s * 1.05, fill, w=3 / (s * 1.05) * 0.9))
    # a chess clock without numbers
    p += [ol([rect(20, 104, 50, 30, PEACH, rx=6), circle(34, 119, 8, WHITE), circle(56, 119, 8, WHITE),
              rect(27, 98, 12, 6, CORAL, rx=2), rect(50, 100, 12, 4, CORAL, rx=2)], w=3),
          path("M34 119 L34 113 M56 119 L60 116", stroke=OL, stroke_width=2, stroke_linecap="round")]
    p += [sparkle(330, 150, 7, w=2.5), sparkle(96, 26 + 80, 5, fill=WHITE, w=2)]
    card("evt_study_chess", "a game of chess on the table", defs, p)


# ================================================================== play

def play_park():
    defs = [sky_defs(y1=130), lin_grad("grass", 0, 120, 0, 240, [(0, "#cdeec9"), (100, "#a9dfb1")]),
            rad_grad("sun", 300, 44, 60, [(0, "#fff6cc"), (100, "#eaf7fd")])]
    p = [card_fill(W, H, "url(#sky)", R), circle(300, 44, 60, "url(#sun)", fill_opacity=0.8), soft([circle(300, 44, 20, BUTTER)]),
         cloud(80, 36, 0.55), cloud(200, 24, 0.38),
         soft([hills(W, 122, 20, LEAF_LT, n=3, bottom=140)], a=0.25), lower(W, H, 126, "url(#grass)", R),
         path("M0 126 Q90 120 180 126 T360 126", stroke=OL, stroke_width=2.5, stroke_opacity=0.2)]
    p.append(tree(38, 124, 0.62))
    # swing set
    p += [soft([path("M120 214 L150 60 L180 214 M236 214 L266 60 L296 214", stroke=CORAL, stroke_width=8, stroke_opacity=1)], a=0.4),
          soft([rect(140, 54, 138, 12, PEACH_DK, rx=6)]),
          path("M172 66 L168 166 M198 66 L202 166", stroke=OL, stroke_width=2, stroke_opacity=0.55),
          path("M232 66 L240 156 M258 66 L268 152", stroke=OL, stroke_width=2, stroke_opacity=0.55),
          ol([rect(160, 164, 50, 10, SKY_DK, rx=4), rect(232, 150, 44, 10, BUTTER_DK, rx=4, transform="rotate(-10 254 155)")], w=3),
          motion("M286 140 Q296 150 294 164", w=3, a=0.35)]
    # sandbox with a bucket
    p += [ol([path("M36 204 L110 204 L120 226 L26 226 Z", fill=WOOD)], w=3), ellipse(73, 206, 36, 5, BUTTER, fill_opacity=0.9),
          ol([path("M86 186 L104 186 L101 204 L89 204 Z", fill=SKY), path("M87 188 Q95 176 103 188", stroke=OL, stroke_width=2)], w=2.5)]
    rng = random.Random(3)
    for i in range(10):
        x, y = rng.randint(14, 346), rng.randint(150, 226)
        if 20 < x < 130 and y > 180:
            continue
        p.append(flower(x, y, rng.choice((PINK, CREAM, LILAC, BUTTER)), 0.6))
    for i in range(10):
        p.append(tuft(rng.randint(14, 346), rng.randint(140, 228)))
    p += [butterfly(322, 110, 0.8, rot=15)]
    card("evt_play_park", "the playground in the park: swings and a sandbox", defs, p)


def microphone(x, y, s=1.0, w=LW):
    """A microphone on a stand, (x, y) the foot of the stand."""
    return ol([ellipse(0, 0, 22, 6, "#b7aebd"), path("M0 -2 L0 -92", stroke=OL, stroke_width=8),
               rect(-8, -118, 16, 28, "#c7c0cc", rx=6), ellipse(0, -124, 13, 15, LILAC_DK)],
              w=w, transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})"), \
        path(f"M{x} {y - 2 * s} L{x} {y - 92 * s}", stroke="#b7aebd", stroke_width=3 * s, stroke_linecap="round")


def curtains(W_, y0, y1, fill, x_in_l, x_in_r, rx=0):
    return [soft([path(f"M{rx} {y0} L{x_in_l} {y0} Q{x_in_l - 26} {(y0 + y1) / 2} {x_in_l - 6} {y1} L{rx} {y1} Z", fill=fill),
                  path(f"M{W_ - rx} {y0} L{x_in_r} {y0} Q{x_in_r + 26} {(y0 + y1) / 2} {x_in_r + 6} {y1} L{W_ - rx} {y1} Z",
                       fill=fill)], a=0.4),
            path(f"M{x_in_l - 20} {y0 + 20} Q{x_in_l - 40} {(y0 + y1) / 2} {x_in_l - 26} {y1 - 6}", stroke=WHITE,
                 stroke_width=3, stroke_opacity=0.35, stroke_linecap="round"),
            path(f"M{x_in_r + 20} {y0 + 20} Q{x_in_r + 40} {(y0 + y1) / 2} {x_in_r + 26} {y1 - 6}", stroke=WHITE,
                 stroke_width=3, stroke_opacity=0.35, stroke_linecap="round")]


def play_stage():
    defs = [lin_grad("back", 0, 0, 0, 170, [(0, "#cdb8ee"), (100, "#e6dbf6")]),
            lin_grad("boards", 0, 160, 0, 200, [(0, "#ecd0ac"), (100, "#ddb78f")])]
    p = [card_fill(W, H, "url(#back)", R)]
    for i in range(9):
        x, y = 40 + i * 36, 40 + (i % 3) * 24
        p.append(sparkle(x, y, 4 + (i % 2) * 2, fill=WHITE, w=0.01).replace(f'stroke="{OL}"', 'stroke="none"'))
    p += [spotlight(100, 24, 160, 120, 0, 182, a=0.35), spotlight(260, 24, 200, 120, 0, 182, a=0.35)]
    p += curtains(W, 10, 176, PINK, 84, 276)
    p += [soft([path(f"M{R} 4 Q180 40 {W - R} 4 L{W - R} 0 L{R} 0 Z", fill=CORAL)], a=0.4)]
    p += bunting(90, 270, 22, 10, 9, size=8)
    # stage boards and the front edge
    p += [rect(0, 166, W, 24, "url(#boards)"), path("M0 166 L360 166", stroke=OL, stroke_width=2.5, stroke_opacity=0.3),
          path("M60 178 L300 178", stroke=WOOD_DK, stroke_width=2, stroke_opacity=0.4)]
    for x in (40, 100, 160, 220, 280, 320):
        p.append(ol([ellipse(x, 188, 7, 4, BUTTER)], w=2))
    p += [ellipse(180, 170, 44, 8, BUTTER, fill_opacity=0.5)]
    p += list(microphone(180, 170, 0.95))
    p += [note(136, 96, 0.75, SKY), note(228, 78, 0.8, LILAC, rot=10, double=True), star5(120, 140, 8, fill=BUTTER, w=2.5),
          star5(246, 128, 6, fill=PINK, w=2.5, rot=20)]
    # the audience, soft heads in front
    p += [lower(W, H, 192, "#b9a2e3", R, fill_opacity=0.9)]
    for i in range(9):
        x = 22 + i * 40
        p.append(soft([path(f"M{x - 20} {H - 2} Q{x - 20} {200} {x} {200} Q{x + 20} 200 {x + 20} {H - 2} Z",
                            fill=(PEACH, MINT, SKY, BUTTER, PINK)[i % 5])], a=0.35))
    p += [lower(W, H, 226, "#b9a2e3", R, fill_opacity=0.55)]
    card("evt_play_stage", "a little stage: curtains, lights and a microphone", defs, p)


def cake(x, y, s=1.0, w=LW):
    """A two-layer cake with candles, (x, y) the middle of the plate."""
    parts = [ellipse(0, 0, 46, 8, WHITE), rect(-38, -34, 76, 32, PINK, rx=8), rect(-28, -58, 56, 26, CREAM, rx=7),
             path("M-38 -24 Q-30 -16 -22 -24 Q-14 -16 -6 -24 Q2 -16 10 -24 Q18 -16 26 -24 Q32 -18 38 -24", fill="none",
                  stroke=WHITE, stroke_width=4)]
    out = [ol(parts, w=w, transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})")]
    cand = []
    for cx in (-16, 0, 16):
        cand += [rect(cx - 3, -74, 6, 17, (SKY, BUTTER, LILAC)[(cx // 16) + 1], rx=2),
                 path(f"M{cx} -76 Q{cx - 5} -84 {cx} -92 Q{cx + 5} -84 {cx} -76 Z", fill=BUTTER_DK)]
    out.append(ol(cand, w=w * 0.75, transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})"))
    out.append(g([circle(-20, -44, 3, CORAL), circle(0, -46, 3, CORAL), circle(20, -44, 3, CORAL)],
                 transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})"))
    return out


def play_party():
    defs = [lin_grad("wall", 0, 0, 0, 170, [(0, "#fff1e6"), (100, "#ffe0cf")])]
    p = [card_fill(W, H, "url(#wall)", R)]
    for row in range(4):
        for col in range(9):
            x, y = 24 + col * 40 + (20 if row % 2 else 0), 24 + row * 40
            if x < W - 12:
                p.append(circle(x, y, 4, WHITE, fill_opacity=0.6))
    p += bunting(10, W - 10, 16, 14, 13, size=9)
    # table with a cloth
    p += [lower(W, H, 176, WOOD, R), soft([path("M40 156 L320 156 L330 200 L30 200 Z", fill=SKY)], a=0.35),
          path("M36 186 Q50 194 64 186 Q78 194 92 186 Q106 194 120 186 Q134 194 148 186 Q162 194 176 186 Q190 194 204 186 "
               "Q218 194 232 186 Q246 194 260 186 Q274 194 288 186 Q302 194 316 186 Q324 192 330 188", stroke=WHITE,
               stroke_width=3, stroke_opacity=0.8)]
    p += cake(180, 158, 0.95)
    p += gift(70, 126, 40, 30, LILAC, CORAL) + gift(262, 132, 34, 24, BUTTER, SKY_DK) + gift(296, 140, 22, 16, LEAF, PINK)
    # balloons
    p += balloon(40, 62, 18, CORAL, string_to=(52, 150)) + balloon(76, 48, 15, BUTTER, string_to=(62, 150)) \
        + balloon(300, 56, 17, SKY, string_to=(306, 132)) + balloon(334, 84, 13, LILAC, string_to=(318, 134))
    # party hat
    p += [ol([path("M128 154 L142 112 L156 154 Z", fill=LEAF)], w=3), circle(142, 110, 5, BUTTER, stroke=OL, stroke_width=2.5),
          path("M133 140 L151 140 M137 128 L147 128", stroke=WHITE, stroke_width=3)]
    p += confetti(random.Random(8), W, H, 40, box=(20, 30, 340, 120), avoid=(120, 40, 240, 160))
    card("evt_play_party", "a birthday party: cake, balloons and presents", defs, p)


def play_friend():
    defs = [sky_defs(y1=140), lin_grad("grass", 0, 140, 0, 240, [(0, "#d4f0d0"), (100, "#b2e3b8")])] + friend_defs("peach")
    p = [card_fill(W, H, "url(#sky)", R), cloud(70, 40, 0.55), cloud(292, 34, 0.45),
         soft([hills(W, 146, 22, LEAF_LT, n=2, seed=1, bottom=160)], a=0.25),
         lower(W, H, 150, "url(#grass)", R), path("M0 150 Q180 142 360 150", stroke=OL, stroke_width=2.5, stroke_opacity=0.2)]
    p.append(tree(318, 150, 0.55))
    # a bench behind
    p += [soft([rect(30, 146, 92, 10, WOOD, rx=4), rect(30, 160, 92, 8, WOOD, rx=4), rect(38, 168, 7, 20, WOOD_DK, rx=2),
                rect(106, 168, 7, 20, WOOD_DK, rx=2)])]
    rng = random.Random(21)
    for i in range(8):
        x, y = rng.randint(20, 340), rng.randint(180, 226)
        if 120 < x < 250:
            continue
        p.append(flower(x, y, rng.choice((PINK, CREAM, LILAC, BUTTER)), 0.65))
    # the friend waving with an ice cream
    cone = [ol([path("M58 178 L74 222 L90 178 Z", fill=WOOD)], w=3.5),
            path("M64 186 L84 196 M62 196 L80 206 M84 184 L66 210", stroke=WOOD_DK, stroke_width=2),
            ol([circle(66, 170, 13, PINK), circle(84, 170, 13, CREAM), circle(75, 156, 12, "#c9ecd7")], w=3.5),
            circle(70, 152, 3, WHITE, fill_opacity=0.8)]
    p.append(friend(186, 228, 0.8, kind="peach", top="flower", arms=((44, 168, -20), (199, 116, 60)),
                    face_parts=face("happy", "grin"), front=cone + [ol([arm(70, 196, -30, fill=PEACH)])]
                    + [motion("M214 86 Q226 100 226 118", w=3.5)]))
    p += [heart(270, 76, 1.0), heart(98, 84, 0.7), sparkle(246, 40, 6, w=2.5)]
    card("evt_play_friend", "a friend waving, with an ice cream", defs, p)


# ================================================================== culture

def canvas_painting(x, y, w, h, lw=LW):
    return [ol([rect(x, y, w, h, CREAM, rx=3)], w=lw),
            rect(x + 6, y + 6, w - 12, h * 0.55, "#d7eefa", rx=2),
            circle(x + w * 0.7, y + h * 0.28, h * 0.1, BUTTER),
            path(f"M{x + 6} {y + h * 0.62} Q{x + w * 0.3} {y + h * 0.36} {x + w * 0.55} {y + h * 0.58} "
                 f"Q{x + w * 0.75} {y + h * 0.44} {x + w - 6} {y + h * 0.58} L{x + w - 6} {y + h - 6} L{x + 6} {y + h - 6} Z",
                 fill=LEAF),
            path(f"M{x + w * 0.3} {y + h * 0.82} L{x + w * 0.3} {y + h * 0.64}", stroke=LEAF, stroke_width=2.5),
            circle(x + w * 0.3, y + h * 0.62, 4, CORAL), circle(x + w * 0.45, y + h * 0.74, 3.5, PINK)]


def art_canvas():
    defs = [lin_grad("wall", 0, 0, 0, 180, [(0, "#f3ecfb"), (100, "#e4d8f5")]),
            lin_grad("floor", 0, 180, 0, 240, [(0, "#f5e6d1"), (100, "#ead3b4")]),
            lin_grad("beam", 0, 0, 0, 180, [(0, "#fffbee"), (100, "#f3ecfb")])]
    p = [card_fill(W, H, "url(#wall)", R), path("M250 0 L300 0 L350 180 L200 180 Z", fill="url(#beam)", fill_opacity=0.7),
         lower(W, H, 180, "url(#floor)", R), path("M0 180 L360 180", stroke=OL, stroke_width=2.5, stroke_opacity=0.25)]
    # easel with the painting
    p += [path("M116 40 L84 226 M164 40 L196 226 M140 60 L140 230", stroke=OL, stroke_width=9, stroke_linecap="round"),
          path("M116 40 L84 226 M164 40 L196 226 M140 60 L140 230", stroke=WOOD_DK, stroke_width=4, stroke_linecap="round")]
    p += canvas_painting(82, 30, 116, 100) + [ol([rect(78, 128, 124, 9, WOOD, rx=3)], w=3)]
    # paint splashes on the floor
    p += [ellipse(60, 214, 16, 5, CORAL, fill_opacity=0.6), ellipse(226, 222, 12, 4, SKY_DK, fill_opacity=0.6),
          ellipse(40, 200, 6, 2.5, BUTTER_DK, fill_opacity=0.6)]
    # a stool with a palette, paint tubes and a jar of brushes
    p += [ol([rect(238, 160, 92, 12, WOOD, rx=5), path("M248 172 L242 222 M320 172 L326 222", stroke=OL, stroke_width=8)], w=3),
          path("M248 172 L242 222 M320 172 L326 222", stroke=WOOD_DK, stroke_width=3.5, stroke_linecap="round")]
    brushes = [path("M284 112 L276 66 M294 112 L298 60 M304 112 L318 72", stroke=OL, stroke_width=7, stroke_linecap="round"),
               path("M284 112 L276 66 M294 112 L298 60 M304 112 L318 72", stroke=WOOD_DK, stroke_width=2.5, stroke_linecap="round"),
               ol([path("M276 66 Q272 56 274 50 Q280 56 278 66 Z", fill=CORAL), path("M298 60 Q296 50 299 44 Q303 50 300 60 Z",
                                                                                  fill=SKY_DK),
                   path("M318 72 Q320 62 325 58 Q326 66 320 73 Z", fill=LEAF)], w=2.5)]
    p += brushes + [ol([path("M278 112 L310 112 L306 160 L282 160 Z", fill=SKY)], w=3),
                    path("M282 126 L306 126", stroke=WHITE, stroke_width=3, stroke_opacity=0.7)]
    p += [ol([path("M236 150 Q232 136 250 134 Q266 134 266 148 Q266 156 258 156 L240 158 Q236 158 236 150 Z", fill=CREAM)], w=3),
          circle(246, 142, 3.5, CORAL), circle(255, 140, 3.5, BUTTER_DK), circle(258, 149, 3.5, SKY_DK)]
    for i, (x, c) in enumerate(((314, PINK), (326, LEAF))):
        p.append(ol([rect(x - 5, 140, 10, 20, c, rx=3), rect(x - 3, 134, 6, 6, "#c7c0cc", rx=1.5)], w=2.5))
    p += [sparkle(220, 50, 7, w=2.5), sparkle(40, 80, 6, fill=PINK, w=2.5), heart(56, 40, 0.7)]
    card("evt_art_canvas", "a painting on the easel, brushes and paints", defs, p)


def upright_piano(x, y, w=120, h=110, lw=LW):
    """An upright piano, (x, y) its top-left corner."""
    out = [ol([rect(x, y, w, h, PEACH_DK, rx=8), rect(x - 6, y + h * 0.48, w + 12, 12, PEACH, rx=4),
               rect(x + 10, y + 12, w - 20, h * 0.36 - 6, PEACH, rx=4)], w=lw)]
    ky = y + h * 0.48 + 12
    keys = []
    n = 10
    for i in range(n):
        keys.append(rect(x + 2 + i * (w - 4) / n, ky, (w - 4) / n, 20, WHITE, stroke=OL, stroke_width=1.8))
    for i in (1, 2, 4, 5, 6, 8, 9):
        keys.append(rect(x + 2 + i * (w - 4) / n - 3.5, ky, 7, 12, EYE, rx=1.5))
    out += keys
    out += [ol([rect(x + 6, y + h - 4, 10, 24, PEACH_DK, rx=3), rect(x + w - 16, y + h - 4, 10, 24, PEACH_DK, rx=3)], w=3),
            rect(x + 16, y + 18, w - 32, 4, WHITE, rx=2, fill_opacity=0.6)]
    return out


def guitar(x, y, s=1.0, rot=-18, w=LW):
    parts = [rect(-5, -110, 10, 60, WOOD_DK, rx=3), rect(-8, -128, 16, 20, WOOD_DK, rx=4),
             path("M0 -56 C-30 -56 -32 -26 -18 -18 C-38 -10 -36 22 0 22 C36 22 38 -10 18 -18 C32 -26 30 -56 0 -56 Z", fill=WOOD),
             circle(0, -18, 8, OL), rect(-12, 4, 24, 5, WOOD_DK, rx=2)]
    strings = [path(f"M{dx} -120 L{dx} 6", stroke=WHITE, stroke_width=1, stroke_opacity=0.8) for dx in (-3, -1, 1, 3)]
    return g([ol(parts, w=w)] + strings + [ellipse(-10, -38, 6, 9, WHITE, fill_opacity=0.5, transform="rotate(30 -10 -38)")],
             transform=f"translate({fmt(x)} {fmt(y)}) rotate({rot}) scale({fmt(s)})")


def art_music():
    defs = [lin_grad("wall", 0, 0, 0, 176, [(0, "#eaf6fd"), (100, "#d6ecf8")]),
            lin_grad("floor", 0, 176, 0, 240, [(0, "#f5e6d1"), (100, "#ead3b4")])]
    p = [card_fill(W, H, "url(#wall)", R)]
    for y in (40, 52, 64, 76, 88):
        p.append(path(f"M150 {y} L340 {y}", stroke=WHITE, stroke_width=2, stroke_opacity=0.8))
    p += [lower(W, H, 176, "url(#floor)", R), path("M0 176 L360 176", stroke=OL, stroke_width=2.5, stroke_opacity=0.25)]
    p += upright_piano(30, 70, 130, 112)
    p += [ol([rect(70, 56, 28, 16, CREAM, rx=3)], w=2.5), note(84, 62, 0.35, LILAC, rot=0)]
    # a music stand with a sheet: lines and note heads
    p += [path("M236 220 L236 138 M218 222 L236 200 L254 222", stroke=OL, stroke_width=7, stroke_linecap="round",
               stroke_linejoin="round"),
          path("M236 220 L236 138 M218 222 L236 200 L254 222", stroke="#b7aebd", stroke_width=3, stroke_linecap="round",
               stroke_linejoin="round"),
          ol([path("M198 96 L274 96 L270 142 L202 142 Z", fill=WHITE)], w=3)]
    for k in range(4):
        p.append(path(f"M{206 + k * 0.5} {106 + k * 9} L{266 - k * 0.5} {106 + k * 9}", stroke=SKY_DK, stroke_width=1.5))
    for nx, ny in ((214, 110), (228, 119), (242, 106), (256, 124)):
        p += [ellipse(nx, ny, 3.5, 2.6, OL, transform=f"rotate(-20 {nx} {ny})"),
              path(f"M{nx + 3} {ny - 1} L{nx + 3} {ny - 12}", stroke=OL, stroke_width=1.4)]
    p.append(guitar(316, 214, 0.85, rot=-14))
    p += [note(184, 52, 0.85, LILAC, rot=-10), note(292, 30 + 18, 0.7, PINK, rot=14, double=True), note(124, 30, 0.6, SKY),
          sparkle(200, 156 - 120, 6, w=2.5)]
    card("evt_art_music", "the music room: a piano, a guitar, a song on the stand", defs, p)


def art_garden():
    defs = [sky_defs(y1=120), lin_grad("grass", 0, 110, 0, 240, [(0, "#d4f0d0"), (100, "#b2e3b8")])]
    p = [card_fill(W, H, "url(#sky)", R), cloud(276, 34, 0.5), cloud(110, 26, 0.36)]
    # hedge and an arch of roses
    p += [soft([path("M0 80 Q20 64 44 78 Q66 62 90 78 Q112 62 136 78 L136 124 L0 124 Z", fill=LEAF),
                path("M226 78 Q250 62 272 78 Q296 62 318 78 Q340 64 360 80 L360 124 L226 124 Z", fill=LEAF)]),
          soft([path("M146 124 L146 70 Q146 34 181 34 Q216 34 216 70 L216 124", stroke=WOOD_DK, stroke_width=7,
                     stroke_opacity=1)], a=0.35)]
    for a in range(0, 181, 30):
        r_ = math.radians(180 + a)
        p.append(flower(181 + 35 * math.cos(r_), 70 + 36 * math.sin(r_) if a not in (0, 180) else 80, PINK, 0.7))
    for x in (30, 70, 110, 250, 290, 330):
        p.append(circle(x, 92, 3, CORAL, fill_opacity=0.8))
    p += [lower(W, H, 116, "url(#grass)", R), path("M0 116 L360 116", stroke=OL, stroke_width=2.5, stroke_opacity=0.2)]
    # flower beds
    rng = random.Random(12)
    for row, y in enumerate((140, 168)):
        for i in range(9):
            x = 14 + i * 40 + (20 if row else 0) + rng.randint(-5, 5)
            if 120 < x < 250 and row == 1:
                continue
            p.append(path(f"M{x} {y + 12} L{x} {y}", stroke=LEAF, stroke_width=2.5))
            p.append(flower(x, y, rng.choice((PINK, BUTTER, LILAC, CREAM, CORAL)), 0.85))
    # a sketchbook on a little easel with a flower drawn in it
    p += [path("M160 228 L176 160 M214 228 L198 160", stroke=OL, stroke_width=7, stroke_linecap="round"),
          path("M160 228 L176 160 M214 228 L198 160", stroke=WOOD_DK, stroke_width=3, stroke_linecap="round"),
          ol([rect(150, 150, 74, 56, WHITE, rx=3), rect(150, 150, 74, 8, SKY_DK, rx=3)], w=3),
          path("M187 198 L187 178", stroke=LEAF, stroke_width=2.5),
          ol([circle(187 + 6 * math.cos(math.radians(a)), 174 + 6 * math.sin(math.radians(a)), 4.5, PINK)
              for a in range(-90, 270, 72)], w=1.8),
          circle(187, 174, 3, BUTTER)]
    # watering can
    p += [ol([path("M264 200 L306 200 L302 228 L268 228 Z", fill=SKY), path("M306 206 L330 190 L334 196 L306 216",
                                                                             fill=SKY),
              path("M270 200 Q284 180 300 200", stroke=OL, stroke_width=3)], w=3),
          path("M270 212 L300 212", stroke=WHITE, stroke_width=3, stroke_opacity=0.7)]
    p += [butterfly(120, 60, 0.9, rot=-10), butterfly(252, 146, 0.7, fill=LILAC, fill2=SKY, rot=20)]
    card("evt_art_garden", "the flower garden with a sketchbook on an easel", defs, p)


def camera(x, y, s=1.0, w=LW):
    """A chunky camera, (x, y) its centre."""
    parts = [rect(-60, -36, 120, 76, PEACH, rx=14), rect(-42, -48, 36, 16, CREAM_DK, rx=5), rect(30, -44, 20, 10, CORAL, rx=3),
             rect(-60, -14, 120, 8, PEACH_DK), circle(0, 6, 30, CREAM), circle(0, 6, 21, SKY_DK), circle(0, 6, 12, "#5d5064"),
             rect(36, -28, 16, 10, WHITE, rx=3)]
    return g([ol(parts, w=w), circle(-6, 0, 5, WHITE, fill_opacity=0.85), circle(5, 12, 2.5, WHITE, fill_opacity=0.85),
              path("M-52 -28 Q-52 -32 -46 -32", stroke=WHITE, stroke_width=3, stroke_linecap="round", stroke_opacity=0.7)],
             transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})")


def polaroid(x, y, rot, scene, w=LW):
    inner = {"sun": [rect(-20, -24, 40, 30, "#d7eefa"), circle(8, -14, 6, BUTTER), path("M-20 0 Q-6 -14 6 -2 Q12 -8 20 -2 L20 6 L-20 6 Z",
                                                                                      fill=LEAF)],
             "flower": [rect(-20, -24, 40, 30, "#fde6ec"), path("M0 6 L0 -8", stroke=LEAF, stroke_width=2.5),
                        circle(0, -12, 7, PINK, stroke=OL, stroke_width=1.5), circle(0, -12, 3, BUTTER)],
             "heart": [rect(-20, -24, 40, 30, "#efe7fa"), heart(0, -10, 0.9, fill=CORAL, w=2)]}[scene]
    return g([ol([rect(-26, -30, 52, 58, WHITE, rx=3)], w=w * 0.85)] + inner,
             transform=f"translate({fmt(x)} {fmt(y)}) rotate({rot})")


def art_camera():
    defs = [lin_grad("back", 0, 0, 0, 240, [(0, "#f6eefc"), (100, "#e6d9f6")])]
    p = [card_fill(W, H, "url(#back)", R)]
    for row in range(5):
        for col in range(9):
            x, y = 22 + col * 40 + (20 if row % 2 else 0), 22 + row * 48
            if x < W - 14 and y < H - 14:
                p.append(circle(x, y, 3.5, WHITE, fill_opacity=0.7))
    # a string of photos on pegs
    p += [path("M14 40 Q180 74 346 40", stroke=OL, stroke_width=2, stroke_opacity=0.45)]
    p += [polaroid(56, 84, -8, "sun"), polaroid(304, 82, 8, "flower")]
    p += [ol([rect(52, 46, 8, 14, WOOD, rx=2), rect(300, 45, 8, 14, WOOD, rx=2)], w=2)]
    # the camera with a flash
    p += rays(200, 118, 130, 16, BUTTER, a=0.35, turn=5)
    p += [burst(226, 64, 20, n=8, fill=WHITE, w=2.5), camera(182, 140, 1.0)]
    p += [polaroid(290, 190, 12, "heart"), sparkle(106, 168, 8, w=2.5), sparkle(252, 30 + 4, 6, fill=PINK, w=2.5),
          path("M122 152 Q104 196 60 206", stroke=OL, stroke_width=6, stroke_linecap="round"),
          path("M122 152 Q104 196 60 206", stroke=CORAL, stroke_width=2.5, stroke_linecap="round")]
    card("evt_art_camera", "a camera and the photos it took", defs, p)


# ================================================================== result moods

def res_star():
    defs = [rad_grad("glow", 180, 120, 200, [(0, "#fffbe6"), (45, "#fff2c2"), (100, "#ffe7a0")])] + body_defs()
    p = [card_fill(W, H, "url(#glow)", R)]
    p += rays(180, 110, 230, 18, WHITE, a=0.45, turn=3)
    rng = random.Random(5)
    p += confetti(rng, W, H, 36, box=(24, 24, 336, 216), avoid=(110, 20, 250, 230))
    big = star5(180, 42, 30, fill=BUTTER, w=3.5, inner=0.5)
    xf = "translate(0 -10)"
    p.append(cell(180, 236, 0.82, arms=((48, 112, -60), (192, 112, 60)), feet=((80, 210, 25), (160, 210, -25)),
                  face_parts=face("sparkle", "grin", big_cheeks=True), xf=xf, shadow=(120, 228, 46),
                  front=[motion("M24 120 Q14 140 22 160", w=3.5), motion("M216 120 Q226 140 218 160", w=3.5)]))
    p += [big, path("M170 30 Q174 24 180 22", stroke=WHITE, stroke_width=4, stroke_linecap="round"),
          sparkle(130, 34, 9, w=2.5), sparkle(232, 30, 7, fill=PINK, w=2.5), sparkle(60, 60, 10, w=2.5),
          sparkle(300, 70, 11, w=2.5), star5(80, 180, 9, fill=PINK, w=2.5, rot=15), star5(290, 170, 10, fill=SKY, w=2.5, rot=-10)]
    card("evt_res_star", "a big success: the cell cheering under a big star", defs, p)


def res_happy():
    defs = [sky_defs(y1=170, top="#bfe6f8", bottom="#f0fafd"),
            lin_grad("grass", 0, 190, 0, 240, [(0, "#cdeec9"), (100, "#a9dfb1")])] + body_defs()
    p = [card_fill(W, H, "url(#sky)", R), cloud(60, 50, 0.6), cloud(300, 40, 0.5), cloud(250, 110, 0.3),
         lower(W, H, 196, "url(#grass)", R), path("M0 196 Q180 188 360 196", stroke=OL, stroke_width=2.5, stroke_opacity=0.2)]
    rng = random.Random(9)
    for x in (30, 70, 290, 330, 110, 250):
        p.append(flower(x, rng.randint(206, 226), rng.choice((PINK, BUTTER, LILAC, CREAM)), 0.75))
    p += confetti(rng, W, H, 30, box=(24, 24, 336, 180), avoid=(100, 10, 260, 200))
    p.append(cell(180, 226, 0.8, arms=((46, 112, -60), (194, 112, 60)), feet=((80, 208, 25), (160, 208, -25)),
                  face_parts=face("happy", "grin", big_cheeks=True), xf="translate(0 -22)", shadow=(120, 226, 40),
                  front=[motion("M30 90 Q18 112 26 136", w=3.5), motion("M210 90 Q222 112 214 136", w=3.5),
                         motion("M92 236 L84 244", w=3), motion("M148 236 L156 244", w=3)]))
    p += [heart(96, 60, 0.9), heart(262, 62, 0.8, fill=CORAL), sparkle(124, 24, 7, w=2.5), sparkle(240, 24, 6, fill=PINK, w=2.5)]
    card("evt_res_happy", "happy: the cell jumping for joy", defs, p)


def res_love():
    defs = [rad_grad("pink", 180, 120, 210, [(0, "#fff5f7"), (60, "#ffe3ea"), (100, "#ffd2dd")])] + body_defs() + friend_defs("peach")
    p = [card_fill(W, H, "url(#pink)", R)]
    rng = random.Random(2)
    for i in range(14):
        x, y = rng.uniform(30, 330), rng.uniform(30, 210)
        if 80 < x < 280 and y > 60:
            continue
        p.append(heart(x, y, rng.uniform(0.5, 0.8), fill=WHITE, w=0.01).replace(f'stroke="{OL}"', 'stroke="none"'))
    p += [ellipse(180, 226, 120, 9, OL, fill_opacity=0.1)]
    p.append(friend(236, 226, 0.72, kind="peach", top="flower", arms=((44, 168, -20),), shadow=None,
                    face_parts=face("happy", "cat", big_cheeks=True, cheek_a=0.8)))
    p.append(cell(128, 226, 0.72, arms=(ARM_L,), shadow=None,
                  face_parts=face("happy", "grin", big_cheeks=True, cheek_a=0.8),
                  front=[ol([arm(206, 184, 30, fill=MINT)])]))
    p += [heart(182, 64, 1.5, fill=CORAL), heart(150, 36, 0.8), heart(216, 30, 0.9), heart(60, 150, 0.8),
          heart(304, 150, 0.8), sparkle(112, 56, 7, w=2.5), sparkle(252, 70, 6, w=2.5)]
    card("evt_res_love", "warm, with friends: the cell and its friend side by side, hearts", defs, p)


def res_calm():
    defs = [lin_grad("eve", 0, 0, 0, 170, [(0, "#ffe3cf"), (60, "#fff0dc"), (100, "#fff8ea")]),
            lin_grad("grass", 0, 150, 0, 240, [(0, "#cdeec9"), (100, "#b2e3b8")])] + body_defs()
    p = [card_fill(W, H, "url(#eve)", R), soft([circle(270, 118, 34, BUTTER)], a=0.2),
         cloud(80, 44, 0.5, fill=WHITE, a=0.8), cloud(300, 40, 0.35, fill=WHITE, a=0.8),
         soft([hills(W, 150, 22, LEAF_LT, n=2, seed=0, bottom=170)], a=0.22),
         lower(W, H, 160, "url(#grass)", R), path("M0 160 Q180 150 360 160", stroke=OL, stroke_width=2.5, stroke_opacity=0.2)]
    p.append(tree(46, 164, 0.62))
    for x, y in ((300, 200), (330, 220), (250, 222), (92, 214)):
        p.append(tuft(x, y))
    p.append(cell(180, 230, 0.74, arms=((48, 186, 10), (192, 186, -10)), feet=((92, 214, 8), (148, 214, -8)),
                  face_parts=face("closed", "smile", cheek_a=0.7), shadow=(120, 226, 70)))
    p += [butterfly(194, 62, 0.8, fill=LILAC, fill2=BUTTER, rot=-12),
          path("M220 70 Q240 52 262 66 Q280 78 300 62", stroke=OL, stroke_width=2, stroke_dasharray="2 6",
               stroke_linecap="round", stroke_opacity=0.4),
          ol([path("M270 110 Q282 98 292 104 Q284 116 270 110 Z", fill=LEAF)], w=2.5),
          heart(138, 78, 0.6)]
    card("evt_res_calm", "quiet and content: the cell sitting in the evening sun", defs, p)


def res_idea():
    defs = [rad_grad("glow", 180, 80, 220, [(0, "#fffdf0"), (50, "#f6f0fc"), (100, "#e4d8f5")]),
            rad_grad("bulbGlow", 180, 44, 38, [(0, "#fff6c8"), (60, "#fff3c0"), (100, "#fffbe8")])] + body_defs()
    p = [card_fill(W, H, "url(#glow)", R)]
    p += rays(180, 44, 220, 16, WHITE, a=0.4, turn=8)
    p += [lower(W, H, 206, "#dccbf2", R, fill_opacity=0.6)]
    p += bulb(180, 42, 20)
    p += [circle(166, 82, 3, "none", stroke=OL, stroke_width=2.5, stroke_opacity=0.5)]
    p.append(cell(180, 234, 0.7, arms=((44, 168, -20),), face_parts=face("sparkle", "o", brow="raised"), shadow=(120, 226, 56),
                  front=book_open(120, 192, 44, 30, cover=SKY_DK) + [ol([arm(70, 212, -40)]), ol([arm(172, 212, 40)])]))
    p += [sparkle(110, 50, 8, w=2.5), sparkle(252, 56, 9, w=2.5), sparkle(80, 120, 6, fill=SKY, w=2.5),
          sparkle(286, 122, 7, fill=PINK, w=2.5), star5(60, 70, 7, fill=BUTTER, w=2.5), star5(306, 38, 6, fill=BUTTER, w=2.5)]
    p += [path("M40 176 L58 170 M302 170 L320 176", stroke=OL, stroke_width=3, stroke_linecap="round", stroke_opacity=0.35)]
    card("evt_res_idea", "learned something: a bright idea over the cell", defs, p)


def res_sleepy():
    defs = [lin_grad("night", 0, 0, 0, 240, [(0, "#b9a2e3"), (55, "#d3c3f0"), (100, "#e8def8")])] + body_defs()
    p = [card_fill(W, H, "url(#night)", R)]
    rng = random.Random(6)
    for i in range(18):
        x, y = rng.uniform(26, 334), rng.uniform(22, 150)
        if 110 < x < 260 and y > 60:
            continue
        p.append(sparkle(x, y, rng.uniform(3, 6), fill=WHITE, w=0.01).replace(f'stroke="{OL}"', 'stroke="none"'))
    p += [ol([path("M76 70 A28 28 0 1 1 48 36 A22 22 0 1 0 76 70 Z", fill=BUTTER)], w=3.5)]
    # a little bed: headboard, pillow, the cell tucked in under its blanket
    p += [ol([path("M70 210 L70 120 Q70 96 100 96 L260 96 Q290 96 290 120 L290 210 Z", fill=WOOD)], w=3.5),
          path("M90 118 Q180 104 270 118", stroke=WOOD_DK, stroke_width=4, stroke_linecap="round"),
          ol([rect(96, 128, 168, 50, WHITE, rx=24)], w=3.5),
          path("M120 140 Q180 132 240 140", stroke=CREAM_DK, stroke_width=3, stroke_linecap="round")]
    xf = "rotate(-6 120 217)"
    p.append(cell(180, 212, 0.7, arms=((54, 190, -50), (186, 190, 50)), face_parts=face("closed", "small", cheek_a=0.5),
                  xf=xf, shadow=None, hands=[(60, 192, -60), (180, 192, 60)]))
    p += [ol([path("M44 190 Q70 176 100 186 Q130 176 160 186 Q190 176 220 186 Q250 176 280 186 Q304 178 316 190 "
                   "L320 226 Q180 234 40 226 Z", fill=SKY)], w=3.5),
          sparkle(92, 206, 6, fill=CREAM, w=2.5), sparkle(150, 212, 6, fill=CREAM, w=2.5),
          sparkle(210, 208, 6, fill=CREAM, w=2.5), sparkle(268, 206, 6, fill=CREAM, w=2.5),
          circle(120, 218, 2.5, WHITE), circle(240, 218, 2.5, WHITE)]
    p += zee(226, 80, 11) + zee(246, 56, 14, fill=SKY) + zee(270, 28, 17)
    card("evt_res_sleepy", "stayed in and rested: the cell asleep under a blanket", defs, p)


def res_oops():
    defs = [sky_defs(y1=170, top="#d7eefa", bottom="#f4fbfe"),
            lin_grad("grass", 0, 170, 0, 240, [(0, "#cdeec9"), (100, "#a9dfb1")])] + body_defs()
    p = [card_fill(W, H, "url(#sky)", R), cloud(300, 40, 0.5), cloud(56, 34, 0.4),
         lower(W, H, 176, "url(#grass)", R), path("M0 176 Q180 168 360 176", stroke=OL, stroke_width=2.5, stroke_opacity=0.2)]
    for x, y in ((40, 206), (326, 214), (288, 196)):
        p.append(tuft(x, y))
    # the ball rolling away
    p += [motion("M228 206 L262 206", w=3.5, a=0.35), motion("M232 218 L256 218", w=3, a=0.3)]
    p += beach_ball(292, 204, 18)
    xf = "rotate(-16 120 217)"
    orbit = path("M66 70 Q120 50 174 70 Q120 90 66 70 Z", stroke=OL, stroke_width=3, stroke_dasharray="6 7",
                 stroke_linecap="round", stroke_opacity=0.45)
    p.append(cell(150, 230, 0.76, arms=((48, 196, 30), (196, 150, -60)), feet=((70, 204, -40), (150, 214, 0)),
                  face_parts=face("shut", "wavy", brow="worried", cheek_a=0.7), xf=xf, shadow=(124, 228, 70),
                  front=[orbit, star5(70, 68, 10), star5(150, 84, 8, fill=PINK, rot=20), star5(176, 58, 7, fill=SKY, rot=10)]
                  + sweat(206, 110) + [puff(30, 222, 8), puff(200, 226, 6)]))
    p += [sparkle(62, 140, 6, fill=WHITE, w=2.5)]
    card("evt_res_oops", "a funny mishap: the cell tumbled over, the ball rolls away", defs, p)


ALL = [gym_track, gym_ball, gym_pool, gym_hall, study_board, study_books, study_lab, study_chess,
       play_park, play_stage, play_party, play_friend, art_canvas, art_music, art_garden, art_camera,
       res_star, res_happy, res_love, res_calm, res_idea, res_sleepy, res_oops]

if __name__ == "__main__":
    for f in ALL:
        f()
