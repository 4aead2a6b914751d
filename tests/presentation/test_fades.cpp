// Fades: one request a frame in a fixed order, one overlay at a time, requests dropped by the
// start of the next screen's FadeEffect, and overlays that cover in time and then let taps
// through.
#include <gtest/gtest.h>

#include "daylife/GamePlayMgr.h"
#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"
#include "presentation/FadeEffect.h"
#include "support/harness.h"

using testing_support::Game;

namespace {

struct Fades : ::testing::Test {
  Game g;
  void SetUp() override {
    ASSERT_TRUE(g.boot());
    g.frames(2);
  }
  FadeEffect* fade() { return g.engine().find<FadeEffect>(); }
  // The overlay that exists now: its template's name (copies keep it), or "" for none.
  std::string overlay() {
    FadeEffect* f = fade();
    if (!f || f->FbObj.empty()) return "";
    EXPECT_EQ(f->FbObj.size(), 1u);
    return f->FbObj.back()->name();
  }
  // Overlays actually in the tree under the UI root (templates aside).
  size_t overlaysInTree() {
    size_t n = 0;
    for (auto& c : fade()->_uiRoot->children())
      if (c->name() != "FadeTemplates") ++n;
    return n;
  }
};

TEST_F(Fades, ThePlayScreenOpensWithAFadeIn) {
  // ActionMgr asks for a fade-in as it sets up the home view; FadeEffect starts before it (its
  // object comes first in the layout), so the request is kept and the screen fades in.
  EXPECT_EQ(overlay(), "FadeInBlackTmpl");
  EXPECT_FALSE(FadeEffect::fadeIn_black);
}

TEST_F(Fades, TwoRequestsInOneFrameAreHandledInOrderOnePerFrame) {
  FadeEffect::fadeIn_black = true;
  FadeEffect::fadeOut_black = true;
  FadeEffect::fadeOut_white = true;
  g.frames(1);
  EXPECT_EQ(overlay(), "FadeOutBlackTmpl");
  EXPECT_TRUE(FadeEffect::fadeIn_black);
  EXPECT_TRUE(FadeEffect::fadeOut_white);
  g.frames(1);
  EXPECT_EQ(overlay(), "FadeInBlackTmpl");
  EXPECT_EQ(overlaysInTree(), 1u);  // the fade-out overlay was destroyed
  g.frames(1);
  EXPECT_EQ(overlay(), "FadeOutWhiteTmpl");
  EXPECT_EQ(overlaysInTree(), 1u);
  EXPECT_FALSE(FadeEffect::fadeOut_white);
}

TEST_F(Fades, TheSameRequestTwiceBeforeItIsHandledIsHandledOnce) {
  FadeEffect::fadeOut_black = true;
  FadeEffect::fadeOut_black = true;
  g.frames(1);
  engine::Object* first = fade()->FbObj.at(0);
  g.frames(3);
  ASSERT_EQ(fade()->FbObj.size(), 1u);
  EXPECT_EQ(fade()->FbObj[0], first);
  EXPECT_EQ(overlaysInTree(), 1u);
}

TEST_F(Fades, ARequestPendingAtAScreenChangeIsDroppedByTheNextScreensStart) {
  // Raised after the play screen's fade took its step, and the screen replaced before the next.
  FadeEffect::fadeOut_black = true;
  FadeEffect::fadeIn_black = true;
  ASSERT_TRUE(g.engine().loadScreenNow(6));
  g.frames(1);
  EXPECT_FALSE(FadeEffect::fadeOut_black);
  EXPECT_FALSE(FadeEffect::fadeIn_black);
  ASSERT_NE(fade(), nullptr);
  EXPECT_EQ(overlay(), "");
  g.frames(5);
  EXPECT_EQ(overlay(), "");
}

TEST_F(Fades, AFadeOutCoversBeforeThePlaceChangesAndTakesTapsAFadeInEndsClearAndLetsThemThrough) {
  auto centre = [&] { return g.engine().buttonAt(360, 640); };
  FadeEffect::fadeOut_black = true;
  g.seconds(0.9);  // changes of place follow 1 s after the request
  engine::Object* out = fade()->FbObj.at(0);
  EXPECT_FLOAT_EQ(out->alpha, 1.0f);
  EXPECT_EQ(centre(), out);
  g.seconds(1.0);
  EXPECT_FLOAT_EQ(out->alpha, 1.0f);  // and it stays covering
  ASSERT_TRUE(g.tap("FoodBtn"));
  g.frames(1);
  EXPECT_EQ(GamePlayMgr::ActionStat, 0) << "a dark screen takes the taps";

  FadeEffect::fadeIn_black = true;
  g.frames(1);
  engine::Object* in = fade()->FbObj.at(0);
  EXPECT_GT(in->alpha, 0.9f);
  g.seconds(1.0);
  EXPECT_FLOAT_EQ(in->alpha, 0.0f);
  ASSERT_TRUE(g.tap("FoodBtn"));
  g.frames(1);
  EXPECT_EQ(GamePlayMgr::ActionStat, 1) << "the tap reached the feed button through the finished fade-in";
}

TEST_F(Fades, TheOverlayIsInFrontOfWhatWasAddedToTheScreenLater) {
  g.engine().screenRoot()->addChild("LateGuest");
  FadeEffect::fadeOut_black = true;
  g.frames(1);
  EXPECT_EQ(g.engine().screenRoot()->children().back().get(), fade()->_uiRoot);
}

TEST_F(Fades, AnOverlayDestroyedElsewhereIsLeftAloneByTheNextRequest) {
  FadeEffect::fadeOut_black = true;
  g.frames(1);
  g.engine().DestroyImmediate(fade()->FbObj.at(0));
  g.frames(2);
  FadeEffect::fadeIn_black = true;
  g.frames(1);
  EXPECT_EQ(overlay(), "FadeInBlackTmpl");
  EXPECT_EQ(overlaysInTree(), 1u);
}

TEST(FadeScreens, TheIntroAndTheMiniGameScreenHaveTheirFadesToo) {
  for (int screen : {0, 6}) {
    testing_support::GameOptions o;
    o.startScreen = screen;
    Game g(o);
    ASSERT_TRUE(g.boot()) << screen;
    g.frames(1);  // the screen's components have started
    FadeEffect::fadeOut_white = true;
    g.frames(1);
    auto* f = g.engine().find<FadeEffect>();
    ASSERT_NE(f, nullptr) << screen;
    ASSERT_EQ(f->FbObj.size(), 1u) << screen;
    EXPECT_EQ(f->FbObj[0]->name(), "FadeOutWhiteTmpl");
  }
}

}  // namespace
