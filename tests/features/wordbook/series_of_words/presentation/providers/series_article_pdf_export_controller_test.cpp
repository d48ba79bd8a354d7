// The article's PDF export: the route's record (writingId required above
// 0, courseTestArticle "x" as 0, the title written only when not empty),
// the request's type by template, one request for two taps under the
// overlay, and the dialog only for an answer with an address.

#include "features/wordbook/series_of_words/presentation/pages/series_article_pdf_export_page.h"
#include "features/wordbook/series_of_words/presentation/providers/series_article_pdf_export_controller.h"

#include "tests/features/wordbook/series_of_words/held_article_api.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include "shared/widgets/loading_overlay.h"

#include "platform/router/route_uri.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::series_of_words {
namespace {

using platform::Json;
using vocabulary_pdf_export::VocabularyPdfExportRepository;
const std::string kCreate = "exportWordPdf/createWordWritingPdfUrl";

// Runs the location through the same URI parser and fromQuery that a route uses, so a bad query
// throws here and the calling test can catch it. The QString is built from UTF-8, which lets a
// title hold non-ASCII text.
router::SeriesArticlePdfExportParams exportParamsOf(const char *location)
{
    return router::SeriesArticlePdfExportParams::fromQuery(
        platform::RouteUri::parse(QString::fromUtf8(location)).queryParameters());
}

// Runs the real controller and repository over an HttpClient whose interceptor is the scripted
// api. A request is answered from api->data, unless its path is in api->held; then it stays open
// until the test calls answer or refuse on it. The tests can therefore look at the state while an
// export is still under way.
class SeriesArticlePdfExportControllerTest : public ::testing::Test
{
protected:
    SeriesArticlePdfExportControllerTest()
    {
        // Toasts and the overlay are shared by the whole process, so what an earlier test left
        // behind would show up in these assertions. The destructor cleans up again for the tests
        // that follow.
        core::AppToast::resetForTests();
        api->data[kCreate] = {{"pdfUrl", "https://files.example/a.pdf"}};
    }
    ~SeriesArticlePdfExportControllerTest() override
    {
        // The subscription goes while the container it came from still exists; the container
        // follows, and the shared overlay is dismissed last in case a test stopped in mid-export.
        subscription = {};
        container.reset();
        shared::LoadingOverlay::instance().dismiss();
        core::AppToast::resetForTests();
    }

    // Stores the key first, because value() reads the provider through the same member. Listening
    // before the notifier is read means the provider has a listener for as long as the test uses
    // the returned reference. Each state the controller publishes adds one to the counter.
    SeriesArticlePdfExportController &open(SeriesArticlePdfExportKey at)
    {
        key = at;
        subscription = container->listen(seriesArticlePdfExportControllerProvider(key),
                                         [this](const SeriesArticlePdfExportState &) { ++published; });
        return container->read(seriesArticlePdfExportControllerProvider(key).notifier());
    }
    SeriesArticlePdfExportState value() { return container->read(seriesArticlePdfExportControllerProvider(key)); }

