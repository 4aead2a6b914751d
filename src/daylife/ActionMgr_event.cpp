// The phone event chat: a chain of delayed steps on ActionMgr. The phone rings, the chat panel
// slides in, the contact's messages and the player's answers are posted as copies of the entry
// template, and the outcome's picture and reward end it.
#include <algorithm>
#include <cmath>

#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/CellMgr.h"
#include "daylife/GamePlayMgr.h"
#include "events/EventMgr.h"
#include "events/TalkMgr.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/containers.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"
#include "presentation/SoundMgr.h"
#include "tables/TableObjects.h"

namespace {

// The contact's face and the stat an event rewards, by the week's activity.
struct EventSide {
  const char* face;
  int* stat;
  const char* icon;
  const char* statKey;
  const char* caller;  // the key of the contact's name, in the chat's header
};
EventSide sideOf(int action) {
  switch (action) {
    case 11: return {"ui_2_5", &GM::data_Power, "ui_1_5", "po1", "phone_caller_power"};
    case 12: return {"ui_2_6", &GM::data_Int, "ui_1_6", "int1", "phone_caller_int"};
    case 13: return {"ui_2_7", &GM::data_Charm, "ui_1_7", "ch1", "phone_caller_charm"};
    default: return {"ui_2_8", &GM::data_Gamsu, "ui_1_8", "ga1", "phone_caller_art"};
  }
}

// The four outcomes: talk picture, result picture, result text and reward of the record.
struct Outcome {
  // The three pointers refer to strings inside the EventInfo record, so an Outcome must not be
  // kept longer than that record.
  const std::string* talkImg;
  const std::string* resultImg;
  const std::string* resultText;
  int reward;
};
// Outcomes 1 and 2 end the chat in round 1 or 2; 31 and 32 are the two endings of round 3. The
// record's names shift for the last one: 32, handled by the default, takes its talk picture from
// EVT4 and the rest from the second EVT3 result.
Outcome outcomeOf(const EventInfo& e, int outcome) {
  switch (outcome) {
    case 1: return {&e.EVT1_TALK_IMG, &e.EVT1_RESULT_IMG, &e.EVT1_RESULT, e.EVT1_REWARD};
    case 2: return {&e.EVT2_TALK_IMG, &e.EVT2_RESULT_IMG, &e.EVT2_RESULT, e.EVT2_REWARD};
    case 31: return {&e.EVT3_TALK_IMG, &e.EVT3_RESULT1_IMG, &e.EVT3_RESULT1, e.EVT3_1_REWARD};
    default: return {&e.EVT4_TALK_IMG, &e.EVT3_RESULT2_IMG, &e.EVT3_RESULT2, e.EVT3_2_REWARD};
  }
}

// Does nothing when the object has no sprite widget; the object itself must exist.
void setSprite(engine::Object* o, const std::string& name) {
  if (auto* s = o->get<engine::SpriteWidget>()) s->setSpriteName(name);
}

}  // namespace

// Called at the end of declare(). The step names registered here are the strings passed to Invoke
// and, as `next`, to PostEntry; a renamed step must be changed in both places or the chain loses
// its next link.
void ActionMgr::declareEvent(engine::Declarer& d) {
  d.ref("_talkScrObj", _talkScrObj);
  d.ref("_talkObj", _talkObj);
  d.ref("_evtMsgPan", _evtMsgPan);
  d.ref("_phWhiteBg", _phWhiteBg);
  d.ref("_evtTesultPop", _evtTesultPop);
  d.ref("_evtspr", _evtspr);
  d.ref("_evtResultText", _evtResultText);
  d.ref("_bonus1spr", _bonus1spr);
  d.ref("_bonusStat1", _bonusStat1);
  d.op("EventTalk_CellCall", &ActionMgr::EventTalk_CellCall);
  d.op("EventTalk_TalkPanUpgrade", &ActionMgr::EventTalk_TalkPanUpgrade);
  d.op("EventTalk_1", &ActionMgr::EventTalk_1);
  d.op("EventTalk_2", &ActionMgr::EventTalk_2);
  d.op("EventTalk_3", &ActionMgr::EventTalk_3);
  d.op("EventTalk_1_Select", &ActionMgr::EventTalk_1_Select);
  d.op("EventTalk_2_Select", &ActionMgr::EventTalk_2_Select);
  d.op("EventTalk_3_Select", &ActionMgr::EventTalk_3_Select);
  d.op("EventTalk_1_Selected", &ActionMgr::EventTalk_1_Selected);
  d.op("EventTalk_1_Result_Text", &ActionMgr::EventTalk_1_Result_Text);
  d.op("EventTalk_2_Selected", &ActionMgr::EventTalk_2_Selected);
  d.op("EventTalk_2_Result_Text", &ActionMgr::EventTalk_2_Result_Text);
  d.op("EventTalk_3_Result1_Text", &ActionMgr::EventTalk_3_Result1_Text);
  d.op("EventTalk_3_Result2_Text", &ActionMgr::EventTalk_3_Result2_Text);
  d.op("EventTalk_1_TalkImg", &ActionMgr::EventTalk_1_TalkImg);
  d.op("EventTalk_2_TalkImg", &ActionMgr::EventTalk_2_TalkImg);
  d.op("EventTalk_3_1_TalkImg", &ActionMgr::EventTalk_3_1_TalkImg);
  d.op("EventTalk_3_2_TalkImg", &ActionMgr::EventTalk_3_2_TalkImg);
  d.op("EventTalk_1_Result", &ActionMgr::EventTalk_1_Result);
  d.op("EventTalk_2_Result", &ActionMgr::EventTalk_2_Result);
  d.op("EventTalk_3_Result1", &ActionMgr::EventTalk_3_Result1);
  d.op("EventTalk_3_Result2", &ActionMgr::EventTalk_3_Result2);
  d.op("EventEndBtn", &ActionMgr::EventEndBtn);
  d.op("EventEnd2", &ActionMgr::EventEnd2);
}

