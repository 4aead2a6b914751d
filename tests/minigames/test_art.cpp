// Card pairs: the dealing, the turning rules, the end of the clock and the points.
#include <gtest/gtest.h>

#include <set>

#include "core/GM.h"
#include "minigame_fixture.h"
#include "minigames/ArtMiniGameMgr.h"
#include "minigames/CardObjMgr.h"
#include "platform/ui/widgets.h"

using minigame_tests::MiniGame;

namespace {

// Tests reach cards in two ways: card() by place in the static CardObjList, numbered() by the
// number on the card. Both need dealt cards, so each test calls play() first.
struct Art : MiniGame {
  ArtMiniGameMgr* game() { return g.engine().find<ArtMiniGameMgr>(); }
  CardObjMgr* card(int i) { return ArtMiniGameMgr::CardObjList[i]->getComponent<CardObjMgr>(); }
  // The card with this number.
  CardObjMgr* numbered(int n) {
    // The deal decides which place holds which number, so the list is searched. A number that was
    // not dealt gives nullptr; the tests ask only for 1 to 16, after play().
    for (size_t i = 0; i < ArtMiniGameMgr::CardObjList.size(); ++i)
      if (card(static_cast<int>(i))->cardNum == n) return card(static_cast<int>(i));
    return nullptr;
  }
  void play() {
    choose(3);
    g.frames(2);
    // Under READY the cards lie dealt face down, and none turns before play begins.
    EXPECT_EQ(ArtMiniGameMgr::CardObjList.size(), 16u) << "the cards are dealt under READY";
    // EXPECT_EQ lets the run go on after a wrong count, so the list is checked before card(0)
    // indexes it.
    if (!ArtMiniGameMgr::CardObjList.empty()) {
      card(0)->OnClick();
      EXPECT_FALSE(card(0)->cardfrontChk) << "no card turns before play begins";
      EXPECT_EQ(ArtMiniGameMgr::selectedNum, 99);
    }
    g.seconds(3.6);
    ASSERT_EQ(GM::menuChk, 20);
    g.frames(1);  // the cards set up their pictures
  }
};

TEST_F(Art, SixteenCardsAreDealtFaceDownWithTheirPictures) {
  play();
  ASSERT_EQ(ArtMiniGameMgr::CardObjList.size(), 16u);
  EXPECT_TRUE(ArtMiniGameMgr::CardNumber.empty());
  std::set<int> numbers;
  for (int i = 0; i < 16; ++i) {
    numbers.insert(card(i)->cardNum);
    EXPECT_EQ(card(i)->_icon->spriteName(), CardObjMgr::PictureOf(card(i)->cardNum));
    EXPECT_EQ(card(i)->_front->alpha, 0);  // face down
  }
  // Sixteen different numbers with 1 the lowest and 16 the highest can only be 1 to 16, each dealt
  // once.
  EXPECT_EQ(numbers.size(), 16u);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 16);
  EXPECT_STREQ(CardObjMgr::PictureOf(8), "talk_22");
  EXPECT_STREQ(CardObjMgr::PictureOf(16), "talk_22");
  EXPECT_STREQ(CardObjMgr::PictureOf(9), "talk_14");
}

TEST_F(Art, APairStaysUpAndAWrongPairTurnsBackAfterOneAndAHalfSeconds) {
  play();
  numbered(3)->OnClick();
  EXPECT_EQ(ArtMiniGameMgr::selectedNum, 3);
  numbered(3)->OnClick();  // already up: nothing
  EXPECT_EQ(ArtMiniGameMgr::cardCount, 1);
  // Numbers n and n + 8 make a pair: 3 goes with 11, just as 8 and 16 share a picture.
  numbered(11)->OnClick();
  EXPECT_EQ(ArtMiniGameMgr::dapSu, 1);
  EXPECT_TRUE(numbered(3)->goodChk);
  EXPECT_TRUE(numbered(11)->goodChk);
  EXPECT_EQ(ArtMiniGameMgr::selectedNum, 99);
  g.frames(30);
  EXPECT_EQ(numbered(11)->_front->alpha, 1);  // the turn has shown the face

  // 12 belongs with 4 and 5 with 13, so these two make a wrong pair.
  numbered(12)->OnClick();
  numbered(5)->OnClick();
  EXPECT_EQ(ArtMiniGameMgr::cardCount, 2);
  numbered(1)->OnClick();  // blocked while the wrong pair waits
  EXPECT_FALSE(numbered(1)->cardfrontChk);
  // The two waits stand on either side of the 1.5 s delay: the cards are still up at 1.45 s and
  // turned back by 1.55 s.
  g.seconds(1.45);
  EXPECT_TRUE(numbered(12)->cardfrontChk);
  g.seconds(0.1);
  EXPECT_FALSE(numbered(12)->cardfrontChk);
  EXPECT_FALSE(numbered(5)->cardfrontChk);
  EXPECT_EQ(ArtMiniGameMgr::cardCount, 0);
  g.frames(30);
  EXPECT_EQ(numbered(5)->_front->alpha, 0);
  EXPECT_EQ(ArtMiniGameMgr::dapSu, 1);
}

TEST_F(Art, AllPairsScoreFortyAndTheResultWaitsForTheClock) {
  play();
  GM::data_Gamsu = 7;
  for (int n = 1; n <= 8; ++n) {
    numbered(n)->OnClick();
    numbered(n + 8)->OnClick();
  }
  EXPECT_EQ(ArtMiniGameMgr::dapSu, 8);
  g.seconds(10);
  EXPECT_TRUE(game()->timerStartChk);
  EXPECT_FALSE(g.shown("ArtResultPop"));
  ASSERT_TRUE(g.until([&] { return !game()->timerStartChk; }, 60 * 30));
  EXPECT_TRUE(ArtMiniGameMgr::gameEndChk);
  // The count stands at 2 here, the same value that blocks a third card while a wrong pair waits.
  EXPECT_EQ(ArtMiniGameMgr::cardCount, 2);
  ASSERT_TRUE(g.until([&] { return g.shown("ArtResultPop"); }, 60 * 3));
  EXPECT_EQ(text("ArtResultDapSu"), "+ 40");  // 5 a pair, 8 pairs
  EXPECT_EQ(GM::data_Gamsu, 47);
  EXPECT_TRUE(GM::minigameChk);
  ASSERT_TRUE(g.tap("ArtResultBtn"));
  g.frames(1);
  EXPECT_TRUE(ArtMiniGameMgr::CardObjList.empty());
  ASSERT_TRUE(g.until([&] { return g.engine().currentScreen() == 4; }, 90));
}

TEST_F(Art, WhenTheClockRunsOutAFirstCardStaysUpAndTurningStops) {
  play();
  // 0.01 s is less than a frame of 1/60 s, so the single frame below takes the clock past zero
  // with card 2 already up.
  game()->timer = 0.01f;
  numbered(2)->OnClick();
  g.frames(1);
  EXPECT_TRUE(ArtMiniGameMgr::gameEndChk);
  // 10 is the partner of 2, so a turn let through here would score and dapSu would not stay 0.
  numbered(10)->OnClick();
  EXPECT_FALSE(numbered(10)->cardfrontChk);
  EXPECT_TRUE(numbered(2)->cardfrontChk);
  EXPECT_EQ(ArtMiniGameMgr::dapSu, 0);
}

}  // namespace
