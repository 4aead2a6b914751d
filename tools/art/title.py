"""Intro and title screen art: the intro's cat mark, the logo lettering (English and Korean), the Korean title's ribbon, the title
background and the partner-app icon. The logos are the only pictures with lettering; the letters
are drawn as strokes (the rasterizer has no <text>)."""
from common import *
from creature import body_defs, creature, face, overlay, ARM_L
from props import sparkle, heart, star5
from backgrounds import cloud, flower, tuft, soft


def letters(strokes, colour, w=22, hi=True):
    """Bubble letters: a dark outline stroke, the colour stroke, a thin shine along the top."""
    out = [g([path(d) for d in strokes], stroke=OL, stroke_width=w + 12, stroke_linejoin="round",
             stroke_linecap="round", fill="none"),
           g([path(d) for d in strokes], stroke=colour, stroke_width=w, stroke_linejoin="round",
             stroke_linecap="round", fill="none")]
    if hi:
        out.append(g([path(d) for d in strokes], stroke=WHITE, stroke_width=max(3, w * 0.22),
                     stroke_opacity=0.55, stroke_linejoin="round", stroke_linecap="round", fill="none",
                     transform=f"translate({fmt(-w * 0.18)} {fmt(-w * 0.18)})"))
    return out


def dots(pts, r, colour):
    return [ol([circle(x, y, r, colour)], w=6) for x, y in pts]


def leaf_dot(x, y, s=1.0):
    """The dot of an i as a tiny sprout, the cell's own."""
    return g([path("M0 14 C-1 6 -1 0 1 -6", stroke=OL, stroke_width=8, stroke_linecap="round"),
              path("M0 14 C-1 6 -1 0 1 -6", stroke=LEAF, stroke_width=3, stroke_linecap="round"),
              ol([path("M1 -5 C-6 -14 -17 -18 -24 -13 C-19 -4 -8 -1 1 -5 Z", fill=LEAF),
                  path("M1 -5 C7 -18 21 -24 30 -21 C27 -8 13 -1 1 -5 Z", fill=LEAF)], w=3.5)],
             transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(s)})")


def title_en():
    W, H = 600, 350
    little = ["M92 40 L92 150 L142 150",                                   # L
              "M180 98 L180 150",                                           # i
              "M222 55 L222 134 Q222 150 238 150", "M204 92 L246 92",       # t
              "M282 55 L282 134 Q282 150 298 150", "M264 92 L306 92",       # t
              "M340 40 L340 134 Q340 150 356 150",                          # l
              "M384 124 L436 124 Q436 96 410 96 Q384 96 384 123 Q384 150 411 150 Q427 150 435 142"]  # e
    cell = ["M196 222 A64 64 0 1 0 196 316",                                 # C
            "M238 290 L302 290 Q302 257 270 257 Q238 257 238 289 Q238 322 271 322 Q291 322 301 312",  # e
            "M346 194 L346 306 Q346 322 362 322",                           # l
            "M394 194 L394 306 Q394 322 410 322"]                           # l
    body = ([comment("Little")] + letters(little, PEACH, w=20) + [leaf_dot(181, 62, 1.0)]
            + [comment("Cell")] + letters(cell, MINT, w=28)
            + [comment("sparkles")]
            + [sparkle(478, 92, 16), sparkle(512, 150, 9, fill=PINK), sparkle(60, 250, 12, fill=SKY),
               heart(470, 250, 1.3), sparkle(40, 80, 8)])
    svg("title_en", W, H, "Title logo, English lettering", [], body)


def title_kr():
    W, H = 600, 340
    ri = ["M58 95 L128 95 L128 185 L58 185 L58 275 L132 275",               # ㄹ
          "M170 80 L170 290"]                                               # ㅣ
    teul = ["M220 84 L338 84", "M220 118 L326 118", "M220 84 L220 152 L340 152",   # ㅌ
            "M206 190 L354 190",                                            # ㅡ
            "M224 226 L336 226 L336 258 L224 258 L224 290 L340 290"]        # ㄹ
    sel = ["M432 80 Q430 130 388 168", "M432 120 Q448 150 474 164",        # ㅅ
           "M500 86 L500 172", "M484 126 L500 126", "M536 76 L536 182",    # ㅔ
           "M398 220 L524 220 L524 255 L398 255 L398 290 L530 290"]        # ㄹ
    body = ([comment("ri teul")] + letters(ri + teul, PEACH, w=20)
            + [comment("sel")] + letters(sel, MINT, w=20)
            + [leaf_dot(461, 52, 0.9)]
            + [comment("sparkles")]
            + [sparkle(574, 60, 12), sparkle(30, 60, 10, fill=PINK), sparkle(568, 232, 8, fill=SKY),
               heart(370, 78, 1.0)])
    svg("title_kr", W, H, "Title logo, Korean lettering", [], body)


