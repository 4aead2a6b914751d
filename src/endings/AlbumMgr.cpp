/*
 * Turns the ending table into a scrolling list and a detail popup, driven by static request flags
 * that other classes raise and update() takes up. Opening the album destroys the old entries and
 * builds new ones from the table, so the list shows the records as they stand at that moment. The
 * popup and the photo steps work on the ending in selectedId, which has to be set before the
 * detail request is raised. Hanging a picture runs in two timed steps: PhotoSet1 looks for a frame
 * in use, and PhotoSet2 marks the ending and tells BgMgr to redraw.
 */
#include "endings/AlbumMgr.h"

#include <string>

#include "core/GM.h"
#include "endings/BgMgr.h"
#include "endings/EndObjMgr.h"
#include "platform/engine/class_fields.h"
#include "platform/engine/engine.h"
#include "platform/services/devlog.h"
#include "platform/ui/containers.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"
#include "tables/EndDBMgr.h"

REGISTER_COMPONENT(AlbumMgr)
REGISTER_CLASS_FIELDS(AlbumMgr, CLASS_FIELD(AlbumMgr, selectedId), CLASS_FIELD(AlbumMgr, albumOpenChk),
                      CLASS_FIELD(AlbumMgr, albumDetailOpenChk), CLASS_FIELD(AlbumMgr, albumPopCloseChk),
                      CLASS_FIELD(AlbumMgr, albumDetailPopCloseChk))

using engine::SetShown;

namespace {

// Gives a pointer into the live table, so a write through it changes the record itself, as
// PhotoSet2 does with PHOTO. It is null when the table is not loaded or has no such id, and
// callers have to test for that.
EndingInfo* endingOf(int id) {
  if (!GM::EndDB) return nullptr;
  auto it = GM::EndDB->find(id);
  return it == GM::EndDB->end() ? nullptr : &it->second;
}

int endingCount() { return GM::EndDB ? static_cast<int>(GM::EndDB->size()) : 0; }

void setLocalized(engine::LabelWidget* l, const std::string& key) {
  if (l) l->setKey(key);
}

void setSprite(engine::SpriteWidget* s, const std::string& name, bool pixelPerfect) {
  if (!s) return;
  s->setSpriteName(name);
  // Comes after the name is set, because the fitted size depends on the sprite now shown.
  if (pixelPerfect) s->MakePixelPerfect();
}

void showAlert(engine::Object* pop, engine::LabelWidget* text, const char* key) {
  SetShown(pop, true);
  setLocalized(text, key);
}

}  // namespace

void AlbumMgr::declare(engine::Declarer& d) {
  d.ref("_albumPanObj", _albumPanObj);
  d.ref("_scrollView", _scrollView);
  d.ref("_grid", _grid);
  d.ref("_endObj", _endObj);
  d.ref("_endDetailPopObj", _endDetailPopObj);
  d.ref("_AlretPopObj", _AlretPopObj);
  d.ref("_endDetailSpr", _endDetailSpr);
  d.ref("_endText", _endText);
  d.ref("_alretText", _alretText);
  d.optionalRef("_endNameText", _endNameText);
  d.optionalRef("_photoBtn", _photoBtn);
  d.op("CloseBtnPress", &AlbumMgr::CloseBtnPress);
  d.op("DetailPopClose", &AlbumMgr::DetailPopClose);
  d.op("PhotoSet1", &AlbumMgr::PhotoSet1);
  d.op("PhotoSet2", &AlbumMgr::PhotoSet2);
  d.op("AlbumListDelete", &AlbumMgr::AlbumListDelete);
  d.op("AlbumListOpen", &AlbumMgr::AlbumListOpen);
  d.op("AlretPopClose", &AlbumMgr::AlretPopClose);
}

void AlbumMgr::start() {
  albumDetailOpenChk = false;
  photoChk = false;
  albumOpenChk = false;
  albumDetailPopCloseChk = false;
  albumPopCloseChk = false;
}

void AlbumMgr::update() {
  // The detail popup closes before the album: with both requests raised in one frame, menuChk goes
  // to 11 and then ends at 0.
  if (engine::TakeRequest(albumDetailPopCloseChk)) DetailPopClose();
  if (engine::TakeRequest(albumPopCloseChk)) CloseBtnPress();
  if (engine::TakeRequest(albumOpenChk)) AlbumListDelete();
  if (engine::TakeRequest(albumDetailOpenChk)) DetailPopOpen();
}

