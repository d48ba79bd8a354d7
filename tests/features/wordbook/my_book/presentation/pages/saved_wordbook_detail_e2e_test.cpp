// The favourites and the wrong words in the application's router against
// the in-process stand-in, logged in, with 25 words saved in each: the two
// titles, paging, the filter menu, a word mastered through its confirmation
// and kept under "未掌握", a batch delete, and the study bar carrying the
// filter. Screenshots at the three window sizes go to the build folder's
// screenshots/.

#include "features/wordbook/my_book/presentation/pages/custom_wordbook_list_qml.h"
#include "features/wordbook/my_book/presentation/pages/saved_wordbook_detail_page.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QQuickItem>
#include <QUrlQuery>

#include <algorithm>

namespace movra::features::wordbook::my_book {
namespace {

using platform::Json;
using router::SavedWordbookDetailKind;

class SavedWordbookDetailEndToEndTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        showSignedIn([this](QQmlEngine &engine) { registerCustomWordbookListQml(engine, app); }, wordbook::test::WindowSound::none);
        saveWords();
    }
    // The guide's state is static, so it is cleared here to keep one test from changing what the
    // next one shows.
    void TearDown() override { FirstUseGuideController::resetForTests(); }

    // 25 words of the seeded book, each collected and recorded wrong.
    void saveWords()
    {
        // Goes through the application's own repository, so the words are saved under the account
        // SetUp signed in. The book is found by its name, and the code relies on it having a first
        // unit with at least 25 words; the first test checks that count.
        auto &repository = *app.read(wordBookRepositoryProvider);
        const auto books = movra::test::await(repository.selfWordBookData()).data;
        qint64 book = 0;
        for (const auto &entry : books.dataList.value_or(std::vector<UserSelfBookDtoBean>{})) {
            if (entry.bookName == QStringLiteral("我的单词本"))
                book = entry.bookId.value_or(0);
        }
        const auto units = movra::test::await(repository.getSelfBookUnitList(book)).data;
        const qint64 unit = units.unitList.value_or(std::vector<SelfBookUnitDataBean>{}).front().courseId.value_or(0);
        const auto words = movra::test::await(repository.getSelfUnitBookWords(book, unit, 0, 25)).data;
        for (const auto &word : words.wordsListData.value_or(std::vector<SelfWordsListBean>{}))
            saved.push_back(word.wordsBasicId.value_or(0));
        // Collecting takes one request per word, awaited in turn, while the wrong words go in a
        // single request with the whole list.
        for (const qint64 id : saved)
            movra::test::await(repository.addCollectWord(id));
        movra::test::await(repository.addUserWrongWord(saved));
    }

    // Bodies keep the order in which the server received them, so front() is the first request to
    // a path and back() the latest one.
    std::vector<Json> asked(const std::string &path) const
    {
        std::vector<Json> sent;
        for (const auto &call : server->calls()) {
            if (call.path == path)
                sent.push_back(Json::parse(call.body));
        }
        return sent;
    }
    SavedWordbookDetailPage *pageModel()
    {
        return WordbookWindowTest::pageModel<SavedWordbookDetailPage>(QStringLiteral("savedWordbookDetailPage"));
    }
    // Null until the page and its model exist, which lets the waits below poll it from the moment
    // of navigation.
    const SavedWordbookDetailState *shown()
    {
        SavedWordbookDetailPage *model = pageModel();
        return model ? model->shownState() : nullptr;
    }
    bool settled() { return shown() && !shown()->isLoadding; }
    // Counts the rows present in the scene, not the words in the model: a list view may build
    // fewer rows than it has words. Use it to tell that the page has drawn something, and
    // words()->count() for how much is loaded.
    int rows() { return static_cast<int>(scene.findAll(QStringLiteral("wordListItem")).size()); }
    bool until(const std::function<bool()> &done) { return movra::test::runUntil(done, 10'000); }
    bool isAt(const QString &path) { return router().currentMatchedLocation() == path; }
    // A key missing from the location gives an empty string, which the courseId check at the end
    // of the second test relies on.
    QString query(const char *key)
    {
        return QUrlQuery(QUrl(router().currentUri()).query()).queryItemValue(QString::fromLatin1(key));
    }
    void backTo(const QString &path)
    {
        router().pop();
        // A fatal assertion needs a function returning void and leaves just this helper, so the
        // caller goes on to its own checks.
        ASSERT_TRUE(until([&] { return isAt(path); }));
    }
    // Opens the menu, then picks the row. The second wait needs both conditions: the index alone
    // could match while the filtered list is still loading, and the caller would read the old
    // words.
    void chooseFilter(int index)
    {
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuTrigger"), 0,
                                   [&] { return scene.find(QStringLiteral("menuRow%1").arg(index)) != nullptr; }));
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuRow%1").arg(index), 0,
                                   [&] { return settled() && shown()->selectIndex == index; }));
    }
    void shootEverySize(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_MY_BOOK_SCREENSHOT_DIR), name);
    }

    std::vector<qint64> saved;
};

