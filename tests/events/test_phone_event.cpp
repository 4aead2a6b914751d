// Phone events: which event comes, the answers' branch codes, the chat's entries and their
// layout, the outcome's reward, and the week going on after it.
#include <gtest/gtest.h>

#include <cmath>

#include <set>

#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/GamePlayMgr.h"
#include "events/EventMgr.h"
#include "events/TalkMgr.h"
#include "platform/localization/localization.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/containers.h"
#include "platform/ui/widgets.h"
#include "support/harness.h"
#include "tables/TableObjects.h"

using testing_support::Game;

namespace {

TEST(EventBranch, AnswersGiveTheCodesOfTheirStage) {
  struct Row {
    int current, button, bType, code;
  } rows[] = {{0, 1, 0, 11},  {0, 2, 0, 12},  {0, 1, 1, 12},  {0, 2, 1, 11},  {11, 1, 0, 22}, {11, 2, 0, 21},
              {11, 1, 1, 21}, {11, 2, 1, 22}, {21, 1, 0, 31}, {21, 2, 0, 32}, {21, 1, 7, 32}, {21, 2, 7, 31},
              {12, 1, 0, 0},  {22, 2, 0, 0},  {31, 1, 1, 0},  {32, 2, 1, 0}};
  for (auto& r : rows)
    EXPECT_EQ(EventMgr::NextBranch(r.current, r.button, r.bType), r.code) << r.current << "/" << r.button << "/" << r.bType;
}

struct PhoneEvent : ::testing::Test {
  Game g;
  EventMgr* em = nullptr;
  void SetUp() override {
    g.answerEvents = false;
    ASSERT_TRUE(g.boot());
    g.frames(2);
    em = g.engine().find<EventMgr>();
    ASSERT_NE(em, nullptr);
    ASSERT_GE(GM::EventDB->size(), 20u);
  }
  // An outdoor week at its event boundary, as the stat model leaves it.
  void startEvent(int action) {
    GamePlayMgr::ActionStat = action;
    GamePlayMgr::outActionCount = 4;
    EventMgr::eventStartChk = true;
    g.frames(2);  // the event is chosen, then the phone rings
  }
  const std::vector<engine::Object*>& entries() { return g.engine().find<ActionMgr>()->TalkList; }
  std::string text(const char* obj) { return g.find(obj)->get<engine::LabelWidget>()->text(); }
};

TEST_F(PhoneEvent, OnlyTheFirstFiveEventsOfTheWeeksClassAreChosen) {
  std::vector<int> gym;
  for (int k = 0; k < static_cast<int>(GM::EventDB->size()); ++k)
    if (GM::EventDB->at(k).TYPE == 1) gym.push_back(k);
  ASSERT_GE(gym.size(), 5u);
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    em->EventNum.clear();
    em->eventNumChk = 0;
    GamePlayMgr::ActionStat = 11;
    em->EventStartPopClose();
    seen.insert(EventMgr::eventId);
  }
  EXPECT_EQ(seen, std::set<int>(gym.begin(), gym.begin() + 5));
}

