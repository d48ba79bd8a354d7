/*
 * Turns a collect request into a value: whatever the request throws comes back as an
 * exception_ptr, so a caller can await it without a catch of its own and pass a non-null failure
 * on to be logged and toasted.
 */
#include "features/wordbook/word_kit/data/collect_word_change.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "core/network/network_error_texts.h"
#include "core/network/network_error_toast.h"
#include "core/toast/app_toast.h"

#include <utility>

namespace movra::features::wordbook {

QCoro::Task<CollectWordSent> sendCollectWordChange(std::shared_ptr<WordBookRepository> repository, qint64 id,
                                                   bool wasCollected)
{
    // Making the call sits inside the try too, so a throw before anything is awaited is returned
    // the same way.
    try {
        auto sending = wasCollected ? repository->cancelCollectWord(id) : repository->addCollectWord(id);
        co_await std::move(sending);
    } catch (...) {
        co_return CollectWordSent{std::current_exception()};
    }
    co_return CollectWordSent{};
}

void reportCollectWordFailure(const QString &where, const std::exception_ptr &failure)
{
    core::AppLog::debug(where + QStringLiteral(".collectWordChange 失败: ") + core::errorText(failure) + u'\n'
                        + core::errorTypeName(failure));
    core::toastUnlessNotified(failure);
}

} // namespace movra::features::wordbook
