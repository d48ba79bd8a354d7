// The spelling page's flows without a window: its object over a scripted
// word list, the engine's fake player and the fake clock. Intros on
// arrival, after the drawer and after a tab change; box taps and typed
// letters; a right typed answer; the in-app keyboard's paths; the toasts.

#include "features/wordbook/spell_exercise/spell_exercise_page.h"
#include "features/wordbook/spell_exercise/spell_exercise_audio_session.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/learning_progress_service.h"
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"
#include "tests/features/wordbook/word_learning/presentation/voice/session_audio_fixture.h"
#include "tests/support/await_task.h"

#include "core/keyboard/keyboard_capabilities.h"
#include "core/keyboard/keyboard_input_session.h"
#include "core/keyboard/keyboard_mode_provider.h"
#include "core/keyboard/keyboard_text_controller.h"
#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/http/http_client.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "vanto_audio/src/scope/audio_scope_host.h"

#include <QQuickItem>
#include <QTemporaryDir>

namespace movra::features::wordbook::spell_exercise {
namespace {

using platform::Json;

// The expected clips repeat by hand the addresses spellPageWord builds from a name and a suffix,
// so a suffix changed there has to be changed here too.
const QString kAppleWhole = QStringLiteral("https://audio.example/apple-whole.mp3");
const QString kAppleEn = QStringLiteral("https://audio.example/apple-en.mp3");
const QString kTigerWhole = QStringLiteral("https://audio.example/tiger-whole.mp3");
const QString kPress = QStringLiteral("assets/mp3/press2.mp3");

// Used both for the served data and for the expectations, so a piece and its expected clip cannot
// drift apart.
QString spellPageSyllable(const char *piece) { return QStringLiteral("https://audio.example/%1.mp3").arg(piece); }

// Gives each word three different recordings: -us, -en and -whole. A test can therefore tell from
// the loaded address which one the page chose: -whole in the syllable mode, -en in the letter
// mode.
Json spellPageWord(qint64 id, const char *name, std::initializer_list<const char *> syllables)
{
    Json pieces = Json::array();
    for (const char *piece : syllables)
        pieces.push_back({{"wordsLetter", piece}, {"letterVoice", spellPageSyllable(piece).toStdString()}});
    const std::string audio = "https://audio.example/" + std::string(name);
    return {{"autoId", id},
            {"name", name},
            {"voice", audio + "-us.mp3"},
            {"voiceEn", audio + "-en.mp3"},
            {"letterEn", "ˈæpl"},
            {"enSyllableSplitData", {{"wordVoice", audio + "-whole.mp3"}, {"letterSplitDataList", pieces}}}};
}

// The word list; every other path answers an empty success.
class SpellPageApi : public platform::HttpInterceptor
{
public:
    // Builds the answer in place, so the real client and repository run without a server.
    QCoro::Task<std::optional<platform::HttpResponse>> onRequest(platform::HttpRequest &request) override
    {
        platform::HttpResponse response;
        response.request = request;
        response.statusCode = 200;
        response.data = Json{{"code", 200}, {"msg", "ok"}, {"data", nullptr}};
        // Paths that contain CollectWord or WrongWord keep the empty success above. Whatever else
        // is asked for gets the two words, so the choice of word source makes no difference here.
        if (!request.path.contains(QStringLiteral("CollectWord")) && !request.path.contains(QStringLiteral("WrongWord")))
            response.data = Json{{"code", 200},
                                 {"data",
                                  {{"wordsList", Json::array({spellPageWord(5, "apple", {"ap", "ple"}),
                                                              spellPageWord(6, "tiger", {"ti", "ger"})})}}}};
        co_return response;
    }
};

// Runs a real page object on a fake player. The inherited log records the player's calls, and
// heard counts the loads a test has already accounted for; the helpers below move heard on, so
// each expectation speaks of the next clip and a stray one shows up as a wrong address or in
// nothingMorePlays.
class SpellExercisePageTest : public wordbook::test::SessionAudioFixture
{
protected:
    SpellExercisePageTest()
    {
        // Storage and toasts are static, so both are put into a known state before a page exists.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        core::AppToast::resetForTests();
        client->addInterceptor(std::make_shared<SpellPageApi>());
        // The page is built on pageItem, which sits under the scope host that holds the fixture's
        // runtime, so this has to be done before open().
        scopeHost.setRuntime(runtime);
        pageItem.setParentItem(&scopeHost);
        params.wordsType = 1;
    }
    ~SpellExercisePageTest() override
    {
        // The page holds a bare pointer to the container, so it has to go first. The static
        // storage is reset only when neither is left to use it.
        page.reset();
        container.reset();
        // The override is static and one test turns it on. Without this line it would carry over
        // into the tests after it.
        core::KeyboardCapabilities::overrideCustomKeyboardSupported(std::nullopt);
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
    }