// ---------------------------------------------------------------- the phone rings

void ActionMgr::EventTalk_CellCall() {
  // First link of the chain, started from update() through evtStartChk. The phone pose stays for
  // three seconds before the chat panel appears.
  EftSoundMgr::alramSound = true;
  CellMgr* c = cell();
  c->SetBody("katoc");
  c->body1->MakePixelPerfect();
  c->body2->MakePixelPerfect();
  c->body1->owner()->localPosition = {0, -60, 0};
  c->body2->owner()->localPosition = {25, -60, 0};
  c->SetFlags(true, false, false);
  // With the 1.5 seconds of the next step, the first message is posted 4.5 seconds after the ring
  // begins.
  Invoke("EventTalk_TalkPanUpgrade", 3.0f);
}

void ActionMgr::EventTalk_TalkPanUpgrade() {
  SoundMgr::eventBgmOn = true;
  engine::Object* caller = _talkPanObj->find("TalkCaller");
  if (auto* name = caller ? caller->get<engine::LabelWidget>() : nullptr) {
    name->setKey(sideOf(GamePlayMgr::ActionStat).caller);
    engine::TextRenderer::instance().setLanguage(engine::Localization::instance().language());
    const float half = static_cast<float>(name->layoutText(name->text(), 1).width) / 2;
    if (engine::Object* heart = _talkPanObj->find("TalkCallerHeart"))
      heart->localPosition.x = caller->localPosition.x - half - 24;
  }
  engine::SetShown(_talkPanObj, true);
  engine::SetShown(_talkBlackPan, true);
  if (auto* t = _talkPanObj->get<engine::TweenWidget>()) {
    t->property = engine::TweenWidget::Property::Position;
    t->from = {940, _talkPanObj->localPosition.y, 0};
    t->to = {0, _talkPanObj->localPosition.y, 0};
    t->ResetToBeginning();
    t->PlayForward();
  }
  Invoke("EventTalk_1", 1.5f);
}

// ---------------------------------------------------------------- posting entries

