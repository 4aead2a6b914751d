#pragma once
// The creature's room on the play screen and its decoration panel. The room is eight sprite
// layers, one per house item type (1 wallpaper, 2 floor, 3 photo frame, 4 bed, 5 desk, 6 window,
// 7 plant, 8 toy), each showing the item of that type in use, plus the ending photo in the
// frame. The panel lists the items of one type at a time (seven tabs; the last holds plants and
// toys) and puts an owned item in use. Menu state 21 while the panel is open.
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class GridWidget;
class LabelWidget;
class Object;
class ScrollViewWidget;
class SpriteWidget;
}  // namespace engine

class BgMgr : public engine::Component {
  COMPONENT(BgMgr)

 public:
  // Requests: close the panel (back key), redraw the photo (the album hung another picture),
  // show the use alert and rebuild the list (an entry), and which alert text that is.
  static inline bool roomPopCloseChk = false;
  static inline bool photoChange = false;
  static inline bool usingPopChk = false;
  static inline bool alreadyChk = false;

  static constexpr int kLayers = 8;
  static constexpr int kTabs = 7;
  static constexpr float kAlertSeconds = 1.5f;
  static constexpr float kPhotoScale = 0.3f;
  static constexpr float kLayerScale = 2.0f;

  engine::SpriteWidget* _bg[kLayers] = {};  // _bg1 … _bg8
  engine::SpriteWidget* _ending = nullptr;
  engine::Object* _housePanObj = nullptr;
  engine::ScrollViewWidget* _scrollView = nullptr;
  engine::GridWidget* _grid = nullptr;
  engine::Object* _houseItemObj = nullptr;
  engine::Object* _btnSelect[kTabs] = {};  // _btnSelect_1 … _btnSelect_7
  engine::Object* _alretPopObj = nullptr;
  engine::LabelWidget* _alretTextObj = nullptr;
  // The popup's panel and close button, fitted to the rows of the tab shown (optional).
  engine::Object* _panelBackObj = nullptr;
  engine::Object* _closeBtnObj = nullptr;

  // The entries now in the list; made and destroyed here.
  std::vector<engine::Object*> HouseItemList;
  int houseItemType = 1;
  // A photo has been drawn on this screen.
  bool photoChk = false;
  // The open panel took the busy lock.
  bool holdsBusy = false;

  void declare(engine::Declarer& d) override;
  void start() override;
  void update() override;

  void HouseBtnPrees();
  void HouseItem_1_Press();
  void HouseItem_2_Press();
  void HouseItem_3_Press();
  void HouseItem_4_Press();
  void HouseItem_5_Press();
  void HouseItem_6_Press();
  void HouseItem_7_Press();
  void CloseBtnPress();
  void BgDelete();
  void BgChange();
  void PhotoChange();
  void ItemListDelete();
  void ItemListOpen();
  void AlretPopClose();

 private:
  void FitPanelToRows(int rows);
  void SelectTab(int tab);
  engine::SpriteWidget* layer(int type) const { return type >= 1 && type <= kLayers ? _bg[type - 1] : nullptr; }
};
