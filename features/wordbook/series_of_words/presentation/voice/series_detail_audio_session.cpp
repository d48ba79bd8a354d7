/*
 * Turns sentence and feedback requests into plays on the shared audio session through the base
 * class's playAs(), tagging each with its SeriesDetailPlayback phase. The phase decides whether
 * playingIndex() reports the stored sentence index, and only a completed sentence is announced by
 * signal.
 */
#include "features/wordbook/series_of_words/presentation/voice/series_detail_audio_session.h"

#include <utility>

namespace movra::features::wordbook::series_of_words {

using vanto_audio::PlayResult;
using Playback = SeriesDetailPlayback;

SeriesDetailAudioSession::SeriesDetailAudioSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                                   QObject *parent)
    : ExerciseAudioSession(std::move(session), QStringLiteral("SeriesDetailAudioSession"), parent)
{
}

QCoro::Task<PlayResult> SeriesDetailAudioSession::playSentence(QString url, int index, double speed)
{
    if (isDisposed())
        co_return PlayResult::interrupted;
    if (url.isEmpty()) {
        // Whatever played is superseded; nothing follows.
        stop();
        co_return PlayResult::failed;
    }
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::UrlAudioSource{url};
    request.purpose = vanto_audio::AudioPurpose::sentence;
    request.speed = speed;
    // Set before playAs(), so a listener that reads playingIndex() once the phase is sentence gets
    // this index, not the previous one. It is never reset, since the getter hides it in other
    // phases.
    playingIndex_ = index;
    auto playing = playAs(std::move(request), static_cast<int>(Playback::sentence));
    const PlayResult result = co_await std::move(playing);
    // Interrupted and failed plays stay silent, otherwise the page would move on after a stop.
    if (result == PlayResult::completed)
        emit sentenceCompleted(index);
    co_return result;
}

// Hands back playAs()'s task directly; the end of a clip emits no sentenceCompleted.
QCoro::Task<PlayResult> SeriesDetailAudioSession::playFeedback(bool correct)
{
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::AssetAudioSource{QString::fromLatin1(correct ? kCorrectSound : kWrongSound)};
    request.purpose = vanto_audio::AudioPurpose::feedback;
    return playAs(std::move(request), static_cast<int>(Playback::feedback));
}

} // namespace movra::features::wordbook::series_of_words

#include "moc_series_detail_audio_session.cpp"
