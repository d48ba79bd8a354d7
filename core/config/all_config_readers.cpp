/*
 * Loads the server switches and turns two of them into plain yes-or-no answers. The readers take a
 * task rather than the repository, and a failure thrown while it is awaited becomes false instead
 * of reaching the caller.
 */
#include "core/config/all_config_readers.h"

namespace movra::core {

QCoro::Task<AllConfigBean> fetchAllConfig(AllConfigRepository &repository)
{
    auto response = co_await repository.getAllConfigData();
    co_return std::move(response.data);
}

QCoro::Task<bool> readShowWordWriting(QCoro::Task<AllConfigBean> switches)
{
    try {
        const AllConfigBean loaded = co_await std::move(switches);
        co_return loaded.canShowWordWriting();
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<bool> readCanUseCustomizeKeyboard(QCoro::Task<AllConfigBean> switches)
{
    try {
        const AllConfigBean loaded = co_await std::move(switches);
        co_return loaded.canUseCustomizeKeyboard();
    } catch (...) {
        co_return false;
    }
}

} // namespace movra::core
