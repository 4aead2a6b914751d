#pragma once
// The common shape of the three table objects: one instance per run holding the records of one
// table, keyed by ID. Records are created once, never removed, and changed in place by the game;
// the global state keeps a pointer to m_dicData, so the map itself is never replaced.
//
// A table object is a component on a persistent holder object, so it survives every screen
// load. INSTANCE finds the one a layout placed, or makes the holder itself; without a running
// engine (tools, benchmarks) it is a plain object that lives for the process.
#include <map>
#include <memory>
#include <mutex>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace tables {

template <class Derived, class Record>
class TableObject : public engine::Component {
 public:
  using RecordType = Record;

  // The single instance, created on first use. The lock only guards that creation.
  static Derived* INSTANCE() {
    std::lock_guard<std::mutex> guard(m_pLock);
    if (m_pInstance) return m_pInstance;
    engine::Engine* e = engine::Engine::current();
    if (e && !e->isShutDown()) {
      // One a layout placed (the current screen first), else a new holder named after the class
      // among the persistent objects.
      m_pInstance = e->template find<Derived>();
      if (!m_pInstance) {
        engine::Object* holder = e->persistentRoot()->addChild(Derived::kClassName);
        m_pInstance = static_cast<Derived*>(e->attach(holder, std::make_unique<Derived>(), {}));
      }
    }
    if (!m_pInstance) m_pInstance = new Derived();  // no engine: lives for the whole process
    return m_pInstance;
  }

  // A table object placed by a layout goes to the persistent objects with its top-level object,
  // so the records are never lost with a screen.
  void awake() override { DontDestroyOnLoad(); }
  void onDestroy() override {
    std::lock_guard<std::mutex> guard(m_pLock);
    if (m_pInstance == this) m_pInstance = nullptr;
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
};

}  // namespace tables
