"""Scene backgrounds (680x560) and screen frames (720x1280). Soft colours, faint outlines."""
import random
from common import *
from props import sparkle, heart

W, H = 680, 560


def soft(children, w=3, a=0.32, **kw):
    """Background things get a lighter outline so the creature stays in front."""
    return g(children, stroke=OL, stroke_width=w, stroke_opacity=a, stroke_linejoin="round",
             stroke_linecap="round", **kw)


def cloud(x, y, s=1.0, fill=WHITE, a=0.95):
    d = ("M-50 10 Q-58 -8 -38 -12 Q-34 -34 -10 -30 Q4 -46 24 -32 Q48 -36 48 -14 Q64 -8 56 8 "
         "Q52 16 40 16 L-40 16 Q-52 16 -50 10 Z")
    return soft([path(d, fill=fill, fill_opacity=a)], w=3 / s, transform=f"translate({x} {y}) scale({s})")


def flower(x, y, petal=PINK, s=1.0):
    parts = [circle(0, -7, 5, petal), circle(6.5, -2, 5, petal), circle(4, 6, 5, petal), circle(-4, 6, 5, petal),
             circle(-6.5, -2, 5, petal), circle(0, 0, 3.5, BUTTER)]
    return soft(parts, w=2 / s, transform=f"translate({x} {y}) scale({s})")


def tuft(x, y, c=LEAF):
    return path(f"M{x-8} {y} Q{x-6} {y-10} {x-2} {y-14} M{x} {y} L{x+1} {y-16} M{x+8} {y} Q{x+6} {y-10} {x+3} {y-13}",
                stroke=c, stroke_width=3, stroke_linecap="round")


def tree(x, y, s=1.0):
    return soft([rect(-12, -10, 24, 90, WOOD_DK, rx=8),
                 circle(-34, -40, 40, LEAF), circle(30, -46, 42, LEAF), circle(0, -86, 48, LEAF),
                 circle(-14, -60, 28, LEAF_LT, fill_opacity=0.8, stroke="none"),
                 circle(28, -74, 6, CORAL), circle(-30, -30, 6, CORAL), circle(40, -24, 5, CORAL)],
                transform=f"translate({x} {y}) scale({s})")


# ------------------------------------------------------------------ scenes

def room_bg():
    defs = [lin_grad("wall", 0, 0, 0, 380, [(0, "#fff4e6"), (100, "#ffe2d0")]),
            lin_grad("floor", 0, 380, 0, 560, [(0, "#f3dcc0"), (100, "#e9c9a6")]),
            lin_grad("sky", 0, 80, 0, 240, [(0, "#bfe3f7"), (100, "#e8f6fd")])]
    body = [rect(0, 0, W, 380, "url(#wall)")]
    # faint polka dots on the wallpaper
    for row in range(8):
        for col in range(15):
            x = 24 + col * 46 + (23 if row % 2 else 0)
            y = 24 + row * 46
            body.append(circle(x, y, 5, WHITE, fill_opacity=0.55))
    # window with curtains
    body += [soft([rect(70, 60, 190, 190, CREAM, rx=18), rect(86, 76, 158, 158, "url(#sky)", rx=10)]),
             cloud(150, 140, 0.7), cloud(212, 196, 0.45),
             path("M165 78 L165 232 M88 155 L242 155", stroke=CREAM, stroke_width=8),
             soft([path("M54 48 Q60 160 80 264 L110 264 Q96 150 100 48 Z", fill=PINK),
                   path("M276 48 Q270 160 250 264 L220 264 Q234 150 230 48 Z", fill=PINK),
                   rect(44, 36, 242, 16, WOOD, rx=8)]),
             soft([rect(60, 250, 210, 14, CREAM_DK, rx=6)])]
    # a small wall shelf with a plant on the right
    body += [soft([rect(470, 150, 150, 12, WOOD, rx=5),
                   path("M520 150 L516 126 L544 126 L540 150 Z", fill=PEACH),
                   path("M530 126 Q520 104 508 106 Q514 122 530 126 Z M530 126 Q540 100 556 102 Q550 122 530 126 Z",
                        fill=LEAF),
                   rect(568, 118, 20, 32, SKY, rx=5), rect(590, 126, 16, 24, LILAC, rx=5)])]
    # skirting board and floor boards
    body += [rect(0, 372, W, 18, CREAM_DK), path("M0 372 L680 372", stroke=OL, stroke_width=3, stroke_opacity=0.25),
             rect(0, 390, W, 170, "url(#floor)")]
    for i, y in enumerate((420, 455, 495, 540)):
        body.append(path(f"M0 {y} L680 {y}", stroke=WOOD_DK, stroke_width=2.5, stroke_opacity=0.45))
        off = 90 if i % 2 else 0
        for x in range(40 + off, 680, 180):
            yt = (390, 420, 455, 495)[i]
            body.append(path(f"M{x} {yt} L{x} {y}", stroke=WOOD_DK, stroke_width=2.5, stroke_opacity=0.45))
    # round rug where the cell stands
    body += [soft([ellipse(340, 500, 230, 46, LILAC)]),
             ellipse(340, 500, 196, 34, "none", stroke=WHITE, stroke_width=4, stroke_dasharray="10 10",
                     stroke_opacity=0.8)]
    svg("room_bg", W, H, "Scene background: the cell's cosy room", defs, body)


