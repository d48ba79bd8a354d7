// The photo check's result and the word import in the application's router
// against the in-process stand-in, logged in: verdicts, a collect reaching
// the stand-in, "我知道了" back to the opener with the hand-over gone, the
// error view of a missing or verdict-less check; the import by typing to
// the dictation in its place, the server's id list stored, a quiet refusal
// and a failed request that frees "确定", the photo's words appended.
// Screenshots go to the build folder's screenshots/.

#include "features/wordbook/word_dictation/presentation/pages/dictation_check_result_page.h"
#include "features/wordbook/word_dictation/presentation/pages/dictation_word_import_page.h"
#include "features/wordbook/word_dictation/presentation/pages/word_dictation_qml.h"

#include "tests/features/wordbook/wordbook_window_test.h"
#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "features/wordbook/data/word_ocr_service.h"
#include "features/wordbook/select_textbook/select_textbook_page_hooks.h"

#include "core/toast/app_toast.h"
#include "shared/widgets/loading_overlay.h"
#include "tools/api_stand_in/word_learning_stand_in.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

namespace movra::features::wordbook::word_dictation {
namespace {

using platform::Json;

class DictationPagesWindowTest : public wordbook::test::WordbookWindowTest
{
protected:
    DictationPagesWindowTest()
        : WordbookWindowTest({
              // The stand-in's vision bot, over plain loopback.
              wordOcrServiceProvider.overrideWith([](platform::Ref &ref) {
                  return std::make_shared<WordOcrService>(ref.watch(wordBookRepositoryProvider),
                                                          std::make_shared<platform::HttpClient>(),
                                                          shared::OutsideAddressPolicy{.allowLoopback = true},
                                                          QStringLiteral("bot-words"));
              }),
              selectTextbookPageHooksProvider.overrideWithValue(SelectTextbookPageHooks{
                  .pickPhoto = [this](QPointer<QObject>) -> QCoro::Task<std::optional<QString>> {
                      // A copy: co_return of the member would move from it.
                      co_return std::optional<QString>(photo);
                  }}),
          })
    {
    }

    void SetUp() override
    {
        core::AppToast::resetForTests();
        // The dictation's QML types are registered on the engine during sign-in, before a test
        // opens one of the pages.
        showSignedIn([this](QQmlEngine &engine) { registerWordDictationQml(engine, app); });
        // Puts a few bytes at the path the picker returns. The QFile is local, so it is flushed
        // and closed when SetUp ends, before a test body can have the file read.
        QFile file(photo);
        file.open(QIODevice::WriteOnly);
        file.write("\x89PNG words");
    }
    // Order matters: the router leaves the pages first, then each is waited for until gone, then
    // pending work runs. Only after that are the overlay, the toasts and the guide cleared, so
    // that work finishing late in a page cannot leave its traces for the next test.
    void TearDown() override
    {
        router().go(QStringLiteral("/wordbook"));
        scene.waitGone(QStringLiteral("dictationCheckResultPage"));
        scene.waitGone(QStringLiteral("dictationWordImportPage"));
        scene.waitGone(QStringLiteral("wordDictationPage"));
        movra::test::processPending();
        shared::LoadingOverlay::instance().dismiss();
        core::AppToast::resetForTests();
        FirstUseGuideController::resetForTests();
    }

