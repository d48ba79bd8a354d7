// The PDF export page in a window over the stand-in: the course preview of
// 23 words paged by ten, the filters (one open at a time, with its arrow),
// the phonics and split colours, a word too wide for its cell, a picture
// template, a source without words, the address dialog once per export
// with its copy, and exports that fail or answer no address, and a filter
// without options.

#include "features/wordbook/vocabulary_pdf_export/presentation/pages/vocabulary_pdf_export_page.h"
#include "features/wordbook/vocabulary_pdf_export/presentation/pages/vocabulary_pdf_export_qml.h"
#include "features/wordbook/vocabulary_pdf_export/presentation/providers/vocabulary_pdf_export_controller.h"

#include "shared/widgets/loading_overlay.h"

#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/support/test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>

namespace movra::features::wordbook::vocabulary_pdf_export {
namespace {

using Page = VocabularyPdfExportPage;

// With selectType=2 the page takes the course source, so its preview and its export use the course
// endpoints that the rules in later tests replace. Course 1015 answers 24 rows, the last of them
// blank.
const QString kCourse = QStringLiteral("/wordbook/export-pdf?selectType=2&bookId=101&bookType=1&courseId=1015");

// Tests here look at the page from two sides: its published state, read through shown and filter,
// and the drawn items, found in the scene by object name. State can change before the scene
// follows, so steps wait for a condition instead of reading straight after a tap.
class VocabularyPdfExportWindowTest : public test::WordbookWindowTest
{
protected:
    void SetUp() override
    {
        // The QML types are registered on the engine that will load the page, against the same app
        // whose providers the tests read later.
        showSignedIn([this](QQmlEngine &engine) { registerVocabularyPdfExportQml(engine, app); },
                     test::WindowSound::none);
    }
    // The overlay is a single shared instance, so one left showing by a failed test would carry
    // over into the next.
    void TearDown() override { shared::LoadingOverlay::instance().dismiss(); }

