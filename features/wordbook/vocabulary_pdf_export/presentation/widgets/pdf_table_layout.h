#pragma once

// The measures of the PDF preview sheet: the widths of a row's columns,
// the dashes of a cell's edge, the width of a word's pieces on one line and
// the width of a filter of the filter bar.

#include <QFont>
#include <QObject>
#include <QStringList>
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

// The word of split or phonics pieces on one line: each piece's own
// single-line width in `font` with `gap` before it, the sum rounded up.
double pdfPiecesLineWidth(const QStringList &pieceTexts, const QFont &font, double gap);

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
    // `pieces` as in wordPdfCellVariant: maps with a "text".
    Q_INVOKABLE double piecesLineWidth(const QVariantList &pieces, const QFont &font, double gap) const;
    Q_INVOKABLE double filterItemWidth(double titleWidth, double contentWidth, double gap, double arrowWidth,
                                       double barWidth) const;
};

} // namespace movra::features::wordbook::vocabulary_pdf_export
