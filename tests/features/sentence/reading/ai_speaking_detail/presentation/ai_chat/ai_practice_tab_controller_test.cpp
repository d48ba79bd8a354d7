// The AI conversation tab's controller over a fake repository and a fake AI
// application: opening and priming, typed turns and their failures, two
// turns in flight, voice turns, translations and the voice downloads.

#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_controller.h"

#include "tests/features/sentence/reading/ai_speaking_detail/presentation/ai_chat/fake_ai_practice.h"

#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_loader.h"

#include "shared/ai/service_errors.h"
#include "shared/widgets/ai_chat_storage.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

using platform::Json;
using shared::ChatRole;

// Runs the real controller in a container whose repository, AI client and voice folder are
// replaced. A test calls open() first, acts through controller() and reads the result through
// shown(), contents() and toasts().
class AiPracticeTabControllerTest : public ::testing::Test
{
protected:
    AiPracticeTabControllerTest()
    {
        // The storage is shared by the whole process, so it is pointed at a file in this test's
        // own folder before a controller can read a session from it.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        core::AppToast::resetForTests();
    }
    ~AiPracticeTabControllerTest() override
    {
        // Toasts and storage outlive the fixture, so both are reset lest the next test find this
        // one's leftovers.
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
    }

    // The listener comes first and is kept in the fixture, because it is what holds the provider
    // alive; dropping it disposes the tab, which the last test relies on. Awaiting the future then
    // lets the scene load and the priming finish, so a failed load is thrown from here.
    AiPracticeTabState open(const QString &scene = QStringLiteral("7"))
    {
        subscription = container.listen(aiPracticeTabControllerProvider(scene), [](const auto &) {});
        return movra::test::await(container.readFuture(aiPracticeTabControllerProvider(scene)));
    }
    AiPracticeTabController &controller(const QString &scene = QStringLiteral("7"))
    {
        // Looked up on each use instead of being stored, so a test that invalidates the provider
        // does not go on with the earlier controller.
        return container.read(aiPracticeTabControllerProvider(scene).notifier());
    }
    // Needs a loaded state, so it is for use after open() has returned. It gives a snapshot: later
    // turns do not show in a state already taken.
    AiPracticeTabState shown(const QString &scene = QStringLiteral("7"))
    {
        return container.read(aiPracticeTabControllerProvider(scene)).value();
    }
    // Reading does not empty the queue. A test that compares the whole list therefore resets the
    // toasts before the step it checks.
    QStringList toasts() const
    {
        QStringList texts;
        for (const auto &request : core::AppToast::pending())
            texts.append(request.message);
        return texts;
    }
    std::vector<QString> contents()
    {
        std::vector<QString> texts;
        const AiPracticeTabState state = shown();
        for (const AiPracticeMessage &message : state.chatList)
            texts.push_back(message.content);
        return texts;
    }

    QTemporaryDir dir;
    QTemporaryDir voices;
    platform::FakeClock clock;
    // Declared after the clock it refers to and before the container, so the fake time is in place
    // for as long as the container lives.
    platform::ScopedClock scopedClock{clock};
    // Held by the test as well as by the container, so a test can change answers and read the
    // logged calls while the controller is using them.
    std::shared_ptr<fake::FakeSceneRepository> scenes = std::make_shared<fake::FakeSceneRepository>();
    std::shared_ptr<fake::FakeAiEndpoint> ai = std::make_shared<fake::FakeAiEndpoint>();
    platform::Container container{{.overrides = {aiSpeakingDetailRepositoryProvider.overrideWithValue(scenes),
                                                 shared::aiDirectClientProvider.overrideWithValue(fake::aiClientOver(ai)),
                                                 aiPracticeVoiceRootProvider.overrideWithValue(voices.path())}}};
    // Declared after the container so that it is released first.
    platform::Subscription<platform::AsyncValue<AiPracticeTabState>> subscription;
};