    // The next two members are initialised from the ones above them: the repository's lambda reads
    // api, and the container's override reads repository. Members are initialised in declaration
    // order, so moving one up would hand over an empty pointer.
    std::shared_ptr<test_support::HeldArticleApi> api = std::make_shared<test_support::HeldArticleApi>();
    std::shared_ptr<VocabularyPdfExportRepository> repository = [this] {
        auto client = std::make_shared<platform::HttpClient>(
            platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
        client->addInterceptor(api);
        return std::make_shared<VocabularyPdfExportRepository>(client);
    }();
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(platform::ContainerOptions{
        .overrides = {vocabulary_pdf_export::vocabularyPdfExportRepositoryProvider.overrideWithValue(repository)}});
    platform::Subscription<SeriesArticlePdfExportState> subscription;
    SeriesArticlePdfExportKey key;
    int published = 0;
};

TEST(SeriesArticlePdfExportParamsTest, TheRouteRecordReadsAndWritesItsQuery)
{
    // A missing id, an id of 0 and a text id all end in the same message. The title in the last
    // location makes no difference to that.
    for (const char *location : {"/wordbook/export-serie-pdf", "/wordbook/export-serie-pdf?writingId=0",
                                 "/wordbook/export-serie-pdf?writingId=x&title=a"}) {
        SCOPED_TRACE(location);
        try {
            exportParamsOf(location);
            // Reached only when fromQuery accepted the query; without it, a record that stopped
            // throwing would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const std::exception &failure) {
            EXPECT_EQ(QString::fromUtf8(failure.what()), QStringLiteral("缺少或无效的必传路由参数：writingId"));
        }
    }
    // The optional number falls back quietly where the required one throws. Writing the record
    // back also normalises it: x was read, but courseTestArticle=0 is written.
    const auto sample = exportParamsOf("/wordbook/export-serie-pdf?writingId=41&courseTestArticle=x");
    EXPECT_EQ(sample.writingId, 41);
    EXPECT_EQ(sample.courseTestArticle, 0);
    EXPECT_EQ(sample.title, QString());
    EXPECT_EQ(sample.toLocation(router::SeriesArticlePdfExportParams::path()), QStringLiteral("/wordbook/export-serie-pdf?writingId=41&courseTestArticle=0"));
    const auto titled = exportParamsOf("/wordbook/export-serie-pdf?writingId=41&courseTestArticle=1&title=Spring");
    EXPECT_EQ(titled.toLocation(router::SeriesArticlePdfExportParams::path()),
              QStringLiteral("/wordbook/export-serie-pdf?writingId=41&courseTestArticle=1&title=Spring"));
}

TEST(SeriesArticlePdfExportPreviewTest, ThePreviewsComeFromTheStaticHostThroughTheMediaRule)
{
    // The result has two entries in each row, so an unusable host gives two empty strings and not
    // an empty list. A plain http host is raised to https unless the loopback flag is set, and a
    // host with or without its final slash gives the same address. The ftp row shows that other
    // schemes are not passed on.
    const struct
    {
        const char *host;
        bool loopback;
        QStringList previews;
    } cases[] = {
        {"", false, {QString(), QString()}},
        {"https://static.example/", false,
         {"https://static.example/app/static/pdf-demo/wordWritingTypeOne.png",
          "https://static.example/app/static/pdf-demo/wordWritingTypeTwo.png"}},
        {"http://static.example", false,
         {"https://static.example/app/static/pdf-demo/wordWritingTypeOne.png",
          "https://static.example/app/static/pdf-demo/wordWritingTypeTwo.png"}},
        {"ftp://static.example", false, {QString(), QString()}},
        {"http://127.0.0.1:9000", true,
         {"http://127.0.0.1:9000/app/static/pdf-demo/wordWritingTypeOne.png",
          "http://127.0.0.1:9000/app/static/pdf-demo/wordWritingTypeTwo.png"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(SeriesArticlePdfExportPage::previewUrls(QString::fromLatin1(c.host), c.loopback), c.previews);
    }
}

TEST_F(SeriesArticlePdfExportControllerTest, TheTemplateGivesTheTypeAndTheChosenOnePublishesNothing)
{
    // Template index 0 is sent as type "1" and index 1 as type "2". Index 0 is the starting
    // choice, so choosing it publishes nothing; with {1, 1} the first tap moves 0 to 1 and
    // publishes, and the second finds 1 already chosen, which makes one publish in total.
    const struct
    {
        const char *name;
        std::vector<int> choices;
        int publishes;
        const char *body;
    } cases[] = {
        {"the default", {}, 0, R"({"courseTestArticle":0,"writingId":41,"type":"1"})"},
        {"the chosen one again", {0}, 0, R"({"courseTestArticle":0,"writingId":41,"type":"1"})"},
        {"English only", {1, 1}, 1, R"({"courseTestArticle":0,"writingId":41,"type":"2"})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        subscription = {};
        api->calls.clear();
        auto &pdf = open({.writingId = 41, .courseTestArticle = 0});
        // Set to zero after open, so only the choices below are counted and nothing published
        // while the listener was attached.
        published = 0;
        for (const int index : c.choices)
            pdf.seriesOfWordChange(index);
        // Checked before the export starts, because exporting changes the state as well and would
        // raise the count.
        EXPECT_EQ(published, c.publishes);
        test::await(pdf.exportPDF());
        ASSERT_EQ(api->to(kCreate).size(), 1u);
        // Comparing the dumped text fixes the order of the keys and the fact that type is a string
        // while the two ids are numbers.
        EXPECT_EQ(api->to(kCreate)[0].body.dump(), c.body);
        EXPECT_TRUE(value().showPdfModal);
        EXPECT_EQ(value().pdfUrl, QStringLiteral("https://files.example/a.pdf"));
    }
}

TEST_F(SeriesArticlePdfExportControllerTest, TwoTapsSendOneRequestUnderTheOverlay)
{
    auto &pdf = open({.writingId = 7, .courseTestArticle = 1});
    // Holding the path keeps the first export waiting for its reply, which leaves time for the
    // second tap and for the checks on the overlay.
    api->held = {kCreate};
    auto first = pdf.exportPDF();
    // The coroutine may need turns of the event loop before its request goes out, so the in-flight
    // checks wait until the api has recorded it.
    ASSERT_TRUE(test::runUntil([&] { return api->to(kCreate).size() == 1u; }));
    EXPECT_TRUE(value().loadingExport);
    EXPECT_TRUE(shared::LoadingOverlay::instance().isVisible());
    EXPECT_EQ(shared::LoadingOverlay::instance().status(), QStringLiteral("文件准备中"));
    // The second call has to finish while the first is still unanswered. If it sent a request of
    // its own, that request would be held too and this await would have nothing to complete it.
    test::await(pdf.exportPDF());
    api->to(kCreate)[0].answer({{"pdfUrl", "https://files.example/b.pdf"}});
    test::await(std::move(first));
    EXPECT_EQ(api->to(kCreate).size(), 1u);
    EXPECT_EQ(api->to(kCreate)[0].body.dump(), R"({"courseTestArticle":1,"writingId":7,"type":"1"})");
    EXPECT_FALSE(shared::LoadingOverlay::instance().isVisible());
    EXPECT_FALSE(value().loadingExport);
    EXPECT_TRUE(value().showPdfModal);
    // Closing clears only the flag that shows the dialog; the address from the last export stays
    // in the state.
    pdf.closePdfModal();
    EXPECT_FALSE(value().showPdfModal);
    EXPECT_EQ(value().pdfUrl, QStringLiteral("https://files.example/b.pdf"));
}

TEST_F(SeriesArticlePdfExportControllerTest, NoAddressOrAFailureToastsAndOpensNothing)
{
    // Three ways to end without a usable address: the key is there but empty, the key is absent,
    // or the request itself fails. They must all leave the same state and the same single toast.
    const struct
    {
        const char *name;
        Json reply; // null: the server refuses
    } cases[] = {
        {"an empty address", {{"pdfUrl", ""}}},
        {"no address", Json::object()},
        {"refused", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        subscription = {};
        api->calls.clear();
        auto &pdf = open({.writingId = 41, .courseTestArticle = 0});
        // Picks the template that is not the default, so the comparison below can tell a state
        // that kept the user's choice from one that was simply reset.
        pdf.seriesOfWordChange(1);
        // The path is held in each row, including the two that get a reply, so one flow serves
        // them all and the refusal can be given by hand.
        api->held = {kCreate};
        auto exporting = pdf.exportPDF();
        ASSERT_TRUE(test::runUntil([&] { return api->to(kCreate).size() == 1u; }));
        if (c.reply.is_null())
            api->to(kCreate)[0].refuse();
        else
            api->to(kCreate)[0].answer(c.reply);
        test::await(std::move(exporting));
        EXPECT_FALSE(shared::LoadingOverlay::instance().isVisible());
        // Compares the whole state: apart from the chosen template everything is back at its
        // default, so the dialog is closed, no export is running and no address is left over.
        EXPECT_EQ(value(), (SeriesArticlePdfExportState{.seriesOfWordIndex = 1}));
        EXPECT_EQ(test_support::shownToasts(), QStringList{QStringLiteral("生成pdf失败")});
        api->held.clear();
    }
}

} // namespace
} // namespace movra::features::wordbook::series_of_words
