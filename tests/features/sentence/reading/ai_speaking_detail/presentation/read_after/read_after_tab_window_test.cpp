// The read-after tab in the scene book page against the in-process
// stand-in, logged in, the recorder replaced by a generated take: a card
// selected, a take evaluated (held while "评测中..." shows) with its badge and
// colours, a word tap with the dialog lit on the selected card only, "我的发音"
// playing the take, a failed evaluation keeping the badge; and the empty
// tab. Pictures of the selected card idle, recording, evaluating, scored,
// several badges and the empty tab go to the build folder's screenshots/.

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"
#include "features/sentence/reading/ai_speaking_detail/presentation/ai_speaking_detail_qml.h"
#include "features/sentence/reading/ai_speaking_detail/presentation/read_after/read_after_tab_model.h"

#include "tests/features/sentence/reading/ai_speaking_detail/presentation/providers/scene_scripted_api.h"
#include "tests/shared/widgets/recorder_test_tone.h"
#include "tests/support/await_task.h"
#include "tests/support/quick_scene.h"
#include "tests/support/test_support.h"
#include "tests/tools/api_stand_in/stand_in_fixture.h"

#include "shared/evaluation/voice_evaluation_gateway.h"
#include "shared/widgets/sentences/word_tap_handler.h"

#include "core/auth/auth_session.h"
#include "core/network/api/api_providers.h"
#include "core/theme/qml_theme.h"
#include "core/toast/app_toast.h"
#include "platform/router/router.h"
#include "router/app_router_provider.h"
#include "router/router_qml.h"
#include "vanto_audio/src/audio/audio_slot.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QProcess>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace movra::features::sentence::ai_speaking_detail {
namespace {

// The book name is percent-encoded UTF-8 because it travels in a route query. The autoId 9101
// comes back in the sentence ids that SeveralBadges computes.
const QString kReadAfterBook =
    QStringLiteral("/sentence/ai-speaking-detail?autoId=9101&sceneId=201&bookName=%E6%9C%BA%E5%9C%BA%E9%97%AE%E8%B7%AF");
// The request that fetches an evaluation's result; rules on this path hold it or make it fail.
const QString kResultPath = QStringLiteral("abilityEncryption/voiceEvaluationResultText");

// The stand-in's evaluation upload is plain loopback http.
class LoopbackSceneRepository final : public AiSpeakingDetailRepository
{
public:
    // The client is copied into the base and then moved into the gateway. Bases are initialised
    // before members, so the move comes last and the base still gets a valid pointer.
    explicit LoopbackSceneRepository(std::shared_ptr<platform::HttpClient> client)
        : AiSpeakingDetailRepository(client)
        , gateway_(std::move(client), nullptr, shared::OutsideAddressPolicy{.allowLoopback = true})
    {
    }
    // Replaces the evaluation alone, sending it through the gateway whose policy allows loopback;
    // the book's sentences still come through the base class.
    QCoro::Task<Data<shared::VoiceEvaluationBean>> evaluateSentenceAudio(QString path, QString sentence) override
    {
        return gateway_.evaluate(vanto_audio::VoiceEvaluationRequest::sentence(std::move(path), std::move(sentence)));
    }

private:
    shared::VoiceEvaluationGateway gateway_;
};

tools::StandInOptions readAfterStandInOptions()
{
    tools::StandInOptions options;
    options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
    return options;
}

// Runs the real page, router and repository against the in-process server. Tests tap items by
// object name, steer the server with rule(), and compare what the cards show with what the model
// holds. The recorder and the word dialog are replaced, so a test decides when a take ends and
// when the dialog closes.
class ReadAfterTabWindowTest : public movra::test::StandInTest
{
protected:
    ReadAfterTabWindowTest() : StandInTest(readAfterStandInOptions()) {}

