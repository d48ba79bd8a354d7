/*
 * Keeps a tab index within its count and signals only real changes, so a call that repeats the
 * present value causes no updates.
 */
#include "features/wordbook/word_learning/presentation/pages/word_learning_tab_controller.h"

#include <algorithm>

namespace movra::features::wordbook {

WordLearningTabController::WordLearningTabController(int count, int initialIndex, QObject *parent)
    : QObject(parent), count_(std::max(count, 0))
{
    currentIndex_ = clamped(initialIndex);
}

int WordLearningTabController::clamped(int index) const
{
    // No tabs gives 0, because std::clamp needs an upper bound not below the lower. With 3 tabs, 7
    // becomes 2 and -1 becomes 0.
    return count_ == 0 ? 0 : std::clamp(index, 0, count_ - 1);
}

void WordLearningTabController::setChanging(bool changing)
{
    if (changing_ == changing)
        return;
    changing_ = changing;
    emit changingChanged();
}

void WordLearningTabController::animateTo(int index)
{
    const int next = clamped(index);
    if (next == currentIndex_)
        return;
    currentIndex_ = next;
    emit currentIndexChanged();
}

} // namespace movra::features::wordbook

#include "moc_word_learning_tab_controller.cpp"
