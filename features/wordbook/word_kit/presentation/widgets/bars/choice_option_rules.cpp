/*
 * Maps an answer card's raw state number to a shown state and decides whether a tap counts; state
 * 7 looks neutral yet still blocks a locked card.
 */
#include "features/wordbook/word_kit/presentation/widgets/bars/choice_option_rules.h"

namespace movra::features::wordbook {

ChoiceOptionState choiceOptionStateOf(int state)
{
    switch (state) {
    case 1:
        return ChoiceOptionState::right;
    case 2:
        return ChoiceOptionState::wrong;
    default:
        return ChoiceOptionState::neutral;
    }
}

bool choiceOptionTakesTap(int state, bool lockAfterAnswer)
{
    return !lockAfterAnswer || state == 0;
}

} // namespace movra::features::wordbook

#include "moc_choice_option_rules.cpp"