    void SetUp() override
    {
        // The switch is static and outlives the test, so the earlier value is kept for TearDown to
        // put back.
        loopbackBefore = vanto_image::VantoImageCache::allowLoopbackHttp();
        vanto_image::VantoImageCache::setAllowLoopbackHttp(true);
        fake::knowScenePackage();
        core::AppToast::resetForTests();
        registerAiSpeakingDetailQml(scene.engine, app);
        router::registerAppRouterQml(scene.engine);
        core::QmlTheme::of(scene.engine)->reset(core::AppSkin::light, false);
        // Awaited before the router is shown, so pages are built with the session already in
        // place.
        movra::test::await(core::AuthSession::login(app, core::UserInfo{.nickName = QStringLiteral("Lily")},
                                                    QStringLiteral("sd-1001"), QStringLiteral("token-scene")));
        scene.resize(movra::test::kSceneWindowSizes[0].size);
        scene.window.show();
        router::showRouter(scene.engine, app.read(router::appRouterProvider), scene.window.contentItem(), false);
        scene.attachDialogLayer();
        scene.spinFrame();
        router().go(QStringLiteral("/wordbook"));
    }
    void TearDown() override
    {
        vanto_image::VantoImageCache::setAllowLoopbackHttp(loopbackBefore);
        core::AppPackageInfoService::setLoader({});
        core::AppToast::resetForTests();
    }
    platform::Router &router() { return *app.read(router::appRouterProvider); }
    // The read-after tab of the first book, its recorder replaced unless
    // asked: a start reports "recording", a stop delivers the generated take.
    ReadAfterTabModel *open(const QString &location = kReadAfterBook, bool replaceRecorder = true)
    {
        // Returns null when the page or the tab does not appear in time; callers check the result
        // before using it. The tab is reached by tapping, as the page opens on the reading tab.
        router().open(location);
        if (!scene.waitFor(QStringLiteral("sceneReadingTab"), 10'000)
            || !scene.tapUntil(QStringLiteral("tab1"), 0, [&] { return scene.find(QStringLiteral("sceneReadAfterTab")); }))
            return nullptr;
        QQuickItem *tab = scene.find(QStringLiteral("sceneReadAfterTab"));
        auto *model = qobject_cast<ReadAfterTabModel *>(tab->property("tabModel").value<QObject *>());
        if (!model || !replaceRecorder)
            return model;
        // The recorder is the one hook replaced here. Word taps still take the normal way to
        // wordTapHandlerProvider, which the container below overrides.
        model->setHooks({.toggleRecorder = [this, model]() -> QCoro::Task<void> {
            if (model->recording()) {
                model->recorderPhaseReported(QStringLiteral("stopping"));
                model->recorderPhaseReported(QStringLiteral("idle"));
                // Awaited inside the hook, so a caller that awaits toggleRecordFlow() also waits
                // for the evaluation to be answered.
                co_await model->submitFlow(QStringLiteral(MOVRA_RECORDING_FIXTURES_DIR "/spoken_banana.wav"));
            } else {
                model->recorderPhaseReported(QStringLiteral("recording"));
            }
        }});
        return model;
    }
    QStringList toasts() const
    {
        QStringList out;
        for (const auto &request : core::AppToast::pending())
            out << request.message;
        return out;
    }
    // The named item inside card `card`.
    QQuickItem *onCard(int card, const QString &name) const
    {
        // The cards repeat the same object names, so a match counts when this card is among its
        // parents. If the card does not exist, item is null, no parent equals it and the result is
        // null.
        QQuickItem *item = scene.find(QStringLiteral("readAfterCard") + QString::number(card));
        for (QQuickItem *candidate : scene.findAll(name))
            for (QQuickItem *up = candidate; up; up = up->parentItem())
                if (up == item)
                    return candidate;
        return nullptr;
    }
    // An item may exist on a card and still be hidden; this asks for both its presence and its
    // visibility.
    bool shownOnCard(int card, const QString &name) const
    {
        QQuickItem *item = onCard(card, name);
        return item && item->isVisible();
    }
    void shoot(const QString &name)
    {
        // Taking the pictures resizes the window, so pending events are processed between sizes to
        // let the layout settle.
        scene.screenshotEverySize(QStringLiteral(MOVRA_SCENE_SCREENSHOT_DIR), name, [] { movra::test::processPending(); });
    }

    bool loopbackBefore = false;
    QStringList lookedUp;
    // Keeps the replaced word dialog "open": the handler waits on it until a test calls
    // complete().
    vanto_audio::AudioSlot<void> dialogClosed;
    // The providers are built when first read, which is after the server has started, so the
    // client gets the address it really listens on.
    platform::Container app{{.overrides = {
                                 core::apiHttpClientProvider.overrideWith([this](platform::Ref &) {
                                     return makeClient(QString::fromStdString(server->baseUrl()));
                                 }),
                                 aiSpeakingDetailRepositoryProvider.overrideWith([](platform::Ref &ref) {
                                     // The cast gives the lambda the base pointer type that the
                                     // provider holds.
                                     return std::static_pointer_cast<AiSpeakingDetailRepository>(
                                         std::make_shared<LoopbackSceneRepository>(ref.watch(core::apiHttpClientProvider)));
                                 }),
                                 shared::wordTapHandlerProvider.overrideWithValue(shared::WordTapHandler::of(
                                     [this](QObject *, QString word) -> QCoro::Task<void> {
                                         lookedUp << word;
                                         // The coroutine waits on its own copy, and the test
                                         // completes the member; the two have to refer to the same
                                         // slot for the wait to end.
                                         auto closed = dialogClosed;
                                         co_await closed.wait();
                                     })),
                             }}};
    // Declared after the container and so destroyed before it: the QML items and their models go
    // while the providers they read still exist.
    movra::test::QuickScene scene;
};

TEST_F(ReadAfterTabWindowTest, SelectRecordEvaluateLookUpAndPlayMine)
{
    ReadAfterTabModel *model = open();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("readAfterCard1"), 10'000));
    EXPECT_TRUE(shownOnCard(0, QStringLiteral("readAfterRecordPanel"))) << "the first card is selected";
    EXPECT_FALSE(shownOnCard(1, QStringLiteral("readAfterRecordPanel")));
    shoot(QStringLiteral("scene-read-after-idle"));
    EXPECT_EQ(scene.find(QStringLiteral("sceneReadAfterTab"))->mapToScene(QPointF(0, 0)).x(), 0.0)
        << "the pictures' resizes keep the shown tab in view";

    ASSERT_TRUE(scene.tapUntil(QStringLiteral("readAfterCard1"), 0, [&] { return model->selectedIndex() == 1; }));
    // The record button's name is not tied to a card, so the test waits until card 1 shows it
    // before tapping by that name.
    ASSERT_TRUE(movra::test::runUntil([&] { return shownOnCard(1, QStringLiteral("readAfterRecordButton")); }, 5'000));

    // Set before the take is stopped, so the result request is sure to be caught. With "times" at
    // 1 the later evaluation in this test is not held.
    rule({{"path", kResultPath.toStdString()}, {"hold", "result"}, {"times", 1}});
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("readAfterRecordButton"), 0, [&] { return model->recording(); }));
    shoot(QStringLiteral("scene-read-after-recording"));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("readAfterRecordButton"), 0, [&] { return !model->recording(); }));
    // Once the server has the request waiting, the evaluating state cannot end before release(),
    // which leaves time for the checks and the pictures.
    ASSERT_TRUE(movra::test::runUntil([&] { return server->waitingAtHolds()["result"] > 0; }, 10'000));
    EXPECT_TRUE(shownOnCard(1, QStringLiteral("readAfterEvaluating")));
    EXPECT_EQ(onCard(1, QStringLiteral("readAfterRecordButton"))->property("recordState").toString(),
              QStringLiteral("identifying"));
    shoot(QStringLiteral("scene-read-after-evaluating"));
    server->release("result");

    // About a second of recording: 62, an orange badge.
    ASSERT_TRUE(movra::test::runUntil([&] { return shownOnCard(1, QStringLiteral("readAfterScoreBadge")); }, 10'000));
    EXPECT_EQ(onCard(1, QStringLiteral("readAfterScoreBadge"))->property("score").toInt(), 62);
    EXPECT_FALSE(shownOnCard(0, QStringLiteral("readAfterScoreBadge")));
    EXPECT_FALSE(shownOnCard(1, QStringLiteral("readAfterEvaluating")));
    // Kept for the end of the test, where the list must be unchanged after a failed evaluation.
    const QVariantList words = model->cards().at(1).toMap().value("words").toList();
    ASSERT_FALSE(words.isEmpty());
    EXPECT_FALSE(words.at(0).toMap().value("color").toString().isEmpty()) << "the evaluation's colours";
    shoot(QStringLiteral("scene-read-after-scored"));

    // A word of the selected card: lit while its dialog is open.
    ASSERT_NE(onCard(1, QStringLiteral("readAfterWord1_1")), nullptr);
    // The name holds the card and the word's index, so this is word 1 of card 1, the same 1 that
    // activeWordIndex() reports while the handler waits.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("readAfterWord1_1"), 0, [&] { return !lookedUp.isEmpty(); }));
    EXPECT_EQ(model->activeWordIndex(), 1);
    EXPECT_TRUE(onCard(1, QStringLiteral("readAfterWordMark")) != nullptr);
    // Other cards may have marks of their own, so the visible ones in the whole scene are counted.
    // A mark that followed the word index without regard to the selected card would bring the
    // count above 1.
    int lit = 0;
    for (QQuickItem *mark : scene.findAll(QStringLiteral("readAfterWordMark")))
        lit += mark->isVisible() ? 1 : 0;
    EXPECT_EQ(lit, 1) << "only the selected card lights its word";
    // Ends the handler's wait, as closing the dialog would; the model then puts the word index
    // back to -1.
    dialogClosed.complete();
    EXPECT_TRUE(movra::test::runUntil([&] { return model->activeWordIndex() == -1; }, 5'000));

    EXPECT_TRUE(scene.tapUntil(QStringLiteral("readAfterMineButton"), 0,
                               [&] { return model->voice().playback == vanto_audio::PronunciationPlayback::recording; }))
        << "the take plays";
    // With no toast so far, the failure text looked for below can come from the second evaluation
    // alone.
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join(QLatin1Char(',')).toStdString();

    // A failed evaluation keeps the badge and the colours.
    rule({{"path", kResultPath.toStdString()}, {"code", 500}, {"msg", "评测服务繁忙"}, {"times", 1}});
    // Two presses through the model, start and stop. The server answers the result request with
    // code 500, and its message follows the prefix "评分失败：" in the toast.
    movra::test::await(model->toggleRecordFlow());
    movra::test::await(model->toggleRecordFlow());
    EXPECT_TRUE(movra::test::runUntil([&] { return toasts().contains(QStringLiteral("评分失败：评测服务繁忙")); }, 10'000))
        << toasts().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(onCard(1, QStringLiteral("readAfterScoreBadge"))->property("score").toInt(), 62);
    // The whole word list is compared, so the colours of the first evaluation have to survive
    // along with the score 62.
    EXPECT_EQ(model->cards().at(1).toMap().value("words").toList(), words);
}

// The tab's own recorder on the test session's microphone (the null sink's
// monitor): a tone played into it is recorded, evaluated and scored.
TEST_F(ReadAfterTabWindowTest, ATakeFromTheMicrophoneIsScored)
{
    // Needs a sound server with a monitor to record from, so the test is skipped where the session
    // script has not set this variable.
    if (!qEnvironmentVariableIsSet("MOVRA_TEST_PULSEAUDIO"))
        GTEST_SKIP() << "no PulseAudio in this test session: run the tests through tools/run-tests-in-session.sh";
    QTemporaryDir dir;
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(movra::test::makeRecorderTestTone(tone, 1.5));
    // False keeps the tab's own recorder in place, so this test goes through real capture.
    ReadAfterTabModel *model = open(kReadAfterBook, false);
    ASSERT_NE(model, nullptr);
    // Recording starts before the player, so that the tone falls wholly inside the take.
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("readAfterRecordButton"), 0, [&] { return model->recording(); }));
    QProcess player;
    player.start(QStringLiteral("paplay"), {tone});
    // The wait keeps the event loop turning, which both the recorder and the process's state
    // changes depend on; the recording is stopped after paplay has exited.
    ASSERT_TRUE(movra::test::runUntil([&] { return player.state() == QProcess::NotRunning; }, 30'000));
    ASSERT_TRUE(scene.tapUntil(QStringLiteral("readAfterRecordButton"), 0, [&] { return !model->recording(); }));
    EXPECT_TRUE(movra::test::runUntil([&] { return shownOnCard(0, QStringLiteral("readAfterScoreBadge")); }, 20'000))
        << toasts().join(QLatin1Char(',')).toStdString();
    // The score depends on the captured sound, so no fixed number is expected: the model and the
    // badge just have to agree.
    EXPECT_EQ(model->cards().at(0).toMap().value("score").toInt(),
              onCard(0, QStringLiteral("readAfterScoreBadge"))->property("score").toInt());
}

TEST_F(ReadAfterTabWindowTest, SeveralBadges)
{
    ReadAfterTabModel *model = open();
    ASSERT_NE(model, nullptr);
    // Card 3 is the one left without a score, so it must exist before its missing badge can mean
    // anything.
    ASSERT_TRUE(scene.waitFor(QStringLiteral("readAfterCard3"), 10'000));
    const struct
    {
        int card;
        const char *score;
    } scores[] = {{0, "95"}, {1, "72"}, {2, "48"}};
    for (const auto &s : scores) {
        SCOPED_TRACE(s.card);
        shared::VoiceEvaluationBean bean;
        bean.score = QString::fromLatin1(s.score);
        // Saves straight into the controller, without a recording. The sentence id is the book's
        // id times ten plus the place counted from 1: card 0 is 91011 and card 2 is 91013.
        model->controller()->saveEvaluation(9101 * 10 + s.card + 1, QStringLiteral("/tmp/take.wav"), bean);
    }
    // A second pass, after the three scores are saved, so the badges are checked while they stand
    // side by side.
    for (const auto &s : scores)
        ASSERT_TRUE(movra::test::runUntil([&] { return shownOnCard(s.card, QStringLiteral("readAfterScoreBadge")); }, 5'000));
    EXPECT_FALSE(shownOnCard(3, QStringLiteral("readAfterScoreBadge")));
    shoot(QStringLiteral("scene-read-after-badges"));
}

TEST_F(ReadAfterTabWindowTest, ABookWithoutSentencesFadesInItsText)
{
    // Set before open(), because the sentence list is requested as the page loads. The reply is a
    // normal one with an empty array, not an error.
    rule({{"path", "scene/sceneBookSentenceList"}, {"data", {{"sceneBookSentenceList", platform::Json::array()}}}});
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(scene.waitFor(QStringLiteral("readAfterEmpty"), 10'000));
    // The text is found while it is still fading in; waiting for full opacity makes the pictures
    // show the finished state.
    EXPECT_TRUE(movra::test::runUntil([&] { return scene.find(QStringLiteral("readAfterEmpty"))->opacity() == 1.0; }, 5'000));
    shoot(QStringLiteral("scene-read-after-empty"));
}

} // namespace
} // namespace movra::features::sentence::ai_speaking_detail
