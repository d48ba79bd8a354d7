/*
 * Checks the two layers between the recognition code and the host: the message codec alone, then
 * the channel that sends calls through it. The codec tests compare bytes and decoded values
 * without a messenger. The channel tests run the same six calls first with no host and then
 * against the scripted one, checking which reply forms become a value and which become a
 * PlatformError. The last test follows a drawing out to the host and its candidates back.
 */
#include "tests/support/await_task.h"
#include "tests/vanto_handwriting_keyboard/fake_handwriting_host.h"
#include "vanto_handwriting_keyboard/src/platform/handwriting_host_channel.h"
#include "vanto_handwriting_keyboard/src/platform/platform_error.h"

#include <QDataStream>
#include <gtest/gtest.h>

namespace movra::handwriting {
namespace {

using test::FakeHandwritingHost;

TEST(HandwritingCodecTest, RecordsAndValuesSurviveARoundTrip)
{
    const HandwritingMessageCodec &codec = HandwritingMessageCodec::instance();
    const qint64 late = 1'700'000'123'456; // above 32 bits
    const struct
    {
        const char *name;
        QVariant value;
    } cases[] = {
        {"point", QVariant::fromValue(HandwritingPointDto{1.5, -2.25, late})},
        {"point of nulls", QVariant::fromValue(HandwritingPointDto{})},
        {"stroke", QVariant::fromValue(HandwritingStrokeDto{{{1, 2, late}, {3, 4, late + 1}}})},
        {"candidate", QVariant::fromValue(HandwritingCandidateDto{QString("cat"), 0.75})},
        {"candidate without score", QVariant::fromValue(HandwritingCandidateDto{QString("dog"), std::nullopt})},
        {"context", QVariant::fromValue(HandwritingContextDto{QString("pre"), 320.0, 200.0})},
        {"nested", QVariantList{QString("en-US"), QVariant(), QVariantMap{{"k", qint64(7)}}, true, false,
                                QByteArray("\x00\x01", 2)}},
    };
    // Round trips are compared by encoding again, which covers nested lists, nulls and records in
    // one check. The type id is compared as well, so a record that came back as a plain list would
    // fail here.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant back = codec.decode(codec.encode(c.value));
        EXPECT_EQ(back.typeId(), c.value.typeId());
        EXPECT_EQ(codec.encode(back), codec.encode(c.value));
    }
    // Read directly from the record, because a time cut to 32 bits on the way out would encode to
    // the same bytes twice and pass the loop above.
    const auto point = codec.decode(codec.encode(QVariant::fromValue(HandwritingPointDto{1, 2, late})))
                           .value<HandwritingPointDto>();
    EXPECT_EQ(point.t, late);
}

TEST(HandwritingCodecTest, IntegersAreAlwaysSixtyFourBitAndRecordsCarryTheirCodes)
{
    const HandwritingMessageCodec &codec = HandwritingMessageCodec::instance();
    const QByteArray small = codec.encode(int(5));
    // One type byte and eight value bytes, even for an int as small as 5.
    ASSERT_EQ(small.size(), 9);
    EXPECT_EQ(quint8(small[0]), 4);
    EXPECT_EQ(codec.decode(small).toLongLong(), 5);

    const struct
    {
        QVariant record;
        quint8 code;
    } records[] = {
        {QVariant::fromValue(HandwritingPointDto{}), 129},
        {QVariant::fromValue(HandwritingStrokeDto{}), 130},
        {QVariant::fromValue(HandwritingCandidateDto{}), 131},
        {QVariant::fromValue(HandwritingContextDto{}), 132},
    };
    // The type code is the first byte of an encoded record. The host has to use the same numbers,
    // so a changed code breaks both directions.
    for (const auto &r : records)
        EXPECT_EQ(quint8(codec.encode(r.record)[0]), r.code);
    // The literal is split because the hex escape would otherwise take in the letters a and b. The
    // length is given because the zero bytes would end a plain C string: five bytes and two
    // letters make 7.
    EXPECT_THROW(codec.decode(QByteArray("\x07\x00\x00\x00\x09" "ab", 7)), platform::BinaryCodecError);
    EXPECT_THROW(codec.decode(QByteArray(1, char(99))), platform::BinaryCodecError);
}

// Holds a channel but no host. A test that wants answers builds its own FakeHandwritingHost, and
// one that does not sees the messenger without handlers.
class HandwritingChannelTest : public ::testing::Test
{
protected:
    template<typename T>
    static PlatformError failureOf(QCoro::Task<T> task)
    {
        try {
            movra::test::await(std::move(task));
        } catch (const PlatformError &error) {
            return error;
        }
        ADD_FAILURE() << "no platform error";
        return PlatformError("none", std::nullopt);
    }

    // Every method once, its failure (or none) checked by `check`.
    void forEachMethod(const std::function<void(const char *, std::function<void()>)> &each)
    {
        // The callbacks refer to this local, so they must be run inside each and not kept for
        // later.
        const QString tag = "en-US";
        each("isSupported", [&] { movra::test::await(channel.isSupported()); });
        each("isModelDownloaded", [&] { movra::test::await(channel.isModelDownloaded(tag)); });
        each("downloadModel", [&] { movra::test::await(channel.downloadModel(tag)); });
        each("deleteModel", [&] { movra::test::await(channel.deleteModel(tag)); });
        each("recognize", [&] { movra::test::await(channel.recognize(tag, {{{1, 1, 1}, {2, 2, 2}}})); });
        each("closeRecognizer", [&] { movra::test::await(channel.closeRecognizer(tag)); });
    }

