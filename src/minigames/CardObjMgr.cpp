/*
 * Shows one card and judges the attempt it takes part in. After dealing, update gives the card its
 * picture and lays it face down; OnClick turns it up and either records it as the first card or
 * compares it with that one, and BackCard undoes a wrong attempt. The attempt's state is in
 * ArtMiniGameMgr's statics, and the second card reaches the first by searching CardObjList for
 * selectedNum.
 */
#include "minigames/CardObjMgr.h"

#include "minigames/ArtMiniGameMgr.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/ui/widgets.h"
#include "presentation/EftSoundMgr.h"

REGISTER_COMPONENT(CardObjMgr)

const char* CardObjMgr::PictureOf(int cardNum) {
  // The picture names skip talk_21.
  static const char* const kPictures[8] = {"talk_14", "talk_15", "talk_16", "talk_17",
                                           "talk_18", "talk_19", "talk_20", "talk_22"};
  if (cardNum < 1 || cardNum > 16) return "";
  // Folds both halves onto one picture: cards 3 and 11 both give index 2, "talk_16".
  return kPictures[(cardNum - 1) % 8];
}

// kNames must keep the order of kPictures, as both use the same index; otherwise a screen reader
// would name another picture than the one shown.
const char* CardObjMgr::PictureNameOf(int cardNum) {
  static const char* const kNames[8] = {"mini_block_heart", "mini_block_star", "mini_face_flower", "mini_face_moon",
                                        "mini_block_drop",  "mini_block_leaf", "mini_face_note",   "mini_face_sun"};
  if (cardNum < 1 || cardNum > 16) return "";
  return kNames[(cardNum - 1) % 8];
}

void CardObjMgr::declare(engine::Declarer& d) {
  d.ref("_icon", _icon);
  d.ref("_back", _back);
  d.ref("_front", _front);
  d.op("OnClick", &CardObjMgr::OnClick);
  d.op("BackCard", &CardObjMgr::BackCard);
  d.op("FrontEnd", &CardObjMgr::FrontEnd);
}

void CardObjMgr::start() {
  cardfrontChk = false;
  goodChk = false;
}

void CardObjMgr::update() {
  // The face's name carries the card's number, and says when its pair is found.
  if (auto* face = _front ? _front->get<engine::SpriteWidget>() : nullptr) {
    // Set on each update because goodChk of a pair's first card is changed from the second card's
    // OnClick.
    face->labelKey = goodChk ? "mini_card_found" : "mini_card_n";
    face->labelN = place;
  }
  if (!engine::TakeRequest(cardSetChk)) return;
  if (auto* back = _back ? _back->get<engine::SpriteWidget>() : nullptr) back->labelN = place;
  if (cardNum >= 1 && cardNum <= 16) {
    _icon->setSpriteName(PictureOf(cardNum));
    _icon->labelKey = PictureNameOf(cardNum);
    _icon->MakePixelPerfect();
    _icon->owner()->localScale = {0.3f, 0.3f, 0.3f};
  }
  // Face down. The face is hidden by making it clear, so the turning animation can fade it in.
  _back->SetActive(true);
  _back->alpha = 1;
  _front->SetActive(true);
  _front->alpha = 0;
}

void CardObjMgr::Trigger(const char* name) {
  if (auto* a = object()->get<engine::AnimatorWidget>()) a->SetTrigger(name);
}

void CardObjMgr::OnClick() {
  using A = ArtMiniGameMgr;
  // The cardfrontChk test also keeps the first card from being clicked again as its own second
  // card.
  if (A::cardCount > 1 || A::gameEndChk || goodChk || cardfrontChk) return;
  Trigger("front");
  cardfrontChk = true;
  if (A::selectedNum == 99) {
    A::selectedNum = cardNum;
    A::cardCount += 1;
    EftSoundMgr::swingSound = true;
    return;
  }
  // Partners lie 8 apart: a first card 3 needs 3 + 8 = 11, a first card 11 needs 11 - 8 = 3.
  const bool pair = (A::selectedNum < 9 && cardNum == A::selectedNum + 8) ||
                    (A::selectedNum >= 9 && cardNum == A::selectedNum - 8);
  if (pair) {
    A::dapSu += 1;
    // Marks the first card, which must happen before selectedNum goes back to 99.
    for (auto* card : A::CardObjList)
      if (auto* c = card->destroyed() ? nullptr : card->getComponent<CardObjMgr>(); c && c->cardNum == A::selectedNum)
        c->goodChk = true;
    A::selectedNum = 99;
    goodChk = true;
    A::cardCount = 0;
    EftSoundMgr::goodSound = true;
  } else {
    // Now 2, which locks the cards until BackCard. selectedNum stays set so that BackCard can find
    // the first card.
    A::cardCount += 1;
    Invoke("BackCard", 1.5f);
    EftSoundMgr::badSound = true;
  }
}

// Runs on the second card of a wrong pair: turns itself back, then the first card, and only then
// frees the attempt.
void CardObjMgr::BackCard() {
  using A = ArtMiniGameMgr;
  Trigger("back");
  cardfrontChk = false;
  for (auto* card : A::CardObjList)
    if (auto* c = card->destroyed() ? nullptr : card->getComponent<CardObjMgr>(); c && c->cardNum == A::selectedNum) {
      c->Trigger("back");
      c->cardfrontChk = false;
    }
  A::selectedNum = 99;
  A::cardCount = 0;
}

void CardObjMgr::FrontEnd() { Trigger("stop"); }