    // A preview that never arrives is recorded as a failure, but the page is still returned. The
    // result is null only when the page itself did not open, which is why callers assert it.
    // ADD_FAILURE is used because the ASSERT macros cannot return from a function that gives back
    // a value.
    Page *open(const QString &location)
    {
        Page *page = openPage<Page>(location, QStringLiteral("vocabularyPdfExportPage"));
        if (page && !movra::test::runUntil([page] { return page->state().hasValue; }, 10'000))
            ADD_FAILURE() << "no preview";
        return page;
    }
    // The state is a map by name, and a key it lacks reads as an empty text, zero or false instead
    // of failing.
    static QVariantMap shown(Page *page) { return page->state().value.toMap(); }
    static QVariantMap filter(Page *page, int index)
    {
        // An index past the end gives an empty map, so a missing filter reads as closed and
        // without a key.
        return shown(page).value("filters").toList().value(index).toMap();
    }
    bool previewIs(Page *page, const QString &preview) const
    {
        // Polls, because the preview kind changes only once the selection has gone through the
        // state.
        return movra::test::runUntil([&] { return shown(page).value("preview").toString() == preview; });
    }
    // Opens filter `index` and picks the option named `name`.
    bool pick(Page *page, int index, const QString &name)
    {
        // The filter index doubles as the position among the menu triggers. That holds only while
        // the filters before it have a trigger, and one without options has none.
        if (!scene.tapUntil(QStringLiteral("menuTrigger"), static_cast<std::size_t>(index),
                            [&] { return filter(page, index).value("iconShow").toBool(); }))
            return false;
        const QVariantList options = filter(page, index).value("options").toList();
        for (int i = 0; i < options.size(); ++i) {
            if (options[i].toMap().value("name").toString() == name) {
                const QString key = options[i].toMap().value("key").toString();
                // Rows are named by position, so the third option is menuRow2. Waiting for the new
                // key and for the closed menu together leaves nothing open over the page for the
                // next step.
                return scene.tapUntil(QStringLiteral("menuRow%1").arg(i), 0, [&] {
                    return filter(page, index).value("contentKey").toString() == key &&
                           !filter(page, index).value("iconShow").toBool();
                });
            }
        }
        return false;
    }
    QStringList texts(const QString &name) const
    {
        QStringList list;
        for (QQuickItem *item : scene.findAll(name))
            list.push_back(item->property("text").toString());
        return list;
    }
    QColor firstPieceColour() const
    {
        const auto pieces = scene.findAll(QStringLiteral("wordPiece"));
        // With no pieces drawn the colour is invalid, which lets a test wait for isValid() before
        // it compares.
        return pieces.empty() ? QColor() : pieces.front()->property("color").value<QColor>();
    }
    void screenshots(const QString &name)
    {
        // Pictures are saved only when the variable names a folder. They check nothing, so an
        // ordinary run passes through unchanged.
        const QString dir = qEnvironmentVariable("MOVRA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            scene.screenshotEverySize(dir, name);
    }
};

TEST_F(VocabularyPdfExportWindowTest, TheLastPageOfTwentyThreeWordsKeepsItsBlankRows)
{
    Page *page = open(kCourse);
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pdfNormalTable")));
    EXPECT_EQ(scene.textOf(QStringLiteral("pdfPageNumber")), QStringLiteral("1"));
    // 23 words at ten to a page fill two pages and leave three words for a third.
    EXPECT_EQ(scene.textOf(QStringLiteral("pdfPageCount")), QStringLiteral("3"));
    EXPECT_EQ(scene.textOf(QStringLiteral("pdfSheetBrand")), QStringLiteral("Movra"));
    EXPECT_TRUE(scene.textOf(QStringLiteral("pdfSheetDate")).startsWith(QStringLiteral("Date:")));
    screenshots(QStringLiteral("pdf-export-normal"));

    // Each turn waits for its page in the state before the next tap, so the second tap starts from
    // page 2.
    for (const int next : {2, 3})
        ASSERT_TRUE(scene.tapUntil(QStringLiteral("pdfNext"), 0, [&] { return shown(page).value("page") == next; }));
    // The state is already at page 3, but the sheet may not be redrawn yet. Comparing with a list
    // of one also waits until a single page number is on the scene, so the rows collected below
    // belong to this page.
    ASSERT_TRUE(movra::test::runUntil([&] {
        return texts(QStringLiteral("pdfPageNumber")) == QStringList{QStringLiteral("3")};
    }));
    screenshots(QStringLiteral("pdf-export-last-page"));
    const auto rows = scene.findAll(QStringLiteral("pdfBodyRow"));
    ASSERT_EQ(rows.size(), 10u);
    QStringList indexes;
    for (QQuickItem *cell : scene.findAll(QStringLiteral("pdfIndexCell")))
        indexes.push_back(cell->property("text").toString());
    // Page 3 begins at 2 × 10 + 1 = 21. The seven rows after 23 are still drawn, with an empty
    // index.
    EXPECT_EQ(indexes, (QStringList{"21", "22", "23", "", "", "", "", "", "", ""}));
    EXPECT_EQ(scene.findAll(QStringLiteral("pdfCheck")).size(), 3u) << "blank rows show no check picture";
    EXPECT_EQ(scene.findAll(QStringLiteral("pdfRowDash")).size(), 10u) << "every body row keeps its dashed line";
    // The dashed edges end where their row ends, also on the rows turned in;
    // the cells' edges run down the header and every body row, starting
    // again at each row's top.
    for (QQuickItem *dash : scene.findAll(QStringLiteral("pdfRowDash"))) {
        // An item's x and y are relative to its parent, so adding the dash's size gives an end
        // that compares directly with the row's own width and height.
        const QQuickItem *row = dash->parentItem();
        EXPECT_DOUBLE_EQ(dash->x() + dash->width(), row->width());
        EXPECT_DOUBLE_EQ(dash->y() + dash->height(), row->height());
    }
    // The table places its rows when it next draws.
    const auto edges = scene.findAll(QStringLiteral("pdfColumnDash"));
    EXPECT_EQ(edges.size(), 3u) << "every column but the last";
    // The row positions are read again on each poll, because they may still move until the table
    // has laid itself out.
    const auto edgesFollowTheRows = [&] {
        // The first entry, 0, is the header's top. The ten body rows follow, so an edge must
        // report eleven tops in this order.
        QVariantList rowTops{0.0};
        for (QQuickItem *row : rows)
            rowTops.push_back(row->y());
        const QQuickItem *last = rows.back();
        return std::all_of(edges.begin(), edges.end(), [&](QQuickItem *edge) {
            // The last row's y is relative to its parent, so the parent's y is added before the
            // sum is compared with the edge's lower end.
            return edge->property("cellTops").value<QVariantList>() == rowTops &&
                   edge->y() + edge->height() == last->parentItem()->y() + last->y() + last->height();
        });
    };
    EXPECT_TRUE(movra::test::runUntil(edgesFollowTheRows));
    // Past the end nothing turns, and the arrow looks so.
    ASSERT_TRUE(scene.find(QStringLiteral("pdfNext")));
    EXPECT_TRUE(scene.find(QStringLiteral("pdfNext"))->property("asset").toString().endsWith("nextno.png"));
    // No change is expected, so there is no condition to wait for: pending events are run and the
    // page is read once.
    scene.tap(QStringLiteral("pdfNext"));
    movra::test::processPending();
    EXPECT_EQ(shown(page).value("page"), 3);
}

TEST_F(VocabularyPdfExportWindowTest, OneFilterOpensAtATimeAndPiecesTakeTheirColours)
{
    Page *page = open(kCourse);
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuTrigger"), 0,
                               [&] { return filter(page, 0).value("iconShow").toBool(); }));
    EXPECT_EQ(scene.findAll(QStringLiteral("pdfFilterArrowUp")).size(), 1u);
    // The second menu is opened while the first is still open, so the check on filter 0 shows that
    // it was closed by this tap and not by one of its own.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuTrigger"), 1,
                               [&] { return filter(page, 1).value("iconShow").toBool(); }));
    EXPECT_FALSE(filter(page, 0).value("iconShow").toBool());
    EXPECT_EQ(scene.findAll(QStringLiteral("pdfFilterArrowUp")).size(), 1u) << "only the open filter's arrow is up";
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordSelectCard")));
    screenshots(QStringLiteral("pdf-export-open-filter"));
    // Tapping the trigger of an open menu closes it. Both filters are then closed, which is where
    // pick has to start.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("menuTrigger"), 1,
                               [&] { return !filter(page, 1).value("iconShow").toBool(); }));

    // The stand-in's first piece of every word is "#42a5f5".
    ASSERT_TRUE(pick(page, 0, QStringLiteral("自然拼读")));
    ASSERT_TRUE(movra::test::runUntil([&] { return firstPieceColour().isValid(); }));
    // The colour is written with its alpha first: the piece arrives as #42A5F5 and must be drawn
    // as #1E88E5.
    EXPECT_EQ(firstPieceColour(), QColor(0xFF1E88E5)) << "a phonics piece is drawn darker";
    ASSERT_TRUE(pick(page, 1, QStringLiteral("拼读版")));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pdfDayTable")));
    EXPECT_EQ(shown(page).value("page"), 1);
    screenshots(QStringLiteral("pdf-export-phonics"));

    ASSERT_TRUE(pick(page, 0, QStringLiteral("音节拆分")));
    // Pieces from the phonics setting may still be on the scene with a valid colour, so the wait
    // is for the expected colour itself and not just for any piece.
    ASSERT_TRUE(movra::test::runUntil([&] { return firstPieceColour() == QColor(0xFF42A5F5); }))
        << "a split piece keeps its colour";
}

