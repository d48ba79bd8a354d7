#pragma once

// Scripted word evaluations for the reading test, as the "data" of an
// "outside/evaluate" rule: a score text (none: no score) and one evaluated
// word with `phones` phones (0: no phone list). The phones take their ids
// in turn from kReadingTestPhoneIds, each a bundled "man" voice clip, and
// scores of 95, 70, 45 and so on.
//
//   server.setRule(StandInRule::fromJson({{"path", "outside/evaluate"},
//       {"data", readingTestEvaluation("90", 8)}, {"times", 1}}));

#include "platform/json/json.h"

#include <array>
#include <optional>
#include <string>

namespace movra::tools {

inline constexpr std::array<const char *, 10> kReadingTestPhoneIds{"k", "ae", "t", "s", "p", "l", "ei", "n", "d",
                                                                   "m"};

platform::Json readingTestEvaluation(const std::optional<std::string> &score, int phones,
                                     const std::string &word = "apple");

} // namespace movra::tools
