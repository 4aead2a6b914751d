"""Shared pieces of the illustrated cards (event pictures 360x240, ending pictures 480x480).

A card is a rounded rectangle filled edge to edge: its backdrop is drawn inside the rounded shape
(no clipping in the game's rasterizer, so grounds follow the rounded corners themselves), scenery
gets the soft background outline, and the cell and the things it holds get the full outline."""
import math
from common import *
from creature import (creature, overlay, face, arm, sprout, body_shape, body_defs, BODY_D, ARM_L, ARM_R,
                      FOOT_L, FOOT_R, eye, mouth, brows)
from props import sparkle, star5, burst, bubble, zee, note, sweat, heart, motion, steam, puff
from backgrounds import soft, cloud, flower, tuft, tree


# ------------------------------------------------------------------ the card

def card_fill(W, H, fill, r):
    return rect(0, 0, W, H, fill, rx=r)


def lower(W, H, y0, fill, r, **a):
    """The part of the card below y0 (y0 above the bottom corners), rounded like the card."""
    d = (f"M0 {fmt(y0)} L{W} {fmt(y0)} L{W} {H - r} A{r} {r} 0 0 1 {W - r} {H} L{r} {H} "
         f"A{r} {r} 0 0 1 0 {H - r} Z")
    return path(d, fill=fill, **a)


def upper(W, H, y1, fill, r, **a):
    """The part of the card above y1 (y1 below the top corners)."""
    d = (f"M0 {fmt(y1)} L0 {r} A{r} {r} 0 0 1 {r} 0 L{W - r} 0 A{r} {r} 0 0 1 {W} {r} "
         f"L{W} {fmt(y1)} Z")
    return path(d, fill=fill, **a)


def hills(W, y, amp, fill, seed=0, n=3, bottom=None, **a):
    """A soft hill line across the card from y (its points stay off the rounded corners)."""
    bottom = bottom if bottom is not None else y + 80
    pts = [f"M0 {fmt(y)}"]
    step = W / n
    for i in range(n):
        x0 = i * step
        up = amp * (1 if (i + seed) % 2 == 0 else 0.55)
        pts.append(f"Q{fmt(x0 + step / 2)} {fmt(y - up)} {fmt(x0 + step)} {fmt(y + (amp * 0.15 if i % 2 else 0))}")
    pts.append(f"L{W} {fmt(bottom)} L0 {fmt(bottom)} Z")
    return path(" ".join(pts), fill=fill, **a)


def border(W, H, r, a=0.42, w=3):
    return rect(w / 2, w / 2, W - w, H - w, "none", rx=r - w / 2, stroke=OL, stroke_width=w, stroke_opacity=a)


def rays(cx, cy, r, n, fill, a=0.55, turn=0):
    """Soft light rays from a centre (wedges, every other one filled)."""
    out = []
    for i in range(n):
        a0 = math.radians(turn + i * 360 / n)
        a1 = math.radians(turn + (i + 0.5) * 360 / n)
        out.append(path(f"M{fmt(cx)} {fmt(cy)} L{fmt(cx + r * math.cos(a0))} {fmt(cy + r * math.sin(a0))} "
                        f"L{fmt(cx + r * math.cos(a1))} {fmt(cy + r * math.sin(a1))} Z", fill=fill, fill_opacity=a))
    return out


def confetti(rng, W, H, n, box=None, cols=(CORAL, BUTTER_DK, SKY_DK, LEAF, LILAC_DK, PINK), avoid=None):
    x0, y0, x1, y1 = box or (20, 20, W - 20, H - 20)
    out = []
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        if avoid and avoid[0] < x < avoid[2] and avoid[1] < y < avoid[3]:
            continue
        c = rng.choice(cols)
        if rng.random() < 0.5:
            out.append(rect(x - 3, y - 1.6, 6, 3.2, c, rx=1.4, transform=f"rotate({rng.randint(0, 180)} {fmt(x)} {fmt(y)})"))
        else:
            out.append(circle(x, y, 2.2, c))
    return out


# ------------------------------------------------------------------ the cell in a picture

