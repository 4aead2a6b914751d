"""Phone event art: the ringing-phone pose (katoc), the chat bubbles and their tails, the four
contacts' round faces, the phone panel, the white panel behind the answers and the result card."""
import math
from common import *
from creature import creature, face, arm, pair, MOUTH_IN
from props import sparkle, star5, heart, note, motion

# ------------------------------------------------------------------ chat bubbles
# The bubble sprites are 520x96, but the visible bubble is BUBBLE_W wide, centred: the game puts a
# tail's centre 225 px from its bubble's centre (contact: bubble x -10, tail x -235; answer: bubble
# x 80, tail x 305), so a 450 px bubble has each tail sitting right on its edge. The margins are
# transparent. Vertically the tails sit on the bubble's straight side, a little above its middle.

BW, BH = 520, 96
BUBBLE_W = 450
BUBBLE_R = 28
BUBBLE_LINE = 3.5
CONTACT_FILL = WHITE
CONTACT_SHADE = CREAM
ANSWER_FILL = MINT
ANSWER_SHADE = MINT_DK


def bubble_sprite(name, title, fill, shade, shine_a):
    x0 = (BW - BUBBLE_W) / 2
    w, h = BUBBLE_W, BH - 6
    y0 = 2
    r = BUBBLE_R
    body = [comment("soft drop shadow"),
            rect(x0 + 1, y0 + 4, w, h, OL, rx=r, fill_opacity=0.12),
            comment("bubble"),
            rect(x0, y0, w, h, fill, rx=r, stroke=OL, stroke_width=BUBBLE_LINE),
            comment("a soft shade along the bottom, inside the outline"),
            path(f"M{fmt(x0 + r * 0.55)} {fmt(y0 + h - 12)} Q{fmt(x0 + w / 2)} {fmt(y0 + h - 6)} "
                 f"{fmt(x0 + w - r * 0.55)} {fmt(y0 + h - 12)}",
                 stroke=shade, stroke_width=5, stroke_linecap="round", stroke_opacity=0.9),
    ]
    if shine_a:
        body += [comment("shine at the upper left"),
                 path(f"M{fmt(x0 + 14)} {fmt(y0 + 30)} Q{fmt(x0 + 16)} {fmt(y0 + 13)} {fmt(x0 + 34)} {fmt(y0 + 11)}",
                      stroke=WHITE, stroke_width=5, stroke_linecap="round", stroke_opacity=shine_a),
                 circle(x0 + 46, y0 + 11, 2.6, WHITE, fill_opacity=shine_a)]
    svg(name, BW, BH, title, [], body)


def tail_sprite(name, title, fill, right=False):
    # Drawn pointing left; the right-hand version is the mirror image. The bubble's edge runs down
    # the middle of the 32 px frame (x 16): the fill covers the bubble's outline between the two
    # base points, the two outline strokes end on it. Drawn over or under the bubble, it joins.
    edge = 16
    fill_d = f"M{edge + 3} 6 L{edge} 6 Q11 14 2 22 Q11 24 {edge} 28 L{edge + 3} 28 Z"
    line_d = f"M{edge} 6 Q11 14 2 22 Q11 24 {edge} 28"
    parts = [path(fill_d, fill=fill),
             path(line_d, stroke=OL, stroke_width=BUBBLE_LINE, stroke_linecap="round", stroke_linejoin="round")]
    xf = "translate(32 0) scale(-1 1)" if right else None
    svg(name, 32, 32, title, [], [g(parts, transform=xf) if xf else g(parts)])


def bubbles():
    bubble_sprite("ui_talkbox1", "Chat bubble of the contact's message (its tail is ui_talkbox2)",
                  CONTACT_FILL, CONTACT_SHADE, 0.0)
    tail_sprite("ui_talkbox2", "Tail of the contact's bubble, pointing left to the contact's face", CONTACT_FILL)
    bubble_sprite("ui_talkbox_1", "Chat bubble of the player's answer (its tail is ui_talkbox_2)",
                  ANSWER_FILL, ANSWER_SHADE, 0.8)
    tail_sprite("ui_talkbox_2", "Tail of the player's bubble, pointing right", ANSWER_FILL, right=True)


