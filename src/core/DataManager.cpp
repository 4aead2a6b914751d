#include "core/DataManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GM.h"
#include "core/GameSettings.h"
#include "daylife/GamePlayMgr.h"
#include "endings/EndMgr.h"
#include "platform/assets/asset_reader.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/prefs/file_pref_store.h"
#include "platform/prefs/json.h"
#include "platform/prefs/pref_store.h"
#include "platform/serialization/nrbf.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"
#include "platform/services/devlog.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/widgets.h"

REGISTER_COMPONENT(DataManager)
REGISTER_CLASS_FIELDS(DataManager, CLASS_FIELD(DataManager, saveData))

using engine::devLog;
using engine::SaveInfo;

void DataManager::declare(engine::Declarer& d) {
  d.op("SaveData", &DataManager::SaveData);
  d.op("LoadData", &DataManager::LoadData);
  d.op("LoadTime", &DataManager::LoadTime);
  d.optionalRef("_noticePop", _noticePop);
  d.optionalRef("_noticeText", _noticeText);
  d.op("NoticeClose", &DataManager::NoticeClose);
  d.optionalRef("_noticeOk", _noticeOk);
  d.optionalRef("_fontNoticeButtons", _fontNoticeButtons);
  d.optionalRef("_fontEnglishText", _fontEnglishText);
  d.optionalRef("_fontCloseText", _fontCloseText);
  d.op("NoticeUseEnglish", &DataManager::NoticeUseEnglish);
}

void DataManager::awake() {
  // One save component for the whole run: a second one (the intro screen loaded again) goes.
  if (s_instance && s_instance != this) {
    engine()->DestroyImmediate(object());
    return;
  }
  s_instance = this;
  DontDestroyOnLoad();

  // The code library written into records is a setting of the app package.
  if (auto* assets = engine()->services().assets) {
    std::string text, error;
    if (assets->readText("settings.json", text)) {
      auto doc = engine::json::parse(text, &error);
      const engine::json::Value* lib = doc ? doc->find("serializerLibrary") : nullptr;
      if (lib && lib->type == engine::json::Value::Type::String && !lib->string.empty())
        library_ = lib->string;
      else
        devLog("settings.json names no serializerLibrary; saves use " + library_ + (error.empty() ? "" : " (" + error + ")"));
    }
  }
}

void DataManager::onDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void DataManager::onEnable() {
  // A preference file that did not parse at all was moved aside and the store starts empty:
  // the player learns why the game starts afresh.
  engine::PreferenceStore* prefs = engine()->services().prefs;
  if (prefs && !prefs->movedAsideOnOpen().empty()) Tell("save_unreadable");
  // A store that keeps nothing this run: the player learns it before they play, not at quit.
  if (prefs && prefs->trouble() == engine::StoreTrouble::Unreadable) Tell("save_store_unreadable");
  if (prefs && prefs->trouble() == engine::StoreTrouble::NoPlace) Tell("save_nowhere");
  // The game's own settings first: the text size holds from the first screen on.
  const engine::Device* device = engine()->services().device;
  GameSettings::Load(prefs, device && device->prefersReducedMotion());
  // A game record that cannot be read stops here: the time record is left unread too, so the
  // run starts from the defaults as a whole.
  if (!ReadGameRecord()) return;
  LoadTime();
}

void DataManager::update() {
  // A write the store finished after its save() returned, and failed (the page's storage, a
  // window's writer thread).
  engine::PreferenceStore* prefs = engine()->services().prefs;
  if (prefs && prefs->takeLaterFailure()) {
    auto* file = dynamic_cast<engine::FilePreferenceStore*>(prefs);
    devLog("a save did not reach storage after all" + (file ? ": " + file->lastError() : std::string()));
    WriteFailed(prefs);
  }
  if (!saveData) return;
  SaveData();
  saveData = false;
}

void DataManager::onApplicationPause(bool paused) {
  // Gone to the background: the game may end there without being closed (a tab, an app killed
  // by the system), so everything is written as if it went away; it carries on when it returns.
  if (paused) onDisable();
}

void DataManager::onDisable() {
  // A save asked for in the last frame, after this component's step, is not lost (it writes
  // the time record too).
  if (saveData) {
    SaveData();
    saveData = false;
    return;
  }
  SaveTime();
}