def gym_bg():
    defs = [lin_grad("wall", 0, 0, 0, 370, [(0, "#e3f3fc"), (100, "#cfeaf8")]),
            lin_grad("floor", 0, 370, 0, 560, [(0, "#f6e2c4"), (100, "#edcfa8")])]
    body = [rect(0, 0, W, 370, "url(#wall)"), rect(0, 250, W, 30, MINT, fill_opacity=0.8)]
    # bunting
    body.append(path("M0 40 Q340 90 680 40", stroke=OL, stroke_width=2.5, stroke_opacity=0.4))
    cols = [CORAL, BUTTER, SKY_DK, LEAF, LILAC_DK]
    for i in range(11):
        t = (i + 0.5) / 11
        x = 680 * t
        y = 40 + 100 * t * (1 - t) * 0.5 * 2
        body.append(soft([path(f"M{x-18:.1f} {y-2:.1f} L{x+18:.1f} {y+2:.1f} L{x:.1f} {y+34:.1f} Z",
                               fill=cols[i % 5])], a=0.3))
    # wall bars on the left
    bars = [rect(40, 90, 14, 285, WOOD_DK, rx=6), rect(150, 90, 14, 285, WOOD_DK, rx=6)]
    for y in range(115, 370, 34):
        bars.append(rect(50, y, 104, 9, WOOD, rx=4))
    body.append(soft(bars))
    # wall clock without numbers
    clock = [circle(560, 150, 46, WHITE), circle(560, 150, 38, "none", stroke=SKY_DK, stroke_width=4, stroke_opacity=1)]
    body.append(soft(clock))
    for k in range(12):
        import math
        a = math.radians(k * 30)
        body.append(path(f"M{560+32*math.sin(a):.1f} {150-32*math.cos(a):.1f} L{560+27*math.sin(a):.1f} {150-27*math.cos(a):.1f}",
                         stroke=OL, stroke_width=3, stroke_opacity=0.5, stroke_linecap="round"))
    body += [path("M560 150 L560 124 M560 150 L578 158", stroke=OL, stroke_width=4, stroke_linecap="round",
                  stroke_opacity=0.6), circle(560, 150, 4, CORAL)]
    # floor with court lines
    body += [rect(0, 370, W, 190, "url(#floor)"), path("M0 370 L680 370", stroke=OL, stroke_width=3, stroke_opacity=0.25),
             path("M0 410 L680 410", stroke=WHITE, stroke_width=5, stroke_opacity=0.8),
             ellipse(340, 500, 170, 40, "none", stroke=WHITE, stroke_width=5, stroke_opacity=0.8)]
    for y in (440, 480, 525):
        body.append(path(f"M0 {y} L680 {y}", stroke=WOOD_DK, stroke_width=2, stroke_opacity=0.3))
    # a rolled mat and a ball on the right
    body += [soft([rect(560, 372, 100, 34, LILAC, rx=17), circle(577, 389, 12, LILAC_DK)]),
             soft([circle(610, 470, 26, CORAL), path("M588 458 Q610 470 632 458 M610 444 L610 496", stroke=WHITE, stroke_width=3)])]
    svg("gym_bg", W, H, "Scene background: a bright little gym", defs, body)