# ------------------------------------------------------------------ the ringing phone pose
# The game draws katoc_2 25 px to the right of katoc_1 (about 17 px of this frame at the 1.5x the
# creature is drawn at). As with study2 and play5, the face, the phone and the hand holding it are
# in the body layer; the overlay only holds the ring lines and sparkles, drawn 17 px to the left
# so that they land around the phone in the game.
OVER_SHIFT = -17
PHONE = (186, 80, 14)       # centre x, centre y, tilt (the frame's coordinates)
CELL_XF = "translate(-10 0)"


def phone_prop(cx, cy, rot):
    w, h = 42, 68
    x, y = cx - w / 2, cy - h / 2
    return g([ol([rect(x, y, w, h, CORAL, rx=11),
                  rect(x + 5, y + 10, w - 10, h - 22, "url(#katocScreen)", rx=4)], w=3.5),
              rect(cx - 6, y + 4, 12, 3, OL, rx=1.5, fill_opacity=0.55),
              comment("the caller on the screen and the green answer button"),
              circle(cx, y + 24, 7, WHITE),
              ellipse(cx, y + 35, 10, 5, WHITE),
              ol([rect(cx - 9, y + h - 21, 18, 8, LEAF, rx=4)], w=2.5),
              circle(cx, y + h - 6, 2.6, OL, fill_opacity=0.45),
              path(f"M{fmt(x + 4)} {fmt(y + 20)} L{fmt(x + 4)} {fmt(y + 10)} Q{fmt(x + 4)} {fmt(y + 5)} "
                   f"{fmt(x + 9)} {fmt(y + 4)}", stroke=WHITE, stroke_width=3, stroke_linecap="round",
                   stroke_opacity=0.7)],
             transform=f"rotate({rot} {cx} {cy})")


def ring_arcs(cx, cy):
    """Ring arcs spreading up and right of the phone, and little buzz ticks below them."""
    out = []
    for r, a in ((36, 0.8), (48, 0.6), (60, 0.4)):
        a0, a1 = -68, -16
        p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
        p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
        out.append(path(f"M{fmt(p0[0])} {fmt(p0[1])} A{r} {r} 0 0 1 {fmt(p1[0])} {fmt(p1[1])}",
                        stroke=OL, stroke_width=4.5, stroke_linecap="round", stroke_opacity=a))
    out += [motion(f"M{cx + 32} {cy + 20} L{cx + 41} {cy + 23}", w=4, a=0.6),
            motion(f"M{cx + 27} {cy + 35} L{cx + 34} {cy + 41}", w=4, a=0.6)]
    return out


def katoc():
    cx, cy, rot = PHONE
    defs_body = [lin_grad("katocScreen", 0, cy - 24, 0, cy + 24, [(0, SKY), (100, "#e8f6fd")])]
    cell = creature(arms=((42, 130, -55),), xf=CELL_XF)
    cell += [g(face("sparkle", "grin", brow="raised", look=(3, -3), cheek_a=0.75), transform=CELL_XF)]
    parts = cell + [comment("the phone and the hand holding it"), phone_prop(cx, cy, rot),
                    ol([arm(178, 116, 60)])]
    parts += [comment("surprise lines by the raised arm"),
              motion("M20 92 L8 80"), motion("M14 118 L2 114")]
    over = ring_arcs(cx, cy) + [sparkle(60, 52, 8), sparkle(32, 196, 6, fill=PINK),
                               note(222, 28, 0.7, LILAC, rot=14)]
    over = [comment("ring lines and sparkles, shifted to meet the phone where the game draws this layer"),
            g(over, transform=f"translate({OVER_SHIFT} 0)")]
    pair("katoc", "The cell, surprised and happy, holding its ringing phone", parts, over,
         defs_body=defs_body)


# ------------------------------------------------------------------ contacts' faces
# 80x80 round faces, drawn on a 96 grid with 4 px lines and scaled by 5/6 like the small icons.
# Everything stays inside the round plate (the rasterizer has no clipping): the shoulders are
# closed along the plate's own circle.
PC, PR = 48, 44          # plate centre and radius on the 96 grid
SKIN = "#ffe0cc"     # a lighter peach, so the rose cheeks show
HAIR = BROWN


def plate_chord(y):
    """Left and right x where the plate's circle crosses height y."""
    dx = math.sqrt(PR * PR - (y - PC) ** 2)
    return PC - dx, PC + dx