TEST_F(AiPracticeTabControllerTest, OpeningStartsANewSessionWithThePrologueAsThePupilsTurn)
{
    // Two sessions are stored to show the reach of the clean-up: opening scene 7 must drop its own
    // and leave that of scene 9 alone.
    AiPracticeTabLoader::addSessionId(7, QStringLiteral("stale"));
    AiPracticeTabLoader::addSessionId(9, QStringLiteral("kept"));
    const AiPracticeTabState state = open();

    ASSERT_EQ(state.chatList.size(), 1u);
    const AiPracticeMessage &opening = state.chatList[0];
    EXPECT_EQ(opening.role, ChatRole::assistant);
    EXPECT_EQ(opening.content, QStringLiteral("Hello! Ready to order?"));
    // The opening is shown in the pieces of the prologue list, whole sentences here, whereas a
    // reply's text is split into words and marks.
    EXPECT_EQ(opening.messageList, (QStringList{"Hello!", "Ready to order?"}));
    EXPECT_TRUE(opening.streamDone);
    EXPECT_EQ(state.sceneDetail->aliAppId, QStringLiteral("app-7"));

    // The one call is the priming. It sends the prologue in the user's role, although the bubble
    // checked above shows it as the assistant's.
    ASSERT_EQ(ai->calls.size(), 1u);
    EXPECT_EQ(ai->calls[0].address, QStringLiteral("https://ai.example/apps/chat"));
    EXPECT_EQ(ai->calls[0].authorization, QByteArray("Bearer bot-token"));
    EXPECT_EQ(ai->calls[0].body, Json::parse(R"({"input":{"messages":[{"role":"user","content":"Hello! Ready to order?"}]},)"
                                             R"("parameters":{},"debug":{}})"))
        << "the stale session was dropped first";
    // The detail has to come first, since the application id the token is asked for is read from
    // it.
    EXPECT_EQ(scenes->calls, (std::vector<QString>{"detail 7", "bot token app-7"}));
    // The id in the priming's reply is stored under the scene, and typed turns then send it along.
    EXPECT_EQ(AiPracticeTabLoader::getSessionIdBySceneId(7), QStringLiteral("s-1"));
    EXPECT_EQ(AiPracticeTabLoader::getSessionIdBySceneId(9), QStringLiteral("kept"));
}

TEST_F(AiPracticeTabControllerTest, OpeningFailuresAndAFailedPriming)
{
    // "7a" starts with a digit, so a lenient parse would quietly open scene 7. The whole text has
    // to be an integer, and the error names the argument at fault.
    subscription = container.listen(aiPracticeTabControllerProvider(QStringLiteral("7a")), [](const auto &) {});
    try {
        movra::test::await(container.readFuture(aiPracticeTabControllerProvider(QStringLiteral("7a"))));
        ADD_FAILURE() << "a scene id that is not an integer loads";
    } catch (const shared::ArgumentError &error) {
        EXPECT_EQ(error.name(), QStringLiteral("sceneId"));
    }
    // The id is checked before the repository is asked for anything.
    EXPECT_TRUE(scenes->calls.empty());

    // A detail that cannot be loaded fails the opening, unlike a failed priming below, because
    // without it there is no scene to show.
    scenes->detailFails = true;
    EXPECT_THROW(open(QStringLiteral("8")), core::ResponseError);

    // No prologue and a priming that fails: the conversation opens all the
    // same and the first turn carries the history.
    scenes->detailFails = false;
    scenes->detail.prologue.reset();
    scenes->detail.prologueList.reset();
    ai->answer = [](const fake::FakeAiEndpoint::Call &) -> QByteArray { throw std::runtime_error("offline"); };
    const AiPracticeTabState state = open();
    ASSERT_EQ(state.chatList.size(), 1u);
    EXPECT_TRUE(state.chatList[0].content.isEmpty());
    // With no prologue the priming is still sent, with an empty message list.
    EXPECT_EQ(ai->calls.back().body.at("input"), Json::parse(R"({"messages":[]})"));
    EXPECT_TRUE(toasts().isEmpty()) << "a failed priming shows nothing";

    scenes->detail.prologue = QStringLiteral("Hi!");
    ai->answer = [](const fake::FakeAiEndpoint::Call &call) -> QByteArray {
        // Tells the two calls apart by their length: the priming carries one message and is
        // refused, the first turn carries the prologue and the typed text, two in all, and is
        // answered.
        if (call.body.at("input").at("messages").size() == 1)
            throw std::runtime_error("priming refused");
        return R"({"output":{"text":"Nice."}})";
    };
    // Scene 7 is already loaded with the earlier, empty prologue, so it has to be thrown away for
    // the new one to be read.
    container.invalidate(aiPracticeTabControllerProvider(QStringLiteral("7")));
    open();
    movra::test::await(controller().sendText(QStringLiteral("Tea")));
    // With no session stored, the turn sends the chat so far instead of a prompt with a
    // session_id. The prologue goes in the assistant's role here, not in the user's as when
    // priming.
    EXPECT_EQ(ai->calls.back().body.at("input"),
              Json::parse(R"({"messages":[{"role":"assistant","content":"Hi!"},{"role":"user","content":"Tea"}]})"));
}

