// The AI conversation tab's rules: the request body, the stored sessions on
// the fake clock (their life, duplicates, damaged text) and the display
// tokens.

#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_loader.h"

#include "shared/widgets/ai_chat_storage.h"

#include "core/storage/app_storage.h"
#include "platform/async/clock.h"
#include "platform/prefs/preferences_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

using platform::Json;
using Loader = AiPracticeTabLoader;
using shared::ChatRole;

// Small histories built in memory go through the request builder, and the JSON that comes out is
// compared with literal expectations. The body takes one of two shapes: a list of messages while
// the scene has no usable session, or a prompt with a session id while it has one. The fixture
// backs the storage with a file in a temporary folder and puts a fake clock in place, so a session
// can be written, aged by hand and read back as raw text. The tests of the message list and of the
// tokens need no fixture, and the first of them clears the storage itself.
AiPracticeMessage message(qint64 id, ChatRole role, QString content, bool streamDone = true)
{
    AiPracticeMessage made;
    made.id = id;
    made.role = role;
    made.content = std::move(content);
    made.streamDone = streamDone;
    return made;
}

// Alternating partner and pupil messages "m1", "m2", ...
std::vector<AiPracticeMessage> conversation(int count)
{
    std::vector<AiPracticeMessage> messages;
    // The id equals the number in the text, so a test that passes message id 2 means "m2", a pupil
    // message.
    for (int i = 1; i <= count; ++i)
        messages.push_back(message(i, i % 2 ? ChatRole::assistant : ChatRole::user, QStringLiteral("m%1").arg(i)));
    return messages;
}

std::vector<std::string> sentContents(const Json &body)
{
    std::vector<std::string> contents;
    // A body in the prompt shape has no "messages" key, so at() throws and the test fails instead
    // of comparing an empty list.
    for (const Json &entry : body.at("input").at("messages"))
        contents.push_back(entry.at("content").get<std::string>());
    return contents;
}

class AiPracticeSessionTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for every test, so each one starts with an empty store in
    // its own folder.
    AiPracticeSessionTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
    }
    // The storage is reset in the destructor's body, which runs before the members go, so it is
    // let go while the folder still exists.
    ~AiPracticeSessionTest() override { core::AppStorage::resetForTests(); }

    // The raw text as it was saved, or nullopt once the key is gone. Tests use it to look at
    // entries that the loader itself would pass over.
    static std::optional<QString> stored() { return shared::AiChatStorage::sceneSession(); }

    QTemporaryDir dir;
    platform::FakeClock clock;
    // Holds on to the clock above, so it must be declared after it: it is then built later and
    // destroyed earlier.
    platform::ScopedClock scopedClock{clock};
};

