/*
 * Fetches a word's meaning through the word book repository; an exception from the request leaves
 * the coroutine and becomes the provider's error.
 */
#include "word_meaning_provider.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

namespace movra::features::wordbook::word_elaboration {

const platform::FutureProviderFamily<BookUnitSentenceWordsMeanBean, QString> wordMeaningProvider{
    [](platform::Ref &ref, const QString &word) -> QCoro::Task<BookUnitSentenceWordsMeanBean> {
        const auto repository = ref.read(wordBookRepositoryProvider);
        auto asking = repository->getBookPageWordsMeaning(word);
        auto reply = co_await std::move(asking);
        // A member of a local is not moved implicitly, so std::move saves a copy.
        co_return std::move(reply.data);
    },
    {.autoDispose = true, .name = "wordMeaningProvider"}};

} // namespace movra::features::wordbook::word_elaboration