// The chat shows on the phone's screen only: below its header (notch, battery, menu dots) and
// above its bottom bezel, or above the answer strip while the answers are up. Heights are in the
// chat panel's coordinates (ui_phone_bg: 900 px high, its header band ends 120 px below its top).
namespace {
constexpr float kPhoneHeaderBottom = 330, kPhoneScreenBottom = -424, kAnswerStripTop = -220;

// A chat bubble is as wide as its text: its longest line and a margin each side, no narrower
// than its round ends need and no wider than the width the text wraps at and its margins. The
// tail's side stays where it is: the contact's bubble grows from the left edge, the player's
// from the right one. The bubble pictures are 70 px wider than the bubble (shadow and margins)
// and keep 90 px at each side unstretched (layout: slice).
constexpr float kBubbleMargin = 35, kBubbleNarrowest = 150, kBubblePictureExtra = 70;
constexpr float kMessageLeft = -235, kAnswerRight = 305;

float BubbleWidth(const engine::LabelWidget& msg) {
  // Laid out as the label draws it, at the player's text size.
  engine::TextRenderer::instance().setLanguage(engine::Localization::instance().language());
  const float widest = static_cast<float>(msg.layoutText(msg.text(), 1).width);
  return std::clamp(widest + 2 * kBubbleMargin, kBubbleNarrowest, msg.width + 2 * kBubbleMargin);
}

void FitBubble(TalkMgr* t, engine::LabelWidget* msg, bool answer) {
  auto* bubble = t->_bg->get<engine::SpriteWidget>();
  if (!bubble || !msg) return;
  const float w = BubbleWidth(*msg);
  // A bubble made taller for more lines draws its picture at a larger scale, margins included.
  int nw = 0, nh = 0;
  const bool sized = engine::SpriteAtlas::instance().nativeSize(bubble->spriteName(), nw, nh) && nh > 0;
  const float scale = sized && bubble->height > 0 ? bubble->height / static_cast<float>(nh) : 1;
  bubble->width = w + kBubblePictureExtra * scale;
  const float centre = answer ? kAnswerRight - w / 2 : kMessageLeft + w / 2;
  t->_bg->localPosition.x = centre;
  t->talkMsg->localPosition.x = centre;
}
}  // namespace

// Sets the visible part of the chat between the header and `bottom`. Call it after moving
// _talkScrObj, because its current y is subtracted.
void ActionMgr::ClipChatTo(float bottom) {
  auto* panel = _talkScrObj->get<engine::PanelWidget>();
  if (!panel) return;
  // The region is in the scroll view's own coordinates, which move with it.
  const float y = _talkScrObj->localPosition.y;
  panel->regionX = 0, panel->regionW = 682;
  // regionY is the middle of the visible part. For the full screen at y = 0 it is (330 - 424) / 2
  // = -47, with a height of 754; with the answers up at y = 120 it is 23.5 - 120 = -96.5, with a
  // height of 613.
  panel->regionY = (kPhoneHeaderBottom + bottom) / 2 - y;
  panel->regionH = kPhoneHeaderBottom - bottom;
}

void ActionMgr::PostEntry(Entry kind, const std::string& keyOrText, const char* next, float delay) {
  if (kind == Entry::Answer) {
    engine::SetShown(_evtMsgPan, false);
    engine::SetShown(_phWhiteBg, false);
  }
  // A chat scrolled back by the player comes back to its newest entry for the next one.
  if (auto* sv = _talkScrObj->get<engine::ScrollViewWidget>()) sv->Unscroll();
  _talkScrObj->localPosition = {0, 0, 0};
  ClipChatTo(kPhoneScreenBottom);

  engine::Object* entry = engine()->Instantiate(*_talkObj, _talkScrObj);
  entry->SetActive(true);
  TalkMgr* t = entry->getComponent<TalkMgr>();
  const EventSide side = sideOf(GamePlayMgr::ActionStat);
  auto* msg = t->talkMsg->get<engine::LabelWidget>();
  int height = 100;
  switch (kind) {
    case Entry::Message:
      setSprite(t->_bg, "ui_talkbox1");
      setSprite(t->_arrowSp, "ui_talkbox2");
      t->talkMsg->localPosition = {-9, -360, 0};
      t->_bg->localPosition = {-10, -400, 0};
      t->_arrowSp->localPosition = {-235, -345, 0};
      t->faceImg->setSpriteName(side.face);
      t->faceImg->owner()->localPosition = {-290, -360, 0};
      setSprite(t->_resultImg, "1");
      if (auto* key = t->localObj1->get<engine::LabelWidget>()) {
        key->setKey(keyOrText);
        msg->setText(key->text());
      }
      break;
    case Entry::Answer:
      setSprite(t->_bg, "ui_talkbox_1");
      setSprite(t->_arrowSp, "ui_talkbox_2");
      t->talkMsg->localPosition = {80, -360, 0};
      t->_bg->localPosition = {80, -400, 0};
      t->_arrowSp->localPosition = {305, -350, 0};
      t->faceImg->setSpriteName("0");
      setSprite(t->_resultImg, "1");
      msg->setText(keyOrText);
      break;
    case Entry::Picture: {
      setSprite(t->_bg, "0");
      setSprite(t->_arrowSp, "0");
      const float h = msg ? msg->fontSize * msg->lineSpacing : 0;
      t->_arrowSp->localPosition = {-7, h - 20, 0};
      t->faceImg->setSpriteName(side.face);
      t->faceImg->owner()->localPosition = {-290, -250, 0};
      setSprite(t->_resultImg, keyOrText);
      height = 190;
      break;
    }
  }
  if (kind != Entry::Picture && msg && msg->height > 0) {
    // A message of more lines than its bubble holds (long texts, the larger text sizes) makes
    // the bubble, and its place in the chat, as much taller; the bubble grows upward.
    // (More than the letters need: the room of the lines below the last one, the bubble's rim.)
    const int over = msg->layoutText(msg->text(), 1).height - static_cast<int>(msg->height);
    if (auto* bubble = t->_bg->get<engine::SpriteWidget>(); bubble && over > 0) {
      const int extra = over + 30;
      const float width = bubble->width;  // as the bubble was fitted to its text
      bubble->MakePixelPerfect();
      bubble->width = width > 0 ? width : bubble->width;
      bubble->height += static_cast<float>(extra);
      t->talkMsg->localPosition.y += extra / 2.0f + 6;
      height += extra;
    }
  }
  if (kind != Entry::Picture) FitBubble(t, msg, kind == Entry::Answer);
  TalkList.push_back(entry);
  TalkHeightList.push_back(height);
  // The newest entry at the bottom; each pushes the older ones up by its height and a gap.
  const int h = TalkHeightList.back();
  for (engine::Object* o : TalkList)
    if (o != entry) o->localPosition.y += static_cast<float>(h + 30);
  entry->localPosition = {0, 0, 0};
  if (next) Invoke(next, delay);
}

