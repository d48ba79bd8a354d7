/*
 * Drives the sound and the revealed meaning of one word card. Playing needs a study session, which
 * is made once the component is complete and an audio session is set, whichever comes second.
 * Completion and a change of word id both put playing off to a later frame, and play() looks up
 * the address only then, so it uses the word and audio type current at that moment.
 */
#include "features/wordbook/fast_learning/fast_word_view_model.h"

#include "features/wordbook/word_kit/presentation/voice/word_audio_type.h"
#include "features/wordbook/word_learning/presentation/voice/word_learning_study_session.h"

#include "core/keyboard/next_frame.h"
#include "vanto_audio/src/audio/audio_runtime.h"

#include <qcoro/qcorotask.h>

namespace movra::features::wordbook::fast_learning {

namespace {

// A missing or null field gives nullopt and an empty string stays an empty string, so
// selectVoice() receives the difference.
std::optional<QString> textOf(const QVariantMap &word, const char *key)
{
    const QVariant value = word.value(QString::fromLatin1(key));
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

qint64 idOf(const QVariantMap &word)
{
    const QVariant value = word.value(QStringLiteral("wordBasicId"));
    return value.isValid() && !value.isNull() ? value.toLongLong() : 0;
}

// idOf() returns 0 for a missing id as well as for an id of 0; this check keeps the two apart.
bool hasId(const QVariantMap &word)
{
    const QVariant value = word.value(QStringLiteral("wordBasicId"));
    return value.isValid() && !value.isNull();
}

WordAudioType typeOf(int audioType) { return audioType == 1 ? WordAudioType::us : WordAudioType::en; }

// Stops the session, then plays `address` unless the model went meanwhile.
QCoro::Task<void> stopThenPlay(QPointer<FastWordViewModel> model, WordLearningStudySession *study)
{
    co_await study->interrupt();
    if (model)
        model->play();
}

} // namespace

FastWordViewModel::FastWordViewModel(QObject *parent) : QObject(parent) {}

FastWordViewModel::~FastWordViewModel()
{
    if (study_)
        study_->dispose();
}

void FastWordViewModel::componentComplete()
{
    complete_ = true;
    makeStudySession();
    afterNextFrame([this] { play(); });
}

void FastWordViewModel::setWord(const QVariantMap &word)
{
    if (word == word_)
        return;
    // Compares ids only: a map with the same id but other fields updates the card without starting
    // the sound.
    const bool otherWord = hasId(word) != hasId(word_) || idOf(word) != idOf(word_);
    // Must be read before word_ is replaced, because revealed() looks up the key of the current
    // word.
    const bool wasRevealed = revealed();
    word_ = word;
    emit wordChanged();
    emit phoneticChanged();
    if (wasRevealed != revealed())
        emit revealedChanged();
    // Before completion no play is scheduled here, since componentComplete() schedules the first
    // one for whatever word is set by then.
    if (!complete_ || !otherWord)
        return;
    afterNextFrame([this] {
        if (study_)
            stopThenPlay(this, study_.get());
        else
            play();
    });
}

void FastWordViewModel::setAudioType(int type)
{
    if (type == audioType_)
        return;
    audioType_ = type;
    emit audioTypeChanged();
    emit phoneticChanged();
}

void FastWordViewModel::setAudioSession(QObject *session)
{
    if (session == audioSession_)
        return;
    audioSession_ = session;
    emit audioSessionChanged();
    // An audio session set before completion is only stored; componentComplete() then builds on
    // it.
    if (complete_)
        makeStudySession();
}

void FastWordViewModel::makeStudySession()
{
    auto *session = qobject_cast<vanto_audio::AudioSession *>(audioSession_.data());
    // Once study_ exists it is kept, so a later audio session changes the property but not the
    // object that plays.
    if (study_ || !session)
        return;
    // shared_from_this() requires that the audio session is already owned by a shared_ptr.
    study_ = std::make_unique<WordLearningStudySession>(session->shared_from_this(), false);
    connect(study_.get(), &WordLearningStudySession::stateChanged, this, &FastWordViewModel::playingChanged);
    emit playingChanged();
}

QString FastWordViewModel::phonetic() const
{
    return selectVoice(typeOf(audioType_), textOf(word_, "wordSymbolEn"), textOf(word_, "wordSymbolUs"));
}

QString FastWordViewModel::voice() const
{
    return selectVoice(typeOf(audioType_), textOf(word_, "wordVoiceEn"), textOf(word_, "wordVoiceUs"));
}

QString FastWordViewModel::translationKey(const QVariantMap &word)
{
    // The prefixes keep ids and names from colliding: id 12 gives "id:12", while a word without an
    // id named "12" gives "name:12".
    if (hasId(word))
        return QStringLiteral("id:") + QString::number(idOf(word));
    return QStringLiteral("name:") + textOf(word, "wordName").value_or(QString());
}

bool FastWordViewModel::revealed() const { return revealed_.contains(translationKey(word_)); }

bool FastWordViewModel::playing() const { return study_ && study_->state().playingWord; }

void FastWordViewModel::reveal()
{
    if (revealed())
        return;
    revealed_.insert(translationKey(word_));
    emit revealedChanged();
}

void FastWordViewModel::play()
{
    const QString address = voice();
    if (address.isEmpty() || !study_)
        return;
    // Counts only requests that reach the study session, not calls that returned above.
    ++plays_;
    study_->playWord(address);
}

void FastWordViewModel::afterNextFrame(std::function<void()> step)
{
    // The step may run after this model is gone.
    auto guarded = [self = QPointer<FastWordViewModel>(this), step = std::move(step)] {
        // The steps capture a bare this, so the check has to come before the call.
        if (self)
            step();
    };
    if (frames_)
        frames_(std::move(guarded));
    else
        core::NextFrame::schedule(std::move(guarded));
}

} // namespace movra::features::wordbook::fast_learning

#include "moc_fast_word_view_model.cpp"
