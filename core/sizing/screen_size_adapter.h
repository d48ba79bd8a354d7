#pragma once

#include <QObject>
#include <QSizeF>

namespace movra::core {

// The process-wide screen-size adapter: the window's size and paddings and
// the design size of the current layout mode, configured by the root view
// (again whenever the window's size changes). Its factors scale the design
// values of dw, dh and dr. Reading it before it is configured is a
// programming error (std::logic_error).
class ScreenSizeAdapter : public QObject
{
    Q_OBJECT

public:
    static ScreenSizeAdapter &instance();

    void configure(const QSizeF &designSize, const QSizeF &windowSize, qreal topPadding = 0,
                   qreal bottomPadding = 0);
    // Back to not configured.
    void reset();
    bool isConfigured() const { return configured_; }

    QSizeF windowSize() const;
    QSizeF designSize() const;
    qreal topPadding() const;
    qreal bottomPadding() const;

    // Window width over design width, height over height, and the smaller.
    double widthFactor() const;
    double heightFactor() const;
    double radiusFactor() const;

    double w(double v) const { return v * widthFactor(); }
    double h(double v) const { return v * heightFactor(); }
    double r(double v) const { return v * radiusFactor(); }

signals:
    void changed();

private:
    ScreenSizeAdapter() = default;
    void requireConfigured() const;

    bool configured_ = false;
    QSizeF designSize_;
    QSizeF windowSize_;
    qreal topPadding_ = 0;
    qreal bottomPadding_ = 0;
};

} // namespace movra::core
