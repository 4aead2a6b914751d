#pragma once
// The creature panel: its two body layers, its background, the home result popups, and the
// animation events that end an action (CellActionEnd) and the pause after an outdoor day
// (CellStopEnd).
#include <string>

#include "platform/engine/component.h"

namespace engine {
class AnimatorWidget;
class LabelWidget;
class SpriteWidget;
class Object;
}  // namespace engine

class CellMgr : public engine::Component {
  COMPONENT(CellMgr)

 public:
  engine::SpriteWidget *body1 = nullptr, *body2 = nullptr, *bg = nullptr;
  engine::SpriteWidget* resultIcon = nullptr;
  engine::Object *_chatInputTextObj = nullptr, *_chatTextObj = nullptr;
  engine::LabelWidget *_chat1TextObj = nullptr, *_chat2TextObj = nullptr;
  engine::Object *_rePop1 = nullptr, *_rePop2 = nullptr;
  std::string textStr1, textStr2;

  void declare(engine::Declarer& d) override;

  void CellActionEnd();
  void ResultTextDelete();
  // Hides the home result popups (a new home action begins while the last result is up).
  void HideResult();
  void CellTalkAniEnd();
  void CellStopEnd();

  // The creature animator's flags "idle", "ani", "stop".
  void SetFlags(bool idle, bool ani, bool stop);
  engine::AnimatorWidget* animator() const;
  // Both body layers from a pair name ("cell1" → "cell1_1", "cell1_2").
  void SetBody(const std::string& pair);
  // The home look: "cell1" while every need is 80 or less, "cell7" otherwise.
  static const char* HomeLook();

 private:
  // Result popups shown whose delayed ResultTextDelete has not run yet: only the last one's
  // closes the popup, so an earlier action's never cuts a later one's short.
  int resultDeletesDue_ = 0;
  void HomeActionEnd();
  void OutdoorDayEnd();
};
