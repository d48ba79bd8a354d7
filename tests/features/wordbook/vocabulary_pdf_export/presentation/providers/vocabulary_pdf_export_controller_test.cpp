// The vocabulary PDF export controller over a held repository: the filters
// and the first preview, the pages of ten rows, the stored word id forms,
// the filter choices, the export's guard, overlay and failures, and the
// newest word-setting change winning.

#include "features/wordbook/vocabulary_pdf_export/presentation/providers/vocabulary_pdf_export_controller.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "shared/widgets/loading_overlay.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "core/network/response_error.h"
#include "platform/prefs/preferences_store.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"
#include "tests/support/test_support.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace movra::features::wordbook::vocabulary_pdf_export {
namespace {

using platform::Json;
using State = platform::AsyncValue<VocabularyPdfExportState>;

// The ids run on from firstId and the word repeats the id, so rows(3, 100) gives w100, w101 and
// w102 with ids 100 to 102. Tests pick ranges that don't overlap to tell which answer ended up in
// the state.
std::vector<WordPdfData> rows(int count, int firstId = 1)
{
    std::vector<WordPdfData> list;
    for (int i = 0; i < count; ++i)
        list.push_back(WordPdfData{.word = QStringLiteral("w%1").arg(firstId + i), .wordsBasicId = firstId + i});
    return list;
}

// Takes the index text of each row on the current page, in order. A filler row counts too and
// gives an empty string, so the result shows the page's length as well as its numbers.
std::vector<QString> numbersOf(const VocabularyPdfExportState &state)
{
    std::vector<QString> numbers;
    for (const auto &row : state.tableRows)
        numbers.push_back(row.indexText);
    return numbers;
}

// Builds the error that a held request throws when the test resolves it with false. It carries a
// server envelope, so the controller meets a refused reply and not a broken connection.
core::ResponseError refused()
{
    core::ResponseBase envelope;
    envelope.code = 500;
    envelope.msg = QStringLiteral("服务器繁忙");
    return core::ResponseError(envelope);
}

// The options, the picked words' preview and create; previews and creates
// wait for the test when held.
class HeldPdfRepository : public VocabularyPdfExportRepository
{
public:
    // The base class needs a client, but the three overrides below answer by themselves and send
    // nothing through it.
    HeldPdfRepository() : VocabularyPdfExportRepository(movra::test::ScriptedClient{}.client) {}

    std::vector<CreateSelectWordsPdfParams> previews;
    std::vector<CreateSelectWordsPdfParams> creates;
    // Read when a preview request arrives, so a test can change it between two calls and give each
    // call its own rows.
    std::vector<WordPdfData> preview = rows(23);
    // Without a value, a create still succeeds with code 200 but brings no address. Unlike the
    // preview rows it is read after the wait, so a change made while a create is held still
    // counts.
    std::optional<QString> pdfUrl = QStringLiteral("https://pdf.example/a.pdf");
    // Both flags are read at the moment of a call. Turning one off later does not let go of a
    // request that is already waiting.
    bool holdPreviews = false;
    bool holdCreates = false;
    // The waiting requests in the order they came, previews and creates in one queue: the front is
    // the oldest, the back the newest.
    std::deque<std::shared_ptr<movra::test::Deferred<bool>>> held;