def bookshelf(x, y, w, h):
    parts = [rect(x, y, w, h, WOOD, rx=8)]
    cols = [SKY_DK, CORAL, LEAF, LILAC_DK, BUTTER_DK, PEACH_DK, SKY, PINK]
    rng = random.Random(x)
    shelf_h = (h - 20) / 4
    for s in range(4):
        sy = y + 10 + s * shelf_h
        parts.append(rect(x + 10, sy, w - 20, shelf_h - 10, WOOD_DK, rx=3, fill_opacity=0.55))
        bx = x + 14
        while bx < x + w - 30:
            bw = rng.choice((12, 14, 16, 18))
            bh = shelf_h - 14 - rng.choice((0, 4, 8, 12))
            parts.append(rect(bx, sy + shelf_h - 10 - bh, bw, bh, rng.choice(cols), rx=3))
            bx += bw + 2
        parts.append(rect(x + 6, sy + shelf_h - 12, w - 12, 8, WOOD, rx=3))
    return soft(parts)


def study_bg():
    defs = [lin_grad("wall", 0, 0, 0, 380, [(0, "#fff8e6"), (100, "#fdeccb")]),
            lin_grad("floor", 0, 380, 0, 560, [(0, "#d6ecd9"), (100, "#c1e2c8")]),
            lin_grad("sky", 0, 50, 0, 200, [(0, "#bfe3f7"), (100, "#eaf6fd")])]
    body = [rect(0, 0, W, 380, "url(#wall)")]
    for x in range(0, W, 40):
        body.append(rect(x, 0, 20, 380, WHITE, fill_opacity=0.25))
    body += [bookshelf(16, 70, 170, 310), bookshelf(494, 70, 170, 310)]
    # arched window in the middle
    body += [soft([path("M260 210 L260 110 Q260 40 340 40 Q420 40 420 110 L420 210 Z", fill=CREAM),
                   path("M274 200 L274 112 Q274 54 340 54 Q406 54 406 112 L406 200 Z", fill="url(#sky)")]),
             cloud(320, 130, 0.55),
             path("M340 56 L340 198 M276 130 L404 130", stroke=CREAM, stroke_width=7),
             soft([rect(250, 206, 180, 12, CREAM_DK, rx=5)])]
    # a little globe on the right shelf top and a plant on the left one
    body += [soft([circle(560, 40, 22, SKY), path("M546 30 Q556 26 560 36 Q568 44 576 40 M548 50 Q556 46 566 54",
                                                   stroke=LEAF, stroke_width=4),
                   path("M548 70 L572 70 M560 62 L560 70", stroke=WOOD_DK, stroke_width=5)]),
             soft([path("M86 70 L82 46 L114 46 L110 70 Z", fill=PEACH),
                   path("M98 46 Q84 20 70 24 Q78 44 98 46 Z M98 46 Q110 16 128 20 Q122 42 98 46 Z", fill=LEAF)])]
    # floor: a soft green carpet
    body += [rect(0, 372, W, 18, WOOD), path("M0 372 L680 372", stroke=OL, stroke_width=3, stroke_opacity=0.25),
             rect(0, 390, W, 170, "url(#floor)")]
    for y in (430, 480):
        body.append(path(f"M30 {y} L650 {y}", stroke=WHITE, stroke_width=3, stroke_opacity=0.5, stroke_dasharray="14 14"))
    svg("study_bg", W, H, "Scene background: a quiet library classroom", defs, body)