    // Opens the page; the first word's intro is heard to its end.
    SpellExercisePage &open()
    {
        // The repository and progress service are real ones over the scripted client. Fixing the
        // audio type to en makes the expected clip of the letter mode certain, whatever the stored
        // preference is.
        container = std::make_unique<platform::Container>(platform::ContainerOptions{
            .overrides = {wordBookRepositoryProvider.overrideWithValue(repository),
                          learningProgressServiceProvider.overrideWithValue(progress),
                          wordAudioTypeControllerProvider.overrideWithValue(WordAudioType::en),
                          core::keyboardModeProvider.overrideWithValue(
                              std::make_shared<core::KeyboardModeController>(QStringLiteral("custom")))}});
        page = std::make_unique<SpellExercisePage>(&pageItem);
        // Container and parameters must be set before componentComplete, which starts the page.
        // The QML engine makes that call for items it creates itself; this page is created in C++,
        // so the test makes it.
        page->setContainer(container.get());
        page->setParams(params);
        page->componentComplete();
        EXPECT_TRUE(movra::test::runUntil([&] { return page->body() == QLatin1String("content"); }));
        // Both intro clips are consumed here, so a test starts with nothing playing and heard
        // standing after them.
        EXPECT_TRUE(playsThrough(kAppleWhole)) << "the word";
        EXPECT_TRUE(playsThrough(spellPageSyllable("ap"))) << "then the cursor's split";
        return *page;
    }
    // Returns a copy, a snapshot of the moment. Call it again after each action instead of keeping
    // the result.
    SpellExerciseState state() const { return *page->shownState(); }
    // The page's next clip is loaded and asked to play; true when it is `source`.
    bool startsNext(const QString &source)
    {
        const bool started = movra::test::runUntil([&] {
            if (loads().size() <= heard)
                return false;
            qsizetype load = -1;
            // Finds the log position of load number heard, counted from 0. The && increases seen
            // only on load lines: with heard = 2 and a log of load, play, load, play, load, play,
            // the third load is at 4 and the play after it at 5.
            for (qsizetype i = 0, seen = 0; i < log->calls.size(); ++i) {
                if (log->calls[i].startsWith(QLatin1String("load ")) && seen++ == heard)
                    load = i;
            }
            // indexOf gives -1 when no play follows, which is not greater than load, so the wait
            // goes on.
            return log->calls.indexOf(QStringLiteral("play"), load) > load;
        });
        if (!started) {
            ADD_FAILURE() << "no clip started; expected " << source.toStdString();
            return false;
        }
        // heard moves on even when the address is wrong, so one unexpected clip does not shift
        // every later expectation.
        const QString next = loads().at(heard++);
        EXPECT_EQ(next, source);
        return next == source;
    }
    bool playsThrough(const QString &source)
    {
        if (!startsNext(source))
            return false;
        // Ends the fake clip, then runs the pending events so that whatever the page does at the
        // end of a clip has happened before the test continues.
        player()->finish();
        movra::test::processPending();
        return true;
    }
    // There is no window to show the toasts, so their texts are read from the pending queue.
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts << request.message;
        return texts;
    }

