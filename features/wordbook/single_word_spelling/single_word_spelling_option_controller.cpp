/*
 * Loads the stored wrong-book option as state and sends a missed word to the server; the two paths
 * are independent, so submitWrongWord sends even when the option is off.
 */
#include "features/wordbook/single_word_spelling/single_word_spelling_option_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/network/response_error.h"

namespace movra::features::wordbook {

SingleWordSpellingOption SingleWordSpellingOptionController::build(platform::Ref &)
{
    return {.addToWrongBook = WordbookStudyStorage::addToWrongBook()};
}

QCoro::Task<void> SingleWordSpellingOptionController::submitWrongWord(qint64 wordsBasicId)
{
    // Keeps the controller alive until the request has come back.
    auto self = retain();
    auto repository = ref().read(wordBookRepositoryProvider);
    std::vector<qint64> ids{wordsBasicId};
    const core::ResponseBase envelope = co_await repository->addUserWrongWord(std::move(ids));
    if (!envelope.isSuccess())
        throw core::ResponseError(envelope);
}

} // namespace movra::features::wordbook
