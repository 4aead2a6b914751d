#include "daylife/MoveGameMenu.h"

#include <utility>

#include "core/DataManager.h"
#include "core/GM.h"
#include "core/GameTransfer.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/localization/localization.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"
#include "platform/services/devlog.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"

REGISTER_COMPONENT(MoveGameMenu)
REGISTER_CLASS_FIELDS(MoveGameMenu, CLASS_FIELD(MoveGameMenu, closeChk), CLASS_FIELD(MoveGameMenu, shownCode))

namespace {

void click() { EftSoundMgr::clickSound = true; }

std::string summaryText(const char* key, const GameTransfer::Summary& s) {
  return engine::Localization::instance().format(
      key, s.generation,
      {{"gen", std::to_string(s.generation)}, {"day", std::to_string(s.day)},
       {"endings", std::to_string(s.endingsSeen)}, {"items", std::to_string(s.itemsOwned)}});
}

// The code on two lines, broken at the dash after the middle group, so it shows large.
std::string TwoLines(const std::string& code) {
  const size_t groups = (code.size() + 1) / 5;
  if (groups < 2) return code;
  const size_t cut = ((groups + 1) / 2) * 5 - 1;
  return cut < code.size() ? code.substr(0, cut) + "\n" + code.substr(cut + 1) : code;
}

}  // namespace

void MoveGameMenu::declare(engine::Declarer& d) {
  d.optionalRef("_movePop", _movePop);
  d.optionalRef("_codeText", _codeText);
  d.optionalRef("_copyLabel", _copyLabel);
  d.optionalRef("_message", _message);
  d.optionalRef("_thisGame", _thisGame);
  d.optionalRef("_codeGame", _codeGame);
  d.optionalRef("_replaceBtn", _replaceBtn);
  d.op("Open", &MoveGameMenu::Open);
  d.op("Close", &MoveGameMenu::Close);
  d.op("Copy", &MoveGameMenu::Copy);
  d.op("Paste", &MoveGameMenu::Paste);
  d.op("Replace", &MoveGameMenu::Replace);
}

void MoveGameMenu::start() {
  closeChk = false;
  // A game started with a code (the page's address a QR code opened) offers it here at once,
  // shown beside this game and taken only if the player confirms.
  engine::Device* device = engine()->services().device;
  offered_ = device ? device->takeOfferedCode() : std::string();
}

void MoveGameMenu::update() {
  // After every component of the screen has started, so the game here shows as it is.
  if (!offered_.empty()) {
    const std::string code = std::exchange(offered_, std::string());
    Open();
    Check(code);
  }
  if (engine::TakeRequest(closeChk)) Close();
}

void MoveGameMenu::Open() {
  const engine::Clock* clock = engine()->services().clock;
  const engine::DateTime now = clock ? clock->utcNow() : engine::DateTime::minValue();
  shownCode = engine::encodeTransferCode(GameTransfer::Current(now));
  pending_.reset();
  if (_codeText) _codeText->setText(TwoLines(shownCode));
  if (_copyLabel) _copyLabel->setKey("move_copy");
  if (_message) _message->setKey("move_import_text");
  if (_thisGame) _thisGame->setText("");
  if (_codeGame) _codeGame->setText("");
  engine::SetShown(_replaceBtn, false);
  engine::SetShown(_movePop, true);
  if (engine::Device* device = engine()->services().device) device->awaitPaste(true);
  if (GM::menuChk != kMenu) menuBefore_ = GM::menuChk;
  GM::menuChk = kMenu;
  click();
}

void MoveGameMenu::Close() {
  pending_.reset();
  engine::SetShown(_movePop, false);
  if (engine::Device* device = engine()->services().device) device->awaitPaste(false);
  GM::menuChk = menuBefore_;  // back to the options below, or to the play screen
  click();
}

void MoveGameMenu::Copy() {
  if (engine::Device* device = engine()->services().device) device->setClipboard(shownCode);
  if (_copyLabel) _copyLabel->setKey("move_copied");
  click();
}

void MoveGameMenu::Paste() {
  engine::Device* device = engine()->services().device;
  Check(device ? device->clipboard() : std::string());
  click();
}

void MoveGameMenu::Check(const std::string& text) {
  auto r = engine::decodeTransferCode(text);
  if (!r.ok()) {
    // Nothing changes: the message says what is wrong, the game here stays.
    engine::devLog(std::string("transfer code refused: ") + r.detail);
    pending_.reset();
    if (_message) _message->setKey(engine::transferMessageKey(r.error));
    if (_thisGame) _thisGame->setText("");
    if (_codeGame) _codeGame->setText("");
    engine::SetShown(_replaceBtn, false);
    return;
  }
  pending_ = std::move(r.game);
  const engine::Clock* clock = engine()->services().clock;
  const engine::TransferGame here = GameTransfer::Current(clock ? clock->utcNow() : engine::DateTime::minValue());
  if (_message) _message->setText("");
  if (_thisGame) _thisGame->setText(summaryText("move_this_game", GameTransfer::Summarize(here)));
  if (_codeGame) _codeGame->setText(summaryText("move_code_game", GameTransfer::Summarize(*pending_)));
  engine::SetShown(_replaceBtn, true);
}

void MoveGameMenu::Replace() {
  if (!pending_) return;
  GameTransfer::Replace(engine()->services().prefs, *pending_);
  pending_.reset();
  click();
  // The play screen starts again from the game taken in (its day, stats and room), and the
  // player is told that the game before is kept.
  GM::menuChk = 0;
  DataManager::TellPlayer("move_done");
  if (engine::Device* device = engine()->services().device) device->awaitPaste(false);
  engine()->LoadScreen(4);
}
