/*
 * Reads the three study switches from storage once to build the state, then treats the state in
 * memory as the source for later changes. An update merges the given values, publishes the result
 * and writes all three switches, so a later update also writes again a value refused earlier.
 */
#include "features/wordbook/word_learning/presentation/providers/word_learning_settings_controller.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include <stdexcept>

namespace movra::features::wordbook {

QCoro::Task<void> saveWordLearningSettings(WordLearningSettings settings)
{
    // Each result is stored before the test, since calling the setters inside the condition would
    // stop at the first refusal.
    const bool syllableWritten = WordbookStudyStorage::setSyllableSplitting(settings.syllableSplitting);
    const bool switchWritten = WordbookStudyStorage::setSwitchNextWord(settings.switchNextWord);
    const bool videoWritten = WordbookStudyStorage::setShowVideo(settings.showVideo);
    if (!syllableWritten || !switchWritten || !videoWritten)
        throw std::runtime_error("word-learning settings were not stored");
    co_return;
}

WordLearningSettings WordLearningSettingsController::build(platform::Ref &)
{
    return {.switchNextWord = WordbookStudyStorage::switchNextWord(),
            .showVideo = WordbookStudyStorage::showVideo(),
            .syllableSplitting = WordbookStudyStorage::syllableSplitting()};
}

QCoro::Task<void> WordLearningSettingsController::update(std::optional<bool> showVideo,
                                                         std::optional<bool> switchNextWord,
                                                         std::optional<bool> syllableSplitting)
{
    auto self = retain();
    WordLearningSettings next = state();
    // Omitted arguments keep their current value: update(false) changes showVideo alone, although
    // switchNextWord is the first field of the struct.
    next.showVideo = showVideo.value_or(next.showVideo);
    next.switchNextWord = switchNextWord.value_or(next.switchNextWord);
    next.syllableSplitting = syllableSplitting.value_or(next.syllableSplitting);
    setState(next);
    co_await saveWordLearningSettings(next);
}

} // namespace movra::features::wordbook
