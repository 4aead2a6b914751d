#pragma once
// Reading the stored values written by the Mono peer (shared fixtures) in tests.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fixtures {

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::string nrbfPath(const std::string& name) {
  return std::string(SHARED_FIXTURES_DIR) + "/nrbf/" + name;
}

// A .b64 fixture without its final line break.
inline std::string storedText(const std::string& name) {
  std::string s = readFile(nrbfPath(name + ".b64"));
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Rows of a table .txt: tab-separated columns, "#" lines skipped.
inline std::vector<std::vector<std::string>> tableRows(const std::string& name) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(readFile(nrbfPath(name + ".txt")));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cols;
    size_t start = 0;
    for (;;) {
      size_t tab = line.find('\t', start);
      cols.push_back(line.substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    rows.push_back(cols);
  }
  return rows;
}

}  // namespace fixtures
