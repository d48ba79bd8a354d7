#include "features/wordbook/complete_exercise/complete_exercise_controller.h"

#include "features/wordbook/complete_exercise/complete_exercise_hand_over.h"

#include "features/wordbook/data/repositories/exercise_word_source.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_texts.h"
#include "core/network/network_error_toast.h"
#include "core/toast/app_toast.h"

#include <QHash>

#include <utility>

std::size_t std::hash<movra::router::CompleteExerciseParams>::operator()(
    const movra::router::CompleteExerciseParams &params) const noexcept
{
    return qHash(params.toLocation(movra::router::CompleteExerciseParams::path()));
}

namespace movra::features::wordbook::complete_exercise {

namespace {

void logCompleteExerciseFailure(const QString &what, const std::exception_ptr &failure)
{
    core::AppLog::debug(QStringLiteral("CompleteExerciseController") + what + core::errorText(failure) + u'\n'
                        + core::errorTypeName(failure));
}

} // namespace

CompleteExerciseController::CompleteExerciseController(router::CompleteExerciseParams params)
    : params_(std::move(params))
{
}

QCoro::Task<CompleteExerciseState> CompleteExerciseController::build()
{
    auto self = retain();
    repository_ = ref().read(wordBookRepositoryProvider);
    CompleteExerciseHandOver handOver = readCompleteExerciseHandOver();
    CompleteExerciseState state;
    state.num = handOver.num;
    state.times = params_.times;
    state.showKnow = params_.showKnow;
    auto fetching = fetchEndIdMap();
    const FastQuestionsEndMap map = co_await std::move(fetching);
    state.words = withEndStatuses(std::move(handOver.words), map);
    co_return state;
}

QCoro::Task<FastQuestionsEndMap> CompleteExerciseController::fetchEndIdMap() const
{
    const auto repository = repository_;
    try {
        if (params_.navType == router::WordbookEntrySource::home) {
            auto asking = repository->selectWordsEndIdMap(checkedExerciseWordIds());
            co_return (co_await std::move(asking)).data;
        }
        FastQuestionsEndParams end;
        end.bookId = params_.bookId;
        end.bookType = params_.bookType;
        end.courseId = params_.courseId;
        end.frequencyNumType = params_.frequencyNumType;
        end.frequencyType = params_.frequencyType;
        end.studyDay = params_.reviewDay;
        end.selectType = params_.selectType;
        end.unitId = params_.unitId;
        end.wordsType = params_.wordsType;
        auto asking = repository->fetchFastQuestionsEndIdMap(std::move(end));
        co_return (co_await std::move(asking)).data;
    } catch (...) {
        logCompleteExerciseFailure(QStringLiteral(" 获取结束状态失败: "), std::current_exception());
    }
    co_return FastQuestionsEndMap{};
}

QCoro::Task<bool> CompleteExerciseController::toggleWrong(int index)
{
    return toggle(index, Mark::wrong);
}

QCoro::Task<bool> CompleteExerciseController::toggleCollect(int index)
{
    return toggle(index, Mark::collect);
}

QCoro::Task<bool> CompleteExerciseController::toggle(int index, Mark mark)
{
    auto self = retain();
    if (!mounted())
        co_return false;
    const CompleteExerciseState *current = state().valueOrNull();
    if (!current || index < 0 || static_cast<std::size_t>(index) >= current->words.size())
        co_return false;
    const auto at = static_cast<std::size_t>(index);
    const qint64 id = current->words[at].wordId();
    std::set<qint64> &sending = mark == Mark::wrong ? wrongSending_ : collectSending_;
    if (id == 0 || sending.contains(id))
        co_return false;
    const auto field = mark == Mark::wrong ? &CompleteExerciseWordBean::wrongStatus
                                           : &CompleteExerciseWordBean::collectStatus;
    const std::optional<qint64> before = current->words[at].*field;
    const bool wasMarked = before.value_or(0) == 1;
    CompleteExerciseWordBean changed = current->words[at];
    changed.*field = wasMarked ? 0 : 1;
    setState(platform::AsyncValue<CompleteExerciseState>::data(current->patched(at, std::move(changed))));

    sending.insert(id);
    const auto repository = repository_;
    std::exception_ptr failure;
    try {
        if (mark == Mark::wrong) {
            auto sent = wasMarked ? repository->cancelUserWrongWord(id) : repository->addUserWrongWord({id});
            co_await std::move(sent);
        } else {
            auto sent = wasMarked ? repository->cancelCollectWord(id) : repository->addCollectWord(id);
            co_await std::move(sent);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!mounted())
        co_return !failure;
    sending.erase(id);
    if (!failure)
        co_return true;

    logCompleteExerciseFailure(mark == Mark::wrong ? QStringLiteral(".toggleWrong 失败: ")
                                                   : QStringLiteral(".toggleCollect 失败: "),
                               failure);
    // The word's old status again, on the state as it is now (the list never
    // changes its order, so the index still names the word).
    if (const CompleteExerciseState *latest = state().valueOrNull();
        latest && at < latest->words.size() && latest->words[at].wordId() == id) {
        CompleteExerciseWordBean restored = latest->words[at];
        restored.*field = before;
        setState(platform::AsyncValue<CompleteExerciseState>::data(latest->patched(at, std::move(restored))));
    }
    core::toastUnlessNotified(failure);
    co_return false;
}

void CompleteExerciseController::handleComplete()
{
    WordbookStudyStorage::clearStudySelection();
}

} // namespace movra::features::wordbook::complete_exercise
