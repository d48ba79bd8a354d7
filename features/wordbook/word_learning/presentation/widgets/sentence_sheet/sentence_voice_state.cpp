/*
 * Derives new states from old ones without altering the original, and flattens a state into a map
 * for QML.
 */
#include "features/wordbook/word_learning/presentation/widgets/sentence_sheet/sentence_voice_state.h"

#include <algorithm>

namespace movra::features::wordbook {

SentenceVoiceState SentenceVoiceState::copyWith(const Changes &changes) const
{
    SentenceVoiceState next = *this;
    next.recording = changes.recording.value_or(recording);
    next.evaluating = changes.evaluating.value_or(evaluating);
    next.showTranslation = changes.showTranslation.value_or(showTranslation);
    // Assigned only when given, since an unset change must not erase the path of the last
    // recording.
    if (changes.recordedPath)
        next.recordedPath = changes.recordedPath;
    next.playback = changes.playback.value_or(playback);
    // Clearing wins over scores passed in the same change.
    if (changes.clearScore) {
        next.score = next.completion = next.accuracy = next.fluency = -1;
    } else {
        next.score = changes.score.value_or(score);
        next.completion = changes.completion.value_or(completion);
        next.accuracy = changes.accuracy.value_or(accuracy);
        next.fluency = changes.fluency.value_or(fluency);
    }
    return next;
}

double SentenceVoiceState::rate() const
{
    // The 5.0 forces floating-point division: 85 gives 4.25. The absent score -1 gives 0, and 120
    // is capped at 5.
    return std::clamp(std::max(score, 0) * 5.0 / 100.0, 0.0, 5.0);
}

QVariantMap SentenceVoiceState::toVariantMap() const
{
    // Indexed by the enum's value, so the names must keep the order of SentencePlayback, and a new
    // enumerator needs an entry here.
    static const char *const playbackNames[] = {"none", "standard", "recording"};
    return {
        {QStringLiteral("recording"), recording},
        {QStringLiteral("evaluating"), evaluating},
        {QStringLiteral("showTranslation"), showTranslation},
        {QStringLiteral("recordedPath"), recordedPath.value_or(QString())},
        {QStringLiteral("score"), score},
        {QStringLiteral("completion"), completion},
        {QStringLiteral("accuracy"), accuracy},
        {QStringLiteral("fluency"), fluency},
        {QStringLiteral("playback"), QString::fromLatin1(playbackNames[int(playback)])},
        {QStringLiteral("rate"), rate()},
    };
}

} // namespace movra::features::wordbook
