"""House items: the room layers (room_<slug>, 340x280) and their icons in the decoration list
(icon_<slug>, 96x96).

The room draws each layer made pixel-perfect at scale 2, so a layer covers the 680x560 room and
all eight layers share one frame, stacked in type order: 1 wallpaper, 2 floor, 3 photo frame,
4 bed, 5 desk, 6 window, 7 plant, 8 toy. Wallpapers and floors fill their part of the frame; the
other items stand at their own place with transparent surroundings, clear of the middle where
the cell stands (frame x 112-228, y 130-270):

| layer  | where (layer pixels)                                            |
|--------|-----------------------------------------------------------------|
| wall   | y 0-192, full width                                             |
| floor  | y 186-280, full width (its skirting board covers the wall's end) |
| frame  | picture window 72x72 centred at (170, 62); frame_flower (158.5, 62), frame_gold (182, 62) |
| bed    | the left side, feet at y 252                                    |
| desk   | the right side, under the window, feet at y 240                 |
| window | upper right, centred at (282, 64)                               |
| plant  | the front right corner, pot on y 266                            |
| toy    | the front left corner, on y 268                                 |

The ending photo (480x480 at scale 0.3 = 144 px in the room = 72 layer pixels) fills the frame's
window exactly; the window holds a cream mat with a small heart for the time no photo hangs.

Each item is drawn once in its own coordinates (origin at its foot, or its middle for frames and
windows) and placed twice: in the room with the soft background outline, and in its icon with the
icons' full outline."""
import math
import random
from common import *
from props import sparkle, star5, heart
from backgrounds import cloud

RW, RH = 340, 280            # room layer frame (drawn at 2x)
WALL_END = 192
FLOOR_TOP = 186
PHOTO = 72                   # the photo's size in layer pixels
FRAME_AT = {"frame_simple": (170, 62), "frame_flower": (158.5, 62), "frame_gold": (182, 62)}


class Style:
    """Outline of an item: the room's soft line or the icon's full one (w in the item's units)."""

    def __init__(self, w, a, icon=False):
        self.w, self.a, self.icon = w, a, icon

    def o(self, children, k=1.0, **kw):
        return g(children, stroke=OL, stroke_width=self.w * k, stroke_opacity=self.a, stroke_linejoin="round",
                 stroke_linecap="round", **kw)


ROOM = Style(1.5, 0.38)


def icon_style(scale):
    return Style(3.5 / scale, 1.0, icon=True)


