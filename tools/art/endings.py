"""Ending pictures, 480x480: the cell grown into the role of each ending, in its own scene. The same
picture is the ending screen's card, the album's entry and detail, and the photo in the room's
frame (drawn at 0.3 there, so every picture keeps one clear shape in the middle)."""
import math
import random
from scene import *
from creature import sprout
from poses_out import beach_ball, book_open, pencil, bulb, glove
from events import soccer_ball, flask, cake, camera, microphone, curtains, upright_piano, guitar, chess_piece, canvas_painting
from icons import dumbbell, music_note, charm_star, bulb_icon

W = H = 480
R = 36
LW = 4.5
S = 1.4            # the cell's usual scale on an ending card
GX, GY = 240, 446  # where its feet stand


def card(name, title, defs, parts):
    svg(name, W, H, f"Ending picture, {title}", defs, list(parts) + [border(W, H, R, w=4)])


def floor_line(y, a=0.25):
    return path(f"M0 {y} L{W} {y}", stroke=OL, stroke_width=3, stroke_opacity=a)


# ------------------------------------------------------------------ things the cell wears (frame coordinates)

def headband(fill=CORAL):
    return [ol([path("M50 124 Q120 88 190 124", stroke=OL, stroke_width=16)]),
            path("M50 124 Q120 88 190 124", stroke=fill, stroke_width=8, stroke_linecap="round"),
            ol([path("M190 122 Q208 112 214 120 Q206 128 190 126 Z", fill=fill),
                path("M190 126 Q204 136 208 146 Q196 142 188 128 Z", fill=fill)], w=3)]


def medal_on(x=120, y=204, fill=BUTTER, ribbon=SKY_DK):
    """A medal hanging on a short ribbon over the belly (the ribbon stays below the cheeks)."""
    d = f"M58 178 L{x - 5} {y - 12} M182 178 L{x + 5} {y - 12}"
    return [path(d, stroke=OL, stroke_width=12, stroke_linecap="round"),
            path(d, stroke=ribbon, stroke_width=6, stroke_linecap="round"),
            ol([circle(x, y, 16, fill)], w=4), star5(x, y + 1, 8.5, fill=WHITE, w=2.5)]


def glasses(round_=True, fill=WHITE, a=0.3, frame=OL):
    if round_:
        return [ol([circle(97, 146, 19, fill, fill_opacity=a), circle(143, 146, 19, fill, fill_opacity=a),
                    path("M116 144 Q120 139 124 144")], w=3.5)]
    return []


def sunglasses():
    """Star-shaped film-star glasses over both eyes."""
    def star_pts(x, y, r):
        pts = []
        for i in range(10):
            a = math.radians(-90 + i * 36)
            rr = r if i % 2 == 0 else r * 0.55
            pts.append(f"{fmt(x + rr * math.cos(a))},{fmt(y + rr * math.sin(a))}")
        return " ".join(pts)
    return [ol([el("polygon", points=star_pts(95, 146, 24), fill=PINK), el("polygon", points=star_pts(145, 146, 24), fill=PINK),
                path("M116 142 Q120 137 124 142")], w=3.5),
            el("polygon", points=star_pts(95, 146, 14), fill="#5d5064", fill_opacity=0.85),
            el("polygon", points=star_pts(145, 146, 14), fill="#5d5064", fill_opacity=0.85),
            circle(90, 140, 3, WHITE), circle(140, 140, 3, WHITE)]


def goggles_up():
    return [path("M46 114 Q120 84 194 114", stroke=OL, stroke_width=12, stroke_linecap="round"),
            path("M46 114 Q120 84 194 114", stroke=LILAC_DK, stroke_width=6, stroke_linecap="round"),
            ol([circle(98, 100, 14, SKY), circle(142, 100, 14, SKY), path("M112 100 L128 100")], w=4),
            ellipse(93, 96, 4, 3, WHITE, fill_opacity=0.85), ellipse(137, 96, 4, 3, WHITE, fill_opacity=0.85)]


def lab_coat():
    d = ("M45 148 Q62 150 74 178 L106 190 L120 210 L134 190 L166 178 Q178 150 195 148 "
         "C199 190 166 217 120 217 C74 217 41 190 45 148 Z")
    return [ol([path(d, fill=WHITE)], w=4),
            path("M74 178 L100 200 M166 178 L140 200", stroke=CREAM_DK, stroke_width=3, stroke_linecap="round"),
            circle(88, 198, 3.5, SKY_DK), circle(96, 210, 3.5, SKY_DK),
            ol([rect(150, 192, 22, 14, WHITE, rx=3)], w=3), rect(156, 184, 4, 12, CORAL, rx=2)]


def beret(fill=LILAC):
    return [ol([ellipse(78, 98, 30, 14, fill, transform="rotate(-24 78 98)"), path("M62 88 L58 80", stroke=OL, stroke_width=4)])]


def crown():
    d = "M84 98 L78 62 L98 80 L108 56 L120 76 L132 56 L142 80 L162 62 L156 98 Q120 90 84 98 Z"
    return [ol([path(d, fill=BUTTER)], w=4), path("M86 92 Q120 84 154 92", stroke=BUTTER_DK, stroke_width=4),
            circle(108, 56, 4.5, PINK, stroke=OL, stroke_width=2.5), circle(132, 56, 4.5, SKY, stroke=OL, stroke_width=2.5),
            circle(78, 62, 4, LEAF, stroke=OL, stroke_width=2.5), circle(162, 62, 4, LILAC, stroke=OL, stroke_width=2.5)] \
        + sprout()


def hard_hat():
    return [ol([path("M70 104 Q70 62 120 60 Q170 62 170 104 Z", fill=BUTTER),
                rect(58, 100, 124, 12, BUTTER_DK, rx=6), path("M120 62 L120 100 M98 68 L100 100 M142 68 L140 100",
                                                               stroke=OL, stroke_width=3)], w=4),
            path("M84 84 Q88 72 100 68", stroke=WHITE, stroke_width=4, stroke_linecap="round", stroke_opacity=0.8)] \
        + [g(sprout(), transform="translate(0 -20)")]


def top_hat():
    return [ol([rect(56, 96, 72, 10, "#6b6175", rx=5, transform="rotate(-14 92 101)"),
                rect(66, 52, 50, 48, "#6b6175", rx=6, transform="rotate(-14 91 76)")], w=4),
            rect(67, 84, 50, 8, CORAL, transform="rotate(-14 92 88)")]


def sash():
    d = "M50 184 Q116 192 176 212"
    return [path(d, stroke=OL, stroke_width=22),
            path(d, stroke=CORAL, stroke_width=14),
            path("M52 180 Q116 187 174 207", stroke=WHITE, stroke_width=2.5, stroke_opacity=0.7, stroke_linecap="round")]


def rosette(x, y, r=16, fill=BUTTER, mid=PINK, ribbon=SKY_DK, w=3.5):
    pts = []
    n = 12
    for i in range(n * 2):
        a = math.radians(i * 180 / n - 90)
        rr = r if i % 2 == 0 else r * 0.82
        pts.append(f"{fmt(x + rr * math.cos(a))},{fmt(y + rr * math.sin(a))}")
    return [ol([path(f"M{x - r * 0.5} {y + r * 0.5} L{x - r * 0.9} {y + r * 2} L{x - r * 0.3} {y + r * 1.7} L{x} {y + r * 0.9} Z",
                     fill=ribbon),
                path(f"M{x + r * 0.5} {y + r * 0.5} L{x + r * 0.9} {y + r * 2} L{x + r * 0.3} {y + r * 1.7} L{x} {y + r * 0.9} Z",
                     fill=ribbon),
                el("polygon", points=" ".join(pts), fill=fill), circle(x, y, r * 0.55, mid)], w=w)]


def cape(fill=CORAL, flow=1.0):
    return [ol([path(f"M62 112 Q120 96 178 112 Q{206 + 30 * flow} {170} {220 + 14 * flow} {226} "
                     f"Q{170 + 10 * flow} 236 120 228 Q70 236 {20 - 14 * flow} 226 Q{34 - 30 * flow} 170 62 112 Z", fill=fill)],
               w=4),
            path(f"M{206 + 6 * flow} 200 Q{214 + 10 * flow} 214 {212 + 12 * flow} 224", stroke=WHITE, stroke_width=3,
                 stroke_opacity=0.45, stroke_linecap="round")]


def tutu():
    d = "M30 196"
    n = 9
    for i in range(n):
        x0 = 30 + i * 180 / n
        d += f" Q{fmt(x0 + 10)} {222 if i % 2 == 0 else 226} {fmt(x0 + 20)} {200 + (4 if i % 2 else 0)}"
    d += " Q120 174 30 196 Z"
    return [ol([path(d, fill=PINK)], w=4), path("M44 196 Q120 182 196 196", stroke=WHITE, stroke_width=3, stroke_opacity=0.7,
                                                  stroke_linecap="round")]


def star_badge(x=120, y=196, r=14):
    return [star5(x, y, r, fill=BUTTER, w=3.5), path(f"M{x - 5} {y - 4} Q{x - 3} {y - 8} {x} {y - 9}", stroke=WHITE,
                                                      stroke_width=2.5, stroke_linecap="round")]


def helmet():
    return [circle(120, 148, 96, SKY, fill_opacity=0.22, stroke=OL, stroke_width=4.5),
            path("M56 104 A80 80 0 0 1 104 62", stroke=WHITE, stroke_width=8, stroke_linecap="round", stroke_opacity=0.8),
            circle(114, 60, 4, WHITE, fill_opacity=0.85),
            ol([path("M40 206 Q120 246 200 206 L206 222 Q120 262 34 222 Z", fill="#dcd6e2")], w=4),
            circle(84, 228, 4, CORAL), circle(100, 232, 4, LEAF), circle(116, 234, 4, SKY_DK)]


