"""Stat icons (64x64), button icons (96x96 / 64x64) and the done mark."""
import math
from common import *
from props import sparkle, star5, bubble, heart

CHECK = "#6cc79a"


def icon(name, size, title, body, defs=()):
    svg(name, size, size, title, list(defs), body)


def shine(x, y, rx, ry, rot=-35):
    return ellipse(x, y, rx, ry, WHITE, fill_opacity=0.85, transform=f"rotate({rot} {x} {y})")


# ------------------------------------------------------------- 64 stat icons (drawn on 96, scaled)
# Each symbol is drawn on a 96 grid and scaled into 64 so the outline stays ~3px.

def scaled(parts, size):
    s = size / 96
    return g(parts, transform=f"scale({fmt(s)})") if size != 96 else g(parts)


def rice_ball():
    return [ol([path("M48 12 Q58 12 68 30 L84 60 Q92 78 76 84 L20 84 Q4 78 12 60 L28 30 Q38 12 48 12 Z", fill=WHITE),
                rect(30, 58, 36, 28, "#4f4657", rx=4)], w=4.5),
            rect(34, 62, 10, 20, "#6b6175", rx=2),
            ellipse(64, 40, 3, 2, CREAM_DK), ellipse(40, 42, 3, 2, CREAM_DK), ellipse(52, 30, 3, 2, CREAM_DK),
            shine(30, 44, 6, 3.5, rot=-60)]


def moon_cloud():
    return [ol([path("M60 12 A30 30 0 1 0 86 58 A24 24 0 1 1 60 12 Z", fill=BUTTER)], w=4.5),
            ol([path("M18 78 Q8 78 8 68 Q8 56 22 56 Q26 42 42 44 Q54 36 64 48 Q78 48 78 62 Q86 66 84 74 "
                     "Q82 80 74 80 L20 80 Z", fill=LILAC)], w=4.5),
            shine(30, 60, 6, 3.5), sparkle(82, 20, 7, fill=WHITE, w=3)]


def bubbles_icon():
    return bubble(40, 54, 26, w=4.5) + bubble(72, 30, 15, w=4) + bubble(76, 72, 10, w=3.5)


def dumbbell(rot=-30):
    return [g([ol([rect(-30, -6, 60, 12, "#b7aebd", rx=5),
                   rect(-46, -24, 18, 48, LILAC, rx=7), rect(28, -24, 18, 48, LILAC, rx=7),
                   rect(-30, -16, 10, 32, LILAC_DK, rx=4), rect(20, -16, 10, 32, LILAC_DK, rx=4)], w=4.5),
               rect(-42, -18, 5, 20, WHITE, rx=2.5, fill_opacity=0.7), rect(32, -18, 5, 20, WHITE, rx=2.5, fill_opacity=0.7)],
              transform=f"translate(48 50) rotate({rot})")]


def bulb_icon():
    return [ol([path("M34 66 Q20 56 20 40 A28 28 0 0 1 76 40 Q76 56 62 66 Z", fill=BUTTER),
                rect(33, 66, 30, 10, "#c7c0cc", rx=3), rect(36, 76, 24, 9, "#b7aebd", rx=4)], w=4.5),
            path("M40 52 Q44 44 48 52 Q52 44 56 52", stroke=BUTTER_DK, stroke_width=3.5, stroke_linecap="round",
                 stroke_linejoin="round"),
            path("M30 36 A18 18 0 0 1 42 22", stroke=WHITE, stroke_width=5, stroke_linecap="round"),
            path("M48 4 L48 -2 M84 20 L90 16 M12 20 L6 16", stroke=BUTTER_DK, stroke_width=4, stroke_linecap="round",
                 transform="translate(0 4)")]


def charm_star():
    return [star5(48, 50, 38, fill=PINK, w=4.5, inner=0.52),
            path("M36 34 Q40 28 46 26", stroke=WHITE, stroke_width=4.5, stroke_linecap="round"),
            sparkle(84, 16, 9, fill=BUTTER, w=3), sparkle(14, 82, 7, fill=BUTTER, w=3)]


def music_note():
    return [ol([ellipse(30, 72, 16, 12, LILAC, transform="rotate(-22 30 72)"),
                ellipse(72, 62, 16, 12, LILAC, transform="rotate(-22 72 62)"),
                path("M44 68 L44 22 L86 12 L86 58", stroke=OL, stroke_width=5),
                path("M44 22 L86 12 L86 26 L44 36 Z", fill=LILAC_DK)], w=4.5),
            shine(24, 68, 5, 3), shine(66, 58, 5, 3)]


