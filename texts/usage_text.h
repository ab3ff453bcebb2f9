// What `hakorune --help` prints, in the language of the user's messages.
#pragma once

#include <string_view>

#include "texts/outcome_texts.h"

namespace hakorune {

// The commands, their options with their value words, and the exit statuses.
std::string_view UsageText(Language language);

}  // namespace hakorune