def place(parts, x, y, s=1.0, rot=0):
    xf = f"translate({fmt(x)} {fmt(y)})"
    if rot:
        xf += f" rotate({fmt(rot)})"
    if s != 1:
        xf += f" scale({fmt(s)})"
    return g(parts, transform=xf)


def cell(x, y, s, arms=(ARM_L, ARM_R), feet=(FOOT_L, FOOT_R), face_parts=None, hands=(), back=(), front=(),
         wear=(), wear_back=(), front_arms=(), xf=None, shadow=(120, 226, 60), top=()):
    """The cell, body and overlay together, with its ground point (120, 226) at (x, y), scaled s.
    back: things between body and face (frame coordinates); front: things over everything; top:
    drawn after the face and hands (a helmet glass, a hat brim that must cover the hands)."""
    body = creature(arms=arms, feet=feet, front_arms=front_arms, xf=xf, shadow=shadow, wear=wear,
                    wear_back=wear_back)
    over = overlay(face_parts if face_parts is not None else face(), xf=xf, hands=hands,
                   props_back=back, props_front=front)
    parts = body + over + list(top)
    return g(parts, transform=f"translate({fmt(x - 120 * s)} {fmt(y - 226 * s)}) scale({fmt(s)})")


# The cell's friends: the same soft round body in another colour, with their own little top.
FRIEND_COLOURS = {
    "peach": ("#fff4ec", PEACH, PEACH_DK),
    "sky": ("#f2f9fe", SKY, SKY_DK),
    "lilac": ("#f8f3fd", LILAC, LILAC_DK),
    "butter": ("#fffbec", BUTTER, BUTTER_DK),
    "pink": ("#fff3f6", PINK, ROSE),
}


def friend_defs(kind):
    lt, mid, dk = FRIEND_COLOURS[kind]
    return [rad_grad(f"friend_{kind}", 100, 118, 125, [(0, lt), (40, mid), (100, dk)])]


def friend_top(top, kind):
    lt, mid, dk = FRIEND_COLOURS[kind]
    if top == "flower":      # a little flower on a short stem
        petals = [circle(120 + 11 * math.cos(math.radians(a)), 58 + 11 * math.sin(math.radians(a)), 8, PINK if kind != "pink" else BUTTER)
                  for a in range(-90, 270, 72)]
        return [path("M120 90 C120 80 119 72 120 66", stroke=OL, stroke_width=9),
                path("M120 90 C120 80 119 72 120 66", stroke=LEAF, stroke_width=3.5),
                ol(petals, w=3.5), ol([circle(120, 58, 6, BUTTER if kind != "pink" else WHITE)], w=3)]
    if top == "ears":        # two round ears
        return [ol([ellipse(86, 90, 14, 18, mid, transform="rotate(-20 86 90)"),
                    ellipse(154, 90, 14, 18, mid, transform="rotate(20 154 90)")]),
                ellipse(86, 91, 7, 10, PINK, transform="rotate(-20 86 91)"),
                ellipse(154, 91, 7, 10, PINK, transform="rotate(20 154 91)")]
    if top == "curl":        # a single curl of hair
        return [path("M118 86 C108 70 118 58 130 62 C140 66 136 78 126 76", stroke=OL, stroke_width=10),
                path("M118 86 C108 70 118 58 130 62 C140 66 136 78 126 76", stroke=dk, stroke_width=4)]
    if top == "bow":
        return [ol([path("M120 80 L96 66 Q90 80 96 94 Z", fill=CORAL), path("M120 80 L144 66 Q150 80 144 94 Z", fill=CORAL),
                    circle(120, 80, 7, CORAL)], w=3.5)]
    return []


