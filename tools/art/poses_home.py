"""Home poses cell1..cell8."""
from creature import *
from props import *


def cell1():
    # happy idle: one arm waving
    body = creature(arms=(ARM_L, (199, 116, 60)))
    over = overlay(face("open", "grin"),
                   props_front=[sparkle(30, 104, 9), sparkle(48, 70, 6, fill=PINK), motion("M214 86 Q226 100 226 118", w=3.5),
                                motion("M222 78 Q238 96 236 124", w=3, a=0.3)])
    pair("cell1", "The cell, happy at home", body, over)


def cell2():
    # eating: a bowl of rice in the left hand, a spoon to the mouth
    bowl = [
        ol([path("M68 196 Q120 188 172 196 Q170 231 120 231 Q70 231 68 196 Z", fill=CREAM),
            path("M73 196 Q78 181 98 183 Q110 175 126 179 Q146 175 156 185 Q168 186 167 196 Q120 204 73 196 Z",
                 fill=WHITE)]),
        path("M72 210 Q120 219 168 210", stroke=PEACH_DK, stroke_width=5, stroke_linecap="round"),
        circle(96, 223, 3, PEACH_DK), circle(120, 225, 3, PEACH_DK), circle(144, 223, 3, PEACH_DK),
        ellipse(100, 190, 4, 2.5, CREAM_DK), ellipse(134, 186, 4, 2.5, CREAM_DK), ellipse(118, 193, 4, 2.5, CREAM_DK),
    ]
    spoon = [ol([path("M202 214 L156 178", stroke=OL, stroke_width=11),
                 path("M202 214 L156 178", stroke=PEACH, stroke_width=5)], w=4),
             ol([ellipse(146, 171, 13, 9, PEACH, transform="rotate(38 146 171)")]),
             ellipse(146, 169, 8, 5, WHITE, transform="rotate(38 146 169)")]
    body = creature(arms=())
    over = overlay(face("happy", "grin", big_cheeks=True, cheek_a=0.7),
                   props_front=bowl + [ol([arm(66, 204, -30)])] + spoon + [ol([arm(200, 206, -40)])]
                   + [heart(208, 130, 0.9), heart(30, 140, 0.7)])
    pair("cell2", "The cell eating a bowl of rice", body, over)


def cell3():
    # washing: foam on the head, a sponge, bubbles, a little duck
    foam = ol([circle(98, 90, 13, WHITE), circle(118, 84, 15, WHITE), circle(140, 90, 13, WHITE),
               circle(156, 100, 9, WHITE), circle(82, 101, 9, WHITE)], w=3.5)
    sponge = [ol([rect(178, 98, 38, 28, BUTTER, rx=10, transform="rotate(-18 197 112)")]),
              circle(190, 108, 3, BUTTER_DK), circle(203, 104, 2.5, BUTTER_DK), circle(198, 117, 2.5, BUTTER_DK)]
    duck = [ol([path("M24 214 Q22 196 38 194 Q52 192 52 206 Q66 200 68 212 Q66 228 44 228 Q26 228 24 214 Z",
                     fill=BUTTER),
                path("M22 201 L12 203 L22 207 Z", fill=PEACH_DK)], w=3.5),
            circle(32, 201, 2.5, EYE)]
    bubbles = (bubble(30, 90, 13) + bubble(206, 60, 16) + bubble(48, 150, 8) + bubble(216, 160, 10)
               + bubble(186, 40, 7) + bubble(62, 50, 9) + bubble(200, 200, 8))
    body = creature(arms=(ARM_L, (196, 128, 55)))
    over = overlay(face("happy", "cat"), hands=[(196, 126, 55)],
                   props_back=sponge, props_front=[foam] + bubbles + duck)
    pair("cell3", "The cell having a bubbly wash", body, over)


def cell4():
    # sleeping under a blanket, zzz
    blanket = [ol([path("M30 196 Q44 182 62 190 Q80 180 100 190 Q120 180 140 190 Q160 180 178 190 "
                        "Q196 182 210 196 L214 228 Q120 236 26 228 Z", fill=SKY)]),
               sparkle(70, 210, 6, fill=CREAM, w=2.5), sparkle(120, 216, 6, fill=CREAM, w=2.5),
               sparkle(170, 210, 6, fill=CREAM, w=2.5),
               circle(95, 220, 2.5, WHITE), circle(146, 222, 2.5, WHITE)]
    moon = ol([path("M206 72 A22 22 0 1 1 184 44 A17 17 0 1 0 206 72 Z", fill=BUTTER)], w=3.5)
    xf = "rotate(-6 120 217)"
    body = creature(arms=((54, 190, -50), (186, 190, 50)), xf=xf)
    over = overlay(face("closed", "small", cheek_a=0.5), xf=xf, hands=[(60, 192, -60), (180, 192, 60)],
                   props_back=blanket,
                   props_front=[moon] + zee(160, 98, 14) + zee(180, 70, 18, fill=SKY) + zee(206, 34, 22))
    pair("cell4", "The cell asleep under a blanket", body, over)


