// Localized text from arbitrary bytes through shaping and line breaking, as a label takes a cell
// of the localization table: the first byte picks the language, the size and the wrap width, the rest is
// the text. Invalid UTF-8, lone marks and odd scripts must come out as lines, never a fault.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/text/text_renderer.h"

namespace {
const char* const kColumns[] = {"Values_kr", "Values_en", "Values_ja", "Values_th", "Values_ru", "Values_id", "Values_pt",
                                "Values_es", "Values_de", "Values_it", "Values_vi", "Values_fr", "Values_zn_hans", "Values_zn_hant"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = TTF_Init() == 0;
  if (!ready || size < 1) return 0;
  engine::TextRenderer& t = engine::TextRenderer::instance();
  static const bool models = (t.setPhraseModels(GAME_PHRASE_MODELS), true);
  (void)models;
  // Low four bits: the language; the next three: size and wrap width; the top bit: one line.
  t.setLanguage(kColumns[(data[0] & 15) % 14]);
  engine::TextStyle style;
  style.size = 22 + 4 * ((data[0] >> 4) & 7);
  style.wrapWidth = (data[0] & 128) ? 0 : 120 + 60 * ((data[0] >> 4) & 7);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  t.wrap(text, style);
  if (SDL_Surface* s = t.render(text, style)) SDL_FreeSurface(s);
  return 0;
}
