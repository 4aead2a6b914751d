#pragma once
// Background music by request flag. One SoundMgr lives for the whole run (made persistent when
// it is created on the intro screen); it plays one clip at a time on the audio service's music
// source, and acts on requests only while the player's sound setting is on.
#include <string>

#include "platform/engine/component.h"

class SoundMgr : public engine::Component {
  COMPONENT(SoundMgr)

 public:
  static inline bool enterBgmOn = false;
  static inline bool titleBgmOn = false;
  static inline bool outerBgmOn = false;
  static inline bool endBgmOn = false;
  static inline bool charmBgmOn = false;
  static inline bool int_gamsuBgmOn = false;
  static inline bool powerBgmOn = false;
  static inline bool eventBgmOn = false;
  static inline bool bgmStop = false;
  static inline bool ingameBgmOn = false;

  // The clips, by name in assets/audio/ (docs/audio.md).
  std::string _titleBgm = "bgm_title";
  std::string _enterBgm = "bgm_home";
  std::string _outerBgm = "bgm_outdoor";
  std::string _endBgm = "bgm_ending";
  std::string _charmMiniBgm = "bgm_mini_art";
  std::string _int_gamsuMiniBgm = "bgm_mini_puzzle";
  std::string _powerMiniBgm = "bgm_mini_power";
  std::string _eventBgm = "bgm_event";

  // Forgets every music request not acted on yet (the sound switched back on: what piled up
  // while it was off belongs to places the player has left).
  static void DropRequests();

  void declare(engine::Declarer& d) override;
  void awake() override;
  void onDestroy() override;
  void update() override;

  void EnterSound();
  void TitleSound();
  void OuterSound();
  void EndSound();
  void CharmSound();
  void Int_GamsuSound();
  void PowerSound();
  void EventSound();
  void BgmStop();

 private:
  void Play(const std::string& clip);
};
