#include "core/auth/disk_cache_registry.h"

#include "core/logger/app_log.h"

#include <map>
#include <vector>

namespace movra::core {

namespace {

std::map<QString, DiskCacheRegistry::Clearer> &clearers()
{
    static std::map<QString, DiskCacheRegistry::Clearer> registered;
    return registered;
}

QCoro::Task<void> runLogged(QString name, DiskCacheRegistry::Clearer clearer)
{
    try {
        co_await clearer();
    } catch (...) {
        AppLog::error(QStringLiteral("缓存清理失败：") + name, std::current_exception());
    }
}

} // namespace

void DiskCacheRegistry::set(const QString &name, Clearer clearer)
{
    if (clearer)
        clearers()[name] = std::move(clearer);
    else
        clearers().erase(name);
}

QStringList DiskCacheRegistry::names()
{
    QStringList result;
    for (const auto &entry : clearers())
        result.append(entry.first);
    return result;
}

QCoro::Task<void> DiskCacheRegistry::clearAll()
{
    // Copies: a clearer may re-register while the others run.
    std::vector<QCoro::Task<void>> running;
    for (const auto &[name, clearer] : clearers())
        running.push_back(runLogged(name, clearer));
    for (auto &task : running)
        co_await task;
}

void DiskCacheRegistry::resetForTests()
{
    clearers().clear();
}

} // namespace movra::core
