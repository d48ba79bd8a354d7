#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace movra::shared {

// The font size of WordWithBg, in rpx, by the word's length in characters.
double wordWithBgFontRpx(qsizetype length, bool phone);

// The same rule for the views: WordWithBgMetrics.wordWithBgFontRpx(word, phone).
class WordWithBgMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE double wordWithBgFontRpx(const QString &word, bool phone) const;
};

} // namespace movra::shared
