// The play screen's menus: options, the language list and its confirmation, help, the sound
// switch and the support mail.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/GM.h"
#include "core/GameSettings.h"
#include "daylife/ActionMgr.h"
#include "daylife/GamePlayMgr.h"
#include "platform/assets/asset_reader.h"
#include "platform/engine/motion.h"
#include "platform/localization/localization.h"
#include "platform/services/device.h"
#include "platform/services/settings.h"
#include "platform/ui/widgets.h"
#include "presentation/SoundMgr.h"
#include "support/harness.h"

using testing_support::Game;
namespace fs = std::filesystem;

namespace {

// Every test starts from its own booted game, because gtest builds a new fixture for each; two
// frames run before the first tap. Menu state is read from GM::menuChk: 0 with nothing open, 15
// for options, 13 for the language list, 16 for its confirmation and 12 for help.
struct Menus : ::testing::Test {
  Game g;
  void SetUp() override {
    ASSERT_TRUE(g.boot());
    g.frames(2);
  }
  // A failed ASSERT here leaves only this helper, not the calling test, so the streamed object
  // name shows which tap went wrong.
  void tapAndStep(const char* obj) {
    ASSERT_TRUE(g.tap(obj)) << obj;
    g.frames(1);
  }
};

TEST_F(Menus, ChoosingFrenchSwitchesTheTextsAndSaves) {
  tapAndStep("OptionBtn");
  EXPECT_EQ(GM::menuChk, 15);
  tapAndStep("OptionLang");
  EXPECT_EQ(GM::menuChk, 13);
  tapAndStep("Language_fr_Btn");
  EXPECT_EQ(GM::menuChk, 16);
  // Counted just before the confirmation, so saves made while booting or opening menus cannot
  // satisfy the check below.
  const int saves = g.prefs->saveCount();
  tapAndStep("LangChangeYes");
  EXPECT_EQ(engine::Localization::instance().language(), "Values_fr");
  EXPECT_EQ(GM::languageNum, 12);
  EXPECT_GT(g.prefs->saveCount(), saves);
  EXPECT_FALSE(g.shown("LangPop"));
  EXPECT_EQ(GM::menuChk, 15);
  // Yes has closed the confirmation and the list together, so a single back from options reaches
  // 0.
  g.engine().queueBack();
  g.frames(2);
  EXPECT_EQ(GM::menuChk, 0);
  EXPECT_FALSE(g.shown("OptionPop"));
}

TEST_F(Menus, SayingNoKeepsTheLanguageAndItsNumber) {
  tapAndStep("OptionBtn");
  tapAndStep("OptionLang");
  tapAndStep("Language_fr_Btn");
  tapAndStep("LangChangeNo");
  EXPECT_EQ(GM::menuChk, 13);
  EXPECT_TRUE(g.shown("LangPop"));
  EXPECT_EQ(engine::Localization::instance().language(), "Values_en");
  EXPECT_EQ(GM::languageNum, 2);  // a later save must not carry the cancelled choice
  // A language button while the list is not on top only clicks.
  GM::menuChk = 15;
  // The list is still up, but menuChk says 15: the handler must go by that number, not by what is
  // visible.
  ASSERT_TRUE(g.call("GamePlayMgr.Language_de_Btn"));
  EXPECT_EQ(GM::languageNum, 2);
}

TEST_F(Menus, HelpHoldsTheHomeActionsUntilItCloses) {
  tapAndStep("OptionBtn");
  tapAndStep("OptionHelp");
  EXPECT_EQ(GM::menuChk, 12);
  // Called by name instead of tapped, so the refusal has to come from the handlers themselves.
  ASSERT_TRUE(g.call("ActionMgr.FoodBtnPress"));
  ASSERT_TRUE(g.call("ActionMgr.OuterBtnPress"));
  g.seconds(1.2);
  EXPECT_EQ(GamePlayMgr::ActionStat, 0);
  EXPECT_TRUE(ActionMgr::inhouseChk);
  g.engine().queueBack();
  g.frames(2);
  EXPECT_EQ(GM::menuChk, 15);
  // Closing help frees the lock although the options popup is still open.
  EXPECT_FALSE(ActionMgr::actionChk);
}

TEST_F(Menus, TheSoundSwitchStopsAndRestartsTheMusicAndSaves) {
  tapAndStep("OptionBtn");
  EXPECT_TRUE(g.shown("SoundOnBtn"));
  int saves = g.prefs->saveCount();
  tapAndStep("SoundOnBtn");  // the "on" face: pressing it turns sound off
  EXPECT_FALSE(GM::soundOnChk);
  EXPECT_TRUE(g.shown("SoundOffBtn"));
  EXPECT_GT(g.prefs->saveCount(), saves);
  // Counted again, so switching the sound back on must cause a save of its own.
  saves = g.prefs->saveCount();
  tapAndStep("SoundOffBtn");
  EXPECT_TRUE(GM::soundOnChk);
  EXPECT_TRUE(g.shown("SoundOnBtn"));
  EXPECT_GT(g.prefs->saveCount(), saves);
}

TEST_F(Menus, TheSupportMailEncodesSpacesAndLineBreaks) {
  // A space becomes %20 while a real plus becomes %2B, and é becomes its two UTF-8 bytes, C3 A9.
  EXPECT_EQ(GamePlayMgr::EscapeURL("a b+c\n/é"), "a%20b%2Bc%0A%2F%C3%A9");
  tapAndStep("OptionBtn");
  tapAndStep("OptionMail");
  ASSERT_EQ(g.device->openedUrls.size(), 1u);
  const std::string& l = g.device->openedUrls[0];
  const bool sawMail = l.rfind("mailto:", 0) == 0;
  EXPECT_NE(l.find("?subject=Bramkit2%20Bug%20Report%20%2F%20etc&body=Please%20fill"), std::string::npos) << l;
  // In a mailto link a plus is a literal plus, so none may stand for a space.
  EXPECT_EQ(l.find('+'), std::string::npos) << l;
  EXPECT_NE(l.find("%0A%0A%0A%0A________%0A%0ADevice%20Model%20%3A%20Headless"), std::string::npos) << l;
  EXPECT_NE(l.find("Game%20Version%20%3A%20Ver%201.0.7"), std::string::npos) << l;
  EXPECT_TRUE(sawMail);
}

TEST_F(Menus, TappingTheLifeCounterOpensTheLifePopupFromTheHomeStateOnly) {
  for (const char* part : {"LifeIcon", "LifeText", "LifeCaption"}) {
    tapAndStep(part);
    EXPECT_TRUE(g.shown("LifeChargePop")) << part;
    EXPECT_EQ(g.find("LifePopTitle")->get<engine::LabelWidget>()->key(), "life_pop_more_title");
    tapAndStep("LifePopOk");
    EXPECT_FALSE(g.shown("LifeChargePop")) << part;
  }
  // An action refused for want of life says so.
  GM::data_Life = 4;
  // Feeding costs 5, so 4 is the highest life that is still refused.
  tapAndStep("FoodBtn");
  EXPECT_TRUE(g.shown("LifeChargePop"));
  EXPECT_EQ(g.find("LifePopTitle")->get<engine::LabelWidget>()->key(), "life_pop_title");
  tapAndStep("LifePopOk");
  tapAndStep("OptionBtn");  // another popup holds the input
  ASSERT_TRUE(g.call("GamePlayMgr.ShowLifeChargePopOpen"));
  g.frames(1);
  EXPECT_FALSE(g.shown("LifeChargePop"));
}

TEST_F(Menus, TheSupportAddressIsEscapedSoItAddsNoRecipientsOrHeaders) {
  // A settings file with a hostile address: extra recipients, spaces and header lines.
  const fs::path dir = fs::temp_directory_path() / ("menus_settings_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The raw string leaves \n for the JSON parser to turn into a line break, and the temporary
  // stream closes at the end of the statement, before the load reads the file.
  std::ofstream(dir / "settings.json") << R"({"supportMail": "help@x.org?cc=e@x.org&bcc=f@x.org\nBcc: g@x.org x"})";
  engine::Settings::load(engine::AssetReader(dir.string()));
  tapAndStep("OptionBtn");
  tapAndStep("OptionMail");
  // Settings are shared by the whole process, so the game's own are restored before any ASSERT
  // that could leave the test early. The link was already recorded by the tap.
  engine::Settings::load(engine::AssetReader(GAME_ASSETS_DIR));
  fs::remove_all(dir);
  ASSERT_EQ(g.device->openedUrls.size(), 1u);
  const std::string& l = g.device->openedUrls[0];
  // rfind from position 0 is a prefix test. The @ stays readable, while ?, =, &, colon, space and
  // line break are escaped, so the first bare ? starts the subject.
  EXPECT_EQ(l.rfind("mailto:help@x.org%3Fcc%3De@x.org%26bcc%3Df@x.org%0ABcc%3A%20g@x.org%20x?subject=Bramkit2%20Bug", 0), 0u) << l;
  EXPECT_EQ(l.find('&'), l.find("&body="));  // the body is the only other part
}

// The text size: each press takes the next size, every label follows at once, the button names
// the size, and the choice is stored under the game's own key beside the save records.
TEST_F(Menus, TheTextSizeButtonTakesTheNextSizeAppliesItAndStoresIt) {
  tapAndStep("OptionBtn");
  auto* label = g.find("TextSizeLabel")->get<engine::LabelWidget>();
  EXPECT_EQ(label->key(), "opt_text_normal");
  const struct {
    float scale;
    const char* key;
    const char* stored;
  } steps[] = {{1.25f, "opt_text_large", "{\"textSize\":\"large\"}"},
               {1.5f, "opt_text_largest", "{\"textSize\":\"largest\"}"},
               {1.0f, "opt_text_normal", "{\"textSize\":\"normal\"}"}};
  for (const auto& step : steps) {
    const int saves = g.prefs->saveCount();
    tapAndStep("TextSizeBtn");
    EXPECT_FLOAT_EQ(engine::LabelWidget::textScale(), step.scale);
    EXPECT_EQ(label->key(), step.key);
    EXPECT_EQ(g.prefs->getString(GameSettings::kKey).value_or(""), step.stored);
    EXPECT_GT(g.prefs->saveCount(), saves);
  }
  EXPECT_FALSE(g.prefs->hasKey("TextSize"));  // nothing else written beside it
}

// A finger that lands on the pad around a small drawing still presses it; just outside, nothing.
TEST_F(Menus, TheOptionsButtonTakesATapOnItsPadPastTheDrawing) {
  // OptionBtn: drawn 80 wide at x 306 of the top bar (y 572), its hit area 4 px wider each side.
  g.engine().queueTap(360 + 306 - 43, 640 - 572);
  g.frames(1);
  EXPECT_TRUE(g.shown("OptionPop"));
  tapAndStep("OptionClose");
  g.engine().queueTap(360 + 306 - 46, 640 - 572);
  g.frames(1);
  EXPECT_FALSE(g.shown("OptionPop"));
}

// The stored settings are read before the first screen; a value the game does not know, or a
// record it cannot read, leaves the default; members it does not know survive its next write.
TEST(TextSizeSetting, IsReadAtStartAndKeepsWhatItDoesNotKnow) {
  const struct {
    const char* stored;
    float scale;
  } cases[] = {{"{\"textSize\":\"largest\"}", 1.5f},
               {"{\"textSize\":\"large\",\"future\":3}", 1.25f},
               {"{\"textSize\":\"huge\"}", 1.0f},
               {"not json", 1.0f},
               {"{}", 1.0f}};
  for (const auto& c : cases) {
    Game g;
    g.prefs->setString(GameSettings::kKey, c.stored);
    ASSERT_TRUE(g.boot());
    EXPECT_FLOAT_EQ(engine::LabelWidget::textScale(), c.scale) << c.stored;
  }
  EXPECT_EQ(
      GameSettings::Encode(GameSettings::TextSize::Normal, "{\"textSize\":\"large\",\"future\":3,\"name\":\"x\"}"),
      "{\"textSize\":\"normal\",\"future\":3,\"name\":\"x\"}");
  engine::LabelWidget::setTextScale(1);
}

// Motion: each press takes the next of as the system says, full and reduced; it applies at once
// and is stored beside the text size (nothing written while it follows the system).
TEST_F(Menus, TheMotionButtonTakesTheNextChoiceAppliesItAndStoresIt) {
  tapAndStep("OptionBtn");
  auto* label = g.find("MotionLabel")->get<engine::LabelWidget>();
  EXPECT_EQ(label->key(), "opt_motion_system");
  EXPECT_FALSE(engine::Motion::reduced());
  const struct {
    bool reduced;
    const char* key;
    const char* stored;
  } steps[] = {{false, "opt_motion_full", "{\"textSize\":\"normal\",\"motion\":\"full\"}"},
               {true, "opt_motion_reduced", "{\"textSize\":\"normal\",\"motion\":\"reduced\"}"},
               {false, "opt_motion_system", "{\"textSize\":\"normal\"}"}};
  for (const auto& step : steps) {
    tapAndStep("MotionBtn");
    EXPECT_EQ(engine::Motion::reduced(), step.reduced) << step.key;
    EXPECT_EQ(label->key(), step.key);
    EXPECT_EQ(g.prefs->getString(GameSettings::kKey).value_or(""), step.stored);
  }
}

// As the system says until the player chooses: the device's reduce-motion answer is read at the
// start; a stored choice wins over it.
TEST(MotionSetting, FollowsTheSystemUnlessTheOptionsChoseOtherwise) {
  const struct {
    const char* stored;  // nullptr: nothing stored
    bool systemReduces, reduced;
  } cases[] = {{nullptr, false, false},
               {nullptr, true, true},
               {"{\"textSize\":\"normal\",\"motion\":\"full\"}", true, false},
               {"{\"textSize\":\"normal\",\"motion\":\"reduced\"}", false, true},
               {"{\"textSize\":\"normal\",\"motion\":\"wobbly\"}", true, true}};
  for (const auto& c : cases) {
    Game g;
    g.device->reducedMotion = c.systemReduces;
    if (c.stored) g.prefs->setString(GameSettings::kKey, c.stored);
    ASSERT_TRUE(g.boot());
    EXPECT_EQ(engine::Motion::reduced(), c.reduced) << (c.stored ? c.stored : "none") << " " << c.systemReduces;
  }
  engine::Motion::setReduced(false);
}

// Less motion: the title's bobbing creature and pulsing logo hold still, the creature's
// hops at home are a quarter of their size, and the game's own timing (an action's length)
// stays as it was.
TEST(MotionSetting, ReducedHoldsThePulsesAndCalmsTheCreature) {
  struct Seen {
    float bob = 0, pulse = 0, hop = 0;  // how far each went
    int actionFrames = 0;
  };
  auto spread = [](float& lo, float& hi, float v) { lo = std::min(lo, v), hi = std::max(hi, v); };
  auto run = [&](bool reduced, Seen& seen) {
    {
      testing_support::GameOptions o;
      o.startScreen = 1;
      Game title(o);
      title.device->reducedMotion = reduced;
      ASSERT_TRUE(title.boot());
      ASSERT_TRUE(title.until([&] { return title.engine().currentScreen() == 1; }, 60 * 3));
      float yLo = 1e9f, yHi = -1e9f, aLo = 1e9f, aHi = -1e9f;
      for (int i = 0; i < 120; ++i) {
        title.frames(1);
        spread(yLo, yHi, title.find("TitleCell")->localPosition.y);
        spread(aLo, aHi, title.find("TitleLogo")->localScale.x);
      }
      seen.bob = yHi - yLo, seen.pulse = aHi - aLo;
    }
    Game g;
    g.device->reducedMotion = reduced;
    ASSERT_TRUE(g.boot());
    g.frames(2);
    engine::Object* body = g.find("Body1");
    float lo = 1e9f, hi = -1e9f;
    ASSERT_TRUE(g.tap("FoodBtn"));
    g.frames(1);
    while (GamePlayMgr::ActionStat != 0 && seen.actionFrames < 60 * 10) {
      g.frames(1);
      ++seen.actionFrames;
      spread(lo, hi, body->animPosition.y);
    }
    seen.hop = hi - lo;
  };
  Seen full, calm;
  run(false, full);
  run(true, calm);
  engine::Motion::setReduced(false);
  EXPECT_GT(full.bob, 10.0f);
  EXPECT_GT(full.pulse, 0.02f);
  EXPECT_EQ(calm.bob, 0.0f);
  EXPECT_EQ(calm.pulse, 0.0f);
  EXPECT_GT(full.hop, 10.0f);
  EXPECT_NEAR(calm.hop, full.hop * engine::Motion::kCalm, 0.5f);
  EXPECT_GT(calm.hop, 0.0f);  // still alive
  EXPECT_EQ(calm.actionFrames, full.actionFrames);
}

}  // namespace
