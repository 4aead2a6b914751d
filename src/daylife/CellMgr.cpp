/*
 * Carries the game on when one of the creature's animations ends. CellActionEnd splits on the
 * running action: a home action shows its result popup and goes back to idle, while an outdoor day
 * writes its four stat reports and enters the stop state. CellStopEnd then chooses between the
 * next day, an event and the end of the week. The next step is not called directly but requested
 * through static flags, several of which GamePlayMgr::update takes.
 */
#include "daylife/CellMgr.h"

#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/GamePlayMgr.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/services/random.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"

REGISTER_COMPONENT(CellMgr)

void CellMgr::declare(engine::Declarer& d) {
  d.ref("body1", body1);
  d.ref("body2", body2);
  d.ref("bg", bg);
  d.ref("resultIcon", resultIcon);
  d.optionalRef("_chatInputTextObj", _chatInputTextObj);
  d.optionalRef("_chatTextObj", _chatTextObj);
  d.ref("_chat1TextObj", _chat1TextObj);
  d.ref("_chat2TextObj", _chat2TextObj);
  d.ref("_rePop1", _rePop1);
  d.ref("_rePop2", _rePop2);
  d.op("CellActionEnd", &CellMgr::CellActionEnd);
  // HomeActionEnd hands this same string to Invoke, so the two must be renamed together.
  d.op("ResultTextDelete", &CellMgr::ResultTextDelete);
  d.op("CellTalkAniEnd", &CellMgr::CellTalkAniEnd);
  d.op("CellStopEnd", &CellMgr::CellStopEnd);
}

engine::AnimatorWidget* CellMgr::animator() const { return object()->get<engine::AnimatorWidget>(); }

void CellMgr::SetFlags(bool idle, bool ani, bool stop) {
  if (auto* a = animator()) {
    a->SetBool("idle", idle);
    a->SetBool("ani", ani);
    a->SetBool("stop", stop);
  }
}

void CellMgr::SetBody(const std::string& pair) {
  body1->setSpriteName(pair + "_1");
  body2->setSpriteName(pair + "_2");
}

// ShownNeed halves with integer division, so the look changes at an accumulator of 162: 161 / 2
// gives 80 and stays "cell1", 162 / 2 gives 81 and turns to "cell7".
const char* CellMgr::HomeLook() {
  // From the accumulators, which the save restores: the shown needs are only recomputed when
  // GamePlayMgr first steps, and the home view may be set up before that.
  const bool high = GamePlayMgr::ShownNeed(GamePlayMgr::day_Hungry) > 80 ||
                    GamePlayMgr::ShownNeed(GamePlayMgr::day_Dirty) > 80 || GamePlayMgr::ShownNeed(GamePlayMgr::day_Stress) > 80;
  return high ? "cell7" : "cell1";
}

void CellMgr::CellActionEnd() {
  // ActionStat must still hold the finished action here; HomeActionEnd sets it back to 0 only as
  // one of its last steps.
  const int a = GamePlayMgr::ActionStat;
  if (a >= 1 && a <= 4) HomeActionEnd();
  else OutdoorDayEnd();
}

void CellMgr::HomeActionEnd() {
  const int a = GamePlayMgr::ActionStat;
  SetBody(HomeLook());
  for (auto* b : {body1, body2}) {
    b->MakePixelPerfect();
    b->owner()->localScale = {1.5f, 1.5f, 1.5f};
  }
  SetFlags(true, false, false);
  EftSoundMgr::resultSound = true;
  auto popUp = [](engine::Object* pop) {
    pop->SetActive(true);
    // Rewound first, so that the tween plays in full each time the popup comes back.
    if (auto* t = pop->get<engine::TweenWidget>()) {
      t->ResetToBeginning();
      t->PlayForward();
    }
  };
  // Actions 1 to 3 lower one need each and share the first popup, with the icon picked by action:
  // 2 gives "ui_1_3". Action 4 lowers all three and uses the second popup. Index 0 is never read,
  // as CellActionEnd lets only 1 to 4 through.
  if (a <= 3) {
    popUp(_rePop1);
    _rePop2->SetActive(false);
    static const char* icons[4] = {"", "ui_1_2", "ui_1_3", "ui_1_4"};
    resultIcon->setSpriteName(icons[a]);
  } else {
    _rePop1->SetActive(false);
    popUp(_rePop2);
  }
  DataManager::saveData = true;
  // Each count belongs to one Invoke. With results at 0 s and 1 s the count is 2; the call at 2 s
  // lowers it to 1 and returns, the call at 3 s reaches 0 and hides the popup.
  ++resultDeletesDue_;
  Invoke("ResultTextDelete", 2.0f);
  // Stops AdvanceTick, so no further tick can change the needs once the result is up.
  GamePlayMgr::actionTimeChk = false;
  GamePlayMgr::ActionStat = 0;
  ActionMgr::actionChk = false;
  ActionMgr::expPanChk = true;
}