def stat_icons():
    for name, title, parts in [
        ("ui_1_2", "Hunger: a rice ball", rice_ball()),
        ("ui_1_3", "Stress: a sleepy moon and cloud", moon_cloud()),
        ("ui_1_4", "Dirt: soap bubbles", bubbles_icon()),
        ("ui_1_5", "Power: a dumbbell", dumbbell()),
        ("ui_1_6", "Intelligence: a light bulb", bulb_icon()),
        ("ui_1_7", "Charm: a sparkly star", charm_star()),
        ("ui_1_8", "Sensitivity: music notes", music_note()),
    ]:
        icon(name, 64, f"Stat icon, {title}", [scaled(parts, 64)])


# ------------------------------------------------------------------ buttons (96)

def food():
    return [ol([path("M62 10 L44 40", stroke=OL, stroke_width=9), path("M78 14 L52 42", stroke=OL, stroke_width=9)]),
            path("M62 10 L44 40", stroke=WOOD, stroke_width=4, stroke_linecap="round"),
            path("M78 14 L52 42", stroke=WOOD, stroke_width=4, stroke_linecap="round"),
            ol([path("M12 50 Q48 42 84 50 Q82 86 48 86 Q14 86 12 50 Z", fill=PEACH),
                path("M16 50 Q20 32 36 34 Q46 24 58 30 Q74 28 80 50 Q48 58 16 50 Z", fill=WHITE)], w=4.5),
            path("M16 62 Q48 70 80 62", stroke=PEACH_DK, stroke_width=5, stroke_linecap="round"),
            circle(34, 76, 3.5, PEACH_DK), circle(48, 78, 3.5, PEACH_DK), circle(62, 76, 3.5, PEACH_DK),
            ellipse(36, 42, 3.5, 2, CREAM_DK), ellipse(56, 38, 3.5, 2, CREAM_DK), ellipse(66, 46, 3.5, 2, CREAM_DK)]


def zee(x, y, s, fill):
    d = f"M{x} {y} L{x+s} {y} L{x} {y+s} L{x+s} {y+s}"
    return [path(d, stroke=OL, stroke_width=s * 0.4 + 4.5, stroke_linejoin="round", stroke_linecap="round"),
            path(d, stroke=fill, stroke_width=s * 0.4, stroke_linejoin="round", stroke_linecap="round")]


def sleep():
    return [ol([path("M50 14 A36 36 0 1 0 84 66 A28 28 0 1 1 50 14 Z", fill=BUTTER)], w=4.5),
            path("M24 52 Q30 58 36 52", stroke=OL, stroke_width=4, stroke_linecap="round"),
            ellipse(24, 64, 6, 4, ROSE, fill_opacity=0.7),
            path("M20 34 A24 24 0 0 1 34 18", stroke=WHITE, stroke_width=5, stroke_linecap="round")] \
        + zee(62, 14, 12, LILAC) + zee(78, 34, 9, SKY) + [sparkle(70, 80, 6, fill=WHITE, w=3)]


def wash():
    return [ol([rect(14, 46, 56, 36, PINK, rx=14)], w=4.5),
            rect(22, 52, 30, 8, WHITE, rx=4, fill_opacity=0.7)] \
        + bubble(66, 34, 18, w=4) + bubble(34, 26, 12, w=3.5) + bubble(82, 66, 10, w=3.5) + bubble(58, 8 + 6, 6, w=3)


def rest():
    return [ol([path("M70 44 Q88 42 88 56 Q88 70 70 68", stroke=OL, stroke_width=13),
                path("M70 44 Q88 42 88 56 Q88 70 70 68", stroke=CREAM, stroke_width=5)], w=4.5),
            ol([path("M14 40 L76 40 Q76 84 45 84 Q14 84 14 40 Z", fill=CREAM),
                ellipse(45, 41, 31, 6, "#d9a27e"), ellipse(45, 86, 38, 6, PEACH)], w=4.5),
            path("M18 60 Q45 68 72 60", stroke=LEAF, stroke_width=6, stroke_linecap="round"),
            heart(46, 18, 0.85, fill=PINK, w=3.5),
            path("M28 30 q-5 -6 0 -12 t0 -12", stroke=OL, stroke_width=3.5, stroke_linecap="round", stroke_opacity=0.5),
            path("M64 30 q-5 -6 0 -12 t0 -12", stroke=OL, stroke_width=3.5, stroke_linecap="round", stroke_opacity=0.5)]


