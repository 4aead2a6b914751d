#pragma once
// The title screen: title art by language, the version text, the games-service sign-in, one
// touch to go on (to the prologue for a new player, else to the play screen), and a store link
// to the partner app.
#include <string>

#include "platform/engine/component.h"

namespace engine {
class LabelWidget;
class SpriteWidget;
}  // namespace engine

class TitleTrance : public engine::Component {
  COMPONENT(TitleTrance)

 public:
  engine::Object* _bg1 = nullptr;
  engine::Object* _part2 = nullptr;
  engine::SpriteWidget* _title = nullptr;
  engine::LabelWidget* _verInfo = nullptr;
  // The title has been touched on this visit.
  bool btn1Chk = false;

  void declare(engine::Declarer& d) override;
  void start() override;
  void Title();
  void NextScene();
  void LinkBtn();

  // The store's app-details page of a package ("" when the identifier is empty).
  static std::string StoreLink(const std::string& packageId);

 private:
  void SignIn();
};
