/*
 * Tests three stored switches as a provider reads them and its controller writes them back, then
 * the order and labels of the learning steps and the make-up of a session id. The settings tests
 * share a fixture that puts a store in a temporary directory behind the static AppStorage, which
 * has to happen before a container reads the provider. That store can refuse chosen keys, so a
 * failed write can be told apart from the published state. The step and session tests work on
 * plain values and need no storage.
 */
#include "features/wordbook/word_learning/data/word_learning_step.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_settings_controller.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "tests/support/await_task.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

namespace movra::features::wordbook {
namespace {

// The keys are spelled out here, so renaming one in the application, which would leave stored
// values unread, makes these tests fail.
const QString kSwitchKey = QStringLiteral("wordDetailsSetting.switchNextWord");
const QString kVideoKey = QStringLiteral("wordDetailsSetting.showVideo");
const QString kSyllableKey = QStringLiteral("wordDetailsSetting.syllableSplitting");

// Refuses writes of the keys it is told.
class RefusingSettingsStore final : public platform::PreferencesStore
{
public:
    using PreferencesStore::PreferencesStore;
    // Empty by default, so writes go through until a test names a key.
    std::set<QString> refused;
    QStringList written;
    // A refused key returns false before anything is stored or noted, so it appears neither in the
    // file nor in `written`.
    bool setValue(const QString &key, const platform::PreferenceValue &value) override
    {
        if (refused.count(key))
            return false;
        written << key;
        return PreferencesStore::setValue(key, value);
    }
};

class WordLearningSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running without a usable directory.
        ASSERT_TRUE(dir.isValid());
        store = std::make_shared<RefusingSettingsStore>(dir.filePath("prefs.json"));
        core::AppStorage::init(store);
    }
    // AppStorage is static and would otherwise carry this store into the next test. TearDown()
    // runs before the members are destroyed, so the directory still exists at this point.
    void TearDown() override { core::AppStorage::resetForTests(); }

    QTemporaryDir dir;
    // Kept under its own type so that tests can reach `refused` and `written`.
    std::shared_ptr<RefusingSettingsStore> store;
};

TEST_F(WordLearningSettingsTest, NeverStoredSettingsReadTheirDefaultsAndStoredOnesWin)
{
    {
        // Lives in a scope of its own, so the values stored afterwards are read by a new container
        // and not by one that already holds the defaults.
        platform::Container container;
        EXPECT_EQ(container.read(wordLearningSettingsProvider),
                  (WordLearningSettings{.switchNextWord = false, .showVideo = true, .syllableSplitting = true}));
    }
    // Each stored value is the opposite of its default, so a key that was ignored would show in
    // the result.
    core::AppStorage::setBool(kSwitchKey, true);
    core::AppStorage::setBool(kVideoKey, false);
    core::AppStorage::setBool(kSyllableKey, false);
    platform::Container container;
    EXPECT_EQ(container.read(wordLearningSettingsProvider),
              (WordLearningSettings{.switchNextWord = true, .showVideo = false, .syllableSplitting = false}));
}

TEST_F(WordLearningSettingsTest, UpdatePublishesTheNewValuesBeforeWritingAllThreeKeys)
{
    platform::Container container;
    std::vector<WordLearningSettings> seen;
    // What storage held at the moment of each notification; this is how the test sees that
    // publishing comes before writing.
    std::vector<std::optional<bool>> storedWhenSeen;
    auto subscription = container.listen(wordLearningSettingsProvider,
                                         [&](const WordLearningSettings &, const WordLearningSettings &next) {
                                             seen.push_back(next);
                                             storedWhenSeen.push_back(core::AppStorage::getBool(kSwitchKey));
                                         });
    // The arguments run showVideo, switchNextWord, syllableSplitting, which is not the order of
    // the struct. An empty one leaves its setting as it was, so this call changes switchNextWord
    // alone.
    movra::test::await(container.read(wordLearningSettingsProvider.notifier()).update(std::nullopt, true));

    // One update gives one notification, not one for each setting.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (WordLearningSettings{.switchNextWord = true, .showVideo = true, .syllableSplitting = true}));
    EXPECT_EQ(storedWhenSeen[0], std::nullopt);
    EXPECT_EQ(core::AppStorage::getBool(kSwitchKey), true);
    // Written although the update did not touch it: the default true is now stored explicitly.
    EXPECT_EQ(core::AppStorage::getBool(kVideoKey), true);
    EXPECT_EQ(core::AppStorage::getBool(kSyllableKey), true);
    // Compared as sets, so the order of the writes is left open.
    EXPECT_EQ(std::set<QString>(store->written.begin(), store->written.end()),
              (std::set<QString>{kSwitchKey, kVideoKey, kSyllableKey}));
}