def shoe():
    return [ol([path("M10 64 L12 36 Q12 28 20 28 L34 28 Q38 40 50 42 L70 46 Q88 50 88 66 L88 70 L10 70 Z", fill=CORAL),
                path("M8 68 L90 68 Q90 82 78 82 L18 82 Q8 82 8 68 Z", fill=WHITE),
                path("M40 44 L36 56 M50 46 L46 58 M60 48 L56 60", stroke=WHITE, stroke_width=4)], w=4.5),
            path("M14 36 L32 36", stroke=WHITE, stroke_width=4, stroke_linecap="round", stroke_opacity=0.7),
            path("M66 78 L82 78", stroke=CREAM_DK, stroke_width=3, stroke_linecap="round"),
            path("M80 30 L90 22 M84 40 L94 38 M72 24 L76 14", stroke=OL, stroke_width=3.5, stroke_linecap="round",
                 stroke_opacity=0.5)]


def house(moon=False):
    out = [ol([path("M18 46 L18 84 L78 84 L78 46", fill=CREAM),
               path("M8 50 L48 14 L88 50 Q90 54 86 56 L80 56 L48 28 L16 56 L10 56 Q6 54 8 50 Z", fill=CORAL),
               rect(40, 58, 18, 26, WOOD_DK, rx=6), rect(62, 6 + 20, 10, 16, WOOD_DK, rx=2),
               rect(24, 60, 12, 12, SKY if not moon else BUTTER, rx=3)], w=4.5),
           circle(53, 72, 2.2, OL)]
    return out


def dayend():
    return [ol([path("M70 6 A20 20 0 1 0 90 34 A15 15 0 1 1 70 6 Z", fill=BUTTER)], w=4),
            sparkle(20, 18, 7, fill=WHITE, w=3), sparkle(42, 8, 5, fill=BUTTER, w=2.5)] \
        + [g(house(moon=True), transform="translate(6 18) scale(0.82)")]


def gym():
    return [g(dumbbell(-30), transform="translate(4 6) scale(0.9)"),
            path("M12 30 Q16 16 30 10", stroke=OL, stroke_width=4, stroke_linecap="round", stroke_opacity=0.5),
            path("M66 88 Q80 84 86 70", stroke=OL, stroke_width=4, stroke_linecap="round", stroke_opacity=0.5),
            sparkle(84, 16, 8, fill=BUTTER, w=3)]


def study():
    return [ol([path("M48 28 Q30 18 10 22 L10 78 Q30 74 48 84 Q66 74 86 78 L86 22 Q66 18 48 28 Z", fill=SKY),
                path("M48 30 Q32 20 16 24 L16 72 Q32 70 48 78 Z", fill=CREAM),
                path("M48 30 Q64 20 80 24 L80 72 Q64 70 48 78 Z", fill=CREAM)], w=4.5),
            path("M22 38 Q32 34 42 40 M22 50 Q32 46 42 52 M54 40 Q64 34 74 38 M54 52 Q64 46 74 50",
                 stroke=CREAM_DK, stroke_width=3.5, stroke_linecap="round"),
            g([ol([path("M0 0 L12 -6 L56 -6 Q62 -6 62 0 Q62 6 56 6 L12 6 Z", fill=BUTTER),
                   path("M50 -6 L50 6", stroke=OL, stroke_width=3),
                   path("M50 -6 L56 -6 Q62 -6 62 0 Q62 6 56 6 L50 6 Z", fill=PINK),
                   path("M0 0 L12 -6 L12 6 Z", fill=CREAM)], w=3.5)],
              transform="translate(52 74) rotate(-50)")]


def ball():
    r, x, y = 38, 48, 50
    return [ol([circle(x, y, r, WHITE)], w=4.5),
            path(f"M{x} {y-r+2} Q{x-r*0.75} {y} {x} {y+r-2} Q{x-r*0.25} {y} {x} {y-r+2} Z", fill=CORAL),
            path(f"M{x} {y-r+2} Q{x+r*0.75} {y} {x} {y+r-2} Q{x+r*0.25} {y} {x} {y-r+2} Z", fill=SKY_DK),
            path(f"M{x-r+3} {y} Q{x-r*0.6} {y-r*0.75} {x-r*0.15} {y-r+2}", stroke=BUTTER_DK, stroke_width=r * 0.3),
            path(f"M{x+r-3} {y} Q{x+r*0.6} {y-r*0.75} {x+r*0.15} {y-r+2}", stroke=LEAF, stroke_width=r * 0.3),
            circle(x, y, r, "none", stroke=OL, stroke_width=4.5),
            circle(x, y - 2, 6, WHITE, stroke=OL, stroke_width=3),
            shine(30, 30, 7, 4)]


