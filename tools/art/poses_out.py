"""Outdoor poses: gym1..5, study1..5, play1..5, art1..5, outside1."""
from creature import *
from props import *


# ------------------------------------------------------------------ gym

def gym1():
    # lifting a dumbbell over the head
    bell = [ol([rect(40, 80, 160, 11, "#b7aebd", rx=5)]),
            ol([rect(14, 60, 22, 50, LILAC, rx=8), rect(32, 68, 14, 34, LILAC_DK, rx=5)]),
            ol([rect(204, 60, 22, 50, LILAC, rx=8), rect(194, 68, 14, 34, LILAC_DK, rx=5)])]
    body = creature(arms=((52, 104, -65), (188, 104, 65)))
    over = overlay(face("shut", "grit", brow="determined", cheek_a=0.75, big_cheeks=True),
                   props_back=bell, hands=[(60, 88, -80), (180, 88, 80)],
                   props_front=sweat(196, 146) + [motion("M30 146 L16 150"), motion("M210 176 L226 180")])
    pair("gym1", "The cell lifting a dumbbell", body, over)


def gym2():
    # running: upright like the home poses (no tilted outline), one foot up, a headband drawn as one
    # closed shape with the shared outline, its knot flying behind
    xf = None
    band = [ol([path("M50 114 Q120 80 190 114 L190 130 Q120 96 50 130 Z", fill=CORAL)]),
            path("M70 112 Q120 90 170 112", stroke=WHITE, stroke_width=3, stroke_linecap="round", stroke_opacity=0.5),
            ol([path("M50 118 Q32 108 24 116 Q32 126 50 124 Z", fill=CORAL),
                path("M50 124 Q36 134 32 144 Q44 140 52 128 Z", fill=CORAL)])]
    lines = [motion("M8 120 L34 120", w=5), motion("M2 150 L26 150", w=5), motion("M12 180 L32 180", w=5)]
    dust = [puff(30, 220, 7), puff(10, 210, 5)]
    body = creature(arms=((58, 182, 40), (194, 142, -40)), feet=((78, 206, 30), (158, 216, -10)),
                    xf=xf, shadow=(128, 228, 52), wear=band)
    over = overlay(face("open", "grin", brow="determined"), xf=xf,
                   props_back=lines + dust, props_front=sweat(214, 100))
    pair("gym2", "The cell running", body, over)


def gym3():
    # push-ups on a mat, arms planted wide
    mat = [ol([rect(8, 214, 224, 18, LILAC, rx=9)]),
           path("M24 223 L216 223", stroke=WHITE, stroke_width=3, stroke_linecap="round", stroke_dasharray="2 10")]
    xf = "translate(0 10) rotate(-3 120 200)"
    arrows = [path("M18 120 L28 108 L38 120", stroke=OL, stroke_width=4, stroke_linecap="round",
                   stroke_linejoin="round", stroke_opacity=0.45),
              path("M18 140 L28 152 L38 140", stroke=OL, stroke_width=4, stroke_linecap="round",
                   stroke_linejoin="round", stroke_opacity=0.45)]
    body = creature(arms=(), feet=(), xf=xf, shadow=None, wear_back=[])
    body = [mat[0], mat[1]] + body
    over = overlay(face("shut", "grit", brow="determined", cheek_a=0.8, big_cheeks=True), xf=xf,
                   hands=[(44, 198, 70), (196, 198, -70)],
                   props_front=arrows + sweat(206, 120) + sweat(196, 86, 0.75))
    pair("gym3", "The cell doing push-ups on a mat", body, over)


def gym4():
    # jumping jacks: in the air, arms and feet out
    xf = "translate(0 -14)"
    arcs = [motion("M26 80 Q14 110 22 140", w=3.5), motion("M214 80 Q226 110 218 140", w=3.5),
            motion("M60 234 L50 238", w=3.5), motion("M180 234 L190 238", w=3.5)]
    body = creature(arms=((50, 106, -55), (190, 106, 55)), feet=((74, 212, 30), (166, 212, -30)),
                    xf=xf, shadow=(120, 228, 44))
    over = overlay(face("happy", "grin"), xf=xf, props_front=arcs + [sparkle(28, 52, 8), sparkle(214, 48, 7, fill=PINK)])
    pair("gym4", "The cell doing jumping jacks", body, over)