def shoulders(y, fill, top=60, extra=()):
    """Shoulders whose bottom follows the plate: a top curve from edge to edge at height y."""
    x1, x2 = plate_chord(y)
    top_d = f"M{fmt(x1)} {fmt(y)} C{fmt(x1 + 12)} {top} {fmt(x2 - 12)} {top} {fmt(x2)} {fmt(y)}"
    return [path(top_d + f" A{PR} {PR} 0 0 1 {fmt(x1)} {fmt(y)} Z", fill=fill),
            path(top_d, stroke=OL, stroke_width=4, stroke_linecap="round")] + list(extra)


def small_eye(x, y, s=1.0):
    return [ellipse(x, y, 4.6 * s, 5.6 * s, EYE), circle(x - 1.5 * s, y - 2.2 * s, 1.9 * s, WHITE),
            circle(x + 1.7 * s, y + 2.2 * s, 0.9 * s, WHITE)]


def cheeks(y=56, dx=15, a=0.6):
    return [ellipse(PC - dx, y, 5.5, 3.2, ROSE, fill_opacity=a), ellipse(PC + dx, y, 5.5, 3.2, ROSE, fill_opacity=a)]


def avatar(name, title, plate, parts, defs=()):
    body = [comment("plate"), circle(PC, PC, PR, plate)] + list(parts) + \
           [comment("plate rim"), circle(PC, PC, PR, "none", stroke=OL, stroke_width=4)]
    svg(name, 80, 80, f"Contact face: {title}", list(defs), [g(body, transform=f"scale({fmt(80 / 96)})")])


def head(cy=46, r=22, fill=SKIN):
    return ol([circle(PC, cy, r, fill)])


def coach():
    # sporty: short spiky hair, a coral headband, a whistle on a cord, a big grin
    hair = ol([path("M26 46 Q22 26 36 22 L40 16 L46 21 L52 15 L57 21 L64 18 L64 25 Q74 32 70 46 "
                    "Q62 36 48 36 Q34 36 26 46 Z", fill=HAIR)])
    band = [ol([path("M26.2 41 Q48 30 69.8 41 L69.5 48 Q48 37 26.5 48 Z", fill=CORAL)], w=3.5),
            path("M33 39.5 Q48 33.5 63 39.5", stroke=WHITE, stroke_width=2, stroke_linecap="round", stroke_opacity=0.7)]
    face_ = small_eye(39, 54) + small_eye(57, 54) + cheeks(61) + \
        [ol([path("M42 61 Q48 60.5 54 61 Q53 67 48 67 Q43 67 42 61 Z", fill=MOUTH_IN)], w=3)]
    cord = path("M37 70 Q44 80 55 79", stroke=OL, stroke_width=2.5, stroke_linecap="round")
    whistle = ol([rect(53, 75, 15, 9, BUTTER, rx=4, transform="rotate(-12 60 79)"),
                  rect(64, 73, 7, 5, BUTTER_DK, rx=1.5, transform="rotate(-12 60 79)")], w=3)
    shirt = shoulders(80, SKY_DK, top=64, extra=[
        path("M38 69 L48 78", stroke=WHITE, stroke_width=4, stroke_linecap="round")])
    avatar("ui_2_5", "the gym coach (headband and whistle)", SKY,
           shirt + [head(48)] + [hair] + band + face_ + [cord, whistle,
                                                       sparkle(80, 26, 5, fill=WHITE, w=2.5)])


def teacher():
    # kind: hair in a bun, round glasses, a gentle smile, a cardigan with a collar
    bun = ol([circle(48, 18, 9, HAIR)])
    hair = ol([path("M25 48 Q22 24 48 23 Q74 24 71 48 Q70 38 60 33 Q50 40 30 38 Q26 42 25 48 Z", fill=HAIR)])
    glasses = [ol([circle(39, 52, 8, WHITE, fill_opacity=0.35), circle(57, 52, 8, WHITE, fill_opacity=0.35),
                   path("M47 52 Q48 50 49 52")], w=2.8)]
    face_ = [path("M35 53 Q39 49 43 53", stroke=EYE, stroke_width=3.2, stroke_linecap="round"),
             path("M53 53 Q57 49 61 53", stroke=EYE, stroke_width=3.2, stroke_linecap="round")] + glasses + \
        cheeks(61, 16) + [path("M43 63 Q48 67 53 63", stroke=OL, stroke_width=3, stroke_linecap="round")]
    top = shoulders(80, LILAC, top=64, extra=[
        ol([path("M36 69 L48 76 L42 82 Z", fill=WHITE), path("M60 69 L48 76 L54 82 Z", fill=WHITE)], w=3),
        circle(48, 86, 2.2, LILAC_DK)])
    avatar("ui_2_6", "the teacher (glasses, a kind smile)", BUTTER,
           top + [bun, head(47)] + [hair] + face_)


