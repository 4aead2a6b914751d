#pragma once
// A map for the few ids a stored graph usually has: the first entries sit inline (no
// allocation for a typical record), a list is searched in order while it is short, and a hash
// index takes over once it grows, so that large hostile graphs stay fast too.
#include <array>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::nrbf {

template <class K, class T>
class SmallMap {
 public:
  T* find(const K& key) {
    if (size_ > kLinear) {
      auto it = index_.find(key);
      return it == index_.end() ? nullptr : &at(it->second).second;
    }
    for (size_t i = 0; i < size_; ++i)
      if (at(i).first == key) return &at(i).second;
    return nullptr;
  }
  // False when the key is taken.
  bool insert(const K& key, T value) {
    if (find(key)) return false;
    if (size_ < kInline) inline_[size_] = {key, std::move(value)};
    else more_.emplace_back(key, std::move(value));
    ++size_;
    if (size_ == kLinear + 1) {
      for (size_t i = 0; i < size_; ++i) index_.emplace(at(i).first, i);
    } else if (size_ > kLinear + 1) {
      index_.emplace(key, size_ - 1);
    }
    return true;
  }

 private:
  static constexpr size_t kInline = 4;
  static constexpr size_t kLinear = 16;
  std::pair<K, T>& at(size_t i) { return i < kInline ? inline_[i] : more_[i - kInline]; }

  std::array<std::pair<K, T>, kInline> inline_{};
  std::vector<std::pair<K, T>> more_;
  size_t size_ = 0;
  std::unordered_map<K, size_t> index_;
};

}  // namespace engine::nrbf
