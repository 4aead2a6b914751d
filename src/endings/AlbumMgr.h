#pragma once
// The album of endings on the play screen. It lists every ending of the table (seen ones with
// their picture and title, the others as "?"), opens a detail popup for any entry, pays the
// one-time reward of a seen ending (EndObjMgr) and hangs an ending's picture as the room photo
// when a photo frame is in use (BgMgr draws it).
//
// Menu states: 11 while the album is open, 17 while the detail popup is open (back to 11 when it
// closes), 0 once the album closes. The back key closes the detail first, then the album.
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class GridWidget;
class LabelWidget;
class Object;
class ScrollViewWidget;
class SpriteWidget;
}  // namespace engine

class AlbumMgr : public engine::Component {
  COMPONENT(AlbumMgr)

 public:
  // The ending of the open detail popup.
  static inline int selectedId = 0;
  // Requests: open the album (album button), open the detail popup (an entry), close the
  // detail popup and close the album (back key).
  static inline bool albumOpenChk = false;
  static inline bool albumDetailOpenChk = false;
  static inline bool albumPopCloseChk = false;
  static inline bool albumDetailPopCloseChk = false;

  static constexpr float kPhotoDelay = 0.2f;
  static constexpr float kAlertSeconds = 2.0f;

  engine::Object* _albumPanObj = nullptr;
  engine::ScrollViewWidget* _scrollView = nullptr;
  engine::GridWidget* _grid = nullptr;
  engine::Object* _endObj = nullptr;
  engine::Object* _endDetailPopObj = nullptr;
  engine::Object* _AlretPopObj = nullptr;
  engine::SpriteWidget* _endDetailSpr = nullptr;
  engine::LabelWidget* _endText = nullptr;
  engine::LabelWidget* _alretText = nullptr;
  // Optional: the ending's title in the detail popup.
  engine::LabelWidget* _endNameText = nullptr;
  // Optional: the photo button of the detail popup (hidden for an unseen ending).
  engine::Object* _photoBtn = nullptr;

  // The entries now in the list; made and destroyed here.
  std::vector<engine::Object*> AlbumList;
  // A photo frame was in use when the photo button was pressed.
  bool photoChk = false;

  void declare(engine::Declarer& d) override;
  void start() override;
  void update() override;

  void CloseBtnPress();
  void DetailPopClose();
  void PhotoSet1();
  void PhotoSet2();
  void AlbumListDelete();
  void AlbumListOpen();
  void AlretPopClose();

 private:
  void DetailPopOpen();
};