    // Answers at once and is not recorded. The first entry of each list, normal and all, is what
    // the opening test expects as the chosen value.
    Reply<CreatePdfTypeBean> getCreatePdfType() override
    {
        CreatePdfTypeBean types;
        types.settingList = std::vector<PdfTypeBean>{PdfTypeBean{QStringLiteral("normal"), QStringLiteral("普通")},
                             PdfTypeBean{QStringLiteral("split"), QStringLiteral("拆分")}};
        types.templateList = std::vector<PdfTypeBean>{PdfTypeBean{QStringLiteral("all"), QStringLiteral("全部")},
                              PdfTypeBean{QStringLiteral("en"), QStringLiteral("英文")}};
        co_return core::DataResponse<CreatePdfTypeBean>{{200, QStringLiteral("ok")}, types};
    }
    Reply<PdfDataBean> getSelectWordsPdfDataList(CreateSelectWordsPdfParams params) override
    {
        // Recorded before the wait, so a test can count and read a request while its answer is
        // still held.
        previews.push_back(params);
        // The copy is taken before the coroutine can suspend. With two held previews, reading the
        // field after the wait would give the first call the rows meant for the second.
        const auto answer = preview;
        auto waiting = wait(holdPreviews);
        const bool succeed = co_await std::move(waiting);
        // A false from the test becomes an exception inside the coroutine, which reaches the
        // controller where it awaits the reply.
        if (!succeed)
            throw refused();
        co_return core::DataResponse<PdfDataBean>{{200, QStringLiteral("ok")}, PdfDataBean{answer}};
    }
    Reply<ExportPdfBean> createSelectWordsPdfnew(CreateSelectWordsPdfParams params) override
    {
        // Recorded before the wait, which lets the export test see that a second click added no
        // request while the first is open.
        creates.push_back(params);
        auto waiting = wait(holdCreates);
        const bool succeed = co_await std::move(waiting);
        if (!succeed)
            throw refused();
        co_return core::DataResponse<ExportPdfBean>{{200, QStringLiteral("ok")}, ExportPdfBean{pdfUrl}};
    }
    // Answers the oldest held request, with success or with the refusal. The queue must not be
    // empty, because front() on an empty deque is undefined.
    void release(bool succeed = true)
    {
        auto next = held.front();
        // Taken out before it is resolved, so whatever runs on from the answer finds a queue of
        // requests that still wait. The local pointer keeps the deferred alive meanwhile.
        held.pop_front();
        next->resolve(succeed);
    }

private:
    // Gives the value that decides success or refusal. Without hold it finishes with true at once;
    // with hold it queues a deferred and stays suspended until the test resolves it.
    QCoro::Task<bool> wait(bool hold)
    {
        if (!hold)
            co_return true;
        // Shared between the queue and this coroutine's frame, so dropping the queue's entry does
        // not destroy a deferred that is still awaited.
        auto deferred = std::make_shared<movra::test::Deferred<bool>>();
        held.push_back(deferred);
        auto waiting = deferred->wait();
        co_return co_await std::move(waiting);
    }
};

// Each test works on a real controller in its own container, with the repository replaced by the
// held one. Tests adjust params or the repository first, call open(), and then compare value()
// after each step. Storage, toasts and the loading overlay are shared by the whole process, so the
// constructor and destructor put them back.
class VocabularyPdfExportControllerTest : public ::testing::Test
{
protected:
    VocabularyPdfExportControllerTest()
    {
        // Storage must be set up before the next steps, because the picked word ids are written
        // through it. The file lies in the temporary directory, so each test starts with empty
        // preferences.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        core::AppToast::resetForTests();
        // The picked words of the route. They return as the numbers 5 and 6 in the first preview's
        // body.
        WordbookStudyStorage::setCheckedWordIds({QStringLiteral("5"), QStringLiteral("6")});
        params.selectType = 2;
        params.bookId = 11;
        params.bookType = 3;
        // With select type 2, home means the picked words; modal would mean a unit, which needs a
        // course id.
        params.navType = router::WordbookEntrySource::home;
        params.sequenceType = router::WordListSequence::reverse;
    }
    ~VocabularyPdfExportControllerTest() override
    {
        // The listener goes before the container it listens to, and both go before the storage and
        // toasts are reset, so the controller is gone by the time its surroundings are.
        subscription = {};
        container.reset();
        // The overlay is one instance for the process; left visible by a failed test, it would
        // upset the visibility checks of the next.
        shared::LoadingOverlay::instance().dismiss();
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
    }

    // Starts the controller by listening to its provider and runs the event loop until the first
    // load has ended. The route params are the provider's argument, so a test must change them
    // before this call; later reads use the same params to find the same controller.
    VocabularyPdfExportController &open()
    {
        subscription = container->listen(vocabularyPdfExportControllerProvider(params), [](const State &) {});
        // An error ends the loading as well as a value does, so a test of a failed opening can use
        // this too and then look at state().
        EXPECT_TRUE(test::runUntil([&] { return !state().isLoading(); }));
        return controller();
    }
    VocabularyPdfExportController &controller()
    {
        return container->read(vocabularyPdfExportControllerProvider(params).notifier());
    }
    State state() { return container->read(vocabularyPdfExportControllerProvider(params)); }
    // A snapshot: each call reads the state afresh, so a copy kept from before a step can be
    // compared with the one after it. It needs a state that holds a value.
    VocabularyPdfExportState value() { return state().value(); }
    // Lists the messages of the pending toasts in order. An empty list therefore proves that a
    // step stayed silent.
    static QStringList toasts()
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.push_back(request.message);
        return texts;
    }

