// The dictation page's flows without a window: its object over a scripted
// word list, the engine's fake player, the fake clock and a dialog
// presenter. Opening plays nothing; the completion dialog opens once per
// request and its actions; the settings open on a stopped session; the
// collect toasts; a sheet change of each kind.

#include "features/wordbook/word_dictation/presentation/pages/word_dictation_page.h"
#include "features/wordbook/word_dictation/presentation/widgets/dictation_complete_dialog.h"
#include "features/wordbook/word_dictation/data/dictation_ocr_service.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"
#include "features/wordbook/word_kit/presentation/widgets/walkman_settings_sheet.h"
#include "features/wordbook/select_textbook/select_textbook_page_hooks.h"

#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"
#include "tests/vanto_audio/fake_player_runtime.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "platform/http/http_client.h"
#include "platform/prefs/preferences_store.h"
#include "platform/router/router.h"
#include "platform/state/container.h"
#include "router/app_router_provider.h"
#include "shared/widgets/app_dialogs.h"
#include "shared/widgets/loading_overlay.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::word_dictation {
namespace {

using platform::Json;

// Two words; the collect calls succeed.
class DictationPageApi : public platform::HttpInterceptor
{
public:
    // Returns a full response from the request hook, so the word list and the collect calls need
    // no server. The path decides: one containing CollectWord gets a plain success with null data,
    // and every other path gets the two-word list, ids 5 and 6.
    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        response.data = Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}};
        if (!request.path.contains(QStringLiteral("CollectWord")))
            response.data = Json{
                {"code", 200},
                {"data",
                 {{"wordsList",
                   Json::array({{{"autoId", 5}, {"name", "apple"}, {"voiceEn", "https://cdn.example/apple.mp3"}},
                                {{"autoId", 6}, {"name", "pear"}, {"voiceEn", "https://cdn.example/pear.mp3"}}})}}}};
        co_return response;
    }
};

// The photo check's answer, scripted per case; it notes the overlay it ran under.
class ScriptedOcrService : public DictationOcrService
{
public:
    using DictationOcrService::DictationOcrService;
    // Must be set before recognize runs. An empty std::function would throw bad_function_call,
    // which would look like one more failed check.
    std::function<DictationOcrResult()> answer;
    QStringList askedWords;
    QString overlayStatus;

    // Notes the overlay from inside the call, the one moment a test cannot see from outside: a
    // hidden overlay is recorded as empty text. If answer throws, the task carries the exception
    // to the page that awaits it.
    QCoro::Task<DictationOcrResult> recognize(QString, QStringList wordNames) override
    {
        askedWords = wordNames;
        const shared::LoadingOverlay &overlay = shared::LoadingOverlay::instance();
        overlayStatus = overlay.isVisible() ? overlay.status() : QString();
        co_return answer();
    }
};

// One request to show a dialog, with the deferred that keeps it open. Resolving answer closes the
// dialog: a value is the action chosen, nullopt stands for leaving without one.
struct ShownDialog
{
    QUrl url;
    QVariantMap properties;
    shared::DialogOptions options;
    std::shared_ptr<movra::test::Deferred<std::optional<QVariant>>> answer;
};

