/*
 * Gives typed access to one process-wide preferences store. init() fills the slot that reads and
 * writes reach through store(), which throws while the slot is empty. The typed getters share
 * typed(), which tells an absent key (nullopt) from a value of another type (an exception). The
 * setters and remove() hand back the store's own result.
 */
#include "core/storage/app_storage.h"

namespace movra::core {

namespace {

// A function-local static is built on first use, so even a call during static initialisation finds
// a valid, empty slot.
std::shared_ptr<platform::PreferencesStore> &storeSlot()
{
    static std::shared_ptr<platform::PreferencesStore> store;
    return store;
}

platform::PreferencesStore &store()
{
    auto &store = storeSlot();
    if (!store)
        throw AppStorageStateError();
    return *store;
}

const char *typeName(const platform::PreferenceValue &value)
{
    // The cases must match the order of the alternatives in PreferenceValue; a change there needs
    // the same change here, or the error text names the wrong type.
    switch (value.index()) {
    case 0: return "文本";
    case 1: return "整数";
    case 2: return "布尔值";
    default: return "文本列表";
    }
}

template<typename T>
std::optional<T> typed(const QString &key, const char *expected)
{
    auto value = store().value(key);
    if (!value)
        return std::nullopt;
    // value is a local object, so moving out of it leaves the store untouched.
    if (auto *typedValue = std::get_if<T>(&*value))
        return std::move(*typedValue);
    // Nothing is converted: getInt() on a key that holds true throws.
    throw AppStorageTypeError(key, expected, typeName(*value));
}

} // namespace

AppStorageStateError::AppStorageStateError()
    : std::logic_error("AppStorage 未初始化：请在启动流程中 await AppStorage.init()")
{
}

AppStorageTypeError::AppStorageTypeError(const QString &key, const char *expected, const char *stored)
    : std::logic_error("AppStorage 类型不符：键 \"" + key.toStdString() + "\" 存的是" + stored
                       + "，而不是" + expected)
{
}

void AppStorage::init(std::shared_ptr<platform::PreferencesStore> store)
{
    // A null argument gives a default-constructed store, so the slot is filled either way. A
    // second init() replaces the earlier store.
    storeSlot() = store ? std::move(store) : std::make_shared<platform::PreferencesStore>();
}

bool AppStorage::isInitialized()
{
    return storeSlot() != nullptr;
}

std::optional<QString> AppStorage::getString(const QString &key)
{
    return typed<QString>(key, "文本");
}

std::optional<qint64> AppStorage::getInt(const QString &key)
{
    return typed<qint64>(key, "整数");
}

std::optional<bool> AppStorage::getBool(const QString &key)
{
    return typed<bool>(key, "布尔值");
}

std::optional<QStringList> AppStorage::getStringList(const QString &key)
{
    return typed<QStringList>(key, "文本列表");
}

// Goes round typed(), so a value of any stored type is returned without a type error.
std::optional<platform::PreferenceValue> AppStorage::get(const QString &key)
{
    return store().value(key);
}

bool AppStorage::containsKey(const QString &key)
{
    return store().contains(key);
}

bool AppStorage::setString(const QString &key, const QString &value)
{
    return store().setValue(key, value);
}

bool AppStorage::setInt(const QString &key, qint64 value)
{
    return store().setValue(key, value);
}

bool AppStorage::setBool(const QString &key, bool value)
{
    return store().setValue(key, value);
}

bool AppStorage::setStringList(const QString &key, const QStringList &value)
{
    return store().setValue(key, value);
}

bool AppStorage::remove(const QString &key)
{
    return store().remove(key);
}

void AppStorage::resetForTests()
{
    // Drops this share of the store and returns to the state before init(), so reads and writes
    // throw again.
    storeSlot().reset();
}

} // namespace movra::core
