// Hostile content: files too large, elements nested too deep, tables too wide or too long are
// refused with a message naming the file and line, never a crash or an exhausted machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/animation/animator.h"
#include "platform/assets/asset_reader.h"
#include "platform/assets/content_input.h"
#include "platform/engine/layout.h"
#include "platform/localization/csv.h"
#include "platform/localization/localization.h"
#include "platform/services/devlog.h"

namespace fs = std::filesystem;

namespace {

// `levels` elements nested one per line inside `open`/`close`: the innermost sits on line
// levels + (lines before it).
std::string nested(int levels, const std::string& element, const std::string& attrs = "") {
  // Opening tags take one line each and all closing tags share the last line, so an element's line
  // number equals its depth within this text.
  std::string s;
  for (int i = 0; i < levels; ++i) s += "<" + element + attrs + ">\n";
  for (int i = 0; i < levels; ++i) s += "</" + element + ">";
  return s;
}

std::string layoutOf(int levels) {
  return "<screen name=\"deep\">\n" + nested(levels, "object", " name=\"o\"") + "</screen>";
}

TEST(ContentLimits, LayoutsAnimationsAndXmlNestDeepAsTheCapAndNoDeeper) {
  auto noControllers = [](const std::string&, std::string& e) -> std::shared_ptr<const engine::AnimController> {
    e = "none";
    return nullptr;
  };
  // The screen element is level 1: 63 objects fit, 64 do not; the first one too deep is on the
  // line after the screen element plus 63.
  EXPECT_TRUE(engine::parseLayout(layoutOf(engine::limits::kNesting - 1), "deep.xml", noControllers).ok());
  // The first count is the smallest that is refused. The second is far deeper yet must give the
  // same message, because the report names the first element beyond the cap, not the deepest one.
  for (int levels : {engine::limits::kNesting, 30000}) {
    engine::LayoutResult r = engine::parseLayout(layoutOf(levels), "deep.xml", noControllers);
    EXPECT_EQ(r.error, "deep.xml:65: elements nested more than 64 deep") << levels;
    EXPECT_EQ(r.root, nullptr);
  }

  std::string anim = "<animator name=\"a\">\n" + nested(30000, "clip") +
                     "<clip name=\"c\" length=\"1\"/><state name=\"s\" clip=\"c\"/></animator>";
  std::string error;
  EXPECT_EQ(engine::parseAnimController(anim, "animations/deep.xml", error), nullptr);
  EXPECT_EQ(error, "animations/deep.xml:65: elements nested more than 64 deep");
}

TEST(ContentLimits, XmlShapeCountsElementsUpToItsCap) {
  const std::string text = "<svg>\n<g/>\n<g/>\n<g/>\n</svg>";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(text.c_str()));
  EXPECT_TRUE(engine::measureXml(doc, text, 4).ok());
  EXPECT_EQ(engine::measureXml(doc, text, 4).elements, 4u);
  engine::XmlShape over = engine::measureXml(doc, text, 3);
  EXPECT_EQ(over.fault, "more than 3 elements");
  EXPECT_EQ(over.line, 4);
}

TEST(ContentLimits, LocalizationTablesAreCappedInColumnsAndRows) {
  struct Case {
    std::string name;
    std::string text;
    std::string error;  // empty: parses
  } cases[] = {
      {"64 columns", "KEY" + std::string(63, ',') + "\nk\n", ""},
      {"65 columns", "KEY" + std::string(64, ',') + "\nk\n", "line 1: more than 64 columns"},
      {"100,000 columns", "KEY,a\nk" + std::string(100000, ',') + "\n", "line 2: more than 64 columns"},
      {"20,000 rows", std::string(), ""},
      {"20,001 rows", std::string(), "line 20001: more than 20000 rows"},
  };
  // The header counts as a row: 19,999 lines and the header reach exactly 20,000. These lines
  // address the cases by index, so a case inserted before them shifts which one is filled.
  for (int i = 0; i < 19999; ++i) cases[3].text += "k" + std::to_string(i) + ",x\n";
  cases[3].text = "KEY,a\n" + cases[3].text;
  // Copied only after the case before it is complete; the added row has no line break, which shows
  // that an unterminated last row counts too.
  cases[4].text = cases[3].text + "last,x";  // no line break at the end
  for (const Case& c : cases) {
    engine::CsvResult r = engine::parseCsv(c.text);
    EXPECT_EQ(r.error, c.error) << c.name;
    if (!c.error.empty()) {
      // A refused table yields no rows at all, not those read before the fault.
      EXPECT_TRUE(r.rows.empty()) << c.name;
    }
  }
  engine::DevLog::instance().clear();
  EXPECT_FALSE(engine::Localization::instance().load("KEY" + std::string(100000, ',') + "\n"));
  EXPECT_TRUE(engine::DevLog::instance().contains("localization: line 1: more than 64 columns"));
}

// Removes its folder on leaving the scope, also when an ASSERT returns early. The process id keeps
// test processes running side by side out of each other's files.
struct TempDir {
  fs::path path = fs::temp_directory_path() / ("content_limits_" + std::to_string(::getpid()));
  TempDir() { fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
};

TEST(ContentLimits, ContentFilesLargerThanTheCapAreRefusedUnread) {
  TempDir dir;
  // A sparse file: as large as it says, no disk used.
  const fs::path big = dir.path / "Localization.csv";
  // The temporary stream closes at the end of this statement, so the byte is written before the
  // file is resized.
  std::ofstream(big).put('K');
  // One byte over the cap, the smallest size that must be refused: 8388608 + 1 = 8388609.
  fs::resize_file(big, engine::limits::kContentFileBytes + 1);
  std::ofstream(dir.path / "small.txt") << "abc";

  std::string text, error;
  EXPECT_TRUE(engine::readContentFile((dir.path / "small.txt").string(), text, &error));
  EXPECT_EQ(text, "abc");
  // The last argument replaces the default cap, so three bytes are enough to exceed it.
  EXPECT_FALSE(engine::readContentFile((dir.path / "small.txt").string(), text, &error, 2));
  EXPECT_NE(error.find("has 3 bytes, more than the 2 a content file may have"), std::string::npos) << error;
  EXPECT_FALSE(engine::readContentFile((dir.path / "missing.txt").string(), text, &error));
  EXPECT_EQ(error, "cannot read " + (dir.path / "missing.txt").string());

  engine::DevLog::instance().clear();
  engine::AssetReader assets(dir.path.string());
  EXPECT_FALSE(assets.readText("Localization.csv", text));
  EXPECT_TRUE(text.empty());
  // ok starts as true so that the false checked below can only come from the callback, which
  // writes to these locals and so must run while they exist.
  bool delivered = false, ok = true;
  assets.readTextAsync("Localization.csv", [&](std::string, bool k) { delivered = true, ok = k; });
  assets.deliver(true);
  EXPECT_TRUE(delivered);
  EXPECT_FALSE(ok);
  // Two lines are expected, one from the direct read and one from the asynchronous read, counted
  // since the log was cleared above.
  EXPECT_EQ(engine::DevLog::instance().count("assets: " + big.string() + " has 8388609 bytes, more than the 8388608 a content file may have"), 2u);

  EXPECT_FALSE(engine::Localization::instance().loadFile(big.string()));
  EXPECT_TRUE(engine::DevLog::instance().contains("localization: " + big.string() + " has 8388609 bytes"));
}

}  // namespace
