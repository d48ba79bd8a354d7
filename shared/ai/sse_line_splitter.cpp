#include "shared/ai/sse_line_splitter.h"

#include "shared/ai/service_errors.h"

#include <QStringDecoder>

namespace movra::shared {

namespace {

// CR and LF never occur inside a UTF-8 sequence, so lines are cut on bytes
// and each line is decoded whole.
QString decodeLine(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw FormatError(QStringLiteral("the event stream is not valid UTF-8"));
    return text;
}

} // namespace

std::vector<QString> SseLineSplitter::push(const QByteArray &chunk)
{
    std::vector<QString> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        const char c = chunk.at(i);
        if (c == '\n' && afterCr_ && i == start) {
            // The LF of a CRLF whose CR ended the line before.
            afterCr_ = false;
            start = i + 1;
            continue;
        }
        afterCr_ = false;
        if (c != '\n' && c != '\r')
            continue;
        partial_ += chunk.mid(start, i - start);
        lines.push_back(decodeLine(partial_));
        partial_.clear();
        afterCr_ = c == '\r';
        start = i + 1;
    }
    partial_ += chunk.mid(start);
    return lines;
}

std::optional<QString> SseLineSplitter::finish()
{
    if (partial_.isEmpty())
        return std::nullopt;
    const QByteArray last = std::exchange(partial_, QByteArray());
    return decodeLine(last);
}

} // namespace movra::shared
