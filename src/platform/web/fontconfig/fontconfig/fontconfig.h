/* The part of fontconfig's interface the text renderer uses, for the web build: a browser has
 * no fontconfig, and web_fonts.cpp answers these calls with the faces the page ships. */
#ifndef GAME_WEB_FONTCONFIG_H
#define GAME_WEB_FONTCONFIG_H

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned char FcChar8;
typedef unsigned int FcChar32;
typedef int FcBool;
/* Callers hold these types by pointer only; web_fonts.cpp defines the pattern as a single file
   path. */
typedef struct _FcPattern FcPattern;
typedef struct _FcCharSet FcCharSet;
typedef struct _FcConfig FcConfig;
/* Owns both the array and its patterns; FcFontSetDestroy frees them together. */
typedef struct _FcFontSet {
  int nfont;
  int sfont;
  FcPattern** fonts;
} FcFontSet;
typedef enum _FcResult { FcResultMatch, FcResultNoMatch, FcResultTypeMismatch, FcResultNoId, FcResultOutOfMemory } FcResult;
typedef enum _FcMatchKind { FcMatchPattern, FcMatchFont, FcMatchScan } FcMatchKind;

#define FcTrue 1
#define FcFalse 0
#define FC_FILE "file"
#define FC_INDEX "index"
#define FC_CHARSET "charset"

FcBool FcInit(void);
FcBool FcInitReinitialize(void);
/* For example, "sans-serif:lang=ja:weight=bold" yields /fonts/cjk-ja-bold.otf; without a lang
   field, "en" is used. */
FcPattern* FcNameParse(const FcChar8* name);
FcBool FcConfigSubstitute(FcConfig* config, FcPattern* p, FcMatchKind kind);
void FcDefaultSubstitute(FcPattern* p);
/* The match is a new pattern, so the caller destroys it as well as the one passed in. */
FcPattern* FcFontMatch(FcConfig* config, FcPattern* p, FcResult* result);
FcFontSet* FcFontSort(FcConfig* config, FcPattern* p, FcBool trim, FcCharSet** csp, FcResult* result);
void FcFontSetDestroy(FcFontSet* s);
void FcPatternDestroy(FcPattern* p);
/* The string belongs to the pattern and must not be used after FcPatternDestroy. Anything but
   FC_FILE at id 0 gives FcResultNoMatch. */
FcResult FcPatternGetString(const FcPattern* p, const char* object, int id, FcChar8** s);
FcResult FcPatternGetInteger(const FcPattern* p, const char* object, int id, int* i);
FcResult FcPatternGetCharSet(const FcPattern* p, const char* object, int id, FcCharSet** c);
FcCharSet* FcCharSetCopy(FcCharSet* src);
void FcCharSetDestroy(FcCharSet* fcs);
/* A null set counts as holding every character, which suits the null that FcFontSort stores in
   csp. */
FcBool FcCharSetHasChar(const FcCharSet* fcs, FcChar32 ucs4);

#ifdef __cplusplus
}
#endif

#endif
