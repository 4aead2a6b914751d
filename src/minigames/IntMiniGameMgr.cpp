/*
 * Runs a round of sums against the clock. Each problem passes through four methods in turn:
 * MunjeStart draws numbers and signs, MunjeDapIng works out the result, MunjeDapStart places it
 * among three wrong ones, and DapJesi shows all four. Answer judges a press, and GoodEnd then
 * unlocks the buttons and goes back to MunjeStart. dapSu is both the score and the measure of
 * difficulty; ResultPopOpen turns it into GM::data_Int.
 */
#include "minigames/IntMiniGameMgr.h"

#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/GamePlayMgr.h"
#include "minigames/MiniGameClock.h"
#include "presentation/LabelText.h"
#include "minigames/MiniGameMgr.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/services/devlog.h"
#include "platform/services/random.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"
#include "presentation/FadeEffect.h"

REGISTER_COMPONENT(IntMiniGameMgr)

void IntMiniGameMgr::declare(engine::Declarer& d) {
  d.ref("_timerText", _timerText);
  d.ref("_readyText", _readyText);
  d.ref("_resultText", _resultText);
  d.ref("_goodText", _goodText);
  d.ref("_slot1Num", _slot1Num);
  d.ref("_slot2Num", _slot2Num);
  d.ref("_slot3Num", _slot3Num);
  d.ref("_giho1", _giho1);
  d.ref("_giho2", _giho2);
  d.ref("_dap1", _dap1);
  d.ref("_dap2", _dap2);
  d.ref("_dap3", _dap3);
  d.ref("_dap4", _dap4);
  d.ref("_resultPopDapSu", _resultPopDapSu);
  d.ref("_resultPopObj", _resultPopObj);
  d.op("MiniGameInitialization", &IntMiniGameMgr::MiniGameInitialization);
  d.op("ReadyTextOpen", &IntMiniGameMgr::ReadyTextOpen);
  d.op("StartTextOpen", &IntMiniGameMgr::StartTextOpen);
  d.op("MiniGameStart", &IntMiniGameMgr::MiniGameStart);
  d.op("MunjeStart", &IntMiniGameMgr::MunjeStart);
  d.op("MunjeDapIng", &IntMiniGameMgr::MunjeDapIng);
  d.op("MunjeDapStart", &IntMiniGameMgr::MunjeDapStart);
  d.op("DapJesi", &IntMiniGameMgr::DapJesi);
  d.op("Dap1Press", &IntMiniGameMgr::Dap1Press);
  d.op("Dap2Press", &IntMiniGameMgr::Dap2Press);
  d.op("Dap3Press", &IntMiniGameMgr::Dap3Press);
  d.op("Dap4Press", &IntMiniGameMgr::Dap4Press);
  d.op("GoodEnd", &IntMiniGameMgr::GoodEnd);
  d.op("GameEnd", &IntMiniGameMgr::GameEnd);
  d.op("ResultPopOpen", &IntMiniGameMgr::ResultPopOpen);
  d.op("ResultPopClose", &IntMiniGameMgr::ResultPopClose);
  d.op("SceneChange", &IntMiniGameMgr::SceneChange);
}

void IntMiniGameMgr::Trigger(const char* name) {
  if (auto* a = object()->get<engine::AnimatorWidget>()) a->SetTrigger(name);
}

// Draws from a up to but not including b. Without a random service it returns a, so each problem
// is 0 + 0 + 0 with the right result on the first button.
int IntMiniGameMgr::Draw(int a, int b) {
  engine::Random* r = engine()->services().random;
  return r ? r->range(a, b) : a;
}

void IntMiniGameMgr::start() { dapSu = 0; }

void IntMiniGameMgr::update() {
  if (timerStartChk && minigame::ClockStep(timer, timerStartChk, engine()->deltaTime(), _timerText)) {
    Trigger("stop");
    GameEnd();
  }
  if (engine::TakeRequest(MiniGameMgr::minigameStartChk)) MiniGameInitialization();
}

// Used before a round and after its result. It zeroes dapSu, so it must not run before
// ResultPopOpen has paid the points. The empty giho1 makes Answer refuse until MunjeStart sets a
// new sign.
void IntMiniGameMgr::ClearProblem() {
  for (auto* l : {_goodText, _slot1Num, _slot2Num, _slot3Num, _giho1, _giho2, _dap1, _dap2, _dap3, _dap4, _readyText})
    l->setText("");
  su1 = su2 = su3 = 0;
  dap1 = dap2 = dap3 = dap4 = 0;
  giho1.clear();
  giho2.clear();
  dapSu = 0;
  keyChk = false;
  timerStartChk = false;
}

void IntMiniGameMgr::MiniGameInitialization() {
  ClearProblem();
  // Under READY the game as it will start: its full clock, no points, its first problem.
  ShowText(_timerText, minigame::ClockText(kPlaySeconds));
  // Has to follow ClearProblem, which blanks this label. The zeroed dapSu also makes the first
  // problem an easy one.
  _goodText->setText("0");
  MunjeStart();
  Invoke("ReadyTextOpen", 1.0f);
}

void IntMiniGameMgr::ReadyTextOpen() {
  _readyText->setText("READY");
  Invoke("StartTextOpen", 1.5f);
}

void IntMiniGameMgr::StartTextOpen() {
  _readyText->setText("START");
  Invoke("MiniGameStart", 1.0f);
}

void IntMiniGameMgr::MiniGameStart() {
  _readyText->setText(" ");
  GM::menuChk = 20;
  timer = kPlaySeconds;
  Trigger("act");
  timerStartChk = true;
}

