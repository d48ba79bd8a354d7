// The AI conversation tab's object without a window, on fake players: the
// opening message plays on the first data, each reply plays when it lands
// in its own bubble (two turns in flight too), a message played before
// plays its stored file again, and a new scene id stops the voice.

#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_model.h"

#include "tests/features/sentence/reading/ai_speaking_detail/presentation/ai_chat/fake_ai_practice.h"

#include "shared/chat_audio/chat_sentence_playback_session.h"

#include "core/storage/app_storage.h"
#include "core/toast/app_toast.h"
#include "platform/prefs/preferences_store.h"
#include "platform/state/container.h"
#include "tests/support/test_support.h"
#include "tests/vanto_audio/fake_player_runtime.h"
#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/audio_session.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

// The tab's model runs here with a container whose scene repository, AI client and voice folder
// are replaced, and with an audio session on fake players. Setting a scene id leads to the opening
// message, then to a voice request recorded by the fake repository, then to a load recorded in the
// players' log. The tests read those two records to tell a new download from a replay. The audio
// cache has nothing to offer on any lookup, so it cannot hide a load. Since the work is
// asynchronous, the tests wait for a state before they check it.
class ChatPassThroughCache final : public vanto_audio::AudioCache
{
public:
    QCoro::Task<std::optional<QString>> get(QString, bool) override { co_return std::nullopt; }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

class AiPracticeTabModelTest : public ::testing::Test
{
protected:
    // The order matters: storage and audio session exist before the model, and the model has its
    // container, hooks and scene id before componentComplete. That last call is made by hand
    // because no QML engine creates the object.
    AiPracticeTabModelTest()
    {
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        core::AppToast::resetForTests();
        runtime = vanto_audio::test::makeFakePlayerRuntime(std::make_shared<ChatPassThroughCache>(), log, players);
        session = runtime->session(&owner);
        model = std::make_unique<AiPracticeTabModel>();
        model->setContainer(&container);
        model->setHooks({.audioSession = [this] { return session; }, .showTips = [this] { ++tips; }});
        model->setSceneId(QStringLiteral("7"));
        model->componentComplete();
    }
    // The model goes first, while the session and container it works with are still alive. The
    // session is then disposed under the same address it was opened with.
    ~AiPracticeTabModelTest() override
    {
        model.reset();
        runtime->disposeSession(&owner);
        core::AppToast::resetForTests();
        core::AppStorage::resetForTests();
    }
    // The sentences whose voices were downloaded, in order.
    QStringList voices() const
    {
        QStringList spoken;
        // "voice " is six characters long, so a recorded "voice Re two" becomes "Re two".
        for (const QString &call : scenes->calls)
            if (call.startsWith(QStringLiteral("voice ")))
                spoken << call.mid(6);
        return spoken;
    }
    // A running total, so a test compares it with an earlier value rather than with a fixed
    // number.
    int loads() const { return int(log->calls.filter(QStringLiteral("load ")).size()); }
    // Rows count from 0: the opening is 0, the first turn takes 1 and 2, the second 3 and 4, with
    // the replies on the even rows.
    bool playing(int index) const { return model->playing() && model->playingIndex() == index; }

