// How display time turns into logic steps.
#include <gtest/gtest.h>

#include "platform/app/fixed_step.h"

using engine::FixedStep;

TEST(FixedStep, DisplayRatesTurnIntoSixtyStepsASecond) {
  struct Case {
    double fps;
    int frames;
  } cases[] = {{60, 60}, {30, 30}, {120, 120}, {144, 144}, {240, 240}, {4, 4}};
  for (auto c : cases) {
    SCOPED_TRACE(c.fps);
    FixedStep s;
    int steps = 0;
    for (int i = 0; i < c.frames; ++i) steps += s.advance(1.0 / c.fps);
    EXPECT_EQ(steps, 60);
  }
}

TEST(FixedStep, ACapDropsTheTimeOfAStallInsteadOfCatchingUp) {
  FixedStep s(6);
  EXPECT_EQ(s.advance(2.0), 6);   // a two-second stall is a tenth of a second of game
  EXPECT_EQ(s.advance(1.0 / 60), 1);  // and no backlog follows it
  FixedStep uncapped;
  EXPECT_EQ(uncapped.advance(2.0), 120);
}
