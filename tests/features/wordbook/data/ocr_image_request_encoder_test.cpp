/*
 * Checks how a photo file and an optional list of words become the JSON body of a chat-style
 * request, with the photo embedded as a Base64 data address. The tests write a file into a
 * temporary directory, pass its path to the encoder and compare the resulting text. Fixed bodies
 * pin the layout and the media types, and a second test compares the direct, synchronous call with
 * a body built by the JSON library. The last two cover the task that encode() returns: a read
 * error surfaces when it is awaited, and the file is read away from the calling thread.
 */
#include "features/wordbook/data/ocr_image_request_encoder.h"

#include "features/wordbook/data/local_file_error.h"

#include "platform/json/json.h"

#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace movra::features::wordbook {
namespace {

using test::await;

// "img" in Base64.
constexpr const char *kImageBytes = "img";
// Three bytes make exactly four Base64 characters, so the fixed bodies need no padding.
constexpr const char *kImageBase64 = "aW1n";

QString writeOcrPhoto(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(kImageBytes);
    // The local QFile closes on return and flushes its buffer, so the bytes are on disk before the
    // encoder opens the path.
    return path;
}

// Put together as plain text, so the expected bodies do not depend on how the JSON library orders
// keys.
std::string imageMessage(const char *mediaType)
{
    return std::string(R"({"role":"user","content":[{"type":"image_url","image_url":{"url":"data:)") + mediaType
           + ";base64," + kImageBase64 + R"("}}]})";
}

TEST(OcrImageRequestEncoderTest, GoldenBodies)
{
    QTemporaryDir dir;
    struct GoldenCase
    {
        const char *file;
        // No value and an empty list differ: without a value there is neither a text message nor
        // "thinking", while an empty list still adds both, with "" as the text.
        std::optional<QStringList> words;
        std::string body;
    };
    // Follows the closing bracket of messages, hence the leading comma. "thinking" sits between
    // model and max_tokens.
    const std::string wordsTail = R"(,"model":"bot-7","thinking":{"type":"disabled"},"max_tokens":12960})";
    // The extension is matched in any case (PNG, Gif); heic and a name without an extension become
    // image/jpeg. Words are joined without a separator: apple and pear give "applepear".
    const GoldenCase cases[] = {
        {"page.PNG", std::nullopt, R"({"messages":[)" + imageMessage("image/png") + R"(],"model":"bot-7","max_tokens":12960})"},
        {"page.jpeg", QStringList{QStringLiteral("apple"), QStringLiteral("pear")},
         R"({"messages":[)" + imageMessage("image/jpeg") + R"(,{"role":"user","content":[{"text":"applepear","type":"text"}]}])"
             + wordsTail},
        {"page.heic", std::nullopt, R"({"messages":[)" + imageMessage("image/jpeg") + R"(],"model":"bot-7","max_tokens":12960})"},
        {"page", QStringList{}, R"({"messages":[)" + imageMessage("image/jpeg") + R"(,{"role":"user","content":[{"text":"","type":"text"}]}])"
             + wordsTail},
        {"page.Gif", std::nullopt, R"({"messages":[)" + imageMessage("image/gif") + R"(],"model":"bot-7","max_tokens":12960})"},
        {"page.v2.webp", std::nullopt,
         R"({"messages":[)" + imageMessage("image/webp") + R"(],"model":"bot-7","max_tokens":12960})"},
    };
    for (const GoldenCase &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = writeOcrPhoto(dir, QString::fromLatin1(c.file));
        EXPECT_EQ(await(ocrImageRequestEncoder.encode(path, QStringLiteral("bot-7"), c.words)).toStdString(), c.body);
    }
    // Only the text after the last dot counts, whatever the folders are called.
    EXPECT_EQ(OcrImageRequestEncoder::mediaTypeOf(QStringLiteral("/tmp/a.png/photo")), QStringLiteral("image/jpeg"));
}