void AlbumMgr::DetailPopOpen() {
  SetShown(_endDetailPopObj, true);
  if (const EndingInfo* e = endingOf(selectedId)) {
    // An unseen ending keeps its secret here too: a locked card, no picture, no text.
    const bool seen = e->AMOUNT == 1;
    setSprite(_endDetailSpr, seen ? e->IMG : " ", true);
    // The scale is set after the pixel-perfect fit and for locked cards too, so the popup's sprite
    // has the same scale whichever ending is selected.
    if (_endDetailSpr) _endDetailSpr->owner()->localScale = {2, 2, 2};
    setLocalized(_endText, seen ? e->ENDTEXT : "album_locked");
    if (_endNameText) {
      if (seen) _endNameText->setKey(e->NAME);
      else _endNameText->setText("?");
    }
    // Only a seen ending's picture can be hung in the room.
    SetShown(_photoBtn, seen);
  } else {
    engine::devLog("Ending " + std::to_string(selectedId) + " is not in the ending table");
  }
  GM::menuChk = 17;
}

void AlbumMgr::AlbumListDelete() {
  SetShown(_albumPanObj, true);
  // Entries go from last to first, skipping those the engine has destroyed already. The list is
  // cleared straight after, since its pointers must not be used once their objects are gone.
  for (auto it = AlbumList.rbegin(); it != AlbumList.rend(); ++it)
    if (*it && !(*it)->destroyed()) engine()->DestroyImmediate(*it);
  AlbumList.clear();
  // Rebuilds at once, so deleting the list also serves as refreshing it.
  AlbumListOpen();
}

void AlbumMgr::AlbumListOpen() {
  engine::Object* parent = _grid ? _grid->owner() : nullptr;
  if (!_endObj || !parent) return;
  const int count = endingCount();
  // Ids are expected to run from 0 without gaps. With keys 0, 1 and 5 the count is 3, so ids 0 to
  // 2 are tried, 2 is skipped and 5 is not reached.
  for (int k = 0; k < count; ++k) {
    const EndingInfo* e = endingOf(k);
    if (!e) continue;
    engine::Object* entry = engine()->Instantiate(*_endObj, parent);
    entry->SetActive(true);
    EndObjMgr* m = entry->getComponent<EndObjMgr>();
    if (m) {
      m->id = e->ID;
      const bool seen = e->AMOUNT == 1;
      if (seen) {
        if (m->_QusObj) m->_QusObj->setText("");
        setSprite(m->_sprImg, e->IMG, true);
        setLocalized(m->_nameObj, e->NAME);
        // A seen ending offers its reward button only while EVT is 0.
        SetShown(m->_rewardBtn, e->EVT == 0);
      } else {
        if (m->_QusObj) m->_QusObj->setText("?");
        setSprite(m->_sprImg, " ", false);
        if (m->_nameObj) m->_nameObj->setText("");
        SetShown(m->_rewardBtn, false);
      }
      SetShown(m->_lockObj, !seen);
    }
    AlbumList.push_back(entry);
  }
  // The grid is laid out once all entries exist, and the scroll position is reset after that, when
  // the content has its final extent.
  if (_grid) _grid->Reposition();
  if (_scrollView) _scrollView->ResetPosition();
}

void AlbumMgr::DetailPopClose() {
  GM::menuChk = 11;
  SetShown(_endDetailPopObj, false);
}

void AlbumMgr::CloseBtnPress() {
  SetShown(_albumPanObj, false);  // the album takes no busy lock, so it frees none
  EftSoundMgr::clickSound = true;
  GM::menuChk = 0;
}

void AlbumMgr::PhotoSet1() {
  if (GM::HouseItemDB && GM::EndDB) {
    const int count = static_cast<int>(GM::HouseItemDB->size());
    for (int k = 0; k < count; ++k) {
      auto it = GM::HouseItemDB->find(k);
      if (it == GM::HouseItemDB->end() || it->second.TYPE != 3 || it->second.USE != 1) continue;
      photoChk = true;
      // Clears the mark on every ending, so that after PhotoSet2 marks the selected one no second
      // ending still has PHOTO at 1.
      for (auto& [id, e] : *GM::EndDB) e.PHOTO = 0;
    }
  }
  Invoke("PhotoSet2", kPhotoDelay);
  EftSoundMgr::clickSound = true;
}

void AlbumMgr::PhotoSet2() {
  // Runs kPhotoDelay after the button press and relies on photoChk from PhotoSet1. The mark is
  // written before photoChange is raised, because BgMgr finds the picture by looking for PHOTO at
  // 1.
  if (photoChk) {
    EndingInfo* e = endingOf(selectedId);
    if (e) e->PHOTO = 1;
    BgMgr::photoChange = true;
    showAlert(_AlretPopObj, _alretText, "album_photo_set");
    Invoke("AlretPopClose", kAlertSeconds);
    EndDBMgr::saveData = true;
    engine::devLog("set" + (e ? e->NAME : std::string()));
  } else {
    showAlert(_AlretPopObj, _alretText, "album_no_frame");
    Invoke("AlretPopClose", kAlertSeconds);
  }
}

void AlbumMgr::AlretPopClose() { SetShown(_AlretPopObj, false); }
