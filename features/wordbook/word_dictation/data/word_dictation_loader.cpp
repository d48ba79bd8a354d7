/*
 * Fetches the words of a dictation and fills the page state from them, and reads and writes the
 * stored setting. Loading takes the old state by value and returns a whole new one, so the caller
 * has to put the result in place itself. Every failure on the way ends in one handler, which logs
 * it and turns it into a message for the page.
 */
#include "features/wordbook/word_dictation/data/word_dictation_loader.h"

#include "features/wordbook/data/repositories/exercise_word_source.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/shared/exercise_start_index.h"
#include "features/wordbook/shared/scene_book.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"

#include <utility>

namespace movra::features::wordbook::word_dictation {

WordDictationLoader::WordDictationLoader(std::shared_ptr<SpellExerciseRepositoryMixin> repository)
    : repository_(std::move(repository))
{
}

DictationForm WordDictationLoader::loadForm()
{
    try {
        // Damaged text already gives the default form inside the parse; the catch is for a failure
        // of the storage read itself.
        return DictationForm::fromStoredText(WordbookStudyStorage::dictationSetting().value_or(QString()));
    } catch (const std::exception &) {
        return {};
    }
}

void WordDictationLoader::saveForm(const DictationForm &form)
{
    WordbookStudyStorage::setDictationSetting(form.toStoredText());
}

QCoro::Task<WordDictationState> WordDictationLoader::initList(WordDictationState state) const
{
    std::exception_ptr failure;
    try {
        // Thrown inside the try, so a null repository also ends as an error message in the state
        // and not as an exception.
        if (!repository_)
            throw std::logic_error("WordDictationLoader without a repository");
        // The adjusted parameters serve the request only; state.params is returned as it came in.
        const ExerciseWordSource source = ExerciseWordSource::of(withSceneBook(state.params));
        auto fetching = fetchExerciseWords(*repository_, source, {.spellFlg = 0});
        const auto reply = co_await std::move(fetching);
        std::vector<UserBookWordsStudyItemBean> words = reply.data.words();
        std::vector<SpellLeftNavItem> nav;
        nav.reserve(words.size());
        // One entry per word in the same order, so an index into the list fits the navigation too.
        // A missing name becomes empty and a missing id 0.
        for (const auto &word : words)
            nav.push_back(SpellLeftNavItem{word.name.value_or(QString()), word.autoId.value_or(0)});
        // Has to come before the words are moved into the state on the next line.
        state.initialIndex = exerciseStartIndex(words, state.params.wordsBasicId);
        state.list = std::move(words);
        state.leftNavList = std::move(nav);
        state.loading = false;
        state.errorMessage.reset();
        co_return state;
    } catch (...) {
        failure = std::current_exception();
    }
    core::AppLog::debug(QStringLiteral("WordDictationLoader.initList 失败: ") + core::errorText(failure) + u'\n'
                        + core::errorTypeName(failure));
    // Loading ends on failure as well. The list, navigation and start index are not touched, so
    // words from an earlier load remain.
    state.loading = false;
    state.errorMessage = exerciseLoadErrorMessage(failure);
    co_return state;
}

} // namespace movra::features::wordbook::word_dictation