TEST_F(AiPracticeTabControllerTest, TypedTurns)
{
    open();
    movra::test::await(controller().sendText(QStringLiteral("   ")));
    EXPECT_EQ(shown().chatList.size(), 1u) << "blanks alone send nothing";
    // The one call is the priming from open(), so the blanks did not reach the application.
    EXPECT_EQ(ai->calls.size(), 1u);

    movra::test::await(controller().sendText(QStringLiteral("  tea  ")));
    ASSERT_EQ(shown().chatList.size(), 3u);
    const AiPracticeMessage typed = shown().chatList[1];
    EXPECT_EQ(typed.role, ChatRole::user);
    // Blanks decide whether a text is sent but are not cut from it: the bubble, its single token
    // and the prompt below keep the outer spaces.
    EXPECT_EQ(typed.content, QStringLiteral("  tea  "));
    EXPECT_EQ(typed.messageList, QStringList{QStringLiteral("  tea  ")});
    EXPECT_EQ(ai->calls.back().body.at("input"), Json::parse(R"({"prompt":"  tea  ","session_id":"s-1"})"));
    const AiPracticeMessage reply = shown().chatList[2];
    EXPECT_EQ(reply.role, ChatRole::assistant);
    EXPECT_EQ(reply.content, QStringLiteral("Sure. What would you like?"));
    EXPECT_EQ(reply.messageList, (QStringList{"Sure", ".", "What", "would", "you", "like", "?"}));
    EXPECT_TRUE(reply.streamDone);

    // Replies without text, transport failures and refused addresses.
    const struct
    {
        const char *name;
        QByteArray answer;
        QString address;
        QString shown;
        bool toast;
    } cases[] = {
        {"no text, a session id", R"({"output":{"sessionId":"s-2"}})", "https://ai.example/apps/chat",
         AiPracticeTabController::kNoAnswer, false},
        {"an empty text", R"({"output":{"text":""}})", "https://ai.example/apps/chat", AiPracticeTabController::kNoAnswer,
         false},
        {"not JSON", "<html>busy</html>", "https://ai.example/apps/chat", AiPracticeTabController::kSendFailed, true},
        {"a list", "[1]", "https://ai.example/apps/chat", AiPracticeTabController::kSendFailed, true},
        {"plain http", R"({"output":{"text":"x"}})", "http://ai.example/apps/chat", AiPracticeTabController::kSendFailed,
         true},
        {"no address", R"({"output":{"text":"x"}})", "", AiPracticeTabController::kSendFailed, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        ai->answer = [&c](const fake::FakeAiEndpoint::Call &) { return c.answer; };
        // The change works without reopening the tab, so the controller must ask for the token
        // again on each send and not keep the first address.
        scenes->botToken.dashscopeUrl = c.address;
        const std::size_t calls = ai->calls.size();
        movra::test::await(controller().sendText(QStringLiteral("More")));
        const AiPracticeMessage last = shown().chatList.back();
        EXPECT_EQ(last.content, c.shown);
        EXPECT_TRUE(last.streamDone);
        EXPECT_EQ(toasts(), c.toast ? QStringList{AiPracticeTabController::kSendFailed} : QStringList{});
        // The https cases add one call; the plain http address and the empty one add none.
        EXPECT_EQ(ai->calls.size(), calls + (c.address.startsWith(QStringLiteral("https")) ? 1 : 0))
            << "a refused address is never posted to";
        // The first case brings the id "s-2" but no text, and the stored id must still be the one
        // from the priming.
        EXPECT_EQ(AiPracticeTabLoader::getSessionIdBySceneId(7), QStringLiteral("s-1"))
            << "a reply without text stores no session";
    }
}

TEST_F(AiPracticeTabControllerTest, TwoSendsBeforeTheFirstReplyEachLandInTheirOwnBubble)
{
    open();
    // Set after open(), since a held priming would keep the opening from finishing. From here a
    // reply waits until release() is called with its call's index.
    ai->hold = true;
    ai->answer = [](const fake::FakeAiEndpoint::Call &call) {
        // The reply repeats the prompt, so a reply that lands in the wrong bubble can be seen from
        // its text.
        const std::string prompt = call.body.at("input").at("prompt").get<std::string>();
        return QByteArray::fromStdString(Json{{"output", {{"text", "Re " + prompt}, {"sessionId", "s-1"}}}}.dump());
    };
    auto first = controller().sendText(QStringLiteral("one"));
    auto second = controller().sendText(QStringLiteral("two"));
    // Three calls are the priming at index 0, "one" at 1 and "two" at 2. Both sends must be under
    // way before a reply is let out.
    ASSERT_TRUE(movra::test::runUntil([&] { return ai->calls.size() == 3; }));
    EXPECT_EQ(ai->calls[2].body.at("input").at("prompt"), "two");

    // The replies are released in reverse order. A controller that wrote into the last bubble, or
    // into the first open one, would mix them up; each turn has to find the bubble it added
    // itself.
    ai->release(2);
    movra::test::await(std::move(second));
    ai->release(1);
    movra::test::await(std::move(first));
    EXPECT_EQ(contents(), (std::vector<QString>{"Hello! Ready to order?", "one", "Re one", "two", "Re two"}));
    const AiPracticeTabState state = shown();
    for (const AiPracticeMessage &message : state.chatList)
        EXPECT_TRUE(message.streamDone) << "no dots left";
}

TEST_F(AiPracticeTabControllerTest, VoiceTurns)
{
    using Nls = shared::NlsAsrResult;
    // This status stands for an expired recognition token. The controller gets one further attempt
    // from it, and the cases show that this attempt is granted once per controller, not once per
    // turn.
    const Nls expired{Nls::kAuthFailed, {}};
    const Nls heard{Nls::kSuccess, QStringLiteral("one tea")};
    const struct
    {
        const char *name;
        // Answers are used up in order within a turn: {expired, heard} is a first attempt that
        // fails and a repeat that succeeds.
        std::vector<std::vector<Nls>> turns; // the recogniser's answers of each turn
        std::vector<QString> contents;       // the chat after the last turn
        QStringList toasts;
    } cases[] = {
        {"expired, then recognised", {{expired, heard}}, {"Hello! Ready to order?", "one tea.", "Sure. What would you like?"}, {}},
        {"a second expiry in the same controller fails",
         {{expired, heard}, {expired}},
         {"Hello! Ready to order?", "one tea.", "Sure. What would you like?"},
         {AiPracticeTabController::kRecognitionFailed}},
        {"another status is a recognition failure", {{Nls{40000000, {}}}}, {"Hello! Ready to order?"},
         {AiPracticeTabController::kRecognitionFailed}},
        {"an empty text is too short", {{Nls{Nls::kSuccess, {}}}}, {"Hello! Ready to order?"},
         {AiPracticeTabController::kTooShort}},
        {"the retry hears nothing", {{expired, Nls{Nls::kSuccess, {}}}}, {"Hello! Ready to order?"},
         {AiPracticeTabController::kTooShort}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::AppToast::resetForTests();
        // Gives each case a new controller, with an empty chat and its one repeat still unused;
        // otherwise the second case would begin with the repeat already spent by the first.
        container.invalidate(aiPracticeTabControllerProvider(QStringLiteral("7")));
        open();
        for (const auto &turn : c.turns) {
            // Replaces the queue instead of adding to it, so answers left over from the turn
            // before cannot be taken by this one.
            scenes->recognitions.assign(turn.begin(), turn.end());
            movra::test::await(controller().voiceToText(QStringLiteral("/rec/a.wav")));
        }
        // A turn that fails leaves no trace in the chat: its placeholder is gone and the toast is
        // what tells the user.
        EXPECT_EQ(contents(), c.contents);
        EXPECT_EQ(toasts(), c.toasts);
    }

    // The recognised text goes through the normalisation; its tokens are shown.
    container.invalidate(aiPracticeTabControllerProvider(QStringLiteral("7")));
    open();
    scenes->recognitions = {heard};
    movra::test::await(controller().voiceToText(QStringLiteral("/rec/b.wav")));
    // The recogniser heard "one tea"; the normalisation returned it with a full stop as a separate
    // token. The bubble shows the tokens, while the prompt below is the joined text "one tea.".
    EXPECT_EQ(shown().chatList[1].messageList, (QStringList{"one tea", "."}));
    EXPECT_EQ(ai->calls.back().body.at("input").at("prompt"), "one tea.");

    // A failed normalisation and the server's recognition.
    core::AppToast::resetForTests();
    // An empty result stands for a failed normalisation. The text was recognised, but the turn is
    // still given up as a recognition failure, and the chat stays at the three bubbles it had.
    scenes->normalise = [](const QString &) { return std::optional<shared::VoiceTranslateBean>(); };
    scenes->recognitions = {heard};
    movra::test::await(controller().voiceToText(QStringLiteral("/rec/c.wav")));
    EXPECT_EQ(shown().chatList.size(), 3u);
    EXPECT_EQ(toasts(), QStringList{AiPracticeTabController::kRecognitionFailed});

    // With "0" the recording is recognised by the server instead of on the client. The
    // normalisation still fails from the step above, so this turn could not succeed if the
    // server's text were sent through it.
    scenes->asrToken.asrClientSend = QStringLiteral("0");
    scenes->serverRecognition.message = QStringLiteral("Coffee, please.");
    movra::test::await(controller().voiceToText(QStringLiteral("/rec/d.wav")));
    // Position 3 follows the opening, the first voice turn and its reply; the failed turn in
    // between took no place.
    EXPECT_EQ(shown().chatList[3].content, QStringLiteral("Coffee, please."));
    // The token is fetched last, just before the prompt is posted, so a normalisation in this turn
    // would have been followed by it and must be ruled out by the fake failing, as set above.
    EXPECT_EQ(scenes->calls.back(), QStringLiteral("bot token app-7")) << "no normalisation of the server's text";

    movra::test::await(controller().voiceToText(QString()));
    // Five are the opening and two complete turns of two bubbles each.
    EXPECT_EQ(shown().chatList.size(), 5u) << "an empty path does nothing";
}

TEST_F(AiPracticeTabControllerTest, AVoicePlaceholderIsRemovedByItselfWhileATypedTurnGoesOn)
{
    open();
    ai->hold = true;
    // A successful status with an empty text is the "too short" case, which makes the controller
    // take its placeholder back.
    scenes->recognitions = {shared::NlsAsrResult{shared::NlsAsrResult::kSuccess, {}}};
    // The held reply leaves an unfinished bubble in the list, and the voice turn adds its
    // placeholder behind it while that bubble is still open.
    auto typed = controller().sendText(QStringLiteral("typed"));
    movra::test::await(controller().voiceToText(QStringLiteral("/rec/e.wav")));
    // Index 0 is the priming and 1 the typed turn; the voice turn never got as far as the
    // application.
    ai->release(1);
    movra::test::await(std::move(typed));
    EXPECT_EQ(contents(), (std::vector<QString>{"Hello! Ready to order?", "typed", "Sure. What would you like?"}))
        << "the empty recognition removed its own placeholder, not the reply's";
}

TEST_F(AiPracticeTabControllerTest, TranslationsAreFetchedOnceAndFailuresToasted)
{
    open();
    // The position is that of the bubble in the chat, so this translates the opening.
    movra::test::await(controller().toggleTranslate(0));
    EXPECT_TRUE(shown().chatList[0].translateShow);
    EXPECT_EQ(shown().chatList[0].translate, QStringLiteral("早上好"));
    const auto &call = ai->calls.back();
    // Translation goes to the general token's address with that token's model, not to the scene's
    // application, so it does not touch the conversation's session.
    EXPECT_EQ(call.address, QStringLiteral("https://ai.example/translate"));
    EXPECT_EQ(call.body, Json::parse(R"({"model":"model-t","input":{"messages":[)"
                                     R"({"role":"system","content":"你将收到一个英文句子,快速翻译成中文。"},)"
                                     R"({"role":"user","content":"Hello! Ready to order?"}]},)"
                                     R"("parameters":{"result_format":"message"}})"));
    const std::size_t calls = ai->calls.size();
    // The first toggle hides the translation and the second shows it again, both from the text
    // already stored in the bubble.
    movra::test::await(controller().toggleTranslate(0));
    movra::test::await(controller().toggleTranslate(0));
    EXPECT_TRUE(shown().chatList[0].translateShow);
    EXPECT_EQ(shown().chatList[0].translate, QStringLiteral("早上好"));
    EXPECT_EQ(ai->calls.size(), calls) << "a fetched translation is reused";

    // One answer is not JSON and the other is valid but has no choices; both must end in the same
    // toast.
    for (const QByteArray &answer : {QByteArray("oops"), QByteArray(R"({"output":{"choices":[]}})")}) {
        SCOPED_TRACE(answer.toStdString());
        core::AppToast::resetForTests();
        // Reopening clears the translation stored in the bubble, without which the toggle would
        // not ask the application again.
        container.invalidate(aiPracticeTabControllerProvider(QStringLiteral("7")));
        open();
        // Set after open() so that the priming still gets a proper answer and the bad one meets
        // the translation alone.
        ai->answer = [answer](const fake::FakeAiEndpoint::Call &) { return answer; };
        movra::test::await(controller().toggleTranslate(0));
        EXPECT_TRUE(shown().chatList[0].translateShow) << "the area stays open";
        EXPECT_TRUE(shown().chatList[0].translate.isEmpty());
        EXPECT_EQ(toasts(), QStringList{AiPracticeTabController::kTranslateFailed});
        // Puts back the default answer, taken from a new fake, because the next round's open()
        // primes again.
        ai->answer = fake::FakeAiEndpoint().answer;
    }
    // The chat has one bubble, so position 5 does not exist; the call must be ignored without an
    // error.
    movra::test::await(controller().toggleTranslate(5));
    EXPECT_EQ(shown().chatList.size(), 1u);
}

TEST_F(AiPracticeTabControllerTest, VoicesGoIntoAPrivateFolderThatGoesWithTheTab)
{
    open();
    const QString path = movra::test::await(controller().downloadVoice(QStringLiteral("Hello")));
    const QString folder = controller().voiceFolder();
    EXPECT_TRUE(path.startsWith(folder));
    EXPECT_TRUE(folder.startsWith(voices.path()));
    // Masks out the reading, writing and entering rights of others that are checked here and
    // expects none of them set, since the folder holds voices of a private conversation.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                 QFileDevice::WriteGroup | QFileDevice::ExeOther),
              QFileDevice::Permissions{});
    // On a folder the execute right is what lets its owner reach the files inside, so it has to
    // survive the tightening.
    EXPECT_TRUE(QFileInfo(folder).permissions().testFlag(QFileDevice::ExeOwner));
    controller().cacheAudioUrl(0, path);
    EXPECT_EQ(shown().chatList[0].audioUrl, path);
    // Position 3 is past the end of the chat. A download may finish for a bubble that is not
    // there, and storing its path must then do nothing.
    controller().cacheAudioUrl(3, path);

    // Dropping the one listener lets the container dispose of the controller, and the folder goes
    // with it. That may take a few turns of the event loop, hence the wait instead of a direct
    // check.
    subscription = {};
    ASSERT_TRUE(movra::test::runUntil([&] { return !QFileInfo::exists(folder); }));
    // Nothing of the tab may stay behind in the parent folder either.
    EXPECT_TRUE(QDir(voices.path() + QStringLiteral("/sentence_voice")).isEmpty());
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
