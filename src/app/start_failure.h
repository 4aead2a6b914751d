#pragma once
// What a run that cannot start tells the player. The reason goes to stderr; a window run with no
// terminal to show it (started from the desktop's menu) shows it in a message box as well, in
// the player's language, so a start that fails is never a start that shows nothing.
#include <string>

#include "platform/app/options.h"

// `textKey`: the localization key of the sentence for the player; `detail`: the reason as the
// terminal gets it, as printed (a path, the system's error); the box shows it below the sentence.
void tellStartFailure(const engine::RunOptions& options, const char* textKey, const std::string& detail);
