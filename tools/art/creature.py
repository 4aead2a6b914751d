"""The cell: one design, drawn in two layers (body and face/props) on a shared 240x240 frame."""
from common import *

SIZE = 240
CX = 120

BODY_D = "M120 82 C167 82 197 117 197 158 C197 195 165 217 120 217 C75 217 43 195 43 158 C43 117 73 82 120 82 Z"

ARM_L = (44, 168, -20)
ARM_R = (196, 168, 20)
FOOT_L = (93, 215, 0)
FOOT_R = (147, 215, 0)


def body_defs():
    return [rad_grad("cellBody", 100, 118, 125, [(0, MINT_LT), (40, MINT), (100, MINT_DK)]),
            rad_grad("cellBelly", 120, 186, 46, [(0, "#f7fdf9"), (100, MINT)])]


def arm(x, y, rot=0, fill=MINT):
    return ellipse(x, y, 15, 11.5, fill, transform=f"rotate({fmt(rot)} {fmt(x)} {fmt(y)})")


def foot(x, y, rot=0):
    return ellipse(x, y, 19, 11, MINT, transform=f"rotate({fmt(rot)} {fmt(x)} {fmt(y)})" if rot else None)


def sprout():
    return [
        path("M120 90 C119 80 119 70 121 62", stroke=OL, stroke_width=9),
        path("M120 90 C119 80 119 70 121 62", stroke=LEAF, stroke_width=3.5),
        ol([path("M121 63 C112 51 98 45 89 51 C95 63 110 67 121 63 Z", fill=LEAF),
            path("M121 63 C129 47 147 39 159 43 C155 59 137 67 121 63 Z", fill=LEAF)]),
        path("M118 61 C110 56 102 53 95 52", stroke=LEAF_LT, stroke_width=2.5, stroke_linecap="round"),
        path("M125 60 C134 53 143 48 152 46", stroke=LEAF_LT, stroke_width=2.5, stroke_linecap="round"),
    ]


def body_shape():
    return [
        ol([path(BODY_D, fill="url(#cellBody)")]),
        ellipse(120, 188, 40, 22, "url(#cellBelly)", fill_opacity=0.55),
        ellipse(84, 112, 13, 7, WHITE, fill_opacity=0.85, transform="rotate(-38 84 112)"),
        circle(101, 99, 3.5, WHITE, fill_opacity=0.85),
    ]


def creature(arms=(ARM_L, ARM_R), feet=(FOOT_L, FOOT_R), front_arms=(), xf=None,
             shadow=(120, 226, 60), wear=(), wear_back=()):
    """Body layer of the cell. arms/feet are (x, y, rotation) in the creature's own frame; front_arms
    are drawn over the body; wear is clothing drawn over the body (still in the body layer);
    wear_back is drawn behind everything of the cell (a backpack, a cushion)."""
    out = []
    if shadow:
        sx, sy, sr = shadow
        out += [comment("ground shadow"), ellipse(sx, sy, sr, 7, OL, fill_opacity=0.14)]
    parts = []
    if wear_back:
        parts += [comment("behind the cell")] + list(wear_back)
    if feet:
        parts += [comment("feet"), ol([foot(*f) for f in feet])]
    if arms:
        parts += [comment("arms, behind the body"), ol([arm(*a) for a in arms])]
    parts += [comment("sprout")] + sprout()
    parts += [comment("body, belly and shine")] + body_shape()
    if front_arms:
        parts += [comment("arms in front"), ol([arm(*a) for a in front_arms])]
    if wear:
        parts += [comment("worn over the body")] + list(wear)
    out.append(g(parts, transform=xf) if xf else g(parts))
    return out


# ---------------------------------------------------------------- face

EYE_L = (97, 146)
EYE_R = (143, 146)
MOUTH_IN = "#d7687c"