    // Declared first and so destroyed last, after the members that may still use files in it.
    QTemporaryDir dir;
    // Must stand before the container, whose initialiser hands this pointer to the provider
    // override.
    std::shared_ptr<HeldPdfRepository> repository = std::make_shared<HeldPdfRepository>();
    std::unique_ptr<platform::Container> container = std::make_unique<platform::Container>(platform::ContainerOptions{
        .overrides = {vocabularyPdfExportRepositoryProvider.overrideWithValue(repository)}});
    platform::Subscription<State> subscription;
    router::VocabularyPdfExportRouteParams params;
};

TEST_F(VocabularyPdfExportControllerTest, OpensWithTheFiltersAndThePickedWordsFirstPage)
{
    // Puts a row without an id in the middle, making 24 rows. The 23 expected below show that it
    // is dropped and not merely left off the first page.
    repository->preview.insert(repository->preview.begin() + 4, WordPdfData{.word = QStringLiteral("blank")});
    open();
    ASSERT_EQ(value().filterList.size(), 3u);
    EXPECT_EQ(value().filterList[0].title, QStringLiteral("单词："));
    EXPECT_EQ(value().filterList[0].content, QStringLiteral("普通"));
    // The phonetic filter starts switched on, which is the 1 in the request body below.
    EXPECT_EQ(value().filterList[2].contentKey, QStringLiteral("1"));
    EXPECT_EQ(value().settingType, QStringLiteral("normal"));
    EXPECT_EQ(value().pdfType, QStringLiteral("all"));
    EXPECT_EQ(value().nowDate, formatDate(QDate::currentDate()));
    ASSERT_EQ(repository->previews.size(), 1u);
    const auto &body = repository->previews[0];
    // The route's bookId 11 does not go out here. The body's bookId comes from the route's
    // selfBookId, unset and so 0, while the ids come from storage and the reverse order is sent as
    // 2.
    EXPECT_EQ(body.toJson(), (Json{{"bookId", 0},
                                   {"settingType", "normal"},
                                   {"pdfType", "all"},
                                   {"showPhonetic", 1},
                                   {"wordsBasicIdList", {5, 6}},
                                   {"sequenceType", 2}}));
    // 23 words (the row without an id dropped) over three pages.
    EXPECT_EQ(value().count, 3);
    EXPECT_EQ(value().dataList.size(), 23u);
    EXPECT_EQ(numbersOf(value()).front(), QStringLiteral("1"));
    EXPECT_EQ(value().tableRows.size(), 10u);
}

TEST_F(VocabularyPdfExportControllerTest, PagesHoldTenRowsWithBlankRowsAtTheEnd)
{
    auto &exporting = open();
    // On page 1 there is nothing before, so the click is ignored.
    exporting.pageClick(QStringLiteral("prev"));
    EXPECT_EQ(value().page, 1);
    exporting.pageClick(QStringLiteral("next"));
    EXPECT_EQ(numbersOf(value()).front(), QStringLiteral("11"));
    EXPECT_EQ(numbersOf(value()).back(), QStringLiteral("20"));
    exporting.pageClick(QStringLiteral("next"));
    // The third click forward from page 1: the first two lead to page 3, the last one, and this
    // one must stay there.
    exporting.pageClick(QStringLiteral("next"));
    EXPECT_EQ(value().page, 3);
    // 23 words leave three for page 3, and seven blank rows fill the table up to ten.
    const std::vector<QString> last{"21", "22", "23", "", "", "", "", "", "", ""};
    EXPECT_EQ(numbersOf(value()), last);
    EXPECT_FALSE(value().tableRows.back().hasWord);

    // An empty list is the exception to the filling: no pages and no rows at all, not ten blank
    // ones.
    const auto empty = paginate(VocabularyPdfExportState{}, {});
    EXPECT_EQ(empty.count, 0);
    EXPECT_TRUE(empty.tableRows.empty());
}

