/*
 * Drives the play screen between a home view and an outdoor view, and starts the actions that
 * belong to each. Buttons charge life points, record the action code in GamePlayMgr and change the
 * CellMgr pictures; later steps come back through static request flags that update() polls.
 * Outdoors, an activity draws an outcome, shows it under a day header, then posts the gains text,
 * until the week's closing buttons appear. Changes of view start a black fade-out and swap the
 * pictures a second later, followed by a fade-in. The static fields are shared with other classes,
 * so start() has to reset them before a new visit.
 */
#include "daylife/ActionMgr.h"

#include "ads/GoogleAds.h"
#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/CellMgr.h"
#include "daylife/ChatInput.h"
#include "daylife/GamePlayMgr.h"
#include "platform/animation/animator.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/services/random.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"
#include "presentation/FadeEffect.h"
#include "presentation/SoundMgr.h"

REGISTER_COMPONENT(ActionMgr)
REGISTER_CLASS_FIELDS(ActionMgr, CLASS_FIELD(ActionMgr, actionChk), CLASS_FIELD(ActionMgr, restChk),
                      CLASS_FIELD(ActionMgr, inhouseChk), CLASS_FIELD(ActionMgr, expPanChk),
                      CLASS_FIELD(ActionMgr, dayActEndChk), CLASS_FIELD(ActionMgr, talkChk),
                      CLASS_FIELD(ActionMgr, evtStartChk), CLASS_FIELD(ActionMgr, outterActionStartChk),
                      CLASS_FIELD(ActionMgr, sendMsgCount), CLASS_FIELD(ActionMgr, outActionRanNum),
                      CLASS_FIELD(ActionMgr, talkStr_power), CLASS_FIELD(ActionMgr, talkStr_int),
                      CLASS_FIELD(ActionMgr, talkStr_charm), CLASS_FIELD(ActionMgr, talkStr_gamsu),
                      CLASS_FIELD(ActionMgr, selectMsgText))

namespace {


// The four activities: sprite prefix, background, and the two body positions per outcome 0..5.
struct OutdoorActivity {
  // Outcomes 0 to 4 add their number plus one to this prefix, so "gym" with outcome 2 gives the
  // sprite "gym3"; outcome 5 uses "cell8" instead.
  const char* pose;
  const char* background;
  // Text key prefix, numbered like the pose but not always the same word: study poses use "study",
  // its texts "std".
  const char* outcomeKey;
  // x1, y1 place body1 and x2, y2 place body2. Where the pairs differ, the two bodies stand apart,
  // as in study outcome 1: (20, -60) and (29.3, -57.1).
  struct Pos {
    float x1, y1, x2, y2;
  } pos[6];
};
// clang-format off
constexpr OutdoorActivity kActivities[4] = {
  {"gym", "gym_bg", "gym",
   {{0, -60, 0, -60}, {0, -60, 0, -60}, {0, -60, 0, -60}, {0, -60, 0, -60}, {0, -60, 0, -60}, {0, -60, 0, -60}}},
  {"study", "study_bg", "std",
   {{20, -60, 20, -60}, {20, -60, 29.3f, -57.1f}, {20, -60, 20, -60}, {20, 0, 20, 0}, {-80, -20, -80, -20}, {0, -60, 0, -60}}},
  {"play", "play_bg", "play",
   {{0, -60, 0, -60}, {0, -60, 0, -60}, {0, -60, 0, -60}, {0, -60, 0, -60}, {0, -60, 15.8f, -38}, {0, -60, 0, -60}}},
  {"art", "art_bg", "cul",
   {{0, -10, 0, -10}, {0, -80, 0, -80}, {0, -60, 0, -60}, {0, -80, 0, -80}, {0, -40, 0, -40}, {0, -60, 0, -60}}},
};
// clang-format on

const OutdoorActivity* activityOf(int code) { return code >= 11 && code <= 14 ? &kActivities[code - 11] : nullptr; }

}  // namespace

