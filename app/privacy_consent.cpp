/*
 * Reads and writes the consent flag through AppStorage under one key, and takes a missing or
 * wrongly typed value as no consent.
 */
#include "app/privacy_consent.h"

#include "core/storage/app_storage.h"

namespace movra::app {

bool PrivacyConsent::agreed()
{
    try {
        return core::AppStorage::getBool(QString::fromLatin1(kKey)).value_or(false);
    } catch (const core::AppStorageTypeError &) {
        return false;
    }
}

QCoro::Task<bool> PrivacyConsent::setAgreed()
{
    co_return core::AppStorage::setBool(QString::fromLatin1(kKey), true);
}

} // namespace movra::app
