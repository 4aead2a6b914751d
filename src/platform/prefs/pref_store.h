#pragma once
// The key-value preference store: string values by key, presence test and an explicit write to
// storage. The file form keeps one JSON object in <data-dir>/prefs.json, written atomically;
// the memory form is for tests.
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual bool hasKey(const std::string& key) const = 0;
  // Empty when the key is absent.
  virtual std::optional<std::string> getString(const std::string& key) const = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  // Writes the values to storage; false (and the old file kept whole) when that failed.
  virtual bool save() = 0;
};

class MemoryPreferenceStore : public PreferenceStore {
 public:
  bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
  std::optional<std::string> getString(const std::string& key) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
  bool save() override { ++saves_; return true; }
  int saveCount() const { return saves_; }
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  std::map<std::string, std::string> values_;
  int saves_ = 0;
};

}  // namespace engine
