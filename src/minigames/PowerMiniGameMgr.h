#pragma once
// Jump rope, 10 s. The creature skips by itself; its skipping animation reports every completed
// jump (JumpCount). Each tap on the booster button runs the animation five times faster for a
// tenth of a second, so quick taps give more jumps. Points: one power point per jump.
#include "platform/engine/component.h"

namespace engine {
class AnimatorWidget;
class LabelWidget;
class Object;
}  // namespace engine

class PowerMiniGameMgr : public engine::Component {
  COMPONENT(PowerMiniGameMgr)

 public:
  static constexpr float kPlaySeconds = 10;
  static constexpr float kBoosterSeconds = 0.1f;
  static constexpr float kBoosterSpeed = 5;

  engine::LabelWidget* _timerText = nullptr;
  engine::LabelWidget* _jumpText = nullptr;  // READY / START, then the jump counter
  engine::LabelWidget* _resultText = nullptr;
  engine::Object* _resultPopObj = nullptr;

  bool timerStartChk = false;
  float timer = 0;
  int jump = 0;
  float boosterTimer = 0;
  bool boosterChk = false;

  void declare(engine::Declarer& d) override;
  void update() override;

  void MiniGameInitialization();
  void ReadyTextOpen();
  void StartTextOpen();
  void MiniGameStart();
  void JumpCount();
  void BoosterBtnPress();
  void BoosterBtnRelased();
  void GameEnd();
  void ResultPopOpen();
  void ResultPopClose();
  void SceneChange();

 private:
  engine::AnimatorWidget* animator() const;
};
