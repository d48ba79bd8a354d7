#pragma once

#include "features/wordbook/data/repositories/word_book_repository.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace movra::features::wordbook {

// An exercise's collect button: marks the word at once, sends the change and
// puts the old mark back when it is refused. One request per word at a time.
class CollectWordToggle
{
public:
    struct Owner
    {
        // Logged with a refusal ("<where>.collectWordChange").
        QString where;
        // False once the owner is gone: the answer then touches nothing.
        std::function<bool()> mounted;
        // Shows `status` on every entry of the word in the owner's state.
        std::function<void(std::optional<qint64> status)> mark;
    };

    // 1 collected, 0 not collected, -1 nothing done: no id, a request for the
    // word still running, or refused (the old mark is back and the failure
    // toasted). `before` is the word's mark now. The caller keeps the owner
    // alive until the task ends.
    QCoro::Task<int> toggle(std::shared_ptr<WordBookRepository> repository, qint64 id, std::optional<qint64> before,
                            Owner owner);

private:
    std::set<qint64> collecting_;
};

} // namespace movra::features::wordbook