def art():
    return [ol([path("M46 10 Q86 10 88 44 Q90 64 74 62 Q62 60 62 72 Q62 88 44 86 Q10 82 8 50 Q6 12 46 10 Z", fill=CREAM)],
               w=4.5),
            circle(30, 40, 7, CORAL, stroke=OL, stroke_width=3), circle(46, 26, 7, SKY_DK, stroke=OL, stroke_width=3),
            circle(66, 30, 7, BUTTER_DK, stroke=OL, stroke_width=3), circle(30, 62, 7, LEAF, stroke=OL, stroke_width=3),
            ellipse(48, 54, 8, 6, WHITE, fill_opacity=0.0),
            g([ol([rect(-4, -30, 8, 44, WOOD_DK, rx=3), rect(-5, 12, 10, 8, "#c7c0cc", rx=2),
                   path("M-5 20 Q-6 32 0 40 Q6 32 5 20 Z", fill=LILAC_DK)], w=3.5)],
              transform="translate(74 60) rotate(35)")]


def gear():
    n, ro, ri = 8, 40, 30
    pts = []
    for i in range(n * 4):
        a = math.radians(i * 360 / (n * 4) - 6)
        r = ro if (i % 4) in (0, 1) else ri
        pts.append(f"{fmt(48 + r*math.cos(a))},{fmt(48 + r*math.sin(a))}")
    return [ol([el("polygon", points=" ".join(pts), fill=LILAC), circle(48, 48, 13, WHITE)], w=4.5),
            path("M30 30 A26 26 0 0 1 44 23", stroke=WHITE, stroke_width=4.5, stroke_linecap="round", stroke_opacity=0.8)]


def album():
    return [ol([rect(12, 10, 70, 80, PEACH_DK, rx=8), rect(18, 10, 66, 76, PEACH, rx=8)], w=4.5),
            path("M26 12 L26 84", stroke=PEACH_DK, stroke_width=4),
            ol([rect(36, 24, 40, 40, WHITE, rx=3, transform="rotate(6 56 44)")], w=3.5),
            rect(41, 28, 30, 24, SKY, rx=2, transform="rotate(6 56 44)"),
            path("M41 48 Q50 40 58 48 Q64 42 71 48 L71 52 L41 52 Z", fill=LEAF, transform="rotate(6 56 44)"),
            circle(64, 35, 4, BUTTER, transform="rotate(6 56 44)"),
            heart(48, 76, 0.6, fill=PINK, w=3)]


def rosette():
    # a scalloped award rosette
    pts = []
    n = 14
    for i in range(n * 2):
        a = math.radians(i * 180 / n - 90)
        r = 34 if i % 2 == 0 else 29
        pts.append(f"{fmt(48 + r*math.cos(a))},{fmt(40 + r*math.sin(a))}")
    return [ol([path("M32 56 L18 90 L30 86 L36 96 L48 66 Z", fill=SKY_DK),
                path("M64 56 L78 90 L66 86 L60 96 L48 66 Z", fill=SKY_DK)], w=4),
            ol([el("polygon", points=" ".join(pts), fill=BUTTER)], w=4.5),
            ol([circle(48, 40, 20, PINK)], w=4),
            star5(48, 41, 12, fill=WHITE, w=3),
            path("M34 28 A16 16 0 0 1 44 22", stroke=WHITE, stroke_width=4, stroke_linecap="round")]


def heart_icon():
    return [ol([path("M48 86 C12 62 6 40 14 26 C22 12 42 12 48 30 C54 12 74 12 82 26 C90 40 84 62 48 86 Z",
                     fill=CORAL)], w=5),
            path("M24 32 Q28 22 38 24", stroke=WHITE, stroke_width=6, stroke_linecap="round")]


def clock():
    out = [ol([circle(48, 52, 38, CREAM), rect(40, 4, 16, 10, PEACH_DK, rx=3)], w=5),
           circle(48, 52, 30, "none", stroke=SKY, stroke_width=5)]
    for k in range(4):
        a = math.radians(k * 90)
        out.append(path(f"M{fmt(48+24*math.sin(a))} {fmt(52-24*math.cos(a))} L{fmt(48+19*math.sin(a))} {fmt(52-19*math.cos(a))}",
                        stroke=OL, stroke_width=4, stroke_linecap="round"))
    out += [path("M48 52 L48 34 M48 52 L62 58", stroke=OL, stroke_width=5, stroke_linecap="round"),
            circle(48, 52, 4.5, CORAL)]
    return out