# ------------------------------------------------------------------ endings

def rng_sparkles(seed, n, box, avoid, fills=(BUTTER, WHITE, PINK), r=(5, 10)):
    rng = random.Random(seed)
    out = []
    while len(out) < n:
        x, y = rng.uniform(box[0], box[2]), rng.uniform(box[1], box[3])
        if avoid and avoid[0] < x < avoid[2] and avoid[1] < y < avoid[3]:
            continue
        out.append(sparkle(x, y, rng.uniform(*r), fill=rng.choice(fills), w=2.5))
    return out


def end_home():
    defs = [lin_grad("wall", 0, 0, 0, 330, [(0, "#fff4e6"), (100, "#ffe2d0")]),
            lin_grad("floor", 0, 330, 0, 480, [(0, "#f3dcc0"), (100, "#e9c9a6")]),
            lin_grad("sky", 0, 60, 0, 200, [(0, "#bfe3f7"), (100, "#e8f6fd")])] + body_defs()
    p = [card_fill(W, H, "url(#wall)", R)]
    for row in range(7):
        for col in range(11):
            x, y = 26 + col * 44 + (22 if row % 2 else 0), 26 + row * 44
            if x < W - 20 and y < 320:
                p.append(circle(x, y, 5, WHITE, fill_opacity=0.55))
    p += window_sky(40, 56, 150, 150, "url(#sky)", r=14)
    p += [soft([path("M28 44 Q34 130 50 216 L76 216 Q66 130 70 44 Z", fill=PINK),
                path("M202 44 Q196 130 180 216 L154 216 Q164 130 160 44 Z", fill=PINK), rect(20, 34, 190, 14, WOOD, rx=7)])]
    p += [soft([rect(300, 120, 150, 10, WOOD, rx=5), path("M330 120 L326 98 L354 98 L350 120 Z", fill=PEACH),
                path("M340 98 Q330 76 318 78 Q324 94 340 98 Z M340 98 Q350 72 366 74 Q360 94 340 98 Z", fill=LEAF),
                rect(380, 90, 20, 30, SKY, rx=5), rect(404, 98, 16, 22, LILAC, rx=5)])]
    # a photo of the cell's sprout on the wall
    p += [soft([rect(372, 168, 64, 64, BUTTER_DK, rx=6), rect(380, 176, 48, 48, CREAM, rx=3)]),
          heart(404, 200, 1.0, fill=PINK, w=2.5)]
    p += [rect(0, 322, W, 16, CREAM_DK), floor_line(322), lower(W, H, 338, "url(#floor)", R)]
    for y in (370, 410):
        p.append(path(f"M0 {y} L{W} {y}", stroke=WOOD_DK, stroke_width=2.5, stroke_opacity=0.4))
    p += [soft([ellipse(240, 440, 196, 30, LILAC)]),
          ellipse(240, 440, 166, 22, "none", stroke=WHITE, stroke_width=4, stroke_dasharray="10 10", stroke_opacity=0.8)]
    # a cushion with tea, a little plant
    p += [soft([path("M40 428 Q38 408 70 406 L130 406 Q160 408 158 428 Q160 446 130 446 L70 446 Q38 446 40 428 Z", fill=PEACH)]),
          ol([path("M398 392 L428 392 Q428 420 413 420 Q398 420 398 392 Z", fill=CREAM), ellipse(413, 393, 15, 4, "#d9a27e")], w=3.5),
          steam(408, 382, 24), steam(420, 378, 26)]
    p.append(cell(GX, GY, S, arms=(ARM_L, (199, 116, 60)), face_parts=face("open", "grin"),
                  front=[motion("M214 86 Q226 100 226 118", w=3.5), motion("M222 78 Q238 96 236 124", w=3, a=0.3)]))
    p += [heart(120, 270, 1.1), heart(360, 282, 0.9, fill=CORAL), sparkle(110, 236, 8, w=2.5), sparkle(374, 250, 10, w=2.5)]
    card("end_home", "a happy little cell, at home in its cosy room", defs, p)


def park_backdrop(defs_id="sky"):
    p = [card_fill(W, H, f"url(#{defs_id})", R), cloud(96, 70, 0.8), cloud(380, 54, 0.6), cloud(300, 150, 0.4),
         soft([hills(W, 300, 30, LEAF_LT, n=3, bottom=330)], a=0.25), lower(W, H, 312, "url(#grass)", R),
         path("M0 312 Q120 302 240 312 T480 312", stroke=OL, stroke_width=3, stroke_opacity=0.2)]
    return p


def end_hero():
    defs = [lin_grad("sky", 0, 0, 0, 320, [(0, "#a9daf5"), (100, "#e4f5fd")]),
            lin_grad("grass", 0, 300, 0, 480, [(0, "#cdeec9"), (100, "#a9dfb1")])] + body_defs() \
        + friend_defs("sky") + friend_defs("butter")
    p = park_backdrop()
    # slide and swings in the park
    p += [soft([path("M388 190 L388 320 M430 190 L430 320", stroke=LILAC_DK, stroke_width=10, stroke_opacity=1),
                rect(380, 180, 58, 14, PEACH, rx=6),
                path("M434 186 Q470 220 474 316 L452 320 Q446 232 430 206 Z", fill=PINK)]),
          path("M392 226 L426 226 M392 262 L426 262 M392 298 L426 298", stroke=LILAC_DK, stroke_width=5, stroke_linecap="round")]
    p.append(tree(70, 300, 0.95))
    # friends cheering at the sides
    p.append(friend(80, 446, 0.62, kind="sky", top="ears", arms=((40, 128, -55), (200, 128, 55)),
                    face_parts=face("happy", "grin")))
    p.append(friend(414, 452, 0.58, kind="butter", top="curl", arms=((40, 128, -55), (200, 128, 55)),
                    face_parts=face("sparkle", "grin")))
    p.append(cell(GX, GY, S, arms=(ARM_L, (196, 100, 70)), face_parts=face("sparkle", "grin", brow="determined"),
                  wear_back=cape(CORAL), wear=star_badge(120, 200, 15),
                  front=[motion("M222 56 Q234 70 232 86", w=3.5)]))
    p += [star5(312, 150, 14, fill=BUTTER, w=3), sparkle(170, 150, 9, w=2.5), sparkle(350, 226, 7, fill=PINK, w=2.5),
          heart(136, 360, 0.8), heart(356, 350, 0.7, fill=CORAL)]
    card("end_hero", "the playground hero in a cape, friends cheering", defs, p)


def stadium(defs):
    p = [card_fill(W, H, "url(#sky)", R), cloud(100, 56, 0.7), cloud(380, 44, 0.55)]
    p += [soft([rect(-4, 110, W + 8, 90, CREAM_DK)], a=0.28)]
    rng = random.Random(14)
    for row, y in enumerate((126, 146, 166, 186)):
        for i in range(32):
            x = 12 + i * 15 + (7 if row % 2 else 0)
            if x < W - 10:
                p.append(circle(x, y, 5.2, rng.choice((CORAL, SKY_DK, BUTTER_DK, LEAF, LILAC_DK, PINK)), fill_opacity=0.7))
    p += bunting(10, W - 10, 104, 8, 18, size=9)
    p += [rect(0, 198, W, 60, "url(#field)"), lower(W, H, 250, "url(#track)", R), floor_line(250)]
    for k, y in enumerate((290, 340, 400)):
        p.append(path(f"M0 {y} Q240 {y - 14 - k * 5} {W} {y + 2}", stroke=WHITE, stroke_width=4, stroke_opacity=0.9))
    return p


def end_athlete():
    defs = [lin_grad("sky", 0, 0, 0, 200, [(0, "#b4def6"), (100, "#eaf7fd")]),
            lin_grad("track", 0, 250, 0, 480, [(0, "#f8bfa4"), (100, "#f3a587")]),
            lin_grad("field", 0, 198, 0, 258, [(0, "#cdeec9"), (100, "#b6e4bb")])] + body_defs()
    p = stadium(defs)
    # the broken finish tape
    p += [ol([rect(40, 200, 9, 110, WHITE, rx=4), rect(432, 200, 9, 110, WHITE, rx=4)], w=3.5),
          path("M46 214 Q90 232 128 262", stroke=OL, stroke_width=10, stroke_linecap="round"),
          path("M46 214 Q90 232 128 262", stroke=CORAL, stroke_width=5, stroke_linecap="round"),
          path("M436 214 Q400 236 372 270", stroke=OL, stroke_width=10, stroke_linecap="round"),
          path("M436 214 Q400 236 372 270", stroke=CORAL, stroke_width=5, stroke_linecap="round")]
    xf = "rotate(8 120 217)"
    p.append(cell(GX, GY, S, arms=((58, 182, 40), (194, 112, -70)), feet=((78, 206, 30), (158, 216, -10)), xf=xf,
                  shadow=(128, 228, 52), face_parts=face("sparkle", "grin", brow="determined"),
                  wear=headband() + medal_on(),
                  back=[motion("M8 120 L34 120", w=5), motion("M2 150 L26 150", w=5), motion("M12 180 L32 180", w=5),
                        puff(30, 220, 7), puff(10, 210, 5)], front=sweat(214, 96)))
    p += [star5(98, 300, 12, fill=BUTTER, w=3), star5(400, 320, 10, fill=BUTTER, w=3), sparkle(380, 250 - 30, 9, w=2.5),
          sparkle(96, 250 - 20, 7, fill=WHITE, w=2.5)]
    p += confetti(random.Random(3), W, H, 30, box=(30, 210, 450, 300), avoid=(130, 150, 350, 460))
    card("end_athlete", "the star athlete breaking the finish tape, a medal on", defs, p)