def title_ribbon():
    """Under the Korean logo: a ribbon with hearts and sparkles."""
    W, H = 440, 100
    ribbon = ol([path("M60 30 L380 30 L366 50 L380 70 L60 70 L74 50 Z", fill=PINK),
                 path("M22 38 L74 38 L64 54 L74 72 L22 72 L34 55 Z", fill=ROSE),
                 path("M418 38 L366 38 L376 54 L366 72 L418 72 L406 55 Z", fill=ROSE)], w=3.5)
    body = [ribbon,
            path("M84 40 L356 40", stroke=WHITE, stroke_width=3, stroke_opacity=0.7, stroke_linecap="round"),
            heart(140, 50, 1.0, fill=WHITE), heart(220, 50, 1.2, fill=CORAL), heart(300, 50, 1.0, fill=WHITE),
            sparkle(180, 50, 6, fill=BUTTER, w=2.5), sparkle(260, 50, 6, fill=BUTTER, w=2.5)]
    svg("title_ribbon", W, H, "Korean title: ribbon under the logo", [], body)


def title_bg():
    W, H = 720, 1280
    defs = [lin_grad("tsky", 0, 0, 0, 900, [(0, "#a9d8f2"), (55, "#d9effa"), (100, "#fff5e1")]),
            lin_grad("thill1", 0, 900, 0, 1280, [(0, "#c2ecc9"), (100, "#8fd6a4")]),
            lin_grad("thill2", 0, 980, 0, 1280, [(0, "#d6f3dc"), (100, "#a9e0b8")]),
            ('<radialGradient id="tsun" gradientUnits="userSpaceOnUse" cx="360" cy="600" r="330">\n'
             '  <stop offset="0%" stop-color="#fffbea"/>\n  <stop offset="55%" stop-color="#fff5e1" stop-opacity="0.8"/>\n'
             '  <stop offset="100%" stop-color="#fff5e1" stop-opacity="0"/>\n</radialGradient>')]
    body = [rect(0, 0, W, H, "url(#tsky)"),
            circle(360, 600, 330, "url(#tsun)")]
    # stars high up, clouds lower
    for x, y, r, c in [(70, 90, 9, BUTTER), (650, 140, 11, BUTTER), (600, 60, 6, WHITE), (140, 200, 6, WHITE),
                       (520, 250, 7, PINK), (40, 360, 6, WHITE), (690, 420, 7, BUTTER)]:
        body.append(soft([path(sparkle_d(x, y, r), fill=c)], a=0.45))
    body += [cloud(110, 470, 1.2), cloud(620, 540, 1.0), cloud(560, 330, 0.6, a=0.8), cloud(170, 680, 0.7, a=0.85)]
    # hills
    body += [soft([path("M-20 1010 Q170 900 380 980 Q560 1040 740 960 L740 1300 L-20 1300 Z", fill="url(#thill1)")]),
             soft([path("M-20 1100 Q220 1030 420 1090 Q600 1140 740 1080 L740 1300 L-20 1300 Z", fill="url(#thill2)")])]
    for x, y, c in [(70, 1010, PINK), (150, 1150, BUTTER), (610, 1000, LILAC), (660, 1160, PINK),
                    (300, 1200, SKY), (480, 1230, PINK), (196, 1236, LILAC)]:
        body.append(flower(x, y, c, 1.3))
    for x, y in [(230, 1000), (520, 1050), (380, 1160), (100, 1100), (590, 1110), (250, 1250)]:
        body.append(tuft(x, y))
    svg("title_bg", W, H, "Title background: morning sky and a meadow", defs, body)


