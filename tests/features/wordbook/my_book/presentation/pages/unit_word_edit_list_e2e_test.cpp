// The unit word editor in the application's router against the in-process
// stand-in, logged in, on the seeded book's 40-word unit: moves, a slid row
// closed by a tap elsewhere and one deleted, load more, the unit drawer,
// adding words to the unit shown and the silent reload on return, a long
// title, another unit type and bad route parameters. Screenshots at the
// three window sizes go to the build folder's screenshots/.

#include "features/wordbook/my_book/presentation/pages/custom_wordbook_detail_qml.h"
#include "features/wordbook/my_book/presentation/pages/custom_wordbook_list_qml.h"
#include "features/wordbook/my_book/presentation/pages/unit_word_edit_list_page.h"
#include "features/wordbook/my_book/presentation/providers/unit_word_edit_list_controller.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include "core/toast/app_toast.h"

#include <QQuickItem>
#include <QTest>
#include <QUrlQuery>

#include <algorithm>

namespace movra::features::wordbook::my_book::unit_words {
namespace {

using platform::Json;

class UnitWordEditEndToEndTest : public wordbook::test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        // Toasts are held in global state, so leftovers from an earlier test would show up in
        // toasts().
        core::AppToast::resetForTests();
        showSignedIn(
            [this](QQmlEngine &engine) {
                registerCustomWordbookListQml(engine, app);
                registerCustomWordbookDetailQml(engine, app);
            },
            wordbook::test::WindowSound::none);
        const auto repository = app.read(wordBookRepositoryProvider);
        // The ids are fetched through the repository, not written in the test. If no book has the
        // seeded name, book_ stays 0, and the size check at the start of each test stops it if the
        // units are not the expected four.
        const auto books = movra::test::await(repository->selfWordBookData()).data;
        for (const auto &book : books.dataList.value_or(std::vector<UserSelfBookDtoBean>{})) {
            if (book.bookName == QStringLiteral("我的单词本"))
                book_ = book.bookId.value_or(0);
        }
        const auto units = movra::test::await(repository->getSelfBookUnitList(book_)).data;
        // Ids are stored in the order the server lists the units, so index 3 is the fourth unit. A
        // unit without an id still takes its place, as 0, which keeps the indexes lined up.
        for (const auto &unit : units.unitList.value_or(std::vector<SelfBookUnitDataBean>{}))
            unitIds_.push_back(unit.courseId.value_or(0));
    }
    void TearDown() override
    {
        FirstUseGuideController::resetForTests();
        core::AppToast::resetForTests();
    }

