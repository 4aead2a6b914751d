// The life recharge and the play clock: steps 1 and 2 of GM's per-frame step, on every screen.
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

void GM::LifeRecharge() {
  // 1. The countdown to the next point.
  if (lifeChargeChk) {
    if (data_Life >= kRechargeLimit) {
      lifeChargeChk = false;
      timeText = "Full";
    } else if (freeLifeTimer < 0) {
      // The point comes in the frame after the countdown passed zero; what a frame overshot
      // is not carried over.
      freeLifeTimer = kRechargeSeconds;
      data_Life += 1;
      GamePlayMgr::statResetChk = true;
      DataManager::saveData = true;  // a point won is stored before the game can go away
    } else {
      freeLifeTimer -= engine()->deltaTime();
      const int s = DataManager::WholeSeconds(freeLifeTimer);  // toward zero, within int
      timeText = twoDigits(s / 60 % 60) + " : " + twoDigits(s % 60);
    }
  }

  // 2. The catch-up for the time the game was away: a point per frame for every whole 180 s,
  // then the remainder is taken off the countdown the time record brought back. Each point is
  // saved as it comes: the time record written when the game goes away marks that time as
  // used, so a point only in memory then would be lost for good.
  if (startLifeChk) {
    if (passedTimeSecond >= kRechargeSeconds) {
      if (data_Life < kRechargeLimit) {
        data_Life += 1;
        passedTimeSecond -= kRechargeSeconds;
        DataManager::saveData = true;
      } else {
        startLifeChk = false;
        timeText = "Full";
      }
    } else if (data_Life >= kRechargeLimit) {
      startLifeChk = false;
      timeText = "Full";
    } else if (!firstTimeChk) {
      freeLifeTimer -= static_cast<float>(passedTimeSecond);
      firstTimeChk = true;
      lifeChargeChk = true;
      DataManager::saveData = true;
    }
  }
}
