// Moving a game by its transfer code: the game as it stands, made into a code in one run and
// taken in by another, is the same game there and after a restart; the replaced game is kept;
// in the options, a code is taken only when the player confirms, and a refused one changes nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "core/DataManager.h"
#include "core/GM.h"
#include "core/GameSettings.h"
#include "core/GameTransfer.h"
#include "daylife/GamePlayMgr.h"
#include "daylife/MoveGameMenu.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/widgets.h"
#include "platform/serialization/transfer_code.h"
#include "support/harness.h"
#include "tables/EndDBMgr.h"
#include "tables/HouseItemDBMgr.h"

using engine::DateTime;
using engine::TransferGame;

namespace {

const DateTime kNow = DateTime::fromUnixSeconds(1'800'000'000);

// A game some weeks into its third generation, set on the running game.
void playSomeWeeks() {
  GM::generation = 3;
  GM::data_Day = 28;
  GM::data_Life = 17;
  GM::data_Power = 310;
  GM::data_Charm = 95;
  GM::data_Int = 1000;
  GM::languageNum = 4;
  GM::minigameChk = true;
  GamePlayMgr::day_Hungry = 120;
  GamePlayMgr::day_Stress = 45;
  GM::SetCountdown(-37'400);
  EndDBMgr::LiveTable().at(4).AMOUNT = 1;
  EndDBMgr::LiveTable().at(4).EVT = 1;
  EndDBMgr::LiveTable().at(17).AMOUNT = 1;
  EndDBMgr::LiveTable().at(17).PHOTO = 1;
  HouseItemDBMgr::LiveTable().at(10).AMOUNT = 1;
  HouseItemDBMgr::LiveTable().at(10).USE = 1;
  HouseItemDBMgr::LiveTable().at(2).USE = 0;
}

TEST(GameTransfer, AGameMovedByItsCodeIsTheSameGameThereAndAfterARestart) {
  std::string code;
  TransferGame exported;
  {
    testing_support::Game a;
    ASSERT_TRUE(a.boot());
    a.frames(3);
    playSomeWeeks();
    exported = GameTransfer::Current(kNow);
    code = engine::encodeTransferCode(exported);
  }
  EXPECT_LT(code.size(), 64u) << code;
  EXPECT_EQ(exported.lastPlayedUnix, 1'800'000'000);
  EXPECT_EQ(exported.freeLifeTimer, -37);
  const GameTransfer::Summary summary{3, 28, 2, 7};  // the six starting items and one bought
  EXPECT_EQ(GameTransfer::Summarize(exported), summary);

  std::map<std::string, std::string> stored;
  {
    testing_support::Game b;
    ASSERT_TRUE(b.boot());
    b.frames(3);
    const std::map<std::string, std::string> before = b.prefs->values();
    auto r = engine::decodeTransferCode(code);
    ASSERT_TRUE(r.ok()) << r.detail;
    std::string kept;
    ASSERT_TRUE(GameTransfer::Replace(b.prefs, *r.game, &kept));
    ASSERT_EQ(b.prefs->asides().size(), 1u);
    EXPECT_EQ(b.prefs->asides()[0].first, GameTransfer::kKeptTag);
    EXPECT_EQ(b.prefs->asides()[0].second, before);
    EXPECT_EQ(GM::generation, 3);
    EXPECT_EQ(GM::data_Day, 28);
    EXPECT_EQ(GamePlayMgr::day_Stress, 45);
    EXPECT_EQ(HouseItemDBMgr::LiveTable().at(10).USE, 1);
    EXPECT_EQ(GameSettings::textSize(), GameSettings::TextSize::Normal);
    EXPECT_EQ(GameTransfer::Current(kNow), exported);
    stored = b.prefs->values();
  }
  // The next start of that device reads it all back from its store.
  testing_support::Game c;
  for (const auto& [key, value] : stored) c.prefs->setString(key, value);
  ASSERT_TRUE(c.boot());
  c.frames(3);
  EndDBMgr::loadData = HouseItemDBMgr::loadData = true;
  c.frames(2);
  TransferGame again = GameTransfer::Current(kNow);
  again.freeLifeTimer = exported.freeLifeTimer;  // the countdown has run on
  again.game.save_Life = exported.game.save_Life;  // and the catch-up paid the time away
  EXPECT_EQ(again, exported);
}

// A code made while the countdown ran, taken in on another device some time later: the time
// between is paid as soon as the game is replaced (as a start pays the time the game was closed),
// the top bar shows it, and a start after that pays none of it again.
TEST(GameTransfer, TheTimeSinceTheCodeWasMadeIsPaidWhenTheGameIsReplacedAndOnlyThen) {
  const struct {
    const char* what;
    double away;        // s from the code to its import
    int life, countdown;  // when the code was made (countdown in s)
    int lifeAfter, countdownAfter;
  } cases[] = {
      // Five whole intervals in 1000 s, the other 100 s off the countdown's 150.
      {"points and the rest off the countdown", 1000, 3, 150, 8, 50},
      {"less than an interval", 60, 10, 150, 10, 90},
      {"a day: up to the limit", 86400, 3, 150, 20, -1},
  };
  constexpr double kRestartLater = 30;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string code;
    {
      testing_support::Game a;
      ASSERT_TRUE(a.boot());
      a.frames(3);
      GM::data_Life = c.life;
      GM::lifeChargeChk = true;
      GM::SetCountdown(c.countdown * 1000);
      code = engine::encodeTransferCode(GameTransfer::Current(a.clock->utcNow()));
    }
    std::map<std::string, std::string> stored;
    {
      testing_support::Game b;
      ASSERT_TRUE(b.boot());
      b.frames(3);
      b.clock->advanceSeconds(c.away);
      b.device->clipboardText = code;
      for (const char* button : {"OptionBtn", "OptionMove", "MoveEnter", "MovePaste", "MoveReplace"}) {
        ASSERT_TRUE(b.tap(button)) << button;
        b.frames(2);
      }
      b.frames(30);
      EXPECT_EQ(GM::data_Life, c.lifeAfter);
      EXPECT_EQ(b.find("LifeText")->get<engine::LabelWidget>()->text(), std::to_string(c.lifeAfter) + " / 20");
      if (c.countdownAfter >= 0) {
        EXPECT_TRUE(GM::lifeChargeChk);
        // The countdown runs on from the rest, for the frames since the replace (about 0.55 s).
        EXPECT_LE(GM::freeLifeTimer, c.countdownAfter * 1000);
        EXPECT_GT(GM::freeLifeTimer, c.countdownAfter * 1000 - 1000);
      }
      auto record = engine::decodeSaveInfo(*b.prefs->getString(DataManager::kGameKey));
      ASSERT_TRUE(record);
      EXPECT_EQ(record->save_Life, c.lifeAfter);
      stored = b.prefs->values();
    }
    testing_support::Game again;
    for (const auto& [key, value] : stored) again.prefs->setString(key, value);
    again.clock->advanceSeconds(c.away + kRestartLater);
    ASSERT_TRUE(again.boot());
    ASSERT_TRUE(again.until([] { return !GM::startLifeChk || GM::instance()->firstTimeChk; }, 60));
    EXPECT_EQ(GM::data_Life, c.lifeAfter);
    if (c.countdownAfter >= 0) {
      EXPECT_EQ(GM::freeLifeTimer, (c.countdownAfter - kRestartLater) * 1000);
    }
  }
}

}  // namespace

namespace {

// The options' "Move my game" as a player uses it: open, copy, paste a code, replace.
class MoveMenu : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g.boot());
    g.frames(3);
  }
  void open() {
    ASSERT_TRUE(g.tap("OptionBtn"));
    g.frames(2);
    ASSERT_TRUE(g.tap("OptionMove"));
    g.frames(2);
    ASSERT_TRUE(g.shown("MovePop"));
  }
  std::string key(const std::string& label) {
    auto* l = g.find(label)->get<engine::LabelWidget>();
    return l ? l->key() : std::string();
  }
  testing_support::Game g;
};