def glove(x, y, s, rot, fill=CORAL):
    return ol([path("M-22 -4 Q-24 -26 0 -28 Q26 -28 24 0 Q24 22 2 24 Q-18 24 -21 10 Z", fill=fill),
               path("M-21 8 Q-34 6 -32 -6 Q-30 -14 -20 -10", fill=fill),
               path("M-10 -28 Q-6 -10 -18 -2", stroke=OL, stroke_width=3),
               rect(-16, 20, 28, 12, WHITE, rx=4)],
              transform=f"translate({x} {y}) rotate({rot}) scale({s})")


def gym5():
    # boxing gloves, one punching forward
    pow_ = [burst(206, 118, 24, n=9), burst(206, 118, 12, n=7, fill=WHITE)]
    body = creature(arms=(), xf=None)
    over = overlay(face("open", "grin", brow="determined", eyes_r="shut"),
                   props_front=pow_ + [glove(70, 196, 1.0, -20), glove(182, 150, 1.25, 20)]
                   + [motion("M226 160 L236 168", w=4), motion("M222 178 L230 190", w=4)])
    pair("gym5", "The cell boxing with big gloves", body, over)


# ---------------------------------------------------------------- study

def book_open(cx, cy, w=60, h=44, cover=SKY):
    return [ol([path(f"M{cx} {cy+h*0.15} Q{cx-w*0.5} {cy-h*0.05} {cx-w-6} {cy+h*0.1} L{cx-w-6} {cy+h+6} "
                     f"Q{cx-w*0.5} {cy+h*0.85} {cx} {cy+h+8} Q{cx+w*0.5} {cy+h*0.85} {cx+w+6} {cy+h+6} "
                     f"L{cx+w+6} {cy+h*0.1} Q{cx+w*0.5} {cy-h*0.05} {cx} {cy+h*0.15} Z", fill=cover),
                path(f"M{cx} {cy+h*0.05} Q{cx-w*0.5} {cy-h*0.2} {cx-w} {cy} L{cx-w} {cy+h} "
                     f"Q{cx-w*0.5} {cy+h*0.75} {cx} {cy+h} Z", fill=CREAM),
                path(f"M{cx} {cy+h*0.05} Q{cx+w*0.5} {cy-h*0.2} {cx+w} {cy} L{cx+w} {cy+h} "
                     f"Q{cx+w*0.5} {cy+h*0.75} {cx} {cy+h} Z", fill=CREAM)]),
            ] + [path(f"M{cx-w*0.82} {cy+h*(0.28+0.2*i)} Q{cx-w*0.5} {cy+h*(0.18+0.2*i)} {cx-w*0.18} {cy+h*(0.32+0.2*i)}",
                      stroke=CREAM_DK, stroke_width=3, stroke_linecap="round") for i in range(3)] \
              + [path(f"M{cx+w*0.18} {cy+h*(0.32+0.2*i)} Q{cx+w*0.5} {cy+h*(0.18+0.2*i)} {cx+w*0.82} {cy+h*(0.28+0.2*i)}",
                      stroke=CREAM_DK, stroke_width=3, stroke_linecap="round") for i in range(3)]


def study1():
    # reading an open book
    body = creature(arms=())
    over = overlay(face("open", "small", look=(0, 4)),
                   props_front=book_open(120, 180, 52, 40) + [ol([arm(62, 206, -50), arm(178, 206, 50)])]
                   + [sparkle(204, 96, 9), sparkle(36, 104, 6, fill=SKY)])
    pair("study1", "The cell reading a book", body, over)


def pencil(x1, y1, x2, y2, w=10):
    """A pencil from its tip (x1, y1) to its end (x2, y2)."""
    import math
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    ln = math.hypot(x2 - x1, y2 - y1)
    return ol([path(f"M0 0 L14 {-w/2} L{ln-6} {-w/2} Q{ln} {-w/2} {ln} 0 Q{ln} {w/2} {ln-6} {w/2} L14 {w/2} Z",
                    fill=BUTTER),
               path(f"M{ln-12} {-w/2} L{ln-12} {w/2}", stroke=OL, stroke_width=3),
               path(f"M{ln-12} {-w/2} L{ln-6} {-w/2} Q{ln} {-w/2} {ln} 0 Q{ln} {w/2} {ln-6} {w/2} L{ln-12} {w/2} Z",
                    fill=PINK),
               path(f"M0 0 L14 {-w/2} L14 {w/2} Z", fill=CREAM),
               path("M0 0 L5 -1.8 L5 1.8 Z", fill=OL)],
              w=3, transform=f"translate({fmt(x1)} {fmt(y1)}) rotate({fmt(ang)})")


