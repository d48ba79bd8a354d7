#pragma once

// A preferences store in a temporary folder, installed as the application's
// store for one test; it refuses writes of the keys in `refused`.

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace movra::features::wordbook::test {

class WordListRefusingStore final : public platform::PreferencesStore
{
public:
    using PreferencesStore::PreferencesStore;
    std::set<QString> refused;
    bool setValue(const QString &key, const platform::PreferenceValue &value) override
    {
        return !refused.count(key) && PreferencesStore::setValue(key, value);
    }
};

class WordListStorageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        store = std::make_shared<WordListRefusingStore>(dir.filePath(QStringLiteral("prefs.json")));
        core::AppStorage::init(store);
    }
    void TearDown() override { core::AppStorage::resetForTests(); }

    QTemporaryDir dir;
    std::shared_ptr<WordListRefusingStore> store;
};

} // namespace movra::features::wordbook::test
