#pragma once
// The clock every mini-game shares: seconds and hundredths, "SS : hh", counting down.
#include <string>

namespace engine {
class LabelWidget;
}

namespace minigame {

// "{0:D2} : {1:d2}": whole seconds (mod 60) and hundredths, both truncated, at least two digits.
std::string ClockText(float timer);

// One frame of a running clock. Returns true on the frame it runs out: the timer is then 0, the
// label reads "00 : 00" (never a negative value) and `running` is false.
bool ClockStep(float& timer, bool& running, float dt, engine::LabelWidget* label);

// "+ N", the points line of every result popup.
std::string PointsText(int points);

}  // namespace minigame
