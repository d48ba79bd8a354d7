/*
 * Fetches the user detail and saves its parental fields locally. A refresh first passes the login
 * and throttle checks, then starts a request or joins the running one; the request stamps the time
 * after saving, and that stamp is what the next throttle check reads.
 */
#include "features/wordbook/word_kit/data/parental_control_sync_service.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/config/parental_control_storage.h"
#include "core/logger/app_log.h"
#include "core/logger/error_description.h"
#include "platform/async/clock.h"

namespace movra::features::wordbook {

ParentalControlSyncService::ParentalControlSyncService(std::shared_ptr<WordBookRepository> repository,
                                                       std::function<bool()> isLoggedIn)
    : repository_(std::move(repository)), isLoggedIn_(std::move(isLoggedIn))
{}

QCoro::Task<void> ParentalControlSyncService::refresh()
{
    // A missing login callback counts as logged out.
    if (disposed_ || !isLoggedIn_ || !isLoggedIn_())
        co_return;
    const qint64 now = platform::Clock::instance().monotonicMs();
    // After a success at 100,000 ms, a call at 129,999 returns at once and one at 130,000 asks the
    // server.
    if (lastSuccessMs_ && now - *lastSuccessMs_ < kMinIntervalMs)
        co_return;
    auto self = shared_from_this();
    auto start = [self]() { return fetch(self); };
    auto running = inFlight_.run(std::move(start));
    co_await std::move(running);
}

QCoro::Task<void> ParentalControlSyncService::fetch(std::shared_ptr<ParentalControlSyncService> self)
{
    try {
        const auto detail = co_await self->repository_->getUserDetail();
        // Checked again because dispose() may have come during the await.
        if (self->disposed_)
            co_return;
        core::ParentalControlStorage::saveFromUserInfo(detail.data.parentalStatus, detail.data.studyJson);
        // Comes after the save, so if that throws, the next refresh is not throttled.
        self->lastSuccessMs_ = platform::Clock::instance().monotonicMs();
    } catch (...) {
        const auto error = std::current_exception();
        // No stack trace is kept with a C++ exception; the error's type stands in.
        core::AppLog::debug(QStringLiteral("家长控制配置同步失败: ") + core::errorText(error) + u'\n'
                            + core::errorTypeName(error));
    }
}

} // namespace movra::features::wordbook
