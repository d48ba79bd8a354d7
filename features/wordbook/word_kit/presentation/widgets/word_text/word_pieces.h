#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace movra::features::wordbook {

// One coloured piece of a split word, as the views get it: a map with
// "wordsLetter", "wordsSymbolColor" and "letterSymbol" (each may be missing).
struct WordPiece
{
    QString letters;
    std::optional<QString> color;
    QString symbol;
};

// The pieces of a QML list; anything that is not a list gives none, an
// entry that is not a map an empty piece.
QList<WordPiece> wordPiecesFrom(const QVariant &pieces);

// Each piece's colour: its colour text through letterSymbolColor, else
// `fallback`.
QList<QColor> wordPieceColors(const QList<WordPiece> &pieces, const QColor &fallback);

// One styled-text line of coloured spans, texts escaped.
struct ColoredSpan
{
    QString text;
    QColor color;
};
QString styledSpanText(const QList<ColoredSpan> &spans);

// The letters of every piece in its colour; the piece at `blinkIndex` takes
// `blinkOpacity` as its alpha.
QList<ColoredSpan> letterSpans(const QList<WordPiece> &pieces, const QColor &fallback, int blinkIndex,
                               qreal blinkOpacity);

// "/ " + the symbols, one space between pieces, each in its colour, then "/"
// right after the last; without pieces "/" + phonetic + "/", or nothing for
// an empty phonetic. Slashes take `base`.
QList<ColoredSpan> phoneticSpans(const QList<WordPiece> &pieces, const QString &phonetic, const QColor &base);

} // namespace movra::features::wordbook
