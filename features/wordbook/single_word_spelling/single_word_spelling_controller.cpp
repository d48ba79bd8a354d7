/*
 * Holds the write step's typed text and its verdict, changing them by copying the state, editing
 * the copy and setting it back. inputCorrectly is -1 while the text is unjudged, then 1 for right
 * or 2 for wrong after confirm(). A wrong word is passed on to the option controller.
 */
#include "features/wordbook/single_word_spelling/single_word_spelling_controller.h"

#include "features/wordbook/single_word_spelling/single_word_spelling_option_controller.h"

#include "shared/utils/answer_compare.h"

namespace movra::features::wordbook {

QString singleWordSpellingWriteKey(const QString &wordLearningSessionId)
{
    return QStringLiteral("word-learning-write:") + wordLearningSessionId;
}

SingleWordSpellingState SingleWordSpellingController::build(platform::Ref &) { return {}; }

bool SingleWordSpellingController::confirm(const QString &answer, const SingleWordSpellingParams &)
{
    SingleWordSpellingState next = state();
    // Judges the text held in the state, so setInputValue() must have stored the latest input
    // first.
    const bool right = shared::isSameAnswer(next.inputValue, answer);
    next.inputCorrectly = right ? 1 : 2;
    // Later edits reset the verdict but leave this true.
    next.answerReported = true;
    setState(std::move(next));
    return right;
}

void SingleWordSpellingController::setInputValue(const QString &value)
{
    SingleWordSpellingState next = state();
    next.inputValue = value;
    next.inputCorrectly = -1;
    setState(std::move(next));
}

void SingleWordSpellingController::resumeEditing()
{
    // Already unjudged, so no new state is set.
    if (state().inputCorrectly == -1)
        return;
    SingleWordSpellingState next = state();
    next.inputCorrectly = -1;
    setState(std::move(next));
}

QCoro::Task<bool> SingleWordSpellingController::addToWrongWord(qint64 wordsBasicId)
{
    // Held in the coroutine's frame until the submission has ended.
    auto self = retain();
    try {
        auto &option = ref().read(singleWordSpellingOptionProvider.notifier());
        co_await option.submitWrongWord(wordsBasicId);
    } catch (...) {
        // The caller learns of a failure only as false; nothing is thrown on.
        co_return false;
    }
    co_return true;
}

} // namespace movra::features::wordbook