TEST_F(SavedWordbookDetailEndToEndTest, BothRoutesOpenThePageWithTheirTitleAndCursor)
{
    ASSERT_EQ(saved.size(), 25u);
    struct Case
    {
        SavedWordbookDetailKind kind;
        const char *title;
        std::string path;
        const char *cursor;
    };
    // Both kinds run through the same steps and differ in title, endpoint and the name of the
    // paging cursor in the request.
    for (const Case &c : {Case{SavedWordbookDetailKind::collect, "收藏本", "userCollectWordV2/userCollectWordList",
                               "lastCollectId"},
                          Case{SavedWordbookDetailKind::wrong, "错词本", "userWrongWord/loadUserWrongWordList",
                               "lastWrongId"}}) {
        SCOPED_TRACE(c.title);
        router().go(SavedWordbookDetailPage::pathOf(c.kind));
        // The kind is part of the wait because in the second round the first page may still be
        // found for a moment after go().
        ASSERT_TRUE(until([&] { return pageModel() && pageModel()->kind() == c.kind && rows() > 0; }));
        EXPECT_EQ(pageModel()->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(shown()->totalSize, 25);
        // The total comes to 25 at once, while the first load brings 10 words; the rest depends on
        // scrolling.
        EXPECT_EQ(pageModel()->words()->count(), 10);
        QQuickItem *list = scene.find(QStringLiteral("savedWordbookWords"));
        ASSERT_TRUE(list);
        // Scrolling sits inside the polled condition because a newly loaded page makes the list
        // longer and its end moves away. With pages of ten the count goes 10, 20, 25, so one jump
        // to the end would not be enough.
        ASSERT_TRUE(until([&] {
            if (auto *view = list->property("listView").value<QQuickItem *>())
                QMetaObject::invokeMethod(view, "positionViewAtEnd");
            return pageModel()->words()->count() == 25;
        }));
        const auto pages = asked(c.path);
        ASSERT_GE(pages.size(), 3u);
        // The first request starts from cursor 0; a later one must carry a positive cursor, or it
        // would ask for the first words again.
        EXPECT_EQ(pages.front()[c.cursor], 0);
        EXPECT_GT(pages.back()[c.cursor].get<qint64>(), 0);
        EXPECT_FALSE(shown()->canLoadMore);
        if (c.kind == SavedWordbookDetailKind::collect)
            shootEverySize(QStringLiteral("saved-wordbook-collect"));
        else
            shootEverySize(QStringLiteral("saved-wordbook-wrong"));
    }
}

TEST_F(SavedWordbookDetailEndToEndTest, FilterMasterMarkAndBatchDelete)
{
    router().go(SavedWordbookDetailPage::pathOf(SavedWordbookDetailKind::collect));
    ASSERT_TRUE(until([&] { return rows() > 0 && settled(); }));

    chooseFilter(1);
    // The menu index is not the value sent: index 1 sends wordsType 4 and index 2, further down,
    // sends 3. The total is still 25 because no word has been mastered yet.
    EXPECT_EQ(asked("userCollectWordV2/userCollectWordList").back()["wordsType"], 4);
    EXPECT_EQ(shown()->totalSize, 25);

    // The first word mastered through its confirmation; it stays listed.
    const qint64 first = shown()->wordList.front().id();
    // The master tile is not in the scene until its row has been tapped, so its appearance shows
    // that the row has opened.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordListRowTap"), 0,
                               [&] { return scene.find(QStringLiteral("wordListTile_master")) != nullptr; }));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordListTile_master"), 0,
                               [&] { return scene.find(QStringLiteral("confirmMasterTickRow")) != nullptr; }));
    shootEverySize(QStringLiteral("saved-wordbook-master-confirm"));
    // Waiting for the request alone would be too early: masterLoadingId returns to -1 once the
    // page has finished with the answer, and the status checked below is set by then.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("capsuleConfirmConfirm"), 0, [&] {
        return !asked("bookV2/masterWordBasic").empty() && shown()->masterLoadingId == -1;
    }));
    EXPECT_EQ(asked("bookV2/masterWordBasic").front()["wordsBasicId"], first);
    // Read under the same filter, without a reload: the word keeps its place at the front and just
    // its status changes.
    EXPECT_EQ(shown()->wordList.front().masterStatus, 1);
    shootEverySize(QStringLiteral("saved-wordbook-mastered"));

    // Choosing the other filter loads from the server again, so the single word found here proves
    // that the mastering was stored there and not just marked on the page.
    chooseFilter(2);
    EXPECT_EQ(asked("userCollectWordV2/userCollectWordList").back()["wordsType"], 3);
    ASSERT_EQ(shown()->wordList.size(), 1u);
    EXPECT_EQ(shown()->wordList.front().id(), first);
    // chooseFilter() picks a row straight away, so the menu is opened by hand afterwards to be
    // photographed while open.
    chooseFilter(0);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuTrigger"), 0,
                               [&] { return scene.find(QStringLiteral("menuRow1")) != nullptr; }));
    shootEverySize(QStringLiteral("saved-wordbook-filter-menu"));
    // Filter 0 is already chosen, so waiting for selectIndex would succeed at once. The
    // disappearance of another row shows that the menu has closed.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuRow0"), 0,
                               [&] { return scene.find(QStringLiteral("menuRow1")) == nullptr; }));

    // Two words checked and deleted: edit mode stays.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("savedWordbookEditAction"), 0, [&] { return shown()->showAllcheck; }));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("savedWordbookCheckBar")));
    // The check bar takes the place of the study bar while editing.
    EXPECT_TRUE(scene.findAll(QStringLiteral("savedWordbookStudyBar")).empty());
    // The row picks the check box and also gives the expected size: row 0 leads to one checked
    // word, row 1 to two.
    for (const std::size_t row : {0u, 1u})
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("wordListCheckBox"), row,
                                   [&] { return shown()->selectWordList.size() == row + 1; }));
    // A copy, taken before the delete, so the ids can still be compared with the request after the
    // page has changed its selection.
    const std::vector<qint64> checked = shown()->selectWordList;
    shootEverySize(QStringLiteral("saved-wordbook-edit"));
    // 25 words less the two checked ones.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("checkConfirmButton"), 0, [&] { return shown()->totalSize == 23; }));
    const Json batch = asked("userCollectWordV2/userWordBatchDeletion").front();
    EXPECT_EQ(batch["idList"].get<std::vector<qint64>>(), checked);
    EXPECT_EQ(batch["isAllCheck"], 0);
    EXPECT_EQ(batch["type"], 1);
    EXPECT_TRUE(shown()->showAllcheck);
    // Edit mode has to be left first, because the study buttons used below are not shown in it.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("savedWordbookEditAction"), 0, [&] { return !shown()->showAllcheck; }));

    // The study bar carries the filter; coming back does not reload.
    chooseFilter(1);
    const qint64 start = shown()->wordList.front().id();
    // Counted after the filter's own load has settled, so a larger number at the end could come
    // just from returning to the page.
    const std::size_t loads = asked("userCollectWordV2/userCollectWordList").size();
    const QString path = SavedWordbookDetailPage::pathOf(SavedWordbookDetailKind::collect);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("studyFirstButton"), 0,
                               [&] { return isAt(QStringLiteral("/wordbook/fast-learning")); }));
    EXPECT_EQ(query("selectType"), QStringLiteral("3"));
    EXPECT_EQ(query("wordsType"), QStringLiteral("4"));
    // Learning starts at the first word listed under the filter, not at the first word of the
    // whole book.
    EXPECT_EQ(query("initWordsBasicId"), QString::number(start));
    backTo(path);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("studySecondButton"), 0,
                               [&] { return isAt(QStringLiteral("/wordbook/detail")); }));
    EXPECT_EQ(query("wordsType"), QStringLiteral("4"));
    backTo(path);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("studyAction1"), 0,
                               [&] { return isAt(QStringLiteral("/wordbook/series-list")); }));
    EXPECT_EQ(query("listType"), QStringLiteral("3")) << "collect";
    EXPECT_EQ(query("wordsType"), QStringLiteral("4"));
    EXPECT_EQ(query("courseId"), QString());
    backTo(path);
    // Lets a reload set off by the last return reach the server before the count; without it the
    // comparison could pass too early.
    movra::test::processPending();
    EXPECT_EQ(asked("userCollectWordV2/userCollectWordList").size(), loads);
}

} // namespace
} // namespace movra::features::wordbook::my_book
