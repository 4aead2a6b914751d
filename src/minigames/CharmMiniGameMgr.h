#pragma once
// Block breaking, 30 s. A 2 s loading sequence deals 100 blocks of four kinds under a black
// cover; then the shared frame runs. Four buttons stand for the four kinds: the button of the
// current block's kind breaks it; a wrong one shows "Nooooo" and locks the buttons for 1.5 s.
// Points: one charm point per block broken.
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class GridWidget;
class LabelWidget;
class Object;
class ScrollViewWidget;
}  // namespace engine

class CharmMiniGameMgr : public engine::Component {
  COMPONENT(CharmMiniGameMgr)

 public:
  static constexpr float kPlaySeconds = 30;
  static constexpr int kBlocks = 100;
  static constexpr int kKinds = 4;
  static constexpr float kPenaltySeconds = 1.5f;
  static const char* const kBlockSprites[kKinds];
  static const char* const kBlockNames[kKinds];  // their text keys, what a screen reader says

  engine::LabelWidget* _timerText = nullptr;
  engine::LabelWidget* _readyText = nullptr;
  engine::LabelWidget* _resultText = nullptr;
  engine::LabelWidget* _goodText = nullptr;
  engine::LabelWidget* _loadingText = nullptr;
  engine::LabelWidget* _resultPopDapSu = nullptr;
  engine::Object* _blackPanObj = nullptr;
  engine::Object* _resultPopObj = nullptr;
  engine::ScrollViewWidget* _scrollviewObj = nullptr;
  engine::GridWidget* _grid = nullptr;
  engine::Object* _blockObj = nullptr;

  static inline int dapSu = 0;
  // This game's blocks in dealing order; the last one is the current block.
  static inline std::vector<engine::Object*> BlockObjList;

  bool timerStartChk = false;
  float timer = 0;
  bool keyChk = false;      // locked after a wrong press
  bool gameEndChk = false;  // locked once the result is shown

  void declare(engine::Declarer& d) override;
  void start() override;
  void update() override;

  void Loading1();
  void BlockSet();
  void Loading2();
  void Loading3();
  void ClipingChange();
  void MiniGameInitialization();
  void ReadyTextOpen();
  void StartTextOpen();
  void MiniGameStart();
  void Btn1Press();
  void Btn2Press();
  void Btn3Press();
  void Btn4Press();
  void PenaltyKey();
  void GameEnd();
  void ResultPopOpen();
  void ResultPopClose();
  void SceneChange();

 private:
  void KindPress(int kind);
  void StackBlocks();
  float stackTop_ = 0;  // where the current block stands
};