TEST_F(MoveMenu, TheCodeIsCopiedAndAPastedCodeReplacesTheGameOnlyWhenConfirmed) {
  open();
  ASSERT_TRUE(g.tap("MoveCopy"));
  g.frames(1);
  auto r = engine::decodeTransferCode(g.device->clipboardText);
  ASSERT_TRUE(r.ok()) << g.device->clipboardText;
  EXPECT_EQ(r.game->game.save_Gen, 1);
  EXPECT_EQ(key("MoveCopyLabel"), "move_copied");

  // Another device's game on the clipboard: shown beside this one, nothing changed yet.
  TransferGame other = *r.game;
  other.game.save_Gen = 5;
  other.game.save_Day = 14;
  other.endings[3] = {true, false, false};
  g.device->clipboardText = engine::encodeTransferCode(other);
  DataManager::saveData = true;
  g.frames(2);
  const auto before = g.prefs->values();
  ASSERT_TRUE(g.tap("MoveEnter"));
  g.frames(2);
  ASSERT_TRUE(g.tap("MovePaste"));
  g.frames(2);
  EXPECT_TRUE(g.shown("MoveReplace"));
  const std::string theirs = g.find("MoveCodeGame")->get<engine::LabelWidget>()->text();
  EXPECT_NE(theirs.find("generation 5"), std::string::npos) << theirs;
  EXPECT_NE(theirs.find("days left 14"), std::string::npos) << theirs;
  EXPECT_NE(theirs.find("endings 1"), std::string::npos) << theirs;
  const std::string mine = g.find("MoveThisGame")->get<engine::LabelWidget>()->text();
  EXPECT_NE(mine.find("generation 1"), std::string::npos) << mine;
  EXPECT_EQ(g.prefs->values(), before);
  EXPECT_EQ(GM::generation, 1);

  ASSERT_TRUE(g.tap("MoveReplace"));
  g.frames(10);
  EXPECT_EQ(GM::generation, 5);
  EXPECT_EQ(GM::data_Day, 14);
  ASSERT_EQ(g.prefs->asides().size(), 1u);
  EXPECT_EQ(g.prefs->asides()[0].second, before);
  auto stored = engine::decodeSaveInfo(*g.prefs->getString(DataManager::kGameKey));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->save_Gen, 5);
  EXPECT_FALSE(g.shown("MovePop"));
  EXPECT_TRUE(g.shown("SaveNoticePop"));
}

