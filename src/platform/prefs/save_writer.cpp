/*
 * Passes texts from callers to one writing thread through a single slot guarded by a mutex. The
 * thread empties the slot, writes with the mutex released, then records the outcome for callers to
 * poll.
 */
#include "platform/prefs/save_writer.h"

#include <utility>

namespace engine {

SaveWriter::SaveWriter(Write write) : write_(std::move(write)), thread_([this] { run(); }) {}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SaveWriter::hand(std::string path, std::string text) {
  {
    std::lock_guard<std::mutex> lock(m_);
    path_ = std::move(path);
    text_ = std::move(text);
    waiting_ = true;
  }
  wake_.notify_one();
}

void SaveWriter::flush() {
  std::unique_lock<std::mutex> lock(m_);
  done_.wait(lock, [this] { return !waiting_ && !busy_; });
}

bool SaveWriter::takeFailure(std::string& error) {
  std::lock_guard<std::mutex> lock(m_);
  if (failures_ == 0) return false;
  // Two failures before the first call give two true results, both with the second's reason, as
  // error_ holds just the latest.
  --failures_;
  error = error_;
  return true;
}

bool SaveWriter::failing(std::string& error) const {
  std::lock_guard<std::mutex> lock(m_);
  if (failing_) error = error_;
  return failing_;
}

void SaveWriter::run() {
  std::unique_lock<std::mutex> lock(m_);
  for (;;) {
    wake_.wait(lock, [this] { return waiting_ || stop_; });
    if (!waiting_) return;  // stopped with nothing left to write
    const std::string path = std::move(path_), text = std::move(text_);
    waiting_ = false;
    busy_ = true;
    // Unlocked so that hand() can refill the slot during a slow write; busy_ keeps flush() waiting
    // meanwhile.
    lock.unlock();
    std::string error;
    const bool ok = write_(path, text, error);
    lock.lock();
    busy_ = false;
    failing_ = !ok;
    if (!ok) ++failures_, error_ = error;
    // A text handed over during the write means another round before flush() may return.
    if (!waiting_) done_.notify_all();
  }
}

}  // namespace engine
