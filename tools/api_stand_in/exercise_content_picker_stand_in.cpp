/*
 * Builds rules that script the picker's answers, setting the path and just the fields that shape
 * each answer and leaving the others at their defaults.
 */
#include "tools/api_stand_in/exercise_content_picker_stand_in.h"

namespace movra::tools {

StandInRule pickerWordBooksRule(int collected, int wrong)
{
    StandInRule rule;
    rule.path = "userSelfBook/selfWordBookData";
    rule.data = nlohmann::ordered_json{{"userCollectNum", collected}, {"userWrongNum", wrong}};
    return rule;
}

StandInRule pickerUnitWordsRule(PickerUnitWords answer)
{
    StandInRule rule;
    rule.path = "bookUnit/getWordsListByCourseId";
    // Limits the rule to one answer in all three cases; the word books rule sets no such limit.
    rule.times = 1;
    switch (answer) {
    case PickerUnitWords::empty:
        rule.data = nlohmann::ordered_json::array();
        break;
    case PickerUnitWords::failing:
        rule.status = 500;
        break;
    case PickerUnitWords::held:
        rule.hold = kPickerUnitWordsHold;
        break;
    }
    return rule;
}

} // namespace movra::tools
