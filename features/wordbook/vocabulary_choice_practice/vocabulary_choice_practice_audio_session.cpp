#include "features/wordbook/vocabulary_choice_practice/vocabulary_choice_practice_audio_session.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"

#include "vanto_audio/src/audio/audio_runtime.h"

#include <QPointer>

#include <utility>

namespace movra::features::wordbook::vocabulary_choice_practice {

using vanto_audio::AudioPurpose;
using vanto_audio::AudioRequest;
using vanto_audio::PlayResult;

namespace {

AudioRequest choicePracticeRequest(vanto_audio::AudioSource source, AudioPurpose purpose)
{
    AudioRequest request;
    request.source = std::move(source);
    request.purpose = purpose;
    request.speed = 1.0;
    request.loop = false;
    return request;
}

} // namespace

VocabularyChoicePracticeAudioSession::VocabularyChoicePracticeAudioSession(
    std::shared_ptr<vanto_audio::AudioSession> session, QObject *parent)
    : QObject(parent), session_(std::move(session))
{
    if (!session_)
        return;
    QPointer<VocabularyChoicePracticeAudioSession> self(this);
    stopListener_ = session_->addStopListener([self] {
        if (self)
            self->onStopped();
    });
}

VocabularyChoicePracticeAudioSession::~VocabularyChoicePracticeAudioSession()
{
    dispose();
}

QString VocabularyChoicePracticeAudioSession::wordVoice(const UserBookWordsStudyItemBean &word, WordAudioType type)
{
    return selectVoice(type, word.voiceEn, word.voice);
}

QCoro::Task<PlayResult> VocabularyChoicePracticeAudioSession::playWord(UserBookWordsStudyItemBean word,
                                                                       WordAudioType type, Phase phase)
{
    const QString address = wordVoice(word, type);
    if (address.isEmpty())
        co_return PlayResult::completed;
    auto playing = play(choicePracticeRequest(vanto_audio::UrlAudioSource{address}, AudioPurpose::word), phase);
    co_return co_await std::move(playing);
}

QCoro::Task<PlayResult> VocabularyChoicePracticeAudioSession::playCorrect()
{
    auto request = choicePracticeRequest(vanto_audio::AssetAudioSource{QString::fromLatin1(kCorrectSound)},
                                         AudioPurpose::feedback);
    auto playing = play(std::move(request), Phase::correctDing);
    co_return co_await std::move(playing);
}

QCoro::Task<PlayResult> VocabularyChoicePracticeAudioSession::playFailure()
{
    auto request = choicePracticeRequest(vanto_audio::AssetAudioSource{QString::fromLatin1(kFailureSound)},
                                         AudioPurpose::feedback);
    auto playing = play(std::move(request), Phase::idle);
    co_return co_await std::move(playing);
}

QCoro::Task<PlayResult> VocabularyChoicePracticeAudioSession::play(AudioRequest request, Phase phase)
{
    if (disposed_ || !session_)
        co_return PlayResult::interrupted;
    const quint64 token = ++generation_;
    setPhase(phase);
    QPointer<VocabularyChoicePracticeAudioSession> self(this);
    const auto session = session_;
    PlayResult result = PlayResult::failed;
    std::exception_ptr failure;
    try {
        auto playing = session->playRequestAndWait(std::move(request));
        result = co_await std::move(playing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        core::AppLog::debug(QStringLiteral("VocabularyChoicePracticeAudioSession.play 失败: ")
                            + core::errorText(failure));
    if (!self || self->disposed_ || token != self->generation_)
        co_return PlayResult::interrupted;
    self->setPhase(Phase::idle);
    co_return result;
}

void VocabularyChoicePracticeAudioSession::onStopped()
{
    ++generation_;
    if (!disposed_)
        setPhase(Phase::idle);
}

void VocabularyChoicePracticeAudioSession::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    ++generation_;
    if (!session_)
        return;
    session_->removeStopListener(stopListener_);
    // Stopped without waiting: the stop's task runs on without us.
    session_->stopPlayback();
}

void VocabularyChoicePracticeAudioSession::setPhase(Phase phase)
{
    if (phase_ == phase)
        return;
    phase_ = phase;
    emit phaseChanged();
}

} // namespace movra::features::wordbook::vocabulary_choice_practice

#include "moc_vocabulary_choice_practice_audio_session.cpp"
