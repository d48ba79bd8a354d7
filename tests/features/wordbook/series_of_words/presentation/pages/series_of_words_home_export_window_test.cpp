// The article home and the article's PDF export in the application's router
// against the in-process stand-in, signed in, on a fake clock: words chosen
// to the theme sheet, a refused order keeping it open, the generating view
// until a poll finds the article written and the detail takes the home's
// place with the article's id; the placeholders of a reload; both templates,
// the overlay while the PDF is prepared and the address dialog twice.
// Screenshots go to the build folder's screenshots/ when the platform can
// draw.

#include "features/wordbook/series_of_words/presentation/pages/series_article_pdf_export_page.h"
#include "features/wordbook/series_of_words/presentation/pages/series_of_words_home_page.h"
#include "features/wordbook/series_of_words/presentation/pages/series_of_words_qml.h"

#include "tests/features/wordbook/wordbook_window_test.h"
#include "tests/support/test_support.h"

#include "shared/widgets/dialogs/pdf_url_modal.h"
#include "shared/widgets/loading_overlay.h"

#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QGuiApplication>
#include <QClipboard>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace movra::features::wordbook::series_of_words {
namespace {

using namespace std::chrono_literals;
// The listType and courseId in this route come back in the order body, which the first test checks
// as 4 and 70001. Change them together.
constexpr const char *kHome = "/wordbook/series-index?listType=4&courseId=70001&bookId=70001&unitId=70002";
// Written without a leading slash, because callsTo and lastBodyOf compare it for equality with the
// path the server recorded.
constexpr const char *kOrder = "userWordsWriting/createWordsWriting";
constexpr const char *kCreatePdf = "exportWordPdf/createWordWritingPdfUrl";

tools::StandInOptions homeStandInOptions()
{
    // The PDF test waits until its preview picture reports itself loaded, and that picture is
    // requested from this server under app/static, so the folder has to be served.
    tools::StandInOptions options;
    options.appStaticDir = MOVRA_STAND_IN_APP_STATIC_DIR;
    return options;
}

// SetUp changes state that outlives a single test: the image cache's loopback flag and the export
// page's static host. TearDown undoes both and clears the shared loading overlay, so a test that
// stops at a failed ASSERT does not carry them into the next one.
class SeriesOfWordsHomeExportWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    SeriesOfWordsHomeExportWindowTest() : WordbookWindowTest({}, homeStandInOptions()) {}

    void SetUp() override
    {
        // The flag found here is kept so that TearDown restores the earlier value instead of
        // assuming it was off.
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        // The server's address is known only at run time, so the export page has to be pointed at
        // it before it builds a preview address.
        SeriesArticlePdfExportPage::setStaticHostForTests(QString::fromStdString(server->baseUrl()), true);
        showSignedIn([this](QQmlEngine &engine) { registerSeriesOfWordsQml(engine, app); }, wordbook::test::WindowSound::none);
    }
    void TearDown() override
    {
        // Navigation away comes first, while the fake clock, the static host and the loopback flag
        // are still in place, so that the page under test does not see them change beneath it.
        router().go(QStringLiteral("/wordbook"));
        movra::test::processPending();
        // This runs after each test, though only the first one calls runOnFakeClock, so it has to
        // cope with a test that stayed on the real clock.
        leaveFakeClock();
        SeriesArticlePdfExportPage::setStaticHostForTests(std::nullopt);
        vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore);
        shared::LoadingOverlay::instance().dismiss();
    }

    // Counts over the whole recording, so totals add up within a test: one refused and one
    // accepted order give 2.
    std::size_t callsTo(const std::string &path) const
    {
        std::size_t count = 0;
        for (const auto &call : server->calls())
            count += call.path == path;
        return count;
    }
    // Later matches overwrite earlier ones, so the last call wins. Without a matching call the
    // result is a null value, and a body that cannot be parsed gives a discarded value instead of
    // an exception.
    platform::Json lastBodyOf(const std::string &path) const
    {
        platform::Json body;
        for (const auto &call : server->calls()) {
            if (call.path == path)
                body = platform::Json::parse(call.body, nullptr, false);
        }
        // Erasing by key is valid only on an object; the check keeps a null or unreadable body
        // from throwing.
        if (body.is_object())
            body.erase("domainId");
        return body;
    }
    // False both for an item that does not exist and for one that is hidden, itself or through a
    // parent.
    bool visible(const QString &name) const
    {
        QQuickItem *item = scene.find(name);
        return item && item->isVisible();
    }
    void shoot(const QString &name)
    {
        scene.screenshotEverySize(QStringLiteral(MOVRA_SERIES_SCREENSHOT_DIR), name,
                                  [] { movra::test::processPending(); });
    }

    bool loopbackBefore = false;
};

