#pragma once

#include "core/layout/window_layout.h"

#include <QSizeF>
#include <QtCore/qobjectdefs.h>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace movra::core {

struct CalcWidthArgs
{
    std::optional<double> phoneVue;
    std::optional<double> landscapeVue;
    std::optional<double> pageWidth;
};

struct LandscapeRpxArgs
{
    std::optional<bool> landscape;
    std::optional<double> pageWidth;
};

// Design-unit sizing for one state of the window: its size, the adapter's
// design size and the layout mode. SizeUnits::current() takes the live state;
// the free functions of size_extension.h use it.
class SizeUnits
{
    Q_GADGET
    QML_VALUE_TYPE(sizeUnits)
    Q_PROPERTY(double width MEMBER width CONSTANT)
    Q_PROPERTY(double height MEMBER height CONSTANT)
    Q_PROPERTY(bool valid MEMBER valid CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool isPhonePortrait READ isPhonePortrait CONSTANT)
    Q_PROPERTY(bool isPadPortrait READ isPadPortrait CONSTANT)
    Q_PROPERTY(bool isPadLandscape READ isPadLandscape CONSTANT)

public:
    // The rpx rule: a width threshold of 0, a base width of 375 and a
    // full-width value of 750 (also the divisor).
    static constexpr double kRpxThresholdWidth = 0;
    static constexpr double kRpxBaseWidth = 375;
    static constexpr double kRpxFullWidth = 750;
    // The page width tablet values are drawn on.
    static constexpr double kTabletPageWidth = 1200;

    bool valid = false;
    double width = 0;
    double height = 0;
    QSizeF designSize;
    WindowLayoutMode mode = WindowLayoutMode::phone;

    SizeUnits() = default;
    SizeUnits(const QSizeF &windowSize, const QSizeF &designSize, WindowLayoutMode mode);

    // The configured screen-size adapter and the current layout mode; throws
    // std::logic_error before the adapter is configured.
    static SizeUnits current();

    // v rpx at a window width x: 750 is the whole width; any other value is
    // half a logical pixel at every real width, and v * x / 750 at x <= 0.
    static double rpxAt(double v, double x);
    double rpx(double v) const { return rpxAt(v, width); }
    double calcWidth(double v, const CalcWidthArgs &args = {}) const;
    double landscapeRpx(double v, const LandscapeRpxArgs &args = {}) const;
    // Tablet value v, phone value p, optional tablet-landscape value, scaled by
    // the width, height or radius factor.
    double dw(double v, double p, std::optional<double> landscapeW = {}) const;
    double dh(double v, double p, std::optional<double> landscapeH = {}) const;
    double dr(double v, double p, std::optional<double> landscapeR = {}) const;
    double rpxModel(double tablet, double phone) const;
    double calcScreenWidth(double width) const;

    double widthFactor() const { return width / designSize.width(); }
    double heightFactor() const { return height / designSize.height(); }
    double radiusFactor() const;

    bool isPad() const { return mode != WindowLayoutMode::phone; }
    bool isPhonePortrait() const { return mode == WindowLayoutMode::phone; }
    bool isPadPortrait() const { return mode == WindowLayoutMode::tabletPortrait; }
    bool isPadLandscape() const { return mode == WindowLayoutMode::tabletLandscape; }

    friend bool operator==(const SizeUnits &, const SizeUnits &) = default;

private:
    double scaled(double v, double p, std::optional<double> landscape, double factor) const;
};

} // namespace movra::core
