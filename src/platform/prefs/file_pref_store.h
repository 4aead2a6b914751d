#pragma once
// The preference store kept on disk: one JSON object of string keys to string values in
// <data-dir>/prefs.json. Every save writes a temporary file beside it, flushes it to disk and
// renames it over the old file (then flushes the folder), so a crash or a kill at any moment
// leaves either the old file or the new one, whole.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/prefs/pref_store.h"
#include "platform/prefs/save_writer.h"

namespace engine {

class FilePreferenceStore : public PreferenceStore {
 public:
  // Reads a whole file; false with the reason in `error`. The store reads through one of these
  // (tests hand it one that fails the way a disk can).
  using ReadFile = std::function<bool(const std::string& path, std::string& out, std::string& error)>;
  static bool readWholeFile(const std::string& path, std::string& out, std::string& error);

  // Opens the store in `dir` (created when missing). A prefs.json that does not parse is moved
  // aside (kept, renamed "prefs.json.corrupt-<UTC time>") and the store starts empty. One that
  // is there but cannot be read (no permission, an I/O error, a folder of that name) is left
  // as it is: the store starts empty and refuses every save of this run, so nothing replaces
  // the player's saves (trouble() says Unreadable). Either way `warning` says what happened,
  // for the caller's log; it is left empty when all is well.
  static std::unique_ptr<FilePreferenceStore> open(const std::string& dir, std::string* warning,
                                                   const ReadFile& read = readWholeFile);
  // Whatever the writer still holds is written before the store goes.
  ~FilePreferenceStore() override;

  // From now on save() hands the file's text to a writer thread of its own (SaveWriter) and
  // returns: a window's frame does not wait for the disk. A write that fails there is told by
  // takeLaterFailure() on the game's thread, and every save after it fails at once (saying
  // why) until one is written again. Copies kept aside, flush() and the store's end wait for
  // the writer. A page has no threads: there it stays as it was.
  void writeInBackground();
  // Returns once every save handed to the writer is on disk (or has failed).
  void flush();
  bool takeLaterFailure() override;

  bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
  std::optional<std::string> getString(const std::string& key) const override;
  void setString(const std::string& key, const std::string& value) override { values_[key] = value; }
  std::vector<std::string> keys() const override { return keysOf(values_); }
  bool save() override;
  // A copy of prefs.json as it is on disk, "prefs.json.<tag>-<UTC time>[-<content's hash>]",
  // written whole or not at all.
  std::string keepAside(const std::string& tag, const std::string& content = {}, bool* made = nullptr) override;
  std::string movedAsideOnOpen() const override { return movedAside_; }
  StoreTrouble trouble() const override { return unreadable_ ? StoreTrouble::Unreadable : StoreTrouble::None; }
  // There was no prefs.json when the store opened: no saves of anyone's stand to be replaced.
  bool foundNothing() const { return foundNothing_; }

  const std::string& path() const { return path_; }
  // Why the last save failed; empty after a good one.
  const std::string& lastError() const { return lastError_; }
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  FilePreferenceStore(std::string dir, std::string path) : dir_(std::move(dir)), path_(std::move(path)) {}

  std::string dir_;
  std::string path_;
  std::map<std::string, std::string> values_;
  std::string lastError_;
  std::string movedAside_;
  bool unreadable_ = false;
  bool foundNothing_ = false;
  std::unique_ptr<SaveWriter> writer_;
};

// The text of a preference file holding `values`, and back. parsePreferences fails (with a
// message) unless the text is one JSON object whose values are all strings.
std::string formatPreferences(const std::map<std::string, std::string>& values);
bool parsePreferences(std::string_view text, std::map<std::string, std::string>& out, std::string* error);

// The store the game runs on, in `dir`.
std::unique_ptr<PreferenceStore> openFilePreferenceStore(const std::string& dir, std::string* warning);

}  // namespace engine