def podium_step(x, y, w, h, fill, mark):
    out = [ol([rect(x, y, w, h, fill, rx=8)], w=LW), rect(x + 8, y + 6, w - 16, 8, WHITE, rx=4, fill_opacity=0.5)]
    for i in range(mark):
        out.append(star5(x + w / 2 + (i - (mark - 1) / 2) * 26, y + h / 2 + 8, 10, fill=WHITE, w=3))
    return out


def end_champion():
    defs = [rad_grad("glow", 240, 200, 330, [(0, "#fffbe6"), (50, "#fff1c6"), (100, "#f7d98a")])] + body_defs()
    p = [card_fill(W, H, "url(#glow)", R)]
    p += rays(240, 190, 340, 20, WHITE, a=0.4, turn=4)
    p += [spotlight(120, 30, 200, 200, 0, 420, fill=WHITE, a=0.3), spotlight(360, 30, 280, 200, 0, 420, fill=WHITE, a=0.3)]
    p += [lower(W, H, 430, "#f3d6a8", R)]
    # the podium: the middle (winner's) step is the tallest
    p += podium_step(34, 372, 130, 80, SKY, 2) + podium_step(316, 392, 130, 60, PEACH, 1) + podium_step(160, 330, 160, 122, BUTTER_DK, 3)
    p.append(cell(240, 338, 1.05, arms=((44, 168, -20), (194, 96, 60)), face_parts=face("sparkle", "grin", big_cheeks=True),
                  wear=medal_on(fill=BUTTER, ribbon=CORAL), shadow=(120, 226, 70),
                  back=[], front=[trophy(214, 74, 0.9, w=4.5), ol([arm(200, 78, 50)])]))
    p += confetti(random.Random(11), W, H, 70, box=(30, 30, 450, 320), avoid=(150, 60, 330, 340))
    p += [sparkle(90, 120, 12, w=3), sparkle(390, 110, 14, w=3), sparkle(420, 240, 8, fill=PINK, w=2.5),
          sparkle(60, 250, 9, fill=PINK, w=2.5), star5(140, 60, 10, w=3), star5(350, 300 - 250 + 10, 9, w=3, rot=20)]
    card("end_champion", "the world champion on the top step, holding up the cup", defs, p)


def library_backdrop():
    from backgrounds import bookshelf
    p = [card_fill(W, H, "url(#wall)", R)]
    for x in range(R, W - R, 40):
        p.append(rect(x, 0, 20, 330, WHITE, fill_opacity=0.25))
    p += [bookshelf(20, 40, 140, 290), bookshelf(320, 40, 140, 290)]
    p += [soft([path("M180 200 L180 110 Q180 50 240 50 Q300 50 300 110 L300 200 Z", fill=CREAM),
                path("M192 192 L192 112 Q192 62 240 62 Q288 62 288 112 L288 192 Z", fill="url(#sky)")]),
          cloud(230, 120, 0.45), path("M240 64 L240 190 M194 130 L286 130", stroke=CREAM, stroke_width=6)]
    return p


def end_bookworm():
    defs = [lin_grad("wall", 0, 0, 0, 330, [(0, "#fff8e6"), (100, "#fdeccb")]),
            lin_grad("floor", 0, 330, 0, 480, [(0, "#d6ecd9"), (100, "#c1e2c8")]),
            lin_grad("sky", 0, 60, 0, 190, [(0, "#bfe3f7"), (100, "#eaf6fd")])] + body_defs()
    p = library_backdrop()
    p += [rect(0, 322, W, 16, WOOD), floor_line(322), lower(W, H, 338, "url(#floor)", R)]
    # the cell sits on a tall stack of books, reading, glasses on
    stack = []
    for i, (w, c, band) in enumerate(((220, SKY_DK, BUTTER), (200, CORAL, None), (212, LEAF, CREAM), (190, LILAC_DK, None))):
        y = 430 - i * 30
        x = 240 - w / 2 + (i % 2) * 8 - 4
        stack += [ol([rect(x, y, w, 30, c, rx=5), rect(x + w - 10, y + 4, 10, 22, CREAM)], w=LW)]
        if band:
            stack.append(rect(x + 20, y, 10, 30, band))
    p += [ellipse(240, 462, 130, 10, OL, fill_opacity=0.14)] + stack
    p.append(cell(240, 350, 1.05, arms=(), face_parts=face("open", "small", look=(0, 4)), shadow=None,
                  front=glasses() + book_open(120, 178, 56, 42, cover=PEACH_DK) + [ol([arm(60, 206, -50), arm(180, 206, 50)])]))
    # a worm bookmark peeking out of the top book, and loose books
    p += [path("M372 452 Q380 420 400 424 Q414 428 408 446", stroke=OL, stroke_width=12, stroke_linecap="round"),
          path("M372 452 Q380 420 400 424 Q414 428 408 446", stroke=LEAF, stroke_width=7, stroke_linecap="round"),
          circle(401, 423, 9, LEAF, stroke=OL, stroke_width=3.5), circle(404, 420, 2, EYE), ellipse(398, 427, 2.5, 1.5, ROSE),
          ol([rect(340, 446, 70, 18, BUTTER, rx=4), rect(60, 440, 80, 20, PINK, rx=4), rect(70, 424, 64, 16, SKY, rx=4)], w=4)]
    p += [sparkle(150, 250, 9, w=2.5), sparkle(336, 240, 8, fill=SKY, w=2.5), heart(350, 290, 0.9),
          star5(130, 300, 8, fill=BUTTER, w=2.5)]
    card("end_bookworm", "the little bookworm reading on a stack of books", defs, p)


def atom(x, y, r, w=3.5):
    out = []
    for rot in (0, 60, 120):
        out.append(ellipse(x, y, r, r * 0.36, "none", stroke=WHITE, stroke_width=w, transform=f"rotate({rot} {x} {y})"))
    out.append(circle(x, y, r * 0.18, PINK))
    return out


def end_scientist():
    defs = [lin_grad("wall", 0, 0, 0, 330, [(0, "#eef8f3"), (100, "#dcf1e6")])] + body_defs()
    p = [card_fill(W, H, "url(#wall)", R)]
    # a board with an atom and a molecule, shelves of jars
    p += [ol([rect(40, 40, 200, 140, WOOD, rx=8), rect(50, 50, 180, 120, "#6f9e8c", rx=4)], w=3.5, stroke_opacity=0.5)]
    p += atom(110, 110, 42)
    p += [circle(186, 84, 10, "none", stroke=WHITE, stroke_width=3.5), circle(206, 118, 10, "none", stroke=WHITE, stroke_width=3.5),
          circle(172, 138, 10, "none", stroke=WHITE, stroke_width=3.5),
          path("M190 93 L201 109 M200 126 L180 132 M176 128 L184 94", stroke=WHITE, stroke_width=3)]
    p += [soft([rect(300, 130, 150, 10, WOOD, rx=4), rect(312, 92, 22, 38, SKY, rx=5), rect(340, 102, 20, 28, PINK, rx=5),
                rect(366, 86, 26, 44, BUTTER, rx=5), rect(398, 100, 20, 30, LEAF_LT, rx=5), rect(424, 94, 18, 36, LILAC, rx=5)])]
    p += [lower(W, H, 360, "#e9eef0", R), rect(0, 348, W, 16, "#c7c0cc"), floor_line(348, 0.3)]
    p += flask(70, 360, 1.0, PINK) + flask(412, 360, 1.2, SKY_DK)
    p += bubble(82, 270, 8, w=3) + bubble(64, 250, 6, w=2.5) + bubble(420, 250, 10, w=3) + bubble(404, 222, 7, w=2.5) \
        + bubble(428, 200, 5, w=2.5)
    p.append(cell(GX, GY, S, arms=(ARM_L, (196, 132, 40)), face_parts=face("sparkle", "grin"),
                  wear=lab_coat() + goggles_up(), hands=[(198, 130, 40)],
                  back=flask(206, 142, 0.62, LEAF, w=4) + bubble(210, 66, 8) + bubble(196, 46, 5) + bubble(216, 30, 4)))
    p += [sparkle(300, 200, 9, w=2.5), sparkle(170, 226, 7, fill=WHITE, w=2.5), star5(350, 280, 8, w=2.5)]
    card("end_scientist", "the young scientist in a lab coat with a bubbling flask", defs, p)


def gear(x, y, r, teeth, fill, w=3.5, rot=0):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(rot + i * 360 / (teeth * 4))
        rr = r if (i % 4) in (0, 1) else r * 0.78
        pts.append(f"{fmt(x + rr * math.cos(a))},{fmt(y + rr * math.sin(a))}")
    return ol([el("polygon", points=" ".join(pts), fill=fill), circle(x, y, r * 0.3, CREAM)], w=w)


