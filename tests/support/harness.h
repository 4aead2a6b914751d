#pragma once
// A headless game for tests: the shipped app package, a fixed frame step, a seeded random
// source, an in-memory preference store and a fixed clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/runtime.h"
#include "platform/audio/audio.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/prefs/file_pref_store.h"
#include "platform/prefs/pref_store.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"
#include "platform/services/devlog.h"

namespace testing_support {

struct GameOptions {
  std::string systemLanguage = "English";
  int startScreen = 4;
  uint64_t seed = 1;
  float fps = 60;
  std::string assets;   // empty: the shipped app package
  std::string dataDir;  // the saves on disk there (as --data-dir); empty: in memory, `prefs`
  bool realTime = false;  // as a window or the page runs it (capped steps, a recording), silent
};

class Game {
 public:
  explicit Game(GameOptions g = {}) {
    engine::resetClassFields();
    engine::DevLog::instance().setSink(nullptr);
    engine::DevLog::instance().clear();
    engine::RunOptions o;
    o.headless = !g.realTime;
    o.fps = g.fps;
    o.seed = g.seed;
    o.systemLanguage = g.systemLanguage;
    o.assetsDir = g.assets.empty() ? std::string(GAME_ASSETS_DIR) : g.assets;
    if (g.startScreen != 0) o.startScreen = g.startScreen;
    rt = std::make_unique<engine::Runtime>(o);
    if (g.realTime) rt->useAudio(std::make_unique<engine::HeadlessAudio>(o.assetsDir + "/audio"));
    if (g.dataDir.empty()) {
      auto p = std::make_unique<engine::MemoryPreferenceStore>();
      prefs = p.get();
      rt->usePreferences(std::move(p));
    } else {
      std::string warning;
      rt->usePreferences(engine::openFilePreferenceStore(g.dataDir, &warning));
      if (!warning.empty()) engine::devLog(warning);  // as the game does
    }
    auto c = std::make_unique<engine::FixedClock>(engine::DateTime::fromUnixSeconds(1'800'000'000));
    clock = c.get();
    rt->useClock(std::move(c));
    // A device that records links and quitting instead of handing them to the desktop.
    auto d = std::make_unique<engine::HeadlessDevice>();
    d->language = g.systemLanguage;
    device = d.get();
    rt->useDevice(std::move(d));
  }
  bool boot() { return rt->boot() && rt->step(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt->step();
  }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
  engine::Engine& engine() { return rt->engine(); }
  engine::Object* find(const std::string& name) { return engine().find(name); }
  bool shown(const std::string& name) {
    auto* o = find(name);
    return o && o->activeInHierarchy();
  }
  // Runs frames until the condition holds (true) or the limit passes (false).
  template <class F>
  bool until(F cond, int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames; ++i) {
      if (cond()) return true;
      if (answerEvents) answerEvent();
      rt->step();
    }
    return cond();
  }
  // Plays through a phone event as a quick player would: the first answer, then the end button.
  bool answerEvents = true;
  // And a mini-game's result popup: its button back to the play screen.
  void answerEvent() {
    if (shown("EvtResultPop")) tap("EvtEndBtn");
    else if (shown("EvtMsgPan")) tap("EvtBtn1");
    else if (engine::Object* b = shownEndingWith(engine().screenRoot(), "ResultBtn")) engine().queueTapObject(b);
  }
  static engine::Object* shownEndingWith(engine::Object* o, const std::string& suffix) {
    if (!o || !o->activeSelf() || o->destroyed()) return nullptr;
    const std::string& n = o->name();
    if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0) return o;
    for (auto& c : o->children())
      if (engine::Object* f = shownEndingWith(c.get(), suffix)) return f;
    return nullptr;
  }
  bool call(const std::string& op) { return engine().callOperation(op); }
  bool tap(const std::string& name) {
    auto* o = find(name);
    if (!o) return false;
    engine().queueTapObject(o);
    return true;
  }

  std::unique_ptr<engine::Runtime> rt;
  engine::MemoryPreferenceStore* prefs = nullptr;  // null with a data folder
  engine::FixedClock* clock = nullptr;
  engine::HeadlessDevice* device = nullptr;
};

// The game on `dataDir` killed: it goes away without its closing save, so storage keeps what
// the last save wrote. (The store is copied as it is now and put back once the game is gone.)
inline void killGame(std::unique_ptr<Game>& game, const std::string& dataDir) {
  namespace fs = std::filesystem;
  const fs::path prefs = fs::path(dataDir) / "prefs.json", kept = dataDir + ".killed";
  const bool saved = fs::exists(prefs);
  if (saved) fs::copy_file(prefs, kept, fs::copy_options::overwrite_existing);
  game.reset();
  if (saved) {
    fs::copy_file(kept, prefs, fs::copy_options::overwrite_existing);
    fs::remove(kept);
  } else {
    fs::remove(prefs);
  }
}

}  // namespace testing_support
