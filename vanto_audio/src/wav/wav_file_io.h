#pragma once

// Whole-file reads and atomic rewrites of recordings for the repairs of this
// folder (vanto_audio/src/wav/wav_file_io.h). Blocking: call on a worker.

#include <QByteArray>
#include <QString>

#include <optional>

namespace movra::vanto_audio {

struct WavFileIo
{
    // The file's bytes, or none when it does not exist. Throws WavFileError
    // when it exists but cannot be read.
    static std::optional<QByteArray> readIfExists(const QString &path);
    // Replaces the file through a temporary file in the same folder, synced
    // to disk before it is renamed into place. Throws WavFileError.
    static void replace(const QString &path, const QByteArray &bytes);
};

} // namespace movra::vanto_audio
