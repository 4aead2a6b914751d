#include "core/TitleTrance.h"

#include "core/GM.h"
#include "platform/engine/engine.h"
#include "platform/games/games_service.h"
#include "platform/services/device.h"
#include "platform/services/links.h"
#include "platform/services/devlog.h"
#include "platform/services/settings.h"
#include "platform/ui/widgets.h"
#include "presentation/SoundMgr.h"

REGISTER_COMPONENT(TitleTrance)

void TitleTrance::declare(engine::Declarer& d) {
  d.ref("_bg1", _bg1);
  d.ref("_part2", _part2);
  d.ref("_title", _title);
  d.ref("_verInfo", _verInfo);
  d.op("Title", &TitleTrance::Title);
  d.op("NextScene", &TitleTrance::NextScene);
  d.op("LinkBtn", &TitleTrance::LinkBtn);
}

void TitleTrance::start() {
  SoundMgr::titleBgmOn = true;
  _verInfo->setText(GM::verInfo);
  engine::SetShown(_bg1, true);
  // The Korean title has its own lettering and an extra part of the art.
  const bool korean = GM::languageNum == 1;
  engine::SetShown(_part2, korean);
  _title->setSpriteName(korean ? "title_kr" : "title_en");
  _title->MakePixelPerfect();
  SignIn();
}

void TitleTrance::SignIn() {
  engine::GamesService* games = engine()->services().games;
  if (!games) {
    engine::devLog(" - Social:SingIn= False");
    return;
  }
  games->initialize();
  games->activate();
  // The answer may come after this screen is gone: it only writes to the log.
  games->authenticate([](bool signedIn) { engine::devLog(std::string(" - Social:SingIn= ") + (signedIn ? "True" : "False")); });
}

void TitleTrance::Title() {
  if (btn1Chk) return;
  btn1Chk = true;
  Invoke("NextScene", 1.0f);
}

void TitleTrance::NextScene() { engine()->LoadScreen(GM::firstChk ? 4 : 2); }

std::string TitleTrance::StoreLink(const std::string& packageId) {
  if (packageId.empty()) return {};
  // Package identifiers are letters, digits, '.' and '_'; anything else is escaped so that a
  // broken setting cannot change the link's meaning.
  const std::string id = engine::percentEncode(packageId);
  return "https://play.google.com/store/apps/details?id=" + id;
}

void TitleTrance::LinkBtn() {
  const std::string link = StoreLink(engine::Settings::get("partnerAppId"));
  if (link.empty()) {
    engine::devLog("title: no partner app identifier, the store link stays closed");
    return;
  }
  engine()->services().device->openUrl(link);
}
