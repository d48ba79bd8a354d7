#pragma once

// Scripted answers for the exercise content picker ("/wordbook/select-unit"),
// as rules of the stand-in (for a running stand-in, the same JSON goes to
// POST /__stand_in/rules):
//   pickerWordBooksRule(0, 3)     the word books hold 0 collected and 3 wrong
//                                 words ("userSelfBook/selfWordBookData")
//   pickerUnitWordsRule(empty)    the next unit words answer lists no word
//   pickerUnitWordsRule(failing)  the next unit words answer fails (HTTP 500)
//   pickerUnitWordsRule(held)     the next unit words wait for
//                                 server.release(kPickerUnitWordsHold)

#include "tools/api_stand_in/stand_in_rule.h"

namespace movra::tools {

inline constexpr const char *kPickerUnitWordsHold = "pickerUnitWords";

enum class PickerUnitWords { empty, failing, held };

StandInRule pickerWordBooksRule(int collected, int wrong);
StandInRule pickerUnitWordsRule(PickerUnitWords answer);

} // namespace movra::tools