def stem(d, width, colour, st):
    """A line-shaped part (a stem, a lamp arm, a ladder rail): the colour line with the outline
    around it, so the outline keeps its width whatever the line's."""
    return [path(d, stroke=OL, stroke_width=width + 2 * st.w, stroke_opacity=st.a, stroke_linecap="round",
                 stroke_linejoin="round"),
            path(d, stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")]


def room_layer(slug, title, defs, body):
    svg(f"room_{slug}", RW, RH, f"Room layer, {title} (drawn at 2x)", defs, body)


def item_icon(slug, title, parts_fn, box, defs=(), extra=()):
    """Icon 96x96: the item's drawing scaled into the icon. box = (x0, y0, x1, y1) of the drawing in
    its own units; it is fitted into 80x80, centred."""
    x0, y0, x1, y1 = box
    s = min(80 / (x1 - x0), 80 / (y1 - y0))
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    st = icon_style(s)
    inner = g(parts_fn(st), transform=f"translate({fmt(48 - cx * s)} {fmt(48 - cy * s)}) scale({fmt(s)})")
    svg(f"icon_{slug}", 96, 96, f"Icon, {title}", list(defs), [inner] + list(extra))


def at(parts, x, y, s=1.0):
    return g(parts, transform=f"translate({fmt(x)} {fmt(y)})" + (f" scale({fmt(s)})" if s != 1 else ""))


def hi(x, y, rx, ry, rot=-35, a=0.8):
    return ellipse(x, y, rx, ry, WHITE, fill_opacity=a, transform=f"rotate({rot} {fmt(x)} {fmt(y)})")


# ================================================================== wallpapers

def pattern_cream(x0, y0, x1, y1, step=23, r=2.6):
    out = []
    for row in range(int((y1 - y0) / step) + 1):
        for col in range(int((x1 - x0) / step) + 2):
            x = x0 + 10 + col * step + (step / 2 if row % 2 else 0)
            y = y0 + 10 + row * step
            if x < x1 - 3 and y < y1 - 3:
                out.append(circle(x, y, r, WHITE, fill_opacity=0.6))
    return out


def pattern_stars(x0, y0, x1, y1, step=30, s=1.0):
    out = []
    for row in range(int((y1 - y0) / step) + 1):
        for col in range(int((x1 - x0) / step) + 2):
            x = x0 + 12 + col * step + (step / 2 if row % 2 else 0)
            y = y0 + 12 + row * step
            if x > x1 - 5 or y > y1 - 5:
                continue
            if (row + col) % 3 == 0:
                out.append(path(f"M{fmt(x + 4 * s)} {fmt(y - 5 * s)} A{fmt(6 * s)} {fmt(6 * s)} 0 1 0 {fmt(x + 4 * s)} {fmt(y + 5 * s)} "
                                f"A{fmt(4.5 * s)} {fmt(4.5 * s)} 0 1 1 {fmt(x + 4 * s)} {fmt(y - 5 * s)} Z", fill=WHITE,
                                fill_opacity=0.8))
            else:
                out.append(star5(x, y, 5 * s, fill=BUTTER if (row + col) % 3 == 1 else WHITE, w=0.01)
                           .replace(f'stroke="{OL}"', 'stroke="none"'))
    return out


def pattern_candy(x0, y0, x1, y1, stripe=14, hearts=True, hs=0.42):
    out = []
    x = x0
    i = 0
    while x < x1:
        w = min(stripe, x1 - x)
        if i % 2 == 0:
            out.append(rect(x, y0, w, y1 - y0, "#ffd9e2", fill_opacity=0.85))
        x += stripe
        i += 1
    if hearts:
        for row in range(int((y1 - y0) / 40) + 1):
            for col in range(int((x1 - x0) / (stripe * 4)) + 1):
                hx = x0 + stripe * 1.5 + col * stripe * 4 + (stripe * 2 if row % 2 else 0)
                hy = y0 + 22 + row * 40
                if hx < x1 - 6 and hy < y1 - 6:
                    out.append(heart(hx, hy, hs, fill=WHITE, w=0.01).replace(f'stroke="{OL}"', 'stroke="none"'))
    return out


WALLS = {
    "wall_cream": ("cream wallpaper with white polka dots", ("#fff4e6", "#ffe2d0"), pattern_cream),
    "wall_stars": ("night-sky wallpaper with stars and moons", ("#e4dcf7", "#d3e6f6"), pattern_stars),
    "wall_candy": ("candy-striped wallpaper with little hearts", ("#fff5f2", "#ffeaee"), pattern_candy),
}


def wall_layer(slug):
    title, (top, bottom), pattern = WALLS[slug]
    defs = [lin_grad("wall", 0, 0, 0, WALL_END, [(0, top), (100, bottom)])]
    # No rail along the top: the stage's frame is the room's only top line.
    body = [rect(0, 0, RW, WALL_END, "url(#wall)")] + pattern(0, 0, RW, WALL_END)
    room_layer(slug, title, defs, body)


def wall_roll(slug):
    """Icon: a roll of the wallpaper with a length hanging down from it."""
    title, (top, bottom), pattern = WALLS[slug]

    def parts(st):
        sheet = [rect(-30, -36, 60, 70, f"url(#sheet)")]
        pat = {"wall_cream": lambda: pattern_cream(-30, -36, 30, 34, step=15, r=2.8),
               "wall_stars": lambda: pattern_stars(-32, -38, 30, 34, step=20, s=1.25),
               "wall_candy": lambda: pattern_candy(-30, -36, 30, 34, stripe=10, hs=0.45)}[slug]()
        return [st.o([path("M-30 -36 L30 -36 L30 30 Q15 38 0 30 Q-15 22 -30 30 Z", fill="url(#sheet)")]),
                *pat,
                path("M-30 -36 L30 -36 L30 30 Q15 38 0 30 Q-15 22 -30 30 Z", stroke=OL, stroke_width=st.w, stroke_linejoin="round"),
                st.o([rect(-38, -48, 76, 18, top, rx=9), ellipse(-38, -39, 5, 9, bottom), ellipse(38, -39, 5, 9, bottom)]),
                rect(-30, -44, 50, 4, WHITE, rx=2, fill_opacity=0.8)]

    defs = [lin_grad("sheet", 0, -36, 0, 34, [(0, top), (100, bottom)])]
    item_icon(slug, title, parts, (-44, -50, 44, 38), defs=defs)


# ================================================================== floors

def boards(x0, y0, x1, y1, rows, col_step, colour=WOOD_DK, a=0.45, w=1.3):
    out = []
    ys = [y0 + (y1 - y0) * (i + 1) / rows for i in range(rows)]
    prev = y0
    for i, y in enumerate(ys):
        if y < y1 - 0.5:
            out.append(path(f"M{fmt(x0)} {fmt(y)} L{fmt(x1)} {fmt(y)}", stroke=colour, stroke_width=w, stroke_opacity=a))
        off = col_step / 2 if i % 2 else 0
        x = x0 + 20 + off
        while x < x1:
            out.append(path(f"M{fmt(x)} {fmt(prev)} L{fmt(x)} {fmt(y)}", stroke=colour, stroke_width=w, stroke_opacity=a))
            x += col_step
        prev = y
    return out


def skirting(fill=CREAM_DK):
    return [rect(0, FLOOR_TOP, RW, 9, fill), path(f"M0 {FLOOR_TOP} L{RW} {FLOOR_TOP}", stroke=OL, stroke_width=1.5,
                                                    stroke_opacity=0.25),
            path(f"M0 {FLOOR_TOP + 9} L{RW} {FLOOR_TOP + 9}", stroke=OL, stroke_width=1, stroke_opacity=0.15)]


def rug(cx, cy, rx, ry, st, scallop=True):
    out = []
    if scallop:
        n = 22
        d = ""
        for i in range(n + 1):
            a = 2 * math.pi * i / n
            x, y = cx + rx * math.cos(a), cy + ry * math.sin(a)
            if i == 0:
                d = f"M{fmt(x)} {fmt(y)}"
            else:
                am = 2 * math.pi * (i - 0.5) / n
                qx, qy = cx + rx * 1.09 * math.cos(am), cy + ry * 1.12 * math.sin(am)
                d += f" Q{fmt(qx)} {fmt(qy)} {fmt(x)} {fmt(y)}"
        out.append(st.o([path(d + " Z", fill=PINK)]))
    out += [ellipse(cx, cy, rx * 0.8, ry * 0.78, PEACH), ellipse(cx, cy, rx * 0.56, ry * 0.54, CREAM),
            ellipse(cx, cy, rx * 0.3, ry * 0.28, LILAC),
            ellipse(cx, cy, rx * 0.68, ry * 0.66, "none", stroke=WHITE, stroke_width=max(1.2, rx / 60), stroke_dasharray=f"{fmt(rx / 24)} {fmt(rx / 24)}",
                    stroke_opacity=0.85)]
    return out


def tiles_grid(x0, y0, x1, y1, n_cols, n_rows, c1, c2, vanish=None):
    """Checker tiles, with a little perspective: the rows get taller toward the front."""
    out = []
    heights = [1 + 0.35 * i for i in range(n_rows)]
    tot = sum(heights)
    ys = [y0]
    for h in heights:
        ys.append(ys[-1] + (y1 - y0) * h / tot)
    cxm = (x0 + x1) / 2

    def xat(u, y):
        # columns lean out from the middle toward the front
        t = (y - y0) / (y1 - y0)
        spread = 1 + 0.25 * t
        return cxm + (x0 + (x1 - x0) * u - cxm) * spread

    for j in range(n_rows):
        for i in range(n_cols):
            u0, u1 = i / n_cols, (i + 1) / n_cols
            ya, yb = ys[j], ys[j + 1]
            pts = [(xat(u0, ya), ya), (xat(u1, ya), ya), (xat(u1, yb), yb), (xat(u0, yb), yb)]
            d = "M" + " L".join(f"{p[0]:.1f} {p[1]:.1f}" for p in pts) + " Z"
            out.append(path(d, fill=c1 if (i + j) % 2 == 0 else c2))
    return out


FLOORS = {
    "floor_wood": "warm wooden floorboards",
    "floor_rug": "wooden floor with a big round rug where the cell stands",
    "floor_tiles": "cream and sky checker tiles",
}


def floor_layer(slug):
    defs = [lin_grad("floor", 0, FLOOR_TOP, 0, RH, [(0, "#f3dcc0"), (100, "#e9c9a6")])]
    body = []
    if slug == "floor_tiles":
        body += [rect(0, FLOOR_TOP, RW, RH - FLOOR_TOP, "#eaf4f8")]
        body += tiles_grid(-40, FLOOR_TOP + 9, RW + 40, RH, 14, 5, "#fff8ec", "#cfe8f5")
        body += [rect(0, FLOOR_TOP + 9, RW, RH - FLOOR_TOP - 9, WHITE, fill_opacity=0.08)]
        body += skirting(SKY_DK)
    else:
        body += [rect(0, FLOOR_TOP, RW, RH - FLOOR_TOP, "url(#floor)")]
        body += boards(0, FLOOR_TOP + 9, RW, RH, 4, 90)
        body += skirting()
        if slug == "floor_rug":
            body += rug(170, 252, 120, 24, ROOM)
    room_layer(slug, FLOORS[slug], defs, body)


def floor_icon(slug):
    def parts(st):
        if slug == "floor_rug":
            fr = [path(f"M{x} 24 L{x - 1} 32", stroke=CREAM_DK, stroke_width=3, stroke_linecap="round") for x in range(-34, 40, 9)]
            fr += [path(f"M{x} -24 L{x + 1} -32", stroke=CREAM_DK, stroke_width=3, stroke_linecap="round") for x in range(-34, 40, 9)]
            return fr + rug(0, 0, 42, 26, st)
        # a square swatch seen slightly from above
        sw = "M-30 -26 L34 -26 L44 28 L-40 28 Z"
        inner = []
        if slug == "floor_wood":
            inner += [path(sw, fill=WOOD)]
            for k, y in enumerate((-12, 1, 14)):
                inner.append(path(f"M{-30 - (y + 26) * 10 / 54:.1f} {y} L{34 + (y + 26) * 10 / 54:.1f} {y}", stroke=WOOD_DK,
                                  stroke_width=2.5))
            for x, ya, yb in ((0, -26, -12), (16, -12, 1), (-18, -12, 1), (4, 1, 14), (24, 14, 28), (-14, 14, 28)):
                inner.append(path(f"M{x} {ya} L{x + (ya + yb) * 0.05:.1f} {yb}", stroke=WOOD_DK, stroke_width=2.5))
            inner.append(path("M-24 -20 L-2 -20", stroke=WHITE, stroke_width=3, stroke_linecap="round", stroke_opacity=0.7))
        else:
            inner += tiles_grid(-30, -26, 34, 28, 4, 4, "#fff8ec", SKY)
        return inner + [path(sw, stroke=OL, stroke_width=st.w, stroke_linejoin="round")]

    item_icon(slug, FLOORS[slug], parts, (-44, -34, 46, 34))


# ================================================================== photo frames
# Origin at the middle of the picture window; the window is PHOTO x PHOTO.

def photo_mat(st):
    h = PHOTO / 2
    return [rect(-h, -h, PHOTO, PHOTO, CREAM), heart(0, 2, 0.9, fill=PINK, w=st.w / 0.9 * 0.6)]


def frame_simple(st):
    h = PHOTO / 2
    b = 8
    return [path(f"M{-h + 4} {-h - b} L0 {-h - b - 14} L{h - 4} {-h - b}", stroke=OL, stroke_width=1.2 if st.a < 1 else 2.5,
                 stroke_opacity=min(1, st.a + 0.2)),
            circle(0, -h - b - 14, 2.2, WOOD_DK, stroke=OL, stroke_width=st.w * 0.6, stroke_opacity=st.a),
            st.o([rect(-h - b, -h - b, PHOTO + 2 * b, PHOTO + 2 * b, WOOD, rx=4)]),
            (rect(-h - 2, -h - 2, PHOTO + 4, PHOTO + 4, WOOD_DK, rx=2) if st.icon
             else st.o([rect(-h - 2, -h - 2, PHOTO + 4, PHOTO + 4, WOOD_DK, rx=2)])),
            rect(-h - b + 3, -h - b + 2, PHOTO + 2 * b - 6, 2.5, WHITE, rx=1.2, fill_opacity=0.55)] + photo_mat(st) \
        + [rect(-h, -h, PHOTO, PHOTO, "none", stroke=OL, stroke_width=st.w * 0.7, stroke_opacity=st.a)]


def frame_flower(st):
    h = PHOTO / 2
    b = 8
    out = [st.o([rect(-h - b, -h - b, PHOTO + 2 * b, PHOTO + 2 * b, PINK, rx=12)])]
    ring = rect(-h - 2, -h - 2, PHOTO + 4, PHOTO + 4, "#ffb3c4", rx=4)
    out.append(ring if st.icon else st.o([ring]))
    out += photo_mat(st) + [rect(-h, -h, PHOTO, PHOTO, "none", stroke=OL, stroke_width=st.w * 0.7, stroke_opacity=st.a)]
    # a garland of flowers down the right side and along the bottom right, leaves between
    spots = [(h + 6, -h - 4, 1.0, BUTTER), (h + 12, -h + 18, 1.2, PINK), (h + 6, 4, 0.9, LILAC), (h + 14, h - 8, 1.3, CORAL),
             (h - 6, h + 10, 1.0, BUTTER), (h - 30, h + 12, 0.85, PINK), (h + 24, h + 10, 0.9, LILAC), (h + 24, -h + 2, 0.7, CREAM)]
    leaves = [(h + 2, -h + 8, 30), (h + 16, -4, -20), (h + 4, h - 22, 40), (h + 20, h - 2, -30), (h - 18, h + 14, 80),
              (h + 12, h + 18, 10)]
    for lx, ly, rot in leaves:
        out.append(st.o([ellipse(lx, ly, 7, 3.6, LEAF, transform=f"rotate({rot} {fmt(lx)} {fmt(ly)})")], k=0.8))
    for fx, fy, s, c in spots:
        petals = [circle(fx + 5.2 * s * math.cos(math.radians(a)), fy + 5.2 * s * math.sin(math.radians(a)), 3.8 * s, c)
                  for a in range(-90, 270, 72)]
        out.append(st.o(petals, k=0.8))
        out.append(circle(fx, fy, 2.6 * s, BUTTER if c != BUTTER else CORAL))
    # a little bow at the top left
    out.append(st.o([path(f"M{-h + 2} {-h - 8} L{-h - 12} {-h - 16} L{-h - 12} {-h} Z", fill=SKY),
                     path(f"M{-h + 2} {-h - 8} L{-h + 16} {-h - 16} L{-h + 16} {-h} Z", fill=SKY),
                     circle(-h + 2, -h - 8, 3.5, SKY)], k=0.8))
    return out


def frame_gold(st):
    h = PHOTO / 2
    b = 12
    out = [st.o([rect(-h - b, -h - b, PHOTO + 2 * b, PHOTO + 2 * b, BUTTER_DK, rx=6)])]
    inner = rect(-h - b + 5, -h - b + 5, PHOTO + 2 * b - 10, PHOTO + 2 * b - 10, BUTTER, rx=4)
    out.append(inner if st.icon else st.o([inner]))
    if not st.icon:
        out.append(st.o([rect(-h - 2, -h - 2, PHOTO + 4, PHOTO + 4, BUTTER_DK, rx=2)]))
    for cx, cy in ((-h - b, -h - b), (h + b, -h - b), (-h - b, h + b), (h + b, h + b)):
        out.append(st.o([circle(cx, cy, 7, BUTTER)], k=0.9))
        out.append(circle(cx - 2, cy - 2, 2, WHITE, fill_opacity=0.8))
    for i in range(1, 6 if not st.icon else 1):
        t = -h + PHOTO * i / 6
        out += [circle(t, -h - b / 2 - 1, 1.6, WHITE, fill_opacity=0.8), circle(t, h + b / 2 + 1, 1.6, WHITE, fill_opacity=0.8),
                circle(-h - b / 2 - 1, t, 1.6, WHITE, fill_opacity=0.8), circle(h + b / 2 + 1, t, 1.6, WHITE, fill_opacity=0.8)]
    # a crest on top and a prize rosette hanging on the left
    out.append(st.o([path(f"M-16 {-h - b} Q-10 {-h - b - 14} 0 {-h - b - 16} Q10 {-h - b - 14} 16 {-h - b} Z", fill=BUTTER)], k=0.9))
    out.append(star5(0, -h - b - 7, 4.5, fill=WHITE, w=st.w * 0.6).replace('stroke-width', f'stroke-opacity="{st.a}" stroke-width'))
    out += photo_mat(st) + [rect(-h, -h, PHOTO, PHOTO, "none", stroke=OL, stroke_width=st.w * 0.7, stroke_opacity=st.a)]
    rx, ry = -h - b - 10, -h + 14
    pts = []
    for i in range(24):
        a = math.radians(i * 15 - 90)
        rr = 10 if i % 2 == 0 else 8.3
        pts.append(f"{fmt(rx + rr * math.cos(a))},{fmt(ry + rr * math.sin(a))}")
    out.append(st.o([path(f"M{rx - 5} {ry + 5} L{rx - 9} {ry + 24} L{rx - 3} {ry + 21} L{rx} {ry + 8} Z", fill=CORAL),
                     path(f"M{rx + 5} {ry + 5} L{rx + 9} {ry + 24} L{rx + 3} {ry + 21} L{rx} {ry + 8} Z", fill=CORAL),
                     el("polygon", points=" ".join(pts), fill=SKY), circle(rx, ry, 5, WHITE)], k=0.8))
    return out


FRAMES = {"frame_simple": ("a plain wooden photo frame", frame_simple),
          "frame_flower": ("a pink photo frame with a flower garland on the right", frame_flower),
          "frame_gold": ("an ornate gold photo frame with a prize rosette on the left", frame_gold)}


def frame_layer(slug):
    title, fn = FRAMES[slug]
    x, y = FRAME_AT[slug]
    room_layer(slug, f"{title}; its picture window ({PHOTO}x{PHOTO}) is centred at ({fmt(x)}, {fmt(y)})", [],
               [at(fn(ROOM), x, y)])


def frame_icon(slug):
    title, fn = FRAMES[slug]

    def parts(st):
        out = fn(st)
        # in the icon the window shows a tiny picture instead of the mat
        h = PHOTO / 2
        out += [rect(-h, -h, PHOTO, PHOTO, "#d7eefa"), circle(14, -12, 8, BUTTER),
                path(f"M{-h} 18 Q-14 -4 4 12 Q18 2 {h} 14 L{h} {h} L{-h} {h} Z", fill=LEAF),
                rect(-h, -h, PHOTO, PHOTO, "none", stroke=OL, stroke_width=st.w * 0.7)]
        return out

    box = {"frame_simple": (-46, -60, 46, 46), "frame_flower": (-52, -54, 66, 56), "frame_gold": (-70, -66, 50, 50)}[slug]
    item_icon(slug, title, parts, box)


# ================================================================== beds (origin: middle of the floor line)

def bed_cozy(st):
    return [st.o([rect(-48, -8, 8, 10, WOOD_DK, rx=2), rect(40, -8, 8, 10, WOOD_DK, rx=2),
                  rect(-54, -112, 20, 106, WOOD, rx=9), rect(36, -70, 16, 64, WOOD, rx=7),
                  rect(-44, -34, 88, 26, WOOD_DK, rx=5), rect(-40, -52, 80, 22, CREAM, rx=7),
                  ellipse(-22, -58, 14, 8, WHITE),
                  path("M-10 -60 Q10 -66 40 -58 L40 -30 Q14 -26 -12 -32 Q-16 -46 -10 -60 Z", fill=SKY)]),
            path("M-8 -46 Q14 -52 38 -46", stroke=WHITE, stroke_width=1.6, stroke_opacity=0.8, stroke_linecap="round"),
            circle(4, -40, 1.8, WHITE), circle(20, -42, 1.8, WHITE), circle(30, -36, 1.8, WHITE), circle(12, -34, 1.8, WHITE),
            rect(-50, -104, 4, 60, WHITE, rx=2, fill_opacity=0.45),
            heart(-44, -96, 0.38, fill=PINK, w=st.w / 0.38 * 0.7).replace('stroke-width', f'stroke-opacity="{st.a}" stroke-width')]


def bed_cloud(st):
    cl = ("M-46 -30 Q-58 -34 -54 -48 Q-50 -60 -36 -58 Q-32 -74 -14 -70 Q-4 -84 12 -74 Q28 -82 36 -66 Q52 -66 52 -50 "
          "Q60 -40 50 -30 Z")
    return [st.o([rect(-44, -8, 8, 10, LILAC_DK, rx=3), rect(36, -8, 8, 10, LILAC_DK, rx=3),
                  path("M-52 -100 A36 36 0 1 1 -20 -40 A28 28 0 1 0 -52 -100 Z", fill=BUTTER),
                  rect(-50, -34, 100, 28, LILAC, rx=10), path(cl, fill=WHITE),
                  path("M-16 -52 Q10 -60 48 -48 L50 -32 Q16 -26 -18 -32 Z", fill=SKY)]),
            star5(-32, -54, 7, fill=BUTTER, w=st.w).replace('stroke-width', f'stroke-opacity="{st.a}" stroke-width'),
            path("M-40 -20 L40 -20", stroke=WHITE, stroke_width=1.6, stroke_opacity=0.6, stroke_linecap="round",
                 stroke_dasharray="3 5"),
            circle(6, -42, 1.8, WHITE), circle(24, -44, 1.8, WHITE), circle(38, -38, 1.8, WHITE),
            hi(-30, -64, 6, 3)]


def bed_bunk(st):
    d = 44 if st.icon else 0          # the icon brings the top bunk down so the bed reads at 96 px
    top = -134 + d
    out = [st.o([rect(-52, -216 + d, 9, 218 - d, WOOD_DK, rx=3), rect(38, -216 + d, 9, 218 - d, WOOD_DK, rx=3),
                 rect(-50, top, 96, 16, WOOD, rx=4), rect(-50, -28, 96, 16, WOOD, rx=4),
                 rect(-44, top - 16, 84, 18, CREAM, rx=6), rect(-44, -44, 84, 18, CREAM, rx=6),
                 ellipse(-28, top - 20, 12, 6.5, WHITE), ellipse(-28, -48, 12, 6.5, WHITE),
                 path(f"M-16 {top - 22} Q10 {top - 26} 40 {top - 20} L40 {top} Q12 {top + 2} -16 {top - 2} Z", fill=CORAL),
                 path("M-16 -50 Q10 -54 40 -48 L40 -28 Q12 -26 -16 -30 Z", fill=LEAF),
                 rect(-50, top - 44, 96, 8, WOOD, rx=3), rect(-50, top - 76, 8, 36, WOOD, rx=3)])]
    # ladder on the right
    out += stem(f"M54 {top} L60 -2", 4, WOOD, st) + stem(f"M68 {top} L74 -2", 4, WOOD, st)
    n = 5 if not st.icon else 3
    for k in range(n):
        y = top + 22 + k * (-24 - top) / n
        out += stem(f"M{55 + (y - top) * 0.045:.1f} {y:.1f} L{69 + (y - top) * 0.045:.1f} {y:.1f}", 2.5, WOOD_DK, st)
    out += [star5(10, top - 10, 4, fill=BUTTER, w=0.01).replace(f'stroke="{OL}"', 'stroke="none"'),
            circle(20, -38, 1.8, WHITE), circle(30, -40, 1.8, WHITE)]
    return out


BEDS = {"bed_cozy": ("a cosy wooden bed with a sky-blue blanket", bed_cozy, (-56, -114, 54, 4)),
        "bed_cloud": ("a cloud-shaped bed under a moon headboard", bed_cloud, (-60, -104, 60, 4)),
        "bed_bunk": ("a wooden bunk bed with a ladder", bed_bunk, (-56, -174, 78, 4))}
BED_AT = (58, 252)


# ================================================================== desks (origin: middle of the floor line)

def desk_little(st):
    return [st.o([rect(-32, -62, 64, 8, WOOD, rx=3), rect(-28, -54, 6, 54, WOOD_DK, rx=2), rect(22, -54, 6, 54, WOOD_DK, rx=2),
                  rect(-22, -54, 44, 12, WOOD, rx=2),
                  # chair in front
                  rect(-48, -50, 6, 50, PEACH_DK, rx=2), rect(-50, -28, 26, 6, PEACH, rx=2), rect(-30, -22, 4, 22, PEACH_DK, rx=2),
                  # a little lamp, a book, a cup of pencils
                  rect(8, -66, 16, 4, BUTTER_DK, rx=2)]),
            *stem("M16 -66 L10 -84", 2, BUTTER_DK, st),
            st.o([path("M2 -80 L18 -92 L24 -80 Z", fill=BUTTER),
                  rect(-24, -70, 22, 8, SKY_DK, rx=2), rect(-22, -76, 18, 6, CORAL, rx=2),
                  rect(26, -74, 8, 12, LILAC, rx=2)]),
            path("M28 -74 L27 -80 M31 -74 L33 -81", stroke=CORAL, stroke_width=1.5, stroke_linecap="round"),
            rect(-28, -61, 56, 2, WHITE, rx=1, fill_opacity=0.5), circle(0, -48, 1.6, WOOD_DK)]


def desk_tea(st):
    return [st.o([ellipse(0, -36, 42, 9, WOOD), rect(-34, -36, 6, 36, WOOD_DK, rx=2), rect(28, -36, 6, 36, WOOD_DK, rx=2),
                  rect(-4, -34, 8, 32, WOOD_DK, rx=2),
                  # teapot
                  path("M-14 -40 Q-20 -64 0 -64 Q20 -64 14 -40 Z", fill=SKY),
                  ellipse(0, -66, 8, 2.5, SKY_DK),
                  # cups and cookies
                  path("M-36 -44 L-24 -44 Q-24 -36 -30 -36 Q-36 -36 -36 -44 Z", fill=CREAM),
                  path("M22 -44 L34 -44 Q34 -36 28 -36 Q22 -36 22 -44 Z", fill=CREAM),
                  ellipse(-2, -41, 10, 2.5, WHITE),
                  circle(-6, -44, 3.5, BUTTER_DK), circle(2, -44, 3.5, WOOD_DK)]),
            *stem("M14 -54 Q24 -56 26 -48", 2.2, SKY, st), *stem("M-14 -50 Q-24 -52 -22 -60", 2.2, SKY, st),
            circle(0, -68, 2.5, SKY_DK, stroke=OL, stroke_width=st.w * 0.6, stroke_opacity=st.a),
            path("M-8 -52 Q0 -56 8 -52", stroke=WHITE, stroke_width=1.6, stroke_opacity=0.8, stroke_linecap="round"),
            path("M-30 -48 q-2 -4 0 -8 M28 -48 q-2 -4 0 -8", stroke=OL, stroke_width=1.2, stroke_opacity=0.35, stroke_linecap="round"),
            path("M-34 -38 Q0 -32 34 -38", stroke=WHITE, stroke_width=1.4, stroke_opacity=0.5, stroke_linecap="round")]


def desk_study(st):
    out = [st.o([rect(-44, -70, 88, 8, WOOD, rx=3), rect(-40, -62, 6, 62, WOOD_DK, rx=2),
                 rect(6, -62, 38, 62, WOOD, rx=3), rect(10, -56, 30, 16, WOOD_DK, rx=2), rect(10, -36, 30, 16, WOOD_DK, rx=2),
                 rect(10, -16, 30, 12, WOOD_DK, rx=2),
                 # hutch shelf on top
                 rect(-40, -118, 6, 48, WOOD_DK, rx=2), rect(34, -118, 6, 48, WOOD_DK, rx=2), rect(-42, -120, 84, 7, WOOD, rx=3),
                 rect(-36, -96, 72, 5, WOOD, rx=2),
                 rect(-32, -113, 7, 17, SKY_DK, rx=1.5), rect(-24, -111, 6, 15, CORAL, rx=1.5), rect(-17, -114, 7, 18, LEAF, rx=1.5),
                 rect(-9, -110, 6, 14, BUTTER_DK, rx=1.5),
                 circle(20, -106, 8, SKY),
                 # lamp and an open notebook
                 rect(-36, -74, 16, 4, LILAC_DK, rx=2),
                 path("M-8 -72 L26 -72 L24 -80 L-6 -80 Z", fill=WHITE)]),
           *stem("M-28 -74 L-26 -88", 2, LILAC_DK, st),
           st.o([path("M-36 -86 L-18 -94 L-14 -84 Z", fill=LILAC)]),
           path("M14 -108 Q20 -104 26 -108 M16 -100 Q20 -102 24 -98", stroke=LEAF, stroke_width=1.6, stroke_linecap="round"),
           path("M20 -96 L20 -92 M14 -91 L26 -91", stroke=WOOD_DK, stroke_width=2, stroke_linecap="round"),
           path("M9 -80 L9 -72", stroke=CREAM_DK, stroke_width=1.2),
           circle(25, -48, 1.6, BUTTER_DK), circle(25, -28, 1.6, BUTTER_DK), circle(25, -10, 1.6, BUTTER_DK)]
    return out


DESKS = {"desk_little": ("a little wooden desk with a chair, a lamp and books", desk_little, (-52, -94, 38, 4)),
         "desk_tea": ("a low round tea table with a teapot, cups and cookies", desk_tea, (-44, -72, 44, 4)),
         "desk_study": ("a study desk with drawers and a shelf of books", desk_study, (-46, -122, 46, 4))}
DESK_AT = (272, 240)


# ================================================================== windows (origin: the middle)

def window_plain(st):
    return [st.o([rect(-38, -40, 76, 80, CREAM, rx=8), rect(-32, -34, 64, 68, "url(#wsky)", rx=5),
                  rect(-44, 40, 88, 7, CREAM_DK, rx=3)]),
            cloud(-6, -6, 0.32 if st.a < 1 else 0.32), circle(16, -20, 6, BUTTER, fill_opacity=0.9),
            path("M0 -34 L0 34 M-32 0 L32 0", stroke=CREAM, stroke_width=4),
            path("M0 -34 L0 34 M-32 0 L32 0", stroke=OL, stroke_width=0.8, stroke_opacity=st.a * 0.6)]


def window_round(st):
    return [st.o([circle(0, 0, 42, WOOD), circle(0, 0, 34, "url(#wsky)")]),
            circle(12, -14, 8, BUTTER, fill_opacity=0.95), cloud(-10, 8, 0.3),
            path("M0 -34 L0 34 M-34 0 L34 0", stroke=WOOD, stroke_width=4),
            circle(0, 0, 5, WOOD, stroke=OL, stroke_width=st.w * 0.8, stroke_opacity=st.a),
            path("M-26 -18 A30 30 0 0 1 -10 -30", stroke=WHITE, stroke_width=2.5, stroke_opacity=0.8, stroke_linecap="round")] \
        + [circle(42 * math.cos(math.radians(a)), 42 * math.sin(math.radians(a)), 2, WOOD_DK) for a in range(45, 360, 90)]


def window_lace(st):
    lace_l = "M-48 -46 L-14 -46 Q-20 -10 -30 10 Q-36 24 -44 30 L-48 30 Z"
    lace_r = "M48 -46 L14 -46 Q20 -10 30 10 Q36 24 44 30 L48 30 Z"
    out = [st.o([rect(-34, -42, 68, 82, CREAM, rx=30), rect(-28, -36, 56, 70, "url(#wsky)", rx=25),
                 rect(-44, 40, 88, 7, CREAM_DK, rx=3)]),
           cloud(0, -4, 0.3), path("M0 -36 L0 34 M-28 4 L28 4", stroke=CREAM, stroke_width=4)]
    out += [st.o([path(lace_l, fill=WHITE, fill_opacity=0.92), path(lace_r, fill=WHITE, fill_opacity=0.92)])]
    for side in (-1, 1):
        for k in range(5):
            y = -36 + k * 14
            out.append(circle(side * (38 - k * 1.2), y, 2.2, PINK, fill_opacity=0.7))
        out.append(path(f"M{side * 48} -40 Q{side * 30} -30 {side * 22} -40", stroke=PINK, stroke_width=2, stroke_opacity=0.7))
    out += [st.o([rect(-52, -52, 104, 7, PINK, rx=3.5), circle(-38, 14, 4, CORAL), circle(38, 14, 4, CORAL)])]
    # scalloped hem of the lace
    for side in (-1, 1):
        for k in range(4):
            out.append(circle(side * (46 - k * 4.4), 31 - k * 4, 2.6, WHITE, stroke=OL, stroke_width=st.w * 0.5,
                              stroke_opacity=st.a))
    return out


WINDOWS = {"window_plain": ("a square window with a cross bar and a sunny sky", window_plain, (-46, -42, 46, 48)),
           "window_round": ("a round porthole window with a sun", window_round, (-44, -44, 44, 44)),
           "window_lace": ("an arched window with lace curtains and pink ties", window_lace, (-54, -54, 54, 48))}
WINDOW_AT = (282, 64)


def window_defs():
    return [lin_grad("wsky", 0, -40, 0, 40, [(0, "#a9daf5"), (100, "#e8f6fd")])]


# ================================================================== plants (origin: middle of the pot's foot)

def pot(st, w=26, h=22, fill=PEACH_DK):
    return st.o([path(f"M{-w / 2} {-h} L{w / 2} {-h} L{w / 2 - 4} 0 L{-w / 2 + 4} 0 Z", fill=fill),
                 rect(-w / 2 - 3, -h - 6, w + 6, 8, fill, rx=3)])


def plant_cactus(st):
    return [st.o([path("M-10 -24 Q-14 -56 0 -60 Q14 -56 10 -24 Z", fill=LEAF),
                  path("M-10 -38 Q-22 -38 -22 -50 Q-22 -54 -18 -54 Q-14 -54 -14 -48 L-10 -46", fill=LEAF),
                  path("M10 -34 Q20 -34 20 -44 Q20 -48 16 -48 Q12 -48 12 -42 L10 -42", fill=LEAF)]),
            path("M0 -56 L0 -28 M-5 -52 L-5 -30 M5 -52 L5 -30", stroke=LEAF_LT, stroke_width=1.4, stroke_linecap="round"),
            st.o([circle(-3 + 3.5 * math.cos(math.radians(a)), -61 + 3.5 * math.sin(math.radians(a)), 2.8, PINK)
                  for a in range(-90, 270, 72)], k=0.7),
            circle(-3, -61, 1.6, BUTTER),
            pot(st, 26, 22, "#f2a98c"), rect(-12, -26, 24, 3, WHITE, rx=1.5, fill_opacity=0.4)]


def plant_sunflower(st):
    d = 44 if st.icon else 0          # a shorter stem in the icon, so the flower is big enough
    hy = -132 + d
    petals = [ellipse(14 * math.cos(math.radians(a)), hy + 14 * math.sin(math.radians(a)), 7, 3.6, BUTTER,
                      transform=f"rotate({a} {fmt(14 * math.cos(math.radians(a)))} {fmt(hy + 14 * math.sin(math.radians(a)))})")
              for a in range(0, 360, 30)]
    return [*stem(f"M0 -24 Q-4 {(hy - 24) / 2:.1f} 0 {hy + 8}", 3, LEAF, st),
            st.o([path(f"M-2 {-60 + d * 0.4:.1f} q-22 -10 -28 4 q14 8 28 -4 Z", fill=LEAF),
                  path(f"M-1 {-86 + d * 0.8:.1f} q21 -14 29 0 q-14 10 -29 0 Z", fill=LEAF)] + petals + [circle(0, hy, 9, WOOD_DK)]),
            circle(-2, hy - 2, 2, BROWN), circle(3, hy + 2, 1.6, BROWN), circle(2, hy - 4, 1.4, BROWN),
            pot(st, 28, 24, SKY_DK), rect(-13, -28, 26, 3, WHITE, rx=1.5, fill_opacity=0.4)]


def plant_tree(st):
    d = 30 if st.icon else 0          # a shorter trunk in the icon
    canopy = g([st.o([circle(-16, -104, 18, LEAF), circle(16, -106, 19, LEAF), circle(0, -126, 21, LEAF), circle(-2, -100, 14, LEAF)]),
                circle(-8, -116, 10, LEAF_LT, fill_opacity=0.8),
                st.o([circle(-18, -96, 4, BUTTER), circle(14, -96, 4, BUTTER), circle(6, -124, 4, BUTTER),
                      circle(-10, -130, 3.5, BUTTER), circle(24, -112, 3.5, BUTTER)], k=0.7)],
               transform=f"translate(0 {d})" if d else None)
    return [*stem(f"M-3 -24 L-3 {-80 + d} Q-10 {-96 + d} -18 {-100 + d} M3 -24 L3 {-84 + d} Q12 {-96 + d} 18 {-98 + d}", 3.5,
                  WOOD_DK, st),
            canopy,
            pot(st, 34, 24, CREAM), path("M-15 -12 L15 -12", stroke=PINK, stroke_width=3), rect(-16, -28, 32, 3, WHITE, rx=1.5,
                                                                                             fill_opacity=0.5)]


PLANTS = {"plant_cactus": ("a round cactus with a pink flower in a clay pot", plant_cactus, (-26, -66, 24, 2)),
          "plant_sunflower": ("a tall sunflower in a blue pot", plant_sunflower, (-34, -106, 30, 2)),
          "plant_tree": ("a little lemon tree in a cream pot", plant_tree, (-38, -120, 38, 2))}
PLANT_AT = (318, 266)


# ================================================================== toys (origin: middle of where it stands)

def toy_teddy(st):
    return [st.o([ellipse(-14, -6, 9, 6, WOOD), ellipse(14, -6, 9, 6, WOOD),
                  ellipse(0, -20, 18, 17, WOOD), ellipse(-18, -24, 6, 9, WOOD, transform="rotate(30 -18 -24)"),
                  ellipse(18, -24, 6, 9, WOOD, transform="rotate(-30 18 -24)"),
                  circle(-13, -56, 7, WOOD), circle(13, -56, 7, WOOD), circle(0, -44, 16, WOOD),
                  ellipse(0, -39, 7, 5, CREAM)]),
            circle(-13, -56, 3.5, PEACH), circle(13, -56, 3.5, PEACH), ellipse(0, -18, 10, 9, CREAM),
            circle(-6, -47, 2, EYE), circle(6, -47, 2, EYE), ellipse(0, -41, 2.4, 1.8, EYE),
            ellipse(-10, -41, 3, 2, ROSE, fill_opacity=0.6), ellipse(10, -41, 3, 2, ROSE, fill_opacity=0.6),
            st.o([path("M0 -30 L-9 -35 L-9 -25 Z M0 -30 L9 -35 L9 -25 Z", fill=CORAL), circle(0, -30, 2.5, CORAL)], k=0.7)]


def toy_rocket(st):
    return [st.o([path("M-12 -18 L-22 -2 L-12 -6 Z M12 -18 L22 -2 L12 -6 Z", fill=CORAL),
                  path("M0 -74 Q16 -58 14 -20 L14 -6 L-14 -6 L-14 -20 Q-16 -58 0 -74 Z", fill=WHITE),
                  circle(0, -44, 7, SKY), rect(-10, -6, 20, 6, "#c7c0cc", rx=2),
                  path("M-6 0 Q0 12 6 0 Z", fill=BUTTER_DK),
                  path("M0 -74 Q8 -66 11 -58 L-11 -58 Q-8 -66 0 -74 Z", fill=CORAL)]),
            path("M0 -12 L0 -26", stroke=CORAL, stroke_width=3, stroke_linecap="round"),
            circle(-2, -46, 2.2, WHITE, fill_opacity=0.9), rect(-10, -54, 3, 22, WHITE, rx=1.5, fill_opacity=0)]


def toy_ball(st):
    r, x, y = 20, 0, -20
    return [ellipse(0, 0, 18, 3, OL, fill_opacity=0.12),
            st.o([circle(x, y, r, WHITE)]),
            path(f"M{x} {y - r + 1} Q{x - r * 0.75} {y} {x} {y + r - 1} Q{x - r * 0.25} {y} {x} {y - r + 1} Z", fill=CORAL),
            path(f"M{x} {y - r + 1} Q{x + r * 0.75} {y} {x} {y + r - 1} Q{x + r * 0.25} {y} {x} {y - r + 1} Z", fill=SKY_DK),
            path(f"M{x - r + 1.5} {y} Q{x - r * 0.6} {y - r * 0.75} {x - r * 0.15} {y - r + 1}", stroke=BUTTER_DK, stroke_width=r * 0.3),
            path(f"M{x + r - 1.5} {y} Q{x + r * 0.6} {y - r * 0.75} {x + r * 0.15} {y - r + 1}", stroke=LEAF, stroke_width=r * 0.3),
            circle(x, y, r, "none", stroke=OL, stroke_width=st.w, stroke_opacity=st.a),
            circle(x, y - 1, 3.5, WHITE, stroke=OL, stroke_width=st.w * 0.7, stroke_opacity=st.a),
            hi(x - 9, y - 10, 3.5, 2)]


TOYS = {"toy_teddy": ("a teddy bear with a coral bow", toy_teddy, (-28, -66, 28, 2)),
        "toy_rocket": ("a toy rocket", toy_rocket, (-26, -78, 26, 8)),
        "toy_ball": ("a beach ball", toy_ball, (-22, -42, 22, 4))}
TOY_AT = (40, 268)


def standing(fn, x, y):
    """An item standing on the floor, with its soft ground shadow."""
    return [ellipse(x, y + 1, 30, 4, OL, fill_opacity=0.1), at(fn(ROOM), x, y)]


def all_rooms():
    for slug in WALLS:
        wall_layer(slug)
        wall_roll(slug)
    for slug in FLOORS:
        floor_layer(slug)
        floor_icon(slug)
    for slug in FRAMES:
        frame_layer(slug)
        frame_icon(slug)
    for group, place in ((BEDS, BED_AT), (DESKS, DESK_AT), (PLANTS, PLANT_AT), (TOYS, TOY_AT)):
        for slug, (title, fn, box) in group.items():
            room_layer(slug, title, [], standing(fn, *place))
            item_icon(slug, title, fn, box)
    for slug, (title, fn, box) in WINDOWS.items():
        room_layer(slug, title, window_defs(), [at(fn(ROOM), *WINDOW_AT)])
        item_icon(slug, title, fn, box, defs=window_defs())


if __name__ == "__main__":
    all_rooms()