// Opens round 1 and first clears any scroll offset left in the clip. Without a current event
// nothing is posted and no next step is scheduled; the same holds for the other steps that read
// the record.
void ActionMgr::EventTalk_1() {
  if (auto* p = _talkScrObj->get<engine::PanelWidget>()) p->clipOffsetX = p->clipOffsetY = 0;
  if (const EventInfo* e = EventMgr::Current()) PostEntry(Entry::Message, e->EVT1_TEXT, "EventTalk_1_Select", 3.0f);
}
// Round 2, reached two seconds after the first answer of round 1 has been posted.
void ActionMgr::EventTalk_2() {
  if (const EventInfo* e = EventMgr::Current()) PostEntry(Entry::Message, e->EVT2_TEXT, "EventTalk_2_Select", 3.0f);
}
// Round 3, reached from the first answer of round 2. Both of its answers lead to an outcome.
void ActionMgr::EventTalk_3() {
  if (const EventInfo* e = EventMgr::Current()) PostEntry(Entry::Message, e->EVT3_TEXT, "EventTalk_3_Select", 3.0f);
}

void ActionMgr::ShowChoice() {
  // The newest bubble rises to just above the answer strip.
  _talkScrObj->localPosition = {0, kAnswerStripTop - kPhoneScreenBottom - 21, 0};
  ClipChatTo(kAnswerStripTop);
  engine::SetShown(_evtMsgPan, true);
  engine::SetShown(_phWhiteBg, true);
}
void ActionMgr::EventTalk_1_Select() { ShowChoice(); }
void ActionMgr::EventTalk_2_Select() { ShowChoice(); }
void ActionMgr::EventTalk_3_Select() { ShowChoice(); }

// ---------------------------------------------------------------- the player's answers

void ActionMgr::EventAnswer(int branch) {
  // In rounds 1 and 2 a units digit of 1 continues the talk and 2 ends it with that round's
  // outcome. In round 3 both end it, as outcomes 31 and 32.
  switch (branch) {
    case 11: EventTalk_1_Selected(); break;
    case 12: EventTalk_1_Result_Text(); break;
    case 21: EventTalk_2_Selected(); break;
    case 22: EventTalk_2_Result_Text(); break;
    case 31: EventTalk_3_Result1_Text(); break;
    case 32: EventTalk_3_Result2_Text(); break;
    default: break;
  }
}
// Posts selectMsgText, as the five steps below do, so that text must be set before sendMsgCount is
// raised. They differ only in the step that follows two seconds later.
void ActionMgr::EventTalk_1_Selected() { PostEntry(Entry::Answer, selectMsgText, "EventTalk_2", 2.0f); }
void ActionMgr::EventTalk_1_Result_Text() { PostEntry(Entry::Answer, selectMsgText, "EventTalk_1_TalkImg", 2.0f); }
void ActionMgr::EventTalk_2_Selected() { PostEntry(Entry::Answer, selectMsgText, "EventTalk_3", 2.0f); }
void ActionMgr::EventTalk_2_Result_Text() { PostEntry(Entry::Answer, selectMsgText, "EventTalk_2_TalkImg", 2.0f); }
void ActionMgr::EventTalk_3_Result1_Text() { PostEntry(Entry::Answer, selectMsgText, "EventTalk_3_1_TalkImg", 2.0f); }
void ActionMgr::EventTalk_3_Result2_Text() { PostEntry(Entry::Answer, selectMsgText, "EventTalk_3_2_TalkImg", 2.0f); }

