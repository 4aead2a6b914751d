"""Prologue panels story1..story8 (320x320): how the little cell came to live with the player.
Part 1 (story1-4): a falling star, a cell alone in the rain, found under an umbrella, carried
home in a basket. Part 2 (story5-8): warming up at home, the first bowl of rice, the first night,
the first morning together. Each panel is one picture with its own frame; the creature is the
same design as in every pose, drawn smaller."""
from common import *
from creature import body_defs, creature, face, overlay, arm, ARM_L, ARM_R
from props import sparkle, heart, star5, zee, steam, sweat, bubble
from backgrounds import cloud, flower, tuft, soft, house

S = 320
FRAME_R = 30


def cell(fx, fy, s, eyes="open", mouth="smile", brow=None, arms=(ARM_L, ARM_R), hands=(), wear=(),
         wear_back=(), front=(), look=(0, 0), big_cheeks=False, shadow=True):
    """The whole cell (body and face) with its feet at (fx, fy), scaled by s."""
    body = creature(arms=arms, wear=wear, wear_back=wear_back, shadow=(120, 226, 60) if shadow else None)
    over = overlay(face(eyes, mouth, brow=brow, look=look, big_cheeks=big_cheeks), hands=hands,
                   props_front=list(front))
    return g(body + over, transform=f"translate({fmt(fx - 120 * s)} {fmt(fy - 225 * s)}) scale({fmt(s)})")


def frame():
    """The panel's frame: a cream border with the dark outline, drawn over the scene's edges."""
    return [comment("frame"),
            rect(4, 4, S - 8, S - 8, "none", rx=FRAME_R, stroke=CREAM, stroke_width=10),
            rect(0.5, 0.5, S - 1, S - 1, "none", rx=FRAME_R + 2, stroke=OL, stroke_width=3, stroke_opacity=0.5),
            rect(9, 9, S - 18, S - 18, "none", rx=FRAME_R - 6, stroke=OL, stroke_width=3)]


def sky_rect(id_):
    return rect(9, 9, S - 18, S - 18, f"url(#{id_})", rx=FRAME_R - 6)


def ground(y, fill, id_=None):
    """A soft hill across the panel, kept inside the frame's rounded corners."""
    d = (f"M9 {y} Q90 {y-22} 170 {y-6} Q250 {y+8} 311 {y-14} L311 {S-9-FRAME_R+6} "
         f"Q311 {S-9} {S-9-FRAME_R+6} {S-9} L{9+FRAME_R-6} {S-9} Q9 {S-9} 9 {S-9-FRAME_R+6} Z")
    return soft([path(d, fill=fill)])


def panel(name, title, defs, scene):
    svg(name, S, S, f"Prologue panel: {title}", body_defs() + list(defs), list(scene) + frame())


def raindrops(pts, a=0.6):
    return [path(f"M{x} {y} l-4 12", stroke=WHITE, stroke_width=3, stroke_linecap="round", stroke_opacity=a)
            for x, y in pts]


RAIN = [(40, 40), (90, 60), (140, 30), (190, 70), (250, 40), (290, 80), (60, 110), (120, 130),
        (230, 120), (280, 150), (30, 170), (170, 110), (100, 190), (260, 200), (210, 170)]