def robot(x, y, s=1.0, w=LW):
    parts = [rect(-40, -70, 80, 70, "#dcd6e2", rx=12), rect(-30, -60, 60, 40, "#5d5064", rx=8),
             rect(-50, 0, 100, 80, "#dcd6e2", rx=14), rect(-24, 14, 48, 30, SKY, rx=6),
             path("M0 -70 L0 -92", stroke=OL, stroke_width=4), rect(-62, 10, 14, 44, LILAC, rx=7), rect(48, 10, 14, 44, LILAC, rx=7),
             rect(-40, 78, 26, 16, LILAC_DK, rx=5), rect(14, 78, 26, 16, LILAC_DK, rx=5)]
    face_ = [path("M-18 -40 Q-12 -48 -6 -40 M6 -40 Q12 -48 18 -40", stroke=LEAF_LT, stroke_width=4, stroke_linecap="round"),
             path("M-8 -30 Q0 -24 8 -30", stroke=LEAF_LT, stroke_width=3.5, stroke_linecap="round")]
    return g([ol(parts, w=w), circle(0, -96, 7, CORAL, stroke=OL, stroke_width=w * 0.8)] + face_
             + [circle(-12, 24, 4, CORAL), circle(0, 24, 4, BUTTER), circle(12, 24, 4, LEAF),
                path("M-16 34 L16 34", stroke=WHITE, stroke_width=3, stroke_linecap="round")],
             transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})")


def wrench(x, y, rot, s=1.0, w=4):
    return ol([path("M-6 0 L-6 -62 Q-22 -66 -22 -82 Q-22 -96 -10 -100 L-10 -84 L10 -84 L10 -100 Q22 -96 22 -82 Q22 -66 6 -62 "
                    "L6 0 Q6 8 0 8 Q-6 8 -6 0 Z", fill="#c7c0cc")],
              w=w, transform=f"translate({fmt(x)} {fmt(y)}) rotate({rot}) scale({fmt(s)})")


def end_inventor():
    defs = [lin_grad("wall", 0, 0, 0, 340, [(0, "#fdf3e4"), (100, "#f6e3c2")]),
            lin_grad("floor", 0, 330, 0, 480, [(0, "#e8d9c6"), (100, "#d9c3a8")]),
            rad_grad("bulbGlow", 240, 70, 60, [(0, "#fff6c8"), (60, "#fff3c0"), (100, "#fdf3e4")])] + body_defs()
    p = [card_fill(W, H, "url(#wall)", R)]
    # pegboard with tools
    peg = [rect(30, 40, 150, 150, WOOD, rx=8)]
    for i in range(6):
        for j in range(6):
            peg.append(circle(46 + i * 24, 56 + j * 24, 2.5, WOOD_DK))
    p += [soft(peg), soft([rect(60, 70, 10, 90, "#c7c0cc", rx=4), rect(52, 60, 26, 20, "#c7c0cc", rx=4),
                           path("M110 70 L110 150 M98 150 L122 150", stroke="#b7aebd", stroke_width=7, stroke_opacity=1),
                           circle(150, 100, 18, "none", stroke=CORAL, stroke_width=6, stroke_opacity=1)])]
    p += [gear(384, 90, 44, 10, LILAC, rot=4), gear(432, 152, 26, 8, SKY, rot=10), gear(336, 160, 22, 7, BUTTER, rot=0)]
    p += [rect(0, 322, W, 16, WOOD_DK, fill_opacity=0.5), floor_line(322), lower(W, H, 338, "url(#floor)", R)]
    p += bulb(240, 70, 26)
    p += [robot(390, 430 - 94, 1.0)]
    p.append(cell(200, GY, 1.3, arms=((40, 150, -40), (196, 168, 20)), face_parts=face("sparkle", "grin", brow="raised"),
                  wear=goggles_up(), back=[],
                  front=[wrench(44, 160, -30, 0.7), ol([arm(40, 150, -40)])]))
    p += [gear(80, 430, 26, 8, PEACH, rot=8), sparkle(300, 60, 9, w=2.5), sparkle(170, 110, 8, fill=WHITE, w=2.5),
          sparkle(460 - 20, 300 - 40, 7, fill=PINK, w=2.5)]
    card("end_inventor", "the great inventor with its robot friend, gears turning", defs, p)


def classroom_backdrop():
    p = [card_fill(W, H, "url(#wall)", R)]
    for x in range(R, W - R, 36):
        p.append(rect(x, 0, 18, 330, WHITE, fill_opacity=0.22))
    return p


def end_favourite():
    defs = [lin_grad("wall", 0, 0, 0, 330, [(0, "#fff1f4"), (100, "#ffe0e8")]),
            lin_grad("floor", 0, 330, 0, 480, [(0, "#f3dcc0"), (100, "#e9c9a6")])] + body_defs() \
        + friend_defs("sky") + friend_defs("butter") + friend_defs("lilac") + friend_defs("peach")
    p = classroom_backdrop()
    p += bunting(20, W - 20, 40, 14, 16, cols=(PINK, BUTTER, SKY_DK, LILAC_DK, LEAF), size=10)
    # cards and drawings pinned on the wall
    for x, y, rot, c in ((70, 120, -6, SKY), (140, 100, 4, BUTTER), (340, 104, -3, LILAC), (410, 124, 6, LEAF_LT)):
        p.append(soft([rect(x - 26, y - 22, 52, 44, c, rx=4, transform=f"rotate({rot} {x} {y})")], a=0.35))
        p.append(heart(x, y, 0.7, fill=PINK if c != LILAC else CORAL, w=2))
    p += [rect(0, 322, W, 16, CREAM_DK), floor_line(322), lower(W, H, 338, "url(#floor)", R)]
    # classmates around, each with a heart
    p.append(friend(70, 452, 0.6, kind="sky", top="ears", arms=((44, 168, -20), (196, 130, 50)), face_parts=face("happy", "grin"),
                    front=[heart(210, 96, 1.3, fill=CORAL)]))
    p.append(friend(410, 452, 0.6, kind="butter", top="bow", arms=((40, 130, -50), (196, 168, 20)),
                    face_parts=face("open", "cat"), front=[heart(30, 96, 1.3, fill=PINK)]))
    p.append(friend(120, 360, 0.48, kind="lilac", top="curl", face_parts=face("happy", "smile"), shadow=(120, 226, 50)))
    p.append(friend(362, 360, 0.48, kind="peach", top="flower", face_parts=face("happy", "grin"), shadow=(120, 226, 50)))
    p.append(cell(GX, GY, 1.3, arms=((40, 128, -55), (200, 128, 55)), face_parts=face("happy", "grin", big_cheeks=True, cheek_a=0.8),
                  wear=rosette(150, 186, 16), front=[]))
    p += [heart(240, 150, 1.6, fill=CORAL), heart(196, 120, 0.9), heart(290, 116, 1.0), sparkle(160, 190, 8, w=2.5),
          sparkle(330, 200, 9, w=2.5)]
    card("end_favourite", "the class favourite among its classmates, hearts all round", defs, p)


def stage_backdrop():
    p = [card_fill(W, H, "url(#back)", R)]
    p += rng_sparkles(4, 14, (40, 30, 440, 240), None, fills=(WHITE,), r=(4, 8))
    return p


def end_idol():
    defs = [lin_grad("back", 0, 0, 0, 360, [(0, "#c2aaec"), (100, "#e6dbf6")]),
            lin_grad("boards", 0, 340, 0, 400, [(0, "#ecd0ac"), (100, "#ddb78f")])] + body_defs()
    p = stage_backdrop()
    p += [spotlight(90, 30, 180, 200, 0, 380, a=0.38), spotlight(390, 30, 300, 200, 0, 380, a=0.38),
          spotlight(240, 30, 240, 240, 0, 380, fill=WHITE, a=0.28)]
    p += curtains(W, 12, 360, PINK, 110, 370)
    p += [soft([path(f"M{R} 6 Q240 54 {W - R} 6 L{W - R} 0 L{R} 0 Z", fill=CORAL)], a=0.4)]
    p += [rect(0, 340, W, 40, "url(#boards)"), floor_line(340, 0.3)]
    for x in (50, 120, 190, 290, 360, 430):
        p.append(ol([ellipse(x, 370, 9, 5, BUTTER)], w=2.5))
    # the audience with glow sticks
    p += [lower(W, H, 384, "#b9a2e3", R, fill_opacity=0.9)]
    for i in range(11):
        x = 26 + i * 44
        p.append(soft([path(f"M{x - 24} {H - 2} Q{x - 24} 398 {x} 398 Q{x + 24} 398 {x + 24} {H - 2} Z",
                            fill=(PEACH, MINT, SKY, BUTTER, PINK)[i % 5])], a=0.35))
        if i % 2 == 0:
            c = (CORAL, SKY, BUTTER, LEAF, LILAC, PINK)[i % 6]
            p += [path(f"M{x + 10} 404 L{x + 18 + (i % 3) * 4} 372", stroke=OL, stroke_width=9, stroke_linecap="round",
                       stroke_opacity=0.5),
                  path(f"M{x + 10} 404 L{x + 18 + (i % 3) * 4} 372", stroke=c, stroke_width=5, stroke_linecap="round")]
    p += [lower(W, H, 448, "#b9a2e3", R, fill_opacity=0.55)]
    mic = ol([path("M196 176 L178 140", stroke=OL, stroke_width=10), rect(168, 116, 20, 26, "#c7c0cc", rx=6,
                                                                         transform="rotate(-25 178 129)"),
              circle(172, 112, 13, LILAC_DK)], w=4)
    p.append(cell(GX, 360, 1.2, arms=((40, 128, -55), (196, 176, -30)), face_parts=face("happy", "sing"),
                  wear=[star5(164, 92, 14, fill=BUTTER, w=3.5)], shadow=(120, 226, 60),
                  front=[mic, ol([arm(196, 178, -30)])]))
    p += [note(120, 140, 1.2, SKY), note(370, 120, 1.3, LILAC, rot=10, double=True), note(100, 260, 0.9, PINK, rot=-18),
          star5(380, 240, 12, fill=BUTTER, w=3), star5(110, 200, 9, fill=PINK, w=3), sparkle(330, 80, 10, w=2.5)]
    card("end_idol", "the pop idol singing on stage, glow sticks waving", defs, p)