def friend():
    # another small round creature from the playground: peach, two round ears, a cheeky wink
    defs = [rad_grad("friendBody", 40, 36, 50, [(0, "#fff1e8"), (45, PEACH), (100, PEACH_DK)])]
    ears = ol([circle(28, 30, 9, PEACH_DK), circle(68, 30, 9, PEACH_DK)])
    ear_in = [circle(28, 30, 4, PINK), circle(68, 30, 4, PINK)]
    blob = ol([path("M48 28 C70 28 80 44 80 60 C80 78 66 88 48 88 C30 88 16 78 16 60 C16 44 26 28 48 28 Z",
                    fill="url(#friendBody)")])
    shine = [ellipse(30, 42, 6, 3.4, WHITE, fill_opacity=0.85, transform="rotate(-38 30 42)"), circle(38, 35, 1.8, WHITE,
                                                                                                   fill_opacity=0.85)]
    face_ = small_eye(38, 56, 1.1) + \
        [path("M53 57 Q58 51 64 57", stroke=EYE, stroke_width=3.5, stroke_linecap="round")] + \
        [ellipse(28, 66, 6, 3.5, ROSE, fill_opacity=0.7), ellipse(68, 66, 6, 3.5, ROSE, fill_opacity=0.7)] + \
        [path("M42 66 Q48 71 54 66", stroke=OL, stroke_width=3, stroke_linecap="round"),
         ol([path("M49 68 Q50 76 54 75 Q57 73 55 67", fill=ROSE)], w=2.5)]
    tuft = path("M46 28 Q44 20 50 16 M50 28 Q54 22 58 22", stroke=OL, stroke_width=3.5, stroke_linecap="round")
    avatar("ui_2_7", "a friend from the playground (a small peach creature, winking)", LEAF_LT,
           [ears] + ear_in + [tuft, blob] + shine + face_ + [sparkle(80, 30, 5, fill=BUTTER, w=2.5)], defs)


def artist():
    # a coral beret worn at a tilt, a paint smudge on the cheek, a striped shirt
    hair = ol([path("M26 52 Q22 32 36 28 L62 28 Q74 32 70 52 Q67 42 60 40 Q48 43 36 40 Q29 43 26 52 Z", fill=HAIR)])
    beret = ol([ellipse(50, 29, 23, 9, CORAL, transform="rotate(10 50 29)"),
                path("M53 20 L55 13", stroke=OL, stroke_width=4)])
    beret_shine = path("M36 25 Q42 21 50 21", stroke=WHITE, stroke_width=2.5, stroke_linecap="round",
                       stroke_opacity=0.6)
    face_ = small_eye(39, 54) + small_eye(57, 54) + cheeks(61) + \
        [path("M43 62 Q48 67 53 62", stroke=OL, stroke_width=3, stroke_linecap="round"),
         ellipse(33, 64, 3.4, 2.3, SKY_DK, fill_opacity=0.9), circle(29, 60, 1.7, BUTTER_DK)]
    stripes = []
    for y in (76, 84):
        x1, x2 = plate_chord(y + 2)
        stripes.append(path(f"M{fmt(x1 + 2)} {y} L{fmt(x2 - 2)} {y}", stroke=WHITE, stroke_width=4))
    shirt = shoulders(80, LILAC_DK, top=65)
    shirt = [shirt[0]] + stripes + [shirt[1]]
    avatar("ui_2_8", "the artist (a beret and a paint smudge)", PINK,
           shirt + [head(48)] + [hair, beret, beret_shine] + face_)


def faces():
    coach(); teacher(); friend(); artist()


# ------------------------------------------------------------------ panels

def round_top(x, y, w, h, r):
    """A rectangle with only its top corners rounded (a header band inside a rounded screen)."""
    return (f"M{fmt(x)} {fmt(y + h)} L{fmt(x)} {fmt(y + r)} A{r} {r} 0 0 1 {fmt(x + r)} {fmt(y)} "
            f"L{fmt(x + w - r)} {fmt(y)} A{r} {r} 0 0 1 {fmt(x + w)} {fmt(y + r)} L{fmt(x + w)} {fmt(y + h)} Z")


