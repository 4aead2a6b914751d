// Links handed to the desktop: their parts percent-encoded, and control characters refused in
// every link opened, whichever device opens it.
#include <gtest/gtest.h>

#include <string>

#include "platform/services/device.h"
#include "platform/services/devlog.h"
#include "platform/services/links.h"

namespace {

// Two tables drive the encoder and the link check. The second passes each link to linkMayOpen,
// then to a headless device that records what it opened, and a refused link to a desktop device
// too, with the shared DevLog read for the refusal.
TEST(Links, PartsArePercentEncoded) {
  struct Case {
    // Bytes in keep stay as they are: with "@" the address keeps its @ while ? becomes %3F. The
    // last row gives explicit lengths because its text begins with a zero byte.
    std::string text, keep, encoded;
  } cases[] = {
      {"a b+c\n/é", "", "a%20b%2Bc%0A%2F%C3%A9"},
      {"Az09-_.~", "", "Az09-_.~"},
      {"help@x.org?cc=e@x.org&bcc=f", "@", "help@x.org%3Fcc%3De@x.org%26bcc%3Df"},
      {"a\r\nBcc: b@x.org", "@", "a%0D%0ABcc%3A%20b@x.org"},
      {std::string("\0\x7F\xFF", 3), std::string("\x7F", 1), "%00%7F%FF"},  // control characters are never kept
  };
  for (const Case& c : cases) EXPECT_EQ(engine::percentEncode(c.text, c.keep), c.encoded) << c.encoded;
}

TEST(Links, OnlyTheGamesSchemesWithoutControlCharactersOpen) {
  struct Case {
    // A std::string, since one link holds a zero byte: 14 characters, the zero and the 4 of evil
    // make the 19 given.
    std::string url;
    bool opens;
    // Text that must follow the log's fixed words; a newline in the link is expected there as the
    // four characters \x0A.
    const char* why;
  } cases[] = {
      {"mailto:help@x.org?subject=Hi%20there", true, ""},
      {"https://play.google.com/store/apps/details?id=a.b", true, ""},
      {"market://details?id=a.b", true, ""},
      {"mailto:help@x.org\nBcc: all@x.org", false, "(a control character): mailto:help@x.org\\x0ABcc: all@x.org"},
      {"mailto:help@x.org?subject=a\rb", false, "(a control character)"},
      {std::string("https://x.org/\0evil", 19), false, "(a control character): https://x.org/\\x00evil"},
      {"https://x.org/\x7F", false, "(a control character)"},
      {"https://x.org/\tb", false, "(a control character)"},
      {"file:///etc/passwd", false, "(not a mailto:, https: or market: link)"},
      {"http://x.org", false, "(not a mailto:"},
      {"", false, "(not a mailto:"},
  };
  for (const Case& c : cases) {
    engine::DevLog::instance().setSink(nullptr);
    engine::DevLog::instance().clear();
    EXPECT_EQ(engine::linkMayOpen(c.url), c.opens) << c.url;
    engine::HeadlessDevice device;
    device.openUrl(c.url);
    EXPECT_EQ(device.openedUrls.size(), c.opens ? 1u : 0u) << c.url;
    if (!c.opens) {
      EXPECT_TRUE(engine::DevLog::instance().contains(std::string("refused to open link ") + c.why)) << c.url;
      // The desktop refuses it before SDL is asked.
      engine::DesktopDevice desktop;
      // The headless device has already logged the same words, so without this the next check
      // would pass on that line.
      engine::DevLog::instance().clear();
      desktop.openUrl(c.url);
      EXPECT_TRUE(engine::DevLog::instance().contains("refused to open link")) << c.url;
    }
  }
}

}  // namespace
