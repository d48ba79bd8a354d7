/*
 * Gives a view its own study sequencer, made late: the play calls go through ensureSession(),
 * which builds it on the host's audio session the first time one is needed. From then on the
 * sequencer's stateChanged is passed on as playbackChanged, and the getters read its state
 * directly. Until then they return resting values, so bindings work before anything has played.
 */
#include "features/wordbook/word_learning/presentation/widgets/study/word_learning_study_player.h"

#include "features/wordbook/word_learning/presentation/voice/word_learning_study_session.h"

#include "vanto_audio/src/scope/audio_session_host.h"

namespace movra::features::wordbook {

WordLearningStudyPlayer::WordLearningStudyPlayer(QObject *parent) : QObject(parent)
{
}

WordLearningStudyPlayer::~WordLearningStudyPlayer()
{
    // Disposed explicitly before the unique_ptr deletes it.
    if (study_)
        study_->dispose();
}

QObject *WordLearningStudyPlayer::audioHost() const
{
    return host_.data();
}

void WordLearningStudyPlayer::setAudioHost(QObject *host)
{
    auto *sessionHost = qobject_cast<vanto_audio::AudioSessionHost *>(host);
    // An object that is no AudioSessionHost is ignored too, and leaves room for a proper host
    // later.
    if (host_ || !sessionHost)
        return;
    host_ = sessionHost;
    emit audioHostChanged();
}

WordLearningStudySession *WordLearningStudyPlayer::ensureSession()
{
    // Null comes back while the host is missing, destroyed or disposed, and callers then play
    // nothing. A sequencer already made is returned whatever the host's condition.
    if (!study_ && host_ && !host_->isDisposed()) {
        study_ = std::make_unique<WordLearningStudySession>(host_->audioSession());
        connect(study_.get(), &WordLearningStudySession::stateChanged, this,
                &WordLearningStudyPlayer::playbackChanged);
    }
    return study_.get();
}

bool WordLearningStudyPlayer::playingWord() const
{
    return study_ && study_->state().playingWord;
}

QVariantList WordLearningStudyPlayer::currentPlay() const
{
    // Piece and group are both -1 while no sequencer exists.
    const std::array<int, 2> play = study_ ? study_->state().currentPlay : std::array<int, 2>{-1, -1};
    return {play[0], play[1]};
}

int WordLearningStudyPlayer::playingSyllable() const
{
    return study_ ? study_->state().playingSyllable : -1;
}

int WordLearningStudyPlayer::stage() const
{
    return study_ ? int(study_->state().stage) : int(WordLearningSyllableStage::wholeWord);
}

void WordLearningStudyPlayer::playWord(const QString &address)
{
    if (WordLearningStudySession *study = ensureSession())
        auto running = study->playWord(address);
}

void WordLearningStudyPlayer::playSyllable(const QString &address, int index)
{
    if (WordLearningStudySession *study = ensureSession())
        auto running = study->playSyllable(address, index);
}

void WordLearningStudyPlayer::playIpa(const QString &symbolFile)
{
    if (WordLearningStudySession *study = ensureSession())
        auto running = study->playIpa(symbolFile);
}

void WordLearningStudyPlayer::playSingleLetter(const QString &letterSymbolFile)
{
    if (WordLearningStudySession *study = ensureSession())
        auto running = study->playSingleLetter(letterSymbolFile);
}

void WordLearningStudyPlayer::interrupt()
{
    // Does not go through ensureSession(): without a sequencer there is nothing to interrupt, so
    // none is made for it.
    if (study_)
        auto running = study_->interrupt();
}

} // namespace movra::features::wordbook

#include "moc_word_learning_study_player.cpp"