def calendar():
    out = [ol([rect(10, 18, 76, 70, WHITE, rx=10), path("M10 40 L10 28 Q10 18 20 18 L76 18 Q86 18 86 28 L86 40 Z",
                                                           fill=CORAL)], w=5),
           ol([rect(26, 8, 8, 20, "#c7c0cc", rx=4), rect(62, 8, 8, 20, "#c7c0cc", rx=4)], w=4)]
    for r in range(3):
        for c in range(4):
            x, y = 24 + c * 16, 52 + r * 12
            fill = LEAF if (r, c) == (1, 2) else CREAM_DK
            out.append(rect(x - 5, y - 4, 10, 8, fill, rx=2.5))
    return out


def sprout_icon():
    return [ol([path("M14 84 Q48 62 82 84 Z", fill=WOOD)], w=5),
            path("M48 76 C47 62 47 50 49 40", stroke=OL, stroke_width=11, stroke_linecap="round"),
            path("M48 76 C47 62 47 50 49 40", stroke=LEAF, stroke_width=4.5, stroke_linecap="round"),
            ol([path("M49 42 C38 26 20 20 8 28 C16 44 36 48 49 42 Z", fill=LEAF),
                path("M49 42 C58 22 78 12 92 18 C88 38 66 48 49 42 Z", fill=LEAF)], w=5),
            path("M44 38 C34 32 24 30 16 30", stroke=LEAF_LT, stroke_width=3.5, stroke_linecap="round"),
            path("M54 36 C64 28 74 24 84 22", stroke=LEAF_LT, stroke_width=3.5, stroke_linecap="round"),
            ol([path("M72 84 C72 78 72 74 74 70 M74 70 C68 62 60 62 58 66 C62 72 70 72 74 70 Z M74 70 C78 62 86 60 90 62 "
                     "C88 70 80 72 74 70 Z", fill=LEAF_LT)], w=3.5)]


def done_mark():
    return [circle(48, 48, 42, WHITE, fill_opacity=0.6, stroke=CHECK, stroke_width=6, stroke_opacity=0.9),
            circle(48, 48, 33, "none", stroke=CHECK, stroke_width=3, stroke_dasharray="6 6", stroke_opacity=0.7),
            path("M26 50 L42 66 L72 32", stroke=OL, stroke_width=17, stroke_linecap="round", stroke_linejoin="round"),
            path("M26 50 L42 66 L72 32", stroke=CHECK, stroke_width=9, stroke_linecap="round", stroke_linejoin="round"),
            path("M28 49 L33 54", stroke=WHITE, stroke_width=3, stroke_linecap="round", stroke_opacity=0.7)]


def button_icons():
    for name, size, title, parts in [
        ("icon_food", 96, "Feed: a bowl of rice with chopsticks", food()),
        ("icon_sleep", 96, "Sleep: a sleepy moon", sleep()),
        ("icon_wash", 96, "Wash: soap and bubbles", wash()),
        ("icon_rest", 96, "Rest: a cup of tea", rest()),
        ("icon_out", 96, "Go out: a sneaker", shoe()),
        ("icon_home", 96, "Home: a little house", house()),
        ("icon_gym", 96, "Gym: a dumbbell", gym()),
        ("icon_study", 96, "Study: a book and pencil", study()),
        ("icon_play", 96, "Play: a beach ball", ball()),
        ("icon_art", 96, "Culture: a palette and brush", art()),
        ("icon_options", 96, "Options: a gear", gear()),
        ("icon_album", 96, "Album: a photo book", album()),
        ("icon_ending", 96, "Ending: an award rosette", rosette()),
        ("icon_dayend", 96, "End of the week: the moon over home", dayend()),
        ("icon_heart", 64, "Life: a heart", heart_icon()),
        ("icon_clock", 64, "Clock", clock()),
        ("icon_day", 64, "Days: a calendar", calendar()),
        ("icon_gen", 64, "Generation: a sprout", sprout_icon()),
        ("done_mark", 96, "Done stamp shown over a used home action button", done_mark()),
    ]:
        icon(name, size, f"Icon, {title}", [scaled(parts, size)])


if __name__ == "__main__":
    stat_icons()
    button_icons()
