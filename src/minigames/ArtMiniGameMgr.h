#pragma once
// Card pairs, 30 s. Sixteen cards numbered 1 to 16 are dealt face down in random order; cards n
// and n + 8 show the same picture. Two cards per attempt: a pair stays up, otherwise both turn
// back after 1.5 s (CardObjMgr). Points: sensitivity per pair (kPointsPerPair).
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class GridWidget;
class LabelWidget;
class Object;
class ScrollViewWidget;
}  // namespace engine

class ArtMiniGameMgr : public engine::Component {
  COMPONENT(ArtMiniGameMgr)

 public:
  static constexpr float kPlaySeconds = 30;
  static constexpr int kCards = 16;
  static constexpr int kPointsPerPair = 5;

  engine::LabelWidget* _timerText = nullptr;
  engine::LabelWidget* _readyText = nullptr;
  engine::LabelWidget* _goodText = nullptr;
  engine::LabelWidget* _resultPopDapSu = nullptr;
  engine::Object* _resultPopObj = nullptr;
  engine::ScrollViewWidget* _scrollviewObj = nullptr;
  engine::GridWidget* _grid = nullptr;
  engine::Object* _cardObj = nullptr;

  bool timerStartChk = false;
  float timer = 0;

  static inline int dapSu = 0;
  // Cards turned in this attempt: 0, 1 (first card up), 2 (a wrong pair waits, or time is up).
  static inline int cardCount = 0;
  static inline int selectedNum = 99;  // the attempt's first card; 99 none
  static inline bool gameEndChk = false;
  static inline std::vector<int> CardNumber;
  static inline std::vector<engine::Object*> CardObjList;

  void declare(engine::Declarer& d) override;
  void start() override;
  void update() override;

  void MiniGameInitialization();
  void ReadyTextOpen();
  void StartTextOpen();
  void MiniGameStart();
  void CardNumSuffle();
  void GameEnd();
  void ResultPopOpen();
  void ResultPopClose();
  void SceneChange();
};