// ---------------------------------------------------------------- the outcome

void ActionMgr::EventTalk_1_TalkImg() {
  // The contact's picture comes as the last chat entry, and the result panel opens two seconds
  // after it.
  if (const EventInfo* e = EventMgr::Current()) PostEntry(Entry::Picture, e->EVT1_TALK_IMG, "EventTalk_1_Result", 2.0f);
}
void ActionMgr::EventTalk_2_TalkImg() {
  if (const EventInfo* e = EventMgr::Current()) PostEntry(Entry::Picture, e->EVT2_TALK_IMG, "EventTalk_2_Result", 2.0f);
}
void ActionMgr::EventTalk_3_1_TalkImg() {
  if (const EventInfo* e = EventMgr::Current()) PostEntry(Entry::Picture, e->EVT3_TALK_IMG, "EventTalk_3_Result1", 2.0f);
}
void ActionMgr::EventTalk_3_2_TalkImg() {
  if (const EventInfo* e = EventMgr::Current()) PostEntry(Entry::Picture, e->EVT4_TALK_IMG, "EventTalk_3_Result2", 2.0f);
}

// Opens the result panel and pays the reward. The amount is added on each call, so it must run
// once per event, and ActionStat must still hold the week's activity, as it selects the stat.
void ActionMgr::ShowOutcome(int outcome) {
  const EventInfo* e = EventMgr::Current();
  if (!e) return;
  const Outcome o = outcomeOf(*e, outcome);
  EftSoundMgr::getSound = true;
  _evtTesultPop->SetActive(true);
  if (auto* t = _evtTesultPop->get<engine::TweenWidget>()) {
    t->ResetToBeginning();
    t->PlayForward();
  }
  _evtspr->setSpriteName(*o.resultImg);
  _evtspr->MakePixelPerfect();
  _evtResultText->setKey(*o.resultText);
  const EventSide side = sideOf(GamePlayMgr::ActionStat);
  // The same label TalkAdd uses for the day's result; here it names the rewarded stat.
  _talkRe_Lo->setKey(side.statKey);
  *side.stat += o.reward;
  _bonus1spr->setSpriteName(side.icon);
  // A reward of 5 is shown as "+ 5".
  _bonusStat1->setText("+ " + std::to_string(o.reward));
  // Raised after the stat has changed, so that the new value is there when the request is handled.
  GamePlayMgr::statResetChk = true;
}
void ActionMgr::EventTalk_1_Result() { ShowOutcome(1); }
void ActionMgr::EventTalk_2_Result() { ShowOutcome(2); }
void ActionMgr::EventTalk_3_Result1() { ShowOutcome(31); }
void ActionMgr::EventTalk_3_Result2() { ShowOutcome(32); }

// Closing takes two steps: the panel slides back and the entries are removed now, while the day
// count and the panels follow in EventEnd2.
void ActionMgr::EventEndBtn() {
  // A second press before the event has closed would count its day twice.
  if (eventEnding_) return;
  eventEnding_ = true;
  if (auto* t = _talkPanObj->get<engine::TweenWidget>()) t->PlayReverse();
  for (auto it = TalkList.rbegin(); it != TalkList.rend(); ++it) engine()->DestroyImmediate(*it);
  for (int& h : TalkHeightList) h = 0;
  // Leaves the panel 0.3 seconds to slide out before EventEnd2 hides it.
  Invoke("EventEnd2", 0.3f);
  EftSoundMgr::clickSound = true;
}

// Finishes the event and lifts the guard set by EventEndBtn, so that the next event can be closed
// too.
void ActionMgr::EventEnd2() {
  eventEnding_ = false;
  // An event uses up one day. The count may pass below zero here, which is why the button checks
  // compare with <= 0.
  GM::data_Day -= 1;
  GamePlayMgr::statReset_Day_Chk = true;
  TalkList.clear();
  TalkHeightList.clear();
  engine::SetShown(_evtTesultPop, false);
  engine::SetShown(_talkPanObj, false);
  engine::SetShown(_talkBlackPan, false);
  // Tells EventMgr that the chat is over, once the lists are empty and the panels hidden.
  EventMgr::eventEndChk = true;
  // Brings back the outdoor music that EventTalk_TalkPanUpgrade replaced.
  SoundMgr::outerBgmOn = true;
}