def end_moviestar():
    defs = [lin_grad("back", 0, 0, 0, 300, [(0, "#fbe8d8"), (100, "#f7d9c6")]),
            lin_grad("carpet", 0, 300, 0, 480, [(0, "#ff9f9f"), (100, "#ff8f8f")])] + body_defs()
    p = [card_fill(W, H, "url(#back)", R)]
    # a backdrop wall of little stars
    for row in range(6):
        for col in range(9):
            x, y = 36 + col * 52 + (26 if row % 2 else 0), 34 + row * 46
            if x < W - 24:
                p.append(star5(x, y, 8, fill=WHITE, w=0.01).replace(f'stroke="{OL}"', 'stroke="none"'))
    p += [lower(W, H, 300, "#f1e3d6", R), floor_line(300)]
    # the red carpet running to the front
    p += [path(f"M180 300 L300 300 L{W - 30} {H} L30 {H} Z", fill="url(#carpet)"),
          path(f"M180 300 L30 {H} M300 300 L{W - 30} {H}", stroke=OL, stroke_width=3, stroke_opacity=0.3),
          path("M176 300 L26 480 M304 300 L454 480", stroke=BUTTER_DK, stroke_width=4, stroke_opacity=0.8)]
    p += [star5(150, 446, 20, fill=BUTTER, w=3, rot=0), star5(344, 430, 16, fill=BUTTER, w=3, rot=10)]
    # rope posts
    for x, y, s in ((70, 400, 1.0), (410, 400, 1.0), (128, 330, 0.7), (352, 330, 0.7)):
        p += [ol([rect(x - 5 * s, y - 70 * s, 10 * s, 70 * s, BUTTER_DK, rx=4), ellipse(x, y, 18 * s, 6 * s, BUTTER_DK),
                  circle(x, y - 72 * s, 8 * s, BUTTER_DK)], w=3)]
    p += [path("M74 342 Q100 370 124 288", stroke="#d4506a", stroke_width=6, stroke_linecap="round", stroke_opacity=0.85),
          path("M406 342 Q380 370 356 288", stroke="#d4506a", stroke_width=6, stroke_linecap="round", stroke_opacity=0.85)]
    # camera flashes
    p += [burst(60, 120, 30, n=8, fill=WHITE, w=3), burst(430, 170, 26, n=8, fill=WHITE, w=3), burst(400, 70, 18, n=7, fill=BUTTER, w=3),
          burst(90, 240, 18, n=7, fill=BUTTER, w=3)]
    clap = ol([rect(0, 0, 64, 44, "#5d5064", rx=4), path("M0 0 L64 0 L66 -16 L2 -16 Z", fill=WHITE),
               path("M12 -16 L20 0 M30 -16 L38 0 M48 -16 L56 0", stroke=OL, stroke_width=5),
               path("M10 16 L54 16 M10 28 L40 28", stroke=WHITE, stroke_width=3)], w=3.5,
              transform="translate(150 176) rotate(-12)")
    p.append(cell(GX, GY, S, arms=((196, 112, 60), (40, 186, -10)), face_parts=face("open", "grin"),
                  front=sunglasses() + [clap, ol([arm(172, 196, 30)])] + [motion("M216 84 Q228 98 228 114", w=3.5)]))
    p += [sparkle(140, 60, 9, w=2.5), sparkle(330, 40, 8, fill=PINK, w=2.5), sparkle(260, 120, 7, fill=WHITE, w=2.5)]
    card("end_moviestar", "the movie star on the red carpet, cameras flashing", defs, p)


def end_dreamer():
    defs = [lin_grad("sky", 0, 0, 0, 480, [(0, "#cbb8ee"), (50, "#e6dcf8"), (100, "#fde8ee")])] + body_defs()
    p = [card_fill(W, H, "url(#sky)", R)]
    # a rainbow arch
    for i, c in enumerate((CORAL, PEACH, BUTTER, LEAF_LT, SKY, LILAC)):
        p.append(path(f"M{60 + i * 12} 330 A{180 - i * 12} {180 - i * 12} 0 0 1 {420 - i * 12} 330", stroke=c, stroke_width=12,
                      stroke_opacity=0.7))
    p += rng_sparkles(7, 22, (30, 30, 450, 300), (140, 120, 340, 330), fills=(WHITE, BUTTER), r=(4, 9))
    p += [ol([path("M404 104 A34 34 0 1 1 370 62 A27 27 0 1 0 404 104 Z", fill=BUTTER)], w=4)]
    # dream bubbles with little pictures
    for x, y, r, kind in ((92, 112, 36, "heart"), (148, 52, 22, "star"), (390, 210, 30, "flower")):
        p += bubble(x, y, r, w=3.5)
        if kind == "heart":
            p.append(heart(x, y + 2, 1.2, fill=PINK, w=2.5))
        elif kind == "star":
            p.append(star5(x, y + 1, 11, fill=BUTTER, w=2.5))
        else:
            p.append(flower(x, y, PINK, 1.3))
    # the fluffy cloud the cell rests on
    cloud_d = ("M60 400 Q40 360 90 352 Q100 312 150 322 Q180 286 230 306 Q270 280 310 308 Q360 296 372 336 Q420 336 420 372 "
               "Q440 404 400 414 L92 414 Q56 416 60 400 Z")
    p += [ellipse(240, 440, 180, 14, OL, fill_opacity=0.08),
          ol([path(cloud_d, fill=WHITE)], w=4), path("M100 396 Q240 412 390 396", stroke=CREAM_DK, stroke_width=4,
                                                      stroke_linecap="round")]
    p.append(cell(240, 392, 1.15, arms=((48, 186, 10), (192, 186, -10)), feet=(), shadow=None,
                  face_parts=face("closed", "smile", cheek_a=0.7), xf="rotate(-4 120 217)",
                  front=zee(196, 96, 12) + zee(214, 66, 15, fill=SKY)))
    card("end_dreamer", "the daydreamer on a cloud, dreams floating by", defs, p)


def studio_backdrop():
    p = [card_fill(W, H, "url(#wall)", R), path("M330 0 L400 0 L470 330 L270 330 Z", fill="url(#beam)", fill_opacity=0.6),
         lower(W, H, 330, "url(#floor)", R), floor_line(330)]
    return p


def end_painter():
    defs = [lin_grad("wall", 0, 0, 0, 330, [(0, "#f3ecfb"), (100, "#e4d8f5")]),
            lin_grad("floor", 0, 330, 0, 480, [(0, "#f5e6d1"), (100, "#ead3b4")]),
            lin_grad("beam", 0, 0, 0, 330, [(0, "#fffbee"), (100, "#f3ecfb")])] + body_defs()
    p = studio_backdrop()
    # small paintings on the wall
    p += [soft([rect(40, 50, 90, 70, BUTTER_DK, rx=5), rect(48, 58, 74, 54, "#eaf6fd", rx=2)]),
          circle(104, 76, 9, CORAL), path("M48 104 Q70 84 88 100 Q104 90 122 104 L122 112 L48 112 Z", fill=LEAF),
          soft([rect(40, 150, 70, 90, WOOD_DK, rx=5), rect(48, 158, 54, 74, CREAM, rx=2)]),
          flower(75, 190, PINK, 1.6)]
    # the big easel with the painting of a sprout in a pot
    p += [path("M312 90 L270 444 M388 90 L430 444 M350 120 L350 450", stroke=OL, stroke_width=12, stroke_linecap="round"),
          path("M312 90 L270 444 M388 90 L430 444 M350 120 L350 450", stroke=WOOD_DK, stroke_width=5, stroke_linecap="round"),
          ol([rect(262, 64, 176, 196, CREAM, rx=4), rect(254, 256, 192, 14, WOOD, rx=4)], w=LW),
          rect(272, 74, 156, 176, "#fdf6ec", rx=2), circle(396, 104, 16, BUTTER),
          path("M320 222 L330 250 L370 250 L380 222 Z", fill=PEACH_DK),
          path("M350 222 C349 196 349 176 351 160", stroke=LEAF, stroke_width=5, stroke_linecap="round"),
          path("M351 162 C340 146 322 142 312 150 C320 164 338 168 351 162 Z M351 162 C360 142 382 134 394 140 C390 158 368 166 351 162 Z",
               fill=LEAF),
          path("M290 120 Q300 112 312 118", stroke=SKY_DK, stroke_width=4, stroke_linecap="round")]
    p += [ellipse(120, 456, 24, 6, CORAL, fill_opacity=0.55), ellipse(420, 466, 16, 5, SKY_DK, fill_opacity=0.55),
          ellipse(84, 438, 8, 3, BUTTER_DK, fill_opacity=0.6)]
    palette = [ol([path("M18 186 Q14 160 44 158 Q76 158 76 184 Q76 198 62 196 Q52 194 52 204 Q50 214 36 212 "
                        "Q20 208 18 186 Z", fill=CREAM)], w=3.5),
               circle(34, 176, 5, CORAL), circle(48, 170, 5, SKY_DK), circle(62, 176, 5, BUTTER_DK), circle(32, 194, 5, LEAF)]
    brush = ol([path("M204 150 L226 100", stroke=OL, stroke_width=8), path("M204 150 L226 100", stroke=WOOD_DK, stroke_width=3),
                path("M226 100 Q228 86 236 82 Q238 94 230 102 Z", fill=SKY_DK)], w=4)
    p.append(cell(170, GY, 1.3, arms=(ARM_L, (196, 150, -30)), face_parts=face("open", "cat", look=(4, -2)),
                  wear=beret(), front=palette + [ol([arm(44, 190, -20)]), brush, ol([arm(200, 152, -30)])]))
    p += [sparkle(240, 40, 8, w=2.5), heart(200, 90, 0.9), sparkle(450 - 10, 300, 7, fill=PINK, w=2.5)]
    card("end_painter", "the painter in a beret at a big easel", defs, p)