TEST_F(MoveMenu, EachBadPasteGetsItsMessageAndChangesNothing) {
  DataManager::saveData = true;
  g.frames(2);
  open();
  const std::string good = g.find("MoveCode") ? engine::encodeTransferCode(GameTransfer::Current(kNow)) : "";
  std::string changed = good;
  changed[1] = changed[1] == 'A' ? 'B' : 'A';
  TransferGame far = GameTransfer::Current(kNow);
  far.game.save_Power = 5000;
  const std::pair<std::string, const char*> cases[] = {
      {changed, "move_err_mistyped"},
      {good.substr(0, good.size() - 6), "move_err_mistyped"},
      {engine::encodeTransferCode(far), "move_err_out_of_range"},
      {std::string(1 << 20, 'Q'), "move_err_too_long"},
      {"", "move_err_empty"},
      {"hello!", "move_err_character"},
  };
  const auto before = g.prefs->values();
  ASSERT_TRUE(g.tap("MoveEnter"));
  g.frames(2);
  for (const auto& [text, message] : cases) {
    g.device->clipboardText = text;
    ASSERT_TRUE(g.tap("MovePaste"));
    g.frames(2);
    EXPECT_EQ(key("MoveMessage"), message) << text.substr(0, 40);
    EXPECT_FALSE(g.shown("MoveReplace")) << text.substr(0, 40);
    EXPECT_EQ(g.prefs->values(), before);
    EXPECT_TRUE(g.prefs->asides().empty());
  }
  // Closing goes back to the options.
  ASSERT_TRUE(g.tap("MoveClose"));
  g.frames(2);
  EXPECT_FALSE(g.shown("MovePop"));
  EXPECT_TRUE(g.shown("OptionPop"));
}

// Another device's game, and its code as that device shows it.
TransferGame OtherGame() {
  TransferGame other = GameTransfer::Current(kNow);
  other.game.save_Gen = 5;
  other.game.save_Day = 14;
  other.endings[3] = {true, false, false};
  return other;
}

