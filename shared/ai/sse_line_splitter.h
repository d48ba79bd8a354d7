#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace movra::shared {

// Turns a byte stream into UTF-8 text lines. Lines end at LF, CR or CRLF
// (also when the CR and the LF arrive in different chunks); the separators
// are not part of the lines. A line that is not valid UTF-8 is a FormatError.
class SseLineSplitter
{
public:
    // The lines completed by this chunk.
    std::vector<QString> push(const QByteArray &chunk);
    // At the end of the body: the last line when it was not terminated.
    std::optional<QString> finish();

private:
    QByteArray partial_;
    bool afterCr_ = false;
};

} // namespace movra::shared