TEST_F(VocabularyPdfExportWindowTest, OnlyAWordWiderThanItsCellIsCut)
{
    const std::string longWord = "pneumonoultramicroscopicsilicovolcanoconiosis";
    // The rule has to be in place before the page opens, because opening it loads the preview. One
    // short and one 45-letter word give a cell that fits and a cell that does not.
    rule({{"path", "pdfWordData/bookCoursePdfDataList"},
          {"data", {{"dataList", {{{"word", "cat"}, {"meaning", "猫"}, {"wordsBasicId", 1}},
                                  {{"word", longWord}, {"meaning", "尘肺病"}, {"wordsBasicId", 2}}}}}}});
    Page *page = open(kCourse);
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pdfNormalTable")));
    ASSERT_TRUE(movra::test::runUntil([&] { return texts(QStringLiteral("wordPdfPlain")).size() == 2; }));
    const auto words = scene.findAll(QStringLiteral("wordPdfCell"));
    // The count is asserted before indexing. The cells are expected in row order, cat first.
    ASSERT_EQ(words.size(), 2u);
    EXPECT_FALSE(words[0]->clip());
    EXPECT_TRUE(words[1]->clip());
    // The implicit width is the room the word asks for, so a smaller actual width shows that the
    // cell held it back.
    EXPECT_LT(words[1]->width(), words[1]->implicitWidth());
}