// The names passed to Invoke in this class must match the op names registered here, so renaming a
// method means changing both strings.
void ActionMgr::declare(engine::Declarer& d) {
  d.ref("_foodBtnObj", _foodBtnObj);
  d.ref("_sleepBtnObj", _sleepBtnObj);
  d.ref("_washBtnObj", _washBtnObj);
  d.ref("_restBtnObj", _restBtnObj);
  d.ref("_enterBtnPan", _enterBtnPan);
  d.ref("_outterBtnPan", _outterBtnPan);
  d.ref("_cellPanObj", _cellPanObj);
  d.ref("_expPanObj", _expPanObj);
  d.ref("_bgPanObj", _bgPanObj);
  d.ref("_resultPan", _resultPan);
  d.ref("_dayEndBtn", _dayEndBtn);
  d.ref("_EndBtn", _EndBtn);
  d.ref("_talkPanObj", _talkPanObj);
  d.ref("_talkBlackPan", _talkBlackPan);
  d.ref("_defaultBg", _defaultBg);
  d.ref("UseLife1", UseLife1);
  d.ref("UseLife2", UseLife2);
  d.ref("UseLife3", UseLife3);
  d.ref("UseLife11", UseLife11);
  d.ref("UseLife22", UseLife22);
  d.ref("UseLife33", UseLife33);
  d.ref("UseLife44", UseLife44);
  d.ref("_endINBtn", _endINBtn);
  d.ref("_endOutBtn", _endOutBtn);
  d.ref("_expText", _expText);
  d.ref("_dayTextObj", _dayTextObj);
  d.ref("_talkRe_Lo", _talkRe_Lo);
  d.ref("_talkRe_Lo2", _talkRe_Lo2);
  d.optionalRef("_btnPan", _btnPan);
  d.optionalRef("_talkBgObj", _talkBgObj);
  d.optionalRef("_phoneBgObj", _phoneBgObj);
  d.optionalRef("textList", textList);
  d.op("FoodBtnPress", &ActionMgr::FoodBtnPress);
  d.op("SleepBtnPress", &ActionMgr::SleepBtnPress);
  d.op("WashBtnPress", &ActionMgr::WashBtnPress);
  d.op("RestBtnPress", &ActionMgr::RestBtnPress);
  d.op("RestAction", &ActionMgr::RestAction);
  d.op("EnterActionStart", &ActionMgr::EnterActionStart);
  d.op("ResetBtn", &ActionMgr::ResetBtn);
  d.op("OutterToEnterChange", &ActionMgr::OutterToEnterChange);
  d.op("OuterBtnPress", &ActionMgr::OuterBtnPress);
  d.op("EnterToOutterChange", &ActionMgr::EnterToOutterChange);
  d.op("GymBtn", &ActionMgr::GymBtn);
  d.op("StudyBtn", &ActionMgr::StudyBtn);
  d.op("PlayBtn", &ActionMgr::PlayBtn);
  d.op("CulturBtn", &ActionMgr::CulturBtn);
  d.op("OutActionReady", &ActionMgr::OutActionReady);
  d.op("OutterActionStart", &ActionMgr::OutterActionStart);
  d.op("TalkAdd", &ActionMgr::TalkAdd);
  d.op("DayEndBtnPress", &ActionMgr::DayEndBtnPress);
  d.op("EnterBtnPress", &ActionMgr::EnterBtnPress);
  // The event chat registers its own references and steps, next to the code that uses them.
  declareEvent(d);
}

// Callers use the result without a null check, so _cellPanObj must be set and carry a CellMgr
// before start() runs.
CellMgr* ActionMgr::cell() const { return _cellPanObj->getComponent<CellMgr>(); }

