/*
 * Starts the selection exercise's sounds through the base class's playAs(), each tagged with a
 * Playback value that playback() casts back from the base's phase value. Word and wrong-option
 * addresses go through playUrl(), while the ding is an asset and builds its own request.
 */
#include "features/wordbook/english_chinese_selection/english_chinese_selection_audio_session.h"

#include <utility>

namespace movra::features::wordbook::english_chinese_selection {

using vanto_audio::PlayResult;
using Playback = EnglishChineseSelectionPlayback;

EnglishChineseSelectionAudioSession::EnglishChineseSelectionAudioSession(
    std::shared_ptr<vanto_audio::AudioSession> session, QObject *parent)
    : ExerciseAudioSession(std::move(session), QStringLiteral("EnglishChineseSelectionAudioSession"), parent)
{
}

QString EnglishChineseSelectionAudioSession::wordVoice(const UserBookWordsStudyItemBean &word, WordAudioType type)
{
    // voiceEn goes before voice, here and in optionVoice(); swapping them would swap the accents.
    return selectVoice(type, word.voiceEn, word.voice);
}

QString EnglishChineseSelectionAudioSession::optionVoice(const WordsExercisesResultBean &option, WordAudioType type)
{
    return selectVoice(type, option.voiceEn, option.voice);
}

QCoro::Task<PlayResult> EnglishChineseSelectionAudioSession::playWord(QString url)
{
    return playUrl(std::move(url), Playback::word);
}

QCoro::Task<PlayResult> EnglishChineseSelectionAudioSession::playWrongOption(QString url)
{
    return playUrl(std::move(url), Playback::wrongOption);
}

QCoro::Task<PlayResult> EnglishChineseSelectionAudioSession::playCorrect()
{
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::AssetAudioSource{QString::fromLatin1(kCorrectSound)};
    request.purpose = vanto_audio::AudioPurpose::feedback;
    return playAs(std::move(request), static_cast<int>(Playback::correctDing));
}

QCoro::Task<PlayResult> EnglishChineseSelectionAudioSession::playUrl(QString url, Playback value)
{
    // Without an address playAs() is not called, so nothing already playing is replaced. The
    // answer is completed, letting a flow that waits for the word go on, unless the session is
    // disposed.
    if (url.isEmpty())
        co_return isDisposed() ? PlayResult::interrupted : PlayResult::completed;
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::UrlAudioSource{url};
    request.purpose = vanto_audio::AudioPurpose::word;
    auto playing = playAs(std::move(request), static_cast<int>(value));
    co_return co_await std::move(playing);
}

} // namespace movra::features::wordbook::english_chinese_selection

#include "moc_english_chinese_selection_audio_session.cpp"