TEST_F(VocabularyPdfExportWindowTest, APictureTemplateKeepsThePagerSpace)
{
    Page *page = open(kCourse);
    ASSERT_TRUE(page);
    ASSERT_TRUE(pick(page, 1, QStringLiteral("中英对照")));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pdfSamplePicture")));
    // The pager itself is gone for a picture template, while the box around it must still take up
    // width.
    EXPECT_TRUE(scene.findAll(QStringLiteral("pdfPager")).empty());
    QQuickItem *box = scene.find(QStringLiteral("pdfPagerBox"));
    ASSERT_TRUE(box);
    EXPECT_GT(box->width(), 0) << "the turner's space stays";
    QQuickItem *picture = scene.find(QStringLiteral("pdfSamplePicture"));
    EXPECT_GT(picture->height(), 0);
    screenshots(QStringLiteral("pdf-export-picture"));
}

TEST_F(VocabularyPdfExportWindowTest, ASourceWithoutWordsAndAKeyNoOptionHas)
{
    // This source answers no words, yet the page still counts as loaded: open waits for a state
    // value, not for rows.
    Page *page = open(QStringLiteral("/wordbook/export-pdf?selectType=5&bookId=101&bookType=1"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pdfHeaderRow")));
    EXPECT_TRUE(scene.findAll(QStringLiteral("pdfBodyRow")).empty());
    // With no words the page count is 0 but the page number stays 1, so the sheet reads 1 of 0 and
    // both arrows are disabled.
    EXPECT_EQ(scene.textOf(QStringLiteral("pdfPageNumber")), QStringLiteral("1"));
    EXPECT_EQ(scene.textOf(QStringLiteral("pdfPageCount")), QStringLiteral("0"));
    EXPECT_TRUE(scene.find(QStringLiteral("pdfPrev"))->property("asset").toString().endsWith("prevno.png"));
    EXPECT_TRUE(scene.find(QStringLiteral("pdfNext"))->property("asset").toString().endsWith("nextno.png"));
    // Both directions are tried, since the page must go neither up to 2 nor down to 0.
    scene.tap(QStringLiteral("pdfNext"));
    scene.tap(QStringLiteral("pdfPrev"));
    movra::test::processPending();
    EXPECT_EQ(shown(page).value("page"), 1);

    // The page is called directly because a menu can offer only keys that exist. The unknown key
    // is kept as contentKey, while the shown name falls back to the first option and the preview
    // to the normal table.
    page->selectFilter(1, QStringLiteral("nothing"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return filter(page, 1).value("contentKey").toString() == QStringLiteral("nothing"); }));
    EXPECT_EQ(filter(page, 1).value("content").toString(), QStringLiteral("完整版")) << "the first option's name";
    EXPECT_TRUE(previewIs(page, QStringLiteral("normal")));
    EXPECT_TRUE(scene.waitFor(QStringLiteral("pdfNormalTable")));
}

TEST_F(VocabularyPdfExportWindowTest, AFilterWithoutOptionsCannotOpen)
{
    // The empty list is built with Json::array() so that the reply carries a real empty array, a
    // list that is present but has no options.
    rule({{"path", "exportWordPdf/getCreatePdfType"},
          {"data", {{"settingList", platform::Json::array()},
                    {"templateList", {{{"key", "all"}, {"name", "完整版"}}}}}}});
    Page *page = open(kCourse);
    ASSERT_TRUE(page);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pdfNormalTable")));
    EXPECT_EQ(texts(QStringLiteral("pdfFilterTitle")), (QStringList{"单词：", "模板：", "音标："}));
    EXPECT_EQ(scene.findAll(QStringLiteral("menuTrigger")).size(), 2u) << "the word setting has no menu";
    // With one trigger missing, trigger 0 now belongs to the second filter. The word setting is
    // therefore tapped by its own name, not through pick.
    scene.tap(QStringLiteral("pdfFilter0"));
    movra::test::processPending();
    EXPECT_FALSE(filter(page, 0).value("iconShow").toBool());
}

TEST_F(VocabularyPdfExportWindowTest, EachExportOpensTheDialogOnceAndCopiesTheAddress)
{
    Page *page = open(kCourse);
    ASSERT_TRUE(page);
    // The path is joined without a slash of its own, so it relies on the base URL ending in one.
    const QString address = QString::fromStdString(server->baseUrl()) + QStringLiteral("static/pdf/word-list.pdf");
    // The numbers are running totals of dialogs shown. A dialog opened twice for one export would
    // already give 2 in the first round, and the second round shows that the same address opens
    // one again.
    for (const int dialogs : {1, 2}) {
        SCOPED_TRACE(dialogs);
        scene.tap(QStringLiteral("pdfExportButton"));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("pdfUrlModal"), 10'000));
        EXPECT_EQ(page->dialogsShown(), dialogs);
        EXPECT_EQ(scene.textOf(QStringLiteral("pdfAddress")), address);
        EXPECT_EQ(scene.find(QStringLiteral("pdfShare")), nullptr) << "no share on the desktop";
        if (dialogs == 1)
            screenshots(QStringLiteral("pdf-export-dialog"));
        scene.tap(QStringLiteral("pdfCopy"));
        // Nothing but the copy button was tapped, so copying must also close the dialog.
        ASSERT_TRUE(scene.waitGone(QStringLiteral("pdfUrlModal")));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), address);
        // The route parameters are the provider's key. Taking them from the page makes the read
        // below reach the page's own controller state.
        const auto params = page->routeParams().value<router::VocabularyPdfExportRouteParams>();
        // The round ends only when the flag is down, so the next export starts from a lowered
        // flag.
        ASSERT_TRUE(movra::test::runUntil(
            [&] { return !app.read(vocabularyPdfExportControllerProvider(params)).value().showPdfModal; }))
            << "the closed dialog lowers the flag";
    }
    EXPECT_TRUE(toasts().contains(QStringLiteral("已复制")));
}

