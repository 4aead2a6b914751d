// Screen layouts and animation controllers from arbitrary bytes: parse errors, never crashes;
// the content checker's contrast walk takes the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/animation/animator.h"
#include "platform/engine/layout.h"
#include "tables/content/LayoutContrast.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string err;
  auto controller = engine::parseAnimController(text, "fuzz.xml", err);
  auto loader = [&](const std::string&, std::string& e) -> std::shared_ptr<const engine::AnimController> {
    if (!controller) e = "no controller";
    return controller;
  };
  engine::LayoutResult r = engine::parseLayout(text, "fuzz.xml", loader);
  if (r.ok() && !r.root) __builtin_trap();  // a layout that parsed has a tree
  (void)tables::content::CheckLabelContrast(text);
  if (controller) {
    engine::Object o("o");
    auto* a = o.add<engine::AnimatorWidget>(controller);
    for (auto& p : controller->params) a->SetBool(p, true);
    for (int i = 0; i < 8; ++i) a->advance(0.25f);
  }
  return 0;
}