TEST_F(WordLearningSettingsTest, ARefusedWriteFailsTheUpdateButTheStateKeepsTheNewValue)
{
    store->refused = {kVideoKey};
    platform::Container container;
    auto &controller = container.read(wordLearningSettingsProvider.notifier());
    EXPECT_THROW(movra::test::await(controller.update(false, std::nullopt, false)), std::runtime_error);
    // showVideo stays false in the state even though its write was refused; nothing is rolled
    // back.
    EXPECT_EQ(container.read(wordLearningSettingsProvider),
              (WordLearningSettings{.switchNextWord = false, .showVideo = false, .syllableSplitting = false}));
    // The refusal of one key does not keep the others from being stored.
    EXPECT_EQ(core::AppStorage::getBool(kSyllableKey), false);
    // Never stored, so a new container would read the default true again.
    EXPECT_EQ(core::AppStorage::getBool(kVideoKey), std::nullopt);
}

TEST(WordLearningStepTest, StepsAreInPagerOrderWithTheirLabels)
{
    QStringList labels;
    for (WordLearningStep step : kWordLearningSteps)
        labels << wordLearningStepLabel(step);
    EXPECT_EQ(labels, QStringList({"学", "读", "练", "拼", "写"}));
    // Ties the label order to the enum: index 3 is the fourth step, the one labelled 拼.
    EXPECT_EQ(int(kWordLearningSteps[3]), int(WordLearningStep::spell));
}

TEST(WordLearningSessionTest, TheIdJoinsScopeWordAndRevision)
{
    // Two variables alive at the same time have different addresses, which is enough to stand for
    // two pages.
    int pageA = 0;
    int pageB = 0;
    const QString scopeA = WordLearningSession::scopeIdOf(&pageA);
    const QString scopeB = WordLearningSession::scopeIdOf(&pageB);
    EXPECT_TRUE(scopeA.startsWith("detail:"));
    EXPECT_NE(scopeA, scopeB);

    const WordLearningSession word{scopeA, 1532, 3};
    EXPECT_EQ(word.id(), scopeA + ":word:1532:revision:3");
    EXPECT_EQ(word.toString(), "WordLearningSession(id: " + scopeA + ":word:1532:revision:3)");

    struct Row
    {
        const char *name;
        WordLearningSession other;
        bool sameId;
    };
    // The first three rows keep or change one part of the scope, 1532 and revision 3; the last
    // uses -1, the id for no word.
    for (const Row &row : {Row{"same page, word and revision", {scopeA, 1532, 3}, true},
                           Row{"another page on the same word", {scopeB, 1532, 3}, false},
                           Row{"the same word reloaded", {scopeA, 1532, 4}, false},
                           Row{"no word selected", {scopeA, -1, 3}, false}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.other.id() == word.id(), row.sameId);
    }
    // Even without a word the id keeps its full form, with -1 and 0 in their places.
    EXPECT_EQ((WordLearningSession{scopeA, -1, 0}).id(), scopeA + ":word:-1:revision:0");
}

} // namespace
} // namespace movra::features::wordbook