namespace {
// The stat names end with a space, for the texts that put a number right after them.
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
}  // namespace

void CellMgr::OutdoorDayEnd() {
  struct Stat {
    const char* key;
    int gain;
    std::string* text;
  } stats[4] = {{"po1", GamePlayMgr::day_Power, &ActionMgr::talkStr_power},
                {"int1", GamePlayMgr::day_Int, &ActionMgr::talkStr_int},
                {"ga1", GamePlayMgr::day_Gamsu, &ActionMgr::talkStr_gamsu},
                {"ch1", GamePlayMgr::day_Charm, &ActionMgr::talkStr_charm}};
  for (auto& s : stats) {
    // The label serves as the translator: its key has to be set before the text is read back.
    _chat1TextObj->setKey(s.key);
    textStr1 = _chat1TextObj->text();
    _chat2TextObj->setKey(s.gain < 0 ? "decre" : "incre");
    textStr2 = _chat2TextObj->text();
    // "Power 12": the stat's name and the day's gain in the language's pattern.
    *s.text = engine::Localization::instance().format("stat_gain", s.gain, {{"stat", Trimmed(textStr1)}});
    ActionMgr::talkChk = true;
  }
  // The day's gains are cleared only when GamePlayMgr::update takes this request; the reports
  // above already hold their own copies.
  GamePlayMgr::dayActionStatResetChk = true;
  GamePlayMgr::actionTimeChk = false;
  SetFlags(false, false, true);
  // Raised before the pause ends, because CellStopEnd chooses by this count.
  GamePlayMgr::outActionCount += 1;
}

void CellMgr::ResultTextDelete() {
  if (resultDeletesDue_ > 0 && --resultDeletesDue_ > 0) return;  // a later result's own comes
  HideResult();
  // A home action begun meanwhile is counting its own fall in these.
  const int a = GamePlayMgr::ActionStat;
  if (a < 1 || a > 4) GamePlayMgr::reduce_Stress = GamePlayMgr::reduce_Dirty = GamePlayMgr::reduce_Hyungry = 0;
}

void CellMgr::HideResult() {
  _rePop1->SetActive(false);
  _rePop2->SetActive(false);
}

void CellMgr::CellTalkAniEnd() { SetFlags(false, false, true); }

void CellMgr::CellStopEnd() {
  bool nextDay = false;
  // After the third day a draw decides. The limit has to agree with the one in
  // GamePlayMgr::BeginAction: 51 raises ActionStartChk alone and BeginAction may start the event,
  // 50 goes straight on to the next day.
  if (GamePlayMgr::outActionCount == 3) {
    GamePlayMgr::ranNum = engine()->services().random->range(0, 100);
    if (GamePlayMgr::ranNum >= 51) GamePlayMgr::ActionStartChk = true;
    else nextDay = true;
  } else if (GamePlayMgr::outActionCount >= 7) {
    ActionMgr::dayActEndChk = true;
  } else {
    nextDay = true;
  }
  if (nextDay) {
    SetFlags(false, true, false);
    ActionMgr::outterActionStartChk = true;
    GamePlayMgr::ActionStartChk = true;
  }
  // The count may drop below 0 here; the request on the next line has StatChange clamp and show
  // it.
  GM::data_Day -= 1;
  GamePlayMgr::statReset_Day_Chk = true;
}
