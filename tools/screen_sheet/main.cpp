// screen_sheet: draws every main screen of the game headless, in every language, and tiles them
// into one contact sheet per language (docs/screens/<language>.png), so that a change to a layout
// or a text can be looked at in all fourteen languages at once.
//
//   screen_sheet [--out DIR] [--full DIR] [--only LANGUAGE] [--shot NAME] [--text-size SIZE]
//
// --text-size normal, large or largest: the options' text size the game is played at.
// --full also keeps every picture at its own size (DIR/<language>_<shot>.png).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GM.h"
#include "core/GameSettings.h"
#include "core/GameTransfer.h"
#include "daylife/GamePlayMgr.h"
#include "events/EventMgr.h"
#include "platform/app/runtime.h"
#include "platform/assets/content_input.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/localization/languages.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/renderer.h"
#include "platform/serialization/transfer_code.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"
#include "platform/services/devlog.h"
#include "tables/EndingInfo.h"

namespace {

// One headless game, as the tests run it: fixed step, fixed clock, seeded, memory store.
struct Game {
  // The game under test, owned here. Each shot builds its own Game, so the runtime and its stores
  // go when the shot is done.
  std::unique_ptr<engine::Runtime> rt;
  Game(const std::string& language, int screen, GameSettings::TextSize textSize) {
    // GM and GamePlayMgr keep their state in static fields, which outlive a Game, so this reset
    // comes before the next runtime is built.
    engine::resetClassFields();
    engine::DevLog::instance().setSink(nullptr);
    engine::RunOptions o;
    o.headless = true;
    o.fps = 60;
    o.seed = 7;
    o.systemLanguage = language;
    o.assetsDir = GAME_ASSETS_DIR;  // this tree's app package
    // Screen 0 leaves the start screen at the runtime's default; the intro shots use that.
    if (screen != 0) o.startScreen = screen;
    rt = std::make_unique<engine::Runtime>(o);
    auto prefs = std::make_unique<engine::MemoryPreferenceStore>();
    // The text size goes in as a saved setting, under the settings' own key, and has to be written
    // before the store is moved into the runtime.
    prefs->setString(GameSettings::kKey, GameSettings::Encode(textSize));
    rt->usePreferences(std::move(prefs));
    rt->useClock(std::make_unique<engine::FixedClock>(engine::DateTime::fromUnixSeconds(1'800'000'000)));
    auto d = std::make_unique<engine::HeadlessDevice>();
    d->language = language;
    rt->useDevice(std::move(d));
  }
  engine::Engine& e() { return rt->engine(); }
  void seconds(double s) {
    // Adding 0.5 rounds to the nearest step at 60 a second: 0.05 s gives 3.5, cut to 3 steps, and
    // 1.0 / 60 gives 1.5, cut to exactly one step.
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) rt->step();
  }
  bool shown(const char* name) {
    // An object that does not exist counts as not shown, the same as one that is inactive.
    engine::Object* o = e().find(name);
    return o && o->activeInHierarchy();
  }
  void tap(const char* name) {
    // The tap is only queued, so the steps that follow are what let the game take it in. A name
    // that is not found is no error: the time passes and nothing is tapped.
    if (engine::Object* o = e().find(name)) e().queueTapObject(o);
    seconds(0.05);
  }
  void call(const char* op) { e().callOperation(op); }
  // Runs until the object shows (at most `limit` seconds), answering the phone on the way.
  void until(const char* name, double limit = 60) {
    // Running out of time is not reported: the caller goes on, and the picture shows whatever is
    // on the screen by then.
    for (int i = 0; i < limit * 60 && !shown(name); ++i) {
      if (shown("EvtResultPop")) tap("EvtEndBtn");
      else if (shown("EvtMsgPan")) tap("EvtBtn1");
      rt->step();
    }
  }
};

// One picture of the sheet. The name is both what --shot matches and the end of the --full file
// name; play is called once the game has booted on the given screen, and leaves it at the moment
// to be drawn.
struct Shot {
  const char* name;
  int screen;
  std::function<void(Game&)> play;
};

// The same stats for the last day at home and for the ending shots, with Power far ahead of the
// other three.
void statsForEnding() {
  GM::data_Power = 700, GM::data_Int = 200, GM::data_Gamsu = 200, GM::data_Charm = 300;
}

// A feed with too little life: the life popup.
void tooLittleLife(Game& g) {
  g.seconds(1);
  GM::data_Life = 3;
  GamePlayMgr::statResetChk = true;
  g.tap("FoodBtn");
  g.seconds(0.6);
}

// Returns just after the gym is tapped, so the caller decides how far into the week to run:
// outdoor_day goes on for 11 seconds, week_over until the day-end button shows.
void gymWeek(Game& g) {
  g.seconds(1);
  g.tap("OuterBtn");
  g.seconds(1.3);
  g.tap("GymBtn");
}

// Sets static fields only and runs no step, so the caller has to let the game run on before the
// phone shows.
void phoneEvent() {
  GamePlayMgr::ActionStat = 11;
  GamePlayMgr::outActionCount = 4;
  EventMgr::eventStartChk = true;
}

// "Move my game" over the options, its first view: this game's code and QR code.
void moveMenu(Game& g) {
  g.seconds(1);
  g.call("GamePlayMgr.OptionPopOpen");
  g.seconds(0.2);
  g.tap("OptionMove");
  g.seconds(0.5);
}

// The code of another device's game, some weeks into its third generation.
std::string otherGamesCode() {
  // Starts from the running game's own state and changes only the fields below. The time given is
  // 10,000 seconds (2 h 46 min 40 s) before the fixed clock in Game.
  engine::TransferGame t = GameTransfer::Current(engine::DateTime::fromUnixSeconds(1'799'990'000));
  t.game.save_Gen = 3, t.game.save_Day = 28, t.game.save_Life = 12;
  t.endings[4] = {true, true, false}, t.endings[17] = {true, false, true};
  t.items[10] = {true, true};
  return engine::encodeTransferCode(t);
}

// The keypad, and the code's characters typed on it (dashes are not keys).
void typeOnKeypad(Game& g, const std::string& code) {
  // Needs the move menu to be open already, as moveMenu leaves it.
  g.tap("MoveEnter");
  g.seconds(0.3);
  // Each key is an object named MoveKey_ plus its character. Every tap runs three steps before the
  // next one, so the keys go in one at a time and in order.
  for (char c : code)
    if (c != '-') g.tap((std::string("MoveKey_") + c).c_str());
  g.seconds(0.3);
}

const std::vector<Shot>& shots() {
  // The order here is the order on the sheet, filled row by row, so an entry put in the middle
  // shifts the cells of all those after it.
  static const std::vector<Shot> list = {
      {"intro", 0, [](Game& g) { g.seconds(1.2); }},
      {"intro_to_title", 0, [](Game& g) { g.seconds(2.25); }},
      {"title", 1, [](Game& g) { g.seconds(2.5); }},
      {"prologue", 2, [](Game& g) { g.seconds(6); }},
      {"home", 4,
       [](Game& g) {
         // Life spent, its countdown running: the top bar at its widest.
         g.seconds(1);
         GM::data_Life = 10, GM::lifeChargeChk = true, GM::freeLifeTimer = 81500;
         g.seconds(0.5);
       }},
      {"life_popup", 4, [](Game& g) { tooLittleLife(g); }},
      {"life_popup_paid", 4,
       [](Game& g) {
         tooLittleLife(g);
         g.tap("LifePopVideo");
         g.until("LifePopGain", 8);
         g.seconds(0.3);
       }},
      {"feed_result", 4,
       [](Game& g) {
         g.seconds(1);
         g.tap("FoodBtn");
         g.seconds(3.4);
       }},
      {"outdoor", 4,
       [](Game& g) {
         g.seconds(1);
         g.tap("OuterBtn");
         g.seconds(1.8);
       }},
      {"outdoor_day", 4,
       [](Game& g) {
         gymWeek(g);
         g.seconds(11);
       }},
      {"week_over", 4,
       [](Game& g) {
         gymWeek(g);
         g.until("DayEndBtn", 90);
         g.seconds(0.5);
       }},
      {"phone_choice", 4,
       [](Game& g) {
         g.seconds(1);
         phoneEvent();
         // The first message is answered and the second is left open for the picture.
         for (int stage = 0; stage < 2; ++stage) {
           for (int i = 0; i < 60 * 20 && !g.shown("EvtMsgPan"); ++i) g.seconds(1.0 / 60);
           if (stage == 1) break;
           g.tap("EvtBtn1");
           // Gives the answered message time to close; were it still showing, the second wait
           // would end at once on the same message.
           g.seconds(0.2);
         }
         g.seconds(0.5);
       }},
      {"phone_result", 4,
       [](Game& g) {
         g.seconds(1);
         phoneEvent();
         for (int i = 0; i < 60 * 60 && !g.shown("EvtResultPop"); ++i) {
           // Answers with the second button, where until() would press the first.
           if (g.shown("EvtMsgPan")) g.tap("EvtBtn2");
           g.seconds(1.0 / 60);
         }
         g.seconds(0.8);
       }},
      {"mini_offer", 4,
       [](Game& g) {
         g.seconds(1);
         GM::data_Day = 21;
         g.call("GamePlayMgr.MiniGameOffer");
         g.seconds(0.3);
       }},
      {"options", 4,
       [](Game& g) {
         g.seconds(1);
         g.call("GamePlayMgr.OptionPopOpen");
         g.seconds(0.5);
       }},
      {"move_code", 4, [](Game& g) { moveMenu(g); }},
      {"move_keypad", 4,
       [](Game& g) {
         moveMenu(g);
         // Only the first 11 characters are used, dashes included in that count, so the picture
         // shows an entry partly typed.
         typeOnKeypad(g, otherGamesCode().substr(0, 11));
       }},
      {"move_compare", 4,
       [](Game& g) {
         moveMenu(g);
         // The cast holds because Game installs a HeadlessDevice. The clipboard has to be filled
         // before MovePaste is tapped.
         static_cast<engine::HeadlessDevice*>(g.e().services().device)->clipboardText = otherGamesCode();
         g.tap("MoveEnter");
         g.seconds(0.3);
         g.tap("MovePaste");
         g.seconds(0.5);
       }},
      {"move_mistyped", 4,
       [](Game& g) {
         // One character typed wrong: the check refuses it and says so above the keypad.
         std::string code = otherGamesCode();
         // Picks a letter that differs from the one in place, so the code is changed whatever it
         // was.
         code[6] = code[6] == 'A' ? 'B' : 'A';
         moveMenu(g);
         typeOnKeypad(g, code);
         g.tap("MoveCheck");
         g.seconds(0.5);
       }},
      {"help", 4,
       [](Game& g) {
         g.seconds(1);
         g.call("GamePlayMgr.OptionPopOpen");
         g.seconds(0.2);
         g.call("GamePlayMgr.HelpPopOpen");
         g.seconds(0.5);
       }},
      {"languages", 4,
       [](Game& g) {
         g.seconds(1);
         g.call("GamePlayMgr.OptionPopOpen");
         g.seconds(0.2);
         g.call("GamePlayMgr.LangPopOpen");
         g.seconds(0.5);
       }},
      {"album", 4,
       [](Game& g) {
         g.seconds(1);
         // Gives ending 0 an amount before the album opens. The table may be null or lack that
         // entry, hence both tests before at().
         if (GM::EndDB && GM::EndDB->count(0)) GM::EndDB->at(0).AMOUNT = 1;
         g.call("GamePlayMgr.AlbumBtn");
         g.seconds(0.5);
       }},
      {"room", 4,
       [](Game& g) {
         g.seconds(1);
         g.call("BgMgr.HouseBtnPrees");
         g.seconds(0.5);
       }},
      {"home_last_day", 4,
       [](Game& g) {
         g.seconds(1);
         // The day and the stats are set before the operation is called, so that it finds the last
         // day already in place.
         GM::data_Day = 0;
         statsForEnding();
         GamePlayMgr::statResetChk = true;
         g.call("ActionMgr.OutterToEnterChange");
         g.seconds(0.8);
       }},
      {"mini_power", 6, [](Game& g) { GM::minigameNumChk = 1, g.seconds(3.5); }},
      {"mini_int", 6, [](Game& g) { GM::minigameNumChk = 2, g.seconds(5); }},
      {"mini_art", 6, [](Game& g) { GM::minigameNumChk = 3, g.seconds(1.2); }},
      {"mini_charm", 6, [](Game& g) { GM::minigameNumChk = 4, g.seconds(6); }},
      {"mini_result", 6, [](Game& g) { GM::minigameNumChk = 2, g.seconds(36); }},
      {"ending_cut", 5, [](Game& g) { statsForEnding(), g.seconds(20); }},
      {"ending", 5,
       [](Game& g) {
         statsForEnding();
         g.until("EndText", 90);
         g.seconds(1);
       }},
      {"ending_box", 5,
       [](Game& g) {
         statsForEnding();
         g.until("BoxObj", 120);
         g.seconds(1.5);
       }},
      {"ending_item", 5,
       [](Game& g) {
         statsForEnding();
         g.until("BoxObj", 120);
         g.seconds(1.5);
         // Goes on from the ending_box picture: the box is tapped and the item waited for.
         g.tap("BoxObj");
         g.until("ItemObj", 10);
         g.seconds(1);
       }},
  };
  return list;
}

// One sheet a language of the language table, named by its code (docs/screens/ko.png).
std::vector<engine::Language> sheetLanguages() {
  std::string text, why;
  std::vector<engine::Language> out;
  // The parser runs only if the file could be read, and either failure leaves its reason in why.
  // The caller takes an empty list as failure.
  if (!engine::readContentFile(std::string(GAME_ASSETS_DIR) + "/localization/Languages.csv", text, &why) ||
      !engine::ParseLanguages(text, out, &why))
    std::fprintf(stderr, "screen_sheet: the language table: %s\n", why.c_str());
  return out;
}

constexpr int kScale = 3;  // each picture at a third of 720x1280
// A cell is 240 x 426. As 1280 / 3 is cut to 426, only 1278 rows of a picture are read and its
// last two are left out.
constexpr int kCellW = 720 / kScale, kCellH = 1280 / kScale, kColumns = 7, kGap = 8;

// Box filter: every output pixel is the mean of a kScale x kScale block.
void shrinkInto(SDL_Surface* src, SDL_Surface* sheet, int ox, int oy) {
  // Pixels are read and written as 32-bit words, so both surfaces must have four bytes a pixel,
  // and the source must be at least 720 x 1278. Rows are stepped by pitch, which can be wider than
  // the picture.
  const auto* p = static_cast<const Uint32*>(src->pixels);
  auto* q = static_cast<Uint32*>(sheet->pixels);
  for (int y = 0; y < kCellH; ++y)
    for (int x = 0; x < kCellW; ++x) {
      // Nine channel values add up to as much as 2295, too much for a byte.
      unsigned r = 0, g = 0, b = 0;
      for (int dy = 0; dy < kScale; ++dy)
        for (int dx = 0; dx < kScale; ++dx) {
          Uint8 cr, cg, cb;
          SDL_GetRGB(p[(y * kScale + dy) * (src->pitch / 4) + x * kScale + dx], src->format, &cr, &cg, &cb);
          r += cr, g += cg, b += cb;
        }
      const unsigned n = kScale * kScale;
      q[(oy + y) * (sheet->pitch / 4) + ox + x] = SDL_MapRGB(sheet->format, r / n, g / n, b / n);
    }
}

}  // namespace

const char kUsage[] =
    "usage: screen_sheet [--out DIR] [--full DIR] [--only LANGUAGE] [--shot NAME]\n"
    "                    [--text-size normal|large|largest]\n"
    "  Draws every main screen in every language: one contact sheet a language in --out\n"
    "  (default docs/screens), each screen at full size in --full; folders are made when missing.\n";

// Exits with 2 for a bad command line or filters that match nothing, and with 1 when a folder, the
// language table, a game's start or a file fails.
int main(int argc, char** argv) {
  std::string out = "docs/screens", full, only, onlyShot;
  GameSettings::TextSize textSize = GameSettings::TextSize::Normal;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // Every option takes a value: one left without it is an error, never skipped.
    const bool known = a == "--out" || a == "--full" || a == "--only" || a == "--shot" || a == "--text-size";
    if (!known || i + 1 >= argc) {
      std::fprintf(stderr, "screen_sheet: %s\n%s", (known ? a + " needs a value" : "unknown argument " + a).c_str(),
                   kUsage);
      return 2;
    }
    const std::string v = argv[++i];
    if (a == "--out") out = v;
    else if (a == "--full") full = v;
    else if (a == "--only") only = v;
    else if (a == "--shot") onlyShot = v;
    else if (a == "--text-size" && GameSettings::Decode("{\"textSize\":\"" + v + "\"}", textSize)) continue;
    else {
      // Only a --text-size value that Decode refused gets here, since the names were checked
      // above.
      std::fprintf(stderr, "screen_sheet: %s %s is not a text size\n%s", a.c_str(), v.c_str(), kUsage);
      return 2;
    }
  }
  for (const std::string& dir : {out, full}) {
    std::error_code ec;
    // The comma runs the call and then tests ec alone: create_directories also returns false when
    // the folder is already there, which is no error.
    if (!dir.empty() && (std::filesystem::create_directories(dir, ec), ec)) {
      std::fprintf(stderr, "screen_sheet: cannot make the folder %s: %s\n", dir.c_str(), ec.message().c_str());
      return 1;
    }
  }
  // The last argument, 0, keeps a driver already set in the environment.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  const auto& list = shots();
  // Rounds up, so a part-filled last row gets its space: 33 shots give (33 + 6) / 7 = 5 rows.
  const int rows = (static_cast<int>(list.size()) + kColumns - 1) / kColumns;
  int drawn = 0;
  const std::vector<engine::Language> languages = sheetLanguages();
  if (languages.empty()) return 1;
  for (const engine::Language& lang : languages) {
    // --only takes either the language's code or its system name.
    if (!only.empty() && only != lang.code && only != lang.systemName) continue;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kColumns * (kCellW + kGap) + kGap,
                                                        rows * (kCellH + kGap) + kGap, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 60, 48, 58));
    for (size_t k = 0; k < list.size(); ++k) {
      const Shot& s = list[k];
      // Skipping does not change k, so a drawn shot keeps its usual cell.
      if (!onlyShot.empty() && onlyShot != s.name) continue;
      ++drawn;
      Game g(lang.systemName, s.screen, textSize);
      // The first step is run before play, so the values a shot sets come after the game's
      // start-up.
      if (!g.rt->boot() || !g.rt->step()) {
        std::fprintf(stderr, "%s/%s: the game did not start\n", lang.code.c_str(), s.name);
        return 1;
      }
      s.play(g);
      engine::SoftwareCanvas canvas;
      canvas.draw(g.e());
      const std::string shot = full + "/" + lang.code + "_" + s.name + ".png";
      if (!full.empty() && !canvas.savePng(shot)) {
        std::fprintf(stderr, "screen_sheet: cannot write %s\n", shot.c_str());
        return 1;
      }
      // Shot 16 falls in column 2, row 2, so its corner is at x = 8 + 2 * 248 = 504 and y = 8 + 2
      // * 434 = 876.
      const int col = static_cast<int>(k) % kColumns, row = static_cast<int>(k) / kColumns;
      shrinkInto(canvas.surface(), sheet, kGap + col * (kCellW + kGap), kGap + row * (kCellH + kGap));
    }
    // With --shot the sheet would hold a single picture, so it is not written over the full one;
    // the picture is then kept only through --full.
    if (onlyShot.empty()) {
      const std::string path = out + "/" + lang.code + ".png";
      if (IMG_SavePNG(sheet, path.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return 1;
      }
      std::printf("%s\n", path.c_str());
    }
    SDL_FreeSurface(sheet);
  }
  // --only or --shot naming nothing drew nothing: say so rather than succeed.
  if (drawn == 0) {
    std::fprintf(stderr, "screen_sheet: no screen matches --only %s --shot %s\n", only.c_str(), onlyShot.c_str());
    return 2;
  }
  return 0;
}