def play_bg():
    defs = [lin_grad("sky", 0, 0, 0, 340, [(0, "#a9daf5"), (100, "#e4f5fd")]),
            lin_grad("grass", 0, 330, 0, 560, [(0, "#cdeec9"), (100, "#a9dfb1")]),
            rad_grad("sunGlow", 580, 80, 90, [(0, "#fff6cc"), (50, "#fff3c4"), (100, "#e4f5fd")])]
    body = [rect(0, 0, W, 350, "url(#sky)"), circle(580, 80, 90, "url(#sunGlow)", fill_opacity=0.7),
            soft([circle(580, 80, 38, BUTTER)]),
            cloud(140, 80, 1.0), cloud(380, 60, 0.7), cloud(470, 170, 0.55)]
    # far hills
    body += [soft([path("M0 330 Q120 250 260 310 Q380 250 520 300 Q610 270 680 300 L680 380 L0 380 Z", fill=LEAF_LT)]),
             rect(0, 340, W, 220, "url(#grass)"),
             path("M0 340 Q170 326 340 340 T680 340", stroke=OL, stroke_width=3, stroke_opacity=0.2)]
    body.append(tree(80, 300, 1.1))
    # slide on the right
    body += [soft([path("M520 230 L520 380 M568 230 L568 380", stroke=LILAC_DK, stroke_width=10),
                   rect(510, 220, 70, 16, PEACH, rx=6),
                   path("M576 226 Q630 260 646 372 L620 376 Q606 272 568 246 Z", fill=PINK)]),
             path("M524 270 L564 270 M524 310 L564 310 M524 350 L564 350", stroke=LILAC_DK, stroke_width=5,
                  stroke_linecap="round")]
    # bushes and flowers
    body += [soft([circle(10, 360, 30, LEAF), circle(48, 370, 24, LEAF)]),
             soft([circle(660, 400, 34, LEAF), circle(628, 410, 22, LEAF)])]
    rng = random.Random(7)
    for i in range(14):
        x = rng.randint(20, 660)
        y = rng.randint(410, 545)
        if 190 < x < 490 and y > 430:
            continue
        body.append(flower(x, y, rng.choice((PINK, CREAM, LILAC, BUTTER)), 0.9))
    for i in range(18):
        body.append(tuft(rng.randint(10, 670), rng.randint(380, 556)))
    svg("play_bg", W, H, "Scene background: a sunny park", defs, body)


