/*
 * Passes questions about missing files to one shared callback.
 */
#include "platform/assets/late_files.h"

namespace engine::late_files {

namespace {
// While null, coming() answers false.
Source g_source = nullptr;
}  // namespace

void setSource(Source source) { g_source = source; }

bool coming(const std::string& path) { return g_source && g_source(path); }

}  // namespace engine::late_files