def study2():
    # writing in a notebook. The game draws this overlay a few pixels off the body layer, so the
    # face, pad and pencil live in the body layer; the overlay only holds loose doodle sparkles.
    pad = [ol([rect(52, 168, 96, 60, LILAC, rx=8, transform="rotate(-6 100 198)"),
               rect(58, 172, 84, 50, WHITE, rx=5, transform="rotate(-6 100 198)")]),
           path("M68 186 Q84 180 100 184 T130 180", stroke=SKY_DK, stroke_width=3, stroke_linecap="round"),
           path("M70 200 Q86 194 102 198 T128 194", stroke=SKY_DK, stroke_width=3, stroke_linecap="round"),
           path("M72 213 Q84 209 96 212", stroke=SKY_DK, stroke_width=3, stroke_linecap="round")]
    parts = creature(arms=())
    parts += [g(face("open", "cat", look=(-3, 4)))]
    parts += pad + [ol([arm(56, 206, -40)]), pencil(110, 208, 170, 150), ol([arm(166, 158, 20)])]
    over = [star5(200, 90, 10), star5(220, 124, 6, fill=PINK, rot=15), sparkle(184, 60, 7, fill=SKY),
            heart(30, 120, 0.8)]
    pair("study2", "The cell writing in a notebook", parts, over)


def study3():
    # at a small blackboard, pointing with a stick
    board = [ol([rect(4, 30, 118, 92, WOOD, rx=8), rect(12, 38, 102, 76, "#6f9e8c", rx=4)]),
             sparkle(36, 62, 10, fill=WHITE, w=2.5),
             path("M56 64 L72 64 M64 56 L64 72", stroke=WHITE, stroke_width=4, stroke_linecap="round"),
             circle(92, 64, 9, "none", stroke=WHITE, stroke_width=3.5),
             path("M22 96 Q34 86 46 96 T70 96 T94 96", stroke=BUTTER, stroke_width=3.5, stroke_linecap="round"),
             ol([rect(30, 118, 18, 6, WHITE, rx=2)], w=2.5),
             path("M22 122 L16 150 M104 122 L110 150", stroke=OL, stroke_width=4, stroke_linecap="round")]
    xf = "translate(28 0)"
    stick = ol([path("M110 132 L52 82", stroke=OL, stroke_width=9), path("M110 132 L52 82", stroke=WOOD_DK, stroke_width=3.5)], w=4)
    body = creature(arms=((190, 174, 10), (56, 150, -50)), xf=xf)
    body = board + body
    over = overlay(face("open", "grin", look=(-4, -2)), xf=xf,
                   props_front=[stick, ol([arm(94, 140, -50)])])
    pair("study3", "The cell at a small blackboard", body, over)


def bulb(x, y, r=20):
    glow = circle(x, y, r * 1.9, "url(#bulbGlow)")
    rays = [path(f"M{x} {y-r-8} L{x} {y-r-16} M{x-r-8} {y} L{x-r-16} {y} M{x+r+8} {y} L{x+r+16} {y} "
                 f"M{x-r*0.85-4} {y-r*0.85-4} L{x-r*0.85-10} {y-r*0.85-10} "
                 f"M{x+r*0.85+4} {y-r*0.85-4} L{x+r*0.85+10} {y-r*0.85-10}",
                 stroke=BUTTER_DK, stroke_width=4, stroke_linecap="round")]
    shape = ol([path(f"M{x-r*0.45} {y+r*0.85} Q{x-r} {y+r*0.4} {x-r} {y-r*0.1} A{r} {r} 0 0 1 {x+r} {y-r*0.1} "
                     f"Q{x+r} {y+r*0.4} {x+r*0.45} {y+r*0.85} Z", fill=BUTTER),
                rect(x - r * 0.5, y + r * 0.85, r, r * 0.55, "#c7c0cc", rx=3)], w=3.5)
    shine = path(f"M{x-r*0.55} {y-r*0.1} A{r*0.6} {r*0.6} 0 0 1 {x-r*0.1} {y-r*0.6}", stroke=WHITE,
                 stroke_width=3.5, stroke_linecap="round")
    return [glow] + rays + [shape, shine]


