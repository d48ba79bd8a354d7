/*
 * Lets QML use the word piece rules through calls that keep no state. Each call parses the loosely
 * typed `pieces` value again through wordPiecesFrom, hands the result to the shared colour and
 * span helpers, and returns a type QML can read.
 */
#include "features/wordbook/word_kit/presentation/widgets/word_text/word_piece_text.h"

#include "features/wordbook/word_kit/presentation/widgets/word_text/word_pieces.h"

namespace movra::features::wordbook {

int WordPieceText::count(const QVariant &pieces) const
{
    return int(wordPiecesFrom(pieces).size());
}

QStringList WordPieceText::letters(const QVariant &pieces) const
{
    QStringList result;
    for (const WordPiece &piece : wordPiecesFrom(pieces))
        result.append(piece.letters);
    return result;
}

QVariantList WordPieceText::colors(const QVariant &pieces, const QColor &fallback) const
{
    QVariantList result;
    // Each colour is wrapped in a QVariant, in piece order, so entry i belongs to the same piece
    // as entry i of letters().
    for (const QColor &color : wordPieceColors(wordPiecesFrom(pieces), fallback))
        result.append(color);
    return result;
}

QString WordPieceText::letterLine(const QVariant &pieces, const QColor &fallback, int blinkIndex,
                                  qreal blinkOpacity) const
{
    return styledSpanText(letterSpans(wordPiecesFrom(pieces), fallback, blinkIndex, blinkOpacity));
}

QString WordPieceText::phoneticLine(const QVariant &pieces, const QString &phonetic, const QColor &base) const
{
    return styledSpanText(phoneticSpans(wordPiecesFrom(pieces), phonetic, base));
}

} // namespace movra::features::wordbook

#include "moc_word_piece_text.cpp"
