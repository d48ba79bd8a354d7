#pragma once

// The measures of a reading detail page's navigation bar: the tab strip is
// as wide as its widest label (over both label styles) plus the label
// padding of both sides and 2, times the tabs, at most the window less 112
// and never below 0; the bar is at least 48 high.

#include <QFont>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace movra::features::sentence::ai_speaking_detail {

// The padding of one side of a label: 40 rpx on phones, 100 rpx otherwise.
inline constexpr double kReadingDetailPhoneLabelPadding = 40;
inline constexpr double kReadingDetailWideLabelPadding = 100;

// `sidePadding` is one side's padding in pixels.
double readingDetailTabsWidth(const QStringList &labels, const QFont &selected, const QFont &unselected,
                              double sidePadding, double windowWidth);
double readingDetailBarHeight(double height);

class ReadingDetailNavMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double phoneLabelPadding READ phoneLabelPadding CONSTANT)
    Q_PROPERTY(double wideLabelPadding READ wideLabelPadding CONSTANT)

public:
    using QObject::QObject;

    // In rpx.
    static double phoneLabelPadding() { return kReadingDetailPhoneLabelPadding; }
    static double wideLabelPadding() { return kReadingDetailWideLabelPadding; }

    Q_INVOKABLE double tabsWidth(const QStringList &labels, const QFont &selected, const QFont &unselected,
                                 double sidePadding, double windowWidth) const
    {
        return readingDetailTabsWidth(labels, selected, unselected, sidePadding, windowWidth);
    }
    Q_INVOKABLE double barHeight(double height) const { return readingDetailBarHeight(height); }
};

} // namespace movra::features::sentence::ai_speaking_detail