def study4():
    # thinking, a light bulb lights up
    defs = [rad_grad("bulbGlow", 188, 44, 38, [(0, "#fff6c8"), (60, "#fff3c0"), (100, "#fffbe8")])]
    body = creature(arms=(ARM_L,))
    over = overlay(face("open", "small", look=(3, -4)),
                   props_back=bulb(188, 44, 19),
                   props_front=[circle(162, 92, 3.5, "none", stroke=OL, stroke_width=3, stroke_opacity=0.5),
                                circle(172, 76, 2.5, "none", stroke=OL, stroke_width=2.5, stroke_opacity=0.5),
                                ol([arm(162, 192, -35)])])
    pair("study4", "The cell thinking of a bright idea", body, over, defs_over=defs)


def study5():
    # with a laptop on its lap
    lid = [ol([path("M66 176 L174 176 Q180 176 180 182 L176 220 L64 220 L60 182 Q60 176 66 176 Z", fill=LILAC),
               rect(48, 218, 144, 10, "#c7c0cc", rx=4)]),
           path("M120 188 C112 188 108 196 112 204 C116 200 120 198 120 188 Z M120 188 C128 188 132 196 128 204 "
                "C124 200 120 198 120 188 Z", fill=WHITE, fill_opacity=0.8)]
    body = creature(arms=())
    over = overlay(face("open", "cat", look=(0, 4)),
                   props_front=lid + [ol([arm(58, 212, -30), arm(182, 212, 30)])]
                   + [sparkle(204, 110, 8, fill=SKY), sparkle(30, 130, 6)])
    pair("study5", "The cell working on a laptop", body, over)


# ----------------------------------------------------------------- play

def beach_ball(x, y, r):
    return [ol([circle(x, y, r, WHITE)]),
            path(f"M{x} {y-r+2} Q{x-r*0.75} {y} {x} {y+r-2} Q{x-r*0.25} {y} {x} {y-r+2} Z", fill=CORAL),
            path(f"M{x} {y-r+2} Q{x+r*0.75} {y} {x} {y+r-2} Q{x+r*0.25} {y} {x} {y-r+2} Z", fill=SKY_DK),
            path(f"M{x-r+2} {y} Q{x-r*0.6} {y-r*0.75} {x-r*0.15} {y-r+1}", stroke=BUTTER_DK, stroke_width=r * 0.3),
            path(f"M{x+r-2} {y} Q{x+r*0.6} {y-r*0.75} {x+r*0.15} {y-r+1}", stroke=LEAF, stroke_width=r * 0.3),
            circle(x, y, r, "none", stroke=OL, stroke_width=4),
            circle(x, y - r * 0.05, r * 0.16, WHITE, stroke=OL, stroke_width=2.5),
            ellipse(x - r * 0.45, y - r * 0.5, r * 0.18, r * 0.1, WHITE, transform=f"rotate(-40 {x-r*0.45} {y-r*0.5})")]


def play1():
    # tossing a beach ball
    body = creature(arms=((40, 132, -50), (194, 124, 50)))
    over = overlay(face("sparkle", "grin"), hands=[(194, 122, 50)],
                   props_back=beach_ball(196, 78, 30),
                   props_front=[motion("M160 38 Q170 24 186 22", w=3.5), motion("M232 56 Q236 72 232 84", w=3.5)])
    # the hand goes over the ball's bottom
    pair("play1", "The cell playing with a beach ball", body, over)


