/*
 * Flips a word's collect mark before the server has answered: the new mark is shown, the request
 * awaited, and the old mark restored on failure. The id sits in a set while its request runs,
 * which is what turns a second tap away.
 */
#include "features/wordbook/word_kit/data/collect_word_toggle.h"

#include "features/wordbook/word_kit/data/collect_word_change.h"

#include <utility>

namespace movra::features::wordbook {

QCoro::Task<int> CollectWordToggle::toggle(std::shared_ptr<WordBookRepository> repository, qint64 id,
                                           std::optional<qint64> before, Owner owner)
{
    // Without an id there is nothing to send; a second tap waits for the
    // first request.
    if (id == 0 || collecting_.contains(id))
        co_return -1;
    // An empty `before` counts as not collected, so status becomes 1; a refusal restores the empty
    // value, not 0.
    const bool wasCollected = before.value_or(0) == 1;
    const int status = wasCollected ? 0 : 1;
    owner.mark(status);

    collecting_.insert(id);
    auto sending = sendCollectWordChange(std::move(repository), id, wasCollected);
    const std::exception_ptr failure = (co_await std::move(sending)).failure;
    // A failure is then neither logged nor toasted; the result alone reports it.
    if (!owner.mounted())
        co_return failure ? -1 : status;
    collecting_.erase(id);
    if (!failure)
        co_return status;
    owner.mark(before);
    reportCollectWordFailure(owner.where, failure);
    co_return -1;
}

} // namespace movra::features::wordbook
