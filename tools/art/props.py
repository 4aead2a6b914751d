"""Small reusable props and effects (frame coordinates)."""
import math
from common import *


def sparkle(x, y, r, fill=BUTTER, w=3):
    k = r * 0.28
    d = (f"M{fmt(x)} {fmt(y-r)} Q{fmt(x+k)} {fmt(y-k)} {fmt(x+r)} {fmt(y)} Q{fmt(x+k)} {fmt(y+k)} "
         f"{fmt(x)} {fmt(y+r)} Q{fmt(x-k)} {fmt(y+k)} {fmt(x-r)} {fmt(y)} Q{fmt(x-k)} {fmt(y-k)} "
         f"{fmt(x)} {fmt(y-r)} Z")
    return ol([path(d, fill=fill)], w=w)


def star5(x, y, r, fill=BUTTER, w=3, rot=0, inner=0.5):
    pts = []
    for i in range(10):
        a = math.radians(rot - 90 + i * 36)
        rr = r if i % 2 == 0 else r * inner
        pts.append(f"{fmt(x + rr*math.cos(a))},{fmt(y + rr*math.sin(a))}")
    return ol([el("polygon", points=" ".join(pts), fill=fill)], w=w)


def burst(x, y, r, n=8, fill=BUTTER, w=3, inner=0.62):
    pts = []
    for i in range(2 * n):
        a = math.radians(-90 + i * 180 / n)
        rr = r if i % 2 == 0 else r * inner
        pts.append(f"{fmt(x + rr*math.cos(a))},{fmt(y + rr*math.sin(a))}")
    return ol([el("polygon", points=" ".join(pts), fill=fill)], w=w)


def bubble(x, y, r, w=3):
    return [circle(x, y, r, SKY, fill_opacity=0.35, stroke=OL, stroke_width=w),
            path(f"M{fmt(x-r*0.55)} {fmt(y-r*0.15)} A{fmt(r*0.6)} {fmt(r*0.6)} 0 0 1 {fmt(x-r*0.1)} {fmt(y-r*0.58)}",
                 stroke=WHITE, stroke_width=max(2, r * 0.18), stroke_linecap="round"),
            circle(x + r * 0.35, y - r * 0.42, max(1.2, r * 0.09), WHITE)]


def zee(x, y, s, fill=LILAC):
    d = f"M{fmt(x)} {fmt(y)} L{fmt(x+s)} {fmt(y)} L{fmt(x)} {fmt(y+s)} L{fmt(x+s)} {fmt(y+s)}"
    return [path(d, stroke=OL, stroke_width=s * 0.42 + 4, stroke_linejoin="round", stroke_linecap="round"),
            path(d, stroke=fill, stroke_width=s * 0.42, stroke_linejoin="round", stroke_linecap="round")]


def note(x, y, s=1.0, fill=LILAC, rot=-12, double=False):
    """Music note; (x, y) is the note head."""
    parts = [ellipse(0, 0, 9, 6.5, fill, transform="rotate(-22)"),
             path("M8 -2 L8 -36", stroke=OL, stroke_width=4)]
    if double:
        parts = [ellipse(0, 0, 9, 6.5, fill, transform="rotate(-22)"),
                 ellipse(26, -6, 9, 6.5, fill, transform="rotate(-22 26 -6)"),
                 path("M8 -2 L8 -36 L34 -42 L34 -8", stroke=OL, stroke_width=4, stroke_linejoin="round")]
        return ol(parts, transform=f"translate({fmt(x)} {fmt(y)}) rotate({rot}) scale({fmt(s)})")
    parts.append(path("M8 -36 Q18 -30 20 -20 Q21 -14 17 -10", stroke=OL, stroke_width=4))
    return ol(parts, transform=f"translate({fmt(x)} {fmt(y)}) rotate({rot}) scale({fmt(s)})")


def sweat(x, y, s=1.0):
    d = "M0 -12 Q9 0 6 6 Q3 11 0 11 Q-3 11 -6 6 Q-9 0 0 -12 Z"
    return [ol([path(d, fill=SKY)], w=3, transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})"),
            path("M-2.5 3 Q-3 6 -1 8", stroke=WHITE, stroke_width=2, stroke_linecap="round",
                 transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})")]


def heart(x, y, s=1.0, fill=PINK, w=3):
    d = "M0 8 C-14 -2 -12 -12 -6 -13 C-2 -14 0 -10 0 -8 C0 -10 2 -14 6 -13 C12 -12 14 -2 0 8 Z"
    return ol([path(d, fill=fill)], w=w / s, transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})")


def motion(d, w=4, a=0.45):
    """A soft speed or motion line."""
    return path(d, stroke=OL, stroke_width=w, stroke_linecap="round", stroke_opacity=a)


def steam(x, y, h=30, a=0.45):
    return path(f"M{x} {y} q-6 {-h/4} 0 {-h/2} t0 {-h/2}", stroke=OL, stroke_width=3.5,
                stroke_linecap="round", stroke_opacity=a)


def puff(x, y, r=8, a=0.9):
    """Dust puff."""
    return ol([circle(x, y, r, CREAM, fill_opacity=a), circle(x + r * 1.1, y + r * 0.3, r * 0.7, CREAM, fill_opacity=a)],
              w=3, stroke_opacity=0.5)
