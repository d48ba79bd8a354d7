/*
 * Checks writeResponseStreamToFile, which pulls chunks from a source until it answers nullopt and
 * gives the path of the finished file. The name comes from the current time in milliseconds, so a
 * fake clock makes it predictable. The tests cover the order of chunks, several streams sharing
 * one millisecond, and errors, after which no file may remain.
 */
#include "shared/chat_audio/response_stream_file.h"

#include "tests/support/await_task.h"

#include "platform/async/async.h"
#include "platform/async/clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace movra::shared {
namespace {

// Hands out the chunks in order, then throws `failure` when set, else ends.
ResponseChunkSource chunksOf(QList<QByteArray> chunks, const char *failure = nullptr)
{
    // Held by shared pointer so that copies of the source share one position: a chunk taken
    // through one copy is not handed out again by another.
    auto left = std::make_shared<QList<QByteArray>>(std::move(chunks));
    return [left, failure]() -> QCoro::Task<std::optional<QByteArray>> {
        if (!left->isEmpty())
            co_return left->takeFirst();
        if (failure)
            throw std::runtime_error(failure);
        co_return std::nullopt;
    };
}

QByteArray readSentenceFile(const QString &path)
{
    QFile file(path);
    // The placeholder differs from any content the tests expect, so an unreadable file fails the
    // comparison instead of passing for an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class ResponseStreamFileTest : public ::testing::Test
{
protected:
    // Two levels below the temporary directory, neither of which exists at the start, so the
    // writer has to create the whole path.
    QString folder() const { return dir.path() + QStringLiteral("/voice/cache"); }
    QStringList written() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }

    platform::FakeClock clock{1'765'000'000'123};
    platform::ScopedClock useClock{clock};
    QTemporaryDir dir;
};

TEST_F(ResponseStreamFileTest, WritesEveryChunkInOrderIntoAFolderItCreates)
{
    // The empty chunk in the middle is data of length zero, not the end; only nullopt ends the
    // stream, so "frames" must still be written.
    const QString path = movra::test::await(writeResponseStreamToFile(
        folder(), chunksOf({QByteArray("ID3"), QByteArray(), QByteArray("frames")})));
    EXPECT_EQ(path, folder() + QStringLiteral("/sentence_voice_1765000000123.mp3"));
    EXPECT_EQ(readSentenceFile(path), QByteArray("ID3frames"));
}

TEST_F(ResponseStreamFileTest, NamesInOneMillisecondGetCountersAndNoneIsOverwritten)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    // Three streams started in the same millisecond; the first is still
    // waiting for its chunk while the others reserve their names.
    auto slowChunks = [sent = std::make_shared<bool>(false)]() -> QCoro::Task<std::optional<QByteArray>> {
        // The flag is set before the wait, so the next request for a chunk ends the stream.
        if (*sent)
            co_return std::nullopt;
        *sent = true;
        // Waits on the fake clock, so this stream stays open until the test advances it.
        co_await platform::sleep(platform::Millis(10));
        co_return QByteArray("first");
    };
    // Each call runs at once up to its first wait, so the order of these three calls decides who
    // gets the plain name and who gets _1 and _2.
    auto first = writeResponseStreamToFile(folder(), slowChunks);
    auto second = writeResponseStreamToFile(folder(), chunksOf({QByteArray("second")}));
    auto third = writeResponseStreamToFile(folder(), chunksOf({QByteArray("third")}));
    // Must come after all three calls. Moved earlier, it would give the later streams another
    // millisecond and they would need no counter.
    clock.advance(platform::Millis(10));
    const QString a = movra::test::await(std::move(first));
    const QString b = movra::test::await(std::move(second));
    const QString c = movra::test::await(std::move(third));

    EXPECT_EQ(QFileInfo(a).fileName(), QStringLiteral("sentence_voice_1765000000123.mp3"));
    EXPECT_EQ(QFileInfo(b).fileName(), QStringLiteral("sentence_voice_1765000000123_1.mp3"));
    EXPECT_EQ(QFileInfo(c).fileName(), QStringLiteral("sentence_voice_1765000000123_2.mp3"));
    EXPECT_EQ(readSentenceFile(a), QByteArray("first"));
    EXPECT_EQ(readSentenceFile(b), QByteArray("second"));
    EXPECT_EQ(readSentenceFile(c), QByteArray("third"));
}

TEST_F(ResponseStreamFileTest, FailuresLeaveNoFileBehind)
{
    struct Case
    {
        const char *name;
        ResponseChunkSource chunks;
        const char *message;
    };
    // The second source delivers "partial" before it throws, so a file already begun has to be
    // removed. The original error text must reach the caller in both cases.
    const std::vector<Case> cases = {
        {"absent stream", ResponseChunkSource{}, "音频响应流为空，无法写入临时文件"},
        {"stream breaks after a chunk", chunksOf({QByteArray("partial")}, "connection reset"), "connection reset"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            movra::test::await(writeResponseStreamToFile(folder(), c.chunks));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_TRUE(written().isEmpty()) << written().join(u',').toStdString();
    }
}

TEST_F(ResponseStreamFileTest, AFolderThatCannotBeMadeFails)
{
    QFile blocker(dir.path() + QStringLiteral("/voice"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    // A directory cannot be created below a regular file, so making voice/cache fails and the
    // error must reach the caller.
    EXPECT_THROW(movra::test::await(writeResponseStreamToFile(folder(), chunksOf({QByteArray("x")}))),
                 std::runtime_error);
}

} // namespace
} // namespace movra::shared