TEST_F(VocabularyPdfExportWindowTest, AFailedOrEmptyExportOpensNoDialog)
{
    Page *page = open(kCourse);
    ASSERT_TRUE(page);
    // The two rules cover a call that fails with an error code and one that succeeds with an empty
    // address. To the user both must look the same.
    const std::vector<platform::Json> rules{
        {{"path", "exportWordPdf/createBookCoursePdfUrl"}, {"code", 500}, {"msg", "busy"}, {"times", 1}},
        {{"path", "exportWordPdf/createBookCoursePdfUrl"}, {"data", {{"pdfUrl", ""}}}, {"times", 1}},
    };
    for (const platform::Json &failing : rules) {
        SCOPED_TRACE(failing.dump());
        // Both rounds wait for the same message, so the first one's toast must be cleared or the
        // second wait would end at once.
        core::AppToast::resetForTests();
        rule(failing);
        scene.tap(QStringLiteral("pdfExportButton"));
        // The message marks the end of the export. Only after it do a hidden overlay and an absent
        // dialog prove anything, since before the tap took effect they would hold as well.
        ASSERT_TRUE(movra::test::runUntil([&] { return toasts().contains(QStringLiteral("生成pdf失败")); }, 10'000));
        EXPECT_FALSE(shared::LoadingOverlay::instance().isVisible());
        EXPECT_EQ(page->dialogsShown(), 0);
        EXPECT_EQ(scene.find(QStringLiteral("pdfUrlModal")), nullptr);
    }
}

} // namespace
} // namespace movra::features::wordbook::vocabulary_pdf_export
