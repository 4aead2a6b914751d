#pragma once
// The in-memory byte buffer a stored value is produced in. It starts empty and, when a write
// does not fit, grows to the largest of the size needed, 256 bytes and twice its capacity. The
// stored value is the whole buffer up to its capacity, so the written bytes are followed by
// zeros (256, 512, 1024, ... bytes in all, as long as no single write exceeds 256 bytes; the
// graph writer keeps its writes that small, as .NET's does).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace engine {

class GrowableBuffer {
 public:
  static constexpr size_t kMinCapacity = 256;

  void write(const void* bytes, size_t n) {
    if (n == 0) return;
    size_t needed = length_ + n;
    if (needed > buf_.size()) buf_.resize(std::max({needed, kMinCapacity, buf_.size() * 2}));
    std::memcpy(buf_.data() + length_, bytes, n);
    length_ = needed;
  }
  void writeByte(uint8_t b) {
    if (length_ < buf_.size()) buf_[length_++] = b;
    else write(&b, 1);
  }

  size_t length() const { return length_; }
  size_t capacity() const { return buf_.size(); }
  std::span<const uint8_t> written() const { return {buf_.data(), length_}; }
  // The whole buffer, zeros after the written bytes.
  std::span<const uint8_t> whole() const { return {buf_.data(), buf_.size()}; }

 private:
  std::vector<uint8_t> buf_;  // size() is the capacity; bytes past length_ are zero
  size_t length_ = 0;
};

}  // namespace engine
