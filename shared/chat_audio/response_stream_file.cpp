/*
 * Drains a chunk source into a newly reserved file and returns the file's path. The HttpStream
 * overload only wraps its stream as a chunk source and passes it on, so both entry points share
 * the same checks and cleanup. The source is checked before a name is reserved, so an absent one
 * leaves no file behind.
 */
#include "shared/chat_audio/response_stream_file.h"

#include "platform/async/clock.h"
#include "platform/http/http_stream.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace movra::shared {

namespace {

// Creates the first free numbered name; throws on any error but "exists".
std::unique_ptr<QFile> reserveSentenceVoiceFile(const QString &folder)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("无法创建目录: %1").arg(folder).toStdString());
    const QString stem = QStringLiteral("sentence_voice_%1").arg(platform::Clock::instance().epochMs());
    // The exclusive open tests and claims a name in one step. If sentence_voice_1000.mp3 exists,
    // the next try is sentence_voice_1000_1.mp3.
    for (int counter = 0;; ++counter) {
        const QString name = counter == 0 ? stem + QStringLiteral(".mp3")
                                          : QStringLiteral("%1_%2.mp3").arg(stem).arg(counter);
        auto file = std::make_unique<QFile>(folder + QLatin1Char('/') + name);
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file;
        // A failed open without an existing file is not a name clash, and trying further numbers
        // would loop without end.
        if (!file->exists())
            throw std::runtime_error(file->errorString().toStdString());
    }
}

void discardSentenceVoiceFile(QFile &file)
{
    file.close();
    file.remove();
}

} // namespace

QCoro::Task<QString> writeResponseStreamToFile(QString folder, ResponseChunkSource chunks)
{
    if (!chunks)
        throw std::runtime_error("音频响应流为空，无法写入临时文件");
    std::unique_ptr<QFile> file = reserveSentenceVoiceFile(folder);
    std::exception_ptr failure;
    try {
        while (std::optional<QByteArray> chunk = co_await chunks()) {
            if (file->write(*chunk) != chunk->size())
                throw std::runtime_error(file->errorString().toStdString());
        }
        // QFile buffers writes, so a full disk may show only here or in close(), which returns
        // nothing; hence the error() check after it.
        if (!file->flush())
            throw std::runtime_error(file->errorString().toStdString());
        file->close();
        if (file->error() != QFileDevice::NoError)
            throw std::runtime_error(file->errorString().toStdString());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        discardSentenceVoiceFile(*file);
        std::rethrow_exception(failure);
    }
    co_return file->fileName();
}

QCoro::Task<QString> writeResponseStreamToFile(QString folder, std::shared_ptr<platform::HttpStream> stream)
{
    ResponseChunkSource chunks;
    // The lambda shares ownership of the stream for as long as the source lives.
    if (stream)
        chunks = [stream]() { return stream->next(); };
    return writeResponseStreamToFile(std::move(folder), std::move(chunks));
}

} // namespace movra::shared
