#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace movra::features::wordbook {

// The word renderers' piece rules for QML: `pieces` is a list of
// { wordsLetter, wordsSymbolColor, letterSymbol } maps (or anything else
// for none).
class WordPieceText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE int count(const QVariant &pieces) const;
    // The letters of each piece.
    Q_INVOKABLE QStringList letters(const QVariant &pieces) const;
    // The colour of each piece, `fallback` for an absent or unreadable one.
    Q_INVOKABLE QVariantList colors(const QVariant &pieces, const QColor &fallback) const;
    // The word on one line as styled text.
    Q_INVOKABLE QString letterLine(const QVariant &pieces, const QColor &fallback, int blinkIndex,
                                   qreal blinkOpacity) const;
    // The phonetic line as styled text ("" when there is nothing to show).
    Q_INVOKABLE QString phoneticLine(const QVariant &pieces, const QString &phonetic, const QColor &base) const;
};

} // namespace movra::features::wordbook
