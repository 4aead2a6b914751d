#pragma once
// Small helpers shared by the table tests.
#include <fstream>
#include <sstream>
#include <string>

#include "tables/TableObjects.h"
#include "platform/services/devlog.h"

namespace tables_test {

inline std::string FixturePath(const std::string& name) {
  return std::string(TEST_FIXTURES_DIR) + "/tables/" + name;
}

// The file's bytes, or an empty text when it cannot be read (as the asset reader gives).
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string Fixture(const std::string& name) { return ReadFile(FixturePath(name)); }

// Every test starts with empty tables and an empty developer log.
inline void ClearTables() {
  EventDataManager::INSTANCE()->m_dicData.clear();
  EndingDataManager::INSTANCE()->m_dicData.clear();
  HouseItemDataManager::INSTANCE()->m_dicData.clear();
  engine::DevLog::instance().setSink(nullptr);
  engine::DevLog::instance().clear();
}

}  // namespace tables_test
