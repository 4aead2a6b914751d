#include "minigames/MiniGameClock.h"

#include <cstdio>

#include "presentation/LabelText.h"

namespace minigame {

std::string ClockText(float timer) {
  const int whole = static_cast<int>(timer);
  const int hundredths = static_cast<int>((timer - static_cast<float>(whole)) * 100.0f);
  const int seconds = whole % 60;
  if (seconds >= 0 && hundredths >= 0 && hundredths <= 99) {
    // By hand: a running clock is written every frame, and printf alone cost as much as the
    // rest of the mini-game's step.
    const char text[] = {static_cast<char>('0' + seconds / 10), static_cast<char>('0' + seconds % 10), ' ', ':', ' ',
                         static_cast<char>('0' + hundredths / 10), static_cast<char>('0' + hundredths % 10)};
    return std::string(text, sizeof text);
  }
  char buf[32];  // a negative part, as printf writes it
  std::snprintf(buf, sizeof buf, "%02d : %02d", seconds, hundredths);
  return buf;
}

bool ClockStep(float& timer, bool& running, float dt, engine::LabelWidget* label) {
  timer -= dt;
  if (timer > 0) {
    ShowText(label, ClockText(timer));
    return false;
  }
  timer = 0;
  ShowText(label, ClockText(0));
  running = false;
  return true;
}

std::string PointsText(int points) { return "+ " + std::to_string(points); }

}  // namespace minigame