// Easy numbers run from 0 to 9, hard ones from 0 to 19, as the top is excluded. In hard problems
// each sign is drawn separately, so two "+" can still come up; the largest result is 19 * 19 * 19
// = 6859.
void IntMiniGameMgr::MunjeStart() {
  const bool hard = dapSu >= kHardFrom;
  const int top = hard ? 20 : 10;
  su1 = Draw(0, top);
  su2 = Draw(0, top);
  su3 = Draw(0, top);
  // Easy problems only add: a draw in [0, 1) is always 0.
  ra1 = Draw(0, hard ? 2 : 1);
  ra2 = Draw(0, hard ? 2 : 1);
  giho1 = ra1 == 1 ? "X" : "+";
  giho2 = ra2 == 1 ? "X" : "+";
  MunjeDapIng();
}

// Shows the problem and works out realDap from the signs. For 2, 3, 4 the signs "+" and "X" give 2
// + 3 * 4 = 14, while "X" and "+" give 2 * 3 + 4 = 10.
void IntMiniGameMgr::MunjeDapIng() {
  _slot1Num->setText(std::to_string(su1));
  _slot2Num->setText(std::to_string(su2));
  _slot3Num->setText(std::to_string(su3));
  _giho1->setText(giho1);
  _giho2->setText(giho2);
  // Multiplication before addition.
  if (ra1 == 0 && ra2 == 0) realDap = su1 + su2 + su3;
  else if (ra1 == 0) realDap = su1 + su2 * su3;
  else if (ra2 == 0) realDap = su1 * su2 + su3;
  else realDap = su1 * su2 * su3;
  engine::devLog(std::to_string(su1) + "," + std::to_string(su2) + "," + std::to_string(su3) + "," +
                 std::to_string(ra1) + "," + std::to_string(ra2) + "," + std::to_string(realDap));
  MunjeDapStart();
}

void IntMiniGameMgr::MunjeDapStart() {
  // Each row below must hold R at position dapra + 1, because Answer compares the button with
  // dapra and not the numbers. The wrong results differ from R by tens and may be negative: R = 5
  // with dapra 0 shows 5, 25, -15 and 15.
  dapra = Draw(0, 4);
  const int R = realDap;
  switch (dapra) {
    case 0: dap1 = R; dap2 = R + 20; dap3 = R - 20; dap4 = R + 10; break;
    // Four different results on every problem (this row once showed R + 20 twice).
    case 1: dap1 = R + 20; dap2 = R; dap3 = R + 10; dap4 = R - 10; break;
    case 2: dap1 = R + 10; dap2 = R + 30; dap3 = R; dap4 = R - 20; break;
    default: dap1 = R - 10; dap2 = R - 30; dap3 = R + 10; dap4 = R; break;
  }
  engine::devLog(std::to_string(dapra));
  DapJesi();
}

void IntMiniGameMgr::DapJesi() {
  _dap1->setText(std::to_string(dap1));
  _dap2->setText(std::to_string(dap2));
  _dap3->setText(std::to_string(dap3));
  _dap4->setText(std::to_string(dap4));
}

void IntMiniGameMgr::Answer(int button) {
  // One answer a problem: the buttons lock for the verdict, so mashing them pays less than
  // reading the problem, and a problem not yet on show, or shown under READY, cannot be answered.
  if (keyChk || giho1.empty() || !timerStartChk) return;
  keyChk = true;
  // Buttons count from 1 and dapra from 0: dapra 2 is matched by Dap3Press.
  if (dapra == button - 1) {
    // MunjeStart reads this count next, so the problem after the fourth right answer is the first
    // hard one.
    dapSu += 1;
    _resultText->setText("Good!!");
    _goodText->setText(std::to_string(dapSu));  // the score moves with the verdict
    EftSoundMgr::goodSound = true;
  } else {
    _resultText->setText("Nooooo");
    EftSoundMgr::badSound = true;
  }
  // Right or wrong, a new problem follows. The 1.5 s wait leaves room for about 20 answers at most
  // in 30 s.
  Invoke("GoodEnd", kVerdictSeconds);
}

void IntMiniGameMgr::Dap1Press() { Answer(1); }
void IntMiniGameMgr::Dap2Press() { Answer(2); }
void IntMiniGameMgr::Dap3Press() { Answer(3); }
void IntMiniGameMgr::Dap4Press() { Answer(4); }

// Unlocks the buttons and draws the next problem in the same call, so a press cannot be judged
// twice against the old one.
void IntMiniGameMgr::GoodEnd() {
  keyChk = false;
  _resultText->setText("");
  _goodText->setText(std::to_string(dapSu));
  MunjeStart();
}

// The 2 s outlast the 1.5 s verdict, so a GoodEnd still pending runs before the result opens.
void IntMiniGameMgr::GameEnd() { Invoke("ResultPopOpen", 2.0f); }

void IntMiniGameMgr::ResultPopOpen() {
  EftSoundMgr::resultSound = true;
  _resultPopObj->SetActive(true);
  // The same product is shown and paid: 7 right answers give 7 * 10 = 70.
  _resultPopDapSu->setText(minigame::PointsText(dapSu * kPointsPerAnswer));
  GM::data_Int += dapSu * kPointsPerAnswer;
  GamePlayMgr::statResetChk = true;
  GM::minigameChk = true;
  DataManager::saveData = true;
}

void IntMiniGameMgr::ResultPopClose() {
  EftSoundMgr::clickSound = true;
  GM::menuChk = 0;
  // Safe for the points only because ResultPopOpen has already added them to GM::data_Int.
  ClearProblem();
  _resultPopObj->SetActive(false);
  FadeEffect::fadeOut_black = true;
  // The 1.2 s let the fade-out requested above run before the screen changes.
  Invoke("SceneChange", 1.2f);
}

void IntMiniGameMgr::SceneChange() { engine()->LoadScreen(4); }