SaveInfo DataManager::GameRecordFromState() {
  SaveInfo s;
  s.save_soundOnChk = GM::soundOnChk;
  s.save_firstChk = GM::firstChk;
  s.save_languageNum = GM::languageNum;
  s.save_lastPlayTime = 0;  // the game record carries no time
  s.save_freeLifeTimer = 0;
  s.save_MinigameChk = GM::minigameChk;
  s.save_Gen = GM::generation;
  s.save_Day = std::max(GM::data_Day, 0);  // a count run past the end is the end
  s.save_Life = GM::data_Life;
  s.save_Hungry = GamePlayMgr::day_Hungry;  // the accumulators, 0 to 200, not the shown needs
  s.save_Stress = GamePlayMgr::day_Stress;
  s.save_Dirty = GamePlayMgr::day_Dirty;
  s.save_Power = GM::data_Power;
  s.save_Charm = GM::data_Charm;
  s.save_Int = GM::data_Int;
  s.save_Gamsu = GM::data_Gamsu;
  return s;
}

namespace {

// A restored value outside what play can reach (a damaged or edited save) is held to the
// nearest end, with a log line, so the game runs on from a state it knows.
int32_t Held(const char* member, int32_t value, int32_t lo, int32_t hi) {
  if (value >= lo && value <= hi) return value;
  const int32_t to = value < lo ? lo : hi;
  devLog(std::string(DataManager::kGameKey) + ": " + member + " " + std::to_string(value) + " is out of range, held to " +
         std::to_string(to));
  return to;
}

}  // namespace

void DataManager::RestoreGameRecord(const SaveInfo& s) {
  GM::firstChk = s.save_firstChk;
  GM::soundOnChk = s.save_soundOnChk;
  // A number that names no language is no choice: the start-up follows the system language.
  GM::languageNum = s.save_languageNum;
  if (s.save_languageNum != 0 && !GM::languageColumn(s.save_languageNum)) {
    devLog(std::string(kGameKey) + ": save_languageNum " + std::to_string(s.save_languageNum) +
           " names no language, the system language is used");
    GM::languageNum = 0;
  }
  // Days are saved at home, between whole weeks. A count inside a week (a save of an older
  // game made while a week ran) starts that week again, so weeks still end on the day-21 offer
  // and on day 0.
  GM::data_Day = Held("save_Day", s.save_Day, 0, EndMgr::kGenerationDays);
  if (GM::data_Day % kWeekDays != 0) {
    const int start = (GM::data_Day / kWeekDays + 1) * kWeekDays;
    devLog(std::string(kGameKey) + ": save_Day " + std::to_string(GM::data_Day) +
           " falls inside an outdoor week, which starts again on day " + std::to_string(start));
    GM::data_Day = start;
  }
  GM::data_Life = Held("save_Life", s.save_Life, 0, kMaxLife);
  GamePlayMgr::day_Hungry = Held("save_Hungry", s.save_Hungry, 0, kMaxNeed);
  GamePlayMgr::day_Stress = Held("save_Stress", s.save_Stress, 0, kMaxNeed);
  GamePlayMgr::day_Dirty = Held("save_Dirty", s.save_Dirty, 0, kMaxNeed);
  GM::generation = Held("save_Gen", s.save_Gen, 1, kMaxGeneration);
  GM::data_Power = Held("save_Power", s.save_Power, 0, kMaxGrowth);
  GM::data_Charm = Held("save_Charm", s.save_Charm, 0, kMaxGrowth);
  GM::data_Int = Held("save_Int", s.save_Int, 0, kMaxGrowth);
  GM::data_Gamsu = Held("save_Gamsu", s.save_Gamsu, 0, kMaxGrowth);
  GM::minigameChk = s.save_MinigameChk;
}

int32_t DataManager::WholeSeconds(int milliseconds) { return milliseconds / 1000; }  // toward zero

SaveInfo DataManager::TimeRecord(engine::DateTime lastPlayed, int freeLifeTimerMs) {
  SaveInfo s;
  s.save_lastPlayTime = engine::nrbf::dateTimeRaw(lastPlayed, engine::nrbf::DateTimeKind::Utc);
  s.save_freeLifeTimer = WholeSeconds(freeLifeTimerMs);
  return s;
}

bool DataManager::Write(engine::PreferenceStore* prefs, const std::string& key, const std::string& text) {
  return Write(prefs, {{key, text}});
}