TEST_F(PhoneEvent, AShortEventPostsMessageAnswerAndPictureThenRewards) {
  startEvent(13);  // a play week: the reward goes to charm
  EXPECT_EQ(g.find("Body1")->get<engine::SpriteWidget>()->spriteName(), "katoc_1");
  const EventInfo& e = GM::EventDB->at(EventMgr::eventId);
  g.seconds(3.0 + 1.5 + 0.1);
  ASSERT_EQ(entries().size(), 1u);  // the stage 1 message
  EXPECT_TRUE(g.shown("TalkPan"));
  EXPECT_FALSE(g.shown("EvtMsgPan"));
  g.seconds(3.0);
  ASSERT_TRUE(g.shown("EvtMsgPan"));
  EXPECT_EQ(text("EvtQuestion"), engine::Localization::instance().text(e.EVT1_TEXT));
  // The answer that ends the event at stage 1 (the "_2" answer) sits on button 2 when B_TYPE is 0.
  const char* ending = e.B_TYPE == 0 ? "EvtBtn2" : "EvtBtn1";
  const std::string answer = text(e.B_TYPE == 0 ? "EvtBtn2Label" : "EvtBtn1Label");
  ASSERT_TRUE(g.tap(ending));
  g.frames(2);
  EXPECT_EQ(em->eventNumChk, 12);
  ASSERT_EQ(entries().size(), 2u);
  EXPECT_EQ(entries()[1]->getComponent<TalkMgr>()->talkMsg->get<engine::LabelWidget>()->text(), answer);
  EXPECT_FALSE(g.shown("EvtMsgPan"));
  const float firstY = entries()[0]->localPosition.y;
  EXPECT_FLOAT_EQ(firstY, 130.0f);  // pushed up by the answer: 100 + 30
  g.seconds(2.1);
  ASSERT_EQ(entries().size(), 3u);  // the picture
  EXPECT_FLOAT_EQ(entries()[0]->localPosition.y, 350.0f);  // then by the picture: 190 + 30
  EXPECT_EQ(entries()[2]->getComponent<TalkMgr>()->_resultImg->get<engine::SpriteWidget>()->spriteName(),
            e.EVT1_TALK_IMG);
  const int charm = GM::data_Charm;
  g.seconds(2.1);
  ASSERT_TRUE(g.shown("EvtResultPop"));
  EXPECT_EQ(GM::data_Charm, std::min(1000, charm + e.EVT1_REWARD));
  EXPECT_EQ(text("BonusStat1"), "+ " + std::to_string(e.EVT1_REWARD));
  EXPECT_EQ(g.find("Bonus1Spr")->get<engine::SpriteWidget>()->spriteName(), "ui_1_7");
  EXPECT_EQ(g.find("EvtSpr")->get<engine::SpriteWidget>()->spriteName(), e.EVT1_RESULT_IMG);

  // The end button closes the chat, counts the event's day once and starts the fifth day.
  const int day = GM::data_Day;
  ASSERT_TRUE(g.tap("EvtEndBtn"));
  ASSERT_TRUE(g.tap("EvtEndBtn"));  // twice in a frame
  g.frames(1);
  ASSERT_TRUE(g.call("ActionMgr.EventEndBtn"));  // and once more before it closed
  g.seconds(0.4);
  EXPECT_EQ(GM::data_Day, day - 1);
  EXPECT_TRUE(entries().empty());
  EXPECT_FALSE(g.shown("TalkPan"));
  EXPECT_FALSE(g.shown("EvtResultPop"));
  EXPECT_TRUE(GamePlayMgr::actionTimeChk);  // the fifth day runs
  EXPECT_EQ(em->eventNumChk, 0);
}

TEST_F(PhoneEvent, ThreeStagesEndInOutcome3AndTheAnswerKeepsItsLanguage) {
  startEvent(11);
  const EventInfo& e = GM::EventDB->at(EventMgr::eventId);
  auto goOn = [&](int stage) {
    // The answer that goes on: "_1" of the stage; stage 2 places it on the other button.
    const bool onOne = (stage == 2) == (e.B_TYPE != 0);
    ASSERT_TRUE(g.tap(onOne ? "EvtBtn1" : "EvtBtn2")) << stage;
    g.frames(1);
  };
  g.seconds(7.6);
  goOn(1);
  EXPECT_EQ(em->eventNumChk, 11);
  g.seconds(5.1);
  ASSERT_TRUE(g.shown("EvtMsgPan"));
  goOn(2);
  EXPECT_EQ(em->eventNumChk, 21);
  g.seconds(5.1);
  ASSERT_TRUE(g.shown("EvtMsgPan"));
  engine::Localization::instance().setLanguage("Values_ja");  // the player switched language meanwhile
  const char* second = e.B_TYPE == 0 ? "EvtBtn2" : "EvtBtn1";  // "_2": outcome 3-2
  const std::string shownText = text(e.B_TYPE == 0 ? "EvtBtn2Label" : "EvtBtn1Label");
  ASSERT_TRUE(g.tap(second));
  g.frames(1);
  EXPECT_EQ(em->eventNumChk, 32);
  EXPECT_EQ(ActionMgr::selectMsgText, shownText);
  g.seconds(4.3);
  EXPECT_EQ(entries().size(), 7u);
  EXPECT_EQ(entries().back()->getComponent<TalkMgr>()->_resultImg->get<engine::SpriteWidget>()->spriteName(),
            e.EVT4_TALK_IMG);
  EXPECT_EQ(g.find("EvtSpr")->get<engine::SpriteWidget>()->spriteName(), e.EVT3_RESULT2_IMG);
  EXPECT_EQ(g.find("EvtResultText")->get<engine::LabelWidget>()->key(), e.EVT3_RESULT2);
}

