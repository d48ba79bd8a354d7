/*
 * Builds drawer entries from cards and works out the cursor's place among them.
 */
#include "features/wordbook/fast_learning/fast_learning_state.h"

namespace movra::features::wordbook::fast_learning {

FastLeftNavItem FastLeftNavItem::of(const FastQuestionsBean &card)
{
    return FastLeftNavItem{card.wordName.value_or(QString()), card.wordBasicId.value_or(0)};
}

bool FastLearningState::isLast() const
{
    // Signed arithmetic keeps the empty list right: 0 - 1 is -1, so index 0 counts as last, where
    // an unsigned size would wrap.
    return static_cast<qint64>(cursor.index) >= static_cast<qint64>(leftNavList.size()) - 1;
}

QString FastLearningState::progressText() const
{
    return QString::number(cursor.index + 1) + u'/' + QString::number(leftNavList.size());
}

} // namespace movra::features::wordbook::fast_learning
