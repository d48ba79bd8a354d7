/*
 * Plays the write step's sounds on one audio session and keeps the playing flag in step. Only
 * playWord() raises the flag; a stop, a completed clip, a failed start or either feedback sound
 * lowers it. The right-answer sound runs as a task the caller can await, while the word and the
 * wrong-answer sound cancel that task and start directly on the session.
 */
#include "features/wordbook/single_word_spelling/single_word_spelling_audio_session.h"

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_task.h"

namespace movra::features::wordbook {

namespace {

vanto_audio::AudioRequest singleWordFeedback(const char *asset)
{
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::AssetAudioSource{QString::fromLatin1(asset)};
    request.purpose = vanto_audio::AudioPurpose::feedback;
    return request;
}

} // namespace

// The session must not be null, as it is used at once. session_ has to stay declared before
// tasks_, which is built from it; the parameter is already moved from by then.
SingleWordSpellingAudioSession::SingleWordSpellingAudioSession(std::shared_ptr<vanto_audio::AudioSession> session,
                                                               QObject *parent)
    : QObject(parent), session_(std::move(session)),
      tasks_(std::make_unique<vanto_audio::AudioTaskController>(session_))
{
    QPointer<SingleWordSpellingAudioSession> self(this);
    stopListener_ = session_->addStopListener([self] {
        if (self)
            self->setPlaying(false);
    });
    // With `this` as context the connection ends with the object; the stored handle lets dispose()
    // end it sooner.
    processing_ = connect(session_.get(), &vanto_audio::AudioSession::processingStateReported, this,
                          [this](vanto_audio::AudioProcessingState state) {
                              if (state == vanto_audio::AudioProcessingState::completed)
                                  setPlaying(false);
                          });
}

SingleWordSpellingAudioSession::~SingleWordSpellingAudioSession() { dispose(); }

void SingleWordSpellingAudioSession::setPlaying(bool playing)
{
    // After dispose() the flag is frozen, so a late callback signals nothing.
    if (disposed_ || playing_ == playing)
        return;
    playing_ = playing;
    emit playingChanged(playing_);
}

void SingleWordSpellingAudioSession::playWord(const QString &url)
{
    if (disposed_ || url.isEmpty())
        return;
    tasks_->cancel();
    // Raised before the start, so that a start failing at once can still lower it; the other way
    // round the flag would stay up.
    setPlaying(true);
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::UrlAudioSource{url};
    request.purpose = vanto_audio::AudioPurpose::word;
    start(this, session_, std::move(request));
}

// Nobody waits for this coroutine and it can outlive the object, so it is static, shares ownership
// of the session and holds the object weakly.
QCoro::Task<void> SingleWordSpellingAudioSession::start(QPointer<SingleWordSpellingAudioSession> self,
                                                            std::shared_ptr<vanto_audio::AudioSession> session,
                                                            vanto_audio::AudioRequest request)
{
    try {
        co_await session->playRequest(std::move(request));
    } catch (...) {
        // A clip that cannot start is not playing.
        if (self)
            self->setPlaying(false);
    }
}

QCoro::Task<vanto_audio::PlayResult> SingleWordSpellingAudioSession::playSuccess()
{
    if (disposed_)
        co_return vanto_audio::PlayResult::interrupted;
    setPlaying(false);
    // Captures nothing on purpose: a coroutine lambda's captures die with the closure, while the
    // by-value `task` lives in the coroutine's own frame.
    auto success = [](vanto_audio::AudioTask task) -> QCoro::Task<void> {
        auto request = singleWordFeedback(kSuccessSound);
        co_await task.play(std::move(request));
    };
    auto running = tasks_->run(std::move(success));
    co_return co_await std::move(running);
}

void SingleWordSpellingAudioSession::playAsset()
{
    if (disposed_)
        return;
    tasks_->cancel();
    setPlaying(false);
    start(this, session_, singleWordFeedback(kWrongSound));
}

void SingleWordSpellingAudioSession::dispose()
{
    if (disposed_)
        return;
    // Set before the teardown, so a stop reported during it changes nothing and the destructor's
    // call after an explicit dispose() returns early.
    disposed_ = true;
    tasks_->dispose();
    session_->removeStopListener(stopListener_);
    stopListener_ = 0;
    disconnect(processing_);
    session_->stopPlayback();
}

} // namespace movra::features::wordbook

#include "moc_single_word_spelling_audio_session.cpp"