def eye(kind, x, y, look=(0, 0), side=1):
    lx, ly = look
    if kind == "open":
        x, y = x + lx, y + ly
        return [ellipse(x, y, 11, 13.5, EYE),
                circle(x - 3.5, y - 5, 4.6, WHITE),
                circle(x + 4, y + 5, 2.2, WHITE)]
    if kind == "sparkle":
        x, y = x + lx, y + ly
        star = (f"M{x-3} {y-12} L{x-1.2} {y-6.8} L{x+4} {y-5} L{x-1.2} {y-3.2} L{x-3} {y+2} "
                f"L{x-4.8} {y-3.2} L{x-10} {y-5} L{x-4.8} {y-6.8} Z")
        return [ellipse(x, y, 11.5, 14, EYE), path(star, fill=WHITE),
                circle(x + 4, y + 6, 2.4, WHITE)]
    if kind == "wide":
        x, y = x + lx, y + ly
        return [ellipse(x, y, 12, 14, WHITE, stroke=OL, stroke_width=3.5),
                circle(x, y + 1, 6.5, EYE), circle(x - 2, y - 1.5, 2.3, WHITE)]
    if kind == "happy":      # ^ ^
        return [path(f"M{x-10} {y+4} Q{x} {y-10} {x+10} {y+4}", stroke=EYE, stroke_width=4.5,
                     stroke_linecap="round")]
    if kind == "closed":     # relaxed, downward arcs
        return [path(f"M{x-10} {y-1} Q{x} {y+9} {x+10} {y-1}", stroke=EYE, stroke_width=4.5,
                     stroke_linecap="round")]
    if kind == "shut":       # > <  effort
        s = side
        return [path(f"M{x-7*s} {y-8} L{x+7*s} {y} L{x-7*s} {y+8}", stroke=EYE, stroke_width=4.5,
                     stroke_linecap="round", stroke_linejoin="round")]
    if kind == "tired":      # half-lidded
        return [ellipse(x, y + 2, 10.5, 11, EYE),
                path(f"M{x-13} {y-2} L{x+13} {y-2} L{x+13} {y-16} L{x-13} {y-16} Z", fill=MINT),
                path(f"M{x-12} {y-1} Q{x} {y+2} {x+12} {y-1}", stroke=OL, stroke_width=3.5,
                     stroke_linecap="round"),
                circle(x - 3, y + 4, 2.6, WHITE)]
    if kind == "spiral":
        return [path(f"M{x} {y} m-1 0 a2 2 0 1 1 3 1 a4.5 4.5 0 1 1 -7 -3 a7.5 7.5 0 1 1 10 9 "
                     f"a10 10 0 0 1 -14 -2", stroke=EYE, stroke_width=3, stroke_linecap="round")]
    raise ValueError(kind)


def mouth(kind, x=120, y=165):
    if kind == "smile":
        return [path(f"M{x-8} {y-2} Q{x} {y+7} {x+8} {y-2}", stroke=OL, stroke_width=3.5,
                     stroke_linecap="round")]
    if kind == "cat":
        return [path(f"M{x-10} {y-2} Q{x-5} {y+5} {x} {y-1} Q{x+5} {y+5} {x+10} {y-2}", stroke=OL,
                     stroke_width=3.5, stroke_linecap="round", stroke_linejoin="round")]
    if kind == "grin":
        return [ol([path(f"M{x-10} {y-3} Q{x} {y-1} {x+10} {y-3} Q{x+9} {y+10} {x} {y+10} "
                         f"Q{x-9} {y+10} {x-10} {y-3} Z", fill=MOUTH_IN)], w=3.5),
                ellipse(x, y + 6, 5, 2.8, ROSE)]
    if kind == "o":
        return [ol([ellipse(x, y + 2, 5, 6, MOUTH_IN)], w=3.5)]
    if kind == "sing":
        return [ol([ellipse(x, y + 3, 7.5, 9, MOUTH_IN)], w=3.5), ellipse(x, y + 8, 4, 2.5, ROSE)]
    if kind == "small":
        return [path(f"M{x-4} {y} Q{x} {y+3} {x+4} {y}", stroke=OL, stroke_width=3.5,
                     stroke_linecap="round")]
    if kind == "flat":
        return [path(f"M{x-7} {y+2} L{x+7} {y+2}", stroke=OL, stroke_width=3.5, stroke_linecap="round")]
    if kind == "frown":
        return [path(f"M{x-8} {y+5} Q{x} {y-3} {x+8} {y+5}", stroke=OL, stroke_width=3.5,
                     stroke_linecap="round")]
    if kind == "wavy":
        return [path(f"M{x-11} {y+3} Q{x-7.5} {y-3} {x-4} {y+3} Q{x-0.5} {y+9} {x+3} {y+3} "
                     f"Q{x+6.5} {y-3} {x+10} {y+3}", stroke=OL, stroke_width=3.5, stroke_linecap="round")]
    if kind == "grit":
        return [ol([rect(x - 10, y - 3, 20, 10, WHITE, rx=4)], w=3),
                path(f"M{x-9} {y+2} L{x+9} {y+2}", stroke=OL, stroke_width=2)]
    if kind == "chew":      # full cheeks, mouth shut with a crumb
        return [path(f"M{x-7} {y} Q{x-3.5} {y+4} {x} {y} Q{x+3.5} {y+4} {x+7} {y}", stroke=OL,
                     stroke_width=3.5, stroke_linecap="round", stroke_linejoin="round")]
    raise ValueError(kind)


