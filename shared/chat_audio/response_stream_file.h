#pragma once

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace movra::platform {
class HttpStream;
}

namespace movra::shared {

// The next chunk of a byte stream; nothing at its end.
using ResponseChunkSource = std::function<QCoro::Task<std::optional<QByteArray>>()>;

// Writes the stream into a new file "sentence_voice_<epoch ms>.mp3" of
// `folder` (created when missing), or "..._1.mp3", "..._2.mp3" ... when that
// name is taken; every candidate is created exclusively. Answers the path.
// An absent stream throws std::runtime_error; any failure while writing
// removes the file and rethrows.
QCoro::Task<QString> writeResponseStreamToFile(QString folder, ResponseChunkSource chunks);
QCoro::Task<QString> writeResponseStreamToFile(QString folder, std::shared_ptr<platform::HttpStream> stream);

} // namespace movra::shared
