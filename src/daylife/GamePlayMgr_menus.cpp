// The play screen's popups: options, help, the language list and its confirmation, the sound
// switch, the album button and the life popup. GM.menuChk records which one holds the input.

#include <algorithm>
#include <string>

#include "core/DataManager.h"
#include "core/GM.h"
#include "core/GameSettings.h"
#include "daylife/ActionMgr.h"
#include "daylife/GamePlayMgr.h"
#include "endings/AlbumMgr.h"
#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/services/device.h"
#include "platform/services/links.h"
#include "platform/services/settings.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"
#include "presentation/FadeEffect.h"
#include "presentation/SoundMgr.h"
#include "tables/EndDBMgr.h"
#include "ads/GoogleAds.h"

namespace {
void click() { EftSoundMgr::clickSound = true; }
}  // namespace

void GamePlayMgr::declareMenus(engine::Declarer& d) {
  d.optionalRef("_optionPop", _optionPop);
  d.optionalRef("_helpPop", _helpPop);
  d.optionalRef("_langPopObj", _langPopObj);
  d.optionalRef("_languageChangePop", _languageChangePop);
  d.optionalRef("_soundOnBtnObj", _soundOnBtnObj);
  d.optionalRef("_soundOffBtnObj", _soundOffBtnObj);
  d.optionalRef("_textSizeLabel", _textSizeLabel);
  d.optionalRef("_motionLabel", _motionLabel);
  d.optionalRef("_lifeChargePop", _lifeChargePop);
  d.optionalRef("_lifeChargeSeccesPop", _lifeChargeSeccesPop);
  d.optionalRef("_lifePopTitle", _lifePopTitle);
  d.optionalRef("_lifeGainText", _lifeGainText);
  d.op("OptionPopOpen", &GamePlayMgr::OptionPopOpen);
  d.op("OptionPopClose", &GamePlayMgr::OptionPopClose);
  d.op("HelpPopOpen", &GamePlayMgr::HelpPopOpen);
  d.op("HelpPopClose", &GamePlayMgr::HelpPopClose);
  d.op("HelpPageNext", &GamePlayMgr::HelpPageNext);
  d.op("HelpPagePrev", &GamePlayMgr::HelpPagePrev);
  d.op("LangPopOpen", &GamePlayMgr::LangPopOpen);
  d.op("LaPopClose", &GamePlayMgr::LaPopClose);
  d.op("LaDetailPopClose", &GamePlayMgr::LaDetailPopClose);
  d.op("LaChangeYes", &GamePlayMgr::LaChangeYes);
  d.op("SoundOnBtn", &GamePlayMgr::SoundOnBtn);
  d.op("SoundOffBtn", &GamePlayMgr::SoundOffBtn);
  d.op("TextSizeBtn", &GamePlayMgr::TextSizeBtn);
  d.op("MotionBtn", &GamePlayMgr::MotionBtn);
  d.op("AlbumBtn", &GamePlayMgr::AlbumBtn);
  d.op("ShowLifeChargePopOpen", &GamePlayMgr::ShowLifeChargePopOpen);
  d.op("LifeChargePopClose", &GamePlayMgr::LifeChargePopClose);
  d.op("LifeChargeSuccesPopClose", &GamePlayMgr::LifeChargeSuccesPopClose);
  d.op("FreeLifeBtn", &GamePlayMgr::FreeLifeBtn);
  d.op("SupportBtn", &GamePlayMgr::SupportBtn);
  d.op("LinkPembloBtn", &GamePlayMgr::LinkPembloBtn);
  d.op("PowerMiniGame", &GamePlayMgr::PowerMiniGame);
  d.op("IntMiniGame", &GamePlayMgr::IntMiniGame);
  d.op("GamsuMiniGame", &GamePlayMgr::GamsuMiniGame);
  d.op("CharmMiniGame", &GamePlayMgr::CharmMiniGame);
  d.op("MinigameSceneTreance", &GamePlayMgr::MinigameSceneTreance);
  static const char* names[14] = {"Language_ko_Btn", "Language_en_Btn", "Language_ja_Btn", "Language_th_Btn",
                                  "Language_ru_Btn", "Language_id_Btn", "Language_pt_Btn", "Language_es_Btn",
                                  "Language_de_Btn", "Language_it_Btn", "Language_vi_Btn", "Language_fr_Btn",
                                  "Language_zn_hans_Btn", "Language_zn_hant_Btn"};
  using Fn = void (GamePlayMgr::*)();
  static const Fn fns[14] = {&GamePlayMgr::LanguageBtn1,  &GamePlayMgr::LanguageBtn2,  &GamePlayMgr::LanguageBtn3,
                             &GamePlayMgr::LanguageBtn4,  &GamePlayMgr::LanguageBtn5,  &GamePlayMgr::LanguageBtn6,
                             &GamePlayMgr::LanguageBtn7,  &GamePlayMgr::LanguageBtn8,  &GamePlayMgr::LanguageBtn9,
                             &GamePlayMgr::LanguageBtn10, &GamePlayMgr::LanguageBtn11, &GamePlayMgr::LanguageBtn12,
                             &GamePlayMgr::LanguageBtn13, &GamePlayMgr::LanguageBtn14};
  for (int i = 0; i < 14; ++i) d.op(names[i], fns[i]);
}

