/*
 * Keeps a process-wide map from cache name to clearer, which set fills or trims and clearAll runs
 * through.
 */
#include "core/auth/disk_cache_registry.h"

#include "core/logger/log_failure_report.h"

#include <map>
#include <vector>

namespace movra::core {

namespace {

std::map<QString, DiskCacheRegistry::Clearer> &clearers()
{
    // Built on first use, so it is ready for a registration from static initialisation.
    static std::map<QString, DiskCacheRegistry::Clearer> registered;
    return registered;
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
        running.push_back(platform::runAndReport(clearer, logFailureAs(QStringLiteral("缓存清理失败：") + name)));
    // The loop above has already started the tasks, since a QCoro task runs at once up to its
    // first suspension; awaiting them in turn does not serialise them.
    for (auto &task : running)
        co_await task;
}

void DiskCacheRegistry::resetForTests()
{
    clearers().clear();
}

} // namespace movra::core