def ornate_frame(x, y, w, h, lw=LW):
    out = [ol([rect(x, y, w, h, BUTTER_DK, rx=10), rect(x + 14, y + 14, w - 28, h - 28, BUTTER, rx=6)], w=lw)]
    for cx, cy in ((x, y), (x + w, y), (x, y + h), (x + w, y + h)):
        out.append(ol([circle(cx, cy, 12, BUTTER)], w=lw * 0.8))
    for i in range(5):
        out.append(circle(x + w * (i + 1) / 6, y + 7, 3, WHITE, fill_opacity=0.7))
        out.append(circle(x + w * (i + 1) / 6, y + h - 7, 3, WHITE, fill_opacity=0.7))
    return out


def end_artist():
    defs = [lin_grad("wall", 0, 0, 0, 340, [(0, "#f3ecfb"), (100, "#e4d8f5")]),
            lin_grad("floor", 0, 340, 0, 480, [(0, "#f5e6d1"), (100, "#ead3b4")]),
            lin_grad("pic", 0, 80, 0, 240, [(0, "#bfe3f7"), (100, "#fdf0f6")])] + body_defs() + friend_defs("sky") \
        + friend_defs("peach")
    p = [card_fill(W, H, "url(#wall)", R)]
    p += [spotlight(240, 40, 240, 300, 0, 330, fill=WHITE, a=0.45)]
    p += [lower(W, H, 330, "url(#floor)", R), rect(0, 322, W, 10, LILAC_DK, fill_opacity=0.5), floor_line(322)]
    # the masterpiece: a swirl of colours in a gold frame, with a prize rosette
    p += ornate_frame(120, 50, 240, 190)
    p += [rect(140, 70, 200, 150, "url(#pic)", rx=3),
          path("M150 190 Q190 120 240 160 Q290 200 330 130", stroke=CORAL, stroke_width=10, stroke_linecap="round"),
          path("M150 206 Q200 150 250 186 Q300 220 330 170", stroke=SKY_DK, stroke_width=8, stroke_linecap="round"),
          circle(300, 104, 18, BUTTER), path("M170 110 Q186 90 204 110 Q186 130 170 110 Z", fill=LEAF)]
    p += rosette(352, 232, 22)
    # velvet ropes and posts in front
    for x in (40, 440):
        p += [ol([rect(x - 6, 330, 12, 90, BUTTER_DK, rx=4), ellipse(x, 422, 22, 7, BUTTER_DK), circle(x, 328, 10, BUTTER_DK)], w=3.5)]
    p += [path("M46 344 Q140 400 240 360 Q340 400 434 344", stroke="#d4506a", stroke_width=7, stroke_linecap="round",
               stroke_opacity=0.8)]
    # admirers
    p.append(friend(70, 470, 0.5, kind="sky", top="ears", face_parts=face("sparkle", "o", look=(3, -4)), shadow=None,
                    arms=((44, 168, -20),), front=[heart(200, 90, 1.4)]))
    p.append(friend(414, 470, 0.5, kind="peach", top="flower", face_parts=face("sparkle", "o", look=(-3, -4)), shadow=None,
                    arms=((196, 168, 20),), front=[sparkle(40, 80, 12)]))
    p.append(cell(240, 462, 1.05, arms=(ARM_L, (199, 116, 60)), face_parts=face("happy", "grin", big_cheeks=True),
                  wear=beret(LILAC_DK), front=[motion("M214 86 Q226 100 226 118", w=3.5)]))
    p += [sparkle(90, 80, 10, w=2.5), sparkle(396, 60, 9, w=2.5), sparkle(420, 150, 7, fill=PINK, w=2.5),
          star5(70, 180, 9, w=2.5)]
    card("end_artist", "the world-famous artist beside its masterpiece in the gallery", defs, p)


def end_captain():
    defs = [lin_grad("sky", 0, 0, 0, 300, [(0, "#a9daf5"), (100, "#e4f5fd")]),
            lin_grad("grass", 0, 290, 0, 480, [(0, "#cdeec9"), (100, "#a9dfb1")])] + body_defs() \
        + friend_defs("sky") + friend_defs("peach") + friend_defs("butter") + friend_defs("lilac")
    p = [card_fill(W, H, "url(#sky)", R), cloud(100, 60, 0.7), cloud(380, 50, 0.55)]
    p += [soft([hills(W, 280, 24, LEAF_LT, n=3, bottom=310)], a=0.25), lower(W, H, 296, "url(#grass)", R)]
    for i in range(7):
        x = -60 + i * 90
        p.append(path(f"M{x} 296 L{x + 45} 296 L{x + 110} {H - 2} L{x + 40} {H - 2} Z", fill=WHITE, fill_opacity=0.12))
    p += [path("M0 296 L480 296", stroke=OL, stroke_width=3, stroke_opacity=0.2)]
    # a goal far behind
    p += [soft([path("M330 296 L330 220 L450 220 L450 296", stroke=WHITE, stroke_width=8, stroke_opacity=1)], a=0.35)]
    jersey = [path("M46 150 Q120 170 194 150 C198 190 166 217 120 217 C74 217 42 190 46 150 Z", fill=CORAL)]
    p.append(friend(70, 424, 0.62, kind="sky", top="ears", arms=((40, 128, -55), (200, 128, 55)),
                    face_parts=face("happy", "grin")))
    p.append(friend(410, 424, 0.62, kind="peach", top="flower", arms=((40, 128, -55), (200, 128, 55)),
                    face_parts=face("happy", "grin")))
    p.append(friend(140, 350, 0.46, kind="butter", top="curl", arms=((40, 128, -55), (200, 128, 55)),
                    face_parts=face("open", "grin"), shadow=(120, 226, 50)))
    p.append(friend(342, 350, 0.46, kind="lilac", top="bow", arms=((40, 128, -55), (200, 128, 55)),
                    face_parts=face("happy", "cat"), shadow=(120, 226, 50)))
    p.append(cell(GX, GY, 1.3, arms=((40, 186, -10), (196, 100, 70)), face_parts=face("sparkle", "grin", brow="determined"),
                  wear=[ol([path("M50 170 Q120 188 190 170 C186 200 160 217 120 217 C80 217 54 200 50 170 Z", fill=CORAL)], w=4),
                        path("M60 184 Q120 198 180 184", stroke=WHITE, stroke_width=4, stroke_linecap="round")]
                  + star_badge(120, 200, 11) + headband(SKY_DK),
                  front=soccer_ball(46, 206, 26, w=4) + [ol([arm(64, 216, -30)])]))
    p += [star5(240, 80, 16, w=3), sparkle(180, 110, 8, w=2.5), sparkle(300, 110, 9, w=2.5)]
    p += confetti(random.Random(13), W, H, 40, box=(30, 40, 450, 260), avoid=(150, 60, 330, 300))
    card("end_captain", "the team captain with the ball, the team cheering", defs, p)


def end_astronaut():
    defs = [lin_grad("space", 0, 0, 0, 480, [(0, "#9d8cd6"), (60, "#c2b3ea"), (100, "#dccbf2")]),
            rad_grad("planet", 380, 110, 60, [(0, "#ffe3cf"), (100, "#f6ac8c")])] + body_defs()
    p = [card_fill(W, H, "url(#space)", R)]
    p += rng_sparkles(17, 26, (30, 30, 450, 360), (130, 120, 350, 420), fills=(WHITE, BUTTER), r=(3, 8))
    p += [circle(380, 110, 46, "url(#planet)", stroke=OL, stroke_width=3.5, stroke_opacity=0.5),
          ellipse(380, 112, 76, 16, "none", stroke=BUTTER, stroke_width=6, transform="rotate(-14 380 112)"),
          circle(366, 96, 8, WHITE, fill_opacity=0.35), circle(90, 90, 18, LEAF_LT, stroke=OL, stroke_width=3, stroke_opacity=0.4)]
    # the moon's surface with a flag
    p += [lower(W, H, 400, "#e9e3f0", R), path("M0 400 Q120 380 240 398 T480 392 L480 404 L0 404 Z", fill="#e9e3f0"),
          path("M0 400 Q120 380 240 398 T480 392", stroke=OL, stroke_width=3, stroke_opacity=0.3),
          ellipse(90, 440, 30, 8, "#d6cee0"), ellipse(380, 450, 40, 9, "#d6cee0"), ellipse(300, 420, 16, 5, "#d6cee0")]
    p += [path("M410 398 L410 300", stroke=OL, stroke_width=4, stroke_linecap="round"),
          ol([path("M410 304 L452 314 L410 330 Z", fill=CORAL)], w=3.5), star5(424, 317, 6, fill=WHITE, w=2)]
    # a little rocket
    rocket = ol([path("M0 -60 Q22 -40 22 0 L-22 0 Q-22 -40 0 -60 Z", fill=WHITE), circle(0, -26, 9, SKY),
                 path("M-22 -12 L-34 8 L-22 4 Z M22 -12 L34 8 L22 4 Z", fill=CORAL), rect(-14, 0, 28, 8, "#c7c0cc", rx=3)],
                w=3.5, transform="translate(84 260) rotate(24)")
    p += [rocket, path("M78 280 Q70 300 58 310 M86 284 Q84 302 76 318", stroke=BUTTER_DK, stroke_width=5, stroke_linecap="round")]
    tank = [ol([rect(150, 110, 44, 86, "#dcd6e2", rx=16), rect(158, 124, 28, 10, CORAL, rx=4)], w=4)]
    p.append(cell(240, 420, 1.25, arms=((40, 150, -40), (198, 120, 60)), face_parts=face("sparkle", "grin"),
                  wear_back=tank, xf="rotate(-6 120 217)", shadow=(120, 232, 50), top=[g(helmet(), transform="rotate(-6 120 217)")]))
    p += [sparkle(240, 50, 10, w=2.5)]
    card("end_astronaut", "the astronaut on the moon in a glass helmet", defs, p)


