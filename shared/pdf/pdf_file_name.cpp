/*
 * Builds the file name for a shared PDF. Candidates are tried in order, the title and then the
 * last segment of the address, and each passes the same cleaning; an empty result moves on to the
 * next, with a fixed name at the end. The suffix is added last, outside the length limit.
 */
#include "shared/pdf/pdf_file_name.h"

#include <QStringDecoder>
#include <QUrl>

namespace movra::shared {

namespace {

constexpr qsizetype kMaxLength = 50;

bool isRefused(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || u == u'\\' || u == u'/' || u == u':' || u == u'*' || u == u'?' || u == u'"'
           || u == u'<' || u == u'>' || u == u'|';
}

bool isTrimmed(QChar c)
{
    return c.isSpace() || c == u'.' || c == u'_';
}

QString trimEnds(const QString &text, bool leading)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    if (leading) {
        while (begin < end && isTrimmed(text[begin]))
            ++begin;
    }
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// The last path segment, percent-decoded when it decodes to valid UTF-8.
QString lastSegment(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    // The path stays encoded until it is split, so an encoded slash (%2F) does not count as a
    // separator; once decoded, the cleaning turns it into "_". An address ending in "/" gives an
    // empty segment.
    const QString path = url.path(QUrl::FullyEncoded);
    if (path.isEmpty())
        return {};
    const QString segment = path.section(u'/', -1);
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder converts when its result is assigned to a QString, so hasError() has to be asked
    // after this line.
    const QString decoded = decoder(QByteArray::fromPercentEncoding(segment.toUtf8()));
    return decoder.hasError() ? segment : decoded;
}

} // namespace

QString sanitizePdfFileName(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (isRefused(c))
            c = u'_';
        // Compares with the output, so replaced and original underscores shrink together: "a:/_b"
        // becomes "a_b".
        if (c == u'_' && out.endsWith(u'_'))
            continue;
        out += c;
    }
    out = trimEnds(out, true);
    if (out.size() > kMaxLength) {
        qsizetype cut = kMaxLength;
        // When unit 50 is the first half of a surrogate pair, the cut moves to 49 and drops the
        // whole character.
        if (out[cut - 1].isHighSurrogate())
            --cut;
        // The cut can expose a blank, "." or "_" at the end; the start is already trimmed.
        out = trimEnds(out.left(cut), false);
    }
    return out;
}

QString pdfShareFileName(const QString &address, const QString &title)
{
    QString name = sanitizePdfFileName(title);
    if (name.isEmpty())
        name = sanitizePdfFileName(lastSegment(address));
    if (name.isEmpty())
        name = QStringLiteral("学习资料");
    // A full 50-unit name grows to 54 here.
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QLatin1String(".pdf");
    return name;
}

} // namespace movra::shared
