/*
 * Runs PreferencesStore against a real JSON file in a temporary folder. A store reads the file in
 * its constructor and writes on each successful change, so the tests open a second store on the
 * same path to see what reached the disk. WarningLog diverts Qt's global message handler into a
 * static list, which has to happen before the store is constructed for load warnings to be caught.
 * The later tests feed in damaged or partly unsupported files and block the folder to pin down
 * what memory and file hold afterwards.
 */
#include "platform/prefs/preferences_store.h"

#include "platform/json/json.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace movra::platform {
namespace {

// Collects the warnings of the preferences category while alive.
class WarningLog
{
public:
    // Keeps the handler that was installed before, so the destructor can put it back; while a log
    // is alive, messages that do not match are dropped rather than passed on.
    WarningLog() { previous_ = qInstallMessageHandler(&WarningLog::handle); }
    ~WarningLog() { qInstallMessageHandler(previous_); }
    static QStringList &messages()
    {
        // Static because Qt takes a plain function as handler, which cannot carry an object. The
        // list therefore outlives each log and has to be cleared between uses.
        static QStringList list;
        return list;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg && QByteArray(context.category) == "movra.platform.prefs")
            messages().append(text);
    }
    QtMessageHandler previous_;
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Does not create folders: the parent must exist. A failed open fails the test but returns only
// from this helper.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class PreferencesStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        WarningLog::messages().clear();
    }
    // The "prefs" folder does not exist at first, so a store's first write has to create it.
    QString path() const { return dir_.filePath(QStringLiteral("prefs/preferences.json")); }

    QTemporaryDir dir_;
};

TEST_F(PreferencesStoreTest, ValuesKeepTheirTypesAcrossAReload)
{
    // Pairs that are easily confused stand side by side: the text "1" and the integer 1, the text
    // "true" and the boolean. QString's == treats null and empty as equal, so "empty text" may
    // come back as either.
    const std::vector<std::pair<QString, PreferenceValue>> cases = {
        {"text one", QStringLiteral("1")},
        {"integer one", qint64(1)},
        {"true", true},
        {"false", false},
        {"text true", QStringLiteral("true")},
        {"empty text", QString()},
        {"chinese", QStringLiteral("人教版 三年级上册")},
        {"int max", std::numeric_limits<qint64>::max()},
        {"int min", std::numeric_limits<qint64>::min()},
        {"zero", qint64(0)},
        {"list", QStringList{"a", "1", "", "词"}},
        {"empty list", QStringList{}},
    };
    {
        // The inner scope ends this store before the next one opens the path, so the values
        // compared below come from the file.
        PreferencesStore store(path());
        for (const auto &[key, value] : cases)
            ASSERT_TRUE(store.setValue(key, value)) << key.toStdString();
    }
    PreferencesStore reloaded(path());
    EXPECT_EQ(reloaded.keys().size(), qsizetype(cases.size()));
    for (const auto &[key, value] : cases)
        EXPECT_EQ(reloaded.value(key), std::optional(value)) << key.toStdString();

    // The file itself keeps the types apart.
    const Json json = Json::parse(readAll(path()).toStdString());
    EXPECT_TRUE(json["text one"].is_string());
    EXPECT_TRUE(json["integer one"].is_number_integer());
    EXPECT_TRUE(json["true"].is_boolean());
}

TEST_F(PreferencesStoreTest, RemoveAndOverwriteAreWritten)
{
    {
        PreferencesStore store(path());
        ASSERT_TRUE(store.setValue("a", qint64(1)));
        ASSERT_TRUE(store.setValue("b", QStringLiteral("x")));
        ASSERT_TRUE(store.setValue("a", QStringLiteral("now text")));
        ASSERT_TRUE(store.remove("b"));
        // Removing an absent key counts as success, since the wanted state already holds.
        EXPECT_TRUE(store.remove("never there"));
    }
    PreferencesStore reloaded(path());
    EXPECT_EQ(reloaded.keys(), QStringList{"a"});
    EXPECT_EQ(reloaded.value("a"), std::optional<PreferenceValue>(QStringLiteral("now text")));
    EXPECT_FALSE(reloaded.value("b").has_value());
}

TEST_F(PreferencesStoreTest, MissingFileLoadsEmptyWithoutWarningOrWrite)
{
    // Must be made before the store, because loading happens in the store's constructor.
    WarningLog log;
    PreferencesStore store(path());
    EXPECT_TRUE(store.keys().isEmpty());
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_TRUE(WarningLog::messages().isEmpty());
}