def end_dancer():
    defs = [lin_grad("back", 0, 0, 0, 360, [(0, "#ffd6e0"), (100, "#fff0f4")]),
            lin_grad("boards", 0, 350, 0, 480, [(0, "#ecd0ac"), (100, "#ddb78f")])] + body_defs()
    p = [card_fill(W, H, "url(#back)", R)]
    p += curtains(W, 12, 360, LILAC, 100, 380)
    p += [spotlight(240, 40, 240, 320, 0, 420, fill=WHITE, a=0.45)]
    p += [lower(W, H, 356, "url(#boards)", R), floor_line(356, 0.3),
          path("M0 400 L480 400 M0 444 L480 444", stroke=WOOD_DK, stroke_width=2.5, stroke_opacity=0.35),
          ellipse(240, 432, 150, 22, WHITE, fill_opacity=0.45)]
    # flowers thrown on the stage
    for x, y in ((90, 440), (400, 430), (340, 462)):
        p += [path(f"M{x - 16} {y + 4} L{x + 6} {y - 2}", stroke=LEAF, stroke_width=4, stroke_linecap="round"),
              flower(x + 8, y - 4, PINK, 1.3)]
    # a twirling ribbon
    ribbon = "M200 70 Q250 40 272 84 Q286 130 240 146 Q204 156 220 200 Q236 240 280 236"
    xf = "rotate(-10 120 217)"
    p.append(cell(GX, 440, 1.3, arms=((40, 150, -40), (190, 100, 60)), feet=((92, 215, 0), (160, 196, -40)),
                  face_parts=face("happy", "grin"), xf=xf, shadow=(112, 226, 54), wear=tutu(),
                  front=[path(ribbon, stroke=OL, stroke_width=9, stroke_linecap="round"),
                         path(ribbon, stroke=CORAL, stroke_width=4.5, stroke_linecap="round"),
                         motion("M20 120 Q8 140 16 160", w=3.5)]))
    p += [note(100, 150, 1.2, LILAC), note(400, 140, 1.1, SKY, rot=10, double=True), note(380, 300, 0.9, PINK, rot=-14),
          sparkle(140, 70, 9, w=2.5), sparkle(350, 60, 10, w=2.5), sparkle(90, 280, 8, fill=PINK, w=2.5)]
    card("end_dancer", "the dancer in a tutu twirling a ribbon on stage", defs, p)


def end_teacher():
    defs = [lin_grad("wall", 0, 0, 0, 330, [(0, "#fff8e6"), (100, "#fdeccb")]),
            lin_grad("floor", 0, 330, 0, 480, [(0, "#d6ecd9"), (100, "#c1e2c8")])] + body_defs() \
        + friend_defs("sky") + friend_defs("butter") + friend_defs("pink")
    p = classroom_backdrop()
    # the blackboard with chalk doodles
    p += [ol([rect(40, 36, 400, 220, WOOD, rx=12), rect(54, 50, 372, 192, "#6f9e8c", rx=6)], w=LW)]
    ch = dict(stroke=WHITE, stroke_width=5, stroke_linecap="round", stroke_linejoin="round")
    for x in (90, 110):
        p.append(circle(x, 92, 7, WHITE))
    p += [path("M130 92 L150 92 M140 82 L140 102", **ch), circle(170, 92, 7, WHITE), path("M190 86 L210 86 M190 98 L210 98", **ch)]
    for x in (230, 250, 270):
        p.append(circle(x, 92, 7, BUTTER))
    p += [path("M90 200 L112 160 L134 200 Z", **ch), circle(182, 180, 20, "none", **ch),
          path("M350 84 L370 104 L398 68", stroke=LEAF_LT, stroke_width=6, stroke_linecap="round", stroke_linejoin="round"),
          path("M230 200 Q246 170 262 200 T294 200", stroke=PINK, stroke_width=5, stroke_linecap="round"),
          path("M60 250 L420 250", stroke=WOOD_DK, stroke_width=8, stroke_linecap="round")]
    p += [rect(0, 322, W, 16, WOOD), floor_line(322), lower(W, H, 338, "url(#floor)", R)]
    # the teacher's desk with an apple
    p += [ol([rect(318, 330, 140, 20, WOOD, rx=5), rect(328, 350, 120, 80, WOOD_DK, rx=5)], w=LW),
          ol([path("M388 330 Q368 330 370 312 Q372 298 388 302 Q404 298 406 312 Q408 330 388 330 Z", fill=CORAL),
              path("M388 302 L390 292", stroke=OL, stroke_width=3)], w=3.5),
          ol([path("M390 294 Q400 286 406 294 Q398 300 390 294 Z", fill=LEAF)], w=3),
          ol([rect(420, 318, 30, 12, SKY, rx=3), rect(424, 306, 26, 12, BUTTER, rx=3)], w=3)]
    # little students in front, seen from behind (just their round backs and tops)
    for x, kind, top in ((90, "sky", "ears"), (180, "butter", "curl"), (300, "pink", "bow")):
        p.append(friend(x, 500, 0.5, kind=kind, top=top, face_parts=[], shadow=None, feet=(), arms=()))
    stick = ol([path("M200 130 L250 60", stroke=OL, stroke_width=9), path("M200 130 L250 60", stroke=WOOD_DK, stroke_width=3.5)], w=4)
    p.append(cell(230, 400, 1.05, arms=(ARM_L, (194, 132, -30)), face_parts=face("happy", "smile"), shadow=(120, 226, 60),
                  front=glasses() + [stick, ol([arm(196, 134, -40)])]))
    p += [sparkle(300, 150, 9, w=2.5), heart(330, 120, 0.9)]
    card("end_teacher", "the kind teacher at the blackboard, little students listening", defs, p)


def end_singer():
    defs = [lin_grad("eve", 0, 0, 0, 330, [(0, "#f6c8b8"), (50, "#fcd9c4"), (100, "#fff0dc")]),
            lin_grad("floor", 0, 330, 0, 480, [(0, "#e8c9a4"), (100, "#d9b58c")])] + body_defs()
    p = [card_fill(W, H, "url(#eve)", R), soft([circle(110, 250, 50, BUTTER)], a=0.2)]
    # string lights across the top
    p += [path("M20 60 Q240 140 460 60", stroke=OL, stroke_width=2, stroke_opacity=0.45)]
    for i in range(13):
        t = (i + 0.5) / 13
        x = 20 + 440 * t
        y = (1 - t) ** 2 * 60 + 2 * (1 - t) * t * 140 + t ** 2 * 60
        c = (BUTTER, PINK, SKY, LEAF_LT)[i % 4]
        p += [circle(x, y + 10, 14, c, fill_opacity=0.35), ol([ellipse(x, y + 9, 6, 8, c)], w=2.5)]
    p += [soft([hills(W, 300, 26, LEAF, n=3, bottom=340)], a=0.25)]
    p += [lower(W, H, 330, "url(#floor)", R), floor_line(330, 0.3)]
    # the stool, a notebook of songs with a pencil
    p += [ol([ellipse(240, 400, 70, 16, PEACH), path("M190 404 L180 470 M290 404 L300 470 M240 414 L240 474", stroke=OL,
                                                       stroke_width=10)], w=3.5),
          path("M190 404 L180 470 M290 404 L300 470 M240 414 L240 474", stroke=WOOD_DK, stroke_width=5, stroke_linecap="round")]
    p += [ol([rect(60, 406, 86, 60, WHITE, rx=4, transform="rotate(-8 103 436)")], w=3.5)]
    for k in range(4):
        p.append(path(f"M72 {420 + k * 11} L134 {412 + k * 11}", stroke=SKY_DK, stroke_width=2))
    p += [ellipse(88, 426, 4, 3, OL), ellipse(112, 432, 4, 3, OL), ellipse(126, 418, 4, 3, OL), pencil(150, 452, 186, 418, w=9)]
    p.append(cell(240, 410, 1.2, arms=(), feet=((96, 214, 10), (146, 214, -10)), face_parts=face("closed", "sing"),
                  shadow=None, front=[guitar(138, 216, 0.95, rot=-72, w=4),
                                      ol([arm(70, 196, -60), arm(150, 210, 40)])]))
    p += [note(90, 200, 1.1, LILAC), note(390, 180, 1.2, SKY, rot=10, double=True), note(360, 290, 0.9, PINK, rot=-12),
          note(130, 300, 0.8, BUTTER_DK, rot=12), heart(410, 380, 0.9)]
    card("end_singer", "the singer-songwriter with a guitar under the string lights", defs, p)


