/*
 * Loads a word's dictionary entry through the repository, with one provider instance per word id,
 * and moves the data out of the reply; a failed request is not caught here and leaves the
 * coroutine as an exception.
 */
#include "word_elaboration_provider.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

namespace movra::features::wordbook::word_elaboration {

const platform::FutureProviderFamily<WordDictionaryDetailBean, qint64> wordElaborationProvider{
    [](platform::Ref &ref, const qint64 &wordsBasicId) -> QCoro::Task<WordDictionaryDetailBean> {
        const auto repository = ref.read(wordBookRepositoryProvider);
        auto asking = repository->wordDictionaryDetail(wordsBasicId);
        auto reply = co_await std::move(asking);
        co_return std::move(reply.data);
    },
    {.autoDispose = true, .name = "wordElaborationProvider"}};

} // namespace movra::features::wordbook::word_elaboration
