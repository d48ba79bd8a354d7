#pragma once

// The measures of the PDF preview sheet: the widths of a row's columns,
// the dashes of a cell's edge and the width of a filter of the filter bar.

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>
#include <vector>

namespace movra::features::wordbook::vocabulary_pdf_export {

// The available width shared by flex weight; a column whose share would
// exceed its maximum gets its maximum and the rest is shared again among
// the others. Columns judged in one round all use the same remainder.
std::vector<double> pdfColumnWidths(double available, const std::vector<int> &flexes,
                                    const std::vector<std::optional<double>> &maxWidths);

// The dashes along an edge of `length`: 3 long every 6, from 0, the last
// one cut at the edge.
std::vector<std::pair<double, double>> pdfDashSegments(double length);

// A filter's width: its title, its content, the gap and the arrow, rounded
// up to a whole number and kept between 0 and the bar's width.
double pdfFilterItemWidth(double titleWidth, double contentWidth, double gap, double arrowWidth, double barWidth);

// The rules above for QML: PdfTableLayout.columnWidths(width, [1, 1],
// [80, null]).
class PdfTableLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A maximum that is no number (null, undefined) leaves its column open.
    Q_INVOKABLE QVariantList columnWidths(double available, const QVariantList &flexes,
                                          const QVariantList &maxWidths) const;
    Q_INVOKABLE double filterItemWidth(double titleWidth, double contentWidth, double gap, double arrowWidth,
                                       double barWidth) const;
};

} // namespace movra::features::wordbook::vocabulary_pdf_export