def building(x, base, w, h, fill, roof=None, windows=True):
    out = [rect(x, base - h, w, h, fill, rx=4)]
    if roof == "tri":
        out.append(path(f"M{x - 6} {base - h + 2} L{x + w / 2} {base - h - w * 0.5} L{x + w + 6} {base - h + 2} Z", fill=CORAL))
    elif roof == "dome":
        out.append(path(f"M{x + 4} {base - h} A{w / 2 - 4} {w / 2 - 4} 0 0 1 {x + w - 4} {base - h} Z", fill=SKY_DK))
    if windows:
        for wy in range(int(base - h + 14), int(base - 24), 26):
            for wx in range(int(x + 10), int(x + w - 16), 20):
                out.append(rect(wx, wy, 10, 14, "#eaf6fd", rx=2))
    return out


def end_architect():
    defs = [lin_grad("sky", 0, 0, 0, 340, [(0, "#b4def6"), (100, "#eef8fd")]),
            lin_grad("ground", 0, 330, 0, 480, [(0, "#f6e2c4"), (100, "#edcfa8")])] + body_defs()
    p = [card_fill(W, H, "url(#sky)", R), cloud(90, 60, 0.6), cloud(260, 40, 0.45)]
    # the skyline it designed
    city = (building(30, 330, 70, 150, PEACH, "tri") + building(104, 330, 60, 210, LILAC) + building(330, 330, 60, 180, MINT, "dome")
            + building(394, 330, 56, 120, BUTTER, "tri") + building(170, 330, 50, 110, PINK))
    p += [soft(city, a=0.3)]
    # a crane
    p += [soft([path("M300 330 L300 70 M300 80 L450 80 M300 110 L330 80", stroke=BUTTER_DK, stroke_width=8, stroke_opacity=1),
                path("M430 80 L430 150", stroke=OL, stroke_width=2, stroke_opacity=1), rect(418, 150, 24, 18, SKY_DK, rx=3)], a=0.3)]
    p += [lower(W, H, 330, "url(#ground)", R), floor_line(330)]
    # the blueprint on a table and a model house
    bp = [ol([rect(0, 0, 150, 100, SKY_DK, rx=4)], w=3.5)]
    for i in range(1, 6):
        bp.append(path(f"M{i * 25} 4 L{i * 25} 96", stroke=WHITE, stroke_width=1, stroke_opacity=0.4))
    for j in range(1, 4):
        bp.append(path(f"M4 {j * 25} L146 {j * 25}", stroke=WHITE, stroke_width=1, stroke_opacity=0.4))
    bp += [path("M30 80 L30 46 L70 22 L110 46 L110 80 Z M56 80 L56 60 L80 60 L80 80", stroke=WHITE, stroke_width=3,
                stroke_linejoin="round")]
    p += [g(bp, transform="translate(310 360) rotate(-6)")]
    p += [ol([rect(60, 390, 80, 56, CREAM, rx=4), path("M52 392 L100 350 L148 392 Z", fill=CORAL),
              rect(90, 416, 20, 30, WOOD_DK, rx=3), rect(68, 402, 16, 14, SKY, rx=2), rect(118, 402, 16, 14, SKY, rx=2)], w=LW)]
    roll = ol([rect(-8, -50, 16, 100, "#eaf6fd", rx=8), ellipse(0, -50, 8, 4, SKY_DK)], w=3.5, transform="translate(212 180) rotate(30)")
    p.append(cell(GX, GY, 1.3, arms=(ARM_L, (198, 172, 20)), face_parts=face("open", "grin", brow="determined"),
                  wear=hard_hat(), front=[roll, ol([arm(200, 176, 20)])]))
    p += [sparkle(190, 120, 8, w=2.5), sparkle(440, 220, 7, fill=WHITE, w=2.5)]
    card("end_architect", "the architect in a hard hat, the town it drew behind", defs, p)


def end_mayor():
    defs = [lin_grad("sky", 0, 0, 0, 320, [(0, "#a9daf5"), (100, "#e4f5fd")]),
            lin_grad("square", 0, 320, 0, 480, [(0, "#f1e7d8"), (100, "#e5d4bd")])] + body_defs() \
        + friend_defs("sky") + friend_defs("peach") + friend_defs("butter")
    p = [card_fill(W, H, "url(#sky)", R), cloud(80, 70, 0.6), cloud(400, 60, 0.5)]
    # the town hall with a clock tower (no numbers)
    hall = [rect(110, 170, 260, 150, CREAM, rx=4), path("M96 176 L240 110 L384 176 Z", fill=CORAL),
            rect(206, 40, 68, 80, CREAM, rx=4), path("M198 46 L240 8 L282 46 Z", fill=LILAC_DK),
            circle(240, 80, 22, WHITE), rect(210, 250, 60, 70, WOOD_DK, rx=28)]
    for x in (130, 170, 290, 330):
        hall.append(rect(x, 200, 22, 80, SKY, rx=10))
    p += [soft(hall, a=0.35), path("M240 80 L240 64 M240 80 L252 86", stroke=OL, stroke_width=3.5, stroke_linecap="round",
                                   stroke_opacity=0.55)]
    for k in range(4):
        a = math.radians(k * 90)
        p.append(circle(240 + 16 * math.sin(a), 80 - 16 * math.cos(a), 2, OL, fill_opacity=0.5))
    p += bunting(20, 460, 150, 12, 16, size=10)
    p += [lower(W, H, 320, "url(#square)", R), floor_line(320)]
    for i in range(6):
        p.append(path(f"M{i * 96 - 40} 480 L{140 + i * 40} 320", stroke=WOOD_DK, stroke_width=2, stroke_opacity=0.25))
    # balloons and townsfolk
    p += balloon(56, 200, 22, CORAL, string_to=(70, 320)) + balloon(96, 176, 18, BUTTER, string_to=(76, 320)) \
        + balloon(420, 190, 20, SKY, string_to=(410, 320))
    p.append(friend(70, 452, 0.56, kind="sky", top="ears", arms=((40, 128, -55), (200, 128, 55)), face_parts=face("happy", "grin")))
    p.append(friend(412, 456, 0.56, kind="peach", top="flower", arms=((40, 128, -55), (200, 128, 55)),
                    face_parts=face("happy", "grin")))
    p.append(friend(396, 360, 0.42, kind="butter", top="curl", face_parts=face("open", "grin"), shadow=(120, 226, 50)))
    p.append(cell(GX, GY, 1.3, arms=((40, 150, -40), (199, 116, 60)), face_parts=face("happy", "grin"),
                  wear=sash() + [rosette(150, 204, 12, w=3)] + top_hat(),
                  front=[motion("M214 86 Q226 100 226 118", w=3.5)]))
    p += confetti(random.Random(19), W, H, 36, box=(40, 190, 440, 330), avoid=(140, 160, 340, 460))
    card("end_mayor", "the mayor of the town in a sash and top hat, in front of the town hall", defs, p)


def end_legend():
    defs = [rad_grad("glow", 240, 230, 330, [(0, "#fffbe8"), (45, "#fff0c8"), (100, "#f7cd6a")])] + body_defs()
    p = [card_fill(W, H, "url(#glow)", R)]
    p += rays(240, 230, 360, 22, WHITE, a=0.4, turn=0)
    # a rainbow behind
    for i, c in enumerate((CORAL, PEACH, BUTTER, LEAF_LT, SKY, LILAC)):
        p.append(path(f"M{40 + i * 12} 380 A{200 - i * 12} {200 - i * 12} 0 0 1 {440 - i * 12} 380", stroke=c, stroke_width=12,
                      stroke_opacity=0.65))
    # the pedestal with laurels
    p += [ol([rect(150, 392, 180, 30, WHITE, rx=6), rect(164, 420, 152, 40, CREAM, rx=6)], w=LW),
          path("M176 440 L304 440", stroke=CREAM_DK, stroke_width=4, stroke_linecap="round")]
    p.append(cell(240, 398, 1.2, arms=((40, 128, -55), (200, 128, 55)), face_parts=face("sparkle", "grin", big_cheeks=True),
                  wear_back=cape(LILAC_DK, 0.6), wear=crown() + medal_on(fill=BUTTER, ribbon=CORAL), shadow=(120, 226, 70)))
    # the four growth signs around
    for (x, y), parts in (((80, 110), dumbbell()), ((400, 110), bulb_icon()), ((70, 300), charm_star()), ((410, 300), music_note())):
        p.append(g([g(parts)], transform=f"translate({x - 34} {y - 34}) scale(0.72)"))
    p += [sparkle(160, 60, 10, w=2.5), sparkle(320, 56, 12, w=2.5), sparkle(240, 30, 8, fill=WHITE, w=2.5),
          sparkle(40, 200, 8, fill=PINK, w=2.5), sparkle(440, 200, 8, fill=PINK, w=2.5)]
    p += confetti(random.Random(23), W, H, 40, box=(30, 30, 450, 460), avoid=(120, 80, 360, 470))
    card("end_legend", "the living legend: crowned, caped, on a pedestal under a rainbow", defs, p)


ALL = [end_home, end_hero, end_athlete, end_champion, end_bookworm, end_scientist, end_inventor, end_favourite,
       end_idol, end_moviestar, end_dreamer, end_painter, end_artist, end_captain, end_astronaut, end_dancer,
       end_teacher, end_singer, end_architect, end_mayor, end_legend]

if __name__ == "__main__":
    for f in ALL:
        f()
