#pragma once

// The application's one door to the preferences store: texts, integers,
// booleans and lists of texts under named keys.
//
// All operations are synchronous (the store answers from memory and writes
// its small file at once) and belong to the UI thread. Before init() every
// operation throws AppStorageStateError. Reading a key with the getter of
// another type than the one stored throws AppStorageTypeError.

#include "platform/prefs/preferences_store.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace movra::core {

// An operation before AppStorage::init().
class AppStorageStateError : public std::logic_error
{
public:
    AppStorageStateError();
};

// A typed getter used on a key that holds a value of another type.
class AppStorageTypeError : public std::logic_error
{
public:
    AppStorageTypeError(const QString &key, const char *expected, const char *stored);
};

class AppStorage
{
public:
    AppStorage() = delete;

    // Takes the store to use; none opens the default preferences file.
    // Called once by start-up before any other use; a later call replaces
    // the store.
    static void init(std::shared_ptr<platform::PreferencesStore> store = nullptr);
    static bool isInitialized();

    static std::optional<QString> getString(const QString &key);
    static std::optional<qint64> getInt(const QString &key);
    static std::optional<bool> getBool(const QString &key);
    static std::optional<QStringList> getStringList(const QString &key);
    static std::optional<platform::PreferenceValue> get(const QString &key);
    static bool containsKey(const QString &key);

    // True when the store accepted (and wrote) the change, false otherwise.
    static bool setString(const QString &key, const QString &value);
    static bool setInt(const QString &key, qint64 value);
    static bool setBool(const QString &key, bool value);
    static bool setStringList(const QString &key, const QStringList &value);
    static bool remove(const QString &key);

    // Back to the state before init(), for tests.
    static void resetForTests();
};

} // namespace movra::core
