// The PDF export tab over the scripted client: the requests of both modes,
// an empty preview address, the page moves with their toasts, and the
// export (its overlay and dialog, a failed or empty address, a second tap
// while one runs).

#include "features/sentence/reading/ai_speaking_detail/presentation/pdf/pdf_export_tab_model.h"

#include "tests/features/wordbook/data/sent_request_case.h"

#include "shared/widgets/loading_overlay.h"

#include "core/network/api/api_providers.h"
#include "core/toast/app_toast.h"
#include "platform/state/container.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"
#include "tests/support/test_support.h"
#include "vanto_audio/src/audio/audio_slot.h"

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

using platform::Json;

// Builds the success reply that the scripted client hands back. The payload is taken by value and
// moved in, so a string, an array or an object all fit as `data`.
Json envelope(Json data)
{
    return Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(data)}};
}

// The scene repository over the scripted client whose export, while `hold`
// is set, waits until released.
class HeldExportRepository final : public AiSpeakingDetailRepository
{
public:
    using AiSpeakingDetailRepository::AiSpeakingDetailRepository;

    // Read once, when an export enters the override, so it must be set before the tap. Clearing it
    // later does not free an export that is already waiting.
    bool hold = false;
    // Counts exports that were started, not finished ones: it goes up before the wait, so a held
    // export already shows as 1.
    int exports = 0;

    // Lets the waiting export go on to the scripted request. `hold` stays as it is.
    void release() { gate_.complete(); }

    // After the count and the optional wait the call goes to the base class, so the real request
    // is still sent and takes its reply from the script. A held export therefore differs from a
    // normal one in timing alone.
    QCoro::Task<Data<ExportPdfBean>> createSceneBookPagePdfUrl(qint64 bookId) override
    {
        ++exports;
        if (hold)
            co_await gate_.wait();
        co_return co_await AiSpeakingDetailRepository::createSceneBookPagePdfUrl(bookId);
    }

private:
    vanto_audio::AudioSlot<void> gate_;
};

// Toasts and the loading overlay are process-wide, so the fixture clears them around each test.
// The model talks to the container, and the container to the scripted client.
class PdfExportTabTest : public ::testing::Test
{
protected:
    PdfExportTabTest() { core::AppToast::resetForTests(); }
    ~PdfExportTabTest() override
    {
        // The model goes first, while the container and the members its dialog callback writes to
        // are still alive. `dialogs` and `overlayAtDialog` are declared after `model` and would
        // otherwise be destroyed before it. The overlay and the toasts are cleaned once no model
        // is left to touch them.
        model.reset();
        shared::LoadingOverlay::instance().dismiss();
        core::AppToast::resetForTests();
    }

    // Opens the tab of (book 9101, `catalogueId`) over the scripted replies.
    void open(qint64 catalogueId, std::deque<Json> replies)
    {
        // The replies are used up in order: the first answers the preview request, the second, if
        // given, the export. They must be in place before componentComplete(), after which the tab
        // loads.
        api.api->replies = std::move(replies);
        // A new model replaces the one from an earlier call, so a table test can open the tab once
        // per row over the same container.
        model = std::make_unique<PdfExportTabModel>();
        model->setContainer(&container);
        model->setBookId(9101);
        model->setCatalogueId(catalogueId);
        model->setTitle(QStringLiteral("机场问路"));
        // Takes the place of the real dialog: it leaves the first argument unused, logs the
        // address and notes whether the overlay is still up at that moment.
        model->setShowDialog([this](std::function<QCoro::Task<void>()>, QString url) -> QCoro::Task<void> {
            dialogs << url;
            overlayAtDialog = shared::LoadingOverlay::instance().isVisible();
            co_return;
        });
        // Comes after all properties are set, the order QML itself keeps, because the book and the
        // catalogue decide which preview is requested.
        model->componentComplete();
        // Waits for a value or an error, so a failed load ends the wait too. A failed ASSERT here
        // leaves open() but not the test that called it.
        ASSERT_TRUE(movra::test::runUntil([this] { return model->state().hasValue || model->state().hasError; }));
    }
    // Gives the pending messages in order. The tests compare the whole list, so an extra toast
    // fails them as well as a missing one.
    QStringList toasts() const
    {
        QStringList out;
        for (const auto &request : core::AppToast::pending())
            out << request.message;
        return out;
    }

    movra::test::ScriptedClient api;
    std::shared_ptr<HeldExportRepository> scenes = std::make_shared<HeldExportRepository>(api.client);
    // The scene repository is built over the same client that the HTTP provider returns, so all
    // requests land in one log. The cast to the base pointer gives the override the repository
    // type rather than the subclass.
    platform::Container container{{.overrides = {
                                       core::apiHttpClientProvider.overrideWithValue(api.client),
                                       aiSpeakingDetailRepositoryProvider.overrideWithValue(
                                           std::shared_ptr<AiSpeakingDetailRepository>(scenes)),
                                   }}};
    std::unique_ptr<PdfExportTabModel> model;
    QStringList dialogs;
    // Starts as true, so the check for a hidden overlay can pass only after the dialog callback
    // has run.
    bool overlayAtDialog = true;
};

