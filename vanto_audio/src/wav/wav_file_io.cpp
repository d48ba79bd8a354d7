/*
 * Reads a recording whole and rewrites it through QSaveFile, reporting failures as WavFileError
 * but a missing file as an empty optional.
 */
#include "vanto_audio/src/wav/wav_file_io.h"

#include "vanto_audio/src/wav/wav_file_error.h"

#include <QFile>
#include <QSaveFile>

namespace movra::vanto_audio {

std::optional<QByteArray> WavFileIo::readIfExists(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw WavFileError(QStringLiteral("无法读取录音文件：%1").arg(file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll has no failure result of its own and may return only a part, so the error state
    // decides.
    if (file.error() != QFileDevice::NoError)
        throw WavFileError(QStringLiteral("无法读取录音文件：%1").arg(file.errorString()));
    return bytes;
}

void WavFileIo::replace(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // commit runs only after a complete write; until it succeeds, the old file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw WavFileError(QStringLiteral("无法写回录音文件：%1").arg(file.errorString()));
}

} // namespace movra::vanto_audio