// Stands in for everything around the page object: server, player, clock, photo picker and
// dialogs. The order of the members carries meaning: the clock comes before the scope that
// installs it, client and repository before the services built from them, and the container before
// the page that uses it.
class WordDictationPageTest : public ::testing::Test
{
protected:
    WordDictationPageTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        core::AppToast::resetForTests();
        client->addInterceptor(std::make_shared<DictationPageApi>());
        // The fake player writes its calls to log, which is how the tests learn what was loaded
        // without any sound.
        runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<wordbook::test::PassThroughWordCache>(), log, players);
        scopeHost.setRuntime(runtime);
        // The page's item hangs below the scope host that holds the fake runtime, so the page
        // finds its audio there as it would in the real item tree.
        pageItem.setParentItem(&scopeHost);
        shared::AppDialogs::setPresenterForTests(
            [this](QUrl url, QVariantMap properties, shared::DialogOptions options)
                -> QCoro::Task<std::optional<QVariant>> {
                // Shared between the record and the waiting coroutine, so the deferred stays valid
                // for both when the vector grows and moves its records.
                auto answer = std::make_shared<movra::test::Deferred<std::optional<QVariant>>>();
                dialogs.push_back({url, properties, options, answer});
                // Runs after the request is recorded but before the wait, so a test can look at
                // the page at the very moment a dialog opens.
                if (onDialog)
                    onDialog();
                co_return co_await answer->wait();
            });
    }
    ~WordDictationPageTest() override
    {
        // The page goes first because it works through the container. The presenter is cleared
        // afterwards, since its lambda holds a pointer to this fixture.
        page.reset();
        container.reset();
        shared::AppDialogs::setPresenterForTests({});
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
    }

    WordDictationPage &open()
    {
        // Built anew on each call, and the assignment destroys any earlier container at once. A
        // test that opens twice must therefore reset the page first, or the old page would be left
        // with a dead container.
        container = std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {wordBookRepositoryProvider.overrideWithValue(repository),
                          wordAudioTypeControllerProvider.overrideWithValue(WordAudioType::us),
                          dictationOcrServiceProvider.overrideWithValue(
                              std::static_pointer_cast<DictationOcrService>(ocr)),
                          selectTextbookPageHooksProvider.overrideWithValue(SelectTextbookPageHooks{
                              .pickPhoto = [this](QPointer<QObject>) -> QCoro::Task<std::optional<QString>> {
                                  co_return pickedPhoto;
                              }})}});
        // Follows the steps QML takes with a component: create, set the properties, then
        // componentComplete. Container and params must be in place before that last call.
        page = std::make_unique<WordDictationPage>(&pageItem);
        page->setContainer(container.get());
        page->setParams(params);
        page->setStaticResourceBaseUrl(QString());
        page->componentComplete();
        // Two waits, since the list being shown and the session having a current word are separate
        // steps; tests may read playback() as soon as this returns.
        EXPECT_TRUE(movra::test::runUntil([&] { return page->body() == QLatin1String("content"); }));
        EXPECT_TRUE(movra::test::runUntil([&] { return page->playback().value(QStringLiteral("hasWord")).toBool(); }));
        return *page;
    }
    QVariant shown(const char *key) const { return page->playback().value(QString::fromLatin1(key)); }
    QStringList loads() const
    {
        QStringList sources;
        for (const QString &call : log->calls) {
            if (call.startsWith(QLatin1String("load ")))
                sources << call.mid(5).section(QLatin1Char(' '), 0, 0).section(QLatin1Char('/'), -1);
        }
        return sources;
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts << request.message;
        return texts;
    }
    bool dialogAsked(std::size_t count) const
    {
        return movra::test::runUntil([&] { return dialogs.size() >= count; });
    }
    void answer(std::size_t index, std::optional<QVariant> value)
    {
        // at() throws for a dialog that was never shown. Pending work is run afterwards so that
        // the page has resumed with the answer and callers can check the outcome at once.
        dialogs.at(index).answer->resolve(std::move(value));
        movra::test::processPending();
    }
    bool dialogWanted() const { return page->shownState()->showCompleteDialog; }

    QTemporaryDir dir;
    platform::FakeClock clock;
    // Installs the fake clock for the fixture's lifetime. It refers to clock, which must therefore
    // be declared before it.
    platform::ScopedClock useClock{clock};
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(client);
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log =
        std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    vanto_audio::AudioRuntime::Ptr runtime;
    vanto_audio::AudioScopeHost scopeHost;
    // setParentItem sets the visual parent and gives no ownership. Declared after scopeHost, this
    // item is destroyed before it.
    QQuickItem pageItem;
    std::vector<ShownDialog> dialogs;
    std::function<void()> onDialog;
    std::shared_ptr<ScriptedOcrService> ocr = std::make_shared<ScriptedOcrService>(repository, client);
    std::optional<QString> pickedPhoto = QStringLiteral("/tmp/sheet.jpg");
    std::unique_ptr<platform::Container> container;
    router::WordDictationParams params;
    std::unique_ptr<WordDictationPage> page;
};

