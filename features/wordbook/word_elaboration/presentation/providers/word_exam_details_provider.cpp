/*
 * Asks the repository for one word's exam data of one kind and hands on the reply's data.
 */
#include "features/wordbook/word_elaboration/presentation/providers/word_exam_details_provider.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

namespace movra::features::wordbook::word_elaboration {

const platform::FutureProviderFamily<WordExamMoreBean, WordExamDetailsKey> wordExamDetailsProvider{
    [](platform::Ref &ref, const WordExamDetailsKey &key) -> QCoro::Task<WordExamMoreBean> {
        const auto repository = ref.read(wordBookRepositoryProvider);
        // The key holds the type first and the word id second, while the repository takes them the
        // other way round.
        auto asking = repository->getWordDictionaryExamMore(key.second, key.first);
        auto reply = co_await std::move(asking);
        co_return std::move(reply.data);
    },
    {.autoDispose = true, .name = "wordExamDetailsProvider"}};

} // namespace movra::features::wordbook::word_elaboration
