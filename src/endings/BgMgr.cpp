/*
 * Draws the room from the house items in use and hangs the chosen ending's picture in it, and runs
 * the popup that lists the items by tab. Requests arrive as static flags that update() takes once
 * a frame; the tab buttons call their operations directly. The item and ending tables in GM hold
 * the state, so both the room and the list are rebuilt from them after a change instead of being
 * patched. A list rebuild destroys the old entries, makes those of the current tab and then fits
 * the panel to the number of rows.
 */
#include "endings/BgMgr.h"

#include <algorithm>
#include <string>

#include "core/GM.h"
#include "daylife/ActionMgr.h"
#include "daylife/GamePlayMgr.h"
#include "endings/HouseItemMgr.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/ui/containers.h"
#include "platform/ui/widgets.h"

REGISTER_COMPONENT(BgMgr)
REGISTER_CLASS_FIELDS(BgMgr, CLASS_FIELD(BgMgr, roomPopCloseChk), CLASS_FIELD(BgMgr, photoChange),
                      CLASS_FIELD(BgMgr, usingPopChk), CLASS_FIELD(BgMgr, alreadyChk))

using engine::SetShown;

namespace {

// The table is walked by key 0 … count−1, as everywhere in the game.
template <class F>
void eachHouseItem(F f) {
  if (!GM::HouseItemDB) return;
  const int count = static_cast<int>(GM::HouseItemDB->size());
  // Keys have to run from 0 without a gap: with keys 0, 1 and 3 the size is 3, so key 3 is not
  // reached. A missing key inside the range is skipped.
  for (int k = 0; k < count; ++k)
    if (auto it = GM::HouseItemDB->find(k); it != GM::HouseItemDB->end()) f(it->second);
}

template <class F>
void eachEnding(F f) {
  if (!GM::EndDB) return;
  const int count = static_cast<int>(GM::EndDB->size());
  for (int k = 0; k < count; ++k)
    if (auto it = GM::EndDB->find(k); it != GM::EndDB->end()) f(it->second);
}

// Where the photo sits for the frame in use: the flower and gold frames hang their windows a
// little left and right of the plain one's.
float photoX(int frameId) {
  if (frameId == 10) return -23;
  if (frameId == 18) return 24;
  return 0;
}

}  // namespace

void BgMgr::declare(engine::Declarer& d) {
  static const char* layers[kLayers] = {"_bg1", "_bg2", "_bg3", "_bg4", "_bg5", "_bg6", "_bg7", "_bg8"};
  static const char* tabs[kTabs] = {"_btnSelect_1", "_btnSelect_2", "_btnSelect_3", "_btnSelect_4",
                                    "_btnSelect_5", "_btnSelect_6", "_btnSelect_7"};
  for (int i = 0; i < kLayers; ++i) d.ref(layers[i], _bg[i]);
  d.ref("_ending", _ending);
  d.ref("_housePanObj", _housePanObj);
  d.ref("_scrollView", _scrollView);
  d.ref("_grid", _grid);
  d.ref("_houseItemObj", _houseItemObj);
  for (int i = 0; i < kTabs; ++i) d.ref(tabs[i], _btnSelect[i]);
  d.ref("_alretPopObj", _alretPopObj);
  d.ref("_alretTextObj", _alretTextObj);
  // FitPanelToRows leaves the layout as it is when either of these two is null.
  d.optionalRef("_panelBackObj", _panelBackObj);
  d.optionalRef("_closeBtnObj", _closeBtnObj);
  d.op("HouseBtnPrees", &BgMgr::HouseBtnPrees);
  d.op("HouseItem_1_Press", &BgMgr::HouseItem_1_Press);
  d.op("HouseItem_2_Press", &BgMgr::HouseItem_2_Press);
  d.op("HouseItem_3_Press", &BgMgr::HouseItem_3_Press);
  d.op("HouseItem_4_Press", &BgMgr::HouseItem_4_Press);
  d.op("HouseItem_5_Press", &BgMgr::HouseItem_5_Press);
  d.op("HouseItem_6_Press", &BgMgr::HouseItem_6_Press);
  d.op("HouseItem_7_Press", &BgMgr::HouseItem_7_Press);
  d.op("CloseBtnPress", &BgMgr::CloseBtnPress);
  d.op("BgDelete", &BgMgr::BgDelete);
  d.op("BgChange", &BgMgr::BgChange);
  d.op("PhotoChange", &BgMgr::PhotoChange);
  d.op("ItemListDelete", &BgMgr::ItemListDelete);
  d.op("ItemListOpen", &BgMgr::ItemListOpen);
  d.op("AlretPopClose", &BgMgr::AlretPopClose);
}

