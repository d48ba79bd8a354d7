/*
 * Turns a play request into an audio request on the held session and publishes normal or slow
 * until the wait for it ends. Each accepted play takes a new generation from the guard, and only
 * the holder of a valid one sets the mode back to idle. Page numbers live in a table outside the
 * object, so they outlast the pager that stored them. The sentence helpers convert a QML map to
 * its bean first and then hand it on.
 */
#include "features/wordbook/word_learning/presentation/widgets/learn_step/word_learning_sentence_playback.h"

#include "features/wordbook/word_learning/presentation/widgets/learn_step/sentence_runs.h"

#include "platform/json/json.h"
#include "vanto_audio/src/audio/audio_runtime.h"

#include <QHash>

namespace movra::features::wordbook {

namespace {

// Pages of the sentence pagers, by "word-detail-sentence-" and the word id.
QHash<QString, int> &sentencePagerPages()
{
    // One table for all instances, built at first use; entries are only added or replaced.
    static QHash<QString, int> pages;
    return pages;
}

QString sentencePagerKey(qint64 wordId) { return QStringLiteral("word-detail-sentence-%1").arg(wordId); }

DialogueContentBean sentenceFromVariant(const QVariantMap &sentence)
{
    try {
        return DialogueContentBean::fromJson(platform::variantToJson(sentence));
    } catch (const std::exception &) {
        // A map that fails to parse becomes an empty bean, so the exception does not reach the QML
        // caller.
        return {};
    }
}

} // namespace

void WordLearningSentencePlayback::setAudioSession(QObject *session)
{
    if (audioSession_ == session)
        return;
    audioSession_ = session;
    emit audioSessionChanged();
}

void WordLearningSentencePlayback::setWordId(qint64 id)
{
    if (wordId_ == id)
        return;
    wordId_ = id;
    // A running playback can no longer reset the mode.
    guard_.invalidate();
    // The invalidated playback now skips its own reset, so without this the icons would keep the
    // old word's mode.
    setMode(Mode::idle);
    emit wordIdChanged();
}

void WordLearningSentencePlayback::play(const QString &address, bool slow)
{
    // The returned task is dropped: a QCoro task starts at once and runs on without its handle.
    playSentence(address, slow);
}

// The address is taken by value so that the coroutine frame owns it across the suspension.
QCoro::Task<void> WordLearningSentencePlayback::playSentence(QString address, bool slow)
{
    if (address.isEmpty())
        co_return;
    auto *session = qobject_cast<vanto_audio::AudioSession *>(audioSession_.data());
    if (!session)
        co_return;
    // Taken after the early returns, so a request without address or session leaves a running
    // playback's generation valid.
    const quint64 generation = guard_.take();
    setMode(slow ? Mode::slow : Mode::normal);
    QPointer<WordLearningSentencePlayback> self(this);
    // Holds the session alive until the wait returns, even if its other owners let go.
    vanto_audio::AudioSession::Ptr keep = session->shared_from_this();
    vanto_audio::AudioRequest request{vanto_audio::UrlAudioSource{address}, vanto_audio::AudioPurpose::word,
                                      slow ? 0.5 : 1.0};
    try {
        co_await keep->playRequestAndWait(std::move(request));
    } catch (const std::exception &) {
    }
    // A failed play arrives here too and resets the mode like a finished one. `self` is tested
    // first because guard_ belongs to an object that may be gone.
    if (self && guard_.holds(generation))
        setMode(Mode::idle);
}

int WordLearningSentencePlayback::storedPage(qint64 wordId) const
{
    return sentencePagerPages().value(sentencePagerKey(wordId), 0);
}

void WordLearningSentencePlayback::storePage(qint64 wordId, int page)
{
    sentencePagerPages().insert(sentencePagerKey(wordId), page);
}

QVariantMap WordLearningSentencePlayback::runs(const QVariantMap &sentence, const QString &learnedWord) const
{
    return sentenceRunsVariant(sentenceRuns(sentenceFromVariant(sentence), learnedWord));
}

QString WordLearningSentencePlayback::audioAddress(const QVariantMap &sentence) const
{
    return sentenceAudioAddress(sentenceFromVariant(sentence));
}

void WordLearningSentencePlayback::setMode(Mode mode)
{
    if (mode_ == mode)
        return;
    mode_ = mode;
    emit modeChanged();
}

} // namespace movra::features::wordbook

#include "moc_word_learning_sentence_playback.cpp"