    // Goes to the book list first and pushes the editor on top, so there is a page beneath it.
    // Returns once the page has a state to show, which does not mean its words have loaded. A
    // failed wait ends only this helper, so the test itself runs on.
    void open(qint64 unitId, const QString &name, int unitType = 1)
    {
        router().go(QStringLiteral("/wordbook/my-book-list"));
        // The name is percent-encoded because it can hold spaces or Chinese characters. "Unit 4"
        // becomes "Unit%204", which arg() would take for marker 20, but the type still lands in %4
        // because arg() fills the lowest marker first.
        router().push(QStringLiteral("/wordbook/unit-word-edit-list?bookId=%1&unitId=%2&unitName=%3&unitType=%4")
                          .arg(book_)
                          .arg(unitId)
                          .arg(QString::fromLatin1(QUrl::toPercentEncoding(name)))
                          .arg(unitType));
        ASSERT_TRUE(until([&] { return shown() != nullptr; }));
    }
    // Gives the parsed bodies of the calls to one path in the order they were recorded, so back()
    // is the latest and size() the count. back() needs at least one match: read it after waiting
    // for something that call brings about.
    std::vector<Json> asked(const std::string &path) const
    {
        std::vector<Json> sent;
        for (const auto &call : server->calls()) {
            if (call.path == path)
                sent.push_back(Json::parse(call.body));
        }
        return sent;
    }
    UnitWordEditListPage *pageModel()
    {
        return WordbookWindowTest::pageModel<UnitWordEditListPage>(QStringLiteral("unitWordEditListPage"));
    }
    // Null both when the page is not there and when it has no state to show yet, so wait
    // conditions can call it at any moment.
    const UnitWordEditListState *shown()
    {
        UnitWordEditListPage *model = pageModel();
        return model ? model->shownState() : nullptr;
    }
    // Reads the model, not the visible items, so words scrolled out of view are included. The page
    // must be open: the model pointer is used unchecked here.
    std::vector<qint64> ids()
    {
        std::vector<qint64> listed;
        for (const auto &row : pageModel()->words()->items())
            listed.push_back(row.wordId);
        return listed;
    }
    qint64 idAt(std::size_t row) { return ids().at(row); }
    bool listed(qint64 wordId)
    {
        const std::vector<qint64> shown = ids();
        return std::find(shown.begin(), shown.end(), wordId) != shown.end();
    }
    // The row's item as the list names it.
    QString rowName(std::size_t row) { return QStringLiteral("word-%1-%2").arg(idAt(row)).arg(row); }
    bool until(const std::function<bool()> &done) { return movra::test::runUntil(done, 10'000); }
    bool drawerOpen() { return scene.find(QStringLiteral("unitWordEditListPage"))->property("drawerOpen").toBool(); }
    bool isAt(const QString &path) { return router().currentMatchedLocation() == path; }
    QString query(const char *key)
    {
        return QUrlQuery(QUrl(router().currentUri()).query()).queryItemValue(QString::fromLatin1(key));
    }
    // Whether the row is open with its card at rest, its delete uncovered.
    static bool openAtRest(QQuickItem *row)
    {
        // The opened flag alone does not show where the card is, so its position is checked too.
        // With an actionWidth of 80 the card must have reached -79.5 or further left; the half
        // pixel allows for rounding.
        const auto *card = row->property("slider").value<QQuickItem *>();
        return row->property("opened").toBool() && card
               && card->x() <= -row->property("actionWidth").toReal() + 0.5;
    }
    // Slides the row's card aside until it stays open.
    bool slideOpen(const QString &name)
    {
        // The drag is part of the wait condition, so a gesture that did not open the row is tried
        // again on the next poll. The row is looked up each time because its item may not exist
        // yet. A row already open is not dragged again, only checked for being at rest.
        return until([&] {
            QQuickItem *row = scene.find(name);
            if (!row)
                return false;
            if (row->property("opened").toBool())
                return openAtRest(row);
            // The press starts at 70% of the width and moves left by 40%. A row 300 wide is
            // pressed at 210 and released at 90, which keeps the whole drag inside the row.
            const QPoint start = row->mapToScene(QPointF(row->width() * 0.7, row->height() / 2)).toPoint();
            const int distance = -static_cast<int>(row->width() * 0.4);
            QTest::mousePress(&scene.window, Qt::LeftButton, {}, start);
            // Ten small moves make this a drag and not a jump. Multiplying before dividing makes
            // the last step land exactly on the release point: -125 * 10 / 10 is -125, while -125
            // / 10 * 10 would be -120.
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(&scene.window, start + QPoint(distance * step / 10, 0));
            QTest::mouseRelease(&scene.window, Qt::LeftButton, {}, start + QPoint(distance, 0));
            movra::test::processPending();
            return row->property("opened").toBool();
        });
    }
    static QStringList toasts()
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.push_back(request.message);
        return texts;
    }
    void shootEverySize(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_MY_BOOK_SCREENSHOT_DIR), name);
    }

    // Stays 0 if the seeded book is not found.
    qint64 book_ = 0;
    std::vector<qint64> unitIds_;
};