def story1():
    # a starry night; a star falls into the park beside the houses
    defs = [lin_grad("s1sky", 0, 0, 0, 320, [(0, "#8f8bd0"), (60, LILAC_DK), (100, LILAC)])]
    streak = [path("M86 50 Q150 80 196 170", stroke=BUTTER, stroke_width=10, stroke_linecap="round",
                   stroke_opacity=0.35),
              path("M110 66 Q160 96 196 170", stroke=BUTTER, stroke_width=5, stroke_linecap="round",
                   stroke_opacity=0.8)]
    scene = [sky_rect("s1sky"),
             ol([path("M270 40 A20 20 0 1 1 250 16 A15 15 0 1 0 270 40 Z", fill=BUTTER)], w=3)]
    for x, y, r in [(40, 40, 6), (150, 30, 5), (210, 60, 7), (60, 110, 4), (290, 110, 5), (130, 130, 4)]:
        scene.append(sparkle(x, y, r, fill=CREAM, w=2.5))
    scene += streak
    scene += [ground(238, "#9ad9bb"),
              house(64, 232, CREAM, CORAL, 1.1), house(262, 236, PEACH, LILAC_DK, 0.9),
              soft([rect(72, 212, 11, 11, BUTTER, rx=2)]),
              # the glow where the star lands
              circle(200, 232, 34, BUTTER, fill_opacity=0.35), circle(200, 232, 20, BUTTER, fill_opacity=0.6),
              star5(200, 228, 12, fill=BUTTER, w=3)]
    scene += [tuft(140, 268, c=LEAF_LT), tuft(250, 280, c=LEAF_LT), tuft(40, 285, c=LEAF_LT)]
    panel("story1", "a star falls into the park one night", defs, scene)


def big_leaf(x, y, s=1.0):
    """A broad leaf held up like a roof, its stem to the ground."""
    return ol([path("M0 0 C-50 -40 -110 -20 -120 20 C-80 10 -40 14 0 0 Z", fill=LEAF),
               path("M0 0 C40 -44 110 -30 118 16 C80 6 40 12 0 0 Z", fill=LEAF),
               path("M0 0 L2 110", stroke=OL, stroke_width=9),
               path("M0 0 L2 110", stroke=LEAF, stroke_width=3.5)], w=3.5,
              transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})")


def story2():
    # rain in the park: under a big leaf, a tiny cell is shivering
    defs = [lin_grad("s2sky", 0, 0, 0, 320, [(0, SKY_DK), (100, "#cfe6f2")])]
    scene = [sky_rect("s2sky"), cloud(80, 50, 0.9, a=0.8), cloud(240, 36, 1.0, a=0.8)]
    # no rain under the leaf
    scene += raindrops([(x, y) for x, y in RAIN if y < 115 or x < 55 or x > 285])
    scene += [ground(250, "#9ad9bb"),
              ellipse(90, 282, 36, 7, SKY, fill_opacity=0.8), ellipse(250, 290, 28, 6, SKY, fill_opacity=0.8),
              big_leaf(170, 150, 0.95),
              cell(140, 262, 0.42, eyes="tired", mouth="wavy", brow="worried",
                   arms=((54, 176, -50), (186, 176, 50)),
                   front=[sweat(206, 104, 1.2), sweat(36, 132, 0.9)]),
              tuft(60, 262), tuft(280, 272), tuft(120, 292)]
    panel("story2", "a tiny cell alone in the rain", defs, scene)


def umbrella(cx, cy, r=120):
    """Seen from below the rim: a coral canopy with a handle going out of the picture."""
    canopy = (f"M{cx-r} {cy} Q{cx-r} {cy-r*0.8} {cx} {cy-r*0.85} Q{cx+r} {cy-r*0.8} {cx+r} {cy} "
              f"Q{cx+r*0.75} {cy-16} {cx+r*0.5} {cy} Q{cx+r*0.25} {cy-16} {cx} {cy} "
              f"Q{cx-r*0.25} {cy-16} {cx-r*0.5} {cy} Q{cx-r*0.75} {cy-16} {cx-r} {cy} Z")
    return [ol([path(canopy, fill=CORAL)], w=3.5),
            path(f"M{cx-r*0.5} {cy-4} Q{cx-r*0.3} {cy-r*0.6} {cx} {cy-r*0.82}", stroke=WHITE,
                 stroke_width=4, stroke_opacity=0.5, stroke_linecap="round"),
            path(f"M{cx} {cy-r*0.85} L{cx} {cy-r*0.85-14}", stroke=OL, stroke_width=5, stroke_linecap="round"),
            ol([path(f"M{cx} {cy-r*0.85} L{cx+90} {cy+210}", stroke=OL, stroke_width=9),
                path(f"M{cx} {cy-r*0.85} L{cx+90} {cy+210}", stroke=WOOD_DK, stroke_width=4)], w=3)]


