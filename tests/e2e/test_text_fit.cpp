// Every text of every layout fits where it is drawn, in all fourteen languages: a label on a
// button stays inside its button (no wrapped line on the button's edge), a label that shrinks
// to fit stays at a readable size, and the texts the game fills in (item, ending and answer
// names) fit their labels too.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <map>

#include "core/GM.h"
#include "platform/localization/localization.h"
#include "platform/text/text_renderer.h"
#include "platform/ui/widgets.h"
#include "support/harness.h"

namespace {

struct Box {
  float w = 0, h = 0;
};

struct Label {
  std::string file, object;
  int line = 0;
  std::vector<std::string> keys;  // the texts it can show
  float size = 28, width = 0, spacing = 1.25f;
  bool bold = false, shrink = false;
  std::optional<Box> button;  // the button it sits on
  // Pictures beside it (sprites of its sibling objects), centred on (x, y) relative to the label.
  struct Icon {
    std::string name;
    float x, y, w, h;
  };
  std::vector<Icon> icons;
  std::string align = "center";
};

// Labels filled by the game from the tables, by object name.
std::vector<std::string> FilledKeys(const std::string& object) {
  std::vector<std::string> keys;
  if (object == "RoomEntryName" || object == "ItemName")
    for (auto& [id, h] : *GM::HouseItemDB) keys.push_back(h.NAME);
  if (object == "AlbumEntryName" || object == "EndNameText" || object == "AlbumDetailName")
    for (auto& [id, e] : *GM::EndDB) keys.push_back(e.NAME);
  if (object == "EvtBtn1Label" || object == "EvtBtn2Label")
    for (auto& [id, e] : *GM::EventDB)
      for (const std::string* k : {&e.EVT1_1_TEXT, &e.EVT1_2_TEXT, &e.EVT2_1_TEXT, &e.EVT2_2_TEXT, &e.EVT3_1_TEXT, &e.EVT3_2_TEXT})
        keys.push_back(*k);
  return keys;
}

void Collect(const pugi::xml_node& node, const std::string& file, const std::string& text, std::optional<Box> button,
             float scale, std::vector<Label>& out) {
  scale *= node.attribute("scale").as_float(1);
  if (node.child("button") && node.child("rect"))
    button = Box{node.child("rect").attribute("w").as_float() * scale, node.child("rect").attribute("h").as_float() * scale};
  for (const pugi::xml_node& w : node.children("label")) {
    Label l;
    l.file = file;
    l.object = node.attribute("name").value();
    l.line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + w.offset_debug(), '\n'));
    if (w.attribute("key") && *w.attribute("key").value()) l.keys.push_back(w.attribute("key").value());
    for (auto& k : FilledKeys(l.object)) l.keys.push_back(k);
    l.size = w.attribute("size").as_float(28) * scale;
    l.width = w.attribute("w").as_float(0) * scale;
    l.spacing = w.attribute("spacing").as_float(1.25f);
    l.bold = w.attribute("bold").as_bool(false);
    l.shrink = std::string(w.attribute("overflow").value()) == "shrink";
    l.button = button;
    l.align = w.attribute("align").as_string("center");
    // The label's own object against its siblings that show a sized picture.
    if (const pugi::xml_node parent = node.parent(); parent && std::string(parent.name()) == "object")
      for (const pugi::xml_node& sib : parent.children("object")) {
        const pugi::xml_node sp = sib.child("sprite");
        if (sib == node || !sp || !sp.attribute("w") || std::string(sib.attribute("shown").value()) == "false") continue;
        l.icons.push_back({sib.attribute("name").value(), (sib.attribute("x").as_float() - node.attribute("x").as_float()) * scale,
                           (sib.attribute("y").as_float() - node.attribute("y").as_float()) * scale,
                           sp.attribute("w").as_float() * scale, sp.attribute("h").as_float() * scale});
      }
    if (!l.keys.empty()) out.push_back(l);
  }
  for (const pugi::xml_node& c : node.children("object")) Collect(c, file, text, button, scale, out);
}

