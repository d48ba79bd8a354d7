/*
 * Fetches the account's switches through one shared provider and answers single yes-or-no
 * questions from its result. The readers await that provider instead of sending requests of their
 * own. An exception on the way becomes an empty optional, which the readers turn into false.
 */
#include "core/network/api/all_config_controller.h"

#include "core/auth/current_account_provider.h"
#include "core/network/api/api_all_config_repository.h"

namespace movra::core {

namespace {

// Awaits the switches of `ref`'s scope; none on any failure.
QCoro::Task<std::optional<AllConfigBean>> loadedSwitches(platform::Ref ref)
{
    try {
        co_return co_await ref.readFuture(allConfigControllerProvider);
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace

const platform::FutureProvider<AllConfigBean> allConfigControllerProvider{
    [](platform::Ref &ref) -> QCoro::Task<AllConfigBean> {
        // The value is not needed; the watch alone ties this load to the account.
        ref.watch(currentAccountProvider);
        const std::shared_ptr<AllConfigRepository> repository = ref.watch(allConfigRepositoryProvider);
        auto response = co_await repository->getAllConfigData();
        co_return std::move(response.data);
    },
    {.name = "allConfigControllerProvider"}};

QCoro::Task<bool> readShowWordWriting(platform::Ref ref)
{
    // The Ref is held by value and moved on, so no coroutine depends on its caller's copy while
    // suspended.
    const std::optional<AllConfigBean> switches = co_await loadedSwitches(std::move(ref));
    co_return switches && switches->canShowWordWriting();
}

QCoro::Task<bool> readCanUseCustomizeKeyboard(platform::Ref ref)
{
    const std::optional<AllConfigBean> switches = co_await loadedSwitches(std::move(ref));
    co_return switches && switches->canUseCustomizeKeyboard();
}

} // namespace movra::core