TEST_F(WordDictationPageTest, OpensAtTheStartWordWithThePronunciationTypeAndPlaysNothing)
{
    open();
    EXPECT_EQ(shown("currentIndex").toInt(), 0);
    EXPECT_EQ(shown("wordName").toString(), QStringLiteral("apple"));
    EXPECT_EQ(shown("phase").toString(), QStringLiteral("idle"));
    EXPECT_EQ(page->view().value(QStringLiteral("total")).toInt(), 2);
    EXPECT_EQ(page->session()->audioType(), WordAudioType::us) << "delivered at once";
    // Runs queued work first, so that a playback started late by the opening would still show up
    // in the log.
    movra::test::processPending();
    EXPECT_TRUE(loads().isEmpty());
}

TEST_F(WordDictationPageTest, TheStarTogglesWithItsToastAndShowsTheMarkAtOnce)
{
    open();
    // Held without waiting, so that the next check sees the state while the request may still be
    // open: the mark changes first and the answer comes later.
    auto collecting = page->collectNow();
    EXPECT_TRUE(shown("collected").toBool()) << "before the answer";
    movra::test::await(std::move(collecting));
    EXPECT_EQ(toasts(), QStringList{QStringLiteral("已收藏")});
    movra::test::await(page->collectNow());
    EXPECT_FALSE(shown("collected").toBool());
    // Both toasts are still queued at this point, so the last one is compared.
    EXPECT_EQ(toasts().last(), QStringLiteral("取消收藏"));
}

// The last manual step asks for the dialog; each way out of it.
TEST_F(WordDictationPageTest, TheCompletionDialogOpensOncePerRequestAndItsActionsRun)
{
    struct Case
    {
        const char *name;
        std::optional<QVariant> answer;
        bool replays;
    };
    // The close button and the back key must end alike, at the last word with nothing played;
    // replay starts again from the first.
    const Case cases[] = {
        {"close button", QVariant(QStringLiteral("close")), false},
        {"back key", std::nullopt, false},
        {"replay", QVariant(QStringLiteral("replay")), true},
    };
    // Saved before open(), because the page takes its settings when it loads. With automatic off,
    // the steps from word to word are left to next().
    WordDictationLoader::saveForm({.syllable = false, .automatic = false, .interval = 5, .times = 1});
    open();
    // The dialogs are not cleared between cases, so this is both the number seen so far and the
    // index of the next one.
    std::size_t shownSoFar = 0;
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Index 1 is the last of the two words, so next() has nowhere to go and asks for the
        // completion dialog. Selecting it again gives every case the same start, wherever the one
        // before ended.
        page->selectWord(1);
        ASSERT_TRUE(movra::test::runUntil([&] { return shown("currentIndex").toInt() == 1; }));
        page->next();
        ASSERT_TRUE(dialogAsked(shownSoFar + 1));
        // A reference into the vector, valid only until another dialog is added.
        const ShownDialog &dialog = dialogs.back();
        EXPECT_EQ(dialog.url, DictationCompleteDialog::viewUrl());
        // A tap beside the dialog must not close it, which leaves its buttons and the back key.
        EXPECT_FALSE(dialog.options.barrierDismissible);
        EXPECT_TRUE(dialogWanted());
        EXPECT_EQ(shown("phase").toString(), QStringLiteral("idle"));
        // Counted before the answer, so that a later load can be told from those already in the
        // log.
        const int before = static_cast<int>(loads().size());

        answer(shownSoFar, each.answer);
        ++shownSoFar;
        // The request has to be withdrawn after every kind of answer; left standing, it would ask
        // for the same dialog again.
        EXPECT_FALSE(dialogWanted());
        if (each.replays) {
            ASSERT_TRUE(movra::test::runUntil([&] { return loads().size() > before; }));
            EXPECT_EQ(loads().last(), QStringLiteral("apple.mp3")) << "from the first word";
            EXPECT_EQ(shown("currentIndex").toInt(), 0);
            page->stop();
        } else {
            EXPECT_EQ(shown("currentIndex").toInt(), 1) << "stays at the last word";
        }
        // Gives a second opening for the same request the chance to happen before the dialogs are
        // counted.
        movra::test::processPending();
        EXPECT_EQ(dialogs.size(), shownSoFar) << "once";
    }
}

