/*
 * Drives MlKitHandwritingRecognition and the capability probe against the scripted host, with a
 * fake clock for the time limits. The tests count host calls as much as they check results,
 * because much of what is fixed here is when the host must not be asked: while a download is
 * running, once the model is ready, after dispose, or without platform support. Log lines are
 * collected through a sink. The sink and the support flag are process-wide, so the fixture puts
 * both back after a test.
 */
#include "platform/async/async.h"
#include "tests/support/await_task.h"
#include "tests/vanto_handwriting_keyboard/fake_handwriting_host.h"
#include "vanto_handwriting_keyboard/src/capabilities/handwriting_capabilities.h"
#include "vanto_handwriting_keyboard/src/logging/handwriting_log.h"
#include "vanto_handwriting_keyboard/src/recognition/ml_kit_handwriting_recognition.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace movra::handwriting {
namespace {

using platform::Millis;
using test::FakeHandwritingHost;

TEST(HandwritingNormalizeTest, LettersAndLookAlikeDigitsOnly)
{
    // Digits become the letters they resemble, letters become lower case and the rest is dropped:
    // H3LL0! gives hello, and 4 5 gives as. The é in café is dropped too, so only unaccented
    // letters stay. Text with nothing left gives no value rather than an empty string.
    const struct
    {
        QString text;
        std::optional<QString> expected;
    } cases[] = {
        {"Hello", "hello"}, {"he11o", "hello"}, {"H3LL0!", "hello"}, {"it's", "its"}, {"4 5", "as"},
        {"?!", std::nullopt}, {"", std::nullopt}, {"café", "caf"}, {"0123456789", "olzeasbtbg"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MlKitHandwritingRecognition::normalizeText(c.text), c.expected) << c.text.toStdString();
}

class HandwritingRecognitionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sink writes into this fixture's list, so it must be removed before the fixture goes
        // away.
        HandwritingLog::setSink([this](const QString &line) { log << line; });
    }
    void TearDown() override
    {
        HandwritingLog::setSink({});
        HandwritingCapabilities::setSupportedForTesting(false);
    }

    // Declared before the object that installs it and before the host, so it is destroyed after
    // both.
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    FakeHandwritingHost host;
    QStringList log;
};

TEST_F(HandwritingRecognitionTest, ConcurrentDownloadsShareOneHostCall)
{
    MlKitHandwritingRecognition recognition;
    host.scripts["downloadModel"] = [](const QVariantList &) {
        return FakeHandwritingHost::Answer{.kind = FakeHandwritingHost::Answer::hold};
    };
    // Both tasks run up to their wait as soon as they are created, so the single host call can be
    // counted before anything is awaited.
    auto first = recognition.downloadModel();
    auto second = recognition.downloadModel();
    EXPECT_EQ(host.callCount("downloadModel"), 1);
    // One release ends both tasks, since the second made no call of its own. The answer is false
    // so that the model does not count as ready afterwards.
    host.release("downloadModel", false);
    EXPECT_FALSE(movra::test::await(std::move(first)));
    EXPECT_FALSE(movra::test::await(std::move(second)));
    EXPECT_TRUE(log.contains("复用进行中的模型下载任务"));

    // After it ended a new call asks again; once ready, never.
    host.scripts["downloadModel"] = [](const QVariantList &) { return FakeHandwritingHost::value(true); };
    // The first call asks the host and brings the count to 2. The second call and the check after
    // it are answered from the remembered ready state.
    EXPECT_TRUE(movra::test::await(recognition.downloadModel()));
    EXPECT_TRUE(movra::test::await(recognition.downloadModel()));
    EXPECT_TRUE(movra::test::await(recognition.isModelDownloaded()));
    EXPECT_EQ(host.callCount("downloadModel"), 2);
    EXPECT_EQ(host.callCount("isModelDownloaded"), 0);
}

TEST_F(HandwritingRecognitionTest, ADownloadEndingAfterDisposeLeavesTheModelNotReady)
{
    MlKitHandwritingRecognition recognition;
    host.scripts["downloadModel"] = [](const QVariantList &) {
        return FakeHandwritingHost::Answer{.kind = FakeHandwritingHost::Answer::hold};
    };
    auto download = recognition.downloadModel();
    // Disposed while the download is still held; the second dispose must not close the recognizer
    // again.
    movra::test::await(recognition.dispose());
    movra::test::await(recognition.dispose());
    EXPECT_EQ(host.callCount("closeRecognizer"), 1);
    host.release("downloadModel", true);
    // The waiting caller still gets the host's true, but a disposed object does not take it as its
    // own state, and later questions get false without a host call.
    EXPECT_TRUE(movra::test::await(std::move(download)));
    EXPECT_FALSE(recognition.isModelReady());
    EXPECT_FALSE(movra::test::await(recognition.isModelDownloaded()));
    EXPECT_FALSE(movra::test::await(recognition.downloadModel()));
    EXPECT_EQ(host.callCount("isModelDownloaded"), 0);
}