// Two answer taps in one frame answer one stage: the first tap's answer is the one taken and
// posted, and the chat goes on to the next stage's question.
TEST(PhoneEventTaps, TwoAnswersInOneFrameAnswerOneStage) {
  struct Case {
    const char *first, *second;
  } cases[] = {{"EvtBtn1", "EvtBtn1"}, {"EvtBtn1", "EvtBtn2"}, {"EvtBtn2", "EvtBtn1"}, {"EvtBtn2", "EvtBtn2"}};
  for (const Case& c : cases) {
    const std::string where = std::string(c.first) + " then " + c.second;
    Game g;
    g.answerEvents = false;
    ASSERT_TRUE(g.boot());
    g.frames(2);
    auto* em = g.engine().find<EventMgr>();
    GamePlayMgr::ActionStat = 12;
    GamePlayMgr::outActionCount = 4;
    EventMgr::eventStartChk = true;
    ASSERT_TRUE(g.until([&] { return g.shown("EvtMsgPan"); }, 60 * 10)) << where;
    const EventInfo& e = GM::EventDB->at(EventMgr::eventId);
    const int code = EventMgr::NextBranch(0, std::string(c.first) == "EvtBtn1" ? 1 : 2, e.B_TYPE);
    const std::string answer = g.find(std::string(c.first) + "Label")->get<engine::LabelWidget>()->text();
    ASSERT_TRUE(g.tap(c.first));
    ASSERT_TRUE(g.tap(c.second));
    g.frames(1);
    EXPECT_EQ(em->eventNumChk, code) << where;
    EXPECT_EQ(ActionMgr::selectMsgText, answer) << where;
    const auto& entries = g.engine().find<ActionMgr>()->TalkList;
    ASSERT_EQ(entries.size(), 2u) << where;  // the question and one answer
    EXPECT_EQ(entries[1]->getComponent<TalkMgr>()->talkMsg->get<engine::LabelWidget>()->text(), answer) << where;
    if (code == 11) {  // the chat asks stage 2, and it can be answered
      ASSERT_TRUE(g.until([&] { return g.shown("EvtMsgPan"); }, 60 * 10)) << where;
      EXPECT_EQ(g.find("EvtQuestion")->get<engine::LabelWidget>()->key(), e.EVT2_TEXT) << where;
      ASSERT_TRUE(g.tap("EvtBtn1"));
      g.frames(1);
      EXPECT_EQ(em->eventNumChk / 10, 2) << where;
    }
  }
}

}  // namespace