// One long session in which each part builds on the list the previous one left: 15 words loaded,
// 14 after the delete, 29 after paging, then the empty third unit, which ends with one word. Parts
// cannot be reordered without changing these counts.
TEST_F(UnitWordEditEndToEndTest, MovesDeletesPagingTheDrawerAndAddingWords)
{
    // Indexes 2 and 3 are used below without further checks.
    ASSERT_EQ(unitIds_.size(), 4u);
    open(unitIds_[3], QStringLiteral("Unit 4"));
    // The unit has 40 words, but only the first page of 15 is loaded on opening.
    ASSERT_TRUE(until([&] { return pageModel()->words()->count() == 15; }));
    EXPECT_EQ(pageModel()->title(), QStringLiteral("Unit 4"));
    EXPECT_EQ(scene.textOf(QStringLiteral("unitWordEditAddLabel")), QStringLiteral("新增单词"));
    ASSERT_TRUE(scene.waitFor(rowName(0)));
    shootEverySize(QStringLiteral("unit-word-edit"));

    // Down, then up again: one row moved each time, the server told.
    const std::vector<qint64> start = ids();
    // Both rows are compared, which proves a swap and not just a new first row. The button's name
    // is built before the tap, while the word is still in row 0.
    ASSERT_TRUE(scene.tapUntil(rowName(0) + QStringLiteral("-down"), 0,
                               [&] { return idAt(0) == start[1] && idAt(1) == start[0]; }));
    const Json moved = asked("userSelfBookV2/userSelfBookUnitWordsMove").back();
    EXPECT_EQ(moved["bookId"], book_);
    EXPECT_EQ(moved["unitId"], unitIds_[3]);
    EXPECT_EQ(moved["wordsId"], start[0]);
    EXPECT_EQ(moved["moveType"], 2);
    // The moved word now sits in row 1, so its up button must bring back the full starting order.
    ASSERT_TRUE(scene.tapUntil(rowName(1) + QStringLiteral("-up"), 0, [&] { return ids() == start; }));
    EXPECT_EQ(asked("userSelfBookV2/userSelfBookUnitWordsMove").back()["moveType"], 1);
    // The first row's up is disabled: a tap sends nothing.
    const std::size_t moves = asked("userSelfBookV2/userSelfBookUnitWordsMove").size();
    scene.tap(rowName(0) + QStringLiteral("-up"));
    movra::test::processPending();
    EXPECT_EQ(asked("userSelfBookV2/userSelfBookUnitWordsMove").size(), moves);

    // A slid row closes on a tap elsewhere; slid again, its delete removes it at once.
    const QString third = rowName(2);
    ASSERT_TRUE(slideOpen(third));
    shootEverySize(QStringLiteral("unit-word-edit-slid"));
    scene.tap(rowName(5));
    ASSERT_TRUE(until([&] { return !scene.find(third)->property("opened").toBool(); }));
    // The tap that closed the row must not have reached its delete button.
    EXPECT_TRUE(asked("userSelfBookV2/removeSelfBookWords").empty());
    ASSERT_TRUE(slideOpen(third));
    const qint64 gone = start[2];
    // Waits for the id to go, not the row: after the delete another word takes position 2.
    ASSERT_TRUE(scene.tapUntil(third + QStringLiteral("-delete"), 0,
                               [&] { return !listed(gone); }));
    const Json removed = asked("userSelfBookV2/removeSelfBookWords").back();
    EXPECT_EQ(removed["unitId"], unitIds_[3]);
    EXPECT_EQ(removed["wordsBasicId"], gone);
    EXPECT_TRUE(toasts().contains(QStringLiteral("删除成功")));
    EXPECT_EQ(pageModel()->words()->count(), 14);

    // Load more at the list's end: 15 after the last loaded word.
    const qint64 last = ids().back();
    QQuickItem *list = scene.find(QStringLiteral("unitWordEditList"));
    ASSERT_TRUE(list);
    // The view is sent to the end on every poll, because one call may come before the list has
    // laid out its rows. The goal is the 14 words left plus a page of 15, so 29.
    ASSERT_TRUE(until([&] {
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        return pageModel()->words()->count() >= 29;
    }));
    EXPECT_EQ(asked("userSelfBookV2/getSelfBookWords").back()["startWordsId"], last);
    EXPECT_EQ(asked("userSelfBookV2/getSelfBookWords").back()["pageSize"], 15);

    // The drawer marks the unit shown; choosing the empty third unit shows it.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("unitWordEditTitle"), 0, [&] { return drawerOpen(); }));
    // The drawer counts from 0, so 3 is Unit 4, matching unitIds_[3].
    EXPECT_EQ(scene.find(QStringLiteral("leftListDrawer"))->property("selectedIndex").toInt(), 3);
    EXPECT_EQ(pageModel()->unitLabels(),
              (QStringList{QStringLiteral("Unit 1"), QStringLiteral("Unit 2"), QStringLiteral("Unit 3"),
                           QStringLiteral("Unit 4")}));
    shootEverySize(QStringLiteral("unit-word-edit-drawer"));
    // The state is checked for null first, as it may be missing while the unit changes.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("leftListRow2"), 0,
                               [&] { return shown() && shown()->unitId == unitIds_[2]; }));
    ASSERT_TRUE(until([&] { return !drawerOpen(); })) << "the drawer closes itself";
    EXPECT_EQ(pageModel()->title(), QStringLiteral("Unit 3"));
    EXPECT_EQ(pageModel()->words()->count(), 0);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("refreshEmptyState")));
    shootEverySize(QStringLiteral("unit-word-edit-empty"));

    // Adding goes to the unit shown; back on the editor the list reloads
    // without the loading view and shows the added word.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("unitWordEditAdd"), 0,
                               [&] { return isAt(QStringLiteral("/wordbook/add-words")); }));
    // The add page gets its unit from the route, so these values show that the drawer's choice,
    // not the unit first opened, was passed on.
    EXPECT_EQ(query("unitId"), QString::number(unitIds_[2]));
    EXPECT_EQ(query("unitName"), QStringLiteral("Unit 3"));
    ASSERT_TRUE(until([&] { return scene.find(QStringLiteral("addWordsField")) != nullptr; }));
    scene.find(QStringLiteral("addWordsField"))->setProperty("text", QStringLiteral("hello"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("addWordsSubmit"), 0, [&] {
        return scene.find(QStringLiteral("exportWordsResultDialog")) != nullptr;
    }));
    // Counted before going back, so the reload can be told from earlier loads.
    const std::size_t loads = asked("userSelfBookV2/getSelfBookWords").size();
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("exportWordsResultConfirm"), 0,
                               [&] { return isAt(QStringLiteral("/wordbook/unit-word-edit-list")); }));
    // The body is checked on return and again once the word has arrived. If the reload brought up
    // the loading view, the body would not read "content" at this point.
    EXPECT_EQ(pageModel()->body(), QStringLiteral("content"));
    ASSERT_TRUE(until([&] { return pageModel()->words()->count() == 1; }));
    EXPECT_EQ(pageModel()->body(), QStringLiteral("content"));
    EXPECT_GT(asked("userSelfBookV2/getSelfBookWords").size(), loads);
    // A start of 0 means the reload begins at the top of the unit and does not continue from a
    // loaded word.
    EXPECT_EQ(asked("userSelfBookV2/getSelfBookWords").back()["startWordsId"], 0);
    EXPECT_EQ(asked("userSelfBookV2/getSelfBookWords").back()["unitId"], unitIds_[2]);
}

