#pragma once
// The saves in a browser: the same prefs.json store, written atomically, in a folder of the
// page's file system that lives in IndexedDB (pre.js mounts it and loads it before the game
// starts). Every save is then flushed to IndexedDB; the page reports a save as done only once
// that flush has finished, and flushes again before the tab goes away.
#include <memory>
#include <string>

#include "platform/prefs/pref_store.h"

namespace engine {

inline constexpr const char* kWebSavesDir = "/saves";

class WebPreferenceStore : public PreferenceStore {
 public:
  explicit WebPreferenceStore(std::unique_ptr<PreferenceStore> file) : file_(std::move(file)) {}
  bool hasKey(const std::string& key) const override { return file_->hasKey(key); }
  std::optional<std::string> getString(const std::string& key) const override { return file_->getString(key); }
  void setString(const std::string& key, const std::string& value) override { file_->setString(key, value); }
  std::vector<std::string> keys() const override { return file_->keys(); }
  bool save() override;
  std::string keepAside(const std::string& tag, const std::string& content = {}, bool* made = nullptr) override;
  std::string movedAsideOnOpen() const override { return file_->movedAsideOnOpen(); }

 private:
  std::unique_ptr<PreferenceStore> file_;
};

// The store in `dir`; a store in memory (with a log line) when the folder cannot serve.
std::unique_ptr<PreferenceStore> openWebPreferenceStore(const std::string& dir);

}  // namespace engine
