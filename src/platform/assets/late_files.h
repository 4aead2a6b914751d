#pragma once
// Files of the app package that may arrive after the game has started: the web page downloads
// a language's faces when it is chosen and the sounds after the first touch, each piece of music
// when it is first played. A front end that delivers files so installs its source; asked about
// a file that is not there, the source starts its download and says it is coming, and the front
// end tells the services when files arrived. Elsewhere nothing is late.
#include <string>

namespace engine::late_files {

// Answers whether a missing file is on its way (and asks for it).
using Source = bool (*)(const std::string& path);
void setSource(Source source);

// True when `path` is missing now and will arrive (asked for, if it was not yet).
bool coming(const std::string& path);

}  // namespace engine::late_files