def friend(x, y, s, kind="peach", top="flower", arms=(ARM_L, ARM_R), feet=(FOOT_L, FOOT_R), face_parts=None,
           hands=(), front=(), wear=(), xf=None, shadow=(120, 226, 60)):
    """A friend of the cell: ground point (120, 226) at (x, y), scaled s. Its face uses the cell's kit."""
    lt, mid, dk = FRIEND_COLOURS[kind]
    inner = []
    inner += [ol([ellipse(fx, fy, 19, 11, mid, transform=f"rotate({fr} {fx} {fy})" if fr else None)
                  for fx, fy, fr in feet])] if feet else []
    inner += [ol([arm(ax, ay, ar, fill=mid) for ax, ay, ar in arms])] if arms else []
    if top in ("flower", "curl"):
        inner += friend_top(top, kind)
    inner += [ol([path(BODY_D, fill=f"url(#friend_{kind})")]),
              ellipse(120, 188, 40, 22, lt, fill_opacity=0.5),
              ellipse(84, 112, 13, 7, WHITE, fill_opacity=0.85, transform="rotate(-38 84 112)"),
              circle(101, 99, 3.5, WHITE, fill_opacity=0.85)]
    if top in ("ears", "bow"):
        inner += friend_top(top, kind)
    inner += list(wear)
    inner += list(face_parts if face_parts is not None else face())
    if hands:
        inner += [ol([arm(hx, hy, hr, fill=mid) for hx, hy, hr in hands])]
    parts = []
    if shadow:
        sx, sy, sr = shadow
        parts.append(ellipse(sx, sy, sr, 7, OL, fill_opacity=0.14))
    parts.append(g(inner, transform=xf) if xf else g(inner))
    parts += list(front)
    return g(parts, transform=f"translate({fmt(x - 120 * s)} {fmt(y - 226 * s)}) scale({fmt(s)})")


# ------------------------------------------------------------------ small scenery and props

def bunting(x0, x1, y, sag, n, cols=(CORAL, BUTTER, SKY_DK, LEAF, LILAC_DK), size=12, a=0.32):
    out = [path(f"M{fmt(x0)} {fmt(y)} Q{fmt((x0 + x1) / 2)} {fmt(y + 2 * sag)} {fmt(x1)} {fmt(y)}", stroke=OL,
                stroke_width=2, stroke_opacity=0.4)]
    for i in range(n):
        t = (i + 0.5) / n
        x = x0 + (x1 - x0) * t
        yy = (1 - t) ** 2 * y + 2 * (1 - t) * t * (y + 2 * sag) + t ** 2 * y
        out.append(soft([path(f"M{fmt(x - size * 0.75)} {fmt(yy - 1)} L{fmt(x + size * 0.75)} {fmt(yy + 1)} "
                              f"L{fmt(x)} {fmt(yy + size * 1.5)} Z", fill=cols[i % len(cols)])], w=2, a=a))
    return out


def balloon(x, y, r, fill, string_to=None, w=3):
    sx, sy = string_to or (x + 4, y + r * 3.2)
    return [path(f"M{fmt(x)} {fmt(y + r * 1.15)} Q{fmt(x - r * 0.5)} {fmt((y + sy) / 2)} {fmt(sx)} {fmt(sy)}",
                 stroke=OL, stroke_width=1.6, stroke_opacity=0.6),
            ol([ellipse(x, y, r * 0.86, r, fill), path(f"M{fmt(x - 3)} {fmt(y + r + 4)} L{fmt(x + 3)} {fmt(y + r + 4)} "
                                                       f"L{fmt(x)} {fmt(y + r - 1)} Z", fill=fill)], w=w),
            ellipse(x - r * 0.35, y - r * 0.4, r * 0.2, r * 0.3, WHITE, fill_opacity=0.8,
                    transform=f"rotate(25 {fmt(x - r * 0.35)} {fmt(y - r * 0.4)})")]


def gift(x, y, w, h, fill, ribbon, lw=3):
    return [ol([rect(x, y, w, h, fill, rx=3), rect(x - 3, y - 8, w + 6, 10, fill, rx=3)], w=lw),
            rect(x + w / 2 - 3, y - 8, 6, h + 8, ribbon),
            ol([path(f"M{fmt(x + w / 2)} {fmt(y - 8)} Q{fmt(x + w / 2 - 14)} {fmt(y - 20)} {fmt(x + w / 2 - 12)} {fmt(y - 8)} Z "
                     f"M{fmt(x + w / 2)} {fmt(y - 8)} Q{fmt(x + w / 2 + 14)} {fmt(y - 20)} {fmt(x + w / 2 + 12)} {fmt(y - 8)} Z",
                     fill=ribbon)], w=lw * 0.8)]


