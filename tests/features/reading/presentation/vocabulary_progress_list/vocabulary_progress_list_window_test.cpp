// The learned and mastered lists in the application's router against the
// in-process stand-in, signed in: the learned list with its filter, an
// expanded row without a delete icon, the mastered list whose delete icon
// asks before it un-masters the word. Screenshots at the three window
// sizes go to the build folder's screenshots/ when the platform can draw.

#include "features/reading/presentation/vocabulary_progress_list/vocabulary_progress_list_controller.h"
#include "features/reading/presentation/vocabulary_progress_list/vocabulary_progress_list_page.h"
#include "features/reading/presentation/vocabulary_progress_list/vocabulary_progress_list_qml.h"

#include "tests/features/reading/presentation/reading_page_window_test.h"

#include "tests/support/arrival.h"

#include "router/sentence_params.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace movra::features::reading::vocabulary_progress_list {
namespace {

using platform::Json;
using router::VocabularyProgressListType;

// Opens the page in the real router, acts on it by tapping items found by object name, and checks
// three things: the page's state map, the request bodies recorded for an endpoint, and the items
// in the scene. Each test begins with open(), which returns once words are loaded and the page has
// arrived, so the later taps and reads rely on that order. Network answers come in later than the
// taps, so the tests poll for a condition instead of asserting straight after an action. The three
// endpoint names are the keys under which bodiesOf() looks up what was sent.
constexpr const char *kLearned = "userStudyWord/userStudyWordList";
constexpr const char *kUnmaster = "bookV2/cancelMasterWordBasic";
constexpr const char *kMaster = "bookV2/masterWordBasic";

class VocabularyProgressListWindowTest : public reading_test::ReadingPageWindowTest
{
protected:
    void SetUp() override { startSignedIn(registerVocabularyProgressListQml); }

    QVariantMap shown() { return shownState(QStringLiteral("vocabularyProgressListPage")); }
    QObject *pageModel() { return pageModelOf(QStringLiteral("vocabularyProgressListPage")); }
    // Reads one property of the bar above the list. With no bar in the scene the result is an
    // invalid QVariant, which converts to an empty string or list instead of dereferencing null.
    QVariant operateBar(const char *property)
    {
        QQuickItem *bar = scene.find(QStringLiteral("vocabularyProgressOperateBar"));
        return bar ? bar->property(property) : QVariant();
    }
    // The type travels as route parameters, so the page is built the way in-app navigation builds
    // it. ASSERT_TRUE returns from the enclosing function without a value, hence the void return
    // type.
    void open(VocabularyProgressListType type)
    {
        router::VocabularyProgressListParams params;
        params.studyType = type;
        router().go(params.toLocation(router::VocabularyProgressListParams::path()));
        // A wordCount above 0 shows that the list request was answered; the route change alone
        // does not.
        ASSERT_TRUE(movra::test::runUntil([&] { return shown().value(QStringLiteral("wordCount")).toInt() > 0; }, 15'000));
        // Words can be loaded while the page is still moving in, so arrival is awaited separately
        // before a test taps anything.
        ASSERT_TRUE(movra::test::waitUntilArrived(scene.window.contentItem()));
    }
};

TEST_F(VocabularyProgressListWindowTest, TheLearnedListFiltersAndItsRowsHaveNoDeleteIcon)
{
    open(VocabularyProgressListType::learned);
    // This is the total of the whole list, not the number of loaded rows: pages hold 10 words, and
    // the bar's title shows 25 as well.
    EXPECT_EQ(shown().value(QStringLiteral("totalSize")).toInt(), 25);
    EXPECT_EQ(operateBar("title").toString(), QStringLiteral("单词数：25"));
    EXPECT_EQ(operateBar("filterItems").toStringList(),
              (QStringList{QStringLiteral("全部"), QStringLiteral("未掌握"), QStringLiteral("已掌握")}));

    // "未掌握": wordsType 4 from the first page.
    QMetaObject::invokeMethod(pageModel(), "changeFilter", Q_ARG(int, 1));
    // Both conditions are needed. The index may change before the answer is in, and until loading
    // ends the total and the rows can still be those of the previous filter.
    ASSERT_TRUE(movra::test::runUntil([&] { return shown().value(QStringLiteral("selectIndex")).toInt() == 1
                                                   && !shown().value(QStringLiteral("isLoading")).toBool(); }));
    // Opening the page has already sent a request to the same endpoint, so the filter's request is
    // the last one. The whole object is compared, so an additional key would fail too.
    EXPECT_EQ(bodiesOf(kLearned).back(), (Json{{"pageSize", 10}, {"lasStudyId", 0}, {"wordsType", 4}}));
    EXPECT_EQ(shown().value(QStringLiteral("totalSize")).toInt(), 10);
    shoot(QStringLiteral("vocabulary-learned-filter"));

    // An expanded row: master and collect tiles, no delete.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordListRowTap"), 0,
                               [&] { return scene.find(QStringLiteral("wordListExpandedArea")) != nullptr; }));
    EXPECT_NE(scene.find(QStringLiteral("wordListTile_master")), nullptr);
    EXPECT_NE(scene.find(QStringLiteral("wordListTile_collect")), nullptr);
    // The two tiles found above show that the expanded row is drawn, which gives the missing
    // delete tile its meaning.
    EXPECT_EQ(scene.find(QStringLiteral("wordListTile_delete")), nullptr);
    shoot(QStringLiteral("vocabulary-learned-expanded"));

