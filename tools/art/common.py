"""Shared palette and helpers for the sprite generator (throwaway tooling, output is plain SVG)."""
import os

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sprites"))

OL = "#4a3b47"      # outline
EYE = "#3b2f3a"     # eyes / dark details
WHITE = "#ffffff"

MINT = "#c4eed8"
MINT_LT = "#effbf4"
MINT_DK = "#9ad9bb"
LEAF = "#8fd6a4"
LEAF_LT = "#c2ecc9"
PEACH = "#ffd1b5"
PEACH_DK = "#f6ac8c"
CREAM = "#fff5e1"
CREAM_DK = "#f6e3c2"
SKY = "#bfe3f7"
SKY_DK = "#92c9ea"
LILAC = "#dccbf2"
LILAC_DK = "#b9a2e3"
ROSE = "#ff9fb3"
PINK = "#ffc6d3"
BUTTER = "#ffe7a0"
BUTTER_DK = "#f7cd6a"
WOOD = "#e8c9a4"
WOOD_DK = "#d2a97f"
BROWN = "#b98a6b"
CORAL = "#ff8f8f"


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def el(tag, **a):
    """One self-closing element; keyword underscores become hyphens, trailing _ is dropped."""
    parts = []
    for k, v in a.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        parts.append(f'{k}="{fmt(v)}"')
    return f"<{tag} {' '.join(parts)}/>"


def g(children, **a):
    parts = []
    for k, v in a.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        parts.append(f'{k}="{fmt(v)}"')
    head = f"<g {' '.join(parts)}>" if parts else "<g>"
    body = "\n".join(c for c in flatten(children) if c)
    return f"{head}\n{indent(body)}\n</g>"


def flatten(x):
    if x is None:
        return []
    if isinstance(x, str):
        return [x]
    out = []
    for i in x:
        out.extend(flatten(i))
    return out


def indent(s, n=2):
    pad = " " * n
    return "\n".join(pad + line if line else line for line in s.split("\n"))


def comment(text):
    return f"<!-- {text} -->"


def ol(children, w=4, **a):
    """Children drawn with the shared dark outline, round joins and caps."""
    return g(children, stroke=OL, stroke_width=w, stroke_linejoin="round", stroke_linecap="round", **a)


def path(d, fill="none", **a):
    return el("path", d=d, fill=fill, **a)


def circle(cx, cy, r, fill, **a):
    return el("circle", cx=cx, cy=cy, r=r, fill=fill, **a)


def ellipse(cx, cy, rx, ry, fill, **a):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **a)


def rect(x, y, w, h, fill, rx=None, **a):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx, fill=fill, **a)


def line(x1, y1, x2, y2, **a):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, **a)


def lin_grad(id_, x1, y1, x2, y2, stops):
    """Linear gradient in user space (plain fractions render flat in the game's rasterizer)."""
    s = "\n".join(f'  <stop offset="{o}%" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{id_}" gradientUnits="userSpaceOnUse" x1="{fmt(x1)}" y1="{fmt(y1)}" '
            f'x2="{fmt(x2)}" y2="{fmt(y2)}">\n{s}\n</linearGradient>')


def rad_grad(id_, cx, cy, r, stops):
    s = "\n".join(f'  <stop offset="{o}%" stop-color="{c}"/>' for o, c in stops)
    return (f'<radialGradient id="{id_}" gradientUnits="userSpaceOnUse" cx="{fmt(cx)}" cy="{fmt(cy)}" '
            f'r="{fmt(r)}">\n{s}\n</radialGradient>')


def svg(name, w, h, title, defs, body):
    d = f"<defs>\n{indent(chr(10).join(flatten(defs)))}\n</defs>\n" if flatten(defs) else ""
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"<!-- {title} -->\n{d}{chr(10).join(flatten(body))}\n</svg>\n")
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)
    return name