std::string WithoutDashes(std::string code) {
  code.erase(std::remove(code.begin(), code.end(), '-'), code.end());
  return code;
}

SDL_Event KeyDown(SDL_Keycode k) {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.keysym.sym = k;
  return ev;
}

SDL_Event TextInput(const std::string& text) {
  SDL_Event ev{};
  ev.type = SDL_TEXTINPUT;
  text.copy(ev.text.text, sizeof ev.text.text - 1);
  return ev;
}

class MoveKeypad : public MoveMenu {
 protected:
  void SetUp() override {
    MoveMenu::SetUp();
    DataManager::saveData = true;
    g.frames(2);
    open();
    ASSERT_TRUE(g.tap("MoveEnter"));
    g.frames(2);
    ASSERT_TRUE(g.shown("MoveKeypad"));
  }
  void type(const std::string& chars) {
    for (char c : WithoutDashes(chars)) {
      ASSERT_TRUE(g.tap(std::string("MoveKey_") + c)) << c;
      g.frames(1);
    }
  }
  std::string typedShown() { return g.find("MoveTypedText")->get<engine::LabelWidget>()->text(); }
  // What a check shows: the message, and the code's game when it is taken.
  std::pair<std::string, std::string> outcome() {
    return {key("MoveMessage"), g.shown("MoveReplace") ? g.find("MoveCodeGame")->get<engine::LabelWidget>()->text() : ""};
  }
  MoveGameMenu& menu() { return *g.find("MoveGame")->getComponent<MoveGameMenu>(); }
};

TEST_F(MoveKeypad, ACodeTypedOnTheKeypadIsCheckedAsTheSamePasteIs) {
  const std::string good = engine::encodeTransferCode(OtherGame());
  std::string changed = good;
  changed[6] = changed[6] == 'A' ? 'B' : 'A';
  const std::string cases[] = {good, changed, good.substr(0, good.size() - 5), ""};
  const auto before = g.prefs->values();
  auto backToTheKeypad = [&] {
    if (!g.shown("MoveCompare")) return;
    ASSERT_TRUE(g.tap("MoveBack"));
    g.frames(2);
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    backToTheKeypad();
    g.device->clipboardText = text;
    ASSERT_TRUE(g.tap("MovePaste"));
    g.frames(2);
    const auto pasted = outcome();
    backToTheKeypad();
    while (!menu().typed().empty()) {
      ASSERT_TRUE(g.tap("MoveErase"));
      g.frames(1);
    }
    type(text);
    // As the other device shows it, six groups a line.
    if (text == good) {
      EXPECT_EQ(typedShown(), good.substr(0, 29) + "\n" + good.substr(30));
    }
    EXPECT_EQ(menu().typed(), WithoutDashes(text));
    ASSERT_TRUE(g.tap("MoveCheck"));
    g.frames(2);
    EXPECT_EQ(outcome(), pasted);
    EXPECT_EQ(g.prefs->values(), before);
  }
  // The good code typed, then confirmed: the game is the other device's.
  backToTheKeypad();
  while (!menu().typed().empty()) {
    ASSERT_TRUE(g.tap("MoveErase"));
    g.frames(1);
  }
  type(good);
  ASSERT_TRUE(g.tap("MoveCheck"));
  g.frames(2);
  ASSERT_TRUE(g.tap("MoveReplace"));
  g.frames(10);
  EXPECT_EQ(GM::generation, 5);
  EXPECT_EQ(GM::data_Day, 14);
  EXPECT_EQ(g.prefs->asides().size(), 1u);
}

TEST_F(MoveKeypad, TheTypedCodeShowsInGroupsOfFourAndTheDeleteKeyTakesTheLastOneBack) {
  const std::pair<std::string, std::string> steps[] = {
      {"1", "1"},         {"X28", "1X28"},    {"W", "1X28-W"},   {"<", "1X28"},
      {"<<<<", ""},       {"<", ""},          {"0123456789ABCDEFGHJKMNPQRS", "0123-4567-89AB-CDEF-GHJK-MNPQ\nRS"},
  };
  for (const auto& [keys, shown] : steps) {
    for (char c : keys) {
      ASSERT_TRUE(g.tap(c == '<' ? std::string("MoveErase") : std::string("MoveKey_") + c));
      g.frames(1);
    }
    EXPECT_EQ(typedShown(), shown) << keys;
  }
}

