/*
 * Turns the source in the route params into a filled test state. The state comes in by value and
 * goes back changed, so the caller decides whether to publish it. Success and failure both return
 * a state with loading cleared; they differ in errorMessage.
 */
#include "features/wordbook/word_pronunciation_assessment/word_pronunciation_assessment_loader.h"

#include "features/wordbook/data/repositories/exercise_word_source.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/shared/exercise_start_index.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_texts.h"

#include <stdexcept>
#include <utility>

namespace movra::features::wordbook::word_pronunciation_assessment {

WordPronunciationAssessmentLoader::WordPronunciationAssessmentLoader(std::shared_ptr<WordBookRepository> repository)
    : repository_(std::move(repository))
{
}

QCoro::Task<WordPronunciationAssessmentState>
WordPronunciationAssessmentLoader::initList(WordPronunciationAssessmentState state) const
{
    std::exception_ptr failure;
    try {
        // Thrown inside the try, so a missing repository ends as an errorMessage like a failed
        // request.
        if (!repository_)
            throw std::logic_error("WordPronunciationAssessmentLoader without a repository");
        const ExerciseWordSource source = ExerciseWordSource::of(state.params);
        auto fetching = fetchExerciseWords(*repository_, source, {.spellFlg = 0, .useOptions = 0, .splitFlag = 0});
        const auto reply = co_await std::move(fetching);
        // A reply without a list counts as an empty one.
        std::vector<UserBookWordsStudyItemBean> words = reply.data.wordsList.value_or(std::vector<UserBookWordsStudyItemBean>{});
        std::vector<SpellLeftNavItem> nav;
        nav.reserve(words.size());
        // Built in list order before the words are moved away, so a drawer position is also an
        // index into the list.
        for (const auto &word : words)
            nav.push_back(SpellLeftNavItem{word.name.value_or(QString()), word.autoId.value_or(0)});
        state.currentIndex = exerciseStartIndex(words, state.params.wordsBasicId);
        state.list = std::move(words);
        state.leftNavList = std::move(nav);
        state.loading = false;
        state.errorMessage.reset();
        co_return state;
    } catch (...) {
        failure = std::current_exception();
    }
    core::AppLog::debug(QStringLiteral("WordPronunciationAssessmentLoader.initList 失败: ") + core::errorText(failure)
                        + u'\n' + core::errorTypeName(failure));
    // The fields above are written only after the reply arrived, so a failed fetch leaves the
    // earlier words and position in place.
    state.loading = false;
    state.errorMessage = core::userFacingErrorMessage(failure);
    co_return state;
}

} // namespace movra::features::wordbook::word_pronunciation_assessment
