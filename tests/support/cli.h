#pragma once
// The game program run as a player or a checker runs it: its exit code and what it printed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

struct CliResult {
  int code;
  std::string out;
};

// Runs the game with these arguments (and `env` before it, as `env` arguments); stderr joined to
// stdout, or dropped when withStderr is false.
inline CliResult runGame(const std::string& args, const std::string& env = {}, bool withStderr = true) {
  // No run here has a terminal, and a message box would wait for a click nobody gives.
  const std::string cmd = "env " + env + " LITTLECELL_NO_DIALOG=1 " + LITTLECELL_BIN + " " + args +
                          (withStderr ? " 2>&1" : " 2>/dev/null");
  CliResult r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int st = pclose(p);
  r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// A path in the temporary folder that belongs to this test process alone: test programs of other
// builds may run the same test at the same time.
inline std::string tempPath(const std::string& name) {
  return ::testing::TempDir() + "littlecell-" + std::to_string(getpid()) + "-" + name;
}

inline std::string writeTemp(const std::string& name, const std::string& text) {
  const std::string path = tempPath(name);
  std::ofstream(path) << text;
  return path;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Whether the output holds this whole line.
inline bool hasLine(const std::string& out, const std::string& line) {
  return out.find(line + "\n") != std::string::npos;
}

}  // namespace testing_support
