/*
 * Runs the spelling of one word: the pupil fills boxes from shuffled options, and a full row is
 * judged. Changes are made on a copy of the state and published through setState. Sounds run as
 * sequences in one task controller and drive the flow: a placement sound leads to the next box or
 * to the check, and the check to success or a retry. A correct syllable pass is followed by a
 * phonics pass if there are phonics parts. Sequences that return to the session after a wait check
 * a QPointer first, because it may be gone.
 */
#include "features/wordbook/word_learning/presentation/voice/word_learning_spell_session.h"

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_task.h"
#include "vanto_audio/src/scope/audio_assets.h"

#include <QPointer>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>

namespace movra::features::wordbook {

namespace {

constexpr platform::Millis kSpellSuccessPause{1'000};
constexpr platform::Millis kSpellSyllableRetryPause{500};
constexpr platform::Millis kSpellPhonicsRetryPause{1'000};

// Shuffles its own copy, so the caller's list keeps the order that defines the right spelling.
template<typename T>
std::vector<T> spellShuffled(std::vector<T> items)
{
    std::shuffle(items.begin(), items.end(), *QRandomGenerator::global());
    return items;
}

vanto_audio::AudioRequest spellFeedbackRequest(const QString &asset)
{
    vanto_audio::AudioRequest request;
    request.source = vanto_audio::AssetAudioSource{asset};
    request.purpose = vanto_audio::AudioPurpose::feedback;
    return request;
}

vanto_audio::AudioRequest spellWordRequest(vanto_audio::AudioSource source)
{
    vanto_audio::AudioRequest request;
    request.source = std::move(source);
    request.purpose = vanto_audio::AudioPurpose::word;
    return request;
}

// Plays `request` to its end. A sound that fails (a word address answering
// an error or something that is no sound) is passed over, so the spelling
// goes on without it; false once the sequence was interrupted.
QCoro::Task<bool> spellPlayPast(vanto_audio::AudioTask task, vanto_audio::AudioRequest request)
{
    const vanto_audio::PlayResult result = co_await task.playResult(std::move(request));
    // A failed sound counts as passed while the task is active. The task is asked as well, because
    // it may have been cancelled by the time the result arrives.
    co_return result != vanto_audio::PlayResult::interrupted && task.isActive();
}

// An empty name marks a free box, so the names a, empty, c give 1. The result -1 means that the
// row is full, which playEffectThenNext takes as the signal to check it.
int firstEmptyBox(const QStringList &names)
{
    const auto found = std::find_if(names.begin(), names.end(), [](const QString &name) { return name.isEmpty(); });
    return found == names.end() ? -1 : int(found - names.begin());
}

} // namespace

// With fewer than two syllables the phonics parts are used, whatever mode says. The item count,
// the expected texts and the options all go through this test and therefore agree on the list.
bool WordLearningSpellState::isSyllableMode() const
{
    return mode == SpellMode::syllable && syllableParts.size() >= 2;
}

int WordLearningSpellState::itemCount() const
{
    return int(isSyllableMode() ? syllableParts.size() : phonicsParts.size());
}

QString WordLearningSpellState::expectedText(int box) const
{
    if (box < 0 || box >= itemCount())
        return {};
    return isSyllableMode() ? syllableParts[box].wordsLetter.value_or(QString())
                            : phonicsParts[box].wordsLetter.value_or(QString());
}

QStringList WordLearningSpellState::optionTexts() const
{
    QStringList texts;
    if (isSyllableMode()) {
        for (const auto &part : shuffledSyllableOptions)
            texts << part.wordsLetter.value_or(QString());
    } else {
        for (const auto &part : shuffledPhonicsOptions)
            texts << part.wordsLetter.value_or(QString());
    }
    return texts;
}

WordLearningSpellSession::WordLearningSpellSession(WordLearningSpellConfig config, QObject *parent)
    : QObject(parent), session_(std::move(config.audioSession)), onCheck_(std::move(config.onCheck)),
      tasks_(std::make_unique<vanto_audio::AudioTaskController>(session_))
{
    WordLearningSpellState initial;
    initial.syllableParts = std::move(config.syllableParts);
    initial.phonicsParts = std::move(config.phonicsParts);
    initial.wordAudioUrl = std::move(config.wordAudioUrl);
    // The mode has to be set before emptiedPass runs, because the number of boxes depends on it.
    initial.mode = initial.syllableParts.size() >= 2 ? SpellMode::syllable : SpellMode::phonics;
    initial.shuffledSyllableOptions = spellShuffled(initial.syllableParts);
    initial.shuffledPhonicsOptions = spellShuffled(initial.phonicsParts);
    state_ = emptiedPass(std::move(initial));

    QPointer<WordLearningSpellSession> self(this);
    stopListener_ = session_->addStopListener([self] {
        if (self)
            self->handleAudioStopped();
    });
}

WordLearningSpellSession::~WordLearningSpellSession() { dispose(); }

void WordLearningSpellSession::setState(WordLearningSpellState next)
{
    // After disposal the state is frozen, so a sequence that wakes late can neither change it nor
    // emit. An equal state emits nothing either.
    if (disposed_ || next == state_)
        return;
    state_ = std::move(next);
    emit stateChanged();
}

// Sizes the pass by the mode already set in the argument. Three parts give three empty names,
// three option slots of -1, meaning unused, and the cursor on box 0. showWord and the version
// counters are carried over, so a caller that needs the word hidden clears showWord itself.
WordLearningSpellState WordLearningSpellSession::emptiedPass(WordLearningSpellState from) const
{
    const int count = from.itemCount();
    from.selectNames = QStringList(count, QString());
    from.optionSlots = std::vector<int>(count, -1);
    from.cursorIndex = 0;
    from.result = SpellResult::pending;
    return from;
}

// Syllable sounds come from an address, phonics sounds from a bundled asset. A box without a
// recording gives no request, and the spelling goes on silently.
std::optional<vanto_audio::AudioRequest> WordLearningSpellSession::boxAudioRequest(int index) const
{
    if (index < 0 || index >= state_.itemCount())
        return std::nullopt;
    if (state_.isSyllableMode()) {
        const QString voice = state_.syllableParts[index].letterVoice.value_or(QString());
        if (voice.isEmpty())
            return std::nullopt;
        return spellWordRequest(vanto_audio::UrlAudioSource{voice});
    }
    const QString file = state_.phonicsParts[index].letterSymbolFile.value_or(QString());
    if (file.isEmpty())
        return std::nullopt;
    return spellWordRequest(vanto_audio::AssetAudioSource{vanto_audio::AudioAssets::manVoice(file)});
}

void WordLearningSpellSession::runSequence(std::function<QCoro::Task<void>(vanto_audio::AudioTask)> body)
{
    if (disposed_)
        return;
    // The task is not awaited: the caller continues at once, and the sequence reports back through
    // the state.
    tasks_->run(std::move(body));
}

void WordLearningSpellSession::selectOption(int index, const QString &text)
{
    if (disposed_ || state_.showWord || state_.result != SpellResult::pending || index < 0
        || index >= int(state_.optionSlots.size()))
        return;
    WordLearningSpellState next = state_;
    const int placedIn = next.optionSlots[index];
    // A slot holds the box its option fills. Tapping unused option 2 with the cursor on box 0
    // writes the text into box 0, sets slot 2 to 0 and moves the cursor to the first empty box.
    // Slots go by option index, so two options with equal letters stay distinct.
    if (placedIn == -1) {
        const int cursor = next.cursorIndex;
        if (cursor < 0 || cursor >= next.selectNames.size())
            return;
        // Compares texts, so either of two equal options is right. A wrong option still fills the
        // box and only changes the sound; the row is judged in checkSpell.
        const bool right = next.expectedText(cursor) == text;
        next.selectNames[cursor] = text;
        next.cursorIndex = firstEmptyBox(next.selectNames);
        next.optionSlots[index] = cursor;
        setState(std::move(next));
        playEffectThenNext(QString::fromLatin1(right ? kLetterSuccessSound : kLetterFailureSound));
        return;
    }
    // Taking a placed option back out of its box.
    tasks_->cancel();
    if (placedIn >= 0 && placedIn < next.selectNames.size())
        next.selectNames[placedIn] = QString();
    next.optionSlots[index] = -1;
    // The cursor returns to the freed box even if an earlier one is empty. With boxes 0 and 2
    // empty and 2 just freed, the next option fills 2, then firstEmptyBox leads back to 0.
    next.cursorIndex = placedIn;
    setState(std::move(next));
    playBoxAudio(placedIn);
}

void WordLearningSpellSession::selectBox(int index)
{
    if (disposed_ || state_.showWord || state_.result != SpellResult::pending || index < 0
        || index >= state_.selectNames.size())
        return;
    // Cancelled here because playBoxAudio starts nothing for a box without a recording, which
    // would leave an earlier effect sequence running.
    tasks_->cancel();
    WordLearningSpellState next = state_;
    next.selectNames[index] = QString();
    // Releases the option that filled this box; for an empty box no slot matches and only the
    // cursor moves.
    std::replace(next.optionSlots.begin(), next.optionSlots.end(), index, -1);
    next.cursorIndex = index;
    setState(std::move(next));
    playBoxAudio(index);
}

void WordLearningSpellSession::playEffectThenNext(QString asset)
{
    QPointer<WordLearningSpellSession> self(this);
    auto effect = [self, asset](vanto_audio::AudioTask task) -> QCoro::Task<void> {
        auto effectRequest = spellFeedbackRequest(asset);
        const bool heard = co_await spellPlayPast(task, std::move(effectRequest));
        if (!self || !heard)
            co_return;
        // Read from the live state once the effect has ended. checkSpell starts a sequence of its
        // own, so this one stops there.
        if (self->state_.cursorIndex == -1) {
            self->checkSpell();
            co_return;
        }
        if (auto box = self->boxAudioRequest(self->state_.cursorIndex))
            co_await spellPlayPast(task, std::move(*box));
    };
    runSequence(std::move(effect));
}

void WordLearningSpellSession::checkSpell()
{
    if (disposed_)
        return;
    bool right = true;
    for (int box = 0; box < state_.itemCount(); ++box)
        right = right && box < state_.selectNames.size() && state_.selectNames[box] == state_.expectedText(box);
    // The callback may delete or dispose the session, so the guard is taken before the call and
    // tested before any member is read again. The callback runs while the result is still pending.
    QPointer<WordLearningSpellSession> self(this);
    if (onCheck_)
        onCheck_(right);
    if (!self || disposed_)
        return;
    WordLearningSpellState next = state_;
    next.result = right ? SpellResult::correct : SpellResult::incorrect;
    next.attemptVersion += 1;
    setState(std::move(next));
    if (right)
        playSuccessSequence();
    else
        playFailureThenReset();
}

void WordLearningSpellSession::playSuccessSequence()
{
    QPointer<WordLearningSpellSession> self(this);
    auto success = [self](vanto_audio::AudioTask task) -> QCoro::Task<void> {
        auto ding = spellFeedbackRequest(QString::fromLatin1(kDingSound));
        const bool dinged = co_await spellPlayPast(task, std::move(ding));
        if (!self || !dinged)
            co_return;
        co_await task.delay(kSpellSuccessPause);
        if (!self || !task.isActive())
            co_return;
        // Showing the word ends the stage in which handleAudioStopped empties the pass. From here
        // a replay through playWordVoice can also complete the word.
        WordLearningSpellState shown = self->state_;
        shown.showWord = true;
        self->setState(std::move(shown));
        const QString url = self->state_.wordAudioUrl;
        if (!url.isEmpty()) {
            auto wordRequest = spellWordRequest(vanto_audio::UrlAudioSource{url});
            const bool played = co_await spellPlayPast(task, std::move(wordRequest));
            if (!self || !played)
                co_return;
        }
        self->onWordPlayComplete();
    };
    runSequence(std::move(success));
}

void WordLearningSpellSession::playFailureThenReset()
{
    QPointer<WordLearningSpellSession> self(this);
    auto failure = [self](vanto_audio::AudioTask task) -> QCoro::Task<void> {
        auto failureRequest = spellFeedbackRequest(QString::fromLatin1(kFailureSound));
        const bool heard = co_await spellPlayPast(task, std::move(failureRequest));
        if (!self || !heard || self->state_.result != SpellResult::incorrect)
            co_return;
        const platform::Millis pause =
            self->state_.isSyllableMode() ? kSpellSyllableRetryPause : kSpellPhonicsRetryPause;
        co_await task.delay(pause);
        if (!self || !task.isActive())
            co_return;
        // The wrong answer stays visible until the pause is over. The first box is then played
        // inside this sequence, since playBoxAudio would start another one.
        self->setState(self->emptiedPass(self->state_));
        if (auto box = self->boxAudioRequest(0))
            co_await spellPlayPast(task, std::move(*box));
    };
    runSequence(std::move(failure));
}

void WordLearningSpellSession::onWordPlayComplete()
{
    if (disposed_ || state_.result != SpellResult::correct)
        return;
    // The mode changes before emptiedPass so that the boxes fit the phonics parts: 2 syllables and
    // 5 phonics parts turn 2 boxes into 5. showWord must go off too, or selectOption and selectBox
    // would refuse every tap.
    if (state_.mode == SpellMode::syllable && !state_.phonicsParts.empty()) {
        WordLearningSpellState next = state_;
        next.mode = SpellMode::phonics;
        next.showWord = false;
        setState(emptiedPass(std::move(next)));
        playBoxAudio(0);
        return;
    }
    WordLearningSpellState next = state_;
    // Nothing else changes at this point, so the raised counter is what makes setState emit.
    next.completionVersion += 1;
    setState(std::move(next));
}

void WordLearningSpellSession::playBoxAudio(int index)
{
    auto request = boxAudioRequest(index);
    if (!request)
        return;
    auto box = [request = std::move(*request)](vanto_audio::AudioTask task) -> QCoro::Task<void> {
        auto boxRequest = request;
        co_await spellPlayPast(task, std::move(boxRequest));
    };
    runSequence(std::move(box));
}

QCoro::Task<void> WordLearningSpellSession::playWordVoice()
{
    if (disposed_ || state_.wordAudioUrl.isEmpty())
        co_return;
    QPointer<WordLearningSpellSession> self(this);
    WordLearningSpellState playing = state_;
    playing.isPlayingWord = true;
    setState(std::move(playing));
    // Lets only the latest replay clear the flag after its wait. If replay 2 starts while 1 is
    // pending, 1 wakes to find the counter at 2 and leaves the flag alone.
    const quint64 replay = ++wordReplay_;
    auto word = [self, url = state_.wordAudioUrl](vanto_audio::AudioTask task) -> QCoro::Task<void> {
        auto wordRequest = spellWordRequest(vanto_audio::UrlAudioSource{url});
        const bool heard = co_await spellPlayPast(task, std::move(wordRequest));
        if (!self || !heard)
            co_return;
        WordLearningSpellState played = self->state_;
        played.isPlayingWord = false;
        self->setState(std::move(played));
        // With the word already shown, a replay heard to its end finishes the pass, even if the
        // success sequence was cut short before doing so.
        if (self->state_.showWord && self->state_.result == SpellResult::correct)
            self->onWordPlayComplete();
    };
    auto running = tasks_->run(std::move(word));
    co_await std::move(running);
    // A replay cut short or failed must not leave the word marked as playing.
    if (self && replay == self->wordReplay_ && self->state_.isPlayingWord) {
        WordLearningSpellState stopped = self->state_;
        stopped.isPlayingWord = false;
        self->setState(std::move(stopped));
    }
}

void WordLearningSpellSession::handleAudioStopped()
{
    if (disposed_)
        return;
    tasks_->cancel();
    WordLearningSpellState next = state_;
    // True while a result is set but its sequence has not finished: the failure sound and pause,
    // or success before the word appears. Cancelling that sequence would leave the result standing
    // and taps refused, so the pass is emptied. In other cases the boxes stay as they are.
    const bool judging = next.result == SpellResult::incorrect
                         || (next.result == SpellResult::correct && !next.showWord);
    if (judging) {
        next = emptiedPass(std::move(next));
        next.showWord = false;
        next.isPlayingWord = false;
    } else {
        next.isPlayingWord = false;
    }
    setState(std::move(next));
}

void WordLearningSpellSession::dispose()
{
    if (disposed_)
        return;
    // Set before the tasks are shut down, so that a sequence ending during the shutdown finds
    // setState closed. The destructor calls dispose again, and the check above makes that call do
    // nothing.
    disposed_ = true;
    tasks_->dispose();
    session_->removeStopListener(stopListener_);
    stopListener_ = 0;
}

} // namespace movra::features::wordbook

#include "moc_word_learning_spell_session.cpp"