def phone_bg():
    # The chat panel: a lilac phone with a light cream screen and a soft sky header. The chat scrolls
    # over the whole screen, so the screen stays plain: only a very faint dot pattern.
    W, H = 680, 900
    # thin side bezels: the contact's face sits 330 px left of the panel's centre, on the screen's edge
    sx, sy, sw, sh, sr = 10, 26, W - 20, H - 52, 60
    head_h = 92
    defs = [lin_grad("phoneCase", 0, 0, W, H, [(0, "#e8dcf8"), (100, LILAC)]),
            lin_grad("phoneScreen", 0, sy, 0, sy + sh, [(0, "#fffdf8"), (100, "#fff6e8")]),
            lin_grad("phoneHead", 0, sy, 0, sy + head_h, [(0, "#d6eefb"), (100, "#e6f5fd")])]
    body = [comment("case"),
            rect(4, 4, W - 8, H - 8, "url(#phoneCase)", rx=72, stroke=OL, stroke_width=4),
            path("M84 14.5 L220 14.5", stroke=WHITE, stroke_width=4, stroke_linecap="round", stroke_opacity=0.75),
            comment("screen"),
            rect(sx, sy, sw, sh, "url(#phoneScreen)", rx=sr, stroke=OL, stroke_width=3, stroke_opacity=0.5)]
    dots = []
    for row in range(12):
        for col in range(7):
            x = sx + 48 + col * 90 + (45 if row % 2 else 0)
            y = sy + head_h + 44 + row * 62
            if x > sx + sw - 30 or y > sy + sh - 40:
                continue
            dots.append(circle(x, y, 4, PEACH_DK if (row + col) % 3 else SKY_DK, fill_opacity=0.12))
    body += [comment("faint dots")] + dots
    body += [comment("header band"),
             path(round_top(sx + 1.5, sy + 1.5, sw - 3, head_h, sr - 1.5), fill="url(#phoneHead)"),
             line(sx + 1.5, sy + head_h + 1.5, sx + sw - 1.5, sy + head_h + 1.5, stroke=OL, stroke_width=3,
                  stroke_opacity=0.18),
             comment("camera pill"),
             rect(W / 2 - 52, sy + 10, 104, 22, OL, rx=11, fill_opacity=0.85),
             circle(W / 2 + 34, sy + 21, 4.5, "#6b6175"),
             comment("signal bars and battery"),
             rect(sx + 50, sy + 30, 5, 6, OL, rx=1.5, fill_opacity=0.45),
             rect(sx + 58, sy + 26, 5, 10, OL, rx=1.5, fill_opacity=0.45),
             rect(sx + 66, sy + 22, 5, 14, OL, rx=1.5, fill_opacity=0.45),
             rect(sx + sw - 86, sy + 22, 30, 14, "none", rx=4, stroke=OL, stroke_width=2.5, stroke_opacity=0.45),
             rect(sx + sw - 83, sy + 25, 18, 8, LEAF, rx=2),
             rect(sx + sw - 55, sy + 26, 3, 6, OL, rx=1, fill_opacity=0.45),
             comment("back arrow and menu dots"),
             path(f"M{sx + 62} {sy + 56} L{sx + 50} {sy + 68} L{sx + 62} {sy + 80}", stroke=OL, stroke_width=4,
                  stroke_linecap="round", stroke_linejoin="round", stroke_opacity=0.55),
             circle(sx + sw - 62, sy + 68, 3.5, OL, fill_opacity=0.5),
             circle(sx + sw - 50, sy + 68, 3.5, OL, fill_opacity=0.5),
             circle(sx + sw - 38, sy + 68, 3.5, OL, fill_opacity=0.5),
             comment("a little heart by the contact's name"),
             heart(W / 2, sy + 66, 0.75, fill=PINK),
             comment("home bar"),
             rect(W / 2 - 70, H - 46, 140, 8, OL, rx=4, fill_opacity=0.22)]
    svg("ui_phone_bg", W, H, "Chat panel: the phone's frame and screen", defs, body)