TEST_F(WordDictationPageTest, SettingsOpenOnAStoppedSessionAndTheirChangesAreKept)
{
    open();
    page->play();
    ASSERT_TRUE(movra::test::runUntil([&] { return !loads().isEmpty() && shown("playing").toBool(); }));
    // Starts as true, so a false afterwards can only have been written by the callback at the
    // moment the sheet was asked for.
    bool playingAtOpen = true;
    onDialog = [&] { playingAtOpen = shown("playing").toBool(); };
    page->showSettings();
    ASSERT_TRUE(dialogAsked(1));
    EXPECT_FALSE(playingAtOpen);
    // The frame is the walkman's settings sheet; the dictation supplies its own content through
    // contentUrl.
    EXPECT_EQ(dialogs[0].url, WalkmanSettingsSheet::viewUrl());
    EXPECT_TRUE(dialogs[0].properties.value(QStringLiteral("contentUrl")).toUrl().toString().endsWith(
        QStringLiteral("DictationSettingsContent.qml")));

    // Changed while the sheet is still open. Form, view and stored setting are all checked before
    // it is answered, so a change is saved at once and not on closing.
    page->setFormValue(QStringLiteral("times"), 3);
    page->setFormValue(QStringLiteral("automatic"), false);
    EXPECT_EQ(page->form().value(QStringLiteral("times")).toInt(), 3);
    EXPECT_FALSE(page->view().value(QStringLiteral("automatic")).toBool());
    EXPECT_EQ(WordDictationLoader::loadForm(), (DictationForm{.syllable = false, .automatic = false, .interval = 5,
                                                              .times = 3}));
    // Lets the coroutine waiting on the sheet finish while the page still exists.
    answer(0, std::nullopt);
}