TEST_F(SeriesOfWordsHomeExportWindowTest, WordsToAnOrderThenTheGeneratingViewHandsOverToTheDetail)
{
    // The switch comes before the page opens, so that the timers the page starts belong to this
    // clock and advance() can drive them.
    platform::FakeClock &clock = runOnFakeClock();
    router().open(QString::fromLatin1(kHome));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("seriesHomeWordRow_2"), 10'000));
    EXPECT_TRUE(scene.textOf(QStringLiteral("seriesHomeHeading")).startsWith(QStringLiteral("请选择要生成的文章的单词（最多")));

    // Nothing chosen: only the toast.
    scene.tap(QStringLiteral("seriesWordConfirm"));
    EXPECT_TRUE(toasts().contains(QStringLiteral("请选择单词")));
    // Pending events run before the sheet is looked for; a sheet that opens a moment later would
    // otherwise go unnoticed.
    movra::test::processPending();
    EXPECT_EQ(scene.find(QStringLiteral("selectThemePopup")), nullptr);

    for (const int row : {2, 0})
        scene.tap(QStringLiteral("seriesHomeWordRow_%1").arg(row));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return scene.textOf(QStringLiteral("seriesWordChosenCount")) == QStringLiteral("已选2词"); }));
    shoot(QStringLiteral("series-home-words"));

    // A refused order leaves the sheet open without a word.
    rule({{"path", kOrder}, {"code", 500}, {"msg", "服务器繁忙"}, {"times", 1}});
    scene.tap(QStringLiteral("seriesWordConfirm"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("themeSelectItem_1"), 10'000));
    // The toast from confirming an empty choice is still recorded. Without this reset the check
    // for no toasts after the refusal would fail.
    core::AppToast::resetForTests();
    scene.tap(QStringLiteral("themeSelectItem_1"));
    scene.tap(QStringLiteral("selectThemeConfirm"));
    // An open sheet says something about the refusal only once the order has gone out, so the
    // recorded call is awaited first.
    ASSERT_TRUE(movra::test::runUntil([&] { return callsTo(kOrder) == 1u; }, 10'000));
    movra::test::processPending();
    EXPECT_TRUE(visible(QStringLiteral("selectThemePopup")));
    EXPECT_TRUE(toasts().isEmpty());

    // Again: the order is taken, the sheet closes, the figure creeps on.
    scene.tap(QStringLiteral("selectThemeConfirm"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("selectThemePopup"), 10'000));
    EXPECT_EQ(callsTo(kOrder), 2u);
    // With two orders recorded this is the body of the accepted one. The theme tapped before the
    // refusal is still chosen: item 1 counts from zero and sends theme 2, and 50 is the count
    // nobody edited.
    const platform::Json order = lastBodyOf(kOrder);
    EXPECT_EQ(order["listType"], 4);
    EXPECT_EQ(order["courseId"], 70001);
    EXPECT_EQ(order["theme"], 2);
    EXPECT_EQ(order["wordLimit"], 50);
    ASSERT_TRUE(movra::test::runUntil([&] { return visible(QStringLiteral("generatingView")); }, 10'000));
    clock.advance(15s);
    movra::test::processPending();
    shoot(QStringLiteral("series-home-generating"));

    // The stand-in writes the article after three status answers.
    for (int poll = 0; poll < 3 && router().currentMatchedLocation() != router::SeriesDetailParams::path(); ++poll) {
        // The clock moves 10 s per round, but the answer still has to travel from the server, so
        // events are run after each step. A round that ends without the detail is no failure; the
        // ASSERT after the loop decides, at 45 s of fake time at the latest.
        clock.advance(10s);
        movra::test::runUntil([&] { return router().currentMatchedLocation() == router::SeriesDetailParams::path(); },
                              2'000);
    }
    ASSERT_EQ(router().currentMatchedLocation(), router::SeriesDetailParams::path());
    const QString detail = router().currentUri();
    EXPECT_TRUE(detail.contains(QStringLiteral("listType=4"))) << detail.toStdString();
    // A substring check, so a longer id that begins with 9 matches as well.
    EXPECT_TRUE(detail.contains(QStringLiteral("writeId=9"))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("courseTestArticle=0"))) << detail.toStdString();
    // The home gave its place away: back leaves the detail for the home tab.
    router().pop();
    movra::test::processPending();
    EXPECT_NE(router().currentMatchedLocation(), router::SeriesListParams::homePath());
}

TEST_F(SeriesOfWordsHomeExportWindowTest, AReloadShowsThePlaceholdersAndAWrittenArticleLeavesAtOnce)
{
    auto *home = openPage<SeriesOfWordsHomePage>(QString::fromLatin1(kHome), QStringLiteral("seriesOfWordsHomePage"));
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("seriesHomeWordRow_0"), 10'000));
    scene.tap(QStringLiteral("seriesHomeWordRow_0"));
    // The reload's answer is held until release("status"), so the placeholders stay up for the
    // checks and the picture instead of racing the reply.
    rule({{"path", "userWordsWriting/getWordsWritingInfo"}, {"hold", "status"}, {"times", 1}});
    home->refresh();
    ASSERT_TRUE(movra::test::runUntil([&] { return visible(QStringLiteral("seriesHomePlaceholders")); }, 10'000));
    EXPECT_TRUE(visible(QStringLiteral("seriesWordConfirm"))); // the bar stays
    shoot(QStringLiteral("series-home-placeholders"));
    server->release("status");
    // Waits for a visible row, since finding the item alone would also accept a hidden one. The
    // word tapped before the reload must still count as chosen afterwards.
    ASSERT_TRUE(movra::test::runUntil([&] { return visible(QStringLiteral("seriesHomeWordRow_0")); }, 10'000));
    EXPECT_EQ(scene.textOf(QStringLiteral("seriesWordChosenCount")), QStringLiteral("已选1词"));

    // A source whose article is written: straight on to the detail.
    rule({{"path", "userWordsWriting/getWordsWritingInfo"},
          {"data", {{"articleStatus", 1}, {"writingId", 77}, {"courseTestArticle", 0}, {"listType", 3}}},
          {"times", 1}});
    router().open(QStringLiteral("/wordbook/series-index?listType=3"));
    // Nothing is tapped here: the single prepared answer with articleStatus 1 is enough to move
    // on, and its writingId 77 becomes writeId in the detail's address.
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return router().currentMatchedLocation() == router::SeriesDetailParams::path(); }, 10'000));
    EXPECT_TRUE(router().currentUri().contains(QStringLiteral("writeId=77"))) << router().currentUri().toStdString();

    // A required value the route cannot read: the invalid-route page.
    router().open(QStringLiteral("/wordbook/series-index?listType=x"));
    EXPECT_TRUE(scene.waitFor(QStringLiteral("invalidRouteMessage"), 10'000));
}

TEST_F(SeriesOfWordsHomeExportWindowTest, TheTemplatesTheOverlayAndTheDialogTwice)
{
    // Sharing is forced off so that the hidden pdfShare button does not depend on the platform
    // running the test; the last line lifts the override.
    shared::PdfUrlModal::setShareSupportedForTests(false);
    // The courseTestArticle value x is not a number. The page must open all the same and send 0,
    // as the request body shows further down.
    auto *pdf = openPage<SeriesArticlePdfExportPage>(
        QStringLiteral("/wordbook/export-serie-pdf?writingId=41&courseTestArticle=x&title=Spring"),
        QStringLiteral("seriesArticlePdfExportPage"));
    ASSERT_NE(pdf, nullptr);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("seriesPdfOption_1"), 10'000));
    const QString preview = pdf->state().value(QStringLiteral("preview")).toString();
    EXPECT_TRUE(preview.endsWith(QStringLiteral("/app/static/pdf-demo/wordWritingTypeOne.png"))) << preview.toStdString();
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return scene.find(QStringLiteral("seriesPdfPreview"))->property("loaded").toBool(); }, 10'000));
    EXPECT_EQ(callsTo("app/static/pdf-demo/wordWritingTypeOne.png"), 1u);
    shoot(QStringLiteral("series-pdf-export"));

    scene.tap(QStringLiteral("seriesPdfOption_1"));
    ASSERT_TRUE(movra::test::runUntil([&] {
        return pdf->state().value(QStringLiteral("preview")).toString().endsWith(QStringLiteral("TypeTwo.png"));
    }));
    // Holding the answer keeps the export running, so the loading state and the overlay can be
    // checked without a race.
    rule({{"path", kCreatePdf}, {"hold", "pdf"}, {"times", 1}});
    scene.tap(QStringLiteral("seriesPdfExport"));
    ASSERT_TRUE(movra::test::runUntil(
        [&] { return pdf->state().value(QStringLiteral("loadingExport")).toBool(); }, 10'000));
    EXPECT_TRUE(shared::LoadingOverlay::instance().isVisible());
    EXPECT_EQ(shared::LoadingOverlay::instance().status(), QStringLiteral("文件准备中"));
    pdf->exportPdf(); // a second tap while it runs
    // Released only after the second exportPdf(), which therefore meets a running export. The call
    // count of 1 shows that it sent nothing.
    server->release("pdf");
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pdfUrlModal"), 10'000));
    EXPECT_FALSE(shared::LoadingOverlay::instance().isVisible());
    EXPECT_EQ(callsTo(kCreatePdf), 1u);
    const platform::Json body = lastBodyOf(kCreatePdf);
    // The type travels as a string, unlike the two numbers after it. Option 1 is the second
    // template, hence "2".
    EXPECT_EQ(body["type"], "2");
    EXPECT_EQ(body["writingId"], 41);
    EXPECT_EQ(body["courseTestArticle"], 0);
    const QString address = scene.textOf(QStringLiteral("pdfAddress"));
    EXPECT_TRUE(address.endsWith(QStringLiteral("static/pdf/word-list.pdf"))) << address.toStdString();
    EXPECT_FALSE(visible(QStringLiteral("pdfShare")));
    shoot(QStringLiteral("series-pdf-dialog"));
    scene.tap(QStringLiteral("pdfCopy"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("pdfUrlModal"), 10'000));
    // The comparison uses the trimmed label, because whitespace around the shown address is not
    // part of what is copied.
    if (QGuiApplication::clipboard()) {
        EXPECT_EQ(QGuiApplication::clipboard()->text(), address.trimmed());
    }

    // Again: the server is asked again and the dialog opens again.
    scene.tap(QStringLiteral("seriesPdfExport"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("pdfUrlModal"), 10'000));
    // The count is cumulative, one call for each finished export. The hold rule was used up by the
    // first, so this one needs no release.
    EXPECT_EQ(callsTo(kCreatePdf), 2u);
    EXPECT_EQ(pdf->dialogsShown(), 2);
    scene.tap(QStringLiteral("pdfClose"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("pdfUrlModal"), 10'000));
    shared::PdfUrlModal::setShareSupportedForTests(std::nullopt);
}

} // namespace
} // namespace movra::features::wordbook::series_of_words
