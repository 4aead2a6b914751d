#pragma once
// The save component. It keeps the player's progress in the preference store as two SaveInfo
// records: the game record under "GameData" (settings, the creature, the day, life, generation),
// written whenever another component raises `saveData`, and the time record under "TimeData"
// (when the game went away and how far the life countdown had run), written when the game goes
// away. Both are read once, when the component is enabled on the intro screen, before any
// component starts.
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/serialization/save_info.h"

namespace engine {
class LabelWidget;
class Object;
class PreferenceStore;
}  // namespace engine

class DataManager : public engine::Component {
  COMPONENT(DataManager)

 public:
  // Request flag: write the game record (acted on once however often it was raised).
  static inline bool saveData = false;

  static constexpr const char* kGameKey = "GameData";
  static constexpr const char* kTimeKey = "TimeData";
  // The code library named in new records when the settings do not name one.
  static constexpr const char* kDefaultLibrary = "GameCode, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  // What play can reach, and so what a restored record is held to: needs (accumulators) and
  // growth stats as the stat model clamps them; generations and life points far beyond any
  // game yet far from the 32-bit limit, so the additions of a restart cannot overflow.
  static constexpr int32_t kMaxNeed = 200;
  static constexpr int32_t kMaxGrowth = 1000;
  static constexpr int32_t kMaxGeneration = 1'000'000;
  static constexpr int32_t kMaxLife = 1'000'000'000;
  // An outdoor week's days; the 49 days of a generation are seven of them.
  static constexpr int32_t kWeekDays = 7;

  void declare(engine::Declarer& d) override;
  void awake() override;
  void onEnable() override;
  void update() override;
  void onDisable() override;
  void onApplicationPause(bool paused) override;
  void onDestroy() override;

  // Write the game record; read the game record; read the time record.
  void SaveData();
  void LoadData();
  void LoadTime();
  // Write the time record (the game is going away). Every write of the game record writes the
  // time record with it, in the same write to storage: the two always tell of the same moment,
  // so a game that ends without its closing save (killed, a crash, power lost) does not count
  // the time since the last close again when it starts, for points already saved.
  void SaveTime();

  // The outdoor week. Its days lower the day count and raise stats, and a restart always
  // starts at home, so a save made while a week runs writes the record as it stood when the
  // week began (what quitting mid-week restores), with only what a week may change and must
  // keep laid over it: the sound and language settings and the life won since (`paid`, the
  // week's cost, comes back with it, as the restarted game plays the week again). A restarted
  // game thus starts a whole week at home, and a week played again keeps no stats twice.
  static void WeekBegins(int paid);
  static void WeekEnds();

  // Writes `text` under `key` and the store to storage. A failure is logged and told the
  // player once a run (play goes on; the next save tries again). True when it is on storage.
  static bool Write(engine::PreferenceStore* prefs, const std::string& key, const std::string& text);
  // Several keys in one write to storage: all of them are on storage, or none.
  static bool Write(engine::PreferenceStore* prefs, const std::vector<std::pair<std::string, std::string>>& values);
  // A write did not reach storage (logged by the caller): the player is told, once a run.
  static void WriteFailed(engine::PreferenceStore* prefs);
  // A stored value under `key` that cannot be read (`error`), so `outcome` ("defaults kept"):
  // before anything can write over it, the store as it is now is kept beside it, and the
  // player is told (once a run for each key).
  static void KeepUnreadable(engine::PreferenceStore* prefs, const std::string& key, const std::string& outcome,
                             const std::string& error);

  // Shows a notice about the player's saves (a localization key) in the popup above every
  // screen, after the ones already waiting.
  static void TellPlayer(const std::string& textKey) {
    if (s_instance) s_instance->Tell(textKey);
  }

  // The popup that tells the player about their saves, above every screen (optional: a bare
  // engine has none), and its button.
  engine::Object* _noticePop = nullptr;
  engine::LabelWidget* _noticeText = nullptr;
  void NoticeClose();
  // The notice that a language's letters are missing has its own two buttons, in English:
  // play in English, or close.
  engine::Object* _noticeOk = nullptr;
  engine::Object* _fontNoticeButtons = nullptr;
  engine::LabelWidget* _fontEnglishText = nullptr;
  engine::LabelWidget* _fontCloseText = nullptr;
  void NoticeUseEnglish();

  // When no installed font has the letters of the language now chosen, the player sees boxes:
  // the popup tells them (in English, whose letters every system has) which package to install
  // and offers to play in English. Once a run for each language.
  static void CheckLanguageFonts();

  // The records as the game's state gives them, and the state they restore.
  static engine::SaveInfo GameRecordFromState();
  static void RestoreGameRecord(const engine::SaveInfo& s);
  // The time record: when the game was last played, and the countdown (milliseconds).
  static engine::SaveInfo TimeRecord(engine::DateTime lastPlayed, int freeLifeTimerMs);
  // The game record a save now would write (the week's starting record while a week runs), and
  // the time record a save at `now` would write (dated back by the time away not paid yet).
  static engine::SaveInfo RecordNow();
  static engine::SaveInfo TimeRecordAt(engine::DateTime now);
  // The countdown as the time record keeps it: whole seconds, fraction dropped toward zero.
  static int32_t WholeSeconds(int milliseconds);

  const std::string& library() const { return library_; }

 private:
  // The game record a save writes now: the state, or the week's record while a week runs.
  engine::SaveInfo RecordToWrite() const;
  // False when a stored game record could not be read (a missing one is not a failure).
  bool ReadGameRecord();
  void Store(const char* key, const engine::SaveInfo& record);
  // The time record as of now; false (logged) without a clock.
  bool TimeRecordNow(engine::SaveInfo& out) const;
  // Shows the text of a localization key in the popup, after the ones already waiting.
  void Tell(const std::string& textKey);

  std::string library_ = kDefaultLibrary;
  std::optional<engine::SaveInfo> week_;  // the record as the running week found it
  int weekPaid_ = 0;
  struct Notice {
    std::string key;     // the text key, in the player's language
    std::string text;    // or this text as it stands (the missing-font notice, in English)
    bool offerEnglish = false;
  };
  std::deque<Notice> notices_;  // waiting for the popup
  std::set<std::string> fontsTold_;  // languages whose missing letters were told
  bool writeFailureTold_ = false;
  std::set<std::string> keptAside_;
  static inline DataManager* s_instance = nullptr;
};
