#pragma once
// The list of screens (assets/screens/screens.xml): each build index and the layout file that
// builds it.
//   <screens><screen index="4" file="play.xml"/> ...</screens>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScreenList {
  std::map<int, std::string> files;  // build index → file name inside screens/
  std::string error;                 // the list could not be read at all ("screens.xml:3: ...")
  std::vector<std::string> skipped;  // entries left out, each with its line and why
  bool ok() const { return error.empty(); }
};

// An entry needs an index of 0 or more and a plain file name (no folders); a repeated index
// keeps its first file. Other entries are skipped and reported, the rest still load.
ScreenList parseScreenList(std::string_view text, const std::string& file = "screens/screens.xml");

}  // namespace engine
