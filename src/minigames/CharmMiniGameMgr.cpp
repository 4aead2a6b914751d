/*
 * Runs a block-breaking round from the start request through loading, countdown, play and result,
 * each step calling the next by Invoke. BlockObjList ties the steps together: BlockSet fills it
 * under the black cover, KindPress checks and removes its last entry, and StackBlocks places what
 * is left. The clock in update leads to GameEnd; ResultPopOpen then adds the score to
 * GM::data_Charm, and ResultPopClose leaves for screen 4.
 */
#include "minigames/CharmMiniGameMgr.h"

#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/GamePlayMgr.h"
#include "minigames/BlockObjMgr.h"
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

REGISTER_COMPONENT(CharmMiniGameMgr)
REGISTER_COMPONENT(BlockObjMgr)
REGISTER_CLASS_FIELDS(CharmMiniGameMgr, CLASS_FIELD(CharmMiniGameMgr, dapSu))

const char* const CharmMiniGameMgr::kBlockSprites[kKinds] = {"event_3_1", "event_3_2", "event_3_3", "event_3_4"};
// Same order as kBlockSprites and as the four buttons: kind 2 shows "event_3_3", is named
// "mini_block_drop" and breaks on Btn3Press.
const char* const CharmMiniGameMgr::kBlockNames[kKinds] = {"mini_block_heart", "mini_block_star", "mini_block_drop",
                                                           "mini_block_leaf"};

void CharmMiniGameMgr::declare(engine::Declarer& d) {
  d.ref("_timerText", _timerText);
  d.ref("_readyText", _readyText);
  d.ref("_resultText", _resultText);
  d.ref("_goodText", _goodText);
  d.ref("_loadingText", _loadingText);
  d.ref("_resultPopDapSu", _resultPopDapSu);
  d.ref("_blackPanObj", _blackPanObj);
  d.ref("_resultPopObj", _resultPopObj);
  d.ref("_scrollviewObj", _scrollviewObj);
  d.ref("_grid", _grid);
  d.ref("_blockObj", _blockObj);
  d.op("Loading1", &CharmMiniGameMgr::Loading1);
  d.op("BlockSet", &CharmMiniGameMgr::BlockSet);
  d.op("Loading2", &CharmMiniGameMgr::Loading2);
  d.op("Loading3", &CharmMiniGameMgr::Loading3);
  d.op("ClipingChange", &CharmMiniGameMgr::ClipingChange);
  d.op("MiniGameInitialization", &CharmMiniGameMgr::MiniGameInitialization);
  d.op("ReadyTextOpen", &CharmMiniGameMgr::ReadyTextOpen);
  d.op("StartTextOpen", &CharmMiniGameMgr::StartTextOpen);
  d.op("MiniGameStart", &CharmMiniGameMgr::MiniGameStart);
  d.op("Btn1Press", &CharmMiniGameMgr::Btn1Press);
  d.op("Btn2Press", &CharmMiniGameMgr::Btn2Press);
  d.op("Btn3Press", &CharmMiniGameMgr::Btn3Press);
  d.op("Btn4Press", &CharmMiniGameMgr::Btn4Press);
  d.op("PenaltyKey", &CharmMiniGameMgr::PenaltyKey);
  d.op("GameEnd", &CharmMiniGameMgr::GameEnd);
  d.op("ResultPopOpen", &CharmMiniGameMgr::ResultPopOpen);
  d.op("ResultPopClose", &CharmMiniGameMgr::ResultPopClose);
  d.op("SceneChange", &CharmMiniGameMgr::SceneChange);
}

void CharmMiniGameMgr::start() {
  gameEndChk = false;
  dapSu = 0;
  BlockObjList.clear();  // the list of an earlier visit points into a screen that is gone
  _blackPanObj->SetActive(false);
  _goodText->setText("");
  _readyText->setText("");
  timerStartChk = false;
}