bool DataManager::Write(engine::PreferenceStore* prefs, const std::vector<std::pair<std::string, std::string>>& values) {
  if (!prefs) {
    for (const auto& [key, _] : values) devLog(key + " not saved: no preference store");
    return false;
  }
  for (const auto& [key, text] : values) prefs->setString(key, text);
  if (prefs->save()) return true;
  auto* file = dynamic_cast<engine::FilePreferenceStore*>(prefs);
  for (const auto& [key, _] : values)
    devLog(key + " not written to storage" + (file ? ": " + file->lastError() : ""));
  WriteFailed(prefs);
  return false;
}

void DataManager::WriteFailed(engine::PreferenceStore* prefs) {
  // A store that refuses saves for the whole run was told at the start.
  if (s_instance && !s_instance->writeFailureTold_ && prefs->trouble() == engine::StoreTrouble::None) {
    s_instance->writeFailureTold_ = true;
    s_instance->Tell("save_failed");
  }
}

void DataManager::KeepUnreadable(engine::PreferenceStore* prefs, const std::string& key, const std::string& outcome,
                                 const std::string& error) {
  std::string line = key + " unreadable, " + outcome + ": " + error;
  if (s_instance && !s_instance->keptAside_.insert(key).second) {
    devLog(line);  // kept and told already in this run
    return;
  }
  bool made = false;
  const std::string content = prefs ? prefs->getString(key).value_or(std::string()) : std::string();
  const std::string where = prefs ? prefs->keepAside(key + "-unreadable", content, &made) : std::string();
  if (!where.empty() && !made) {
    // This damaged value was kept, and the player told, at an earlier start.
    devLog(line + "; the stored values were kept before, in " + where);
    return;
  }
  if (!where.empty()) {
    line += "; the stored values are kept in " + where;
  } else {
    auto* file = dynamic_cast<engine::FilePreferenceStore*>(prefs);
    line += "; no copy could be kept" + (file && !file->lastError().empty() ? ": " + file->lastError() : "");
  }
  devLog(line);
  if (s_instance) s_instance->Tell("save_unreadable");
}

void DataManager::Tell(const std::string& textKey) {
  if (!_noticePop || !_noticeText) return;
  notices_.push_back({textKey, {}, false});
  if (!_noticePop->activeSelf()) NoticeClose();  // nothing shown: this one at once
}

namespace {
std::string english(const std::string& key) {
  const std::string* cell = engine::Localization::instance().cell(key, "Values_en");
  return cell ? *cell : key;
}
}  // namespace

void DataManager::NoticeClose() {
  if (!_noticePop || !_noticeText) return;
  if (notices_.empty()) {
    _noticePop->SetActive(false);
    return;
  }
  const Notice n = notices_.front();
  notices_.pop_front();
  if (n.text.empty()) _noticeText->setKey(n.key);
  else _noticeText->setText(n.text);
  if (engine::Object* o = _noticePop->find("SaveNoticeTitle"))
    if (auto* title = o->get<engine::LabelWidget>()) {
      // The missing-font notice is in English, its title too.
      if (n.offerEnglish) title->setText(english("font_missing_title"));
      else title->setKey("notice_save_title");
    }
  const bool fontButtons = n.offerEnglish && _fontNoticeButtons;
  if (_noticeOk) _noticeOk->SetActive(!fontButtons);
  if (_fontNoticeButtons) _fontNoticeButtons->SetActive(fontButtons);
  _noticePop->SetActive(true);
}

void DataManager::CheckLanguageFonts() {
  if (!s_instance || !s_instance->_noticePop || !s_instance->_noticeText) return;
  auto& loc = engine::Localization::instance();
  const std::string column = loc.language();
  if (column == "Values_en" || !s_instance->fontsTold_.insert(column).second) return;
  const auto [language, package] = engine::TextRenderer::instance().uncovered(loc.allText(column), column);
  if (package.empty()) return;
  devLog("text: no installed font has the letters of " + language + "; the player is told to install " + package);
  const std::string* pattern = loc.cell("font_missing", "Values_en");
  if (!pattern) return;
  const std::string text =
      engine::FormatPattern(*pattern, "Values_en", 0, {{"language", language}, {"package", package}});
  if (s_instance->_fontEnglishText) s_instance->_fontEnglishText->setText(english("font_use_english"));
  if (s_instance->_fontCloseText) s_instance->_fontCloseText->setText(english("life_pop_ok"));
  s_instance->notices_.push_back({"font_missing", text, true});
  if (!s_instance->_noticePop->activeSelf()) s_instance->NoticeClose();
}

