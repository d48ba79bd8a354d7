#pragma once

#include "core/sizing/size_units.h"

#include <QFont>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace movra::core {

// The C++ side of the Sizing singleton (Sizing.qml): the current SizeUnits
// as a notifying property, and the operations on a given SizeUnits. Views use
// Sizing, whose functions read `units` so that bindings follow the window.
class QmlSizingBackend : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SizingBackend)
    QML_SINGLETON
    Q_PROPERTY(movra::core::SizeUnits units READ units NOTIFY unitsChanged)

public:
    explicit QmlSizingBackend(QObject *parent = nullptr);

    SizeUnits units() const { return units_; }

    Q_INVOKABLE double rpx(const movra::core::SizeUnits &units, double v) const;
    Q_INVOKABLE double rpxAt(double v, double width) const;
    // options: phoneVue, landscapeVue, pageWidth (each optional).
    Q_INVOKABLE double calcWidth(const movra::core::SizeUnits &units, double v, const QVariantMap &options) const;
    // options: landscape, pageWidth (each optional).
    Q_INVOKABLE double landscapeRpx(const movra::core::SizeUnits &units, double v, const QVariantMap &options) const;
    Q_INVOKABLE double dw(const movra::core::SizeUnits &units, double v, double phone, const QVariant &landscape) const;
    Q_INVOKABLE double dh(const movra::core::SizeUnits &units, double v, double phone, const QVariant &landscape) const;
    Q_INVOKABLE double dr(const movra::core::SizeUnits &units, double v, double phone, const QVariant &landscape) const;
    Q_INVOKABLE double rpxModel(const movra::core::SizeUnits &units, double tablet, double phone) const;
    Q_INVOKABLE double calcScreenWidth(const movra::core::SizeUnits &units, double width) const;
    Q_INVOKABLE QString pageBgAsset(const movra::core::SizeUnits &units, const QString &family) const;
    Q_INVOKABLE QSizeF measureMaxSingleLineTextSize(const QStringList &texts, const QFont &font) const;

signals:
    void unitsChanged();

private:
    void refresh();
    // Raises a QML error for units taken before the adapter was configured.
    bool check(const SizeUnits &units) const;

    SizeUnits units_;
};

} // namespace movra::core
