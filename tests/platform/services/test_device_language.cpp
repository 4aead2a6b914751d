// The desktop's system language: the first of the desktop's preferred languages.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/services/device.h"

namespace {

// Checks which language name the desktop device reports under different environments. Each row is
// written into the process environment by put, then a newly built device is asked; a null field
// means the variable is absent, not empty.
struct Env {
  const char* language;
  const char* lcAll;
  const char* lang;
  const char* expected;
};

void put(const char* name, const char* value) {
  if (value) setenv(name, value, 1);
  else unsetenv(name);
}

TEST(DesktopLanguage, FollowsLanguageThenTheLocaleVariables) {
  const Env cases[] = {
      {"ko:en", nullptr, "en_US.UTF-8", "Korean"},  // LANGUAGE first
      {"pt_BR:pt", nullptr, "C", "Portuguese"},
      {"zh_TW", nullptr, "en_US.UTF-8", "ChineseTraditional"},
      {nullptr, "th_TH.UTF-8", "en_US.UTF-8", "Thai"},  // then LC_ALL
      {nullptr, nullptr, "ja_JP.UTF-8", "Japanese"},    // then LANG
      {nullptr, nullptr, "C", "English"},               // nothing set: English
      {nullptr, nullptr, nullptr, "English"},
  };
  for (const Env& c : cases) {
    put("LANGUAGE", c.language);
    put("LC_ALL", c.lcAll);
    // Cleared for every row, so a value from the machine running the tests cannot decide the
    // result.
    put("LC_MESSAGES", nullptr);
    put("LANG", c.lang);
    EXPECT_EQ(engine::DesktopDevice().systemLanguage(), c.expected)
        << "LANGUAGE=" << (c.language ? c.language : "-") << " LC_ALL=" << (c.lcAll ? c.lcAll : "-")
        << " LANG=" << (c.lang ? c.lang : "-");
  }
  // The last row left all four variables unset, which gives English, so German can only come from
  // the argument.
  EXPECT_EQ(engine::DesktopDevice("German").systemLanguage(), "German");  // --system-language wins
}

}  // namespace
