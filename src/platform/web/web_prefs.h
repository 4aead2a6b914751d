#pragma once
// The saves in a browser: the same prefs.json store, written atomically, in a folder of the
// page's file system that lives in IndexedDB (pre.js mounts it and loads it before the game
// starts, once this copy of the game owns the saves). Every save is then flushed to IndexedDB,
// which finishes after save() has returned: a flush that fails is told later
// (takeLaterFailure), and a save after one fails at once. A page with no storage, or whose
// storage could not be read, keeps the saves only for the visit (trouble(): NoPlace).
#include <memory>
#include <string>

#include "platform/prefs/file_pref_store.h"

namespace engine {

inline constexpr const char* kWebSavesDir = "/saves";

class WebPreferenceStore : public PreferenceStore {
 public:
  WebPreferenceStore(std::unique_ptr<FilePreferenceStore> file, bool kept);
  bool hasKey(const std::string& key) const override { return file_->hasKey(key); }
  std::optional<std::string> getString(const std::string& key) const override { return file_->getString(key); }
  void setString(const std::string& key, const std::string& value) override { file_->setString(key, value); }
  std::vector<std::string> keys() const override { return file_->keys(); }
  bool save() override;
  std::string keepAside(const std::string& tag, const std::string& content = {}, bool* made = nullptr) override;
  std::string movedAsideOnOpen() const override { return file_->movedAsideOnOpen(); }
  StoreTrouble trouble() const override { return kept_ ? file_->trouble() : StoreTrouble::NoPlace; }
  bool takeLaterFailure() override;
  // Nothing was stored when the page opened (or nothing can be): no one's saves to replace.
  bool foundNothing() const { return !kept_ || file_->foundNothing(); }

 private:
  std::unique_ptr<FilePreferenceStore> file_;
  bool kept_;
};

// The store in `dir`, as the page found it.
std::unique_ptr<WebPreferenceStore> openWebPreferenceStore(const std::string& dir);

}  // namespace engine
