#include "minigames/MiniGameClock.h"

#include <cstdio>

#include "platform/ui/widgets.h"

namespace minigame {

std::string ClockText(float timer) {
  const int whole = static_cast<int>(timer);
  const int hundredths = static_cast<int>((timer - static_cast<float>(whole)) * 100.0f);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d : %02d", whole % 60, hundredths);
  return buf;
}

bool ClockStep(float& timer, bool& running, float dt, engine::LabelWidget* label) {
  timer -= dt;
  if (label) label->setText(ClockText(timer));
  if (timer > 0) return false;
  timer = 0;
  if (label) label->setText(ClockText(0));
  running = false;
  return true;
}

std::string PointsText(int points) { return "+ " + std::to_string(points); }

}  // namespace minigame