def sparkle_d(x, y, r):
    k = r * 0.28
    return (f"M{fmt(x)} {fmt(y-r)} Q{fmt(x+k)} {fmt(y-k)} {fmt(x+r)} {fmt(y)} Q{fmt(x+k)} {fmt(y+k)} "
            f"{fmt(x)} {fmt(y+r)} Q{fmt(x-k)} {fmt(y+k)} {fmt(x-r)} {fmt(y)} Q{fmt(x-k)} {fmt(y-k)} "
            f"{fmt(x)} {fmt(y-r)} Z")


def icon_partner():
    """The partner app: a little phone with a star on its screen, on the 96 grid."""
    body = [ol([rect(26, 10, 44, 76, LILAC, rx=12), rect(32, 20, 32, 50, CREAM, rx=5)]),
            star5(48, 45, 12, fill=BUTTER, w=3),
            circle(48, 78, 3, OL),
            sparkle(80, 22, 8, w=3), sparkle(15, 66, 6, fill=PINK, w=3)]
    svg("icon_partner", 96, 96, "Icon: our partner's game", [], body)


def intro_cat():
    """The intro's mark: a round badge with a cat peeking over its rim (it says meow as it pops up)."""
    W = H = 300
    from creature import eye, mouth
    defs = [rad_grad("catFur", 130, 150, 130, [(0, "#fffaf0"), (45, BUTTER), (100, BUTTER_DK)]),
            rad_grad("badge", 150, 150, 140, [(0, WHITE), (70, CREAM), (100, CREAM_DK)])]
    # soft, rounded ear tips like the creature's leaves: no sharp corner to flicker when it hops
    head = [ol([path("M80 120 C74 96 70 66 76 52 C80 42 90 42 98 50 C110 62 122 74 134 88 Z", fill="url(#catFur)"),
                path("M220 120 C226 96 230 66 224 52 C220 42 210 42 202 50 C190 62 178 74 166 88 Z", fill="url(#catFur)")]),
            path("M88 102 C85 86 84 70 88 64 C92 60 98 64 104 70 L116 84 Z", fill=PINK),
            path("M212 102 C215 86 216 70 212 64 C208 60 202 64 196 70 L184 84 Z", fill=PINK),
            ol([path("M150 76 C212 76 240 116 240 160 C240 206 204 232 150 232 C96 232 60 206 60 160 "
                     "C60 116 88 76 150 76 Z", fill="url(#catFur)")]),
            path("M136 80 L140 102 M150 78 L150 104 M164 80 L160 102", stroke=BUTTER_DK, stroke_width=5,
                 stroke_linecap="round"),
            ellipse(104, 108, 13, 7, WHITE, fill_opacity=0.8, transform="rotate(-35 104 108)"),
            ellipse(98, 184, 14, 8, ROSE, fill_opacity=0.6), ellipse(202, 184, 14, 8, ROSE, fill_opacity=0.6)]
    head += eye("happy", 120, 158) + eye("happy", 180, 158)
    head += [ol([path("M143 170 L157 170 L150 178 Z", fill=ROSE)], w=3)]
    head += [g(mouth("cat", 150, 184))]
    head += [path(d, stroke=OL, stroke_width=3, stroke_linecap="round", stroke_opacity=0.7)
             for d in ("M70 170 L36 164", "M70 182 L38 188", "M230 170 L264 164", "M230 182 L262 188")]
    paws = ol([ellipse(112, 236, 22, 15, "url(#catFur)"), ellipse(188, 236, 22, 15, "url(#catFur)")])
    toes = [path(f"M{x-6} 232 L{x-6} 242 M{x+6} 232 L{x+6} 242", stroke=OL, stroke_width=2.5,
                 stroke_linecap="round", stroke_opacity=0.6) for x in (112, 188)]
    body = [comment("badge"),
            ol([circle(150, 170, 126, "url(#badge)")], w=4),
            circle(150, 170, 112, "none", stroke=PEACH, stroke_width=6, stroke_dasharray="0.1 16", stroke_linecap="round"),
            comment("the cat"), g(head), paws] + toes + [
            sparkle(40, 60, 12), sparkle(262, 70, 9, fill=PINK), heart(266, 262, 1.1)]
    svg("intro_cat", W, H, "Intro mark: a cat peeking over a round badge", defs, body)


if __name__ == "__main__":
    intro_cat()
    title_en()
    title_kr()
    title_ribbon()
    title_bg()
    icon_partner()