void CharmMiniGameMgr::update() {
  _goodText->setText(std::to_string(dapSu));
  if (timerStartChk && minigame::ClockStep(timer, timerStartChk, engine()->deltaTime(), _timerText)) GameEnd();
  if (engine::TakeRequest(MiniGameMgr::minigameStartChk)) {
    // No clipping while the blocks are dealt under the cover; ClipingChange sets the soft edge
    // before the cover goes.
    if (auto* panel = _scrollviewObj->owner()->get<engine::PanelWidget>())
      panel->clipping = engine::PanelWidget::Clipping::ConstrainButDontClip;
    gameEndChk = false;
    _blackPanObj->SetActive(true);
    Loading1();
  }
}

void CharmMiniGameMgr::Loading1() {
  _loadingText->setText("LOADING");
  BlockSet();
  Invoke("Loading2", 0.5f);
}

// Deals the blocks and builds the tower. Each kind is a draw of its own from 0 to 3 (the upper
// bound is excluded), so the same kind can come several times running and the four kinds need not
// be equally many. Without a random service each block is kind 0.
void CharmMiniGameMgr::BlockSet() {
  engine::Object* parent = _grid->owner();
  engine::Random* random = engine()->services().random;
  for (int i = 0; i < kBlocks; ++i) {
    engine::Object* block = engine()->Instantiate(*_blockObj, parent);
    block->SetActive(true);
    auto* b = block->getComponent<BlockObjMgr>();
    if (!b) {
      // Further copies of the same template would lack the component too, so dealing ends with
      // this one.
      engine::devLog("block template has no BlockObjMgr");
      engine()->DestroyImmediate(block);
      return;
    }
    b->blockNum = random ? random->range(0, kKinds) : 0;
    if (b->_blockImg) {
      b->_blockImg->setSpriteName(kBlockSprites[b->blockNum]);
      b->_blockImg->labelKey = kBlockNames[b->blockNum];  // the name its button has
    }
    b->id = i;
    BlockObjList.push_back(block);
  }
  _grid->Reposition();
  // The tower is built twice. First its top stands at 0, and the scroll view is reset to that;
  // then the top moves down by 0.6 of a cell with no second reset, which leaves the gap above it.
  // With a cell height of 100, stackTop_ becomes 0 - 60 = -60.
  stackTop_ = 0;
  StackBlocks();
  _scrollviewObj->ResetPosition();
  // A little room above the current block, inside the cut-off edge.
  if (!BlockObjList.empty()) stackTop_ = BlockObjList.back()->localPosition.y - _grid->cellHeight * 0.6f;
  StackBlocks();
}

// The blocks stand as a tower with the current block on top, where the player looks; the tower
// settles by one block each time the top one breaks.
void CharmMiniGameMgr::StackBlocks() {
  // The last entry stands at stackTop_ and each earlier one a cell lower. With three blocks,
  // stackTop_ -60 and cell height 100, they stand at -260, -160 and -60; once the last is removed,
  // the next takes -60. An empty list places nothing.
  const int n = static_cast<int>(BlockObjList.size());
  for (int i = 0; i < n; ++i)
    BlockObjList[i]->localPosition = {0, stackTop_ - static_cast<float>(n - 1 - i) * _grid->cellHeight, 0};
}

void CharmMiniGameMgr::Loading2() {
  _loadingText->setText("LOADING.");
  Invoke("Loading3", 0.5f);
}

// The fade-in starts while the cover still stands; MiniGameInitialization removes it 1 s later,
// 0.5 + 0.5 + 1 = 2 s after Loading1.
void CharmMiniGameMgr::Loading3() {
  _loadingText->setText("LOADING..");
  ClipingChange();
  FadeEffect::fadeIn_black = true;
  Invoke("MiniGameInitialization", 1.0f);
}

void CharmMiniGameMgr::ClipingChange() {
  if (auto* panel = _scrollviewObj->owner()->get<engine::PanelWidget>())
    panel->clipping = engine::PanelWidget::Clipping::SoftClip;
}