def cell6():
    # resting on a cushion with a cup of tea
    cushion = [ol([path("M22 214 Q20 194 60 192 L180 192 Q220 194 218 214 Q220 234 180 234 L60 234 Q20 234 22 214 Z",
                        fill=PEACH)]),
               path("M40 214 Q120 222 200 214", stroke=PEACH_DK, stroke_width=3, stroke_linecap="round"),
               circle(28, 212, 4, PEACH_DK), circle(212, 212, 4, PEACH_DK)]
    cup = [ol([path("M180 184 Q196 182 196 194 Q196 206 180 204", stroke=OL, stroke_width=11),
               path("M180 184 Q196 182 196 194 Q196 206 180 204", stroke=CREAM, stroke_width=4.5)], w=4),
           ol([path("M134 176 L184 176 Q184 214 159 214 Q134 214 134 176 Z", fill=CREAM),
               ellipse(159, 177, 25, 5, "#d9a27e")]),
           path("M137 194 Q159 200 181 194", stroke=LEAF, stroke_width=5, stroke_linecap="round"),
           steam(150, 166, 30), steam(166, 160, 34)]
    xf = "translate(0 -8)"
    body = creature(arms=(), feet=((90, 214, 10), (150, 214, -10)),
                    xf=xf, shadow=None, wear_back=cushion)
    over = overlay(face("closed", "smile", cheek_a=0.7), xf=xf,
                   props_front=cup + [ol([arm(136, 196, -70), arm(186, 200, 60)])] + [heart(38, 120, 0.8)])
    pair("cell6", "The cell resting on a cushion with a cup of tea", body, over)


def cell7():
    # unhappy at home: tired, a little grumpy, a gloomy cloud
    cloud = [ol([path("M168 58 Q166 42 182 42 Q188 30 202 36 Q216 32 218 46 Q230 50 224 62 Q220 70 208 68 "
                      "L178 68 Q168 68 168 58 Z", fill="#c9c3d1")], w=3.5),
             path("M184 76 L180 88", stroke=SKY_DK, stroke_width=3.5, stroke_linecap="round"),
             path("M198 76 L194 90", stroke=SKY_DK, stroke_width=3.5, stroke_linecap="round"),
             path("M212 76 L208 86", stroke=SKY_DK, stroke_width=3.5, stroke_linecap="round")]
    scribble = path("M40 82 q6 -10 12 0 t12 0 t12 0", stroke=OL, stroke_width=3, stroke_linecap="round",
                    stroke_opacity=0.5)
    body = creature(arms=((46, 180, -5), (194, 180, 5)))
    over = overlay(face("tired", "wavy", brow="worried", cheek_a=0.35),
                   props_front=cloud + sweat(184, 118) + [scribble])
    pair("cell7", "The cell at home, tired and grumpy", body, over)


def cell8():
    # outdoors on a missed day: exhausted and dizzy
    xf = "rotate(7 120 217)"
    orbit = path("M60 62 Q120 40 180 62 Q120 84 60 62 Z", stroke=OL, stroke_width=3, stroke_dasharray="6 7",
                 stroke_linecap="round", stroke_opacity=0.45)
    stars = [star5(64, 60, 11), star5(150, 76, 9, fill=PINK, rot=20), star5(186, 50, 8, fill=SKY, rot=10)]
    body = creature(arms=((48, 186, 10), (196, 180, 0)), xf=xf)
    over = overlay(face("spiral", "wavy", cheek_a=0.4), xf=xf,
                   props_front=[orbit] + stars + sweat(34, 130) + sweat(212, 144, 0.8))
    pair("cell8", "The cell, worn out and dizzy after a missed day", body, over)


def cell5():
    # surprised: arms up, wide eyes, an exclamation mark
    bang = [ol([path("M198 22 Q210 20 210 32 L206 68 Q204 76 198 76 Q192 76 190 68 L186 32 Q186 20 198 22 Z",
                     fill=BUTTER), circle(198, 92, 8, BUTTER)], w=3.5)]
    lines = [motion("M40 92 L26 80"), motion("M32 120 L14 118"), motion("M176 70 L184 56")]
    body = creature(arms=((40, 128, -55), (200, 128, 55)))
    over = overlay(face("wide", "o", brow="raised"), props_front=bang + lines)
    pair("cell5", "The cell, surprised", body, over)


def all_home():
    cell1(); cell2(); cell3(); cell4(); cell5(); cell6(); cell7(); cell8()


if __name__ == "__main__":
    all_home()
