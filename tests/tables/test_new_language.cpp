// A language added as docs/localization.md says (a column in Localization.csv, a row in
// Languages.csv) is a language of the game: the content checker takes it and the game shows its
// texts. The shipped numbers keep their languages, since saves keep the number.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/GM.h"
#include "platform/localization/csv.h"
#include "platform/localization/languages.h"
#include "platform/localization/localization.h"
#include "platform/ui/widgets.h"
#include "support/harness.h"
#include "tables/content/ContentCheck.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A cell as RFC 4180 writes it: quoted when it holds a comma, a quote or a line break.
std::string Cell(const std::string& s) {
  if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The recipe's first two steps on a copy of the app package: a column for the language in
// Localization.csv (here the English texts, with its own name and one text of its own), then
// its row in Languages.csv with the next number.
void AddEsperanto(const fs::path& assets) {
  const fs::path table = assets / "localization/Localization.csv";
  engine::CsvResult csv = engine::parseCsv(ReadAll(table));
  ASSERT_TRUE(csv.ok()) << csv.error;
  const auto& header = csv.rows.at(0);
  const size_t en = std::find(header.begin(), header.end(), "Values_en") - header.begin();
  ASSERT_LT(en, header.size());
  std::string out;
  for (size_t r = 0; r < csv.rows.size(); ++r) {
    std::vector<std::string> row = csv.rows[r];
    if (row.size() == 1 && row[0].empty()) continue;
    const std::string& key = row[0];
    row.push_back(r == 0 ? "Values_eo" : key == "lang_name" ? "Esperanto" : key == "btn_food" ? "Manĝi" : row[en]);
    for (size_t c = 0; c < row.size(); ++c) out += (c ? "," : "") + Cell(row[c]);
    out += "\n";
  }
  std::ofstream(table, std::ios::binary | std::ios::trunc) << out;
  std::ofstream(assets / "localization/Languages.csv", std::ios::binary | std::ios::app)
      << "15,Values_eo,Esperanto,eo,Esperanto\n";
}

}  // namespace

TEST(NewLanguage, AFifteenthColumnAddedByTheRecipePassesTheCheckAndShowsItsTexts) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("littlecell-eo-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(GAME_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
  AddEsperanto(dir / "assets");

  tables::content::CheckOptions options;
  options.assetsDir = (dir / "assets").string();
  const tables::content::CheckReport report = tables::content::CheckContent(options);
  for (const auto& e : report.errors) ADD_FAILURE() << e.file << ":" << e.line << ": " << e.message;

  testing_support::GameOptions g;
  g.assets = (dir / "assets").string();
  g.systemLanguage = "Esperanto";
  testing_support::Game game(g);
  ASSERT_TRUE(game.boot());
  EXPECT_EQ(GM::languageNum, 15);
  EXPECT_EQ(engine::Localization::instance().language(), "Values_eo");
  EXPECT_EQ(game.find("FoodBtnLabel")->get<engine::LabelWidget>()->text(), "Manĝi");
  fs::remove_all(dir);
}

TEST(NewLanguage, TheShippedNumbersKeepTheLanguagesSavesStoredThemWith) {
  // The number is what a save keeps (and what the phone game's saves hold): 1..14 mean these.
  const char* columns[] = {"Values_kr", "Values_en", "Values_ja",      "Values_th",     "Values_ru",
                           "Values_id", "Values_pt", "Values_es",      "Values_de",     "Values_it",
                           "Values_vi", "Values_fr", "Values_zn_hans", "Values_zn_hant"};
  std::vector<engine::Language> table;
  std::string error;
  ASSERT_TRUE(engine::ParseLanguages(ReadAll(fs::path(GAME_ASSETS_DIR) / "localization/Languages.csv"), table, &error))
      << error;
  ASSERT_GE(table.size(), 14u);
  for (int n = 1; n <= 14; ++n) {
    const auto it = std::find_if(table.begin(), table.end(), [&](const engine::Language& l) { return l.number == n; });
    ASSERT_NE(it, table.end()) << n;
    EXPECT_EQ(it->column, columns[n - 1]) << n;
  }
}

TEST(NewLanguage, ATableThatCannotBeTrustedIsRefusedWithItsLine) {
  const std::string header = std::string(engine::kLanguagesHeader) + "\n";
  struct Case {
    const char* rows;
    const char* error;
  } cases[] = {
      {"1,Values_kr,Korean,ko,Korean\n1,Values_en,English,en,English\n", "line 3: \"1\" is named by an earlier row"},
      {"1,Values_kr,Korean,ko,Korean\n2,Values_kr,English,en,English\n", "line 3: \"Values_kr\" is named"},
      {"0,Values_kr,Korean,ko,Korean\n", "line 2: \"0\" is not a number from 1"},
      {"x1,Values_kr,Korean,ko,Korean\n", "line 2: \"x1\" is not a number"},
      {"1,kr,Korean,ko,Korean\n", "line 2: the column \"kr\" must start with Values_"},
      {"1,Values_kr,Korean,ko\n", "line 2: a row has 5 cells, this one 4"},
  };
  for (const Case& c : cases) {
    std::vector<engine::Language> table;
    std::string error;
    EXPECT_FALSE(engine::ParseLanguages(header + c.rows, table, &error)) << c.rows;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::vector<engine::Language> table;
  std::string error;
  EXPECT_FALSE(engine::ParseLanguages("number,column\n", table, &error));
  EXPECT_NE(error.find("the header must be"), std::string::npos) << error;
}