// Catalogue 0 selects the scene book, whose preview is a single address; 77 selects the reading
// catalogue, whose preview is a list. Each mode has its own pair of addresses and bodies, and in
// both the image list and the exported address end up in the same model fields.
TEST_F(PdfExportTabTest, EachModeSendsItsOwnRequests)
{
    const struct
    {
        const char *name;
        qint64 catalogueId;
        Json preview;
        QStringList images;
        const char *previewUrl;
        const char *previewBody;
        const char *exportUrl;
        const char *exportBody;
    } cases[] = {
        {"scene book", 0, Json("https://cdn.example/p.png"), {QStringLiteral("https://cdn.example/p.png")},
         "exportWordPdf/getBookPdfPreviewImg", R"({"bookId":9101,"catalogueId":0})",
         "exportWordPdf/createSceneBookPagePdfUrl", R"({"bookId":9101})"},
        {"reading catalogue", 77, Json::array({"https://cdn.example/1.png", "https://cdn.example/2.png"}),
         {QStringLiteral("https://cdn.example/1.png"), QStringLiteral("https://cdn.example/2.png")},
         "exportWordPdf/getBookPdfPreviewImgList", R"({"catalogueId":77})",
         "pdfWordData/exportReadBookCataloguePdfDataList", R"({"catalogueId":77})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The request log and the dialog list outlive a row, so both are emptied before the next
        // model is opened.
        api.api->requests.clear();
        dialogs.clear();
        open(c.catalogueId, {envelope(c.preview), envelope(Json{{"pdfUrl", "https://cdn.example/w.pdf"}})});
        ASSERT_TRUE(model->state().hasValue);
        EXPECT_EQ(model->images(), c.images);
        EXPECT_EQ(model->currentIndex(), 0);
        wordbook::test_support::expectOneRequest(api, "POST", c.previewUrl, c.previewBody);
        // Drops the preview request so that the next check sees the export request alone.
        api.api->requests.clear();
        movra::test::await(model->runExport());
        wordbook::test_support::expectOneRequest(api, "POST", c.exportUrl, c.exportBody);
        EXPECT_EQ(dialogs, QStringList{QStringLiteral("https://cdn.example/w.pdf")});
        EXPECT_FALSE(overlayAtDialog) << "the overlay is gone before the dialog";
        EXPECT_FALSE(model->generating());
    }
}

// With two pages the index goes 0, 0, 1, 1, 0: a step beyond either end leaves it in place and
// shows a toast, a step inside the list is silent.
TEST_F(PdfExportTabTest, PagesMoveInsideTheListAndToastAtItsEnds)
{
    open(77, {envelope(Json::array({"https://cdn.example/1.png", "https://cdn.example/2.png"}))});
    model->pre();
    EXPECT_EQ(toasts(), QStringList{PdfExportTabModel::kFirstPage});
    // Clears the first-page toast so that the empty list below speaks for next() alone.
    core::AppToast::resetForTests();
    model->next();
    EXPECT_EQ(model->currentIndex(), 1);
    EXPECT_TRUE(toasts().isEmpty());
    model->next();
    EXPECT_EQ(model->currentIndex(), 1);
    EXPECT_EQ(toasts(), QStringList{PdfExportTabModel::kLastPage});
    model->pre();
    EXPECT_EQ(model->currentIndex(), 0);
}

// An empty address gives an empty list, not a list with one blank page. next() then reports the
// last page, and the export does not depend on there being a preview.
TEST_F(PdfExportTabTest, AnEmptyPreviewAddressShowsNoPageAndExportStillWorks)
{
    open(0, {envelope(Json("")), envelope(Json{{"pdfUrl", "https://cdn.example/w.pdf"}})});
    EXPECT_TRUE(model->images().isEmpty());
    model->next();
    EXPECT_EQ(toasts(), QStringList{PdfExportTabModel::kLastPage});
    movra::test::await(model->runExport());
    EXPECT_EQ(dialogs.size(), 1);
}

// A blank address (a single space), an absent `pdfUrl` and a refused request all end the same way:
// one failure toast, no dialog, the running flag cleared and the overlay gone.
TEST_F(PdfExportTabTest, AMissingOrFailedAddressToastsAndOpensNoDialog)
{
    const struct
    {
        const char *name;
        Json reply;
    } cases[] = {
        {"empty address", envelope(Json{{"pdfUrl", " "}})},
        {"no address", envelope(Json::object())},
        {"refused", Json{{"code", 500}, {"msg", "失败"}, {"data", nullptr}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row expects exactly one toast, so the toast of the row before must go first.
        core::AppToast::resetForTests();
        open(0, {envelope(Json("https://cdn.example/p.png")), c.reply});
        movra::test::await(model->runExport());
        EXPECT_TRUE(dialogs.isEmpty());
        EXPECT_EQ(toasts(), QStringList{PdfExportTabModel::kFailed});
        EXPECT_FALSE(model->generating());
        EXPECT_FALSE(shared::LoadingOverlay::instance().isVisible());
    }
}

TEST_F(PdfExportTabTest, ASecondTapWhileAnExportRunsDoesNothing)
{
    open(0, {envelope(Json("https://cdn.example/p.png")), envelope(Json{{"pdfUrl", "https://cdn.example/w.pdf"}})});
    // Set after the tab has loaded and before the tap, since the override reads it on entry.
    scenes->hold = true;
    model->exportPdf();
    // exportPdf() returns nothing to await, so the test watches the running flag instead. The
    // overlay with its text must be up by then.
    ASSERT_TRUE(movra::test::runUntil([this] { return model->generating(); }));
    EXPECT_TRUE(shared::LoadingOverlay::instance().isVisible());
    EXPECT_EQ(shared::LoadingOverlay::instance().status(), PdfExportTabModel::kPreparing);
    model->exportPdf();
    // Gives a wrongly started second export the chance to reach the counter; without this the
    // check could pass too early.
    movra::test::processPending();
    EXPECT_EQ(scenes->exports, 1);

    scenes->release();
    // The dialog marks the end of the held export. The count is checked again afterwards, so a tap
    // that was queued rather than dropped would show up as 2.
    ASSERT_TRUE(movra::test::runUntil([this] { return dialogs.size() == 1; }));
    EXPECT_FALSE(model->generating());
    EXPECT_EQ(scenes->exports, 1);
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
