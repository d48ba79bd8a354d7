/*
 * Opens the settings sheet over a temporary preferences file and checks that a switch changes its
 * one value, publishes it and then stores it. The same values are read in three places: the
 * provider, AppStorage and the rows of the sheet. The store must be in AppStorage before the
 * window is set up, and the container is attached to the engine before a sheet opens. Teardown
 * starts with the open dialogs and resets AppStorage last.
 */
#include "features/wordbook/word_learning/presentation/widgets/bars/word_learning_settings_sheet.h"
#include "features/wordbook/word_learning/presentation/providers/word_learning_settings_controller.h"
#include "tests/features/wordbook/word_learning/presentation/widgets/bars/bars_window.h"
#include "tests/shared/widgets/screenshot_dir.h"

#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "platform/state/engine_container.h"
#include "shared/widgets/app_dialogs.h"

#include <QTemporaryDir>

#include <optional>

namespace movra::features::wordbook {
namespace {

// Records every write it accepts.
class RecordingSettingsStore final : public platform::PreferencesStore
{
public:
    using PreferencesStore::PreferencesStore;
    QList<QPair<QString, bool>> written;
    bool setValue(const QString &key, const platform::PreferenceValue &value) override
    {
        // std::get_if gives null for a value that is not a bool, so such writes are passed on
        // without an entry. The base call still stores the value, which lets getBool read it back.
        if (const bool *flag = std::get_if<bool>(&value))
            written.append({key, *flag});
        return PreferencesStore::setValue(key, value);
    }
};

class WordLearningSettingsSheetTest : public test::WordLearningBarsWindow
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Each test has its own directory and file, so it starts with nothing stored.
        store = std::make_shared<RecordingSettingsStore>(dir.filePath(QStringLiteral("prefs.json")));
        core::AppStorage::init(store);
        test::WordLearningBarsWindow::SetUp();
        platform::EngineContainer::attach(engine, container);
    }
    void TearDown() override
    {
        // A test may end with its sheet open, as the first one does, so the sheet is deleted
        // before the window is torn down.
        for (QQuickItem *open : shared::AppDialogs::openItems())
            delete open;
        test::WordLearningBarsWindow::TearDown();
        core::AppStorage::resetForTests();
    }

    // Opens the sheet as the page does; the open sheet's view.
    QQuickItem *openSheet()
    {
        // The task is kept in a member so that it outlives this call. Opening a second sheet
        // replaces the task of the first.
        opening.emplace(WordLearningSettingsSheet::show());
        if (!test::runUntil([] { return !shared::AppDialogs::openItems().isEmpty(); }))
            return nullptr;
        return shared::AppDialogs::openItems().last();
    }
    bool shown(QQuickItem *sheet, const char *row)
    {
        // This reads what the row displays, not what is stored, so the tests can compare the two.
        return child(sheet, row)->property("value").toBool();
    }
    WordLearningSettings settings() { return container.read(wordLearningSettingsProvider); }

    // Members are destroyed in reverse order: the task goes before the container, and the store
    // before the directory that holds its file.
    QTemporaryDir dir;
    std::shared_ptr<RecordingSettingsStore> store;
    platform::Container container;
    std::optional<QCoro::Task<void>> opening;
};

TEST_F(WordLearningSettingsSheetTest, EachSwitchUpdatesItsOneValueAndActsAtOnce)
{
    QQuickItem *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(child(sheet, "wordLearningSettingsSheet"), nullptr);
    // Never stored: the defaults.
    EXPECT_TRUE(shown(sheet, "syllableSplittingSwitch"));
    EXPECT_FALSE(shown(sheet, "switchNextWordSwitch"));
    EXPECT_TRUE(shown(sheet, "showVideoSwitch"));
    test::saveScreenshot(window, "word_learning_settings_sheet");

    const QString syllableKey = QStringLiteral("wordDetailsSetting.syllableSplitting");
    const QString switchKey = QStringLiteral("wordDetailsSetting.switchNextWord");
    const QString videoKey = QStringLiteral("wordDetailsSetting.showVideo");
    // Each turn starts from the state that the one before it left. The first turns switchNextWord
    // on from the defaults, and the last turns it off while the other two stay off. All three
    // values are compared every time, so a switch that also changed a neighbour would be caught.
    const struct
    {
        const char *row;
        WordLearningSettings after;
    } turns[] = {
        {"switchNextWordSwitch", {.switchNextWord = true, .showVideo = true, .syllableSplitting = true}},
        {"syllableSplittingSwitch", {.switchNextWord = true, .showVideo = true, .syllableSplitting = false}},
        {"showVideoSwitch", {.switchNextWord = true, .showVideo = false, .syllableSplitting = false}},
        {"switchNextWordSwitch", {.switchNextWord = false, .showVideo = false, .syllableSplitting = false}},
    };
    for (const auto &turn : turns) {
        // The record is emptied so that the wait below counts this turn's writes alone. One tap
        // stores all three flags, so three entries mean that storing is done and AppStorage can be
        // read.
        store->written.clear();
        click(child(child(sheet, turn.row), "settingSwitch"));
        // Published before it is stored, to every reader of the provider.
        EXPECT_EQ(settings(), turn.after) << turn.row;
        ASSERT_TRUE(test::runUntil([&] { return store->written.size() == 3; })) << turn.row;
        EXPECT_EQ(core::AppStorage::getBool(syllableKey), turn.after.syllableSplitting) << turn.row;
        EXPECT_EQ(core::AppStorage::getBool(switchKey), turn.after.switchNextWord) << turn.row;
        EXPECT_EQ(core::AppStorage::getBool(videoKey), turn.after.showVideo) << turn.row;
        EXPECT_EQ(shown(sheet, "syllableSplittingSwitch"), turn.after.syllableSplitting) << turn.row;
        EXPECT_EQ(shown(sheet, "switchNextWordSwitch"), turn.after.switchNextWord) << turn.row;
        EXPECT_EQ(shown(sheet, "showVideoSwitch"), turn.after.showVideo) << turn.row;
    }
}

TEST_F(WordLearningSettingsSheetTest, ASheetOpenedAgainShowsTheValuesLastChosen)
{
    QQuickItem *first = openSheet();
    ASSERT_NE(first, nullptr);
    // Two values leave their defaults: showVideo goes from true to false and switchNextWord from
    // false to true. Splitting is left alone and must still be true in the second sheet.
    click(child(child(first, "showVideoSwitch"), "settingSwitch"));
    click(child(child(first, "switchNextWordSwitch"), "settingSwitch"));
    // A tap on the barrier closes it; nothing more is needed.
    clickAt(QPointF(window.width() / 2, 20));
    // The first sheet must be gone before the next one opens, or openSheet() could return at once
    // with the old view.
    ASSERT_TRUE(test::runUntil([] { return shared::AppDialogs::openItems().isEmpty(); }));

    QQuickItem *again = openSheet();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(shown(again, "syllableSplittingSwitch"));
    EXPECT_TRUE(shown(again, "switchNextWordSwitch"));
    EXPECT_FALSE(shown(again, "showVideoSwitch"));
}

} // namespace
} // namespace movra::features::wordbook