void GamePlayMgr::OptionPopOpen() {
  if (GM::menuChk == 0) {
    if (_textSizeLabel) _textSizeLabel->setKey(GameSettings::TextSizeKey(GameSettings::textSize()));
    if (_motionLabel) _motionLabel->setKey(GameSettings::MotionKey(GameSettings::motion()));
    engine::SetShown(_optionPop, true);
    GM::menuChk = 15;
  }
  click();
}

void GamePlayMgr::OptionPopClose() {
  engine::SetShown(_optionPop, false);
  GM::menuChk = 0;
  click();
}

// Help is read a page at a time: a heading and its few sentences, readable at the largest text
// size; the arrows turn the pages and hide at either end.
void GamePlayMgr::ShowHelpPage(int page) {
  helpPage_ = std::clamp(page, 0, kHelpPages - 1);
  if (!_helpPop) return;
  const std::string n = std::to_string(helpPage_ + 1);
  if (engine::Object* o = _helpPop->find("HelpHead"))
    if (auto* l = o->get<engine::LabelWidget>()) l->setKey("help_head_" + n);
  if (engine::Object* o = _helpPop->find("HelpText"))
    if (auto* l = o->get<engine::LabelWidget>()) l->setKey("help_page_" + n);
  if (engine::Object* o = _helpPop->find("HelpPageNo"))
    if (auto* l = o->get<engine::LabelWidget>()) l->setText(n + " / " + std::to_string(kHelpPages));
  engine::SetShown(_helpPop->find("HelpPrev"), helpPage_ > 0);
  engine::SetShown(_helpPop->find("HelpNext"), helpPage_ < kHelpPages - 1);
}

void GamePlayMgr::HelpPageNext() {
  ShowHelpPage(helpPage_ + 1);
  click();
}

void GamePlayMgr::HelpPagePrev() {
  ShowHelpPage(helpPage_ - 1);
  click();
}

void GamePlayMgr::HelpPopOpen() {
  GM::menuChk = 12;
  ShowHelpPage(0);
  engine::SetShown(_helpPop, true);
  ActionMgr::HoldBusy(helpHoldsBusy_);
  click();
}

void GamePlayMgr::HelpPopClose() {
  engine::SetShown(_helpPop, false);
  // Returns to the options and not to 0: HelpPopOpen left that popup showing underneath, and it
  // takes the input back.
  GM::menuChk = 15;
  ActionMgr::ReleaseBusy(helpHoldsBusy_);
  click();
}

void GamePlayMgr::LangPopOpen() {
  engine::SetShown(_langPopObj, true);
  GM::menuChk = 13;
  click();
}