namespace {

// The chat's clip region in the phone panel's coordinates: top and bottom.
std::pair<float, float> chatClip(Game& g) {
  engine::Object* scroll = g.find("TalkScroll");
  auto* p = scroll->get<engine::PanelWidget>();
  const float y = scroll->localPosition.y + p->regionY;
  return {y + p->regionH / 2, y - p->regionH / 2};
}

TEST_F(PhoneEvent, TheChatStaysOnThePhonesScreenBelowItsHeaderAndAboveTheAnswers) {
  startEvent(11);
  ASSERT_TRUE(g.until([&] { return g.shown("EvtMsgPan"); }, 60 * 10));
  auto [top, bottom] = chatClip(g);
  EXPECT_LE(top, 330);  // the header band (notch, battery, menu dots) ends here
  const float stripTop = g.find("EvtMsgPan")->localPosition.y + 67;
  EXPECT_GE(bottom, stripTop);
  // The strip fits inside the phone (900 px high, 680 wide, side bezels of 10 px).
  auto* strip = g.find("PhWhiteBg")->get<engine::RectWidget>();
  EXPECT_LE(strip->width, 660);
  EXPECT_GE(g.find("PhWhiteBg")->localPosition.y - strip->height / 2, -424);
  EXPECT_FALSE(g.shown("EvtQuestion"));  // the question is the contact's bubble, shown once
  g.tap("EvtBtn1");
  g.frames(3);
  std::tie(top, bottom) = chatClip(g);
  EXPECT_LE(top, 330);
  EXPECT_GE(bottom, -424);
}

// Each bubble is as wide as its text and its margins, its tail's side where the tail is: a
// short answer gets a short bubble, a long message the full one, in every language.
// At every text size, each bubble holds its text with its margins and keeps its tail; the
// header names the caller.
TEST(PhoneEventBubbles, EachBubbleIsAsWideAsItsText) {
  for (float textScale : engine::LabelWidget::kTextScales)
  for (const char* language : {"Values_en", "Values_ja", "Values_zn_hans", "Values_th", "Values_de", "Values_ru"}) {
    SCOPED_TRACE("text size " + std::to_string(textScale));
    Game g;
    g.answerEvents = false;
    ASSERT_TRUE(g.boot());
    g.frames(2);
    engine::LabelWidget::setTextScale(textScale);  // the options' text size, after the saved one
    ASSERT_TRUE(engine::Localization::instance().setLanguage(language));
    GamePlayMgr::ActionStat = 11;
    GamePlayMgr::outActionCount = 4;
    EventMgr::eventStartChk = true;
    g.frames(2);
    ASSERT_TRUE(g.until([&] { return g.shown("EvtMsgPan"); }, 60 * 10));
    ASSERT_TRUE(g.tap("EvtBtn1"));
    g.frames(3);
    EXPECT_EQ(g.find("TalkCaller")->get<engine::LabelWidget>()->key(), "phone_caller_power");
    const auto& entries = g.engine().find<ActionMgr>()->TalkList;
    ASSERT_GE(entries.size(), 2u);
    auto& tr = engine::TextRenderer::instance();
    for (size_t i = 0; i < 2; ++i) {
      TalkMgr* t = entries[i]->getComponent<TalkMgr>();
      auto* msg = t->talkMsg->get<engine::LabelWidget>();
      // The bubble inside its picture, whose margins grow with the height it is drawn at.
      const auto* bubble = t->_bg->get<engine::SpriteWidget>();
      const float w = bubble->width - 70 * (bubble->height > 0 ? bubble->height / 96 : 1);
      engine::TextStyle st;
      st.size = static_cast<int>(std::lround(msg->fontSize * textScale));
      st.wrapWidth = static_cast<int>(msg->width);
      st.lineSpacing = msg->lineSpacing;
      int widest = 0;
      for (const std::string& line : tr.wrap(msg->text(), st)) widest = std::max(widest, tr.lineWidth(line, st));
      EXPECT_GE(w, widest + 2 * 35.0f - 0.5f) << language << ": " << msg->text();
      EXPECT_LE(w, std::max(150.0f, widest + 2 * 35.0f + 0.5f)) << language << ": " << msg->text();
      EXPECT_LE(w, msg->width + 2 * 35.0f);  // no wider than the width the text wraps at
      EXPECT_FLOAT_EQ(t->talkMsg->localPosition.x, t->_bg->localPosition.x);  // the text in its middle
      // The tail's side stays: the contact's bubble's left edge, the player's right one.
      const bool answer = i == 1;
      const float tailSide = t->_bg->localPosition.x + (answer ? w / 2 : -w / 2);
      EXPECT_FLOAT_EQ(tailSide, answer ? 305.0f : -235.0f) << language;
    }
  }
  engine::LabelWidget::setTextScale(1);
  engine::Localization::instance().setLanguage("Values_en");
}

}  // namespace
