#pragma once

#include "core/database/database.h"
#include "platform/async/shared_future.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace movra::core {

// The one opening of a store's database: the first operation starts it,
// operations that start while it runs wait on the same one, and a failed
// opening is forgotten (once, whoever notices first) so that the next
// operation tries again. Its owner keeps it alive while an operation waits.
// Used from the UI thread.
class SharedDatabaseOpening
{
public:
    using Open = std::function<QCoro::Task<std::shared_ptr<Database>>()>;

    explicit SharedDatabaseOpening(Open open) : open_(std::move(open)) {}

    // The open database; throws when the opening failed.
    QCoro::Task<std::shared_ptr<Database>> database()
    {
        if (!opening_.isValid()) {
            ++generation_;
            opening_ = platform::SharedFuture<std::shared_ptr<Database>>(open_());
        }
        const auto opening = opening_;
        const quint64 generation = generation_;
        try {
            co_return co_await opening.get();
        } catch (...) {
            if (generation_ == generation)
                opening_ = {};
            throw;
        }
    }

private:
    Open open_;
    platform::SharedFuture<std::shared_ptr<Database>> opening_;
    quint64 generation_ = 0;
};

} // namespace movra::core
