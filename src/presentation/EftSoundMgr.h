#pragma once
// Sound effects by request flag: one EftSoundMgr on each screen that asks for effects. Every
// raised request plays its clip once, over whatever already plays, while sound is on.
#include <string>

#include "platform/engine/component.h"

class EftSoundMgr : public engine::Component {
  COMPONENT(EftSoundMgr)

 public:
  // Class-wide: a request raised just before a screen load is played by the next screen's
  // EftSoundMgr.
  static inline bool badSound = false;
  static inline bool blockbreakSound = false;
  static inline bool clickSound = false;
  static inline bool goodSound = false;
  static inline bool ropeSound = false;
  static inline bool alramSound = false;
  static inline bool swingSound = false;
  static inline bool resultSound = false;
  static inline bool getSound = false;
  static inline bool countSound = false;

  // The clips, by name in assets/audio/ (docs/audio.md).
  std::string _badEft = "eft_bad";
  std::string _blockbreskEft = "eft_blockbreak";
  std::string _clickEft = "eft_click";
  std::string _goodEft = "eft_good";
  std::string _ropeEft = "eft_rope";
  std::string _alramEft = "eft_alarm";
  std::string _swingEft = "eft_swing";
  std::string _resultEft = "eft_result";
  std::string _getEft = "eft_get";
  std::string _countEft = "eft_count";

  // Forgets every effect request not played yet (the sound switched back on: effects of
  // moments long gone would all start at once).
  static void DropRequests();

  void declare(engine::Declarer& d) override;
  void update() override;

  void Bad();
  void BlockBreak();
  void ClickSound();
  void Good();
  void Rope();
  void Alram();
  void Swing();
  void Result();
  void GetItem();
  void Count();

 private:
  void Play(const std::string& clip);
};
