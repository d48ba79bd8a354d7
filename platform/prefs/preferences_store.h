#pragma once

// A typed key-value store kept in one JSON file. Values are texts, 64-bit
// integers, booleans and lists of texts, and keep their type across
// restarts: "1", 1 and true are three different values.
//
// Reads come from memory. Every accepted change is written to the file at
// once and atomically (temporary file, flush, rename); when the write fails
// the change is rejected and memory and file stay as they were.
//
// Loading never writes: a file that cannot be parsed loads as empty, with a
// warning, and stays on disk untouched until the next successful write.
//
// Not thread-safe: use one instance from one thread (the UI thread).
// Tests may subclass it to refuse chosen writes.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <map>
#include <optional>
#include <variant>

namespace movra::platform {

using PreferenceValue = std::variant<QString, qint64, bool, QStringList>;

class PreferencesStore
{
public:
    // Loads `filePath`, or defaultFilePath() when it is empty.
    explicit PreferencesStore(const QString &filePath = QString());

    virtual ~PreferencesStore();

    PreferencesStore(const PreferencesStore &) = delete;
    PreferencesStore &operator=(const PreferencesStore &) = delete;

    // "preferences.json" in the application's data folder
    // (QStandardPaths::AppDataLocation).
    static QString defaultFilePath();

    const QString &filePath() const { return path_; }

    std::optional<PreferenceValue> value(const QString &key) const;
    bool contains(const QString &key) const;
    QStringList keys() const;

    // True when the value is stored (and written to the file). Storing the
    // value a key already holds is accepted without a write.
    virtual bool setValue(const QString &key, const PreferenceValue &value);
    // True when the key is gone (also when it was never there).
    virtual bool remove(const QString &key);

private:
    using Values = std::map<QString, PreferenceValue>;

    void load();
    bool write(const Values &values) const;

    QString path_;
    Values values_;
};

} // namespace movra::platform