TEST(TextFit, EveryTextFitsItsLabelInEveryLanguage) {
  testing_support::Game g;
  ASSERT_TRUE(g.boot());
  ASSERT_TRUE(engine::TextRenderer::instance().fontsFound());
  std::vector<Label> labels;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(GAME_ASSETS_DIR) + "/screens")) {
    if (entry.path().filename() == "screens.xml") continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str())) << entry.path();
    for (const pugi::xml_node& top : doc.document_element().children("object"))
      Collect(top, entry.path().filename().string(), text, std::nullopt, 1, labels);
  }
  auto& loc = engine::Localization::instance();
  auto& tr = engine::TextRenderer::instance();
  int problems = 0;
  for (const std::string& lang : loc.languages()) {
    tr.setLanguage(lang);
    for (const Label& l : labels)
      for (const std::string& key : l.keys) {
        const std::string* cell = loc.cell(key, lang);
        if (!cell || cell->empty()) continue;
        engine::TextStyle st;
        st.bold = l.bold;
        st.lineSpacing = l.spacing;
        st.size = static_cast<int>(std::lround(l.size));
        const std::string where = l.file + ":" + std::to_string(l.line) + " " + l.object + " (" + key + ", " + lang + "): ";
        // The text keeps clear of the pictures beside it (4 px).
        auto clearOfIcons = [&](float widest, float height) {
          const float left = l.align == "left" ? -l.width / 2 : l.align == "right" ? l.width / 2 - widest : -widest / 2;
          for (const Label::Icon& icon : l.icons) {
            const bool apart = left + widest + 4 <= icon.x - icon.w / 2 || icon.x + icon.w / 2 + 4 <= left ||
                               height / 2 + 4 <= icon.y - icon.h / 2 || icon.y + icon.h / 2 + 4 <= -height / 2;
            if (!apart) {
              ++problems;
              ADD_FAILURE() << where << "\"" << *cell << "\" touches the picture of " << icon.name;
            }
          }
        };
        if (l.shrink && l.width > 0) {
          // It may shrink, but not below the readable floor.
          st.size = std::min(st.size, static_cast<int>(std::max<float>(engine::LabelWidget::kSmallestShrunkSize, l.size * 0.6f)));
          for (const std::string& line : tr.wrap(*cell, st)) {
            const int w = tr.lineWidth(line, st);
            if (w > l.width + 1) {
              ++problems;
              ADD_FAILURE() << where << "\"" << line << "\" is " << w << " px wide at " << st.size << " px, the label " << l.width;
            }
          }
          // Drawn at the size that fits: at most the label's width.
          engine::TextStyle full = st;
          full.size = static_cast<int>(std::lround(l.size));
          clearOfIcons(std::min<float>(l.width, tr.lineWidth(*cell, full)), full.size * 1.36f);
          continue;
        }
        st.wrapWidth = static_cast<int>(l.width);
        const auto lines = tr.wrap(*cell, st);
        // Names on the album's and the room's cards have room for two lines.
        if ((l.object == "AlbumEntryName" || l.object == "RoomEntryName" || l.object == "AlbumEntryLockText") &&
            lines.size() > 2) {
          ++problems;
          ADD_FAILURE() << where << lines.size() << " lines on a card that has room for two";
        }
        int widest = 0;
        for (const std::string& line : lines) widest = std::max(widest, tr.lineWidth(line, st));
        clearOfIcons(widest, st.size * 1.36f * (1 + (lines.size() - 1) * l.spacing));
        if (!l.button) continue;
        const float height = st.size * 1.36f * (1 + (lines.size() - 1) * l.spacing);
        if (widest > l.button->w - 16 || height > l.button->h - 8) {
          ++problems;
          ADD_FAILURE() << where << lines.size() << " line(s), " << widest << " x " << height << " px on a button of "
                        << l.button->w << " x " << l.button->h;
        }
      }
  }
  tr.setLanguage(loc.language());
  EXPECT_EQ(problems, 0);
}

}  // namespace