TEST_F(VocabularyPdfExportControllerTest, ReadsTheStoredWordIdsInEachForm)
{
    // One way the ids may lie in storage, and the ids that must be read from it.
    struct Case
    {
        const char *name;
        std::function<void()> store;
        std::vector<qint64> ids;
    };
    const QString key = QString::fromLatin1(WordbookStudyStorage::kCheckedWordIds);
    // All cases write to one key, each replacing the last. Entries that are not numbers are
    // skipped and the order is kept, so 12, x, 7 gives 12 and 7. A lone 12 is not taken for a list
    // of one, and broken JSON gives an empty list, not an error.
    const Case cases[] = {
        {"text list", [&] { core::AppStorage::setStringList(key, {"12", "x", "7"}); }, {12, 7}},
        {"comma text", [&] { core::AppStorage::setString(key, "12,7"); }, {12, 7}},
        {"JSON list", [&] { core::AppStorage::setString(key, "[12,\"7\"]"); }, {12, 7}},
        {"one number", [&] { core::AppStorage::setString(key, "12"); }, {}},
        {"broken JSON", [&] { core::AppStorage::setString(key, "[12"); }, {}},
        {"nothing", [&] { core::AppStorage::remove(key); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.store();
        // A static call that depends on storage alone, so no controller is opened here.
        EXPECT_EQ(VocabularyPdfExportController::readWordsIdCheckList(), c.ids);
    }
}

TEST_F(VocabularyPdfExportControllerTest, FilterChoices)
{
    auto &exporting = open();
    exporting.pageClick(QStringLiteral("next"));
    exporting.changeIconShow(1);
    EXPECT_TRUE(value().filterList[1].iconShow);
    // Opening one filter closes the other, so at most one of these two arrows is turned.
    exporting.changeIconShow(0);
    EXPECT_FALSE(value().filterList[1].iconShow);
    EXPECT_TRUE(value().filterList[0].iconShow);

    // A template: page 1 again, nothing sent; a key no option has keeps the
    // first option's name.
    test::await(exporting.selectFilter(1, QStringLiteral("theme")));
    EXPECT_EQ(value().page, 1);
    EXPECT_EQ(value().pdfType, QStringLiteral("theme"));
    EXPECT_EQ(value().filterList[1].content, QStringLiteral("全部"));
    EXPECT_EQ(value().filterList[1].contentKey, QStringLiteral("theme"));
    EXPECT_FALSE(value().filterList[1].iconShow);
    // The phonetic choice keeps the page and sends nothing.
    exporting.pageClick(QStringLiteral("next"));
    test::await(exporting.selectFilter(2, QStringLiteral("0")));
    EXPECT_EQ(value().phonetic, QStringLiteral("0"));
    EXPECT_EQ(value().page, 2);
    EXPECT_EQ(repository->previews.size(), 1u);
    // Out of range: nothing.
    const auto before = value();
    // There are three filters, so index 3 is the first one past the end. Comparing the whole state
    // shows that nothing at all moved.
    test::await(exporting.selectFilter(3, QStringLiteral("x")));
    test::await(exporting.selectFilter(-1, QStringLiteral("x")));
    EXPECT_EQ(value(), before);
    // A word setting previews again with the phonetic choice.
    repository->preview = rows(4);
    test::await(exporting.selectFilter(0, QStringLiteral("split")));
    ASSERT_EQ(repository->previews.size(), 2u);
    EXPECT_EQ(repository->previews[1].showPhonetic, false);
    EXPECT_EQ(value().settingType, QStringLiteral("split"));
    EXPECT_EQ(value().page, 1);
    EXPECT_EQ(value().count, 1);
}

TEST_F(VocabularyPdfExportControllerTest, OnlyTheNewestSettingChangeAppliesItsPreview)
{
    auto &exporting = open();
    repository->holdPreviews = true;
    // Ids from 100 belong to the older request and ids from 200 to the newer one. The repository
    // copies the rows at each call, so the two answers stay apart.
    repository->preview = rows(3, 100);
    // The task runs at once up to the held wait, so both requests are queued in call order before
    // either is awaited.
    auto first = exporting.selectFilter(0, QStringLiteral("split"));
    repository->preview = rows(2, 200);
    auto second = exporting.selectFilter(0, QStringLiteral("normal"));
    ASSERT_EQ(repository->held.size(), 2u);
    // The newer answer arrives first and the older one then fails. The late refusal must change
    // neither rows nor setting, and must not raise a toast. Resolving in place leaves both entries
    // in the queue.
    repository->held.back()->resolve(true);
    test::await(std::move(second));
    repository->held.front()->resolve(false);
    test::await(std::move(first));
    EXPECT_EQ(value().dataList, rows(2, 200));
    EXPECT_EQ(value().settingType, QStringLiteral("normal"));
    EXPECT_TRUE(toasts().isEmpty());

    // Both entries are already resolved but were not removed; without this, release() would take
    // the old front and leave the next request waiting.
    repository->held.clear();
    auto failing = exporting.selectFilter(0, QStringLiteral("split"));
    repository->release(false);
    test::await(std::move(failing));
    // When the newest change itself fails, the user is told and the chosen setting stays, but the
    // table keeps the rows of the last good preview.
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("查询失败")});
    EXPECT_EQ(value().settingType, QStringLiteral("split"));
    EXPECT_EQ(value().dataList, rows(2, 200));
}

