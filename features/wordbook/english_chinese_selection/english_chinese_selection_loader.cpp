/*
 * Fills an exercise state with its words and passes the setting and the finished exercise through
 * WordbookStudyStorage. initList takes the state by value and gives back the changed copy, so
 * publishing it is left to the caller, and a failure travels in that copy as an error text. The
 * static methods need no repository and can be called without a loader.
 */
#include "features/wordbook/english_chinese_selection/english_chinese_selection_loader.h"

#include "features/wordbook/data/repositories/exercise_word_source.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/shared/exercise_start_index.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"

#include <QStringList>

#include <stdexcept>
#include <utility>

namespace movra::features::wordbook::english_chinese_selection {

EnglishChineseSelectionLoader::EnglishChineseSelectionLoader(std::shared_ptr<SpellExerciseRepositoryMixin> repository)
    : repository_(std::move(repository))
{
}

QCoro::Task<EnglishChineseSelectionState> EnglishChineseSelectionLoader::initList(EnglishChineseSelectionState state) const
{
    // Keeps the exception beyond its handler, so the log line and the error text below come from
    // the same failure.
    std::exception_ptr failure;
    try {
        // Thrown inside the try, so a null repository ends as an errorMessage in the state, just
        // like a failed request.
        if (!repository_)
            throw std::logic_error("EnglishChineseSelectionLoader without a repository");
        const ExerciseWordSource source = ExerciseWordSource::of(state.params);
        auto fetching = fetchExerciseWords(*repository_, source, {.spellFlg = 0, .useOptions = 1});
        const auto reply = co_await std::move(fetching);
        std::vector<UserBookWordsStudyItemBean> words = reply.data.words();
        std::vector<SpellLeftNavItem> nav;
        nav.reserve(words.size());
        // One entry per word in the same order, so an index into leftNavList also fits list. A
        // word without a name or id still gets an entry, which keeps the two aligned.
        for (const auto &word : words)
            nav.push_back(SpellLeftNavItem{word.name.value_or(QString()), word.autoId.value_or(0)});
        state.currentIndex = exerciseStartIndex(words, state.params.wordsBasicId);
        // This copy has to come before words is moved into list, or originalList would be filled
        // from a moved-from vector.
        if (state.originalList.empty())
            state.originalList = words;
        state.list = std::move(words);
        state.leftNavList = std::move(nav);
        state.loading = false;
        state.errorMessage.reset();
        co_return state;
    } catch (...) {
        failure = std::current_exception();
    }
    core::AppLog::debug(QStringLiteral("EnglishChineseSelectionLoader.initList 失败: ") + core::errorText(failure)
                        + u'\n' + core::errorTypeName(failure));
    // Loading ends on failure too. The page shows its error body only for an empty list, so after
    // a failed reload the old words stay on screen.
    state.loading = false;
    state.errorMessage = exerciseLoadErrorMessage(failure);
    co_return state;
}

ChineseSelectionOption EnglishChineseSelectionLoader::loadOption()
{
    try {
        return ChineseSelectionOption::fromStoredText(WordbookStudyStorage::chineseSelectionOption().value_or(QString()));
    } catch (const std::exception &) {
        return {};
    }
}

void EnglishChineseSelectionLoader::saveOption(const ChineseSelectionOption &option)
{
    WordbookStudyStorage::setChineseSelectionOption(option.toStoredText());
}

void EnglishChineseSelectionLoader::saveExerciseResult(const EnglishChineseSelectionState &state)
{
    // With successList 3, 5 and errorList 4 the stored ids are 3, 5, 4; nothing in them marks
    // where the wrong ones begin.
    QStringList ids;
    for (const qint64 id : state.successList)
        ids.push_back(QString::number(id));
    for (const qint64 id : state.errorList)
        ids.push_back(QString::number(id));
    WordbookStudyStorage::setStudyWordIds(ids);

    // list can have grown by the retry round, so originalList is preferred and the repeated words
    // are not written again.
    const auto &words = state.originalList.empty() ? state.list : state.originalList;
    platform::Json array = platform::Json::array();
    for (const auto &word : words)
        array.push_back(word.toJson());
    WordbookStudyStorage::setStudyWords(QString::fromStdString(array.dump()));
}

} // namespace movra::features::wordbook::english_chinese_selection
