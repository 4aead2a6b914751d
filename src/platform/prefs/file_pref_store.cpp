#include "platform/prefs/file_pref_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/prefs/json.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.json";
// removeStaleTemps reads the process number that save() puts after this prefix, so both must keep
// the form: prefs.json.tmp-4321 belongs to process 4321.
constexpr const char* kTempPrefix = "prefs.json.tmp-";

// Reads errno, so it has to run straight after the failed call, before another one can change it.
std::string errnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// Sixteen characters and the terminator, so the buffer is ample. Two calls within one second give
// the same text, which is why asideName still tests for a clash.
std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// write() may take only part of the data or be interrupted by a signal, so this loops until
// nothing is left. On failure errno still holds the reason for the caller.
bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// A name beside `path` for a copy kept for a look later, one no later run reuses.
std::string asideName(const std::string& path, const std::string& tag) {
  std::error_code ec;
  std::string aside = path + "." + tag + "-" + utcStamp();
  // The first clash adds -2, the next -3, until a free name turns up.
  for (int n = 2; fs::exists(aside, ec); ++n) aside = path + "." + tag + "-" + utcStamp() + "-" + std::to_string(n);
  return aside;
}

// 64-bit FNV-1a of a stored value, in hex: names the copy kept of it.
std::string contentHash(const std::string& s) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// Writes `text` to `path` whole or not at all: a temporary file beside it, flushed, renamed over
// it, and the folder flushed so the rename holds.
bool writeWhole(const std::string& path, const std::string& text, std::string& error) {
  const fs::path target(path);
  const std::string dir = target.parent_path().empty() ? "." : target.parent_path().string();
  const std::string temp = (fs::path(dir) / (kTempPrefix + std::to_string(::getpid()))).string();
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errnoText("cannot create " + temp);
    return false;
  }
  bool ok = writeAll(fd, text);
  if (!ok) error = errnoText("cannot write " + temp);
  if (ok && ::fsync(fd) != 0) {
    error = errnoText("cannot flush " + temp);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = errnoText("cannot close " + temp);
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    error = errnoText("cannot replace " + path);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// Temporary files of saves that were killed half-way; those of a live process are left alone.
void removeStaleTemps(const std::string& dir) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    if (name.rfind(kTempPrefix, 0) != 0) continue;
    long pid = std::strtol(name.c_str() + std::strlen(kTempPrefix), nullptr, 10);
    // Signal 0 sends nothing and only tests whether the process exists. A file bearing this
    // process's own number is removed, so a folder must not be opened while this process is saving
    // into it.
    if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) == 0) continue;
    fs::remove(e.path(), ec);
  }
}

}  // namespace

// The map is ordered by key, so equal contents give equal text. An empty map gives {} and a line
// end.
std::string formatPreferences(const std::map<std::string, std::string>& values) {
  std::string out = "{";
  bool first = true;
  for (const auto& [k, v] : values) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += json::quote(k);
    out += ": ";
    out += json::quote(v);
  }
  out += first ? "}\n" : "\n}\n";
  return out;
}

bool parsePreferences(std::string_view text, std::map<std::string, std::string>& out, std::string* error) {
  // An editor may have put a byte-order mark in front; it is no fault of the saves.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  auto doc = json::parse(text, error);
  if (!doc) return false;
  if (doc->type != json::Value::Type::Object) {
    if (error) *error = "not a JSON object";
    return false;
  }
  std::map<std::string, std::string> values;
  for (auto& m : doc->object) {
    if (m.value.type != json::Value::Type::String) {
      if (error) *error = "the value of \"" + m.key + "\" is not a string";
      return false;
    }
    values.emplace(m.key, std::move(m.value.string));
  }
  out = std::move(values);
  return true;
}