TEST_F(VocabularyPdfExportControllerTest, AnExportRunsOnceUnderTheOverlayAndOpensTheAddress)
{
    auto &exporting = open();
    // Changes the template first, so the create body can show that it takes the current choice and
    // not the initial one.
    test::await(exporting.selectFilter(1, QStringLiteral("en")));
    repository->holdCreates = true;
    auto first = exporting.exportPDF();
    // Awaited to its end while the first export is still held: the guard lets the second call
    // return at once, without a request.
    test::await(exporting.exportPDF());
    EXPECT_EQ(repository->creates.size(), 1u);
    EXPECT_TRUE(value().loadingExport);
    EXPECT_TRUE(shared::LoadingOverlay::instance().isVisible());
    EXPECT_EQ(shared::LoadingOverlay::instance().status(), QStringLiteral("文件准备中"));
    repository->release();
    test::await(std::move(first));
    EXPECT_FALSE(shared::LoadingOverlay::instance().isVisible());
    EXPECT_FALSE(value().loadingExport);
    EXPECT_TRUE(value().showPdfModal);
    EXPECT_EQ(value().wordPdfUrl, QStringLiteral("https://pdf.example/a.pdf"));
    // The preview rows' ids go out, not the stored ones, and no order.
    const Json body = repository->creates[0].toJson();
    EXPECT_EQ(body["pdfType"], "en");
    // All 23 previewed ids go out, not just the ten rows of the current page.
    EXPECT_EQ(body["wordsBasicIdList"].size(), 23u);
    EXPECT_EQ(body["wordsBasicIdList"][0], 1);
    // The route asks for the reverse order and the preview sent it, but the create leaves the
    // field null.
    EXPECT_TRUE(body["sequenceType"].is_null());
    exporting.closePdfModal();
    EXPECT_FALSE(value().showPdfModal);
}

TEST_F(VocabularyPdfExportControllerTest, AnExportWithoutAnAddressOrRefusedFails)
{
    auto &exporting = open();
    // Two ways to fail with one outcome: first a successful reply without an address, then a
    // refused request. The second pass also needs the first to have cleared loadingExport, or the
    // guard would stop it.
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse);
        // Pending toasts pile up, so they are cleared to let each pass expect exactly one.
        core::AppToast::resetForTests();
        // The refused pass does have an address, so its failure can come from the refusal alone.
        repository->pdfUrl = refuse ? std::optional<QString>(QStringLiteral("x")) : std::nullopt;
        repository->holdCreates = refuse;
        auto exportingPdf = exporting.exportPDF();
        // The first pass is not held and its queue is empty, so there is nothing to release.
        if (refuse)
            repository->release(false);
        test::await(std::move(exportingPdf));
        EXPECT_EQ(toasts(), QStringList{QStringLiteral("生成pdf失败")});
        EXPECT_FALSE(value().showPdfModal);
        EXPECT_FALSE(value().loadingExport);
        EXPECT_FALSE(shared::LoadingOverlay::instance().isVisible());
    }
}

TEST_F(VocabularyPdfExportControllerTest, ASourceWithoutRequestsPreviewsNothingAndCannotExport)
{
    // Type 5 has no preview request. The opening still succeeds, with an empty table and no pages,
    // and the export ends in the same toast as a refused one.
    params.selectType = 5;
    auto &exporting = open();
    EXPECT_TRUE(repository->previews.empty());
    EXPECT_EQ(value().count, 0);
    test::await(exporting.exportPDF());
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("生成pdf失败")});
}

TEST_F(VocabularyPdfExportControllerTest, AMissingRequiredValueFailsTheOpening)
{
    params.navType = router::WordbookEntrySource::modal; // a unit's words need its course
    open();
    // Stops the test here if there is no error, since rethrowing an empty exception pointer is not
    // allowed.
    ASSERT_TRUE(state().hasError());
    EXPECT_TRUE(repository->previews.empty());
    try {
        // This call does not return, so the catch below is sure to be reached or the test fails
        // with an exception of another type.
        std::rethrow_exception(state().error());
    } catch (const router::RequestParameterError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("缺少或无效的必传请求参数：courseId"));
    }
}

} // namespace
} // namespace movra::features::wordbook::vocabulary_pdf_export