def phone_white():
    # Behind the question and the two answer buttons: a white sheet with a soft rim and a grab bar.
    W, H = 640, 330
    body = [rect(8, 12, W - 16, H - 18, OL, rx=38, fill_opacity=0.1),
            rect(6, 6, W - 12, H - 16, WHITE, rx=38, stroke=OL, stroke_width=3, stroke_opacity=0.4),
            path(f"M40 {H - 24} Q{W / 2} {H - 17} {W - 40} {H - 24}", stroke=CREAM_DK, stroke_width=5,
                 stroke_linecap="round", stroke_opacity=0.7),
            rect(W / 2 - 36, 18, 72, 8, LILAC, rx=4)]
    svg("ui_phone_white", W, H, "White panel behind the event's question and answers", [], body)


def bunting(p0, p1, p2, n, colours, drop=30):
    """Little flags hanging from a sagging string (a quadratic curve p0-p1-p2)."""
    def at(t):
        return tuple((1 - t) ** 2 * p0[i] + 2 * (1 - t) * t * p1[i] + t * t * p2[i] for i in range(2))
    out = [path(f"M{p0[0]} {p0[1]} Q{p1[0]} {p1[1]} {p2[0]} {p2[1]}", stroke=OL, stroke_width=3,
                stroke_linecap="round")]
    flags = []
    for i in range(n):
        t0 = (i + 0.12) / n
        t1 = (i + 0.88) / n
        a, b = at(t0), at(t1)
        m = at((t0 + t1) / 2)
        tip = (m[0], m[1] + drop)
        flags.append(path(f"M{fmt(a[0])} {fmt(a[1])} L{fmt(b[0])} {fmt(b[1])} L{fmt(tip[0])} {fmt(tip[1])} Z",
                          fill=colours[i % len(colours)]))
    return out + [ol(flags, w=3)]


def result_bg():
    # The event result card: butter and peach, a string of flags along the top band, sparkles and
    # confetti on the border. The game lays the popup out from the card's centre: the 360x240
    # picture at 130 above it (y 70-310 here), the text, the reward at 190 below (y ~510) and the
    # end button at 272 below (y 554-630). So the flags stay above y 66, the plain inner panel
    # holds y 58-548 and the bottom band is left for the button, with decorations only by its sides.
    W, H = 560, 640
    defs = [lin_grad("resultCard", 0, 0, 0, H, [(0, "#fff0c9"), (100, "#ffe1cf")])]
    body = [comment("shadow and card"),
            rect(8, 10, W - 12, H - 12, OL, rx=46, fill_opacity=0.12),
            rect(4, 4, W - 10, H - 10, "url(#resultCard)", rx=46, stroke=OL, stroke_width=4),
            path("M17 120 L17 58 Q17 17 58 17", stroke=WHITE, stroke_width=5, stroke_linecap="round",
                 stroke_opacity=0.75),
            comment("inner panel"),
            rect(30, 58, W - 62, 490, "#fffdf7", rx=30, stroke=OL, stroke_width=3, stroke_opacity=0.45),
            rect(41, 69, W - 84, 468, "none", rx=22, stroke=PEACH_DK, stroke_width=3,
                 stroke_dasharray="2 10", stroke_linecap="round", stroke_opacity=0.55),
            comment("flags")]
    body += bunting((64, 22), (W / 2 - 2, 56), (W - 68, 22), 9,
                    [CORAL, BUTTER, SKY, LEAF, LILAC, PINK], drop=22)
    body += [comment("sparkles and confetti on the border"),
             sparkle(36, 34, 8, fill=PINK, w=2.5), sparkle(522, 36, 9, w=2.5),
             star5(17, 300, 10, fill=BUTTER, w=2.5), sparkle(539, 290, 9, fill=SKY, w=2.5),
             circle(17, 180, 4, SKY_DK), circle(539, 180, 4, CORAL), circle(539, 420, 4, LEAF),
             circle(17, 420, 4, LILAC_DK), circle(17, 510, 3.5, CORAL), circle(539, 510, 3.5, BUTTER_DK),
             comment("by the sides of the end button"),
             heart(84, 592, 1.0, fill=CORAL), sparkle(56, 582, 7, w=2.5), sparkle(112, 606, 5, fill=SKY, w=2.5),
             star5(474, 592, 12, fill=PINK, rot=12, w=2.5), sparkle(504, 580, 7, w=2.5),
             sparkle(446, 608, 5, fill=LEAF, w=2.5)]
    svg("ui_evt_result_bg", W, H, "Event result card: a festive but soft frame", defs, body)


def panels():
    phone_bg(); phone_white(); result_bg()


if __name__ == "__main__":
    bubbles()
    katoc()
    faces()
    panels()