def story3():
    # someone holds an umbrella over it: it looks up with shining eyes
    defs = [lin_grad("s3sky", 0, 0, 0, 320, [(0, SKY_DK), (100, "#d8ecf6")])]
    scene = [sky_rect("s3sky")]
    scene += raindrops([(x, y) for x, y in RAIN if x < 40 or x > 290 or y < 60])
    scene += [ground(250, "#9ad9bb"),
              ellipse(60, 284, 30, 6, SKY, fill_opacity=0.8)]
    scene += umbrella(168, 120, 126)
    scene += [circle(150, 220, 60, BUTTER, fill_opacity=0.22),
              cell(150, 266, 0.5, eyes="sparkle", mouth="o", brow="raised", look=(0, -3),
                   arms=((50, 150, -60), (190, 150, 60)),
                   front=[sparkle(40, 70, 12), sparkle(206, 84, 9, fill=PINK)]),
              tuft(40, 262), tuft(270, 268), heart(252, 226, 1.0)]
    panel("story3", "found: it looks up at you", defs, scene)


def basket(cx, cy, w=150, h=70):
    x0 = cx - w / 2
    return [ol([path(f"M{x0} {cy} L{x0+w} {cy} L{x0+w-14} {cy+h} Q{cx} {cy+h+8} {x0+14} {cy+h} Z", fill=WOOD)], w=3.5),
            path(f"M{x0+10} {cy+24} Q{cx} {cy+32} {x0+w-10} {cy+24}", stroke=WOOD_DK, stroke_width=4, stroke_linecap="round"),
            path(f"M{x0+16} {cy+48} Q{cx} {cy+56} {x0+w-16} {cy+48}", stroke=WOOD_DK, stroke_width=4, stroke_linecap="round"),
            ol([rect(x0 - 6, cy - 8, w + 12, 16, WOOD_DK, rx=8)], w=3.5)]


def scarf(cx, cy):
    return [ol([path(f"M{cx-70} {cy-4} Q{cx} {cy+18} {cx+70} {cy-4} L{cx+70} {cy+16} Q{cx} {cy+38} {cx-70} {cy+16} Z",
                     fill=CORAL),
                path(f"M{cx+30} {cy+16} L{cx+40} {cy+56} L{cx+62} {cy+52} L{cx+54} {cy+12} Z", fill=CORAL)], w=3.5),
            path(f"M{cx-50} {cy+10} L{cx-50} {cy+22} M{cx-20} {cy+16} L{cx-20} {cy+28} M{cx+10} {cy+17} L{cx+10} {cy+29}",
                 stroke=WHITE, stroke_width=3, stroke_opacity=0.6, stroke_linecap="round")]


def story4():
    # carried home in a basket, wrapped in a scarf; the window of home is lit
    defs = [lin_grad("s4sky", 0, 0, 0, 320, [(0, "#8f8bd0"), (100, LILAC)])]
    scene = [sky_rect("s4sky")]
    for x, y, r in [(50, 40, 6), (120, 70, 4), (200, 36, 5), (280, 60, 6), (250, 110, 4)]:
        scene.append(sparkle(x, y, r, fill=CREAM, w=2.5))
    scene += [ground(210, "#9ad9bb"),
              soft([path("M150 212 Q190 240 170 311 L230 311 Q240 250 190 210 Z", fill=CREAM_DK)]),
              house(262, 196, CREAM, CORAL, 1.3),
              circle(279, 177, 16, BUTTER, fill_opacity=0.5),
              soft([rect(273, 171, 13, 13, BUTTER, rx=2)])]
    scene += [cell(110, 226, 0.52, eyes="happy", mouth="cat", arms=((60, 170, -30), (180, 170, 30)))]
    scene += scarf(110, 204) + basket(110, 224)
    scene += [heart(50, 130, 1.2), heart(176, 104, 0.9), sparkle(196, 150, 8)]
    panel("story4", "carried home in a basket", defs, scene)


