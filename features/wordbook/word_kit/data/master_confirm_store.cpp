/*
 * Stores the time of the last confirmation and compares it with the clock at each question; the
 * object has no state of its own, so one const instance can be shared.
 */
#include "features/wordbook/word_kit/data/master_confirm_store.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/logger/app_log.h"
#include "platform/async/clock.h"

namespace movra::features::wordbook {
namespace {

qint64 masterConfirmNowSeconds() { return platform::Clock::instance().epochMs() / 1000; }

} // namespace

bool MasterConfirmStore::isWithin15Days() const
{
    const qint64 now = masterConfirmNowSeconds();
    const qint64 stored = WordbookStudyStorage::masterConfirmPretime().value_or(0);
    if (stored > now)
        return false;
    // The end is exclusive: 1,295,999 seconds after the stored time is inside, 1,296,000 is not.
    // An absent time reads as 0, which puts a present-day clock outside.
    return now - stored < kWindowSeconds;
}

bool MasterConfirmStore::remember() const
{
    if (WordbookStudyStorage::setMasterConfirmPretime(masterConfirmNowSeconds()))
        return true;
    core::AppLog::warning(QStringLiteral("掌握确认时间保存失败"));
    return false;
}

const std::shared_ptr<const MasterConfirmStore> &MasterConfirmStore::instance()
{
    static const auto store = std::make_shared<const MasterConfirmStore>();
    return store;
}

} // namespace movra::features::wordbook