    QTemporaryDir dir;
    // client, repository and progress are initialised from one another in this order. Moving one
    // above what it uses would hand over an empty pointer.
    std::shared_ptr<platform::HttpClient> client = std::make_shared<platform::HttpClient>(
        platform::HttpClientOptions{.baseUrl = QUrl(QStringLiteral("https://api.example/"))});
    std::shared_ptr<WordBookRepository> repository = std::make_shared<WordBookRepository>(client);
    std::shared_ptr<LearningProgressService> progress = std::make_shared<LearningProgressService>(
        repository, QStringLiteral("sd-1"), [] { return std::optional<QString>(QStringLiteral("sd-1")); });
    // The in-app keys are chosen; the desktop has none unless a test says so
    // before opening.
    std::unique_ptr<platform::Container> container;
    vanto_audio::AudioScopeHost scopeHost;
    // setParentItem sets only the visual parent and does not pass ownership, so the item can be a
    // plain member. Being declared after scopeHost, it is destroyed before it.
    QQuickItem pageItem;
    router::SpellExerciseParams params;
    std::unique_ptr<SpellExercisePage> page;
};

TEST_F(SpellExercisePageTest, BoxTapsPlayTheirOwnSplitWhetherTheyMoveTheCursorOrTakeATileBack)
{
    open();
    page->tapBox(1);
    EXPECT_EQ(state().selectCursorIndex, 1);
    ASSERT_TRUE(playsThrough(spellPageSyllable("ple"))) << "an empty box";

    // A placed tile comes back and its box still sounds.
    const int ple = state().selectOptions[0].wordsLetter == QLatin1String("ple") ? 0 : 1;
    // The options are shuffled, so the tile was looked up by its letters. The cursor is on box 1
    // since the first tap, which is why the tile lands there and not in box 0.
    page->tapOption(ple);
    ASSERT_EQ(state().selectedList[1].selectValue, QStringLiteral("ple"));
    page->sounds()->stop();
    movra::test::processPending();
    // Clips loaded since the first tap are skipped, so the next expectation can be met only by the
    // tap on the filled box.
    heard = loads().size();
    page->tapBox(1);
    EXPECT_TRUE(state().selectedList[1].selectValue.isEmpty());
    ASSERT_TRUE(playsThrough(spellPageSyllable("ple"))) << "a filled box";

    // apple has boxes 0 and 1 only. An index past the end is ignored and makes no sound.
    page->tapBox(7);
    EXPECT_TRUE(nothingMorePlays()) << "no such box";
}

TEST_F(SpellExercisePageTest, TheDrawerReplaysTheSameWordAtOnceAndAnotherOnceThroughTheListener)
{
    open();
    // Word 0 is already the current one, so no change of the index can set off its intro. The
    // silence checked after each word shows that it is not started by two routes at once.
    page->selectWord(0);
    ASSERT_TRUE(playsThrough(kAppleWhole));
    ASSERT_TRUE(playsThrough(spellPageSyllable("ap")));
    EXPECT_TRUE(nothingMorePlays()) << "once";

    page->selectWord(1);
    EXPECT_EQ(state().currentIndex, 1);
    ASSERT_TRUE(playsThrough(kTigerWhole));
    ASSERT_TRUE(playsThrough(spellPageSyllable("ti")));
    EXPECT_TRUE(nothingMorePlays()) << "once";
}

TEST_F(SpellExercisePageTest, ATabChangeStopsTheSoundThenPlaysTheNewModesIntro)
{
    open();
    page->playCurrentWord();
    // startsNext leaves the clip running, unlike playsThrough, so the tab change has a sound to
    // stop.
    ASSERT_TRUE(startsNext(kAppleWhole));
    ASSERT_TRUE(page->playingWord());
    // 0 stands for no stop seen yet. Only the first stop is recorded, so later ones cannot
    // overwrite the mode that was current at that moment.
    int typeAtStop = 0;
    QObject::connect(page->sounds(), &SpellExerciseAudioSession::playingWordChanged, page.get(), [&](bool playing) {
        if (!playing && typeAtStop == 0)
            typeAtStop = state().showCurrentTypeId;
    });
    // Indexes 0, 1 and 2 are the syllable, phonics and letter modes.
    page->changeSubsection(2);
    EXPECT_EQ(typeAtStop, kSyllableTiles) << "stopped before the state changed";
    EXPECT_EQ(state().showCurrentTypeId, kTypedLetters);
    ASSERT_TRUE(playsThrough(kAppleEn)) << "letter mode plays the word alone";
    EXPECT_TRUE(nothingMorePlays());
}

TEST_F(SpellExercisePageTest, TypedLettersClickAndARightAnswerUnfocusesBeforeItsFeedback)
{
    open();
    page->changeSubsection(2);
    ASSERT_TRUE(playsThrough(kAppleEn));
    // apple is at index 0 and has id 5, the two numbers in the key.
    EXPECT_EQ(page->focusKey(), QStringLiteral("0:5")) << "the system keyboard's focus key";

    // systemInput gets the whole text of the field, not a single key. The step from ap to apple
    // adds three letters at once and still gives one click.
    for (const char *text : {"a", "ap", "apple"}) {
        page->systemInput(QString::fromLatin1(text));
        ASSERT_TRUE(playsThrough(kPress)) << text;
    }
    EXPECT_EQ(page->keyboardSession()->textController()->text(), QStringLiteral("apple"))
        << "the field follows the state";

    // Records how many clips had been loaded when the unfocus came. A count equal to heard means
    // no feedback clip had been loaded by then; -1 would mean that no unfocus came at all.
    qsizetype loadsAtUnfocus = -1;
    QObject::connect(page->keyboardSession()->focusNode(), &core::KeyboardFocusNode::unfocusRequested,
                     page.get(), [&] { loadsAtUnfocus = loads().size(); });
    page->confirmInput();
    // 1 is a right answer, 2 a wrong one.
    EXPECT_EQ(state().inputCorrectly, 1);
    EXPECT_EQ(loadsAtUnfocus, heard) << "unfocused before any feedback";
    ASSERT_TRUE(playsThrough(QStringLiteral("assets/mp3/success-1.mp3")));
    ASSERT_TRUE(playsThrough(kAppleEn));
}

TEST_F(SpellExercisePageTest, TheInAppKeysFillTheAnswerWithoutAPageSound)
{
    // Must come before open(), because the page takes the kind of keyboard from it while opening.
    core::KeyboardCapabilities::overrideCustomKeyboardSupported(true);
    open();
    ASSERT_TRUE(page->keyboardSession()->useCustomKeyboard());
    page->changeSubsection(2);
    ASSERT_TRUE(playsThrough(kAppleEn));
    EXPECT_TRUE(page->focusKey().isEmpty()) << "no system keyboard to ask for";

    page->focusLetterInput();
    EXPECT_TRUE(page->customKeyboardShow());
    // customInput gets one key at a time, and the empty string deletes the last letter: t, ti,
    // tix, ti.
    for (const char *key : {"t", "i", "x", ""})
        page->customInput(QString::fromLatin1(key));
    EXPECT_EQ(state().inputValue, QStringLiteral("ti"));
    EXPECT_TRUE(nothingMorePlays()) << "keys of the in-app keyboard play no page sound";

    page->confirmInput();
    EXPECT_EQ(state().inputCorrectly, 2);
    ASSERT_TRUE(playsThrough(QStringLiteral("assets/mp3/failure-1.mp3")));
}

TEST_F(SpellExercisePageTest, ToastsFollowTheCollectResultAndOnlyNewWrongWordsWithAutoAdd)
{
    open();
    // The same call collects and takes back: the first one adds the word, the second one removes
    // it.
    movra::test::await(page->collectNow());
    EXPECT_EQ(toasts(), QStringList{QString::fromUtf8(SpellExercisePage::kCollected)});
    movra::test::await(page->collectNow());
    EXPECT_EQ(toasts().last(), QString::fromUtf8(SpellExercisePage::kUncollected));

    for (const bool autoAdd : {false, true}) {
        SCOPED_TRACE(autoAdd ? "auto add on" : "auto add off");
        core::AppToast::resetForTests();
        page->setFormValue(QStringLiteral("wrong"), autoAdd);
        page->next();
        page->changeSubsection(2);
        page->systemInput(QStringLiteral("zz"));
        page->confirmInput();
        // Compares both ways with one line: the toast must be there with auto add on and must be
        // absent with it off.
        EXPECT_EQ(toasts().contains(QString::fromUtf8(SpellExercisePage::kWrongWordAdded)), autoAdd);
        page->confirmInput();
        page->systemInput(QStringLiteral("zzz"));
        // Cleared right before the second wrong answer is confirmed. Otherwise the toast of the
        // first answer would still be found and the check would fail with auto add on.
        core::AppToast::resetForTests();
        page->confirmInput();
        EXPECT_FALSE(toasts().contains(QString::fromUtf8(SpellExercisePage::kWrongWordAdded)))
            << "the same word again adds nothing new";
        // Goes back to the first word, so both passes begin from the same place.
        page->selectWord(0);
    }
}

} // namespace
} // namespace movra::features::wordbook::spell_exercise
