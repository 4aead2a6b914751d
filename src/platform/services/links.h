#pragma once
// Links the game hands to the desktop (the support mail, store pages): how their parts are
// escaped, and which links may be opened at all.
#include <string>
#include <string_view>

namespace engine {

// `text` percent-encoded as one part of a link: letters, digits, '-', '_', '.', '~' and the
// characters in `keep` stay; every other byte becomes %XX (a space %20, a line break %0A).
std::string percentEncode(std::string_view text, std::string_view keep = {});

// True when `url` may be opened: it starts with a scheme the game uses (mailto:, https:,
// market:) and holds no control character, which a mail program would take as the start of
// another header line. Otherwise false, with the refusal in the developer log.
bool linkMayOpen(const std::string& url);

}  // namespace engine
