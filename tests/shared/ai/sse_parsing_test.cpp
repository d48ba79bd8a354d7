/*
 * Checks the steps that turn streamed bytes into an answer, without a network. SseLineSplitter
 * cuts byte chunks into text lines, ArkResponseStream gathers lines into events and reports
 * growing text, and ArkResponseBean picks the answer out of a finished response. The splitter and
 * the stream must each be told when input ends, through finish() and close(), because a last line
 * or event may lack its terminator. The final test covers the request side, the JSON written for
 * the parameters.
 */
#include "shared/ai/ark_request_params.h"
#include "shared/ai/ark_response_bean.h"
#include "shared/ai/ark_response_stream.h"
#include "shared/ai/service_errors.h"
#include "shared/ai/sse_line_splitter.h"
#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace movra::shared {
namespace {

using platform::Json;

// Lines are collected after every chunk, so the result shows that no line is lost or doubled at a
// chunk border.
QStringList splitAll(const std::vector<QByteArray> &chunks)
{
    SseLineSplitter splitter;
    QStringList lines;
    for (const QByteArray &chunk : chunks)
        for (const QString &line : splitter.push(chunk))
            lines << line;
    // finish() hands over a last line that had no line end, or nothing if the input ended cleanly.
    if (auto last = splitter.finish())
        lines << *last;
    return lines;
}

TEST(SseLineSplitter, SplitsOnEveryLineEndAcrossChunks)
{
    // Three bytes that form one character. The test cuts after the first, so decoding each chunk
    // by itself would fail.
    const QByteArray euro = "\xE2\x82\xAC";
    const struct
    {
        const char *name;
        // A line feed right after a carriage return belongs to it, even at the start of the next
        // chunk: "a\r" then "\nb\n" gives a and b, with no empty line between. In "a\n\n\r\n\rb\n"
        // the ends are LF, LF, CRLF and CR, so three empty lines stand between a and b.
        std::vector<QByteArray> chunks;
        QStringList lines;
    } cases[] = {
        {"LF", {"a\nb\n"}, {"a", "b"}},
        {"CRLF", {"a\r\nb\r\n"}, {"a", "b"}},
        {"CR alone", {"a\rb\r"}, {"a", "b"}},
        {"blank lines kept", {"a\n\n\r\n\rb\n"}, {"a", "", "", "", "b"}},
        {"line split across chunks", {"da", "ta: x", "\n"}, {"data: x"}},
        {"CRLF split across chunks", {"a\r", "\nb\n"}, {"a", "b"}},
        {"CR then empty line across chunks", {"a\r", "\r\n"}, {"a", ""}},
        {"UTF-8 sequence split across chunks", {"x" + euro.left(1), euro.mid(1) + "\n"}, {"x€"}},
        {"unterminated last line", {"a\nlast"}, {"a", "last"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitAll(c.chunks), c.lines) << c.name;
}

TEST(SseLineSplitter, RejectsMalformedUtf8)
{
    EXPECT_THROW(splitAll({"ok\n\xFF\xFE\n"}), FormatError);
    // The two bytes are a valid beginning that lacks its third byte. Only the end of the input
    // shows that it will never come, so this case depends on finish().
    EXPECT_THROW(splitAll({"cut \xE2\x82"}), FormatError);
}

// Gives one line without a line end, as addLine() takes it. The event is complete only when an
// empty line follows, which the cases add as "".
std::string delta(const std::string &text)
{
    return "data: " + Json{{"type", "response.output_text.delta"}, {"delta", text}}.dump();
}

// The event type stays "response.completed" whatever `status` says, so a test can make the two
// disagree.
std::string completed(const std::string &text, const std::string &status = "completed")
{
    const Json response = {{"id", "r1"},
                           {"status", status},
                           {"output",
                            {{{"type", "message"},
                              {"role", "assistant"},
                              {"content", {{{"type", "output_text"}, {"text", text}}}}}}}};
    return "data: " + Json{{"type", "response.completed"}, {"response", response}}.dump();
}

struct StreamOutcome
{
    QStringList deltas;
    std::optional<QString> text;
    QString error;
    // How often the stream asked for its connection to be ended.
    int cancels = 0;
};

StreamOutcome feed(const std::vector<std::string> &lines)
{
    StreamOutcome outcome;
    // Both callbacks write into `outcome` by reference, so it has to outlive the stream.
    ArkResponseStream stream([&] { ++outcome.cancels; }, [&](const QString &text) { outcome.deltas << text; });
    for (const std::string &line : lines)
        stream.addLine(QString::fromStdString(line));
    // Processes an event still waiting for its empty line and settles the result, so awaiting it
    // below comes to an end even when no completion was seen.
    stream.close();
    try {
        outcome.text = test::await(stream.result());
    } catch (const std::exception &e) {
        // Failures are kept as text so that one table can hold successes and errors side by side;
        // `text` then stays empty.
        outcome.error = QString::fromUtf8(e.what());
    }
    return outcome;
}

TEST(ArkResponseStream, TurnsEventsIntoTextOrFailure)
{
    // The JSON breaks off after a comma. Joined with the next data line by a line feed it is valid
    // again, as white space is allowed between tokens.
    const std::string multiLineDelta = R"(data: {"type": "response.output_text.delta",)";
    const struct
    {
        const char *name;
        std::vector<std::string> lines;
        // A good completion adds one more entry, its trimmed text: "He", then "He" + "llo", then "
        // Hello " trimmed to "Hello". A completion that is rejected, for an empty text or a wrong
        // status, adds none.
        QStringList deltas;
        std::optional<QString> text;
        // For a failed response the message inside its error object goes before the outer one, so
        // "quota" is expected and not "outer". An outer message is used when it is the only one,
        // and a fixed text when there is none.
        QString error;
    } cases[] = {
        {"deltas grow, completion gives the trimmed text",
         {delta("He"), "", delta("llo"), "", completed(" Hello "), ""},
         {"He", "Hello", "Hello"},
         QStringLiteral("Hello"),
         {}},
        {"data split over two lines is joined with a line feed",
         {multiLineDelta, R"(data: "delta": "Hi"})", "", completed("Hi"), ""},
         {"Hi", "Hi"},
         QStringLiteral("Hi"),
         {}},
        {"comments, names, ids and retry hints are ignored",
         {": keep-alive", "event: message", "id: 7", "retry: 100", delta("A"), "", completed("A"), ""},
         {"A", "A"},
         QStringLiteral("A"),
         {}},
        {"last event without blank line is processed at the end", {completed("End")}, {"End"}, QStringLiteral("End"), {}},
        {"[DONE] without completion is an interrupted connection",
         {delta("x"), "", "data: [DONE]", ""},
         {"x"},
         std::nullopt,
         QStringLiteral("连接中断，请重试")},
        {"end of stream without completion", {delta("x"), ""}, {"x"}, std::nullopt, QStringLiteral("连接中断，请重试")},
        {"completion with only white space", {completed("  \n "), ""}, {}, std::nullopt, QStringLiteral("AI 未返回文本")},
        {"completion that is not completed", {completed("x", "in_progress"), ""}, {}, std::nullopt,
         QStringLiteral("AI 回复未完成")},
        {"completion without response", {R"(data: {"type":"response.completed"})", ""}, {}, std::nullopt,
         QStringLiteral("AI 回复缺少结果")},
        {"failed response carries the service's message",
         {R"(data: {"type":"response.failed","message":"outer","response":{"error":{"code":"x","message":"quota"}}})", ""},
         {},
         std::nullopt,
         QStringLiteral("quota")},
        {"error event with its own message", {R"(data: {"type":"error","message":"bad key"})", ""}, {}, std::nullopt,
         QStringLiteral("bad key")},
        {"incomplete without any message", {R"(data: {"type":"response.incomplete"})", ""}, {}, std::nullopt,
         QStringLiteral("AI 回复失败")},
        {"lines after the completion are ignored",
         {completed("One"), "", R"(data: {"type":"error","message":"late"})", ""},
         {"One"},
         QStringLiteral("One"),
         {}},
    };
    for (const auto &c : cases) {
        const StreamOutcome outcome = feed(c.lines);
        EXPECT_EQ(outcome.deltas, c.deltas) << c.name;
        EXPECT_EQ(outcome.text, c.text) << c.name;
        EXPECT_EQ(outcome.error, c.error) << c.name;
        // Holds for success, failure and plain end of input alike, although feed() calls close()
        // even after the stream has already finished.
        EXPECT_EQ(outcome.cancels, 1) << c.name << ": the connection is ended once";
    }
}

TEST(ArkResponseStream, MalformedEventFailsWithTheParseError)
{
    // Three levels of damage: text that is not JSON, JSON that is not an object, and an object
    // whose type is a number. Only the presence of a message is checked, not its wording.
    for (const std::string line : {"data: {not json", "data: [1,2]", R"(data: {"type": 5})"}) {
        const StreamOutcome outcome = feed({line, ""});
        EXPECT_FALSE(outcome.text) << line;
        EXPECT_FALSE(outcome.error.isEmpty()) << line;
    }
}

TEST(ArkResponseBean, OutputTextTakesOnlyAssistantMessageText)
{
    // Each "no" breaks exactly one condition: the item is not a message, the role is not
    // assistant, or the part is not output_text. The two texts that pass are joined in order with
    // nothing between them, giving "ab".
    const Json json = {{"status", "completed"},
                       {"output",
                        {{{"type", "reasoning"}, {"role", "assistant"}, {"content", {{{"type", "output_text"}, {"text", "no"}}}}},
                         {{"type", "message"}, {"role", "user"}, {"content", {{{"type", "output_text"}, {"text", "no"}}}}},
                         {{"type", "message"},
                          {"role", "assistant"},
                          {"content", {{{"type", "refusal"}, {"text", "no"}}, {{"type", "output_text"}, {"text", "a"}}}}},
                         {{"type", "message"}, {"role", "assistant"}, {"content", {{{"type", "output_text"}, {"text", "b"}}}}}}}};
    EXPECT_EQ(ArkResponseBean::fromJson(json).outputText(), QStringLiteral("ab"));
    // A missing output list reads as an empty one and is not an error.
    EXPECT_EQ(ArkResponseBean::fromJson(Json::object()).output.size(), 0u);
}

TEST(ArkResponseParams, WritesKeysInOrderAndNeverStores)
{
    ArkResponseParams params{.model = QStringLiteral("m1"),
                             .input = {ArkMessageParams::of(ChatRole::system, QStringLiteral("be brief")),
                                       ArkMessageParams::of(ChatRole::user, QStringLiteral("hi"))},
                             .stream = true,
                             .store = true};
    // `store` is set to true above and is still written as false, so a caller cannot switch
    // storing on. The unset `text` is left out completely, unlike the absent parts of a response
    // bean, which are not.
    EXPECT_EQ(params.toJson().dump(),
              R"({"model":"m1","input":[{"role":"system","content":"be brief"},{"role":"user","content":"hi"}],)"
              R"("stream":true,"store":false})");
    // A default text configuration already asks for a JSON object, so setting it is enough to
    // change the answer format.
    params.text = ArkTextConfigParams{};
    EXPECT_EQ(params.toJson()["text"].dump(), R"({"format":{"type":"json_object"}})");
}

} // namespace
} // namespace movra::shared