    PlatformHandwritingHostChannel channel;
};

TEST_F(HandwritingChannelTest, WithoutAHostEveryMethodEndsInAChannelError)
{
    forEachMethod([](const char *method, std::function<void()> call) {
        SCOPED_TRACE(method);
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const PlatformError &error) {
            // The message must name the channel of the very method called, so a call sent on
            // another method's channel would fail here.
            EXPECT_EQ(error.code(), "channel-error");
            EXPECT_EQ(error.message(), QStringLiteral("Unable to establish connection on channel: \"%1\".")
                                           .arg(QString::fromStdString(HandwritingHostApi::channelName(method))));
        }
    });
    // Only the end of the name is fixed here, not its prefix.
    EXPECT_TRUE(QString::fromStdString(HandwritingHostApi::channelName("recognize"))
                    .endsWith(".vanto_handwriting_keyboard.HandwritingHostApi.recognize"));
}

TEST_F(HandwritingChannelTest, EachReplyFormOfEachMethod)
{
    FakeHandwritingHost host;
    // One row per reply form, with the error code and message the caller should see. Six forms run
    // against six methods, which gives 36 cases.
    const struct
    {
        const char *name;
        FakeHandwritingHost::Answer answer;
        QString code; // empty: success
        std::optional<QString> message;
    } forms[] = {
        {"host error", {.kind = FakeHandwritingHost::Answer::error, .errorFields = {"E_BUSY", "busy", 3}}, "E_BUSY",
         "busy"},
        {"host error without message", {.kind = FakeHandwritingHost::Answer::error, .errorFields = {"E", {}, {}}},
         "E", std::nullopt},
        {"no reply", {.kind = FakeHandwritingHost::Answer::noReply}, "channel-error", std::nullopt},
        {"null result", FakeHandwritingHost::value(QVariant()), "null-error",
         "Host platform returned null value for non-null return value."},
        {"empty success list", {.kind = FakeHandwritingHost::Answer::emptyList}, "null-error",
         "Host platform returned null value for non-null return value."},
        {"success", FakeHandwritingHost::value(QVariant()), "", std::nullopt},
    };
    for (const auto &form : forms) {
        forEachMethod([&](const char *method, std::function<void()> call) {
            SCOPED_TRACE(std::string(form.name) + " / " + method);
            const bool isClose = std::string(method) == "closeRecognizer";
            // Copied for each method, since the success and null rows need a different answer or
            // expectation depending on the method's return type.
            FakeHandwritingHost::Answer answer = form.answer;
            QString expected = form.code;
            if (std::string(form.name) == "success") {
                // A null result is the success of closeRecognizer only.
                if (!isClose)
                    answer = FakeHandwritingHost::value(std::string(method) == "recognize" ? QVariant(QVariantList())
                                                                                           : QVariant(true));
            } else if ((std::string(form.name) == "null result" || std::string(form.name) == "empty success list")
                       && isClose) {
                // closeRecognizer returns nothing, so a null result or an empty list is a normal
                // end for it, while the other five methods report null-error.
                expected.clear();
            }
            // The answer is captured by value, because the script stays in the host after this
            // callback has returned.
            host.scripts[method] = [answer](const QVariantList &) { return answer; };
            try {
                call();
                // Reached only when the call did not throw, which is right only for rows that
                // expect no code.
                EXPECT_TRUE(expected.isEmpty()) << "no error";
            } catch (const PlatformError &error) {
                EXPECT_EQ(error.code(), expected);
                // The text of a channel-error contains the channel name and is checked in the test
                // without a host. Rows without a message compare the code alone.
                if (form.message && form.code != "channel-error") {
                    EXPECT_EQ(error.message(), form.message);
                }
                // The third error field must arrive as the details; this row is the one that sets
                // it, to 3.
                if (form.name == std::string("host error")) {
                    EXPECT_EQ(error.details().toInt(), 3);
                }
            }
        });
    }
}

TEST_F(HandwritingChannelTest, RecognizeSendsStrokeRecordsAndSkipsCandidatesWithoutText)
{
    FakeHandwritingHost host;
    // Three candidates are sent and two come back: the one without text is dropped although it has
    // a score, and the one without a score is kept with 0.
    host.scripts["recognize"] = [](const QVariantList &) {
        return FakeHandwritingHost::value(QVariantList{test::candidateRecord("cat", 0.9),
                                                       test::candidateRecord(std::nullopt, 0.5),
                                                       test::candidateRecord("cab", std::nullopt)});
    };
    const qint64 t = 1'700'000'000'001;
    const HandwritingDrawing drawing{{{1, 2, t}, {3, 4, t + 1}, {5, 6, t + 2}}, {{7, 8, t + 3}, {9, 10, t + 4}, {11, 12, t + 5}}};
    const auto candidates = movra::test::await(channel.recognize("en-US", drawing));
    EXPECT_EQ(candidates, (std::vector<HandwritingCandidate>{{"cat", 0.9}, {"cab", 0}}));

    ASSERT_EQ(host.callCount("recognize"), 1);
    const QVariantList sent = host.calls["recognize"].front();
    // The arguments are positional: the language tag, the strokes, and a third one that is null
    // when the caller gives just a tag and a drawing.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0].toString(), "en-US");
    EXPECT_TRUE(sent[2].isNull());
    const QVariantList strokes = sent[1].toList();
    ASSERT_EQ(strokes.size(), 2);
    const auto second = strokes[1].value<HandwritingStrokeDto>();
    ASSERT_EQ(second.points.size(), 3);
    // The last point of the last stroke shows that the order of strokes and points, the
    // coordinates and the time beyond 32 bits all reach the host.
    EXPECT_EQ(second.points[2], (HandwritingPointDto{11, 12, t + 5}));
}

} // namespace
} // namespace movra::handwriting