void CharmMiniGameMgr::MiniGameInitialization() {
  _blackPanObj->SetActive(false);
  dapSu = 0;
  _goodText->setText("");
  _readyText->setText("");
  timerStartChk = false;
  ShowText(_timerText, minigame::ClockText(kPlaySeconds));  // its full clock under READY
  Invoke("ReadyTextOpen", 1.0f);
}

void CharmMiniGameMgr::ReadyTextOpen() {
  _readyText->setText("READY");
  Invoke("StartTextOpen", 1.5f);
}

void CharmMiniGameMgr::StartTextOpen() {
  _readyText->setText("START");
  Invoke("MiniGameStart", 1.0f);
}

// Comes 3.5 s after MiniGameInitialization. Until the flag is set here, update leaves the clock
// alone; menuChk stays 20 until ResultPopClose sets it to 0.
void CharmMiniGameMgr::MiniGameStart() {
  _readyText->setText(" ");
  GM::menuChk = 20;
  timer = kPlaySeconds;
  timerStartChk = true;
}

// Judges a press against the last block in the list. A right press breaks it and scores at once,
// with no lock; a wrong one leaves block and score as they are and costs time only.
void CharmMiniGameMgr::KindPress(int kind) {
  // The empty test must come before back(), which is undefined on an empty vector; the list runs
  // empty after all 100 blocks are broken.
  if (keyChk || gameEndChk || BlockObjList.empty()) return;
  engine::Object* current = BlockObjList.back();
  auto* b = current->getComponent<BlockObjMgr>();
  if (b && b->blockNum == kind) {
    engine()->DestroyImmediate(current);
    // The destroyed block has to leave the list before StackBlocks, which writes through each
    // pointer in it.
    BlockObjList.pop_back();
    dapSu += 1;
    EftSoundMgr::blockbreakSound = true;
    StackBlocks();
    return;
  }
  // Further presses return early until PenaltyKey clears this, so a second wrong press cannot
  // queue another penalty.
  keyChk = true;
  _resultText->setText("Nooooo");
  EftSoundMgr::badSound = true;
  Invoke("PenaltyKey", kPenaltySeconds);
}

// Kinds count from 0 and buttons from 1, so button n passes n - 1.
void CharmMiniGameMgr::Btn1Press() { KindPress(0); }
void CharmMiniGameMgr::Btn2Press() { KindPress(1); }
void CharmMiniGameMgr::Btn3Press() { KindPress(2); }
void CharmMiniGameMgr::Btn4Press() { KindPress(3); }

void CharmMiniGameMgr::PenaltyKey() {
  keyChk = false;
  _resultText->setText("");
}

void CharmMiniGameMgr::GameEnd() { Invoke("ResultPopOpen", 2.0f); }

// Shows and pays the score in one call, so the pop-up and the stat agree: 37 blocks give 37
// points. gameEndChk then stops KindPress from counting more.
void CharmMiniGameMgr::ResultPopOpen() {
  EftSoundMgr::resultSound = true;
  _resultPopObj->SetActive(true);
  _resultPopDapSu->setText(minigame::PointsText(dapSu));
  GM::minigameChk = true;
  GM::data_Charm += dapSu;
  GamePlayMgr::statResetChk = true;
  DataManager::saveData = true;
  gameEndChk = true;
}

void CharmMiniGameMgr::ResultPopClose() {
  GM::menuChk = 0;
  _readyText->setText("");
  // The score has already been paid in ResultPopOpen, so it can be dropped here.
  dapSu = 0;
  _resultPopObj->SetActive(false);
  FadeEffect::fadeOut_black = true;
  EftSoundMgr::clickSound = true;
  // Leaves the fade-out time to run before the screen changes.
  Invoke("SceneChange", 1.2f);
}

void CharmMiniGameMgr::SceneChange() { engine()->LoadScreen(4); }
