#pragma once

// A length limit on typed text counted in characters as the pupil sees them
// (grapheme clusters: an emoji, a flag or a letter with its accents counts
// once), where QML's maximumLength counts UTF-16 units. Typing past the
// limit loses the end of what it inserted before the caret; a longer text
// already there is kept but does not grow.
//
//   TextField {
//       Component.onCompleted: TextLengthLimit.apply(this, 8)
//       onTextChanged: TextLengthLimit.apply(this, 8)
//   }

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace movra::shared {

// Grapheme clusters in `text`.
int visibleLength(const QString &text);

struct LimitedText
{
    QString text;
    int cursor = 0;

    bool operator==(const LimitedText &) const = default;
};

// `edited` as typing may leave it; `cursor` is the caret after the edit.
LimitedText limitTypedText(const QString &before, const QString &edited, int cursor, int limit);

// The rule for QML fields. `apply(field, limit)` keeps a text field (any
// object with `text` and `cursorPosition`) inside the limit: the first call
// takes the text as it stands, every later one limits the edit since the
// call before. IME composition is not in `text`, so it is limited once it
// is committed. `limit(before, edited, cursor, limit)` answers {text,
// cursor}; `length(text)` the count of visible characters.
class TextLengthLimit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static TextLengthLimit *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void apply(QObject *field, int limit) const;
    Q_INVOKABLE QVariantMap limit(const QString &before, const QString &edited, int cursor, int limit) const;
    Q_INVOKABLE int length(const QString &text) const { return visibleLength(text); }

private:
    TextLengthLimit() = default;
};

} // namespace movra::shared