def art_bg():
    defs = [lin_grad("wall", 0, 0, 0, 380, [(0, "#f3ecfb"), (100, "#e4d8f5")]),
            lin_grad("floor", 0, 380, 0, 560, [(0, "#f5e6d1"), (100, "#ead3b4")]),
            lin_grad("beam", 0, 0, 0, 370, [(0, "#fffbee"), (100, "#f3ecfb")])]
    body = [rect(0, 0, W, 380, "url(#wall)"), rect(0, 300, W, 8, WHITE, fill_opacity=0.6)]
    # soft spotlight beams
    body += [path("M80 0 L140 0 L210 370 L10 370 Z", fill="url(#beam)", fill_opacity=0.6),
             path("M540 0 L600 0 L670 370 L470 370 Z", fill="url(#beam)", fill_opacity=0.6)]
    # framed pictures
    body += [soft([rect(50, 70, 120, 150, BUTTER_DK, rx=6), rect(62, 82, 96, 126, CREAM, rx=2),
                   circle(110, 128, 26, CORAL), path("M70 200 L100 160 L126 200 Z", fill=SKY_DK),
                   path("M112 200 L134 172 L152 200 Z", fill=LEAF)]),
             soft([rect(500, 60, 140, 110, WOOD_DK, rx=6), rect(512, 72, 116, 86, "#eaf6fd", rx=2),
                   path("M512 140 Q540 110 570 134 Q600 116 628 140 L628 158 L512 158 Z", fill=LEAF_LT),
                   circle(600, 94, 12, BUTTER)]),
             soft([rect(530, 196, 80, 80, PEACH_DK, rx=40), rect(540, 206, 60, 60, CREAM, rx=30),
                   path("M552 244 Q570 214 588 244", stroke=LILAC_DK, stroke_width=6, stroke_opacity=1)]),
             soft([rect(250, 40, 180, 90, LILAC_DK, rx=6), rect(262, 52, 156, 66, WHITE, rx=2),
                   path("M272 100 Q300 60 330 96 T392 90", stroke=SKY_DK, stroke_width=7, stroke_opacity=1),
                   circle(400, 70, 8, PINK)])]
    # a plinth with a vase on the left
    body += [soft([rect(40, 270, 90, 130, WHITE), rect(32, 262, 106, 16, CREAM, rx=4),
                   path("M70 262 Q60 236 72 220 Q68 208 76 204 L94 204 Q102 208 98 220 Q110 236 100 262 Z", fill=SKY),
                   path("M74 236 Q85 244 96 236", stroke=WHITE, stroke_width=3, stroke_opacity=1)])]
    # floor: soft parquet
    body += [rect(0, 372, W, 14, LILAC_DK, fill_opacity=0.5), path("M0 372 L680 372", stroke=OL, stroke_width=3, stroke_opacity=0.25),
             rect(0, 386, W, 174, "url(#floor)")]
    for y in (420, 460, 506):
        body.append(path(f"M0 {y} L680 {y}", stroke=WOOD_DK, stroke_width=2, stroke_opacity=0.35))
    # velvet rope posts at the sides
    body += [soft([rect(588, 400, 10, 90, BUTTER_DK, rx=4), ellipse(593, 492, 20, 6, BUTTER_DK),
                   circle(593, 398, 8, BUTTER_DK)]),
             path("M600 410 Q650 440 690 412", stroke=CORAL, stroke_width=7, stroke_linecap="round", stroke_opacity=0.8)]
    svg("art_bg", W, H, "Scene background: a little art studio gallery", defs, body)


def house(x, y, wall, roof, s=1.0):
    return soft([rect(-30, -30, 60, 46, wall, rx=4), path("M-38 -28 L0 -60 L38 -28 Z", fill=roof),
                 rect(-8, -8, 16, 24, WOOD, rx=3), rect(14, -20, 10, 10, SKY, rx=2)],
                transform=f"translate({x} {y}) scale({s})")