    WordBookRepository &repository() { return *app.read(wordBookRepositoryProvider); }
    // The sample unit's first `count` words.
    std::vector<UserBookWordsStudyItemBean> unitWords(std::size_t count)
    {
        const auto list = movra::test::await(
                              repository().getBookCourseWordExerciseList(102, tools::kWordLearningSampleCourse, 1))
                              .data;
        std::vector<UserBookWordsStudyItemBean> words;
        // A unit shorter than count gives fewer words and no error, which is why callers check the
        // size before indexing.
        for (std::size_t i = 0; i < count && i < list.words().size(); ++i)
            words.push_back(list.words()[i]);
        return words;
    }
    // The hand-over of a photo check of `words` with `reply`.
    void handOver(const std::vector<UserBookWordsStudyItemBean> &words, const QString &reply)
    {
        // Writes both halves the result page reads: the words as one JSON array in text form, and
        // the check's reply untouched, so a test can hand over a reply that is not a verdict at
        // all.
        Json list = Json::array();
        for (const auto &word : words)
            list.push_back(word.toJson());
        WordbookStudyStorage::setDictationResultWords(QString::fromStdString(list.dump()));
        WordbookStudyStorage::setDictationResultOrc(reply);
    }
    QQuickItem *open(const QString &path, const QString &pageName)
    {
        // A page that does not appear within ten seconds is recorded as a failure together with
        // the current address, and null is returned so that the caller can stop with an assertion.
        router().open(path);
        if (!scene.waitFor(pageName, 10'000)) {
            ADD_FAILURE() << "not shown at " << router().currentUri().toStdString();
            return nullptr;
        }
        return scene.find(pageName);
    }
    template<typename Page>
    static Page *modelOf(QQuickItem *page)
    {
        // Null comes back for a missing page and also for a model of another type, so one
        // ASSERT_TRUE on the result covers both.
        return page ? qobject_cast<Page *>(page->property("model").value<QObject *>()) : nullptr;
    }
    bool collectedShown(int row) const
    {
        // A missing star reads as not collected, so true proves both that the row is shown and
        // that it is marked.
        QQuickItem *star = scene.find(QStringLiteral("dictationResultCollect") + QString::number(row));
        return star && star->property("collected").toBool();
    }
    QStringList verdicts() const
    {
        QStringList texts;
        for (QQuickItem *text : scene.findAll(QStringLiteral("dictationVerdictText")))
            texts << text->property("text").toString();
        return texts;
    }
    QString errorShown() const
    {
        // Returns from the first match; the loop serves as a null check, and no match gives empty
        // text.
        for (QQuickItem *item : scene.findAll(QStringLiteral("errorStateMessage")))
            return item->property("text").toString();
        return {};
    }
    QStringList toasts() const
    {
        // Lists the toasts still queued since the last reset. A test that compares the whole list
        // needs a reset before the step it checks.
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts << request.message;
        return texts;
    }
    // Null unless the import page is shown. The tests dereference it directly, so they wait for
    // the page first.
    QQuickItem *field() const { return scene.find(QStringLiteral("dictationImportField")); }
    void shoot(const QString &name)
    {
        // The folder is a macro the build must define as a string literal, since QStringLiteral
        // accepts nothing else.
        scene.screenshotEverySize(QStringLiteral(MOVRA_DICTATION_SCREENSHOT_DIR), name,
                                  [] { movra::test::processPending(); });
    }

    QTemporaryDir dir;
    // Initialised from dir, so dir must stay declared above it.
    QString photo = dir.filePath(QStringLiteral("words.jpg"));
};

TEST_F(DictationPagesWindowTest, TheResultShowsEachVerdictCollectsAndConfirmGoesBackClearing)
{
    const auto words = unitWords(2);
    ASSERT_EQ(words.size(), 2u);
    const QString first = words[0].name.value_or(QString());
    const QString second = words[1].name.value_or(QString());
    // Status 1 is shown as 正确 and 0 as 错误. The two-argument arg() fills both places in one pass,
    // so a word that itself contained a place marker would not be expanded again.
    handOver(words, QStringLiteral(R"({"details":[{"standardWord":"%1","status":1},{"standardWord":"%2","status":0}]})")
                        .arg(first, second));
    auto *page = modelOf<DictationCheckResultPage>(
        open(QStringLiteral("/wordbook/select-result"), QStringLiteral("dictationCheckResultPage")));
    ASSERT_TRUE(page);
    // The page item can exist before its rows do, so the row count is awaited before the texts are
    // compared.
    ASSERT_TRUE(movra::test::runUntil([&] { return verdicts().size() == 2; }, 10'000));
    EXPECT_EQ(verdicts(), (QStringList{QStringLiteral("正确"), QStringLiteral("错误")}));
    EXPECT_EQ(scene.textOf(QStringLiteral("dictationCheckResultCount")), QStringLiteral("已完成2个单词听写"));
    shoot(QStringLiteral("dictation-result"));

    // A successful collect on this page changes the mark silently, unlike the star on the
    // dictation page, which announces it with a toast.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("dictationResultCollect0"), 0, [&] { return collectedShown(0); }));
    EXPECT_TRUE(toasts().isEmpty());
    // A refused collect keeps the mark and says why.
    rule(Json{{"path", "userCollectWordV2/addCollectWord"}, {"code", 500}, {"msg", "收藏失败"}, {"times", 1}});
    scene.tap(QStringLiteral("dictationResultCollect1"));
    // The toast is awaited first because the mark is false before the answer too; checked earlier,
    // it would prove nothing about the refusal.
    ASSERT_TRUE(movra::test::runUntil([&] { return toasts().contains(QStringLiteral("收藏失败")); }, 10'000));
    EXPECT_FALSE(collectedShown(1));

    // Leaving by back keeps the stored check, and the second opening below depends on that:
    // handOver is not called again. Confirm is the way out that removes both the words and the
    // reply.
    scene.tap(QStringLiteral("navBarBack"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("dictationCheckResultPage"), 10'000));
    EXPECT_TRUE(WordbookStudyStorage::dictationResultWords()) << "back keeps the hand-over";
    ASSERT_TRUE(open(QStringLiteral("/wordbook/select-result"), QStringLiteral("dictationCheckResultPage")));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("dictationCheckResultConfirm"), 10'000));
    scene.tap(QStringLiteral("dictationCheckResultConfirm"));
    ASSERT_TRUE(scene.waitGone(QStringLiteral("dictationCheckResultPage"), 10'000));
    EXPECT_EQ(router().currentUri(), QStringLiteral("/wordbook"));
    EXPECT_FALSE(WordbookStudyStorage::dictationResultWords());
    EXPECT_FALSE(WordbookStudyStorage::dictationResultOrc());
}

TEST_F(DictationPagesWindowTest, AMissingOrVerdictLessCheckShowsTheErrorViewWithRetry)
{
    const auto words = unitWords(1);
    // Two ways to have no verdict: nothing stored at all, and words stored with a reply that is
    // plain text instead of the details JSON. Both must end in the same error view.
    for (const std::optional<QString> &reply : {std::optional<QString>(), std::optional(QStringLiteral("很好"))}) {
        SCOPED_TRACE(reply.value_or(QStringLiteral("none")).toStdString());
        // Without this the first case could find a check left in storage and show a result instead
        // of the error.
        WordbookStudyStorage::clearDictationResult();
        if (reply)
            handOver(words, *reply);
        ASSERT_TRUE(open(QStringLiteral("/wordbook/select-result"), QStringLiteral("dictationCheckResultPage")));
        ASSERT_TRUE(movra::test::runUntil([&] { return errorShown() == QStringLiteral("暂无听写检查数据"); }, 10'000))
            << errorShown().toStdString();
        EXPECT_TRUE(scene.find(QStringLiteral("retryButton")));
        // One picture is enough, since both cases show the same message.
        if (!reply)
            shoot(QStringLiteral("dictation-result-error"));
        router().go(QStringLiteral("/wordbook"));
        // The old page must be gone before the next round; otherwise the lookup by name could find
        // it and pass without a new page.
        ASSERT_TRUE(scene.waitGone(QStringLiteral("dictationCheckResultPage"), 10'000));
    }
}

TEST_F(DictationPagesWindowTest, TypedWordsOpenTheirDictationInTheImportsPlace)
{
    const auto words = unitWords(1);
    ASSERT_EQ(words.size(), 1u);
    router().open(QStringLiteral("/wordbook/select-unit-add-words"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("dictationWordImportPage"), 10'000));
    scene.type(QStringLiteral("dictationImportField"), words[0].name.value_or(QString()));
    // Typed keys arrive as events, so the field is awaited before submitting; tapping early could
    // send half a word. A word without a name would never compare equal here.
    ASSERT_TRUE(movra::test::runUntil([&] { return field()->property("text").toString() == words[0].name; }));
    shoot(QStringLiteral("dictation-import-typed"));
    scene.tap(QStringLiteral("dictationImportSubmit"));
    ASSERT_TRUE(scene.waitFor(QStringLiteral("wordDictationPage"), 10'000));
    EXPECT_TRUE(scene.waitGone(QStringLiteral("dictationWordImportPage"), 10'000));
    // The id is stored as text. The dictation reads this list when it opens, because its address
    // carries navType=2.
    EXPECT_EQ(WordbookStudyStorage::checkedWordIds(), QStringList{QString::number(words[0].autoId.value_or(0))});
    EXPECT_TRUE(router().currentUri().contains(QStringLiteral("navType=2"))) << router().currentUri().toStdString();
    // Back leads to the page before the import.
    router().pop();
    // Popping once lands on /wordbook and not on the import page, which shows that the dictation
    // took the import's place instead of being laid on top of it.
    ASSERT_TRUE(scene.waitGone(QStringLiteral("wordDictationPage"), 10'000));
    EXPECT_EQ(router().currentUri(), QStringLiteral("/wordbook"));
}

TEST_F(DictationPagesWindowTest, TheServersAnswerDecidesWhatTheImportDoes)
{
    struct Case
    {
        const char *name;
        Json rule;
        std::optional<QStringList> stored; // none: the page stays
        QStringList toasts;
    };
    // An answer without wordsIdList still counts as success: the dictation opens and the stored
    // ids become empty. A refusal with an empty msg keeps the page without a toast, while HTTP
    // status 502 keeps it with 网络异常.
    const Case cases[] = {
        {"two ids", Json{{"path", "userSelfBookV2/userSelfListeningPractice"}, {"data", {{"wordsIdList", {12, 7}}}}},
         QStringList{QStringLiteral("12"), QStringLiteral("7")}, {}},
        {"no list", Json{{"path", "userSelfBookV2/userSelfListeningPractice"}, {"data", Json::object()}}, QStringList{},
         {}},
        {"refused quietly", Json{{"path", "userSelfBookV2/userSelfListeningPractice"}, {"code", 500}, {"msg", ""}},
         std::nullopt, {}},
        {"a failed request", Json{{"path", "userSelfBookV2/userSelfListeningPractice"}, {"status", 502}},
         std::nullopt, QStringList{QStringLiteral("网络异常")}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Toasts are compared as a whole list below, so one left from the previous case would
        // break the match.
        core::AppToast::resetForTests();
        // A marker from before the import: it must be replaced when the import succeeds, even by
        // an empty list, and must still be there when it fails.
        WordbookStudyStorage::setCheckedWordIds({QStringLiteral("99")});
        // Set before the page is opened, so that the tap on submit already meets the scripted
        // answer.
        rule(each.rule);
        // A successful case leaves the dictation open; going back to the base address gives each
        // case the same stack to open the import on.
        router().go(QStringLiteral("/wordbook"));
        router().open(QStringLiteral("/wordbook/select-unit-add-words"));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("dictationWordImportPage"), 10'000));
        auto *page = modelOf<DictationWordImportPage>(scene.find(QStringLiteral("dictationWordImportPage")));
        ASSERT_TRUE(page);
        field()->setProperty("text", QStringLiteral("apple\npear"));
        scene.tap(QStringLiteral("dictationImportSubmit"));
        if (each.stored) {
            ASSERT_TRUE(scene.waitFor(QStringLiteral("wordDictationPage"), 10'000));
            EXPECT_EQ(WordbookStudyStorage::checkedWordIds(), *each.stored);
        } else {
            // For the quiet refusal the toast list equals the expected empty one from the start,
            // so the submitting flag is what the wait hangs on. It must drop after a failure too,
            // or the button would stay blocked.
            ASSERT_TRUE(movra::test::runUntil([&] { return toasts() == each.toasts && !page->submitting(); }, 10'000))
                << toasts().join(u',').toStdString();
            // The typed words stay, so the pupil can submit again without retyping.
            EXPECT_EQ(field()->property("text").toString(), QStringLiteral("apple\npear"));
            EXPECT_EQ(WordbookStudyStorage::checkedWordIds(), QStringList{QStringLiteral("99")});
            EXPECT_TRUE(scene.find(QStringLiteral("dictationWordImportPage")));
        }
        // The cases script the same path, so each rule is removed before the next one is added.
        server->clearRules();
    }
}

TEST_F(DictationPagesWindowTest, APhotosWordsAreAppendedToTheField)
{
    // Text already in the field is followed by a line break and then the photo's words, as in
    // "apple\n…". An empty field must get the words without a leading break.
    for (const QString &before : {QStringLiteral("apple"), QString()}) {
        SCOPED_TRACE(before.toStdString());
        router().go(QStringLiteral("/wordbook"));
        router().open(QStringLiteral("/wordbook/select-unit-add-words"));
        ASSERT_TRUE(scene.waitFor(QStringLiteral("dictationWordImportPage"), 10'000));
        field()->setProperty("text", before);
        scene.tap(QStringLiteral("dictationPhotoImportCard"));
        ASSERT_TRUE(movra::test::runUntil([&] { return field()->property("text").toString() != before; }, 10'000));
        const QString text = field()->property("text").toString();
        EXPECT_FALSE(text.startsWith(u'\n'));
        if (!before.isEmpty()) {
            EXPECT_TRUE(text.startsWith(before + u'\n')) << text.toStdString();
        }
        // More than the old text plus one character: for "apple" at least 7 characters, so a lone
        // line break does not count as an import.
        EXPECT_GT(text.size(), before.size() + 1);
        // The cursor moves to the end, so further typing continues after the imported words.
        EXPECT_EQ(field()->property("cursorPosition").toInt(), text.size());
        // Polled, because the text may change a moment before the overlay is taken down.
        EXPECT_TRUE(movra::test::runUntil([] { return !shared::LoadingOverlay::instance().isVisible(); }));
        if (!before.isEmpty()) {
            shoot(QStringLiteral("dictation-import-photo"));
        }
    }
}

} // namespace
} // namespace movra::features::wordbook::word_dictation