void GamePlayMgr::LanguageBtn(int number) {
  if (GM::menuChk == 13) {
    engine::SetShown(_languageChangePop, true);
    languageBeforeChoice_ = GM::languageNum;
    GM::languageNum = number;
    GM::menuChk = 16;
    // While the player confirms, the front end may fetch what the language needs (its faces).
    if (const char* column = GM::languageColumn(number)) engine()->services().device->prepareLanguage(column);
  }
  click();
}

void GamePlayMgr::LaChangeYes() {
  engine::SetShown(_languageChangePop, false);
  languageBeforeChoice_ = 0;
  if (const char* column = GM::languageColumn(GM::languageNum)) engine::Localization::instance().setLanguage(column);
  DataManager::CheckLanguageFonts();
  GM::menuChk = 15;
  engine::SetShown(_langPopObj, false);
  click();
  DataManager::saveData = true;
}

void GamePlayMgr::LaDetailPopClose() {
  engine::SetShown(_languageChangePop, false);
  // No means no: the number chosen a moment ago must not be saved and applied on the next run.
  if (languageBeforeChoice_ != 0) GM::languageNum = languageBeforeChoice_;
  languageBeforeChoice_ = 0;
  // The list is still open behind the confirmation, so the input goes back to it and another
  // language can be picked.
  GM::menuChk = 13;
  click();
}

void GamePlayMgr::LaPopClose() {
  engine::SetShown(_langPopObj, false);
  // The confirmation lies over the list and may still be open, so both are hidden together.
  engine::SetShown(_languageChangePop, false);
  GM::menuChk = 15;
  click();
}

void GamePlayMgr::SoundOnBtn() {
  // What was asked for while sound was off is dropped: the music of where the creature is now
  // plays, with this button's click, and nothing else.
  if (!GM::soundOnChk) {
    SoundMgr::DropRequests();
    EftSoundMgr::DropRequests();
  }
  GM::soundOnChk = true;
  SoundMgr::ingameBgmOn = true;
  engine::SetShown(_soundOffBtnObj, false);
  engine::SetShown(_soundOnBtnObj, true);
  click();
  DataManager::saveData = true;
}

void GamePlayMgr::SoundOffBtn() {
  GM::soundOnChk = false;
  SoundMgr::bgmStop = true;
  engine::SetShown(_soundOffBtnObj, true);
  engine::SetShown(_soundOnBtnObj, false);
  DataManager::saveData = true;
}

void GamePlayMgr::TextSizeBtn() {
  // Applies at once: every label of every screen follows the one scale.
  const GameSettings::TextSize next = GameSettings::Next(GameSettings::textSize());
  GameSettings::SetTextSize(engine()->services().prefs, next);
  if (_textSizeLabel) _textSizeLabel->setKey(GameSettings::TextSizeKey(next));
  click();
}

void GamePlayMgr::MotionBtn() {
  // Applies at once: what moves on the screen moves less from the next frame on.
  const GameSettings::Motion next = GameSettings::Next(GameSettings::motion());
  const engine::Device* device = engine()->services().device;
  GameSettings::SetMotion(engine()->services().prefs, next, device && device->prefersReducedMotion());
  if (_motionLabel) _motionLabel->setKey(GameSettings::MotionKey(next));
  click();
}

void GamePlayMgr::AlbumBtn() {
  if (GM::menuChk == 0) {
    AlbumMgr::albumOpenChk = true;
    GM::menuChk = 11;
    // Asks for the endings table again, as start() does when the screen opens.
    EndDBMgr::loadData = true;
  }
  click();
}

// Serves both the refused action, from update(), and the life counter's button; only the title
// differs. It leaves menuChk alone, so LifeChargePopClose has nothing to give back.
void GamePlayMgr::ShowLifePop(const char* titleKey) {
  if (_lifePopTitle) _lifePopTitle->setKey(titleKey);
  engine::SetShown(_lifeChargePop, true);
}

void GamePlayMgr::ShowLifeChargePopOpen() {
  // The life counter's button: the player may have plenty, so the title does not say "not enough".
  if (GM::menuChk == 0) ShowLifePop("life_pop_more_title");
  click();
}

