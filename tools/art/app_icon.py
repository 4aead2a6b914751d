"""The program's icon: the cell smiling on a soft rounded tile (assets/icon.svg).

The desktop's icon sizes (16 to 512 px) are drawn from this one file at build time; the game
also sets it as its window icon."""
import os

from common import *
from creature import body_defs, creature, face, overlay

SIZE = 256
HERE = os.path.dirname(os.path.abspath(__file__))
OUT_FILE = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "icon.svg"))


def main():
    defs = body_defs() + [
        lin_grad("tileSky", 0, 0, 0, SIZE, [(0, "#e3f4fc"), (100, SKY)]),
    ]
    # The 240 frame of the cell, a little larger than the tile's middle so it reads at 48 px.
    xf = "translate(128 142) scale(1.12) translate(-120 -150)"
    body = [
        comment("tile"),
        rect(8, 8, 240, 240, "url(#tileSky)", rx=56, stroke=OL, stroke_width=6),
        comment("grass"),
        path("M14 196 C70 182 186 182 242 196 L242 200 C242 228 222 242 200 242 L56 242 "
             "C34 242 14 228 14 200 Z", fill=LEAF_LT),
        comment("sparkle"),
        path("M206 52 L211 66 L225 71 L211 76 L206 90 L201 76 L187 71 L201 66 Z",
             fill=BUTTER, stroke=OL, stroke_width=3, stroke_linejoin="round"),
        g(creature(shadow=(120, 226, 56)), transform=xf),
        g(overlay(face("happy", "grin", big_cheeks=True)), transform=xf),
    ]
    d = "\n".join(flatten(defs))
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">\n'
            f"<!-- Little Cell: the program's icon -->\n<defs>\n{indent(d)}\n</defs>\n"
            f"{chr(10).join(flatten(body))}\n</svg>\n")
    with open(OUT_FILE, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