TEST(AiPracticeSendParamsTest, HistoryWithoutAStoredSession)
{
    // Without the fixture, a store left by another test could still hold a session for scene 7 and
    // turn the body into the prompt shape.
    core::AppStorage::resetForTests();
    std::vector<AiPracticeMessage> withPlaceholder = conversation(10);
    withPlaceholder.push_back(message(11, ChatRole::assistant, QString(), false));
    std::vector<AiPracticeMessage> twelve = conversation(12);
    // Beyond eleven messages the first one and the last ten go out: of twelve, "m1" and "m3" to
    // "m12". In the placeholder case the last ten of eleven are "m2" to "m10" and the empty
    // message; with "m1" in front and the empty one skipped, ten are sent.
    const struct
    {
        const char *name;
        std::vector<AiPracticeMessage> messages;
        std::vector<std::string> sent;
    } cases[] = {
        {"ten are sent whole", conversation(10), {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10"}},
        {"eleven: the first and the last ten",
         conversation(11),
         {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "m11"}},
        {"twelve: the second is cut", twelve, {"m1", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "m11", "m12"}},
        {"a placeholder keeps its place among the last ten and is skipped",
         withPlaceholder,
         {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10"}},
        {"nothing", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Json body = Loader::makeSendParams(c.messages, 7);
        EXPECT_EQ(sentContents(body), c.sent);
        EXPECT_EQ(body.at("parameters"), Json::object());
        EXPECT_EQ(body.at("debug"), Json::object());
    }
    // Whole entries are compared here, so an extra field such as the message id would fail the
    // test.
    const Json roles = Loader::makeSendParams(conversation(2), 7).at("input").at("messages");
    EXPECT_EQ(roles, Json::parse(R"([{"role":"assistant","content":"m1"},{"role":"user","content":"m2"}])"));
}

TEST_F(AiPracticeSessionTest, AStoredSessionSendsThePromptAndLastsItsLife)
{
    Loader::addSessionId(7, QStringLiteral("s-7"));
    // The turn ends in "m4" from the pupil and an empty reply still being written. The prompt must
    // be the last pupil message, so the empty reply is passed over; an explicit id of 2 picks "m2"
    // instead.
    std::vector<AiPracticeMessage> turn = conversation(4);
    turn.push_back(message(5, ChatRole::assistant, QString(), false));
    EXPECT_EQ(Loader::makeSendParams(turn, 7),
              Json::parse(R"({"input":{"prompt":"m4","session_id":"s-7"},"parameters":{},"debug":{}})"));
    EXPECT_EQ(Loader::makeSendParams(turn, 7, 2).at("input").at("prompt"), "m2") << "the message the turn answers";
    // "m1" belongs to the partner, so there is no pupil message to send and the prompt is empty.
    EXPECT_EQ(Loader::makeSendParams(conversation(1), 7).at("input").at("prompt"), "");

    // The limit itself still counts as alive: at 3000 s the id is returned, one second later it is
    // not, and the request falls back to the message list.
    clock.advance(std::chrono::seconds(3000));
    EXPECT_EQ(Loader::getSessionIdBySceneId(7), QStringLiteral("s-7")) << "3000 s: still usable";
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(Loader::getSessionIdBySceneId(7), std::nullopt) << "3001 s: no longer";
    EXPECT_TRUE(Loader::makeSendParams(turn, 7).at("input").contains("messages"));

    Loader::addSessionId(7, QStringLiteral("s-8"));
    EXPECT_EQ(Loader::getSessionIdBySceneId(7), QStringLiteral("s-8")) << "a new id refreshes the entry";
    EXPECT_EQ(Loader::getSessionIdBySceneId(8), std::nullopt);
}

TEST_F(AiPracticeSessionTest, TheFirstEntryOfASceneDecides)
{
    const qint64 now = clock.epochMs();
    // One hour back in milliseconds, which is 3600 s and so past the 3000 s a session lives.
    const QString old = QString::number(now - 3'600'000);
    const QString fresh = QString::number(now);
    // Scene 7 appears twice, expired at index 1 and fresh at index 2, behind an entry of scene 9.
    // The lookup stops at the first match, so the fresh duplicate is not found.
    shared::AiChatStorage::setSceneSession(
        QStringLiteral(R"([{"sceneId":"9","sessionId":"other","timestamp":%2},)"
                       R"({"sceneId":"7","sessionId":"first","timestamp":%1},)"
                       R"({"sceneId":"7","sessionId":"second","timestamp":%2}])")
            .arg(old, fresh));
    EXPECT_EQ(Loader::getSessionIdBySceneId(7), std::nullopt) << "the expired first entry decides";

    // The renewal overwrites index 1 in place, so the list keeps its three entries and their
    // order, and the lookup now meets a fresh entry first.
    Loader::addSessionId(7, QStringLiteral("renewed"));
    const Json list = Json::parse(stored()->toStdString());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].at("sessionId"), "renewed");
    EXPECT_EQ(list[1].at("timestamp"), now);
    EXPECT_EQ(list[2].at("sessionId"), "second") << "the later duplicate is left alone";
    EXPECT_EQ(Loader::getSessionIdBySceneId(7), QStringLiteral("renewed"));

    Loader::removeSession(7);
    EXPECT_EQ(Json::parse(stored()->toStdString()),
              Json::parse(QStringLiteral(R"([{"sceneId":"9","sessionId":"other","timestamp":%1}])").arg(fresh).toStdString()))
        << "every entry of the scene goes, the others stay";
}

TEST_F(AiPracticeSessionTest, DamagedTextIsReadAsNothing)
{
    // The flag tells what removal leaves behind. Text that is not a JSON list at all loses its
    // key; a list stays stored, even when its entries are unusable. The entry without a session id
    // gets the current time, so its missing id is the one reason it yields nothing.
    const struct
    {
        const char *name;
        QString text;
        bool removeDropsKey;
    } cases[] = {
        {"not JSON", QStringLiteral("{broken"), true},
        {"an object", QStringLiteral(R"({"sceneId":"7"})"), true},
        {"a list with a text", QStringLiteral(R"(["7"])"), false},
        {"a numeric scene id", QStringLiteral(R"([{"sceneId":7,"sessionId":"n","timestamp":0}])"), false},
        {"a timestamp as text", QStringLiteral(R"([{"sceneId":"7","sessionId":"t","timestamp":"now"}])"), false},
        {"no timestamp counts as 0", QStringLiteral(R"([{"sceneId":"7","sessionId":"z"}])"), false},
        {"no session id", QStringLiteral(R"([{"sceneId":"7","timestamp":%1}])"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The current time is filled in just where the text has a place for it; QString::arg warns
        // when there is none.
        shared::AiChatStorage::setSceneSession(c.text.contains(QStringLiteral("%1")) ? c.text.arg(clock.epochMs()) : c.text);
        EXPECT_EQ(Loader::getSessionIdBySceneId(7), std::nullopt);
        Loader::removeSession(7);
        if (c.removeDropsKey)
            EXPECT_EQ(stored(), std::nullopt);
        else
            EXPECT_TRUE(stored().has_value());
    }

    // Saving over unreadable text must not fail: the old text is dropped and a list with the new
    // entry alone takes its place.
    shared::AiChatStorage::setSceneSession(QStringLiteral("{broken"));
    Loader::addSessionId(7, QStringLiteral("new"));
    EXPECT_EQ(Json::parse(stored()->toStdString()),
              Json::parse(QStringLiteral(R"([{"sceneId":"7","sessionId":"new","timestamp":%1}])")
                              .arg(clock.epochMs())
                              .toStdString()));
    EXPECT_EQ(Loader::getSessionIdBySceneId(7), QStringLiteral("new"));
}

TEST(AiPracticeSplitSentenceTest, Tokens)
{
    // A mark between letters or digits stays inside its token, as in "don't", "U.S.A" and "3.5",
    // while one at the end stands alone: "know." gives "know" and ".". Tags stay whole, and a
    // change between Chinese and English starts a new token without any blank.
    const struct
    {
        const char *name;
        QString text;
        QStringList tokens;
    } cases[] = {
        {"a contraction and a final period", QStringLiteral("I don't know."), {"I", "don't", "know", "."}},
        {"every mark alone", QStringLiteral("Wait, what?!"), {"Wait", ",", "what", "?", "!"}},
        {"inner hyphen and period, numbers", QStringLiteral("a well-known U.S.A 3.5 deal"),
         {"a", "well-known", "U.S.A", "3.5", "deal"}},
        {"tags", QStringLiteral("<b>Hello</b> there"), {"<b>", "Hello", "</b>", "there"}},
        {"a Chinese run", QStringLiteral("你好世界"), {"你好世界"}},
        {"English right beside Chinese", QStringLiteral("我love你们OK"), {"我", "love", "你们", "OK"}},
        {"Chinese punctuation", QStringLiteral("好的，谢谢。"), {"好的", "，", "谢谢", "。"}},
        {"blanks and other signs dropped", QStringLiteral("  hi   + = ~ "), {"hi"}},
        {"nothing", QString(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Loader::splitSentence(c.text), c.tokens);
    }
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