void DataManager::NoticeUseEnglish() {
  GM::languageNum = 2;
  engine::Localization::instance().setLanguage("Values_en");
  NoticeClose();
}

void DataManager::Store(const char* key, const SaveInfo& record) {
  Write(engine()->services().prefs, key, engine::encodeSaveInfo(record, library_));
}

void DataManager::WeekBegins(int paid) {
  if (!s_instance) return;
  s_instance->week_ = GameRecordFromState();
  s_instance->weekPaid_ = paid;
}

void DataManager::WeekEnds() {
  if (s_instance) s_instance->week_.reset();
}

SaveInfo DataManager::RecordToWrite() const {
  if (!week_) return GameRecordFromState();
  SaveInfo s = *week_;
  s.save_soundOnChk = GM::soundOnChk;
  s.save_languageNum = GM::languageNum;
  s.save_Life = GM::data_Life + weekPaid_;
  return s;
}

void DataManager::SaveData() {
  SaveInfo time;
  if (!TimeRecordNow(time)) {
    Store(kGameKey, RecordToWrite());
    return;
  }
  Write(engine()->services().prefs, {{kGameKey, engine::encodeSaveInfo(RecordToWrite(), library_)},
                                     {kTimeKey, engine::encodeSaveInfo(time, library_)}});
}

void DataManager::SaveTime() {
  SaveInfo time;
  if (TimeRecordNow(time)) Store(kTimeKey, time);
}

bool DataManager::TimeRecordNow(SaveInfo& out) const {
  const engine::Clock* clock = engine()->services().clock;
  if (!clock) {
    devLog("TimeData not saved: no clock");
    return false;
  }
  out = TimeRecordAt(clock->utcNow());
  return true;
}

SaveInfo DataManager::TimeRecordAt(engine::DateTime now) {
  // Time away that the catch-up has not paid yet stays away: the record is dated back by it.
  engine::DateTime played = now;
  if (const GM* gm = GM::instance()) {
    const int64_t back = static_cast<int64_t>(gm->SecondsAwayUnpaid()) * engine::DateTime::kTicksPerSecond;
    played.ticks = std::clamp<int64_t>(played.ticks - back, 0, engine::DateTime::kMaxTicks);
  }
  return TimeRecord(played, GM::freeLifeTimer);
}

SaveInfo DataManager::RecordNow() { return s_instance ? s_instance->RecordToWrite() : GameRecordFromState(); }

void DataManager::LoadData() { ReadGameRecord(); }

bool DataManager::ReadGameRecord() {
  engine::PreferenceStore* prefs = engine()->services().prefs;
  auto text = prefs ? prefs->getString(kGameKey) : std::nullopt;
  if (!text) {
    devLog("Not loaded");
    return true;
  }
  std::string error;
  auto record = engine::decodeSaveInfo(*text, &error);
  if (!record) {
    // Nothing of the record is taken. The game saves anew soon, over the stored text: a copy
    // is kept first, and the player learns why the game starts afresh.
    KeepUnreadable(prefs, kGameKey, "defaults kept", error);
    return false;
  }
  RestoreGameRecord(*record);
  devLog("load");
  return true;
}

void DataManager::LoadTime() {
  engine::PreferenceStore* prefs = engine()->services().prefs;
  auto text = prefs ? prefs->getString(kTimeKey) : std::nullopt;
  if (!text) return;
  std::string error;
  auto record = engine::decodeSaveInfo(*text, &error);
  if (!record) {
    devLog(std::string(kTimeKey) + " unreadable, defaults kept: " + error);
    return;
  }
  GM::lastPlayTime = engine::nrbf::dateTimeFromRaw(record->save_lastPlayTime);
  // The countdown runs from one interval down to a little below zero (the catch-up may take up
  // to one more interval off it); anything further out is held there.
  const int32_t timer = std::clamp(record->save_freeLifeTimer, -GM::kRechargeSeconds, GM::kRechargeSeconds);
  if (timer != record->save_freeLifeTimer)
    devLog(std::string(kTimeKey) + ": save_freeLifeTimer " + std::to_string(record->save_freeLifeTimer) +
           " is out of range, held to " + std::to_string(timer));
  GM::SetCountdown(static_cast<int64_t>(timer) * 1000);
}
