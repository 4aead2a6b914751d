#pragma once
// Quick math, 30 s: three numbers joined by "+" or "X", four answer buttons, one right. After
// four right answers the numbers grow and multiplication comes in. A press is judged against the
// problem on show and locks the buttons while its verdict shows; the next problem comes 1.5 s
// later. Points: intelligence per right answer.
#include <string>

#include "platform/engine/component.h"

namespace engine {
class AnimatorWidget;
class LabelWidget;
class Object;
}  // namespace engine

class IntMiniGameMgr : public engine::Component {
  COMPONENT(IntMiniGameMgr)

 public:
  static constexpr float kPlaySeconds = 30;
  static constexpr int kHardFrom = 4;  // right answers before the hard problems
  static constexpr int kPointsPerAnswer = 10;
  static constexpr float kVerdictSeconds = 1.5f;

  engine::LabelWidget* _timerText = nullptr;
  engine::LabelWidget* _readyText = nullptr;
  engine::LabelWidget* _resultText = nullptr;
  engine::LabelWidget* _goodText = nullptr;
  engine::LabelWidget* _slot1Num = nullptr;
  engine::LabelWidget* _slot2Num = nullptr;
  engine::LabelWidget* _slot3Num = nullptr;
  engine::LabelWidget* _giho1 = nullptr;
  engine::LabelWidget* _giho2 = nullptr;
  engine::LabelWidget* _dap1 = nullptr;
  engine::LabelWidget* _dap2 = nullptr;
  engine::LabelWidget* _dap3 = nullptr;
  engine::LabelWidget* _dap4 = nullptr;
  engine::LabelWidget* _resultPopDapSu = nullptr;
  engine::Object* _resultPopObj = nullptr;

  bool timerStartChk = false;
  float timer = 0;
  int dapSu = 0;
  int su1 = 0, su2 = 0, su3 = 0;
  int ra1 = 0, ra2 = 0;  // 0 "+", 1 "X"
  std::string giho1, giho2;
  int realDap = 0;
  int dapra = 0;  // which button holds the right result (0 = first)
  int dap1 = 0, dap2 = 0, dap3 = 0, dap4 = 0;
  bool keyChk = false;  // the buttons are locked while a verdict shows

  void declare(engine::Declarer& d) override;
  void start() override;
  void update() override;

  void MiniGameInitialization();
  void ReadyTextOpen();
  void StartTextOpen();
  void MiniGameStart();
  void MunjeStart();
  void MunjeDapIng();
  void MunjeDapStart();
  void DapJesi();
  void Dap1Press();
  void Dap2Press();
  void Dap3Press();
  void Dap4Press();
  void GoodEnd();
  void GameEnd();
  void ResultPopOpen();
  void ResultPopClose();
  void SceneChange();

 private:
  void ClearProblem();
  void Answer(int button);
  int Draw(int a, int b);
  void Trigger(const char* name);
};