def play2():
    # flying a kite
    kite = [ol([path("M44 8 L72 40 L44 80 L16 40 Z", fill=PEACH)]),
            path("M44 8 L44 80 M16 40 L72 40", stroke=OL, stroke_width=3),
            path("M44 8 L72 40 L44 40 Z", fill=SKY, stroke=OL, stroke_width=3, stroke_linejoin="round"),
            path("M44 40 L16 40 L44 80 Z", fill=SKY, stroke=OL, stroke_width=3, stroke_linejoin="round"),
            path("M44 80 Q38 96 48 108 Q58 120 50 138", stroke=OL, stroke_width=3, stroke_linecap="round"),
            ol([path("M46 100 L36 94 L38 106 Z", fill=CORAL), path("M52 124 L62 118 L60 130 Z", fill=BUTTER)], w=2.5),
            path("M44 80 Q120 40 196 124", stroke=OL, stroke_width=2.5, stroke_opacity=0.7)]
    body = kite + creature(arms=(ARM_L, (196, 128, 50)))
    over = overlay(face("open", "grin", look=(-3, -4)), hands=[(196, 126, 50)],
                   props_front=[sparkle(210, 64, 8)])
    pair("play2", "The cell flying a kite", body, over)


def play3():
    # building a sandcastle
    sand = [ellipse(120, 226, 112, 12, BUTTER, fill_opacity=0.7)]
    castle = [ol([path("M140 228 L140 190 L150 190 L150 182 L160 182 L160 190 L172 190 L172 182 L182 182 "
                       "L182 190 L192 190 L192 182 L202 182 L202 190 L212 190 L212 228 Z", fill=BUTTER),
                  path("M160 190 L160 164 L168 164 L168 158 L176 158 L176 164 L184 164 L184 158 L192 158 L192 164 "
                       "L196 164 L196 190 Z", fill=BUTTER),
                  path("M170 214 Q176 204 182 214 L182 228 L170 228 Z", fill=BUTTER_DK)], w=3.5),
              path("M178 158 L178 136", stroke=OL, stroke_width=3, stroke_linecap="round"),
              ol([path("M178 136 L196 142 L178 148 Z", fill=CORAL)], w=3),
              circle(152, 206, 2.5, BUTTER_DK), circle(200, 204, 2.5, BUTTER_DK), circle(186, 176, 2.5, BUTTER_DK)]
    bucket = [ol([path("M22 186 L62 186 L56 226 L28 226 Z", fill=SKY),
                  path("M24 188 Q42 160 60 188", stroke=OL, stroke_width=3)], w=3.5),
              path("M26 200 L58 200", stroke=WHITE, stroke_width=3)]
    spade = [path("M46 196 L60 148", stroke=OL, stroke_width=9, stroke_linecap="round"),
             path("M46 196 L60 148", stroke=CORAL, stroke_width=3.5, stroke_linecap="round"),
             ol([rect(50, 138, 22, 9, CORAL, rx=4, transform="rotate(16 61 142)")], w=3)]
    body = creature(arms=(ARM_L,), shadow=None)
    body = sand + body
    over = overlay(face("happy", "grin"), props_front=castle + spade + bucket + [ol([arm(150, 186, 60)])])
    pair("play3", "The cell building a sandcastle", body, over)


def play4():
    # skipping with a jump rope
    xf = "translate(0 -12)"
    rope_back = path("M40 160 Q120 -30 200 160", stroke=OL, stroke_width=7, stroke_linecap="round")
    rope_back2 = path("M40 160 Q120 -30 200 160", stroke=CORAL, stroke_width=3, stroke_linecap="round")
    rope_front = [path("M40 160 Q120 312 200 160", stroke=OL, stroke_width=7, stroke_linecap="round"),
                  path("M40 160 Q120 312 200 160", stroke=CORAL, stroke_width=3, stroke_linecap="round")]
    handles = ol([rect(28, 150, 14, 28, PEACH, rx=6, transform="rotate(-20 35 164)"),
                  rect(198, 150, 14, 28, PEACH, rx=6, transform="rotate(20 205 164)")], w=3.5)
    body = creature(arms=(), feet=((86, 208, 25), (154, 208, -25)), xf=xf, shadow=(120, 228, 44))
    body = [body[0], rope_back, rope_back2] + body[1:]
    over = overlay(face("happy", "cat"), xf=xf,
                   props_front=rope_front + [handles, ol([arm(40, 170, -40), arm(200, 170, 40)])]
                   + [motion("M18 200 L10 210", w=3.5), motion("M222 200 L230 210", w=3.5)])
    pair("play4", "The cell skipping rope", body, over)