def brows(kind):
    if kind == "determined":
        return [path("M84 125 L105 131", stroke=OL, stroke_width=4, stroke_linecap="round"),
                path("M156 125 L135 131", stroke=OL, stroke_width=4, stroke_linecap="round")]
    if kind == "worried":
        return [path("M86 131 L104 125", stroke=OL, stroke_width=4, stroke_linecap="round"),
                path("M154 131 L136 125", stroke=OL, stroke_width=4, stroke_linecap="round")]
    if kind == "raised":
        return [path("M86 122 Q96 115 106 121", stroke=OL, stroke_width=4, stroke_linecap="round"),
                path("M134 121 Q144 115 154 122", stroke=OL, stroke_width=4, stroke_linecap="round")]
    if kind == "grumpy":
        return [path("M85 128 Q96 124 106 132", stroke=OL, stroke_width=4, stroke_linecap="round"),
                path("M155 128 Q144 124 134 132", stroke=OL, stroke_width=4, stroke_linecap="round")]
    raise ValueError(kind)


def face(eyes="open", mouth_kind="smile", cheeks=True, brow=None, look=(0, 0), eyes_r=None,
         cheek_a=0.6, big_cheeks=False):
    out = [comment("face")]
    if cheeks:
        rx, ry = (14, 9) if big_cheeks else (12, 7)
        out += [ellipse(77, 168, rx, ry, ROSE, fill_opacity=cheek_a),
                ellipse(163, 168, rx, ry, ROSE, fill_opacity=cheek_a)]
    out += eye(eyes, *EYE_L, look=look, side=1)
    out += eye(eyes_r or eyes, *EYE_R, look=look, side=-1)
    out += mouth(mouth_kind)
    if brow:
        out += brows(brow)
    return out


def overlay(face_parts, xf=None, hands=(), props_back=(), props_front=()):
    """Overlay layer: props_back (frame coordinates) under the face, the face and hands in the
    creature's own frame (same transform as its body), props_front over everything."""
    out = ([comment("props under the face")] + list(props_back)) if props_back else []
    inner = list(face_parts)
    if hands:
        inner += [comment("hands holding things"), ol([arm(*h) for h in hands])]
    out.append(g(inner, transform=xf) if xf else g(inner))
    if props_front:
        out += [comment("props in front")] + list(props_front)
    return out


def pair(name, title, body, over, defs_body=(), defs_over=()):
    svg(name + "_1", SIZE, SIZE, f"{title}: body layer", body_defs() + list(defs_body), body)
    svg(name + "_2", SIZE, SIZE, f"{title}: face and props layer (drawn over {name}_1)",
        list(defs_over), over)
