// The sentence preferences: their keys, the menu default, a refused store.

#include "features/sentence/data/stores/sentence_setting_storage.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace movra::features::sentence {
namespace {

using core::AppStorage;

// Tests the sentence preferences on a real file-backed store that can be told to refuse chosen
// keys. A refused key makes setValue return false without reaching the base class, and the test
// checks that this false comes back through the setters. Storage is global to the process, so the
// order matters: the uninitialised case comes first, then init, and the reset at the end.
class SentenceRefusingStore final : public platform::PreferencesStore
{
public:
    using PreferencesStore::PreferencesStore;
    std::set<QString> refused;
    bool setValue(const QString &key, const platform::PreferenceValue &value) override
    {
        return !refused.count(key) && PreferencesStore::setValue(key, value);
    }
};

TEST(SentenceSettingStorageTest, KeysDefaultsAndRefusals)
{
    // Has to run before AppStorage::init, since reading without a store must throw and not return
    // the menu default.
    EXPECT_THROW(SentenceSettingStorage::getMenuVisible(QStringLiteral("control_text")), core::AppStorageStateError);

    QTemporaryDir dir;
    auto store = std::make_shared<SentenceRefusingStore>(dir.filePath(QStringLiteral("prefs.json")));
    AppStorage::init(store);
    // Declared after the directory and store, so it is destroyed first and AppStorage lets go of
    // them before the folder is removed. It also runs when the test leaves early.
    struct Reset
    {
        ~Reset() { AppStorage::resetForTests(); }
    } reset;

    for (const char *key : {"control_text", "control_self"}) {
        SCOPED_TRACE(key);
        const QString name = QString::fromLatin1(key);
        EXPECT_TRUE(SentenceSettingStorage::getMenuVisible(name)) << "nothing stored shows the menu";
        EXPECT_TRUE(SentenceSettingStorage::setMenuVisible(name, false));
        EXPECT_FALSE(SentenceSettingStorage::getMenuVisible(name));
        // Reading the raw storage shows that the given name is used as the key unchanged, with no
        // prefix.
        EXPECT_EQ(AppStorage::getBool(name), false);
    }

    // Pairs a key with its setter and getter, so the three text settings go through identical
    // checks.
    const struct
    {
        const char *key;
        std::function<bool(const QString &)> set;
        std::function<std::optional<QString>()> get;
    } texts[] = {
        {"aiSentenceMenuSetting", SentenceSettingStorage::setMenuSetting, SentenceSettingStorage::menuSetting},
        {"aiSceneSentenceScore", SentenceSettingStorage::setScore, SentenceSettingStorage::score},
        {"PAGE_FAST_SENTENCE_MENU_SETTING", SentenceSettingStorage::setReadingSetting,
         SentenceSettingStorage::readingSetting},
    };
    for (const auto &t : texts) {
        SCOPED_TRACE(t.key);
        // Unlike the menu flag, a text that was never stored has no default and reads as absent.
        EXPECT_EQ(t.get(), std::nullopt);
        EXPECT_TRUE(t.set(QStringLiteral(R"({"speed":1})")));
        EXPECT_EQ(AppStorage::getString(QString::fromLatin1(t.key)), QStringLiteral(R"({"speed":1})"));
        EXPECT_EQ(t.get(), QStringLiteral(R"({"speed":1})"));
    }

    // Refusal starts here, after the loops, because the same keys had to be written successfully
    // before.
    store->refused = {QStringLiteral("control_self"), QStringLiteral("aiSceneSentenceScore")};
    EXPECT_FALSE(SentenceSettingStorage::setMenuVisible(QStringLiteral("control_self"), true));
    EXPECT_FALSE(SentenceSettingStorage::setScore(QStringLiteral("{}")));
}

} // namespace
} // namespace movra::features::sentence