bool FilePreferenceStore::readWholeFile(const std::string& path, std::string& out, std::string& error) {
  out.clear();
  // Not blocking: a pipe in the file's place must not hang the start.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file (a device, a pipe or a socket)";
    ::close(fd);
    return false;
  }
  // Read no more than the parser takes (and one byte to tell it so): a sparse or growing file,
  // or a link to an endless one, is refused by size instead of filling the memory.
  const size_t most = json::ParseLimits{}.maxBytes + 1;
  out.reserve(std::min(most, static_cast<size_t>(std::max<off_t>(st.st_size, 0))));
  char buf[65536];
  while (out.size() < most) {
    ssize_t n = ::read(fd, buf, std::min(sizeof buf, most - out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

std::unique_ptr<FilePreferenceStore> FilePreferenceStore::open(const std::string& dir, std::string* warning,
                                                               const ReadFile& read) {
  if (warning) warning->clear();
  std::string path = (fs::path(dir) / kFileName).string();
  std::unique_ptr<FilePreferenceStore> store(new FilePreferenceStore(dir, path));
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec && warning) *warning = "cannot create the data folder " + dir + ": " + ec.message();
  removeStaleTemps(dir);

  // Only a file that is certainly not there is a first run; one that cannot even be looked at
  // is the player's saves all the same.
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
    store->foundNothing_ = true;
    return store;
  }
  std::string text, why, error;
  // A file larger than any save is no save: it is kept aside as a damaged one is, unread.
  const size_t most = json::ParseLimits{}.maxBytes;
  const bool tooLarge = S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > most;
  if (tooLarge) {
    error = std::to_string(st.st_size) + " bytes, more than the " + std::to_string(most) + " a save file may have";
  } else if (!read(path, text, why)) {
    store->unreadable_ = true;
    if (warning)
      *warning = "cannot read " + path + " (" + why + "); it is left as it is, and nothing is saved over it in this run";
    return store;
  }
  if (!tooLarge && parsePreferences(text, store->values_, &error)) return store;

  // Keep the damaged file for a look later, under a name no later run reuses.
  const std::string aside = asideName(path, "corrupt");
  fs::rename(path, aside, ec);
  if (!ec) store->movedAside_ = aside;
  if (warning) {
    *warning = path + " does not parse (" + error + "); ";
    *warning += ec ? "could not move it aside (" + ec.message() + ")" : "moved aside to " + aside;
    *warning += "; starting with no saved preferences";
  }
  return store;
}

std::optional<std::string> FilePreferenceStore::getString(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

FilePreferenceStore::~FilePreferenceStore() = default;  // the writer, if any, writes what it holds and stops

void FilePreferenceStore::writeInBackground() {
#ifndef __EMSCRIPTEN__
  if (!writer_) writer_ = std::make_unique<SaveWriter>(writeWhole);
#endif
}

void FilePreferenceStore::flush() {
  if (writer_) writer_->flush();
}

bool FilePreferenceStore::takeLaterFailure() {
  return writer_ && writer_->takeFailure(lastError_);
}

std::string FilePreferenceStore::keepAside(const std::string& tag, const std::string& content, bool* made) {
  if (made) *made = false;
  flush();  // the copy is of the file as the last save left it
  if (unreadable_) return {};  // nothing is written over that file, so nothing needs a copy
  // The same damaged value is kept once, not at every start until the game rewrites it.
  const std::string hash = content.empty() ? std::string() : contentHash(content);
  if (!hash.empty()) {
    const std::string prefix = std::string(kFileName) + "." + tag + "-", suffix = "-" + hash;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_, ec)) {
      const std::string name = e.path().filename().string();
      if (name.rfind(prefix, 0) == 0 && name.size() >= prefix.size() + suffix.size() &&
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return e.path().string();
    }
  }
  const std::string aside = asideName(path_, tag) + (hash.empty() ? "" : "-" + hash);
  std::string text, why;
  if (!readWholeFile(path_, text, why)) {
    lastError_ = "cannot read " + path_ + " to keep a copy: " + why;
    return {};
  }
  if (!writeWhole(aside, text, lastError_)) return {};
  if (made) *made = true;
  return aside;
}

bool FilePreferenceStore::save() {
  lastError_.clear();
  if (unreadable_) {
    lastError_ = path_ + " could not be read when the game started, so nothing is saved over it";
    return false;
  }
  // A prefs.json that is a link (to a synced folder, say) stays one: the save goes to what it
  // points at, not over the link.
  std::string target = path_;
  std::error_code ec;
  if (fs::is_symlink(path_, ec)) {
    const fs::path to = fs::weakly_canonical(path_, ec);
    if (!ec) target = to.string();
  }
  if (!writer_) return writeWhole(target, formatPreferences(values_), lastError_);
  // The writer tries this one too; until one is written again the saves are not kept.
  const bool failing = writer_->failing(lastError_);
  writer_->hand(std::move(target), formatPreferences(values_));
  return !failing;
}

std::unique_ptr<PreferenceStore> openFilePreferenceStore(const std::string& dir, std::string* warning) {
  return FilePreferenceStore::open(dir, warning);
}

}  // namespace engine