// The request flags and the busy lock are static and outlive this object; values left from an
// earlier visit would otherwise fire in the first update() or block the home buttons.
void ActionMgr::start() {
  restChk = false;
  inhouseChk = true;
  sendMsgCount = 0;
  evtStartChk = false;
  OutterToEnterChange();
  dayActEndChk = actionChk = expPanChk = talkChk = false;
  const std::string in = "- " + std::to_string(GM::inHouseActionLife);
  const std::string out = "- " + std::to_string(GM::outHouseActionLife);
  for (auto* l : {UseLife1, UseLife2, UseLife3}) l->setText(in);
  for (auto* l : {UseLife11, UseLife22, UseLife33, UseLife44}) l->setText(out);
  cell()->bg->setSpriteName("");
  // A count below zero is brought back to zero, which the rest of the class treats as the last
  // day.
  if (GM::data_Day < 0) GM::data_Day = 0;
  DataManager::WeekEnds();  // the screen starts at home: no week runs
}

// The hint shows at full, then fades after a while: it lies over the room's top, where the frame
// and its photo hang.
void ActionMgr::ShowHint() { engine::SetShown(_expPanObj, true); }

// The home hint: what to do at home and outside, or on the last day, that the ending waits.
const char* ActionMgr::HomeHintKey() { return GM::data_Day <= 0 ? "exp_last_day" : "exp_home"; }

void ActionMgr::update() {
  if (inhouseChk) {
    engine::SetShown(_endINBtn, GM::data_Day <= 0);
    engine::SetShown(_endOutBtn, GM::data_Day > 0);
    // The hint is raised when the wanted key changes, for example as data_Day reaches 0. Raising
    // it on each frame would keep it from fading.
    if (_expText->key() != HomeHintKey()) {
      _expText->setKey(HomeHintKey());
      ShowHint();
    }
  }
  if (engine::TakeRequest(restChk)) RestAction();
  if (engine::TakeRequest(dayActEndChk)) DayEndButtons();
  if (engine::TakeRequest(outterActionStartChk)) OutActionReady();
  if (engine::TakeRequest(talkChk)) TalkAdd();
  if (engine::TakeRequest(evtStartChk)) EventTalk_CellCall();
  // An answer code is two digits, the question and the choice: 21 is the first choice of question
  // 2. Other values are left in place and ignored.
  switch (sendMsgCount) {
    case 11: case 12: case 21: case 22: case 31: case 32: {
      const int branch = sendMsgCount;
      // Cleared before the answer is handled, so that one choice posts one reply and is not
      // repeated on the next frame.
      sendMsgCount = 0;
      EventAnswer(branch);
      break;
    }
    default: break;
  }
}

// When the lock is already taken, held stays false, and that is what makes the later ReleaseBusy
// leave the running action's lock alone. A repeated call by the holder changes nothing.
void ActionMgr::HoldBusy(bool& held) {
  if (held || actionChk) return;
  actionChk = true;
  held = true;
}

void ActionMgr::ReleaseBusy(bool& held) {
  if (held) actionChk = false;
  held = false;
}

// ---------------------------------------------------------------- home

void ActionMgr::OutterToEnterChange() {
  _defaultBg->setSpriteName("ui_back_1");
  inhouseChk = true;
  SoundMgr::enterBgmOn = true;
  // Chat entries still standing are destroyed before their pointers are dropped. Both lists are
  // emptied together because they run in parallel, one height per entry.
  for (engine::Object* o : TalkList) engine()->DestroyImmediate(o);
  TalkList.clear();
  TalkHeightList.clear();
  ShowHint();
  engine::SetShown(_dayEndBtn, false);
  engine::SetShown(_enterBtnPan, true);
  engine::SetShown(_outterBtnPan, false);
  engine::SetShown(_talkPanObj, false);
  engine::SetShown(_talkBlackPan, false);
  engine::SetShown(_bgPanObj, true);
  engine::SetShown(_resultPan, false);
  CellMgr* c = cell();
  c->bg->setSpriteName("0");
  c->SetBody(CellMgr::HomeLook());
  c->bg->MakePixelPerfect();
  for (auto* b : {c->body1, c->body2}) {
    // Size, scale and position are set again because the outdoor view and the event chat move
    // these same two bodies.
    b->MakePixelPerfect();
    b->owner()->localScale = {1.5f, 1.5f, 1.5f};
    b->owner()->localPosition = {0, -100, 0};
  }
  if (auto* a = c->animator()) a->SetBool("home", true);
  c->SetFlags(true, false, false);
  // Setting the key here also keeps update() from seeing a difference after "exp_out" and raising
  // the hint a second time.
  _expText->setKey(HomeHintKey());
  FadeEffect::fadeIn_black = true;
}