    QTemporaryDir dir;
    QTemporaryDir voiceRoot;
    std::shared_ptr<fake::FakeSceneRepository> scenes = std::make_shared<fake::FakeSceneRepository>();
    std::shared_ptr<fake::FakeAiEndpoint> ai = std::make_shared<fake::FakeAiEndpoint>();
    // Its initialiser reads the voice folder and both fakes, so they must stay declared above it.
    platform::Container container{{.overrides = {aiSpeakingDetailRepositoryProvider.overrideWithValue(scenes),
                                                 shared::aiDirectClientProvider.overrideWithValue(fake::aiClientOver(ai)),
                                                 aiPracticeVoiceRootProvider.overrideWithValue(voiceRoot.path())}}};
    std::shared_ptr<vanto_audio::test::FakeMediaPlayer::Log> log = std::make_shared<vanto_audio::test::FakeMediaPlayer::Log>();
    std::vector<vanto_audio::test::FakeMediaPlayer *> players;
    std::shared_ptr<vanto_audio::AudioRuntime> runtime;
    std::shared_ptr<vanto_audio::AudioSession> session;
    // Its value does not matter; its address identifies the owner of the audio session.
    int owner = 0;
    int tips = 0;
    std::unique_ptr<AiPracticeTabModel> model;
};

TEST_F(AiPracticeTabModelTest, TheOpeningAndEveryReplyPlayWhenTheyLand)
{
    ASSERT_TRUE(movra::test::runUntil([&] { return playing(0); }, 10'000));
    EXPECT_EQ(voices(), QStringList{QStringLiteral("Hello! Ready to order?")});
    EXPECT_EQ(model->avatar(), QStringLiteral("https://cdn.example/waiter.png"));

    // Answers are held back until release names a call, which lets both turns wait at once and
    // finish in reverse order.
    ai->hold = true;
    // Echoing the prompt shows which turn a reply belongs to: "two" comes back as "Re two".
    ai->answer = [](const fake::FakeAiEndpoint::Call &call) {
        const std::string prompt = call.body.at("input").at("prompt").get<std::string>();
        return QByteArray::fromStdString(platform::Json{{"output", {{"text", "Re " + prompt}}}}.dump());
    };
    model->send(QStringLiteral("one"));
    EXPECT_FALSE(model->playing()) << "sending stops the voice";
    model->send(QStringLiteral("two"));
    // Calls are numbered from 0 and one was made before the two turns, so "one" is call 1 and
    // "two" is call 2. The five rows are the opening plus a message and a reply for each turn.
    ASSERT_TRUE(movra::test::runUntil([&] { return ai->calls.size() == 3; }));
    EXPECT_EQ(model->rows()->count(), 5);

    // The later turn is answered first. Its text must land in row 4 and leave row 2 waiting for
    // the reply to "one".
    ai->release(2);
    ASSERT_TRUE(movra::test::runUntil([&] { return playing(4); }, 10'000)) << "the second reply, still not last but one";
    ai->release(1);
    ASSERT_TRUE(movra::test::runUntil([&] { return playing(2); }, 10'000)) << "the first reply in its own bubble";
    EXPECT_EQ(voices(), (QStringList{"Hello! Ready to order?", "Re two", "Re one"})) << "no pupil message is played";

    // Played before: its stored file again, no new download.
    const int loaded = loads();
    // A replay must add exactly one load to the players' log while the number of voice requests
    // stays at three.
    model->play(0);
    ASSERT_TRUE(movra::test::runUntil([&] { return playing(0) && loads() == loaded + 1; }, 10'000));
    EXPECT_EQ(voices().size(), 3);
    model->stop();
    EXPECT_FALSE(model->playing());

    model->showTips();
    EXPECT_EQ(tips, 1);
}

TEST_F(AiPracticeTabModelTest, ANewSceneStopsTheVoiceAndOpensItsOwnConversation)
{
    ASSERT_TRUE(movra::test::runUntil([&] { return playing(0); }, 10'000));
    // Changed before the scene id, so that the new scene's load finds the new opening.
    scenes->detail.prologue = QStringLiteral("Welcome to the hotel.");
    model->setSceneId(QStringLiteral("8"));
    EXPECT_FALSE(model->playing()) << "the old scene's voice stopped";
    // Both conversations open in row 0, so the index cannot tell them apart; the second voice
    // request shows that the new opening is the one playing.
    ASSERT_TRUE(movra::test::runUntil([&] { return playing(0) && voices().size() == 2; }, 10'000));
    EXPECT_EQ(voices().last(), QStringLiteral("Welcome to the hotel."));
    EXPECT_EQ(model->controller()->sceneId(), 8);
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