TEST_F(UnitWordEditEndToEndTest, ALongTitleAnotherUnitTypeAndBadParameters)
{
    ASSERT_EQ(unitIds_.size(), 4u);
    // Twelve characters, of which the title bar keeps the first six and adds three dots.
    open(unitIds_[1], QStringLiteral("一二三四五六七八九十一二"));
    ASSERT_TRUE(until([&] { return pageModel()->words()->count() == 5; }));
    EXPECT_EQ(scene.textOf(QStringLiteral("unitWordEditTitleText")), QStringLiteral("一二三四五六..."));
    shootEverySize(QStringLiteral("unit-word-edit-long-title"));

    // unitType 2: no words asked, "新增句子" whose tap does nothing.
    const std::size_t loads = asked("userSelfBookV2/getSelfBookWords").size();
    open(unitIds_[1], QStringLiteral("Unit 2"), 2);
    EXPECT_TRUE(shown()->wordList.empty());
    EXPECT_EQ(scene.textOf(QStringLiteral("unitWordEditAddLabel")), QStringLiteral("新增句子"));
    scene.tap(QStringLiteral("unitWordEditAdd"));
    movra::test::processPending();
    EXPECT_TRUE(isAt(QStringLiteral("/wordbook/unit-word-edit-list")));
    EXPECT_EQ(asked("userSelfBookV2/getSelfBookWords").size(), loads);

    // Each query has one bad parameter, paired with the key the error must name. A bookId of 0 is
    // refused just like a missing one, and "abc" fails because it is not a number.
    const std::vector<std::pair<QString, QString>> bad{
        {QStringLiteral("bookId=0&unitId=1"), QStringLiteral("bookId")},
        {QStringLiteral("unitId=1"), QStringLiteral("bookId")},
        {QStringLiteral("bookId=%1").arg(book_), QStringLiteral("unitId")},
        {QStringLiteral("bookId=%1&unitId=abc").arg(book_), QStringLiteral("unitId")},
    };
    for (const auto &[query, key] : bad) {
        SCOPED_TRACE(query.toStdString());
        router().open(QStringLiteral("/wordbook/unit-word-edit-list?") + query);
        ASSERT_TRUE(scene.waitFor(QStringLiteral("invalidRouteMessage"), 10'000));
        QQuickItem *invalid = scene.find(QStringLiteral("invalidRouteMessage"));
        // The error property belongs to an item somewhere above the message, so the parents are
        // climbed until one has it. Without such a parent the loop ends on null and the next
        // assertion fails.
        while (invalid && !invalid->property("error").isValid())
            invalid = invalid->parentItem();
        ASSERT_TRUE(invalid);
        EXPECT_EQ(invalid->property("error").toString(), QStringLiteral("缺少或无效的必传路由参数：") + key);
        // Leaves the error page, so the next case cannot find this one's message and pass on it.
        router().pop();
    }
}

} // namespace
} // namespace movra::features::wordbook::my_book::unit_words