// Each home action runs once until DayEndBtnPress clears its weekFlag, and not while another holds
// the lock. With too little life nothing is charged or marked, and a recharge is requested
// instead. Life equal to the cost is enough and leaves 0. The click sounds even when the press is
// refused.
void ActionMgr::HomeAction(int code, bool& weekFlag, engine::Object* doneMark) {
  if (!weekFlag && !actionChk) {
    if (GM::data_Life < GM::inHouseActionLife) {
      GamePlayMgr::lifeChargeChk = true;
    } else {
      GM::data_Life -= GM::inHouseActionLife;
      // Must be set before EnterActionStart(), which picks the pose from it.
      GamePlayMgr::ActionStat = code;
      GamePlayMgr::ActionStartChk = true;
      weekFlag = true;
      engine::SetShown(doneMark, true);
      EnterActionStart();
      actionChk = true;
      GamePlayMgr::statResetChk = true;
      // A different flag from the one above: this one is raised after a paid action that leaves
      // less than 20, so 25 points at a cost of 10 leave 15 and raise it.
      if (GM::data_Life < 20) GM::lifeChargeChk = true;
    }
  }
  EftSoundMgr::clickSound = true;
}

void ActionMgr::FoodBtnPress() { HomeAction(1, GamePlayMgr::foodActChk, _foodBtnObj); }
void ActionMgr::SleepBtnPress() { HomeAction(2, GamePlayMgr::sleepActChk, _sleepBtnObj); }
void ActionMgr::WashBtnPress() { HomeAction(3, GamePlayMgr::washActChk, _washBtnObj); }

void ActionMgr::RestBtnPress() {
  // A rest already used this week (or an action running) would make the player watch a whole
  // video for nothing: only the click.
  if (GamePlayMgr::restActChk || actionChk) {
    EftSoundMgr::clickSound = true;
    return;
  }
  // The rest does not start here. It begins when restChk is raised and update() calls
  // RestAction().
  GoogleAds::AdsNum = 2;
  GoogleAds::googleRewardVideoShow = true;
  EftSoundMgr::clickSound = true;
}

void ActionMgr::RestAction() {
  // Checked again because time passes between the button press and this call, and another action
  // may have started meanwhile. Unlike the other home actions, a rest costs no life.
  if (GamePlayMgr::restActChk || actionChk) return;
  GamePlayMgr::ActionStat = 4;
  GamePlayMgr::ActionStartChk = true;
  GamePlayMgr::restActChk = true;
  engine::SetShown(_restBtnObj, true);
  EnterActionStart();
  actionChk = true;
}

void ActionMgr::EnterActionStart() {
  // Indexed by the action code 1 to 4; entry 0 is a filler. The cell numbers do not follow the
  // codes: sleep (2) takes "cell4" and wash (3) takes "cell3".
  static const char* poses[5] = {"", "cell2", "cell4", "cell3", "cell6"};
  const int a = GamePlayMgr::ActionStat;
  CellMgr* c = cell();
  c->HideResult();  // the last action's figures are not this one's
  if (a >= 1 && a <= 4) c->SetBody(poses[a]);
  for (auto* b : {c->body1, c->body2}) {
    b->MakePixelPerfect();
    b->owner()->localScale = {1.5f, 1.5f, 1.5f};
  }
  c->SetFlags(false, true, false);
}

// Hides the marks only; the matching week flags are cleared by DayEndBtnPress().
void ActionMgr::ResetBtn() {
  for (auto* o : {_foodBtnObj, _sleepBtnObj, _washBtnObj, _restBtnObj}) engine::SetShown(o, false);
}