def play5():
    # blowing bubbles with a wand. The game draws this overlay offset up and to the right of the
    # body layer, so the face and the wand live in the body layer and the overlay only holds bubbles
    # that float freely.
    wand = [ol([path("M196 212 L152 172", stroke=OL, stroke_width=9), path("M196 212 L152 172", stroke=LILAC_DK, stroke_width=3.5)], w=4),
            circle(144, 164, 12, SKY, fill_opacity=0.3, stroke=OL, stroke_width=4)]
    parts = creature(arms=(ARM_L,))
    parts += [g(face("happy", "o"))]
    parts += wand + [ol([arm(194, 208, -40)])]
    over = bubble(170, 126, 14) + bubble(196, 92, 18) + bubble(156, 76, 10) + bubble(210, 44, 12) \
        + bubble(178, 30, 7) + bubble(224, 128, 7)
    pair("play5", "The cell blowing bubbles", parts, over)


# ---------------------------------------------------------------- culture

def art1():
    # painting at an easel, with a beret
    easel = [path("M178 60 L150 232 M200 60 L228 232 M189 60 L189 236", stroke=OL, stroke_width=10, stroke_linecap="round"),
             path("M178 60 L150 232 M200 60 L228 232 M189 60 L189 236", stroke=WOOD_DK, stroke_width=4.5, stroke_linecap="round"),
             ol([rect(140, 40, 98, 104, CREAM, rx=4), rect(140, 140, 98, 10, WOOD, rx=3)]),
             circle(206, 76, 14, BUTTER), path("M150 132 Q170 96 190 118 Q206 100 230 132 Z", fill=LEAF),
             path("M166 112 L166 132 M166 110 Q160 104 166 98 Q172 104 166 110", stroke=CORAL, stroke_width=4,
                  stroke_linecap="round"),
             circle(166, 102, 5, PINK)]
    beret = ol([ellipse(78, 98, 30, 14, LILAC, transform="rotate(-24 78 98)"),
                path("M62 88 L58 80", stroke=OL, stroke_width=4)])
    xf = "translate(-26 0)"
    palette = [ol([path("M18 186 Q14 160 44 158 Q76 158 76 184 Q76 198 62 196 Q52 194 52 204 Q50 214 36 212 "
                        "Q20 208 18 186 Z", fill=CREAM)], w=3.5),
               circle(34, 176, 5, CORAL), circle(48, 170, 5, SKY_DK), circle(62, 176, 5, BUTTER_DK), circle(32, 194, 5, LEAF)]
    brush = ol([path("M164 180 L150 140", stroke=OL, stroke_width=8), path("M164 180 L150 140", stroke=WOOD_DK, stroke_width=3),
                path("M150 140 Q144 128 148 122 Q154 128 152 140 Z", fill=SKY_DK)], w=4)
    body = creature(arms=(ARM_L, ARM_R), xf=xf, wear=[beret])
    body = easel + body
    over = overlay(face("open", "cat", look=(4, 0)), xf=xf,
                   props_front=palette + [ol([arm(44, 190, -20)]), brush, ol([arm(166, 178, 30)])])
    pair("art1", "The cell painting at an easel", body, over)


def art2():
    # singing, notes floating up
    body = creature(arms=(ARM_L, (200, 124, 55)))
    over = overlay(face("happy", "sing"),
                   props_front=[note(30, 110, 1.0, LILAC), note(196, 60, 1.1, SKY, rot=10, double=True),
                                note(58, 56, 0.8, PINK, rot=-20), sparkle(220, 120, 7)])
    pair("art2", "The cell singing", body, over)


