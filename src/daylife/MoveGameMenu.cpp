#include "daylife/MoveGameMenu.h"

#include <algorithm>
#include <cctype>
#include <cstring>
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
#include "platform/ui/qr_code.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"

REGISTER_COMPONENT(MoveGameMenu)
REGISTER_CLASS_FIELDS(MoveGameMenu, CLASS_FIELD(MoveGameMenu, closeChk), CLASS_FIELD(MoveGameMenu, shownCode),
                      CLASS_FIELD(MoveGameMenu, shownAddress))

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

// Typed characters as the code is written: groups of 4 joined by dashes, six groups a line.
std::string Grouped(const std::string& chars) {
  std::string out;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (i > 0 && i % 24 == 0) out += '\n';
    else if (i > 0 && i % 4 == 0) out += '-';
    out += chars[i];
  }
  return out;
}

// A character of a code as a person may type it: lower case, and Crockford's look-alikes
// (O for 0, I and L for 1); 0 when no code has it.
char CodeChar(char c) {
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (c == 'O') return '0';
  if (c == 'I' || c == 'L') return '1';
  return c != 0 && std::strchr(MoveGameMenu::kKeys, c) ? c : 0;
}

}  // namespace

void MoveGameMenu::declare(engine::Declarer& d) {
  d.optionalRef("_movePop", _movePop);
  d.optionalRef("_exportView", _exportView);
  d.optionalRef("_importView", _importView);
  d.optionalRef("_keypad", _keypad);
  d.optionalRef("_compareView", _compareView);
  d.optionalRef("_codeText", _codeText);
  d.optionalRef("_copyLabel", _copyLabel);
  d.optionalRef("_qrPicture", _qrPicture);
  d.optionalRef("_typedText", _typedText);
  d.optionalRef("_message", _message);
  d.optionalRef("_thisGame", _thisGame);
  d.optionalRef("_codeGame", _codeGame);
  d.op("Open", &MoveGameMenu::Open);
  d.op("Close", &MoveGameMenu::Close);
  d.op("Copy", &MoveGameMenu::Copy);
  d.op("Enter", &MoveGameMenu::Enter);
  d.op("Back", &MoveGameMenu::Back);
  d.op("Paste", &MoveGameMenu::Paste);
  d.op("Erase", &MoveGameMenu::Erase);
  d.op("CheckTyped", &MoveGameMenu::CheckTyped);
  d.op("Replace", &MoveGameMenu::Replace);
  // One operation a key: Key_0 … Key_Z.
  for (const char* k = kKeys; *k; ++k) d.op(std::string("Key_") + *k, &MoveGameMenu::Type, *k);
}

void MoveGameMenu::start() {
  closeChk = false;
  if (_qrPicture) qrSide_ = std::min(_qrPicture->width, _qrPicture->height);
  // A game started with a code (the page's address a QR code opened) offers it here at once,
  // shown beside this game and taken only if the player confirms.
  engine::Device* device = engine()->services().device;
  offered_ = device ? device->takeOfferedCode() : std::string();
}

void MoveGameMenu::onDestroy() {
  if (!qrName_.empty()) engine::SpriteAtlas::instance().forgetMade(qrName_);
  if (view_ != View::Closed)
    if (engine::Device* device = engine()->services().device) device->acceptTyping(false);
}

void MoveGameMenu::update() {
  // After every component of the screen has started, so the game here shows as it is.
  if (!offered_.empty()) {
    const std::string code = std::exchange(offered_, std::string());
    Open();
    Check(code);
  }
  if (view_ == View::Import && _keypad) {
    // The keyboard, while the keypad shows: each character a tap on its key, Backspace on
    // "Delete", Enter on "Check", so that typing plays, sounds and is recorded as the keypad is.
    for (char c : engine()->typed()) {
      const char k = c == '\b' || c == '\n' ? c : CodeChar(c);
      if (!k) continue;
      const std::string name = k == '\b' ? "MoveErase" : k == '\n' ? "MoveCheck" : std::string("MoveKey_") + k;
      if (engine::Object* key = _keypad->find(name)) engine()->queueTapObject(key);
    }
  }
  if (engine::TakeRequest(closeChk)) Close();
}

void MoveGameMenu::show(View v) {
  view_ = v;
  engine::SetShown(_exportView, v == View::Export);
  engine::SetShown(_importView, v == View::Import || v == View::Compare);
  engine::SetShown(_keypad, v == View::Import);
  engine::SetShown(_compareView, v == View::Compare);
  engine::SetShown(_movePop, v != View::Closed);
  if (engine::Device* device = engine()->services().device) {
    device->acceptTyping(v == View::Import);
    device->awaitPaste(v == View::Import);
  }
}

