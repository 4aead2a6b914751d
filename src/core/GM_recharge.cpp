// The life recharge and the play clock: steps 1 and 2 of GM's per-frame step, on every screen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/DataManager.h"
#include "core/GM.h"
#include "daylife/GamePlayMgr.h"
#include "platform/engine/engine.h"

namespace {

// .NET's "D2": at least two digits, a minus sign in front of negative numbers.
// (Every frame while life comes back, so by hand rather than through printf.)
std::string twoDigits(int v) {
  std::string s = std::to_string(std::abs(v));
  if (s.size() < 2) s.insert(0, 1, '0');
  if (v < 0) s.insert(0, 1, '-');
  return s;
}

}  // namespace

void GM::SetCountdown(int64_t milliseconds) {
  freeLifeTimer = static_cast<int>(std::clamp<int64_t>(milliseconds, -kRechargeMs, kRechargeMs));
}

int GM::SecondsAwayUnpaid() const { return startLifeChk && !firstTimeChk ? passedTimeSecond : 0; }

int GM::FrameMilliseconds() {
  const int64_t now = std::llround(engine()->time() * 1000.0);
  if (clockMs_ < 0) clockMs_ = std::llround((engine()->time() - engine()->deltaTime()) * 1000.0);
  const int64_t ms = std::max<int64_t>(now - clockMs_, 0);
  clockMs_ = now;
  return static_cast<int>(std::min<int64_t>(ms, kRechargeMs));
}

void GM::LifeRecharge() {
  const int frameMs = FrameMilliseconds();
  // 1. The countdown to the next point.
  if (lifeChargeChk) {
    if (data_Life >= kRechargeLimit) {
      lifeChargeChk = false;
      timeText = "Full";
    } else if (freeLifeTimer < 0) {
      // The point comes in the frame after the countdown passed zero; what a frame overshot
      // is not carried over.
      SetCountdown(kRechargeMs);
      data_Life += 1;
      GamePlayMgr::statResetChk = true;
      DataManager::saveData = true;  // a point won is stored before the game can go away
    } else {
      SetCountdown(static_cast<int64_t>(freeLifeTimer) - frameMs);
      const int s = DataManager::WholeSeconds(freeLifeTimer);  // toward zero
      timeText = twoDigits(s / 60 % 60) + " : " + twoDigits(s % 60);
    }
  }

  // 2. The catch-up for the time the game was away: a point per frame for every whole 180 s,
  // then the remainder is taken off the countdown the time record brought back. Each point is
  // saved as it comes, with a time record that counts only the time not yet paid for (see
  // SecondsAwayUnpaid), so a game that ends at any moment of it, closed or killed, pays each
  // second away once.
  if (startLifeChk) {
    if (passedTimeSecond >= kRechargeSeconds) {
      if (data_Life < kRechargeLimit) {
        data_Life += 1;
        passedTimeSecond -= kRechargeSeconds;
        GamePlayMgr::statResetChk = true;  // shown at once where the top bar is up
        DataManager::saveData = true;
      } else {
        startLifeChk = false;
        timeText = "Full";
      }
    } else if (data_Life >= kRechargeLimit) {
      startLifeChk = false;
      timeText = "Full";
    } else if (!firstTimeChk) {
      // A clock set back gives a negative remainder, which lengthens the countdown: only up to
      // one interval.
      SetCountdown(static_cast<int64_t>(freeLifeTimer) - static_cast<int64_t>(passedTimeSecond) * 1000);
      firstTimeChk = true;
      lifeChargeChk = true;
      DataManager::saveData = true;
    }
  }
}
