/*
 * Flips a word's collected mark ahead of the server's answer and settles it when the request ends.
 */
#include "word_meaning_collection.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

namespace movra::features::wordbook::word_elaboration {

WordMeaningCollection::WordMeaningCollection(WordMeaningCollectionKey key) : key_(key) {}

WordMeaningCollectState WordMeaningCollection::build(platform::Ref &)
{
    return {.collected = key_.initiallyCollected, .saving = false};
}

QCoro::Task<std::optional<bool>> WordMeaningCollection::toggle()
{
    // Held for the whole coroutine, since the code after the await still uses this object's
    // members.
    auto self = retain();
    if (!mounted() || state().saving)
        co_return std::nullopt;
    const bool previous = state().collected;
    const bool next = !previous;
    const auto repository = ref().read(wordBookRepositoryProvider);
    // saving is set before the await, so a second toggle in the meantime returns at the check
    // above.
    setState({.collected = next, .saving = true});
    try {
        auto sending = next ? repository->addCollectWord(key_.wordId) : repository->cancelCollectWord(key_.wordId);
        co_await std::move(sending);
    } catch (...) {
        if (mounted())
            setState({.collected = previous, .saving = false});
        throw;
    }
    if (!mounted())
        co_return std::nullopt;
    setState({.collected = next, .saving = false});
    co_return next;
}

} // namespace movra::features::wordbook::word_elaboration
