/*
 * Turns a loosely typed QML list into WordPiece values, those into coloured spans, and the spans
 * into one styled-text string. letterSpans and phoneticSpans both colour through wordPieceColors,
 * which gives exactly one colour per piece, so an index into the pieces is also an index into the
 * colours.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_text/word_pieces.h"

#include "core/theme/color_text_parser.h"

#include <QVariantMap>

#include <algorithm>

namespace movra::features::wordbook {
namespace {

QString wordPieceTextOf(const QVariantMap &map, const char *key)
{
    const QVariant value = map.value(QLatin1String(key));
    return value.isNull() || !value.isValid() ? QString() : value.toString();
}

} // namespace

QList<WordPiece> wordPiecesFrom(const QVariant &pieces)
{
    QList<WordPiece> result;
    // The type check turns a plain string away whatever canConvert says of it, so "cat" gives no
    // pieces.
    if (!pieces.canConvert<QVariantList>() || pieces.typeId() == QMetaType::QString)
        return result;
    for (const QVariant &entry : pieces.toList()) {
        const QVariantMap map = entry.toMap();
        WordPiece piece;
        piece.letters = wordPieceTextOf(map, "wordsLetter");
        piece.symbol = wordPieceTextOf(map, "letterSymbol");
        const QVariant color = map.value(QStringLiteral("wordsSymbolColor"));
        if (color.isValid() && !color.isNull())
            piece.color = color.toString();
        // Even an entry with no usable fields is kept, so positions still match the QML list that
        // blinkIndex counts in.
        result.append(piece);
    }
    return result;
}

QList<QColor> wordPieceColors(const QList<WordPiece> &pieces, const QColor &fallback)
{
    QList<QColor> colors;
    colors.reserve(pieces.size());
    for (const WordPiece &piece : pieces)
        colors.append(core::letterSymbolColor(piece.color, fallback));
    return colors;
}

QString styledSpanText(const QList<ColoredSpan> &spans)
{
    QString text;
    for (const ColoredSpan &span : spans) {
        if (span.text.isEmpty())
            continue;
        // HexArgb carries the alpha, as in #80ff0000, so the blink's opacity reaches the text.
        // Both values go into one arg call, so a "%1" inside a word is not replaced.
        text += QStringLiteral("<font color=\"%1\">%2</font>")
                    .arg(span.color.name(QColor::HexArgb), span.text.toHtmlEscaped());
    }
    return text;
}

QList<ColoredSpan> letterSpans(const QList<WordPiece> &pieces, const QColor &fallback, int blinkIndex,
                               qreal blinkOpacity)
{
    const QList<QColor> colors = wordPieceColors(pieces, fallback);
    QList<ColoredSpan> spans;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QColor color = colors[i];
        // The opacity scales the alpha the colour already has: 0.8 at blinkOpacity 0.5 gives 0.4.
        // A negative index matches no piece, so nothing blinks.
        if (i == blinkIndex)
            color.setAlphaF(color.alphaF() * std::clamp(blinkOpacity, 0.0, 1.0));
        spans.append({pieces[i].letters, color});
    }
    return spans;
}

QList<ColoredSpan> phoneticSpans(const QList<WordPiece> &pieces, const QString &phonetic, const QColor &base)
{
    if (pieces.isEmpty()) {
        if (phonetic.isEmpty())
            return {};
        return {{QStringLiteral("/") + phonetic + QStringLiteral("/"), base}};
    }
    const QList<QColor> colors = wordPieceColors(pieces, base);
    QList<ColoredSpan> spans{{QStringLiteral("/ "), base}};
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const bool last = i == pieces.size() - 1;
        // The symbols k, æ and t give "/ k æ t/": the last one takes no space before the closing
        // slash.
        spans.append({last ? pieces[i].symbol : pieces[i].symbol + QLatin1Char(' '), colors[i]});
    }
    spans.append({QStringLiteral("/"), base});
    return spans;
}

} // namespace movra::features::wordbook
