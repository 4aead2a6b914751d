#pragma once
// One card of the card-pairs game: its number (1 to 16; n and n + 8 show the same picture), its
// picture, and whether it is face up in the current attempt or part of a pair already found.
// The turning animation ("front", "back", "stop") fades the back and the face; its end calls
// FrontEnd. A screen reader hears what shows: "Card 5" face down, "Card 5 Moon" face up, and a
// card of a pair found says so.
#include "platform/engine/component.h"

namespace engine {
class Object;
class SpriteWidget;
}  // namespace engine

class CardObjMgr : public engine::Component {
  COMPONENT(CardObjMgr)

 public:
  static const char* PictureOf(int cardNum);  // "" outside 1..16
  static const char* PictureNameOf(int cardNum);  // its text key, "" outside 1..16

  engine::SpriteWidget* _icon = nullptr;
  engine::Object* _back = nullptr;
  engine::Object* _front = nullptr;

  int cardNum = 0;
  int place = 0;  // 1 to 16 in the grid's reading order: the number a screen reader says
  bool cardSetChk = false;
  bool cardfrontChk = false;
  bool goodChk = false;

  void declare(engine::Declarer& d) override;
  void start() override;
  void update() override;

  void OnClick();
  void BackCard();
  void FrontEnd();
  void Trigger(const char* name);
};
