/*
 * Moves the highlighted cursor and emits changed() only for a different value. A playback frame
 * passes acceptsFrameFor(), which may switch the sentence first, then applyFrameWord(), which
 * weighs its position against lastSyncedMs_.
 */
#include "shared/selection/sentence_word_selection_controller.h"

namespace movra::shared {

SentenceWordSelectionController::SentenceWordSelectionController(QObject *parent) : QObject(parent) {}

void SentenceWordSelectionController::apply(const SentenceWordCursor &next)
{
    if (next == cursor_)
        return;
    cursor_ = next;
    emit changed();
}

void SentenceWordSelectionController::setSentenceCount(int n)
{
    if (n == sentenceCount_)
        return;
    sentenceCount_ = n;
    emit changed();
}

bool SentenceWordSelectionController::acceptsFrameFor(int sentenceIndex, bool switchSentenceOnFrame)
{
    if (suspended_)
        return false;
    if (sentenceIndex != cursor_.sentence) {
        if (!switchSentenceOnFrame)
            return false;
        selectSentence(sentenceIndex);
    }
    return true;
}

bool SentenceWordSelectionController::applyFrameWord(int index, double positionMs)
{
    if (index == cursor_.word) {
        // Only a later position is kept, so small backward steps add up: after 1000, 750 is a step
        // of -250 and 650 one of -350, which counts as a seek.
        if (positionMs > lastSyncedMs_)
            lastSyncedMs_ = positionMs;
        return false;
    }
    const double step = positionMs - lastSyncedMs_;
    // The first frame passes because its distance from minus infinity is infinite. NaN fails both
    // comparisons and needs its own test.
    if (step >= 0 || step < -kBackJitterMs || std::isnan(step)) {
        lastSyncedMs_ = positionMs;
        selectWord(index);
        return true;
    }
    return false;
}

} // namespace movra::shared

#include "moc_sentence_word_selection_controller.cpp"