TEST_F(PreferencesStoreTest, UnreadableFileLoadsEmptyWithAWarningAndStaysUntilTheNextWrite)
{
    QByteArray valid;
    {
        PreferencesStore store(path());
        ASSERT_TRUE(store.setValue("token", QStringLiteral("secret-value")));
        ASSERT_TRUE(store.setValue("count", qint64(12)));
        // Read while the store is still alive: the change is on disk when setValue returns, not
        // when the store is destroyed.
        valid = readAll(path());
    }
    // Each case fails differently: half an object lacks its closing brace, an existing file of
    // zero bytes is damaged where a missing one is not, and the last is valid JSON with an array
    // at the top.
    const std::vector<std::pair<const char *, QByteArray>> cases = {
        {"cut in half", valid.left(valid.size() / 2)},
        {"garbage", QByteArray("\x01\x02not json at all\xff")},
        {"empty", QByteArray()},
        {"not an object", QByteArray("[\"a\", 1]")},
    };
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        writeAll(path(), bytes);
        WarningLog::messages().clear();
        WarningLog log;

        PreferencesStore store(path());
        EXPECT_TRUE(store.keys().isEmpty());
        ASSERT_EQ(WarningLog::messages().size(), 1);
        // Preferences may hold private values, so the warning must not quote the file's content.
        EXPECT_FALSE(WarningLog::messages().first().contains("secret-value"));

        // Neither loading, reading nor a no-op touches the damaged file.
        EXPECT_FALSE(store.value("count").has_value());
        EXPECT_TRUE(store.remove("count"));
        EXPECT_EQ(readAll(path()), bytes);

        // The first real change replaces the damaged file with what memory holds, here just
        // "fresh".
        ASSERT_TRUE(store.setValue("fresh", true));
        PreferencesStore reloaded(path());
        EXPECT_EQ(reloaded.keys(), QStringList{"fresh"});
        EXPECT_EQ(reloaded.value("fresh"), std::optional<PreferenceValue>(true));
    }
}

// Of seven entries five are skipped, with one warning each. "huge" is 2^64-1 and does not fit
// qint64, while "big" is 2^63-1, the largest value that does. "mixed" is dropped whole because of
// its one number. The keys come back sorted, not in file order, where "kept" precedes "big".
TEST_F(PreferencesStoreTest, EntriesOfUnsupportedTypesAreSkippedWithAWarning)
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    writeAll(path(), R"({"real": 1.5, "null": null, "object": {"a": 1}, "mixed": ["a", 1],
                        "huge": 18446744073709551615, "kept": "yes", "big": 9223372036854775807})");
    WarningLog log;
    PreferencesStore store(path());
    EXPECT_EQ(store.keys(), (QStringList{"big", "kept"}));
    EXPECT_EQ(store.value("big"), std::optional<PreferenceValue>(std::numeric_limits<qint64>::max()));
    EXPECT_EQ(WarningLog::messages().size(), 5);
}

TEST_F(PreferencesStoreTest, FailedWriteReturnsFalseAndKeepsMemoryAndFile)
{
    const QString folder = QFileInfo(path()).absolutePath();
    PreferencesStore store(path());
    ASSERT_TRUE(store.setValue("kept", qint64(1)));
    const QByteArray before = readAll(path());

    // Replace the folder by a regular file: writes fail even for root.
    const QString moved = dir_.filePath("moved");
    // Moving the folder instead of deleting it keeps the last good file, so it can be compared
    // with `before` at the end.
    ASSERT_TRUE(QDir().rename(folder, moved));
    writeAll(folder, "a file, not a folder");

    // Overwriting, adding and removing each have to leave memory as it was when the write fails;
    // otherwise the store would show values that are gone after a restart.
    EXPECT_FALSE(store.setValue("kept", qint64(2)));
    EXPECT_FALSE(store.setValue("new", QStringLiteral("x")));
    EXPECT_FALSE(store.remove("kept"));
    EXPECT_EQ(store.value("kept"), std::optional<PreferenceValue>(qint64(1)));
    EXPECT_FALSE(store.contains("new"));
    EXPECT_EQ(readAll(moved + "/preferences.json"), before);

    // A store whose folder cannot exist at all.
    PreferencesStore orphan(folder + "/preferences.json");
    EXPECT_FALSE(orphan.setValue("k", true));
    EXPECT_FALSE(orphan.contains("k"));
}

} // namespace
} // namespace movra::platform