void MoveGameMenu::showTyped() {
  if (_typedText) _typedText->setText(Grouped(typed_));
}

void MoveGameMenu::makeQr() {
  // The web game's address with the code after #code=: a phone's camera opens the game there
  // with the code offered.
  engine::Device* device = engine()->services().device;
  std::string address = device ? device->gameAddress() : engine::Device::builtGameAddress();
  address = address.substr(0, address.find('#'));
  shownAddress = address + "#code=" + shownCode;
  if (!_qrPicture) return;
  engine::SpriteAtlas& atlas = engine::SpriteAtlas::instance();
  if (!qrName_.empty()) atlas.forgetMade(qrName_);
  const auto qr = engine::makeQrCode(shownAddress);
  if (!qr) {
    engine::devLog("no QR code for " + shownAddress);
    qrName_.clear();
    _qrPicture->setSpriteName("");
    return;
  }
  int side = 0;
  std::vector<uint32_t> pixels = engine::qrPixels(*qr, side);
  // A new name for each code: a cached drawing of the popup sees the change.
  static int made = 0;
  qrName_ = "made_move_qr_" + std::to_string(++made);
  atlas.setMade(qrName_, std::move(pixels), side, side, true);
  _qrPicture->setSpriteName(qrName_);
  // Whole canvas pixels a module, as large as the layout's box allows.
  const float perModule = std::max(1.0f, static_cast<float>(static_cast<int>(qrSide_ / static_cast<float>(side))));
  _qrPicture->width = _qrPicture->height = perModule * static_cast<float>(side);
}

void MoveGameMenu::Open() {
  const engine::Clock* clock = engine()->services().clock;
  const engine::DateTime now = clock ? clock->utcNow() : engine::DateTime::minValue();
  shownCode = engine::encodeTransferCode(GameTransfer::Current(now));
  pending_.reset();
  typed_.clear();
  showTyped();
  if (_codeText) _codeText->setText(TwoLines(shownCode));
  if (_copyLabel) _copyLabel->setKey("move_copy");
  if (_message) _message->setKey("move_import_text");
  if (_thisGame) _thisGame->setText("");
  if (_codeGame) _codeGame->setText("");
  makeQr();
  show(View::Export);
  if (GM::menuChk != kMenu) menuBefore_ = GM::menuChk;
  GM::menuChk = kMenu;
  click();
}

void MoveGameMenu::Close() {
  pending_.reset();
  show(View::Closed);
  GM::menuChk = menuBefore_;  // back to the options below, or to the play screen
  click();
}

void MoveGameMenu::Copy() {
  if (engine::Device* device = engine()->services().device) device->setClipboard(shownCode);
  if (_copyLabel) _copyLabel->setKey("move_copied");
  click();
}

void MoveGameMenu::Enter() {
  pending_.reset();
  if (_message) _message->setKey("move_import_text");
  show(View::Import);
  click();
}

void MoveGameMenu::Back() {
  pending_.reset();
  if (view_ == View::Compare) {
    if (_message) _message->setKey("move_import_text");
    show(View::Import);
  } else {
    show(View::Export);
  }
  click();
}

void MoveGameMenu::Paste() {
  engine::Device* device = engine()->services().device;
  Check(device ? device->clipboard() : std::string());
  click();
}

void MoveGameMenu::Type(char c) {
  if (view_ != View::Import || typed_.size() >= kMaxTyped) return;
  typed_ += c;
  showTyped();
  if (_message) _message->setKey("move_import_text");  // a message about the code before goes
  click();
}

void MoveGameMenu::Erase() {
  if (view_ != View::Import || typed_.empty()) return;
  typed_.pop_back();
  showTyped();
  if (_message) _message->setKey("move_import_text");
  click();
}

void MoveGameMenu::CheckTyped() {
  if (view_ != View::Import) return;
  Check(Grouped(typed_));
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
    show(View::Import);
    return;
  }
  pending_ = std::move(r.game);
  // The field shows the code taken, as it is written.
  typed_ = engine::encodeTransferCode(*pending_);
  typed_.erase(std::remove(typed_.begin(), typed_.end(), '-'), typed_.end());
  showTyped();
  const engine::Clock* clock = engine()->services().clock;
  const engine::TransferGame here = GameTransfer::Current(clock ? clock->utcNow() : engine::DateTime::minValue());
  if (_message) _message->setText("");
  if (_thisGame) _thisGame->setText(summaryText("move_this_game", GameTransfer::Summarize(here)));
  if (_codeGame) _codeGame->setText(summaryText("move_code_game", GameTransfer::Summarize(*pending_)));
  show(View::Compare);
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
  show(View::Closed);
  engine()->LoadScreen(4);
}