def room(defs_id):
    """A warm wall, a window at the back, the floor."""
    return [sky_rect(defs_id),
            soft([rect(9, 236, S - 18, 75, WOOD, rx=0)]),
            path(f"M9 236 L311 236", stroke=OL, stroke_width=3, stroke_opacity=0.32)]


def window(x, y, w, h, night=True):
    glass = "#8f8bd0" if night else SKY
    out = [soft([rect(x, y, w, h, CREAM, rx=12), rect(x + 10, y + 10, w - 20, h - 20, glass, rx=6)]),
           path(f"M{x+w/2} {y+10} L{x+w/2} {y+h-10} M{x+10} {y+h/2} L{x+w-10} {y+h/2}", stroke=CREAM, stroke_width=6)]
    if night:
        out += [sparkle(x + 26, y + 26, 5, fill=CREAM, w=2), sparkle(x + w - 24, y + h - 30, 4, fill=CREAM, w=2),
                ol([path(f"M{x+w-20} {y+34} A10 10 0 1 1 {x+w-30} {y+20} A8 8 0 1 0 {x+w-20} {y+34} Z", fill=BUTTER)], w=2.5)]
    return out


def story5():
    # at home by the window, wrapped in a towel, warm milk beside it
    defs = [lin_grad("s5wall", 0, 0, 0, 240, [(0, "#fff4e6"), (100, "#ffe2d0")])]
    scene = room("s5wall") + window(186, 40, 104, 104)
    scene += [ol([path("M30 268 Q28 246 70 244 L190 244 Q232 246 230 268 Q232 290 190 290 L70 290 Q28 290 30 268 Z",
                       fill=PEACH)])]
    scene += [cell(130, 252, 0.5, eyes="happy", mouth="smile", arms=(), big_cheeks=True, shadow=False)]
    # the towel wrapped round its shoulders, one corner tucked over
    scene += [ol([path("M84 246 Q88 226 100 224 Q130 242 160 224 Q172 226 176 246 L178 270 Q130 284 82 270 Z",
                       fill=SKY),
                  path("M148 234 L170 226 L166 254 Z", fill=SKY_DK)], w=3.5),
              circle(104, 258, 2.5, WHITE), circle(128, 264, 2.5, WHITE), circle(152, 258, 2.5, WHITE)]
    cup = [ol([path("M246 232 Q262 230 262 242 Q262 254 246 252", stroke=OL, stroke_width=10),
               path("M246 232 Q262 230 262 242 Q262 254 246 252", stroke=CREAM, stroke_width=4)], w=3),
           ol([path("M212 226 L250 226 Q250 262 231 262 Q212 262 212 226 Z", fill=CREAM),
               ellipse(231, 227, 19, 4, WHITE)]),
           steam(224, 214, 26), steam(238, 212, 22)]
    scene += cup + [heart(60, 110, 1.1), sparkle(90, 70, 8)]
    panel("story5", "warming up at home", defs, scene)


def rice_bowl(cx, cy, s=1.0, full=True):
    inner = [ol([path("M-52 0 Q0 -8 52 0 Q50 35 0 35 Q-50 35 -52 0 Z", fill=CREAM)]),
             path("M-48 14 Q0 23 48 14", stroke=PEACH_DK, stroke_width=5, stroke_linecap="round")]
    if full:
        inner.insert(1, ol([path("M-47 0 Q-42 -15 -22 -13 Q-10 -21 6 -17 Q26 -21 36 -11 Q48 -10 47 0 Q0 8 -47 0 Z",
                                 fill=WHITE)]))
    return g(inner, transform=f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(s)})")