def outside_bg():
    defs = [lin_grad("sky", 0, 0, 0, 300, [(0, "#a9daf5"), (100, "#e8f6fd")]),
            lin_grad("meadow", 0, 260, 0, 560, [(0, "#d4f0d0"), (100, "#b2e3b8")]),
            lin_grad("path", 0, 280, 0, 560, [(0, "#fbeed6"), (100, "#f3dcb8")])]
    body = [rect(0, 0, W, 300, "url(#sky)"), cloud(120, 70, 0.8), cloud(420, 110, 0.6), cloud(600, 50, 0.5),
            soft([circle(300, 64, 28, BUTTER)], a=0.25)]
    body += [soft([path("M0 290 Q160 230 320 280 Q480 230 680 280 L680 320 L0 320 Z", fill=LEAF_LT)])]
    body += [house(250, 268, CREAM, CORAL, 0.7), house(300, 272, PINK, LILAC_DK, 0.55), house(460, 262, SKY, PEACH_DK, 0.65)]
    body += [rect(0, 290, W, 270, "url(#meadow)"),
             path("M0 290 Q170 280 340 290 T680 290", stroke=OL, stroke_width=3, stroke_opacity=0.2)]
    # path winding from the village down to the front
    body += [soft([path("M352 290 Q330 320 360 350 Q410 400 380 450 Q350 500 400 560 L640 560 "
                        "Q560 500 580 450 Q600 400 520 350 Q460 320 372 290 Z", fill="url(#path)")], a=0.25)]
    rng = random.Random(3)
    for i in range(10):
        x, y = rng.randint(410, 560), rng.randint(360, 540)
        body.append(ellipse(x, y, rng.randint(5, 9), 3, WOOD_DK, fill_opacity=0.35))
    # fence on the left, a tree, a signpost on the right
    fence = []
    for x in range(10, 240, 40):
        fence.append(rect(x, 330 + (x / 40) * 6, 12, 54, CREAM, rx=5))
    fence += [path("M0 350 L250 386", stroke=CREAM, stroke_width=8), path("M0 372 L250 408", stroke=CREAM, stroke_width=8)]
    body += [soft(fence), tree(620, 250, 0.9)]
    body += [soft([rect(226, 400, 10, 80, WOOD_DK, rx=4), path("M200 400 L262 400 L276 414 L262 428 L200 428 Z", fill=PEACH),
                   path("M262 436 L196 436 L184 448 L196 460 L262 460 Z", fill=SKY)])]
    for i in range(16):
        x, y = rng.randint(10, 670), rng.randint(330, 550)
        if 300 < x < 660 and y > 360:
            continue
        body.append(flower(x, y, rng.choice((PINK, CREAM, LILAC, BUTTER)), 0.85))
    for i in range(16):
        body.append(tuft(rng.randint(10, 670), rng.randint(320, 556)))
    svg("outside_bg", W, H, "Scene background: a meadow path out of the village", defs, body)


# ---------------------------------------------------------------- frames

def ui_back_1():
    defs = [lin_grad("bg", 0, 0, 0, 1280, [(0, "#fff6ea"), (100, "#ffe6d6")])]
    body = [rect(0, 0, 720, 1280, "url(#bg)")]
    # faint pattern only in the middle band (the top and bottom hold UI panels)
    for row in range(9):
        for col in range(8):
            x = 45 + col * 90 + (45 if row % 2 else 0)
            y = 330 + row * 62
            if row % 2 == col % 2:
                body.append(heart(x, y, 0.75, fill=WHITE, w=0.01).replace('stroke="#4a3b47"', 'stroke="none"'))
            else:
                body.append(circle(x, y, 5, PEACH_DK, fill_opacity=0.16))
    svg("ui_back_1", 720, 1280, "Screen frame at home: warm cream and peach", defs, body)


def ui_back_2():
    defs = [lin_grad("bg", 0, 0, 0, 1280, [(0, "#dcf0fb"), (55, "#e4f6ee"), (100, "#d3f0de")])]
    body = [rect(0, 0, 720, 1280, "url(#bg)")]
    rng = random.Random(11)
    for row in range(5):
        for col in range(4):
            x = 90 + col * 180 + (90 if row % 2 else 0) + rng.randint(-20, 20)
            y = 350 + row * 112 + rng.randint(-10, 10)
            if (row + col) % 2:
                body.append(cloud(x, y, 0.5, fill=WHITE, a=0.55).replace('stroke-opacity="0.32"', 'stroke-opacity="0"'))
            else:
                body.append(path(f"M{x} {y} Q{x+12} {y-18} {x+26} {y-10} Q{x+16} {y+6} {x} {y} Z",
                                 fill=LEAF, fill_opacity=0.22))
    svg("ui_back_2", 720, 1280, "Screen frame outdoors: fresh sky and mint", defs, body)


def all_bg():
    room_bg(); gym_bg(); study_bg(); play_bg(); art_bg(); outside_bg(); ui_back_1(); ui_back_2()


if __name__ == "__main__":
    all_bg()
