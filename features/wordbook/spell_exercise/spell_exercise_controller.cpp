/*
 * Drives the spelling exercise: an action copies the current state, changes the copy and publishes
 * it through assign, which also keeps the wrong-word list for the hand-over at disposal. Word and
 * tab changes go through the loader, which prepares the board. Tiles are judged by testSpellAll
 * and typed text by testInput; both return a sound cue for the caller and schedule delayed steps
 * on answerTimers_. Actions that change the word or the answer cancel those timers first, so a
 * late reveal, advance or clear does not land on newer input.
 */
#include "features/wordbook/spell_exercise/spell_exercise_controller.h"

#include "features/wordbook/spell_exercise/spell_answer.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/shared/scene_book.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/word_learning_progress_flushes.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_texts.h"
#include "core/toast/app_toast.h"

#include <QHash>

#include <algorithm>
#include <utility>

// Hashes the route location built from the parameters, so equal parameters give equal hashes, as
// an unordered container needs. A field that takes part in equality but not in the location would
// only cost collisions.
std::size_t std::hash<movra::router::SpellExerciseParams>::operator()(
    const movra::router::SpellExerciseParams &params) const noexcept
{
    return qHash(params.toLocation(movra::router::SpellExerciseParams::path()));
}

namespace movra::features::wordbook::spell_exercise {

namespace {

bool spellIndexIn(int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// A box counts as empty by its tile link, not by its text. The search starts at the left, so a gap
// in front is filled before later boxes; -1 means the board is full.
int firstEmptySpellBox(const std::vector<SpellLetterTile> &boxes)
{
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].selectOptionsIndex == -1)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

SpellExerciseController::SpellExerciseController(router::SpellExerciseParams params) : params_(std::move(params)) {}

QCoro::Task<SpellExerciseState> SpellExerciseController::build()
{
    // Delayed steps scheduled for the earlier state must not touch the rebuilt one.
    answerTimers_.cancel();
    // build() can run again through refresh(), and the flag keeps the dispose callback from being
    // registered twice.
    if (!disposeRegistered_) {
        disposeRegistered_ = true;
        ref().onDispose([this] {
            answerTimers_.cancel();
            handOverWrongWords();
        });
        // Held as a member so that the hand-over during disposal needs no ref.
        progress_ = ref().read(learningProgressServiceProvider);
    }
    repository_ = ref().read(wordBookRepositoryProvider);
    loader_ = std::make_shared<SpellExerciseLoader>(repository_);

    const auto loader = loader_;
    return loader->initList(SpellExerciseState::initial(withSceneBook(params_), SpellExerciseLoader::loadForm()));
}

QCoro::Task<void> SpellExerciseController::refresh()
{
    auto self = retain();
    answerTimers_.cancel();
    const auto current = currentValue();
    // Without a value there is no list to reload, so the whole build runs again. It is called
    // directly here, which is why the loading and error states are set by hand.
    if (!current) {
        if (!mounted())
            co_return;
        setState(platform::AsyncValue<SpellExerciseState>::loading());
        try {
            auto building = build();
            auto built = co_await std::move(building);
            if (mounted())
                assign(std::move(built));
        } catch (...) {
            if (mounted())
                setState(platform::AsyncValue<SpellExerciseState>::error(std::current_exception()));
        }
        co_return;
    }
    // The old list stays in the state while loading is true, so the page has something to show
    // until the new one arrives.
    SpellExerciseState reloading = *current;
    reloading.loading = true;
    reloading.errorMessage.reset();
    assign(reloading);
    // The local copy keeps this loader alive through the wait, even if a rebuild replaces loader_.
    const auto loader = loader_;
    auto loading = loader->initList(std::move(reloading));
    auto loaded = co_await std::move(loading);
    // The controller may have been disposed during the wait; the result is then dropped.
    if (mounted())
        assign(std::move(loaded));
}

void SpellExerciseController::toCurrentWord(int index)
{
    auto current = currentValue();
    if (!current || !spellIndexIn(index, current->list.size()))
        return;
    answerTimers_.cancel();
    SpellExerciseState next = std::move(*current);
    next.currentIndex = index;
    // The old word, its verdicts and the typed text are cleared and published first, so nothing
    // from the previous word remains when the loader prepares the new one.
    next.currentObj.reset();
    next.spellCorrectly = -1;
    next.inputValue.clear();
    next.inputCorrectly = -1;
    next.showWord = false;
    assign(next);
    assign(loader_->initData(std::move(next)));
}

void SpellExerciseController::next()
{
    const auto current = currentValue();
    // On the last word this does nothing: with 5 words and index 4, 4 + 1 is not below 5.
    if (!current || current->currentIndex + 1 >= static_cast<int>(current->list.size()))
        return;
    toCurrentWord(current->currentIndex + 1);
}

void SpellExerciseController::subsectionChange(int tabIndex)
{
    auto current = currentValue();
    if (!current)
        return;
    answerTimers_.cancel();
    SpellExerciseState next = std::move(*current);
    next.showCurrentTypeIndex = tabIndex;
    // Type ids are one higher than tab indexes, so tab 0 shows type 1.
    next.showCurrentTypeId = tabIndex + 1;
    next.inputValue.clear();
    next.inputCorrectly = -1;
    next.customKeyboardShow = false;
    next.currentObj.reset();
    assign(next);
    assign(loader_->initData(std::move(next)));
}

SpellExerciseController::Cue SpellExerciseController::selectOptionsChange(int optionIndex)
{
    auto current = currentValue();
    // A full board has cursor -1, so tile taps are ignored until a box is freed or the board is
    // cleared.
    if (!current || !spellIndexIn(optionIndex, current->selectOptions.size())
        || !spellIndexIn(current->selectCursorIndex, current->selectedList.size()))
        return std::nullopt;
    answerTimers_.cancel();
    SpellExerciseState next = std::move(*current);
    const auto option = static_cast<std::size_t>(optionIndex);
    // Tapping a tile that is already placed takes it back out of its box, without a cue.
    if (const int placedIn = next.selectOptions[option].selectIndex; placedIn != -1) {
        clearSelectedOption(next, placedIn, optionIndex);
        assign(std::move(next));
        return std::nullopt;
    }
    const int box = next.selectCursorIndex;
    // Box and tile point at each other, and both links must be set together. With the cursor at 1,
    // tapping tile 4 gives box 1 the tile index 4 and tile 4 the box index 1.
    SpellLetterTile &filled = next.selectedList[static_cast<std::size_t>(box)];
    filled.selectValue = next.selectOptions[option].wordsLetter;
    filled.selectOptionsIndex = optionIndex;
    next.selectOptions[option].selectIndex = box;
    const bool right = filled.wordsLetter == filled.selectValue;
    // The cursor goes to the first empty box, not simply the next one: after filling box 1 it
    // returns to box 0 if that is still empty.
    next.selectCursorIndex = firstEmptySpellBox(next.selectedList);
    next.spellCorrectly = -1;
    assign(next);
    // The last tile gets no letter cue; the verdict on the whole word replaces it.
    if (next.selectCursorIndex == -1)
        return testSpellAll(std::move(next));
    return right ? SpellExerciseAudioCue::letterSuccessThenSplit : SpellExerciseAudioCue::letterFailureThenSplit;
}

bool SpellExerciseController::selectCursorIndexChange(int boxIndex)
{
    auto current = currentValue();
    if (!current || !spellIndexIn(boxIndex, current->selectedList.size()))
        return false;
    answerTimers_.cancel();
    SpellExerciseState next = std::move(*current);
    // A filled box gives its tile back and takes the cursor; an empty one only takes the cursor.
    // Both drop the earlier verdict.
    if (const int option = next.selectedList[static_cast<std::size_t>(boxIndex)].selectOptionsIndex; option != -1) {
        clearSelectedOption(next, boxIndex, option);
    } else {
        next.selectCursorIndex = boxIndex;
        next.spellCorrectly = -1;
    }
    assign(std::move(next));
    return true;
}

void SpellExerciseController::clearSelectedOption(SpellExerciseState &state, int box, int option) const
{
    // Undoes both halves of the link. If only the box were emptied, its tile would still count as
    // placed and the next tap would try to remove it again.
    if (spellIndexIn(box, state.selectedList.size())) {
        state.selectedList[static_cast<std::size_t>(box)].selectValue.clear();
        state.selectedList[static_cast<std::size_t>(box)].selectOptionsIndex = -1;
    }
    if (spellIndexIn(option, state.selectOptions.size()))
        state.selectOptions[static_cast<std::size_t>(option)].selectIndex = -1;
    state.selectCursorIndex = box;
    state.spellCorrectly = -1;
}

SpellExerciseController::Cue SpellExerciseController::testSpellAll(SpellExerciseState state)
{
    const auto &boxes = state.selectedList;
    if (boxes.empty() || std::any_of(boxes.begin(), boxes.end(), [](const auto &box) { return box.selectValue.isEmpty(); }))
        return std::nullopt;
    // Texts are compared, not tile indexes, so equal letters can be swapped: in "book" either "o"
    // tile fits either middle box.
    const bool right =
        std::all_of(boxes.begin(), boxes.end(), [](const auto &box) { return box.wordsLetter == box.selectValue; });
    answerTimers_.cancel();
    // Remembered so that a delayed step can tell whether the page is still on the word that was
    // judged.
    const int judged = state.currentIndex;
    if (right) {
        state.spellCorrectly = 1;
        // Read before the state is moved into assign.
        const bool advance = state.form.next;
        assign(std::move(state));
        answerTimers_.schedule(kRevealDelay, retain(), [this, judged] {
            auto now = currentValue();
            if (!now || now->currentIndex != judged)
                return;
            now->showWord = true;
            assign(std::move(*now));
        });
        if (advance) {
            answerTimers_.schedule(kAdvanceDelay, retain(), [this, judged] {
                const auto now = currentValue();
                // Advances only while the verdict still stands; a box emptied in the meantime
                // resets it to -1.
                if (now && now->currentIndex == judged && now->spellCorrectly == 1)
                    next();
            });
        }
        return SpellExerciseAudioCue::spellingSuccessThenWord;
    }
    state.wordsErrorList = recordWrongWord(state);
    state.spellCorrectly = 2;
    assign(std::move(state));
    answerTimers_.schedule(kClearDelay, retain(), [this, judged] {
        auto now = currentValue();
        if (!now || now->currentIndex != judged)
            return;
        // After a wrong spelling the whole board is emptied, correct letters included, and the
        // cursor starts again at box 0. Tiles are released along with boxes to keep the links in
        // step.
        for (auto &box : now->selectedList) {
            box.selectValue.clear();
            box.selectOptionsIndex = -1;
        }
        for (auto &option : now->selectOptions)
            option.selectIndex = -1;
        now->selectCursorIndex = 0;
        now->spellCorrectly = -1;
        assign(std::move(*now));
    });
    return SpellExerciseAudioCue::spellingFailure;
}

SpellExerciseState SpellExerciseController::withTypedText(const QString &text) const
{
    // Dereferences without a check, so callers must first make sure there is a value. Any edit
    // withdraws the verdict, which lets testInput judge again.
    SpellExerciseState next = *currentValue();
    next.inputValue = text;
    next.inputCorrectly = -1;
    return next;
}

SpellExerciseController::Cue SpellExerciseController::changeValue(const QString &text)
{
    if (!currentValue())
        return std::nullopt;
    answerTimers_.cancel();
    assign(withTypedText(text));
    return SpellExerciseAudioCue::keyPress;
}

void SpellExerciseController::setInputText(const QString &text)
{
    // Same change as changeValue, but without a key sound.
    if (!currentValue())
        return;
    answerTimers_.cancel();
    assign(withTypedText(text));
}

SpellExerciseController::Cue SpellExerciseController::testInput()
{
    auto current = currentValue();
    // A non-empty text is judged once: confirming "cat" a second time returns no cue until an edit
    // resets the verdict.
    if (!current || !current->currentObj || current->showCurrentTypeId != kTypedLetters
        || (current->inputCorrectly != -1 && !current->inputValue.isEmpty()))
        return std::nullopt;
    SpellExerciseState state = std::move(*current);
    const bool right = isSameSpellAnswer(state.inputValue, state.currentObj->name.value_or(QString()));
    // Starts from a clean timer set, so this verdict's delayed steps are the only ones pending.
    answerTimers_.cancel();
    if (!right) {
        state.wordsErrorList = recordWrongWord(state);
        state.inputCorrectly = 2;
        assign(std::move(state));
        return SpellExerciseAudioCue::inputFailure;
    }
    state.inputCorrectly = 1;
    state.customKeyboardShow = false;
    const bool advance = state.form.next;
    assign(std::move(state));
    answerTimers_.schedule(kRevealDelay, retain(), [this] {
        auto now = currentValue();
        if (!now)
            return;
        now->showWord = true;
        assign(std::move(*now));
    });
    if (advance) {
        answerTimers_.schedule(kAdvanceDelay, retain(), [this] {
            const auto now = currentValue();
            if (now && now->inputCorrectly == 1)
                next();
        });
    }
    return SpellExerciseAudioCue::inputSuccessThenWord;
}

void SpellExerciseController::showCustomKeyboard(bool useCustomKeyboard)
{
    // This only opens the keyboard; passing false does not close it. A right typed answer or a tab
    // change does that.
    auto current = currentValue();
    if (!current || current->showCurrentTypeId != kTypedLetters || !useCustomKeyboard || current->customKeyboardShow)
        return;
    current->customKeyboardShow = true;
    assign(std::move(*current));
}

std::vector<qint64> SpellExerciseController::recordWrongWord(const SpellExerciseState &state) const
{
    std::vector<qint64> wrong = state.wordsErrorList;
    const qint64 id = state.currentObj ? state.currentObj->autoId.value_or(0) : 0;
    // Adds the word only when the setting asks for it, the word has an id and the id is not listed
    // yet: with 7 listed, 7 changes nothing and 9 gives 7, 9.
    if (state.form.wrong && id != 0 && std::find(wrong.begin(), wrong.end(), id) == wrong.end())
        wrong.push_back(id);
    return wrong;
}

QCoro::Task<int> SpellExerciseController::collectWordChange()
{
    auto self = retain();
    auto current = currentValue();
    if (!current || !current->currentObj)
        co_return -1;
    // The id is fixed before the wait, because the pupil may have moved to another word by the
    // time the answer arrives.
    const qint64 id = current->currentObj->autoId.value_or(0);
    const std::optional<qint64> before = current->currentObj->collectStatus;
    // Works on the latest state and matches by id, so newer changes are not overwritten. The list
    // entry is updated along with the shown word, or going back to it would bring up the old mark.
    const auto mark = [this, id](std::optional<qint64> value) {
        auto latest = currentValue();
        if (!latest)
            return;
        if (latest->currentObj && latest->currentObj->autoId.value_or(0) == id)
            latest->currentObj->collectStatus = value;
        for (auto &word : latest->list) {
            if (word.autoId.value_or(0) == id)
                word.collectStatus = value;
        }
        assign(std::move(*latest));
    };
    CollectWordToggle::Owner owner{QStringLiteral("SpellExerciseController"), [this] { return mounted(); }, mark};
    auto toggling = collectToggle_.toggle(repository_, id, before, std::move(owner));
    co_return co_await std::move(toggling);
}

void SpellExerciseController::setForm(const SpellExerciseForm &form)
{
    auto current = currentValue();
    if (!current)
        return;
    // The form is published and also saved, since build() takes its starting form from the loader.
    // Without a loaded state nothing is saved.
    current->form = form;
    assign(std::move(*current));
    SpellExerciseLoader::saveForm(form);
}

std::optional<SpellExerciseState> SpellExerciseController::currentValue() const
{
    // Returns a copy that callers may change freely; nothing is visible until they pass it to
    // assign. After disposal the result is empty, so late calls fall out at their first check.
    if (!mounted())
        return std::nullopt;
    if (const SpellExerciseState *value = state().valueOrNull())
        return *value;
    return std::nullopt;
}

void SpellExerciseController::assign(SpellExerciseState next)
{
    // Kept outside the state because currentValue() is empty once the controller is unmounted. It
    // must come before the move below, which empties `next`.
    wrongWords_.keep(next.wordsErrorList);
    setState(platform::AsyncValue<SpellExerciseState>::data(std::move(next)));
}

void SpellExerciseController::handOverWrongWords()
{
    const auto progress = progress_;
    if (!progress)
        return;
    // An empty list returns before the flush, so leaving without new mistakes triggers no send
    // from here.
    const std::vector<qint64> ids = wrongWords_.takeUnhanded();
    if (ids.empty())
        return;
    for (const qint64 id : ids)
        progress->recordWrong(id);
    // Followed after the exercise is gone, and waited for at quit; a refused
    // send stays with the service for its next flush.
    WordLearningProgressFlushes::track(progress->flush());
}

} // namespace movra::features::wordbook::spell_exercise
