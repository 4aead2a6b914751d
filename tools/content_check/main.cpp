// content_check [--assets DIR] [--allow-missing-sprites]
// Checks the three tables, the texts they use and the pictures they name. Prints every problem
// as "file:line: error: ..." and the table counts; exit 0 when the content is sound, 1 when not,
// 2 on a bad command line.
#include <cstdio>
#include <cstring>
#include <string>

#include "tables/content/ContentCheck.h"

#ifndef GAME_ASSETS_DIR
#define GAME_ASSETS_DIR "assets"
#endif

int main(int argc, char** argv) {
  tables::content::CheckOptions options;
  options.assetsDir = GAME_ASSETS_DIR;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
      options.assetsDir = argv[++i];
    } else if (std::strcmp(argv[i], "--allow-missing-sprites") == 0) {
      options.allowMissingSprites = true;
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf("usage: content_check [--assets DIR] [--allow-missing-sprites]\n");
      return 0;
    } else {
      std::fprintf(stderr, "content_check: unknown argument %s\n", argv[i]);
      std::fprintf(stderr, "usage: content_check [--assets DIR] [--allow-missing-sprites]\n");
      return 2;
    }
  }
  tables::content::CheckReport report = tables::content::CheckContent(options);
  std::fputs(tables::content::FormatReport(report, options.allowMissingSprites).c_str(), stdout);
  return report.ok() ? 0 : 1;
}