// After a video paid: the life popup shows what it gave ("+5 life") until the player closes it.
void GamePlayMgr::ShowLifeChargeSucces() {
  // Without the success part there is nothing to report on, and the life popup is left as it was.
  if (!_lifeChargeSeccesPop) return;
  if (_lifeGainText)
    _lifeGainText->setText(engine::Localization::instance().format("life_gain", GoogleAds::kFreeLifePoints));
  // The success part is shown together with the life popup, which may have been closed by the time
  // the reward arrives.
  engine::SetShown(_lifeChargePop, true);
  engine::SetShown(_lifeChargeSeccesPop, true);
  if (auto* pop = _lifeChargeSeccesPop->get<engine::TweenWidget>()) {
    pop->ResetToBeginning();
    pop->PlayForward();
  }
}

void GamePlayMgr::LifeChargePopClose() {
  engine::SetShown(_lifeChargePop, false);
  click();
}

void GamePlayMgr::LifeChargeSuccesPopClose() {
  engine::SetShown(_lifeChargePop, false);
  engine::SetShown(_lifeChargeSeccesPop, false);
  GM::menuChk = 0;
  click();
}

// Exactly one of the two faces is shown. start() calls this so that the switch matches the setting
// before the player touches it.
void GamePlayMgr::SyncSoundSwitch() {
  engine::SetShown(_soundOnBtnObj, GM::soundOnChk);
  engine::SetShown(_soundOffBtnObj, !GM::soundOnChk);
}

std::string GamePlayMgr::EscapeURL(const std::string& url) { return engine::percentEncode(url); }

void GamePlayMgr::SupportBtn() {
  const std::string address = engine::Settings::get("supportMail");
  const std::string subject = "Bramkit2 Bug Report / etc";
  auto* device = engine()->services().device;
  // The line breaks and spaces are written plainly here and become valid in the link only through
  // EscapeURL below, which turns "Bug Report" into "Bug%20Report".
  const std::string body = "Please fill in the information here.\n\n\n\n________\n\nDevice Model : " +
                           device->deviceModel() + "\n\nDevice OS : " + device->operatingSystem() +
                           "\n\nGame Version : " + GM::verInfo + "\n\n________";
  // The address is escaped too (its '@' kept): a setting with spaces, line breaks or "?cc=" must
  // not reach the mail program as further recipients or header lines.
  device->openUrl("mailto:" + engine::percentEncode(address, "@") + "?subject=" + EscapeURL(subject) +
                  "&body=" + EscapeURL(body));
  click();
}

void GamePlayMgr::LinkPembloBtn() {
  // The store's app-details page of the sister app.
  engine()->services().device->openUrl("https://play.google.com/store/apps/details?id=" +
                                       EscapeURL(engine::Settings::get("sisterAppId")));
}

// Only requests the video. The gain is shown later, when lifeChargeSuccesChk is raised and
// update() calls ShowLifeChargeSucces.
void GamePlayMgr::FreeLifeBtn() {
  GoogleAds::AdsNum = 1;
  GoogleAds::googleRewardVideoShow = true;
  click();
}

// Stores the chosen game, starts the fade to black and changes the screen 1.5 seconds later, which
// gives the fade time to show. The delayed call goes by name, so the string must match the op in
// declareMenus.
void GamePlayMgr::EnterMiniGame(int number) {
  GM::minigameNumChk = number;
  FadeEffect::fadeOut_black = true;
  Invoke("MinigameSceneTreance", 1.5f);
  click();
}

// The numbers follow the order power, int, gamsu, charm, and reach the next screen through
// GM::minigameNumChk.
void GamePlayMgr::PowerMiniGame() { EnterMiniGame(1); }
void GamePlayMgr::IntMiniGame() { EnterMiniGame(2); }
void GamePlayMgr::GamsuMiniGame() { EnterMiniGame(3); }
void GamePlayMgr::CharmMiniGame() { EnterMiniGame(4); }

// Runs after EnterMiniGame's delay; minigameNumChk has to be set by then.
void GamePlayMgr::MinigameSceneTreance() { engine()->LoadScreen(6); }
