#pragma once
// The game's global state record and the persistent component that owns it. Every long-lived
// value of the game (settings, the tables, life and play time, the creature, the day count, the
// menu state) is a class-wide field here; other components read and write them directly.
#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/component.h"
#include "platform/services/datetime.h"
#include "tables/TableObjects.h"

namespace engine {
class Object;
}

class GM : public engine::Component {
  COMPONENT(GM)

 public:
  // Settings and flags
  static inline bool soundOnChk = true;
  static inline bool firstChk = false;
  static inline bool popOpen = false;
  static inline int languageNum = 0;
  static inline int menuChk = 0;
  static inline std::string verInfo;

  // Content tables: the table objects' own dictionaries, shared, not copied.
  static inline std::map<int, EventInfo>* EventDB = nullptr;
  static inline std::map<int, EndingInfo>* EndDB = nullptr;
  static inline std::map<int, HouseItemInfo>* HouseItemDB = nullptr;

  // Life and play time. Below the recharge limit a point comes back every interval.
  static constexpr int kRechargeSeconds = 180;
  static constexpr int kRechargeMs = kRechargeSeconds * 1000;
  static constexpr int kRechargeLimit = 20;
  static inline engine::DateTime lastPlayTime = engine::DateTime::minValue();
  // The countdown to the next point, in whole milliseconds (a float of seconds stops changing
  // by a frame's time once it is large). It runs from one interval down to just below zero;
  // below zero the point is due. Every change goes through SetCountdown.
  static inline int freeLifeTimer = 0;
  static inline bool lifeChargeChk = false;
  static inline bool startLifeChk = false;
  static inline std::string timeText;

  // The creature and the game
  static inline int data_Hungry = 0;
  static inline int data_Stress = 0;
  static inline int data_Dirty = 0;
  static inline int data_Power = 0;
  static inline int data_Charm = 0;
  static inline int data_Int = 0;
  static inline int data_Gamsu = 0;
  static inline int data_Day = 0;
  static inline int data_Life = 0;
  static inline int generation = 1;
  static inline int endingNum = 0;
  static inline int inHouseActionLife = 0;
  static inline int outHouseActionLife = 0;
  static inline int minigameNumChk = 0;
  static inline bool minigameChk = false;

  // The column of a language number in the language table (assets/localization/Languages.csv,
  // loaded with the texts), or nullptr for a number it does not hold.
  static const char* languageColumn(int number);

  // The running instance (persistent, one per run), or nullptr.
  static GM* instance() { return s_instance; }

  // Instance fields
  engine::Object* _QuitPop = nullptr;
  bool firstTimeChk = false;
  int passedTimeSecond = 0;

  void declare(engine::Declarer& d) override;
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  // The quit dialog belongs to the screen it was asked on: a screen change closes it, as "no"
  // does (the new screen starts with no popup).
  void onScreenLoaded(int index) override;

  void QuitYes();
  void QuitNo();
  void QuitApp();
  // The life recharge countdown and the offline catch-up, once a frame.
  void LifeRecharge();
  // Sets the countdown, held within one interval either way (as the time record's is when it
  // is read): a clock set back by a day cannot push the next point a day away.
  static void SetCountdown(int64_t milliseconds);
  // The seconds away that the catch-up has not yet turned into points or taken off the
  // countdown: a time record written now dates itself back by them, so they are not lost, nor
  // paid twice, if the game ends before the catch-up is through.
  int SecondsAwayUnpaid() const;

  // Pays the time since lastPlayTime as a start does, from the next frame on (LifeRecharge's
  // catch-up): at the start, and when the game is replaced by one last played elsewhere.
  void CatchUpTimeAway();

  // Steps of the start-up, public for tests.
  void ChooseLanguage();
  static int SecondsBetween(engine::DateTime from, engine::DateTime to);
  // Whether the back key acts now (the table of BackKey): a popup it closes, or the quit dialog
  // it opens. The quit dialog, a mini-game and the mini-game offer leave it alone.
  static bool TakesBack();

 private:
  void BackKey();
  // The frame's time in whole milliseconds, from the engine's clock (so that they add up to it).
  int FrameMilliseconds();
  int64_t clockMs_ = -1;  // the engine's time at the last frame, ms
  static inline GM* s_instance = nullptr;
};
