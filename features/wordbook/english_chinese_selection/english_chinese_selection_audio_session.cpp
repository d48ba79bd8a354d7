#include "features/wordbook/english_chinese_selection/english_chinese_selection_audio_session.h"

#include "vanto_audio/src/audio/audio_runtime.h"

#include <QPointer>

#include <utility>

namespace movra::features::wordbook::english_chinese_selection {

using vanto_audio::PlayResult;
using Playback = EnglishChineseSelectionPlayback;

EnglishChineseSelectionAudioSession::EnglishChineseSelectionAudioSession(
    std::shared_ptr<vanto_audio::AudioSession> session, QObject *parent)
    : QObject(parent)
    , session_(std::move(session))
{
    if (session_)
        stopListener_ = session_->addStopListener([this] { onStopped(); });
}

EnglishChineseSelectionAudioSession::~EnglishChineseSelectionAudioSession() { dispose(); }

QString EnglishChineseSelectionAudioSession::wordVoice(const UserBookWordsStudyItemBean &word, WordAudioType type)
{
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
    return playRequest(std::move(request), Playback::correctDing);
}

QCoro::Task<PlayResult> EnglishChineseSelectionAudioSession::playUrl(QString url, Playback value)
{
    if (url.isEmpty())
        co_return disposed_ ? PlayResult::interrupted : PlayResult::completed;
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::UrlAudioSource{url};
    request.purpose = vanto_audio::AudioPurpose::word;
    auto playing = playRequest(std::move(request), value);
    co_return co_await std::move(playing);
}

QCoro::Task<PlayResult> EnglishChineseSelectionAudioSession::playRequest(vanto_audio::AudioRequest request,
                                                                        Playback value)
{
    if (disposed_ || !session_)
        co_return PlayResult::interrupted;
    const quint64 token = ++generation_;
    setPlayback(value);
    const QPointer<EnglishChineseSelectionAudioSession> self(this);
    const auto session = session_;
    PlayResult result = PlayResult::failed;
    try {
        auto playing = session->playRequestAndWait(std::move(request));
        result = co_await std::move(playing);
    } catch (...) {
        result = PlayResult::failed;
    }
    if (!self || self->disposed_ || token != self->generation_)
        co_return PlayResult::interrupted;
    setPlayback(Playback::idle);
    co_return result;
}

void EnglishChineseSelectionAudioSession::stop()
{
    ++generation_;
    if (disposed_)
        return;
    setPlayback(Playback::idle);
    stopInternally(session_);
}

void EnglishChineseSelectionAudioSession::onStopped()
{
    // Our own stop has already moved on.
    if (isStoppingInternally())
        return;
    ++generation_;
    if (!disposed_)
        setPlayback(Playback::idle);
}

void EnglishChineseSelectionAudioSession::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    ++generation_;
    if (!session_)
        return;
    session_->removeStopListener(stopListener_);
    stopListener_ = 0;
    if (!session_->isDisposed())
        session_->stopPlayback();
}

void EnglishChineseSelectionAudioSession::setPlayback(Playback value)
{
    if (playback_ == value)
        return;
    playback_ = value;
    emit playbackChanged();
}

} // namespace movra::features::wordbook::english_chinese_selection

#include "moc_english_chinese_selection_audio_session.cpp"
