#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace movra::shared {

// The English style of a font: Inter, falling back to the given font's own
// families (in order, without repeats) for the characters Inter lacks, so
// that Chinese keeps the base family.
QFont englishFont(const QFont &base);

// EnTextStyle.englishStyle(font) for views.
class EnTextStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QFont englishStyle(const QFont &base) const { return englishFont(base); }
};

} // namespace movra::shared
