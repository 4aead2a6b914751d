#pragma once
// The key-value preference store: string values by key, presence test and an explicit write to
// storage. The file form keeps one JSON object in <data-dir>/prefs.json, written atomically;
// the memory form is for tests.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What keeps a store from holding on to the player's progress this run (the game tells them).
enum class StoreTrouble {
  None,
  Unreadable,  // the stored file is there but could not be read: it is left as it is, and no
               // save goes over it in this run
  NoPlace,     // no folder for saves could be made: they are held in memory and go with the run
};

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual bool hasKey(const std::string& key) const = 0;
  // Empty when the key is absent.
  virtual std::optional<std::string> getString(const std::string& key) const = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  // Every key held, sorted (a recording notes what a session started from).
  virtual std::vector<std::string> keys() const = 0;
  // Writes the values to storage; false (and the old file kept whole) when that failed.
  virtual bool save() = 0;
  // Keeps a copy of what storage holds now beside it, named for `tag` ("GameData-unreadable"),
  // before a value that cannot be read is written over. `content` is what could not be read (its
  // stored text): a copy kept already for the same tag and content is not made again, and
  // `made`, when given, says whether this call made one. Says where the copy is; empty when this
  // store keeps no copies or making one failed.
  virtual std::string keepAside(const std::string& tag, const std::string& content = {}, bool* made = nullptr) {
    (void)tag, (void)content;
    if (made) *made = false;
    return {};
  }
  // Where a stored file that could not be read at all was moved when the store opened (and the
  // store started empty); empty when that did not happen.
  virtual std::string movedAsideOnOpen() const { return {}; }
  virtual StoreTrouble trouble() const { return StoreTrouble::None; }
  // True once for each write that save() handed on and that failed after it returned (a
  // browser's storage finishes its writes later); the game tells the player as for a failed save.
  virtual bool takeLaterFailure() { return false; }
};

inline std::vector<std::string> keysOf(const std::map<std::string, std::string>& values) {
  std::vector<std::string> k;
  for (auto& [key, _] : values) k.push_back(key);
  return k;
}

class MemoryPreferenceStore : public PreferenceStore {
 public:
  MemoryPreferenceStore() = default;
  // A store in memory standing in for one that could not be had (`trouble`).
  explicit MemoryPreferenceStore(StoreTrouble trouble) : trouble_(trouble) {}
  bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
  std::optional<std::string> getString(const std::string& key) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
  std::vector<std::string> keys() const override { return keysOf(values_); }
  bool save() override { ++saves_; return true; }
  std::string keepAside(const std::string& tag, const std::string& content = {}, bool* made = nullptr) override {
    (void)content;
    asides_.emplace_back(tag, values_);
    if (made) *made = true;
    return "memory:" + tag;
  }
  int saveCount() const { return saves_; }
  // The copies kept aside, each with its tag.
  const std::vector<std::pair<std::string, std::map<std::string, std::string>>>& asides() const { return asides_; }
  const std::map<std::string, std::string>& values() const { return values_; }
  StoreTrouble trouble() const override { return trouble_; }

 private:
  StoreTrouble trouble_ = StoreTrouble::None;
  std::map<std::string, std::string> values_;
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> asides_;
  int saves_ = 0;
};

}  // namespace engine