TEST_F(MoveKeypad, TheKeyboardTypesACodeWhileTheKeypadShowsAndOnlyThen) {
  const std::string good = engine::encodeTransferCode(OtherGame());
  // As a person may type it: lower case, O for 0 and L for 1, spaces for the dashes, a slip
  // taken back with Backspace.
  std::string typed;
  for (char c : good) typed += c == '-' ? ' ' : c == '0' ? 'o' : c == '1' ? 'l' : static_cast<char>(std::tolower(c));
  ASSERT_TRUE(g.rt->takeInput(TextInput(typed.substr(0, 7) + "q"), nullptr));
  ASSERT_TRUE(g.rt->takeInput(KeyDown(SDLK_BACKSPACE), nullptr));
  ASSERT_TRUE(g.rt->takeInput(KeyDown(SDLK_SPACE), nullptr));  // a character then, not a press
  // (SDL hands long text on in pieces.)
  for (size_t at = 7; at < typed.size(); at += 20) ASSERT_TRUE(g.rt->takeInput(TextInput(typed.substr(at, 20)), nullptr));
  g.frames(2);  // each character a tap on its key, pressed in the frame after
  EXPECT_EQ(menu().typed(), WithoutDashes(good));
  ASSERT_TRUE(g.rt->takeInput(KeyDown(SDLK_RETURN), nullptr));
  g.frames(2);
  EXPECT_TRUE(g.shown("MoveReplace"));
  EXPECT_NE(g.find("MoveCodeGame")->get<engine::LabelWidget>()->text().find("generation 5"), std::string::npos);
  // Beside the comparison, and in the code's own view, the keyboard types nothing.
  EXPECT_FALSE(g.rt->takeInput(TextInput("7"), nullptr));
  ASSERT_TRUE(g.tap("MoveBack"));
  g.frames(2);
  ASSERT_TRUE(g.tap("MoveBack"));
  g.frames(2);
  ASSERT_TRUE(g.shown("MoveExport"));
  EXPECT_FALSE(g.rt->takeInput(TextInput("7"), nullptr));
  EXPECT_FALSE(g.device->typing());
}

TEST_F(MoveKeypad, TheFocusRingReachesEveryKeyAndEnterPressesTheOneItIsOn) {
  std::vector<std::string> reached;
  for (engine::Object* o : g.engine().focusables()) reached.push_back(o->name());
  for (const char* k = MoveGameMenu::kKeys; *k; ++k)
    EXPECT_NE(std::find(reached.begin(), reached.end(), std::string("MoveKey_") + *k), reached.end()) << *k;
  for (const char* name : {"MoveErase", "MoveCheck", "MovePaste", "MoveBack", "MoveClose"})
    EXPECT_NE(std::find(reached.begin(), reached.end(), name), reached.end()) << name;
  EXPECT_EQ(std::find(reached.begin(), reached.end(), "MoveCopy"), reached.end());
  // Tab to the 7, Enter: the ring's key is typed (Enter presses what the ring is on).
  for (int i = 0; i < 40 && !(g.engine().focused() && g.engine().focused()->name() == "MoveKey_7"); ++i) {
    g.rt->takeInput(KeyDown(SDLK_TAB), nullptr);
    g.frames(1);
  }
  ASSERT_TRUE(g.engine().focused() && g.engine().focused()->name() == "MoveKey_7");
  g.rt->takeInput(KeyDown(SDLK_RETURN), nullptr);
  g.frames(1);
  EXPECT_EQ(menu().typed(), "7");
  // A character typed puts the ring away; Enter then checks what is typed.
  g.rt->takeInput(TextInput("a"), nullptr);
  g.frames(1);
  EXPECT_EQ(g.engine().focused(), nullptr);
  g.rt->takeInput(KeyDown(SDLK_RETURN), nullptr);
  g.frames(2);
  EXPECT_EQ(menu().typed(), "7A");
  EXPECT_EQ(key("MoveMessage"), "move_err_mistyped");
}

}  // namespace
