#pragma once
// The common shape of the three table objects: one process-wide instance holding the records
// of one table, keyed by ID. Records are created once, never removed, and changed in place by
// the game; the global state keeps a pointer to m_dicData, so the map itself must never be
// replaced.
#include <map>
#include <mutex>

namespace tables {

template <class Derived, class Record>
class TableObject {
 public:
  using RecordType = Record;

  // The single instance, created on first use. The lock only guards that creation.
  static Derived* INSTANCE() {
    std::lock_guard<std::mutex> guard(m_pLock);
    if (m_pInstance == nullptr) m_pInstance = new Derived();  // lives for the whole run
    return m_pInstance;
  }

  // Adds the record under its ID unless the ID is present already; the first record of an ID
  // wins. True when it was added.
  bool AddItem(const Record& record) { return m_dicData.try_emplace(record.ID, record).second; }

  // The record of `id`, or nullptr when there is none.
  Record* GetItem(int id) {
    auto it = m_dicData.find(id);
    return it == m_dicData.end() ? nullptr : &it->second;
  }
  const Record* GetItem(int id) const {
    auto it = m_dicData.find(id);
    return it == m_dicData.end() ? nullptr : &it->second;
  }

  std::map<int, Record>& GetAllItems() { return m_dicData; }
  const std::map<int, Record>& GetAllItems() const { return m_dicData; }
  int GetItemsCount() const { return static_cast<int>(m_dicData.size()); }

  std::map<int, Record> m_dicData;

  static inline Derived* m_pInstance = nullptr;
  static inline std::mutex m_pLock;

 protected:
  TableObject() = default;
};

}  // namespace tables
