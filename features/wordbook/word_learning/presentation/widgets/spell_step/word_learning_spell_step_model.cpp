/*
 * Adapts a spelling session to properties and signals a QML view can bind to. The session is made
 * once, when the component is complete and an audio session is present, from the word and accent
 * held at that moment. State then flows from the session through sessionStateChanged(), which
 * compares it with the previous copy to raise one-off signals, while taps go straight to the
 * session. Until it exists, getters return empty values and taps are dropped.
 */
#include "features/wordbook/word_learning/presentation/widgets/spell_step/word_learning_spell_step_model.h"

#include "features/wordbook/word_learning/presentation/widgets/word_learning_word_map.h"
#include "features/wordbook/word_learning/data/study_content_resolver.h"
#include "features/wordbook/word_learning/data/word_learning_state.h"
#include "features/wordbook/word_learning/presentation/voice/word_learning_spell_session.h"

#include "core/keyboard/next_frame.h"
#include "platform/json/json.h"
#include "vanto_audio/src/audio/audio_runtime.h"

namespace movra::features::wordbook {

namespace {

// A missing text becomes an empty string, but a missing colour stays an invalid QVariant, so the
// view can tell "no colour" from an empty one.
QVariantMap spellStepPiece(const std::optional<QString> &text, const std::optional<QString> &colorText)
{
    return {{QStringLiteral("text"), text.value_or(QString())},
            {QStringLiteral("colorText"), colorText ? QVariant(*colorText) : QVariant()}};
}

} // namespace

WordLearningSpellStepModel::WordLearningSpellStepModel(QObject *parent) : QObject(parent) {}

WordLearningSpellStepModel::~WordLearningSpellStepModel()
{
    if (spell_)
        spell_->dispose();
}

WordLearningSpellConfig WordLearningSpellStepModel::configFor(const QVariantMap &word, int audioType)
{
    WordLearningSpellConfig config;
    const auto bean = wordLearningWordFromMap(word);
    // An unreadable word gives a default config, from which makeSession() still builds a session.
    if (!bean)
        return config;
    // Any audio type other than us is treated as en, for the syllable split and the audio address
    // alike.
    const bool american = audioType == int(WordAudioType::us);
    const auto &split = accentSyllableSplit(*bean, american ? WordAudioType::us : WordAudioType::en);
    if (split && split->letterSplitDataList)
        config.syllableParts = *split->letterSplitDataList;
    if (bean->exercisePhonicsSplitData && bean->exercisePhonicsSplitData->letterSplitDataList)
        config.phonicsParts = *bean->exercisePhonicsSplitData->letterSplitDataList;
    // A temporary state, filled with just the accent and the word, so that the address is chosen
    // by WordLearningState's own rule.
    WordLearningState accent(american ? WordAudioType::us : WordAudioType::en);
    accent.selectWordObject = bean;
    config.wordAudioUrl = accent.wordAudioUrl();
    return config;
}

void WordLearningSpellStepModel::componentComplete()
{
    // QML gives no fixed order for setting initial properties. Waiting until all are set keeps the
    // session from being built with a word or accent still missing.
    complete_ = true;
    makeSession();
}

void WordLearningSpellStepModel::setWord(const QVariantMap &word)
{
    if (word_ == word)
        return;
    // An existing session keeps the word it was built with; the new value is only stored and
    // announced.
    word_ = word;
    emit wordChanged();
}

void WordLearningSpellStepModel::setAudioType(int type)
{
    if (audioType_ == type)
        return;
    audioType_ = type;
    emit audioTypeChanged();
}

void WordLearningSpellStepModel::setAudioSession(QObject *session)
{
    if (audioSession_ == session)
        return;
    audioSession_ = session;
    emit audioSessionChanged();
    // Covers an audio session that arrives after completion. If the spelling session exists
    // already, makeSession() returns and the old audio session stays in use.
    if (complete_)
        makeSession();
}

void WordLearningSpellStepModel::setCurrent(bool current)
{
    if (current_ == current)
        return;
    current_ = current;
    emit isCurrentChanged();
    // Before the session exists, making it schedules the arrival.
    if (current_ && spell_)
        scheduleArrival();
}

void WordLearningSpellStepModel::makeSession()
{
    auto *session = qobject_cast<vanto_audio::AudioSession *>(audioSession_.data());
    if (spell_ || !session)
        return;
    WordLearningSpellConfig config = configFor(word_, audioType_);
    config.audioSession = session->shared_from_this();
    // The callback is stored in the session's config, so it holds a QPointer rather than assuming
    // that this model is still alive.
    config.onCheck = [self = QPointer<WordLearningSpellStepModel>(this)](bool right) {
        if (self)
            emit self->checked(right);
    };
    // Copied together with the config, so the name shown stays that of the word being spelled even
    // if word_ changes later.
    wordName_ = word_.value(QStringLiteral("wordName")).toString();
    spell_ = std::make_unique<WordLearningSpellSession>(std::move(config));
    // The baseline must exist before the connection, because sessionStateChanged() dereferences it
    // on the first signal.
    previous_ = std::make_unique<WordLearningSpellState>(spell_->state());
    connect(spell_.get(), &WordLearningSpellSession::stateChanged, this,
            &WordLearningSpellStepModel::sessionStateChanged);
    emit stateChanged();
    // A setCurrent(true) that came before the session existed scheduled nothing, so the arrival is
    // caught up here.
    if (current_)
        scheduleArrival();
}

void WordLearningSpellStepModel::sessionStateChanged()
{
    // Copies, not references: a handler of the signals below may change the session again. The
    // baseline is updated before any signal, so such a nested change is compared with this state
    // and does not announce the same attempt twice.
    const WordLearningSpellState now = spell_->state();
    const WordLearningSpellState before = *previous_;
    *previous_ = now;
    // A handler may delete this model, hence the test before each further signal.
    QPointer<WordLearningSpellStepModel> self(this);
    emit stateChanged();
    // Versions are compared because the result alone can repeat: when attemptVersion goes from 1
    // to 2 and both results are incorrect, the second mistake is signalled too.
    if (self && now.attemptVersion != before.attemptVersion && now.result == SpellResult::incorrect)
        emit wrongAttempt();
    if (self && now.completionVersion != before.completionVersion)
        emit completed();
}

void WordLearningSpellStepModel::scheduleArrival()
{
    // Everything is tested again when the frame arrives, since the pupil may have left the step or
    // the model may be gone by then.
    auto arrive = [self = QPointer<WordLearningSpellStepModel>(this)] {
        if (!self || !self->current_ || !self->spell_)
            return;
        const WordLearningSpellState &state = self->spell_->state();
        // A full row that was never judged: the pupil left during the last
        // piece's sound. Judge it now so the word cannot stay unchecked.
        if (state.cursorIndex == -1 && state.result == SpellResult::pending && !state.showWord
            && state.itemCount() > 0) {
            self->spell_->checkSpell();
            return;
        }
        self->spell_->playBoxAudio(state.cursorIndex);
    };
    // A scheduler held in frames_ takes the place of the application's next frame.
    if (frames_)
        frames_(std::move(arrive));
    else
        core::NextFrame::schedule(std::move(arrive));
}

int WordLearningSpellStepModel::boxCount() const { return spell_ ? spell_->state().itemCount() : 0; }

QStringList WordLearningSpellStepModel::boxTexts() const { return spell_ ? spell_->state().selectNames : QStringList(); }

// -1 stands both for a missing session and for a row without an open box; boxCount() tells them
// apart, being 0 without a session.
int WordLearningSpellStepModel::cursorIndex() const { return spell_ ? spell_->state().cursorIndex : -1; }

// A missing session and a pending result both give -1. Otherwise the view gets the numeric value
// of SpellResult, so renumbering that enum changes what QML sees.
int WordLearningSpellStepModel::boxMark() const
{
    if (!spell_ || spell_->state().result == SpellResult::pending)
        return -1;
    return int(spell_->state().result);
}

bool WordLearningSpellStepModel::showWord() const { return spell_ && spell_->state().showWord; }

QString WordLearningSpellStepModel::wordName() const { return wordName_; }

bool WordLearningSpellStepModel::syllableMode() const { return spell_ && spell_->state().isSyllableMode(); }

bool WordLearningSpellStepModel::isPlayingWord() const { return spell_ && spell_->state().isPlayingWord; }

QVariantList WordLearningSpellStepModel::options() const
{
    QVariantList items;
    if (!spell_)
        return items;
    const WordLearningSpellState &state = spell_->state();
    // The mode decides which list is filled and shown; both kinds of part are reduced to the same
    // text and colour map, so the view needs no distinction.
    if (state.isSyllableMode()) {
        for (const auto &part : state.shuffledSyllableOptions)
            items << spellStepPiece(part.wordsLetter, part.wordsSymbolColor);
    } else {
        for (const auto &part : state.shuffledPhonicsOptions)
            items << spellStepPiece(part.wordsLetter, part.wordsSymbolColor);
    }
    return items;
}

QVariantList WordLearningSpellStepModel::optionSlots() const
{
    QVariantList used;
    if (spell_) {
        for (int slot : spell_->state().optionSlots)
            used << slot;
    }
    return used;
}

QVariantList WordLearningSpellStepModel::phoneticSegments() const
{
    QVariantList segments;
    if (!spell_)
        return segments;
    const WordLearningSpellState &state = spell_->state();
    // Unlike options(), this reads the unshuffled parts.
    if (state.isSyllableMode()) {
        for (const auto &part : state.syllableParts)
            segments << spellStepPiece(part.letterSymbol, part.wordsSymbolColor);
    } else {
        for (const auto &part : state.phonicsParts)
            segments << spellStepPiece(part.letterSymbolShow ? part.letterSymbolShow : part.letterSymbol,
                                       part.wordsSymbolColor);
    }
    return segments;
}

void WordLearningSpellStepModel::selectOption(int index, const QString &text)
{
    if (spell_)
        spell_->selectOption(index, text);
}

void WordLearningSpellStepModel::selectBox(int index)
{
    if (spell_)
        spell_->selectBox(index);
}

void WordLearningSpellStepModel::playWordVoice()
{
    if (spell_)
        spell_->playWordVoice();
}

} // namespace movra::features::wordbook

#include "moc_word_learning_spell_step_model.cpp"