TEST_F(HandwritingRecognitionTest, TimeLimitsRaiseToTheCaller)
{
    const struct
    {
        const char *method;
        Millis limit;
    } cases[] = {{"isModelDownloaded", Millis(10'000)}, {"downloadModel", Millis(120'000)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method);
        // A new object for each case, so a held call from one case cannot be shared by the next.
        MlKitHandwritingRecognition recognition;
        host.scripts[c.method] = [](const QVariantList &) {
            return FakeHandwritingHost::Answer{.kind = FakeHandwritingHost::Answer::hold};
        };
        auto task = std::string(c.method) == "downloadModel" ? recognition.downloadModel()
                                                              : recognition.isModelDownloaded();
        // The two steps, 9'999 ms and 1 ms for the check, bring the clock exactly to the limit.
        // The host never answers, so a longer limit would leave the task waiting.
        clock.advance(c.limit - Millis(1));
        clock.advance(Millis(1));
        EXPECT_THROW(movra::test::await(std::move(task)), platform::TimeoutError);
    }
}

TEST_F(HandwritingRecognitionTest, OnlyStrokesOfTwoPointsOrMoreAreSent)
{
    MlKitHandwritingRecognition recognition;
    // The host's default answer is true, so the model counts as present before anything is
    // recognized.
    EXPECT_TRUE(movra::test::await(recognition.isModelDownloaded()));
    host.scripts["recognize"] = [](const QVariantList &) {
        return FakeHandwritingHost::value(QVariantList{test::candidateRecord("1", 0.8), test::candidateRecord("l", 0.5),
                                                       test::candidateRecord("?", 0.1)});
    };
    // Two strokes of one point each: nothing remains to send, so the result is empty and the host
    // is not called.
    const HandwritingDrawing dots{{{1, 1, 1}}, {{2, 2, 2}}};
    EXPECT_TRUE(movra::test::await(recognition.recognizeCandidates(dots)).empty());
    EXPECT_EQ(host.callCount("recognize"), 0);

    const HandwritingDrawing mixed{{{1, 1, 1}}, {{2, 2, 2}, {3, 3, 3}, {4, 4, 4}}};
    const auto candidates = movra::test::await(recognition.recognizeCandidates(mixed));
    // Text is normalized on the way back: 1 becomes l, and ? has nothing left and is dropped. The
    // two equal texts both stay, in the host's order and with their own scores.
    EXPECT_EQ(candidates, (std::vector<HandwritingCandidate>{{"l", 0.8}, {"l", 0.5}}));
    ASSERT_EQ(host.callCount("recognize"), 1);
    // The single dot is left out, so one stroke of the two is sent.
    EXPECT_EQ(host.calls["recognize"][0][1].toList().size(), 1);
}

TEST_F(HandwritingRecognitionTest, WithoutSupportNothingAsksTheHost)
{
    // The host is registered and would answer true, so the zero counts below show that it was not
    // asked. Deleting still reports success, while a download reports false.
    EXPECT_TRUE(movra::test::await(MlKitHandwritingRecognition::deleteDownloadedModel()));
    movra::test::await(MlKitHandwritingRecognition::preloadModel());
    auto unsupported = createHandwritingRecognition();
    EXPECT_FALSE(movra::test::await(unsupported->downloadModel()));
    for (const char *method : FakeHandwritingHost::kMethods)
        EXPECT_EQ(host.callCount(method), 0) << method;
}

TEST_F(HandwritingRecognitionTest, PreloadDownloadsWhenMissingAndAlwaysCloses)
{
    HandwritingCapabilities::setSupportedForTesting(true);
    // The missing model makes preload start a download, which then fails. Preload must neither
    // raise that error nor skip closing the recognizer.
    host.scripts["isModelDownloaded"] = [](const QVariantList &) { return FakeHandwritingHost::value(false); };
    host.scripts["downloadModel"] = [](const QVariantList &) {
        return FakeHandwritingHost::Answer{.kind = FakeHandwritingHost::Answer::error, .errorFields = {"E", "x", {}}};
    };
    movra::test::await(MlKitHandwritingRecognition::preloadModel());
    EXPECT_EQ(host.callCount("downloadModel"), 1);
    EXPECT_EQ(host.callCount("closeRecognizer"), 1);
    EXPECT_TRUE(movra::test::await(MlKitHandwritingRecognition::deleteDownloadedModel()));
    // Deleting passes the default language tag, as no tag is given by the caller.
    EXPECT_EQ(host.calls["deleteModel"].front(), QVariantList{"en-US"});
}

TEST_F(HandwritingRecognitionTest, TheProbeReadsTheHostAndNeverRaises)
{
    movra::test::await(HandwritingCapabilities::initialize());
    EXPECT_TRUE(HandwritingCapabilities::isSupported());
    EXPECT_TRUE(log.contains("平台手写能力探测结果：supported=true"));
    // The second probe asks again and replaces the earlier true. A missing reply is an error at
    // the channel, and the probe turns it into not supported plus a log line.
    host.scripts["isSupported"] = [](const QVariantList &) {
        return FakeHandwritingHost::Answer{.kind = FakeHandwritingHost::Answer::noReply};
    };
    movra::test::await(HandwritingCapabilities::initialize());
    EXPECT_FALSE(HandwritingCapabilities::isSupported());
    EXPECT_TRUE(log.contains("当前平台未实现手写识别（OHOS 预留接口），手写入口将不可用"));
}

} // namespace
} // namespace movra::handwriting