// Each outcome of the photo check: where the page goes, what is toasted,
// whether the dialog is removed; the overlay shows only while it runs.
TEST_F(WordDictationPageTest, ThePhotoCheckOpensTheResultOnlyForABotReadingAndToastsTheRest)
{
    struct Case
    {
        const char *name;
        std::optional<QString> photo;
        std::function<DictationOcrResult()> answer;
        bool opensResult;
        QString toast;
    };
    // The first two rows differ only in status, the number 1 against the text "1": a reply the
    // result page could not read is stopped here with a toast. An uploaded photo toasts its own
    // text and a DictationOcrException its message, while another exception shows the general text
    // and not its "socket". Without a photo nothing is said.
    const Case cases[] = {
        {"read by the bot", QStringLiteral("/tmp/sheet.jpg"),
         [] {
             return DictationOcrResult{.clientRecognized = true,
                                       .text = QStringLiteral(R"({"details":[{"standardWord":"pear","status":1}]})")};
         },
         true, {}},
        {"read by the bot in a form the result page refuses", QStringLiteral("/tmp/sheet.jpg"),
         [] {
             return DictationOcrResult{.clientRecognized = true,
                                       .text = QStringLiteral(R"({"details":[{"standardWord":"pear","status":"1"}]})")};
         },
         false, QStringLiteral("识别失败，请重试")},
        {"uploaded instead", QStringLiteral("/tmp/sheet.jpg"),
         [] { return DictationOcrResult{.clientRecognized = false, .text = QStringLiteral("已上传")}; }, false,
         QStringLiteral("已上传")},
        {"the bot could not read it", QStringLiteral("/tmp/sheet.jpg"),
         []() -> DictationOcrResult { throw DictationOcrException(QStringLiteral("无法直接访问该图片")); }, false,
         QStringLiteral("无法直接访问该图片")},
        {"any other failure", QStringLiteral("/tmp/sheet.jpg"),
         []() -> DictationOcrResult { throw std::runtime_error("socket"); }, false, QStringLiteral("识别失败，请重试")},
        {"no photo", std::nullopt, [] { return DictationOcrResult{.clientRecognized = true}; }, false, {}},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        core::AppToast::resetForTests();
        pickedPhoto = each.photo;
        ocr->answer = each.answer;
        // Emptied for each case, so a status noted in an earlier round cannot satisfy the check
        // below.
        ocr->overlayStatus.clear();
        open();
        platform::Router &router = *container->read(router::appRouterProvider);
        // Gives the router a known address, so that ending at the result page can only come from
        // the check.
        router.go(QStringLiteral("/wordbook"));
        int removed = 0;
        // The callback stands for removing the dialog the check was started from: called once when
        // the result opens, not at all otherwise.
        movra::test::await(page->startPhotoCheck([&removed] { ++removed; }));
        movra::test::processPending();
        // Must hold for the throwing cases as well, or the pupil would be left behind a blocking
        // overlay.
        EXPECT_FALSE(shared::LoadingOverlay::instance().isVisible());
        // Without a photo the service has nothing to recognise, and askedWords would still hold
        // the words of the round before.
        if (each.photo) {
            EXPECT_EQ(ocr->overlayStatus, QStringLiteral("正在识别中"));
            EXPECT_EQ(ocr->askedWords, (QStringList{QStringLiteral("apple"), QStringLiteral("pear")}));
        }
        EXPECT_EQ(removed, each.opensResult ? 1 : 0);
        EXPECT_EQ(router.currentUri() == QLatin1String("/wordbook/select-result"), each.opensResult)
            << router.currentUri().toStdString();
        EXPECT_EQ(toasts(), each.toast.isEmpty() ? QStringList() : QStringList{each.toast});
        // Page before container, as in the destructor: the next open() replaces the container
        // first, which must not happen under a live page.
        page.reset();
        container.reset();
    }
}

TEST(DictationFormWith, ReplacesOneFieldOfItsKind)
{
    // Equals the defaults, so each expected form names just the field that changed.
    const DictationForm base;
    struct Case
    {
        const char *key;
        QVariant value;
        std::optional<DictationForm> expected;
    };
    // Values are checked by kind, not converted freely. A whole double such as 4.0 is taken for
    // times, although the stored text refuses 5.0, but 1 is not taken for a bool nor "x" for a
    // number. A wrong kind or an unknown key gives nullopt, so the caller can tell a refusal from
    // an unchanged form.
    const Case cases[] = {
        {"syllable", true, DictationForm{.syllable = true}},
        {"automatic", false, DictationForm{.automatic = false}},
        {"interval", 61, DictationForm{.interval = 61}},
        {"times", 0.0 + 4, DictationForm{.times = 4}},
        {"automatic", 1, std::nullopt},
        {"times", QStringLiteral("x"), std::nullopt},
        {"speed", 2, std::nullopt},
    };
    for (const Case &each : cases)
        EXPECT_EQ(dictationFormWith(base, QString::fromLatin1(each.key), each.value), each.expected)
            << each.key << " " << each.value.toString().toStdString();
}

} // namespace
} // namespace movra::features::wordbook::word_dictation