void BgMgr::start() {
  photoChk = false;
  roomPopCloseChk = false;
}

void BgMgr::update() {
  if (engine::TakeRequest(roomPopCloseChk)) CloseBtnPress();
  if (engine::TakeRequest(GamePlayMgr::bgChange)) BgDelete();
  if (engine::TakeRequest(photoChange)) PhotoChange();
  // Runs after the photo requests above, so a picture set in this frame has already raised
  // photoChk and is not blanked here.
  if (!photoChk && _ending && !_ending->spriteName().empty()) _ending->setSpriteName("");
  if (engine::TakeRequest(usingPopChk)) {
    SetShown(_alretPopObj, true);
    if (_alretTextObj) _alretTextObj->setKey(alreadyChk ? "room_already" : "room_use_done");
    Invoke("AlretPopClose", kAlertSeconds);
    // Rebuilds the list so that the buttons of each entry follow the USE values now in the table.
    ItemListDelete();
  }
}

// Blanks the layer of every item type before drawing, because BgChange writes only to layers with
// an item in use: a type whose last item was put away would otherwise keep its old picture.
void BgMgr::BgDelete() {
  eachHouseItem([&](const HouseItemInfo& item) {
    if (auto* s = layer(item.TYPE)) s->setSpriteName(" ");
  });
  BgChange();
  PhotoChange();
}

void BgMgr::BgChange() {
  // Key order: of two items of a type in use, the later one shows.
  eachHouseItem([&](const HouseItemInfo& item) {
    auto* s = layer(item.TYPE);
    if (!s || item.USE != 1) return;
    s->setSpriteName(item.IMG);
    s->MakePixelPerfect();
    s->owner()->localScale = {kLayerScale, kLayerScale, kLayerScale};
  });
}

// Shows the ending marked with PHOTO 1; if several are marked, the last in key order stays. The
// position comes from the type 3 item in use, whose ID photoX turns into a sideways shift: ID 10
// gives x = -23, ID 18 gives 24, others 0.
void BgMgr::PhotoChange() {
  if (!_ending) return;
  eachEnding([&](const EndingInfo& e) {
    if (e.PHOTO != 1) return;
    _ending->setSpriteName(e.IMG);
    _ending->MakePixelPerfect();
    _ending->owner()->localScale = {kPhotoScale, kPhotoScale, kPhotoScale};
    photoChk = true;
    eachHouseItem([&](const HouseItemInfo& item) {
      if (item.TYPE == 3 && item.USE == 1) _ending->owner()->localPosition = {photoX(item.ID), 0, 0};
    });
  });
}

// Tabs count from 1 and the highlights from 0, so tab 3 lights _btnSelect[2]. The type is set
// before the rebuild because ItemListOpen reads it.
void BgMgr::SelectTab(int tab) {
  houseItemType = tab;
  ItemListDelete();
  for (int i = 0; i < kTabs; ++i) SetShown(_btnSelect[i], i == tab - 1);
}

void BgMgr::HouseBtnPrees() {
  // Opens only from the plain play screen; the 21 set below also makes a second press do nothing
  // while the popup is open.
  if (GM::menuChk != 0) return;
  SetShown(_housePanObj, true);
  ActionMgr::HoldBusy(holdsBusy);
  SelectTab(1);
  GM::menuChk = 21;
}

void BgMgr::HouseItem_1_Press() { SelectTab(1); }
void BgMgr::HouseItem_2_Press() { SelectTab(2); }
void BgMgr::HouseItem_3_Press() { SelectTab(3); }
void BgMgr::HouseItem_4_Press() { SelectTab(4); }
void BgMgr::HouseItem_5_Press() { SelectTab(5); }
void BgMgr::HouseItem_6_Press() { SelectTab(6); }
void BgMgr::HouseItem_7_Press() { SelectTab(7); }

void BgMgr::CloseBtnPress() {
  SetShown(_housePanObj, false);
  // Pairs with HoldBusy in HouseBtnPrees through the same holdsBusy member.
  ActionMgr::ReleaseBusy(holdsBusy);
  GM::menuChk = 0;
}

