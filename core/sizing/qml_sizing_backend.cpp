/*
 * Gives QML a snapshot of the size units and the arithmetic on it. The constructor and each
 * changed signal of the adapter run refresh(), which replaces the snapshot and notifies only when
 * it differs. The invokables work on the units the caller passes, not on units_, so a binding that
 * reads the property is evaluated again after a change. The numeric ones except rpxAt go through
 * check() first.
 */
#include "core/sizing/qml_sizing_backend.h"

#include "core/sizing/page_bg_extension.h"
#include "core/sizing/screen_size_adapter.h"
#include "core/sizing/text_measure.h"

#include <QQmlEngine>
#include <limits>

namespace movra::core {

namespace {

// Returned beside the QML error, so that a failed size cannot pass for a real one such as 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

template <typename T>
std::optional<T> optionalOf(const QVariant &v)
{
    // A missing map key and a QML undefined both arrive as an invalid QVariant; null counts as
    // left out too.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.value<T>();
}

} // namespace

QmlSizingBackend::QmlSizingBackend(QObject *parent) : QObject(parent)
{
    connect(&ScreenSizeAdapter::instance(), &ScreenSizeAdapter::changed, this, &QmlSizingBackend::refresh);
    // The adapter may have been configured before this object existed, and its signal for that is
    // already past.
    refresh();
}

void QmlSizingBackend::refresh()
{
    // The test must come first, because SizeUnits::current() throws while the adapter is not
    // configured. The default value stands in, with valid false.
    const SizeUnits next = ScreenSizeAdapter::instance().isConfigured() ? SizeUnits::current() : SizeUnits();
    if (next == units_)
        return;
    // Stored before the signal, because bindings read units() while it is being emitted.
    units_ = next;
    emit unitsChanged();
}

bool QmlSizingBackend::check(const SizeUnits &units) const
{
    if (units.valid)
        return true;
    // qmlEngine() is null for an object that no QML engine knows; the caller then gets NaN without
    // an error being raised.
    if (QQmlEngine *engine = qmlEngine(this))
        engine->throwError(QStringLiteral("Sizing is used before the screen-size adapter is configured"));
    return false;
}

double QmlSizingBackend::rpx(const SizeUnits &units, double v) const
{
    return check(units) ? units.rpx(v) : kNaN;
}

// No check() here, as the width comes from the caller and not from a snapshot.
double QmlSizingBackend::rpxAt(double v, double width) const { return SizeUnits::rpxAt(v, width); }

double QmlSizingBackend::calcWidth(const SizeUnits &units, double v, const QVariantMap &options) const
{
    if (!check(units))
        return kNaN;
    return units.calcWidth(v, CalcWidthArgs{optionalOf<double>(options.value(QStringLiteral("phoneVue"))),
                                            optionalOf<double>(options.value(QStringLiteral("landscapeVue"))),
                                            optionalOf<double>(options.value(QStringLiteral("pageWidth")))});
}

double QmlSizingBackend::landscapeRpx(const SizeUnits &units, double v, const QVariantMap &options) const
{
    if (!check(units))
        return kNaN;
    return units.landscapeRpx(v, LandscapeRpxArgs{optionalOf<bool>(options.value(QStringLiteral("landscape"))),
                                                  optionalOf<double>(options.value(QStringLiteral("pageWidth")))});
}

double QmlSizingBackend::dw(const SizeUnits &units, double v, double phone, const QVariant &landscape) const
{
    return check(units) ? units.dw(v, phone, optionalOf<double>(landscape)) : kNaN;
}

double QmlSizingBackend::dh(const SizeUnits &units, double v, double phone, const QVariant &landscape) const
{
    return check(units) ? units.dh(v, phone, optionalOf<double>(landscape)) : kNaN;
}

double QmlSizingBackend::dr(const SizeUnits &units, double v, double phone, const QVariant &landscape) const
{
    return check(units) ? units.dr(v, phone, optionalOf<double>(landscape)) : kNaN;
}

double QmlSizingBackend::rpxModel(const SizeUnits &units, double tablet, double phone) const
{
    return check(units) ? units.rpxModel(tablet, phone) : kNaN;
}

double QmlSizingBackend::calcScreenWidth(const SizeUnits &units, double width) const
{
    return check(units) ? units.calcScreenWidth(width) : kNaN;
}

QString QmlSizingBackend::pageBgAsset(const SizeUnits &units, const QString &family) const
{
    // Works with unconfigured units as well: their default mode is phone, so the phone picture is
    // named.
    return PageBgExtension::pageBgAsset(family, units.mode);
}

QSizeF QmlSizingBackend::measureMaxSingleLineTextSize(const QStringList &texts, const QFont &font) const
{
    return core::measureMaxSingleLineTextSize(texts, font);
}

} // namespace movra::core

#include "moc_qml_sizing_backend.cpp"