// ---------------------------------------------------------------- outdoors

void ActionMgr::OuterBtnPress() {
  // Leaving home is refused while the busy lock is held, so a home action or an open panel keeps
  // its view.
  if (!actionChk) {
    FadeEffect::fadeOut_black = true;
    Invoke("EnterToOutterChange", 1.0f);
  }
  EftSoundMgr::clickSound = true;
}

void ActionMgr::EnterToOutterChange() {
  _defaultBg->setSpriteName("ui_back_2");
  inhouseChk = false;
  SoundMgr::outerBgmOn = true;
  engine::SetShown(_bgPanObj, false);
  ShowHint();
  engine::SetShown(_enterBtnPan, false);
  engine::SetShown(_outterBtnPan, true);
  engine::SetShown(_talkPanObj, false);
  engine::SetShown(_talkBlackPan, false);
  CellMgr* c = cell();
  c->bg->setSpriteName("outside_bg");
  c->SetBody("outside1");
  for (auto* s : {c->bg, c->body1, c->body2}) s->MakePixelPerfect();
  for (auto* b : {c->body1, c->body2}) b->owner()->localPosition = {60, -20, 0};
  if (auto* a = c->animator()) a->SetBool("home", false);
  c->SetFlags(true, false, false);
  _expText->setKey("exp_out");
  DataManager::saveData = true;
  FadeEffect::fadeIn_black = true;
}

// Shared by the four outdoor buttons, with codes 11 to 14 that activityOf() turns into table rows
// 0 to 3. As at home, too little life requests a recharge and changes nothing else.
void ActionMgr::BeginActivity(int code) {
  if (GM::data_Life < GM::outHouseActionLife) {
    GamePlayMgr::lifeChargeChk = true;
  } else {
    GM::data_Life -= GM::outHouseActionLife;
    // Is given the same amount that was just taken from data_Life.
    DataManager::WeekBegins(GM::outHouseActionLife);
    GamePlayMgr::ActionStat = code;
    // Starts the count at zero, so the first header reads day 1.
    GamePlayMgr::outActionCount = 0;
    GamePlayMgr::ActionStartChk = true;
    // With both button panels hidden, no second activity can be chosen from them while the week
    // runs.
    engine::SetShown(_enterBtnPan, false);
    engine::SetShown(_outterBtnPan, false);
    Invoke("OutActionReady", 0.1f);
    GamePlayMgr::statResetChk = true;
    if (GM::data_Life < 20) GM::lifeChargeChk = true;
  }
  EftSoundMgr::clickSound = true;
}

void ActionMgr::GymBtn() { BeginActivity(11); }
void ActionMgr::StudyBtn() { BeginActivity(12); }
void ActionMgr::PlayBtn() { BeginActivity(13); }
void ActionMgr::CulturBtn() { BeginActivity(14); }

void ActionMgr::OutActionReady() {
  // Hunger, dirt or stress at 100 forces outcome 5, the "miss" case; otherwise the outcome is
  // drawn at random.
  if (GM::data_Hungry == 100 || GM::data_Dirty == 100 || GM::data_Stress == 100) outActionRanNum = 5;
  else outActionRanNum = engine()->services().random->range(0, 5);
  _expText->setText("");
  OutterActionStart();
}

