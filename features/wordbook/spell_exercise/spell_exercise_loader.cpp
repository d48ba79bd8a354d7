/*
 * Fetches the words of an exercise and turns the current one into the boxes, options or letters of
 * the active mode. The state is passed in by value and handed back changed, so callers must store
 * the result. initList fills the word list, picks the start index and ends in initData, which can
 * also run alone when only the word or the mode has changed. The settings take a separate path
 * through the study storage and never touch the repository.
 */
#include "features/wordbook/spell_exercise/spell_exercise_loader.h"

#include "features/wordbook/data/repositories/exercise_word_source.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/shared/exercise_start_index.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"

#include <QRandomGenerator>

#include <optional>
#include <utility>

namespace movra::features::wordbook::spell_exercise {

namespace {

SpellLetterTile spellTileOfSyllable(const BookUnitWordsSyllableSplitDataBean &piece)
{
    // Fields missing from the reply become empty strings, so later code can test isEmpty() and
    // needs no optionals. letterSymbolShow and letterSymbolFile keep their defaults here, as only
    // phonics pieces fill them.
    SpellLetterTile tile;
    tile.wordsLetter = piece.wordsLetter.value_or(QString());
    tile.letterSymbol = piece.letterSymbol.value_or(QString());
    tile.letterVoice = piece.letterVoice.value_or(QString());
    tile.wordsSymbolColor = piece.wordsSymbolColor.value_or(QString());
    return tile;
}

SpellLetterTile spellTileOfPhonics(const BookUnitWordsPhonicsSplitDataBean &piece)
{
    SpellLetterTile tile;
    tile.wordsLetter = piece.wordsLetter.value_or(QString());
    tile.letterSymbol = piece.letterSymbol.value_or(QString());
    tile.letterSymbolShow = piece.letterSymbolShow.value_or(QString());
    tile.letterSymbolFile = piece.letterSymbolFile.value_or(QString());
    tile.wordsSymbolColor = piece.wordsSymbolColor.value_or(QString());
    return tile;
}

// A word without split data for the mode gives no boxes, and so does the typed mode, which works
// on letters instead.
std::vector<SpellLetterTile> spellBoxesOf(const UserBookWordsStudyItemBean &word, int typeId)
{
    std::vector<SpellLetterTile> boxes;
    if (typeId == kSyllableTiles && word.enSyllableSplitData && word.enSyllableSplitData->letterSplitDataList) {
        for (const auto &piece : *word.enSyllableSplitData->letterSplitDataList)
            boxes.push_back(spellTileOfSyllable(piece));
    } else if (typeId == kPhonicsTiles && word.exercisePhonicsSplitData
               && word.exercisePhonicsSplitData->letterSplitDataList) {
        for (const auto &piece : *word.exercisePhonicsSplitData->letterSplitDataList)
            boxes.push_back(spellTileOfPhonics(piece));
    }
    return boxes;
}

} // namespace

SpellExerciseState SpellExerciseState::initial(router::SpellExerciseParams params, SpellExerciseForm form)
{
    SpellExerciseState state;
    state.showCurrentTypeIndex = static_cast<int>(params.tabSelectIndex);
    // The type id is the tab index plus one: tab 0 gives id 1, tab 2 gives id 3. Both fields must
    // change together.
    state.showCurrentTypeId = state.showCurrentTypeIndex + 1;
    state.params = std::move(params);
    state.form = std::move(form);
    return state;
}

SpellExerciseLoader::SpellExerciseLoader(std::shared_ptr<SpellExerciseRepositoryMixin> repository,
                                         RandomSource random)
    : repository_(std::move(repository))
    , random_(std::move(random))
{
}

SpellExerciseForm SpellExerciseLoader::loadForm()
{
    // The storage read sits inside the try as well, since fromStoredText guards only its own
    // parsing.
    try {
        return SpellExerciseForm::fromStoredText(WordbookStudyStorage::spellingFormPhonetic().value_or(QString()));
    } catch (const std::exception &) {
        return {};
    }
}

void SpellExerciseLoader::saveForm(const SpellExerciseForm &form)
{
    WordbookStudyStorage::setSpellingFormPhonetic(form.toStoredText());
}

QCoro::Task<SpellExerciseState> SpellExerciseLoader::initList(SpellExerciseState state) const
{
    std::exception_ptr failure;
    try {
        if (!repository_)
            throw std::logic_error("SpellExerciseLoader without a repository");
        const ExerciseWordSource source = ExerciseWordSource::of(state.params);
        auto fetching = fetchExerciseWords(*repository_, source);
        const auto reply = co_await std::move(fetching);
        std::vector<UserBookWordsStudyItemBean> words = reply.data.words();
        std::vector<SpellLeftNavItem> nav;
        nav.reserve(words.size());
        for (const auto &word : words)
            nav.push_back(SpellLeftNavItem{word.name.value_or(QString()), word.autoId.value_or(0)});
        // Has to come before the move on the next line, after which words can no longer be
        // searched.
        state.currentIndex = exerciseStartIndex(words, state.params.wordsBasicId);
        state.list = std::move(words);
        state.leftNavList = std::move(nav);
        state.loading = false;
        // Clears the message of an earlier failed attempt, so that a successful retry does not
        // keep showing it.
        state.errorMessage.reset();
        co_return initData(std::move(state));
    } catch (...) {
        failure = std::current_exception();
    }
    core::AppLog::debug(QStringLiteral("SpellExerciseLoader.initList 失败: ") + core::errorText(failure) + u'\n'
                        + core::errorTypeName(failure));
    state.loading = false;
    state.errorMessage = exerciseLoadErrorMessage(failure);
    co_return state;
}

SpellExerciseState SpellExerciseLoader::initData(SpellExerciseState state) const
{
    const int typeId = state.showCurrentTypeId;
    // An empty list or an index outside it leaves no current word; boxes, options and letters then
    // stay empty. The sign is tested first because a negative index would turn into a huge size_t.
    if (state.currentIndex >= 0 && static_cast<std::size_t>(state.currentIndex) < state.list.size())
        state.currentObj = state.list[static_cast<std::size_t>(state.currentIndex)];
    else
        state.currentObj.reset();

    state.selectedList.clear();
    state.selectOptions.clear();
    state.wordLetterList.clear();
    if (state.currentObj) {
        state.selectedList = spellBoxesOf(*state.currentObj, typeId);
        if (typeId == kSyllableTiles || typeId == kPhonicsTiles) {
            // The options are a copy of the boxes in random order, while selectedList keeps the
            // order of the word. Both therefore hold the same number of tiles.
            state.selectOptions = state.selectedList;
            shuffle(state.selectOptions, random_);
        }
        if (typeId == kTypedLetters) {
            // Lower case, one string per character: "Cat" becomes "c", "a", "t".
            const QString name = state.currentObj->name.value_or(QString()).toLower();
            for (const QChar c : name)
                state.wordLetterList.append(QString(c));
        }
    }
    // From here on, everything left from the previous word's answer is reset, so a new word or
    // mode starts with the cursor in the first box and no judgement.
    state.selectCursorIndex = 0;
    state.spellCorrectly = -1;
    state.inputValue.clear();
    state.inputCorrectly = -1;
    state.showWord = false;
    state.customKeyboardShow = state.currentObj.has_value() && typeId == kTypedLetters;
    return state;
}

void SpellExerciseLoader::shuffle(std::vector<SpellLetterTile> &tiles, const RandomSource &random)
{
    // With 4 tiles i runs 3, 2, 1 and tile i swaps with one at 0..i, possibly itself. Lists of
    // zero or one tile are left alone. bounded() excludes its upper limit, hence the + 1; min
    // keeps an injected source that returns too much inside the range.
    for (std::size_t i = tiles.size(); i-- > 1;) {
        const std::size_t j = random ? random(i) : static_cast<std::size_t>(QRandomGenerator::global()->bounded(
                                                       static_cast<quint64>(i) + 1));
        std::swap(tiles[i], tiles[std::min(j, i)]);
    }
}

} // namespace movra::features::wordbook::spell_exercise