def butterfly(x, y, s=1.0, fill=PINK, fill2=BUTTER, rot=0):
    return ol([ellipse(-7, -5, 8, 10, fill, transform="rotate(-25 -7 -5)"),
               ellipse(7, -5, 8, 10, fill, transform="rotate(25 7 -5)"),
               ellipse(-5, 6, 5, 6, fill2), ellipse(5, 6, 5, 6, fill2),
               path("M0 -9 L0 10", stroke=OL, stroke_width=3),
               path("M0 -9 Q-3 -15 -6 -16 M0 -9 Q3 -15 6 -16", stroke=OL, stroke_width=1.8)],
              w=2.2, transform=f"translate({fmt(x)} {fmt(y)}) rotate({rot}) scale({fmt(s)})")


def trophy(x, y, s=1.0, w=4):
    """A gold cup on a base; (x, y) is the bottom of the base."""
    return ol([path("M-26 -86 L26 -86 Q28 -52 8 -40 L-8 -40 Q-28 -52 -26 -86 Z", fill=BUTTER),
               path("M-24 -80 Q-44 -80 -40 -64 Q-36 -54 -20 -52", stroke=OL, stroke_width=w + 6),
               path("M24 -80 Q44 -80 40 -64 Q36 -54 20 -52", stroke=OL, stroke_width=w + 6),
               path("M-24 -80 Q-44 -80 -40 -64 Q-36 -54 -20 -52", stroke=BUTTER_DK, stroke_width=w - 1),
               path("M24 -80 Q44 -80 40 -64 Q36 -54 20 -52", stroke=BUTTER_DK, stroke_width=w - 1),
               rect(-6, -42, 12, 20, BUTTER_DK),
               rect(-22, -24, 44, 24, WOOD_DK, rx=4),
               path("M-16 -78 Q-16 -58 -6 -50", stroke=WHITE, stroke_width=4, stroke_opacity=0.8)],
              w=w, transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})")


def medal(x, y, s=1.0, fill=BUTTER, ribbon=SKY_DK, w=3):
    """A medal on a ribbon; (x, y) is the medal's centre."""
    return ol([path("M-12 -34 L-4 -8 L4 -8 L-4 -34 Z", fill=ribbon), path("M12 -34 L4 -8 L-4 -8 L4 -34 Z", fill=CORAL),
               circle(0, 2, 13, fill), circle(0, 2, 7.5, "none", stroke=BUTTER_DK, stroke_width=2.5)],
              w=w, transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})")


def spotlight(x_top, w_top, x_bot, w_bot, y0, y1, fill=BUTTER, a=0.35):
    return path(f"M{fmt(x_top - w_top / 2)} {fmt(y0)} L{fmt(x_top + w_top / 2)} {fmt(y0)} "
                f"L{fmt(x_bot + w_bot / 2)} {fmt(y1)} L{fmt(x_bot - w_bot / 2)} {fmt(y1)} Z", fill=fill, fill_opacity=a)


def window_sky(x, y, w, h, grad, r=8, frame=CREAM, clouds=True):
    """A simple window onto the sky (background style)."""
    out = [soft([rect(x, y, w, h, frame, rx=r), rect(x + 6, y + 6, w - 12, h - 12, grad, rx=r - 3)])]
    if clouds:
        out.append(cloud(x + w * 0.45, y + h * 0.45, w / 300))
    out.append(path(f"M{fmt(x + w / 2)} {fmt(y + 7)} L{fmt(x + w / 2)} {fmt(y + h - 7)} M{fmt(x + 7)} {fmt(y + h / 2)} "
                    f"L{fmt(x + w - 7)} {fmt(y + h / 2)}", stroke=frame, stroke_width=5))
    return out


def sparkles(points, fill=BUTTER, w=2.5):
    return [sparkle(x, y, r, fill=f if f else fill, w=w) for x, y, r, *rest in points for f in [rest[0] if rest else None]]