void ActionMgr::OutterActionStart() {
  engine::SetShown(_expPanObj, false);
  engine::SetShown(_resultPan, true);
  // The day header comes from the localized pattern of "day" ("Day {n}", "{n}日目", "第{n}天"),
  // so that each language puts the number where it belongs.
  _dayTextObj->setKey("day");
  // The label serves as a lookup: its key must be set first, then its text is read as the pattern
  // and the number filled in. An outActionCount of 2 gives day 3.
  ChatInput::outActionText =
      "\n" + engine::FormatPattern(_dayTextObj->text(), engine::Localization::instance().language(),
                                   GamePlayMgr::outActionCount + 1);
  ChatInput::textUpdate = true;
  CellMgr* c = cell();
  if (const OutdoorActivity* act = activityOf(GamePlayMgr::ActionStat)) {
    const int r = outActionRanNum;
    if (r >= 0 && r <= 4) c->SetBody(std::string(act->pose) + std::to_string(r + 1));
    else c->SetBody("cell8");
    c->bg->setSpriteName(act->background);
    // Keeps the index inside the six positions of the table; outcome 5 has a place of its own
    // although it shares the "cell8" pose.
    if (r >= 0 && r <= 5) {
      const auto& p = act->pos[r];
      c->body1->owner()->localPosition = {p.x1, p.y1, 0};
      c->body2->owner()->localPosition = {p.x2, p.y2, 0};
    }
  }
  // Comes after the sprite names are set, since the size is taken from the current picture.
  for (auto* s : {c->body1, c->body2, c->bg}) s->MakePixelPerfect();
  c->SetFlags(false, true, false);
}

void ActionMgr::TalkAdd() {
  const OutdoorActivity* act = activityOf(GamePlayMgr::ActionStat);
  // Outside codes 11 to 14 there is nothing to report. This also guarantees that the switch below
  // sets both pointers before they are read.
  if (!act) return;
  const int r = outActionRanNum;
  // Outcome 1 of study gives "std2"; outcome 5 gives "miss" for any activity. The gains sentence
  // is added in either case.
  _talkRe_Lo->setKey(r >= 0 && r <= 4 ? std::string(act->outcomeKey) + std::to_string(r + 1) : "miss");
  _talkRe_Lo2->setKey("incre");
  const std::string* first = nullptr;
  const std::string* second = nullptr;
  // Each activity names two stats, and each of the four texts serves two activities. The order
  // matters, as first fills {a} and second fills {b}.
  switch (GamePlayMgr::ActionStat) {
    case 11: first = &talkStr_power, second = &talkStr_charm; break;
    case 12: first = &talkStr_int, second = &talkStr_gamsu; break;
    case 13: first = &talkStr_gamsu, second = &talkStr_power; break;
    case 14: first = &talkStr_charm, second = &talkStr_int; break;
  }
  // The two gains go into the language's own sentence ("{a}, {b} up!", "Tăng {a}, {b}!").
  ChatInput::outActionText = _talkRe_Lo->text() + "\n" +
                             engine::Localization::instance().format("day_gains", 0, {{"a", *first}, {"b", *second}});
  ChatInput::textUpdate = true;
  EftSoundMgr::countSound = true;
}

void ActionMgr::DayEndButtons() {
  // The week is whole now: it is saved at once, so a game closed (or killed) at these buttons
  // starts again at the next week, not at this week's first day.
  DataManager::WeekEnds();
  DataManager::saveData = true;
  // A count run past zero is the end as well: the generation must reach its ending.
  engine::SetShown(_EndBtn, GM::data_Day <= 0);
  // The two conditions are opposites, so exactly one of the buttons is shown: ending at 0 days or
  // fewer, next week otherwise.
  engine::SetShown(_dayEndBtn, GM::data_Day > 0);
}

// Opens the next week: marks, week flags and the busy lock are released together, since a flag
// left set would keep its home action refused.
void ActionMgr::DayEndBtnPress() {
  ResetBtn();
  GamePlayMgr::foodActChk = GamePlayMgr::sleepActChk = GamePlayMgr::washActChk = GamePlayMgr::restActChk = false;
  actionChk = false;
  ChatInput::textResetChk = true;
  DataManager::saveData = true;
  FadeEffect::fadeOut_black = true;
  EftSoundMgr::clickSound = true;
  // The home view is built after the fade-out has had a second; it also hides this button again.
  Invoke("OutterToEnterChange", 1.0f);
}

// Returns home without closing a week, so home actions already used stay marked and the busy lock
// is left as it is.
void ActionMgr::EnterBtnPress() {
  EftSoundMgr::clickSound = true;
  FadeEffect::fadeOut_black = true;
  Invoke("OutterToEnterChange", 1.0f);
}