def story6():
    # the first bowl of rice, and a second one asked for
    defs = [lin_grad("s6wall", 0, 0, 0, 240, [(0, "#fff4e6"), (100, "#ffe2d0")])]
    scene = room("s6wall") + window(30, 40, 96, 96, night=False)
    scene += [soft([rect(20, 250, 280, 20, WOOD_DK, rx=8)])]
    scene += [cell(150, 236, 0.55, eyes="happy", mouth="grin", big_cheeks=True,
                   arms=(ARM_L, (199, 116, 60)))]
    scene += [rice_bowl(150, 226, 0.9)]
    scene += [rice_bowl(256, 232, 0.55, full=False), rice_bowl(256, 220, 0.55, full=False)]
    scene += [heart(232, 92, 1.0), heart(60, 170, 0.8), sparkle(216, 140, 8), sparkle(92, 196, 6, fill=PINK)]
    panel("story6", "the first bowl of rice, and then another", defs, scene)


def story7():
    # the first night: asleep under a blanket, the moon at the window
    defs = [lin_grad("s7wall", 0, 0, 0, 240, [(0, "#cdbfe8"), (100, "#e6dcf5")])]
    scene = room("s7wall") + window(200, 34, 96, 100)
    scene += [ol([path("M34 250 Q32 224 70 222 L250 222 Q288 224 286 250 L286 276 L34 276 Z", fill=CREAM_DK)], w=3.5),
              ol([rect(24, 270, 272, 16, WOOD_DK, rx=6)], w=3.5)]
    scene += [cell(110, 250, 0.5, eyes="closed", mouth="small", arms=(), shadow=False)]
    scene += [ol([path("M40 236 Q60 222 80 230 Q110 218 140 230 Q170 218 200 230 Q230 222 262 232 "
                       "L270 272 Q150 280 34 272 Z", fill=SKY)], w=3.5),
              sparkle(90, 252, 6, fill=CREAM, w=2.5), sparkle(150, 256, 6, fill=CREAM, w=2.5),
              sparkle(210, 252, 6, fill=CREAM, w=2.5)]
    scene += zee(150, 160, 12) + zee(170, 132, 16, fill=SKY) + zee(194, 100, 20)
    scene += [heart(60, 170, 0.9)]
    panel("story7", "the first night, safe and warm", defs, scene)


def sun(cx, cy, r):
    rays = [path(f"M{cx} {cy} m{fmt(0)} {fmt(-r-8)} l0 -14", stroke=BUTTER_DK, stroke_width=5, stroke_linecap="round",
                 transform=f"rotate({a} {cx} {cy})") for a in range(0, 360, 45)]
    return rays + [ol([circle(cx, cy, r, BUTTER)], w=3.5), circle(cx - r * 0.35, cy - r * 0.35, r * 0.22, WHITE, fill_opacity=0.7)]


def story8():
    # the first morning: outside in the sun, a new family
    defs = [lin_grad("s8sky", 0, 0, 0, 320, [(0, SKY), (100, "#fff5e1")])]
    scene = [sky_rect("s8sky")] + sun(240, 74, 28) + [cloud(80, 70, 0.8), cloud(190, 130, 0.5, a=0.85)]
    scene += [ground(236, "#c2ecc9"),
              flower(50, 262, PINK, 1.1), flower(270, 270, LILAC, 1.1), flower(220, 292, BUTTER, 1.0),
              tuft(90, 290), tuft(250, 250)]
    scene += [cell(160, 268, 0.62, eyes="happy", mouth="grin", arms=((48, 118, -60), (192, 118, 60)),
                   front=[sparkle(24, 70, 12), sparkle(216, 52, 9, fill=PINK), heart(210, 110, 1.1)])]
    scene += [heart(60, 200, 1.0), sparkle(100, 170, 7)]
    panel("story8", "the first morning together", defs, scene)


if __name__ == "__main__":
    for f in (story1, story2, story3, story4, story5, story6, story7, story8):
        f()