    // "开始学习" on the selected word.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("vocabularyProgressStartStudy"), 0, [&] {
        return router().currentMatchedLocation().startsWith(QStringLiteral("/wordbook/detail"));
    })) << toasts().join(QLatin1Char(' ')).toStdString();
    // The matched location was checked by its path; the type is a query parameter, so it is looked
    // up in the full URI.
    EXPECT_TRUE(router().currentUri().contains(QStringLiteral("type=17"))) << router().currentUri().toStdString();
}

TEST_F(VocabularyProgressListWindowTest, AWordMarkedThroughItsConfirmationLeavesTheStartButtonWorking)
{
    open(VocabularyProgressListType::learned);
    // The filter leaves words that are not mastered yet, so the first row has something to mark.
    QMetaObject::invokeMethod(pageModel(), "changeFilter", Q_ARG(int, 1));
    ASSERT_TRUE(movra::test::runUntil([&] { return shown().value(QStringLiteral("selectIndex")).toInt() == 1
                                                   && !shown().value(QStringLiteral("isLoading")).toBool(); }));

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordListRowTap"), 0,
                               [&] { return scene.find(QStringLiteral("wordListTile_master")) != nullptr; }));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordListTile_master"), 0,
                               [&] { return scene.find(QStringLiteral("capsuleConfirmDialog")) != nullptr; }));
    // Stops as soon as the mark request is recorded. The answer and the closing of the dialog come
    // later and are awaited in the next step.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("capsuleConfirmConfirm"), 0,
                               [&] { return !bodiesOf(kMaster).empty(); }))
        << toasts().join(QLatin1Char(' ')).toStdString();
    // Waits until no mark is running (masterLoadingId is -1), the first word carries masterStatus
    // 1 and the dialog has left the scene. The marked word is expected to stay at the front
    // although the filter shows unmastered words.
    ASSERT_TRUE(movra::test::runUntil([&] {
        auto *model = qobject_cast<VocabularyProgressListPage *>(pageModel());
        // A wrong page type, a missing controller or a state without a value all end in null,
        // which makes the condition false and keeps the polling going.
        const VocabularyProgressListState *state =
            model && model->controller() ? model->controller()->state().valueOrNull() : nullptr;
        return state && state->masterLoadingId == -1 && state->wordList.front().masterStatus == 1
               && scene.find(QStringLiteral("capsuleConfirmDialog")) == nullptr;
    })) << toasts().join(QLatin1Char(' ')).toStdString();
    // One confirmation, one mark.
    EXPECT_EQ(bodiesOf(kMaster).size(), 1u);

    // The point of the test: after the dialog and the mark are done, the start button must still
    // lead to the detail page.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("vocabularyProgressStartStudy"), 0, [&] {
        return router().currentMatchedLocation().startsWith(QStringLiteral("/wordbook/detail"));
    })) << router().currentUri().toStdString();
}

TEST_F(VocabularyProgressListWindowTest, TheMasteredListsDeleteIconAsksThenUnmastersTheWord)
{
    open(VocabularyProgressListType::mastered);
    // The mastered list offers no filters, unlike the three of the learned list.
    EXPECT_TRUE(operateBar("filterItems").toList().isEmpty());
    EXPECT_EQ(shown().value(QStringLiteral("totalSize")).toInt(), 25);
    shoot(QStringLiteral("vocabulary-mastered"));

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordListRowTap"), 0,
                               [&] { return scene.find(QStringLiteral("wordListTile_delete")) != nullptr; }));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordListTile_delete"), 0,
                               [&] { return scene.find(QStringLiteral("confirmPopupDialog")) != nullptr; }));
    EXPECT_EQ(scene.textOf(QStringLiteral("confirmPopupTitle")), QStringLiteral("删除单词"));
    // One word removed from 25 leaves 24, so this waits for the effect of the confirmed removal,
    // not just for the dialog to close.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("confirmPopupConfirm"), 0,
                               [&] { return shown().value(QStringLiteral("totalSize")).toInt() == 24; }));
    ASSERT_EQ(bodiesOf(kUnmaster).size(), 1u);
    EXPECT_TRUE(toasts().contains(QStringLiteral("移除成功")));
    // The row is taken out of the loaded page of 10, leaving 9. Fetching the first page again
    // would have filled it back to 10, since 24 words remain.
    EXPECT_EQ(shown().value(QStringLiteral("wordCount")).toInt(), 9);
}

} // namespace
} // namespace movra::features::reading::vocabulary_progress_list