def art3():
    # playing a toy piano
    keys = []
    x0, w = 54, 132
    for i in range(8):
        keys.append(rect(x0 + i * w / 8, 184, w / 8, 22, WHITE, stroke=OL, stroke_width=2.5))
    for i in (1, 2, 4, 5, 6):
        keys.append(rect(x0 + i * w / 8 - 5, 184, 10, 13, EYE, rx=2))
    piano = [ol([path("M38 176 L202 176 Q210 176 210 184 L210 214 Q210 222 202 222 L38 222 Q30 222 30 214 "
                      "L30 184 Q30 176 38 176 Z", fill=PEACH)])] + keys + \
            [path("M40 232 L40 222 M200 232 L200 222", stroke=OL, stroke_width=6, stroke_linecap="round"),
             circle(48, 213, 3, PEACH_DK), circle(192, 213, 3, PEACH_DK)]
    body = creature(arms=(), shadow=(120, 232, 90))
    over = overlay(face("closed", "grin"),
                   props_front=piano + [ol([arm(80, 190, -80), arm(156, 188, 80)])]
                   + [note(30, 130, 0.9, SKY), note(196, 84, 1.0, LILAC, double=True), note(214, 150, 0.7, PINK)])
    pair("art3", "The cell playing a little piano", body, over)


def art4():
    # admiring a framed picture
    defs = [lin_grad("picSky", 0, 36, 0, 120, [(0, SKY), (100, "#eaf6fd")])]
    frame = [ol([rect(2, 28, 108, 98, BUTTER_DK, rx=6), rect(14, 40, 84, 74, "url(#picSky)", rx=2)]),
             circle(76, 60, 9, WHITE),
             path("M14 100 Q40 74 62 94 Q78 80 98 96 L98 114 L14 114 Z", fill=LEAF),
             path("M20 34 L24 30 M56 32 L56 26 M92 34 L88 30", stroke=WHITE, stroke_width=3, stroke_linecap="round"),
             path("M56 28 L56 6", stroke=OL, stroke_width=3, stroke_linecap="round", stroke_opacity=0.6),
             circle(56, 6, 4, OL, fill_opacity=0.6)]
    xf = "translate(26 0)"
    body = creature(arms=(), xf=xf)
    body = frame + body
    over = overlay(face("sparkle", "o", look=(-4, -3), cheek_a=0.75), xf=xf,
                   hands=[(108, 196, -60), (132, 196, 60)],
                   props_front=[sparkle(112, 26, 8), sparkle(18, 142, 7, fill=PINK), heart(222, 100, 0.9)])
    pair("art4", "The cell admiring a framed picture", body, over, defs_body=defs)


def art5():
    # dancing: tilted, one foot up, arms up
    xf = "rotate(-10 120 217)"
    body = creature(arms=((40, 150, -40), (186, 108, 55)), feet=((92, 215, 0), (160, 196, -40)),
                    xf=xf, shadow=(112, 226, 54))
    over = overlay(face("happy", "grin"), xf=xf,
                   props_front=[motion("M206 158 Q224 176 214 200", w=3.5), motion("M20 120 Q8 140 16 160", w=3.5),
                                note(210, 60, 0.9, LILAC), note(30, 70, 0.8, SKY, rot=-20),
                                sparkle(46, 30, 7), sparkle(224, 110, 6, fill=PINK)])
    pair("art5", "The cell dancing", body, over)


# -------------------------------------------------------------- outside

def outside1():
    # ready to go out, a little backpack
    pack = [ol([rect(150, 92, 62, 96, PEACH, rx=22), rect(158, 132, 46, 40, PEACH_DK, rx=12)])]
    straps = []
    for d in ("M66 108 Q56 140 60 178", "M174 108 Q184 140 180 178"):
        straps += [path(d, stroke=OL, stroke_width=11, stroke_linecap="round"),
                   path(d, stroke=PEACH_DK, stroke_width=4, stroke_linecap="round")]
    straps += [ol([rect(54, 150, 14, 10, BUTTER, rx=3), rect(174, 150, 14, 10, BUTTER, rx=3)], w=3)]
    body = creature(arms=(ARM_L, (200, 124, 55)), wear_back=pack, wear=straps)
    over = overlay(face("open", "grin"),
                   props_front=[sparkle(30, 100, 8), motion("M212 92 Q224 106 224 124", w=3.5)])
    pair("outside1", "The cell ready to head outside with a backpack", body, over)


def all_out():
    for f in (gym1, gym2, gym3, gym4, gym5, study1, study2, study3, study4, study5,
              play1, play2, play3, play4, play5, art1, art2, art3, art4, art5, outside1):
        f()


if __name__ == "__main__":
    all_out()
