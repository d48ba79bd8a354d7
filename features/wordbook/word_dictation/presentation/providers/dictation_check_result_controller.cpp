/*
 * Publishes the stored photo check result as the page's state and sends collect changes for its
 * rows. build keeps the repository for later calls and parses the two stored texts. collectWord
 * starts from a row's index but follows the word by its id, so its answer still fits when the
 * state was replaced during the request; sending_ holds the ids whose requests are running.
 */
#include "features/wordbook/word_dictation/presentation/providers/dictation_check_result_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/word_kit/data/collect_word_change.h"

#include <utility>

namespace movra::features::wordbook::word_dictation {

QCoro::Task<DictationCheckResultState> DictationCheckResultController::build()
{
    repository_ = ref().read(wordBookRepositoryProvider);
    co_return readDictationCheckResult(WordbookStudyStorage::dictationResultWords(),
                                       WordbookStudyStorage::dictationResultOrc());
}

QCoro::Task<bool> DictationCheckResultController::collectWord(int index)
{
    auto self = retain();
    if (!mounted())
        co_return false;
    const DictationCheckResultState *current = state().valueOrNull();
    if (!current || index < 0 || static_cast<std::size_t>(index) >= current->wordList.size())
        co_return false;
    const UserBookWordsStudyItemBean &word = current->wordList[static_cast<std::size_t>(index)].word;
    const qint64 id = word.autoId.value_or(0);
    // A second tap while the first request runs would send it twice.
    if (id == 0 || sending_.contains(id))
        co_return false;
    // Copied before the await: word points into the state, which may be replaced while the request
    // runs.
    const bool wasCollected = word.isCollected();

    sending_.insert(id);
    const auto repository = repository_;
    const std::exception_ptr failure = (co_await sendCollectWordChange(repository, id, wasCollected)).failure;
    // Without a page the answer still tells what the server did, but no state is touched and
    // nothing is reported.
    if (!mounted())
        co_return !failure;
    sending_.erase(id);
    if (failure) {
        reportCollectWordFailure(QStringLiteral("DictationCheckResultController"), failure);
        co_return false;
    }
    // Patches the latest state, not the one read above. Rows sharing the id change together, so a
    // word listed twice shows one mark.
    if (const DictationCheckResultState *latest = state().valueOrNull()) {
        DictationCheckResultState next = *latest;
        for (DictationCheckResultItem &item : next.wordList) {
            if (item.word.autoId.value_or(0) == id)
                item.word.collectStatus = wasCollected ? 0 : 1;
        }
        setState(platform::AsyncValue<DictationCheckResultState>::data(std::move(next)));
    }
    co_return true;
}

void DictationCheckResultController::clearStorage()
{
    WordbookStudyStorage::clearDictationResult();
}

} // namespace movra::features::wordbook::word_dictation
