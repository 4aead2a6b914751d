/*
 * Runs a card-pairs round as a chain of delayed calls: update takes the start request, the cards
 * are dealt, READY and START follow, and the clock runs until GameEnd leads to the result. The
 * cards judge the pairs themselves in CardObjMgr::OnClick, so both classes share the static dapSu,
 * cardCount, selectedNum, gameEndChk and CardObjList. The points go into GM::data_Gamsu when the
 * result opens; closing it destroys the cards and loads screen 4.
 */
#include "minigames/ArtMiniGameMgr.h"

#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/GamePlayMgr.h"
#include "minigames/CardObjMgr.h"
#include "minigames/MiniGameClock.h"
#include "presentation/LabelText.h"
#include "minigames/MiniGameMgr.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/services/devlog.h"
#include "platform/services/random.h"
#include "platform/ui/containers.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"
#include "presentation/FadeEffect.h"

REGISTER_COMPONENT(ArtMiniGameMgr)
REGISTER_CLASS_FIELDS(ArtMiniGameMgr, CLASS_FIELD(ArtMiniGameMgr, dapSu), CLASS_FIELD(ArtMiniGameMgr, cardCount),
                      CLASS_FIELD(ArtMiniGameMgr, selectedNum), CLASS_FIELD(ArtMiniGameMgr, gameEndChk))

void ArtMiniGameMgr::declare(engine::Declarer& d) {
  d.ref("_timerText", _timerText);
  d.ref("_readyText", _readyText);
  d.ref("_goodText", _goodText);
  d.ref("_resultPopDapSu", _resultPopDapSu);
  d.ref("_resultPopObj", _resultPopObj);
  d.ref("_scrollviewObj", _scrollviewObj);
  d.ref("_grid", _grid);
  d.ref("_cardObj", _cardObj);
  d.op("MiniGameInitialization", &ArtMiniGameMgr::MiniGameInitialization);
  d.op("ReadyTextOpen", &ArtMiniGameMgr::ReadyTextOpen);
  d.op("StartTextOpen", &ArtMiniGameMgr::StartTextOpen);
  d.op("MiniGameStart", &ArtMiniGameMgr::MiniGameStart);
  d.op("CardNumSuffle", &ArtMiniGameMgr::CardNumSuffle);
  d.op("GameEnd", &ArtMiniGameMgr::GameEnd);
  d.op("ResultPopOpen", &ArtMiniGameMgr::ResultPopOpen);
  d.op("ResultPopClose", &ArtMiniGameMgr::ResultPopClose);
  d.op("SceneChange", &ArtMiniGameMgr::SceneChange);
}

void ArtMiniGameMgr::start() {
  gameEndChk = false;
  // 99 lies outside the card numbers 1 to 16, so OnClick can read it as "no first card yet".
  selectedNum = 99;
  dapSu = 0;
  cardCount = 0;
  _goodText->setText("");
  _readyText->setText("");
  // Both lists are static and outlive this component, so pointers from an earlier visit must not
  // reach the loops in CardObjMgr.
  CardObjList.clear();
  CardNumber.clear();
  timerStartChk = false;
}

void ArtMiniGameMgr::update() {
  _goodText->setText(std::to_string(dapSu));
  if (timerStartChk && minigame::ClockStep(timer, timerStartChk, engine()->deltaTime(), _timerText)) {
    // Keeps the cards locked even if a BackCard still pending sets cardCount to 0 after this.
    gameEndChk = true;
    GameEnd();
    cardCount = 2;  // no more turning
  }
  if (engine::TakeRequest(MiniGameMgr::minigameStartChk)) MiniGameInitialization();
}

void ArtMiniGameMgr::MiniGameInitialization() {
  dapSu = 0;
  _goodText->setText("");
  _readyText->setText("");
  CardObjList.clear();
  timerStartChk = false;
  // Under READY the game as it will start: its full clock and its cards dealt face down, which
  // turn only once it runs.
  ShowText(_timerText, minigame::ClockText(kPlaySeconds));
  CardNumber.clear();
  for (int i = 0; i < kCards; ++i) CardNumber.push_back(i);
  CardNumSuffle();
  // OnClick refuses while cardCount is above 1, so 2 holds the cards until MiniGameStart sets 0, 1
  // + 1.5 + 1 = 3.5 s later.
  cardCount = 2;
  Invoke("ReadyTextOpen", 1.0f);
}

void ArtMiniGameMgr::ReadyTextOpen() {
  _readyText->setText("READY");
  Invoke("StartTextOpen", 1.5f);
}

void ArtMiniGameMgr::StartTextOpen() {
  _readyText->setText("START");
  Invoke("MiniGameStart", 1.0f);
}

void ArtMiniGameMgr::MiniGameStart() {
  _readyText->setText(" ");
  GM::menuChk = 20;
  timer = kPlaySeconds;
  timerStartChk = true;
  cardCount = 0;
}

// Deals without repeats: CardNumber holds the numbers not yet dealt, and each draw erases the one
// it takes. With 0 to 15 left and index 3, the card becomes 3 + 1 = 4 and the next draw is among
// 15. Without a random service the index is 0 and the cards lie in order.
void ArtMiniGameMgr::CardNumSuffle() {
  engine::Random* random = engine()->services().random;
  for (int i = 0; i < kCards && !CardNumber.empty(); ++i) {
    engine::Object* card = engine()->Instantiate(*_cardObj, _grid->owner());
    card->SetActive(true);
    const int index = random ? random->range(0, static_cast<int>(CardNumber.size())) : 0;
    auto* c = card->getComponent<CardObjMgr>();
    if (!c) {
      engine::devLog("card template has no CardObjMgr");
      // Dealing stops here, since further copies of the same template would lack the component
      // too.
      engine()->DestroyImmediate(card);
      return;
    }
    c->cardNum = CardNumber[index] + 1;
    // Follows the dealing order, not cardNum, so the spoken place gives away nothing about the
    // pair.
    c->place = i + 1;
    c->cardSetChk = true;
    CardNumber.erase(CardNumber.begin() + index);
    CardObjList.push_back(card);
    engine::devLog(std::to_string(c->cardNum));
  }
  _grid->Reposition();
  _scrollviewObj->ResetPosition();
}

// The 2 s outlast the 1.5 s of a wrong pair, so its BackCard runs before the result opens.
void ArtMiniGameMgr::GameEnd() { Invoke("ResultPopOpen", 2.0f); }

void ArtMiniGameMgr::ResultPopOpen() {
  EftSoundMgr::resultSound = true;
  _resultPopObj->SetActive(true);
  // All eight pairs give 8 * 5 = 40 points.
  _resultPopDapSu->setText(minigame::PointsText(dapSu * kPointsPerPair));
  GM::data_Gamsu += dapSu * kPointsPerPair;
  GamePlayMgr::statResetChk = true;
  GM::minigameChk = true;
  DataManager::saveData = true;
}

void ArtMiniGameMgr::ResultPopClose() {
  EftSoundMgr::clickSound = true;
  GM::menuChk = 0;
  dapSu = 0;
  cardCount = 0;
  gameEndChk = false;
  _readyText->setText("");
  // Destroy before clearing: the list holds the pointers needed to reach the dealt cards.
  for (auto* card : CardObjList)
    if (card && !card->destroyed()) engine()->DestroyImmediate(card);
  CardObjList.clear();
  _resultPopObj->SetActive(false);
  FadeEffect::fadeOut_black = true;
  Invoke("SceneChange", 1.2f);
}

void ArtMiniGameMgr::SceneChange() { engine()->LoadScreen(4); }