// Empties the list and fills it again at once. The clear has to come before ItemListOpen, which
// only appends, or the destroyed entries would stay in the vector.
void BgMgr::ItemListDelete() {
  for (auto it = HouseItemList.rbegin(); it != HouseItemList.rend(); ++it)
    if (*it && !(*it)->destroyed()) engine()->DestroyImmediate(*it);
  HouseItemList.clear();
  ItemListOpen();
}

void BgMgr::ItemListOpen() {
  engine::Object* parent = _grid ? _grid->owner() : nullptr;
  if (!_houseItemObj || !parent) return;
  const int tab = houseItemType;
  eachHouseItem([&](const HouseItemInfo& item) {
    // The last tab holds two types: tab 7 lists types 7 and 8. A tab outside 1 to 7 lists nothing.
    const bool listed = tab >= 1 && tab <= kTabs && (item.TYPE == tab || (tab == kTabs && item.TYPE == kTabs + 1));
    if (!listed) return;
    engine::Object* entry = engine()->Instantiate(*_houseItemObj, parent);
    entry->SetActive(true);
    if (HouseItemMgr* m = entry->getComponent<HouseItemMgr>()) {
      m->id = item.ID;
      m->type = item.TYPE;
      // An item with AMOUNT 1 shows its icon, its name and one of two buttons, chosen by USE; any
      // other amount shows "?" and the locked text with no button.
      if (item.AMOUNT == 1) {
        SetShown(m->_iconObj, true);
        if (m->_noObj) SetShown(m->_noObj->owner(), false);
        SetShown(m->_useBtnObj, item.USE == 0);
        SetShown(m->_alreadyBtnObj, item.USE != 0);
        if (m->_icon) m->_icon->setSpriteName(item.ICON);
        if (m->_nameObj) m->_nameObj->setKey(item.NAME);
      } else {
        SetShown(m->_iconObj, false);
        if (m->_noObj) {
          SetShown(m->_noObj->owner(), true);
          m->_noObj->setText("?");
        }
        SetShown(m->_useBtnObj, false);
        SetShown(m->_alreadyBtnObj, false);
        if (m->_nameObj) m->_nameObj->setKey("room_locked");
      }
    }
    HouseItemList.push_back(entry);
  });
  if (_grid) _grid->Reposition();
  if (_scrollView) _scrollView->ResetPosition();
  const int perLine = _grid && _grid->perLine > 0 ? _grid->perLine : 1;
  // Rounds up to whole rows: 5 entries at 2 a line give (5 + 1) / 2 = 3. An empty tab gives 0,
  // which FitPanelToRows counts as one row.
  FitPanelToRows((static_cast<int>(HouseItemList.size()) + perLine - 1) / perLine);
}

// The panel ends below the last row of the tab shown, with the close button under it: a tab of
// one row leaves no empty band. Its top stays where it is on every tab, so the tab row does not
// move under the finger: the popup is placed as the tallest tab (two rows) centres it.
void BgMgr::FitPanelToRows(int rows) {
  constexpr int kMostRows = 2;
  if (!_panelBackObj || !_closeBtnObj || !_grid || !_scrollView) return;
  auto* back = _panelBackObj->get<engine::RectWidget>();
  auto* region = _scrollView->owner()->get<engine::PanelWidget>();
  engine::Object* popup = _panelBackObj->parent();
  if (!back || !region || !popup) return;
  // Read before the height and position change below. They are written so that this sum gives the
  // same top next time: top 300 and bottom -100 store height 400 and centre 100, and 100 + 200 is
  // 300 again. Repeated calls therefore don't make the panel drift.
  const float top = _panelBackObj->localPosition.y + back->height / 2;  // the title's edge stays
  const float listTop = _scrollView->owner()->localPosition.y + region->regionY + region->regionH / 2;
  const float listBottom = listTop - std::max(rows, 1) * _grid->cellHeight;
  const float bottom = listBottom - 130;  // a gap, the close button and the panel's margin
  back->height = top - bottom;
  _panelBackObj->localPosition.y = (top + bottom) / 2;
  _closeBtnObj->localPosition.y = listBottom - 58;
  // Uses at least two rows whatever the tab has, so one and two rows place the popup alike. With
  // top 300, listTop 250 and cells 200 high, this is 250 - 400 - 130 = -280 and the popup goes to
  // y = -10. Three rows or more would shift it.
  const float tallestBottom = listTop - std::max(rows, kMostRows) * _grid->cellHeight - 130;
  popup->localPosition.y = -(top + tallestBottom) / 2;
}

void BgMgr::AlretPopClose() { SetShown(_alretPopObj, false); }
