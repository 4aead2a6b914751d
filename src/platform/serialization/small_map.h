#pragma once
// A map for the few ids a stored graph usually has: a list searched in order while it is
// short, with a hash index once it grows, so that large hostile graphs stay fast too.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::nrbf {

template <class K, class T>
class SmallMap {
 public:
  T* find(const K& key) {
    if (items_.size() > kLinear) {
      auto it = index_.find(key);
      return it == index_.end() ? nullptr : &items_[it->second].second;
    }
    for (auto& [k, v] : items_)
      if (k == key) return &v;
    return nullptr;
  }
  // False when the key is taken.
  bool insert(const K& key, T value) {
    if (find(key)) return false;
    items_.emplace_back(key, std::move(value));
    if (items_.size() == kLinear + 1) {
      for (size_t i = 0; i < items_.size(); ++i) index_.emplace(items_[i].first, i);
    } else if (items_.size() > kLinear + 1) {
      index_.emplace(key, items_.size() - 1);
    }
    return true;
  }

 private:
  static constexpr size_t kLinear = 16;
  std::vector<std::pair<K, T>> items_;
  std::unordered_map<K, size_t> index_;
};

}  // namespace engine::nrbf
