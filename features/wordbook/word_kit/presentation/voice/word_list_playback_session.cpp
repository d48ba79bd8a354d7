/*
 * Plays a word, then its syllable groups, then the word again, and publishes what is sounding as
 * an immutable state that rows can observe. Both play overloads end in one task of the task
 * controller, whose steps run in sequence. Each step first checks that the task and this object
 * are still valid, then sets the state, then plays. A stop of the audio session cancels the task
 * and returns the state to idle.
 */
#include "features/wordbook/word_kit/presentation/voice/word_list_playback_session.h"

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_task.h"

#include <QPointer>
#include <QVariantMap>

namespace movra::features::wordbook {
namespace {

vanto_audio::AudioRequest wordListRequest(const QString &url, vanto_audio::AudioPurpose purpose)
{
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::UrlAudioSource{url};
    request.purpose = purpose;
    request.speed = 1.0;
    request.loop = false;
    return request;
}

// Called after every suspension and before self is used, because the session object may have been
// destroyed or disposed in the meantime. It leaves the sequence by throwing the cancelled
// exception, so the remaining steps are skipped.
void wordListCheckStillRunning(const vanto_audio::AudioTask &task, const QPointer<WordListPlaybackSession> &self)
{
    task.token()->check();
    if (!self || self->isDisposed())
        std::rethrow_exception(vanto_audio::audioTaskCancelled());
}

} // namespace

const WordListPlaybackState::Ptr &WordListPlaybackState::idle()
{
    // One shared instance, so setState recognises idle by pointer and a repeated idle sends no
    // signal.
    static const Ptr state = std::make_shared<const WordListPlaybackState>();
    return state;
}

WordListPlaybackState::Ptr WordListPlaybackState::of(QString url, int index)
{
    return std::make_shared<const WordListPlaybackState>(WordListPlaybackState{std::move(url), index});
}

WordListPlaybackState::Ptr WordListPlaybackState::copyWith(int newIndex) const
{
    return std::make_shared<const WordListPlaybackState>(WordListPlaybackState{url, newIndex});
}

WordListPlaybackSession::WordListPlaybackSession(std::shared_ptr<vanto_audio::AudioSession> session, QObject *parent)
    : QObject(parent), session_(std::move(session)),
      tasks_(std::make_unique<vanto_audio::AudioTaskController>(session_)), state_(WordListPlaybackState::idle())
{
    // The listener holds a guarded pointer, so a stop reported after this object is gone does
    // nothing.
    QPointer<WordListPlaybackSession> self(this);
    stopListener_ = session_->addStopListener([self] {
        if (self)
            self->onAudioStopped();
    });
}

WordListPlaybackSession::~WordListPlaybackSession() { dispose(); }

QCoro::Task<vanto_audio::PlayResult> WordListPlaybackSession::play(
    QString wordVoice, std::optional<std::vector<shared::WordsSyllableSplitDataBean>> splits)
{
    std::vector<QString> groupVoices;
    // A split without a voice becomes an empty string instead of being dropped, which keeps each
    // index equal to the split's position in the word.
    for (const auto &split : splits.value_or(std::vector<shared::WordsSyllableSplitDataBean>{}))
        groupVoices.push_back(split.letterVoice.value_or(QString()));
    QPointer<WordListPlaybackSession> self(this);
    return tasks_->run([self, wordVoice = std::move(wordVoice),
                        groupVoices = std::move(groupVoices)](vanto_audio::AudioTask task) {
        return sequence(std::move(task), self, wordVoice, groupVoices);
    });
}

void WordListPlaybackSession::play(const QString &wordVoice, const QVariantList &splits)
{
    std::vector<shared::WordsSyllableSplitDataBean> beans;
    for (const QVariant &split : splits) {
        shared::WordsSyllableSplitDataBean bean;
        const QVariant voice = split.toMap().value(QStringLiteral("letterVoice"));
        if (voice.isValid() && !voice.isNull())
            bean.letterVoice = voice.toString();
        // Added even without a voice, so that positions still match the row's splits.
        beans.push_back(std::move(bean));
    }
    // Rows do not wait; the task runs on by itself.
    [[maybe_unused]] auto running = play(wordVoice, std::move(beans));
}

QCoro::Task<void> WordListPlaybackSession::sequence(vanto_audio::AudioTask task,
                                                    QPointer<WordListPlaybackSession> self, QString wordVoice,
                                                    std::vector<QString> groupVoices)
{
    // The function is static and holds only a guarded pointer, since the coroutine may outlive the
    // object.
    wordListCheckStillRunning(task, self);
    self->setState(WordListPlaybackState::of(wordVoice, -1));
    co_await task.play(wordListRequest(wordVoice, vanto_audio::AudioPurpose::word));
    // With one group or none the word plays once. Voices {"a", "", "c"} give the word at -1, then
    // groups 0 and 2, then the word at -1 again; empty entries count towards the size but are not
    // played.
    if (groupVoices.size() > 1) {
        for (int i = 0; i < int(groupVoices.size()); ++i) {
            if (groupVoices[size_t(i)].isEmpty())
                continue;
            wordListCheckStillRunning(task, self);
            // copyWith keeps the word's url while a group sounds, so the row is still matched by
            // its word and only the index moves.
            self->setState(self->state()->copyWith(i));
            co_await task.play(wordListRequest(groupVoices[size_t(i)], vanto_audio::AudioPurpose::instruction));
        }
        wordListCheckStillRunning(task, self);
        self->setState(WordListPlaybackState::of(wordVoice, -1));
        co_await task.play(wordListRequest(wordVoice, vanto_audio::AudioPurpose::word));
    }
    wordListCheckStillRunning(task, self);
    self->setState(WordListPlaybackState::idle());
}

void WordListPlaybackSession::dispose()
{
    if (disposed_)
        return;
    // Set first, so that nothing below can change the state or emit to views that are going away.
    disposed_ = true;
    tasks_->dispose();
    // Removed before stopPlayback, so this object's own stop does not come back through
    // onAudioStopped.
    session_->removeStopListener(stopListener_);
    stopListener_ = 0;
    session_->stopPlayback();
}

void WordListPlaybackSession::onAudioStopped()
{
    tasks_->cancel();
    if (!disposed_)
        setState(WordListPlaybackState::idle());
}

void WordListPlaybackSession::setState(WordListPlaybackState::Ptr state)
{
    // Compares pointers, not contents: a state made by of is new each time and is announced even
    // when url and index are unchanged.
    if (disposed_ || state == state_)
        return;
    state_ = std::move(state);
    emit stateChanged();
}

} // namespace movra::features::wordbook

#include "moc_word_list_playback_session.cpp"
