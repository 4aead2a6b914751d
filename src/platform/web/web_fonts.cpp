#include "platform/web/web_fonts.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "platform/assets/late_files.h"

namespace engine {

std::string webFontFile(const std::string& lang, bool bold) {
  // Han characters take the forms of their language, so each CJK language has its own face.
  const bool cjk = lang == "ja" || lang == "ko" || lang == "zh-cn" || lang == "zh-tw";
  const std::string family = lang == "th" ? "thai" : cjk ? "cjk-" + lang : "latin";
  const std::string weight = bold ? "-bold" : "-regular";
  const std::string ext = cjk ? ".otf" : ".ttf";
  const std::string file = "/fonts/" + family + weight + ext;
  struct stat st {};
  if (family == "latin" || ::stat(file.c_str(), &st) == 0) return file;
  // A language's faces come with it (the page loads them when it is chosen). Until they are
  // here, the core's small face of the language list's own names stands in.
  late_files::coming(file);
  return "/fonts/mini/" + std::string(cjk ? "cjk" : "thai") + weight + ext;
}

}  // namespace engine

// A pattern is the text renderer's "sans-serif:lang=XX[:weight=bold]"; a match is the shipped
// face for it. Every shipped face holds the characters of its texts, so no character set is
// given and the renderer takes the first face.
struct _FcPattern {
  std::string file;
};

namespace {

std::string field(const std::string& pattern, const char* name) {
  const std::string key = std::string(":") + name + "=";
  const size_t at = pattern.find(key);
  if (at == std::string::npos) return {};
  const size_t start = at + key.size();
  return pattern.substr(start, pattern.find(':', start) - start);
}

}  // namespace

extern "C" {

FcBool FcInit(void) { return FcTrue; }
FcBool FcInitReinitialize(void) { return FcTrue; }

FcPattern* FcNameParse(const FcChar8* name) {
  const std::string p = reinterpret_cast<const char*>(name);
  const std::string lang = field(p, "lang");
  return new FcPattern{engine::webFontFile(lang.empty() ? "en" : lang, field(p, "weight") == "bold")};
}

FcBool FcConfigSubstitute(FcConfig*, FcPattern*, FcMatchKind) { return FcTrue; }
void FcDefaultSubstitute(FcPattern*) {}

FcPattern* FcFontMatch(FcConfig*, FcPattern* p, FcResult* result) {
  if (result) *result = FcResultMatch;
  return new FcPattern{p->file};
}

FcFontSet* FcFontSort(FcConfig*, FcPattern* p, FcBool, FcCharSet** csp, FcResult* result) {
  if (csp) *csp = nullptr;
  if (result) *result = FcResultMatch;
  auto* set = new FcFontSet{1, 1, new FcPattern*[1]};
  set->fonts[0] = new FcPattern{p->file};
  return set;
}

void FcFontSetDestroy(FcFontSet* s) {
  if (!s) return;
  for (int i = 0; i < s->nfont; ++i) delete s->fonts[i];
  delete[] s->fonts;
  delete s;
}

void FcPatternDestroy(FcPattern* p) { delete p; }

FcResult FcPatternGetString(const FcPattern* p, const char* object, int id, FcChar8** s) {
  if (id != 0 || std::strcmp(object, FC_FILE) != 0) return FcResultNoMatch;
  *s = reinterpret_cast<FcChar8*>(const_cast<char*>(p->file.c_str()));
  return FcResultMatch;
}

FcResult FcPatternGetInteger(const FcPattern*, const char* object, int id, int* i) {
  if (id != 0 || std::strcmp(object, FC_INDEX) != 0) return FcResultNoMatch;
  *i = 0;
  return FcResultMatch;
}

FcResult FcPatternGetCharSet(const FcPattern*, const char*, int, FcCharSet** c) {
  *c = nullptr;
  return FcResultNoMatch;
}

FcCharSet* FcCharSetCopy(FcCharSet* src) { return src; }
void FcCharSetDestroy(FcCharSet*) {}
FcBool FcCharSetHasChar(const FcCharSet* fcs, FcChar32) { return fcs ? FcFalse : FcTrue; }

}  // extern "C"