// The body is what a plain JSON dump of the whole address gives, for every
// byte value (so "+", "/" and padding in the Base64 text) and for words that
// hold the address's own head.
TEST(OcrImageRequestEncoderTest, TheBodyEqualsAPlainDumpOfTheWholeAddress)
{
    QTemporaryDir dir;
    QByteArray photo;
    // 7 and 256 share no factor, so every 256 steps go through each byte value once. The length,
    // 769, leaves one byte over after groups of three, so the Base64 text ends in "==".
    for (int i = 0; i < 3 * 256 + 1; ++i)
        photo.append(char(i * 7));
    struct DumpCase
    {
        const char *file;
        std::optional<QStringList> words;
    };
    // The first list needs its quotes escaped and holds non-ASCII text.
    const DumpCase cases[] = {
        {"page.png", std::nullopt},
        {"page.jpg", QStringList{QStringLiteral("\"data:image/jpeg;base64,\""), QStringLiteral("苹果")}},
        {"page", QStringList{QStringLiteral("data:image/jpeg;base64,")}},
    };
    for (const DumpCase &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(photo);
        // Closed explicitly because file is still in scope when the encoder reads the path; bytes
        // left in the buffer would be missing.
        file.close();

        // The media type comes from the encoder itself, so this test is about assembling and
        // escaping; the fixed bodies above pin the types.
        const std::string address =
            "data:" + OcrImageRequestEncoder::mediaTypeOf(path).toStdString() + ";base64," + photo.toBase64().toStdString();
        platform::Json messages = platform::Json::array(
            {{{"role", "user"}, {"content", platform::Json::array({{{"type", "image_url"}, {"image_url", {{"url", address}}}}})}}});
        // Here "text" comes before "type", unlike the image part, which starts with "type".
        if (c.words)
            messages.push_back({{"role", "user"},
                                {"content", platform::Json::array({{{"text", c.words->join(QString()).toStdString()},
                                                                    {"type", "text"}}})}});
        platform::Json body{{"messages", messages}, {"model", "bot-7"}};
        // Must be added before max_tokens, since keys are dumped in the order they were inserted.
        if (c.words)
            body["thinking"] = {{"type", "disabled"}};
        body["max_tokens"] = OcrImageRequestEncoder::kMaxTokens;

        EXPECT_EQ(OcrImageRequestEncoder::encodeBytesNow(path, QStringLiteral("bot-7"), c.words).toStdString(),
                  body.dump());
    }
}

TEST(OcrImageRequestEncoderTest, AnUnreadableFileFailsAtTheWait)
{
    QTemporaryDir dir;
    // Outside EXPECT_THROW on purpose: an exception from encode() itself would fail the test.
    auto task = ocrImageRequestEncoder.encode(dir.filePath(QStringLiteral("missing.png")), QStringLiteral("m"));
    EXPECT_THROW(await(std::move(task)), LocalFileError);
}

// The photo comes through a pipe that this (UI) thread fills only after
// encode() has returned its task: the file is read on a worker, or the test
// would never get to write.
TEST(OcrImageRequestEncoderTest, ALargePhotoIsReadOffTheUiThread)
{
    QTemporaryDir dir;
    const QByteArray fifo = dir.filePath(QStringLiteral("camera.jpg")).toLocal8Bit();
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);

    auto task = ocrImageRequestEncoder.encode(QString::fromLocal8Bit(fifo), QStringLiteral("m"));
    int writer = -1;
    ASSERT_TRUE(test::runUntil(
        [&] {
            // Opening a pipe for writing without blocking fails until a reader has it open, so
            // success means the worker has reached the file. A blocking open could hang the test
            // for good.
            writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
            return writer >= 0;
        },
        30'000));
    ::fcntl(writer, F_SETFL, ::fcntl(writer, F_GETFL) & ~O_NONBLOCK);
    // Far more than a pipe holds at once, so the writes, blocking again by now, wait for the
    // worker to read.
    const QByteArray photo(6 * 1024 * 1024, 'x');
    // One write may take only part of the data; the loop goes on from where it stopped.
    for (qsizetype at = 0; at < photo.size();) {
        const ssize_t written = ::write(writer, photo.constData() + at, std::size_t(photo.size() - at));
        ASSERT_GT(written, 0);
        at += written;
    }
    ::close(writer);

    // The write end must be closed before this wait: the reader meets the end of the file only
    // then, and the task could not finish.
    const QString body = await(std::move(task));
    // Searching for the complete Base64 text, 8388608 characters, also catches a read that stopped
    // early.
    EXPECT_TRUE(body.contains(QString::fromLatin1("data:image/jpeg;base64," + photo.toBase64())));
}

} // namespace
} // namespace movra::features::wordbook
