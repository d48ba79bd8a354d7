/*
 * Works out the numbers that lay out the PDF preview sheet. The free functions do the arithmetic
 * on standard containers and keep no state between calls. The class methods at the end carry no
 * rules of their own: they turn QML's variant lists into typed vectors, call the matching function
 * and, for column widths, wrap the result again.
 */
#include "pdf_table_layout.h"

#include "core/sizing/text_measure.h"

#include <algorithm>
#include <cmath>

namespace movra::features::wordbook::vocabulary_pdf_export {

// With 300 available, flexes 1, 1, 1 and maxima 50, 120 and none, the first round offers 100 each
// and closes the first column at 50. The next offers 125 each of the remaining 250 and closes the
// second at 120. The third then takes the last 130.
std::vector<double> pdfColumnWidths(double available, const std::vector<int> &flexes,
                                    const std::vector<std::optional<double>> &maxWidths)
{
    const std::size_t count = flexes.size();
    std::vector<double> widths(count, 0);
    std::vector<bool> open(count, true);
    double remaining = available;
    // A list of maxima shorter than the flexes is allowed: the columns past its end have no
    // maximum.
    const auto maxOf = [&](std::size_t i) { return i < maxWidths.size() ? maxWidths[i] : std::nullopt; };
    while (true) {
        double flexSum = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (open[i])
                flexSum += flexes[i];
        }
        // Besides guarding the divisions below, this ends the loop once all columns are closed.
        // Width left over then stays unused: two columns capped at 80 in 300 leave 140.
        if (flexSum <= 0)
            return widths;
        std::vector<std::size_t> capped;
        for (std::size_t i = 0; i < count; ++i) {
            const auto max = maxOf(i);
            if (open[i] && max && *max < remaining * flexes[i] / flexSum)
                capped.push_back(i);
        }
        if (capped.empty()) {
            for (std::size_t i = 0; i < count; ++i) {
                if (open[i])
                    widths[i] = remaining * flexes[i] / flexSum;
            }
            return widths;
        }
        for (const std::size_t i : capped) {
            widths[i] = *maxOf(i);
            remaining -= widths[i];
            open[i] = false;
        }
    }
}

std::vector<std::pair<double, double>> pdfDashSegments(double length)
{
    constexpr double kDash = 3;
    constexpr double kStep = 6;
    std::vector<std::pair<double, double>> dashes;
    // A length of 8 gives 0 to 3 and 6 to 8; a length of zero or less gives no dash.
    for (double start = 0; start < length; start += kStep)
        dashes.emplace_back(start, std::min(start + kDash, length));
    return dashes;
}

double pdfPiecesLineWidth(const QStringList &pieceTexts, const QFont &font, double gap)
{
    double total = 0;
    for (const QString &text : pieceTexts)
        total += gap + core::measureMaxSingleLineTextSize({text}, font).width();
    return std::ceil(total);
}

double pdfFilterItemWidth(double titleWidth, double contentWidth, double gap, double arrowWidth, double barWidth)
{
    const double width = std::ceil(titleWidth + contentWidth + gap + arrowWidth);
    // The inner maximum keeps the upper bound from falling below 0, since std::clamp needs ordered
    // bounds.
    return std::clamp(width, 0.0, std::max(0.0, barWidth));
}

QVariantList PdfTableLayout::columnWidths(double available, const QVariantList &flexes,
                                          const QVariantList &maxWidths) const
{
    std::vector<int> weights;
    for (const QVariant &flex : flexes)
        weights.push_back(flex.toInt());
    std::vector<std::optional<double>> limits;
    for (const QVariant &max : maxWidths) {
        bool ok = false;
        const double value = max.toDouble(&ok);
        // An entry is added even for an unusable maximum, so that limits stay aligned with the
        // columns by index.
        limits.push_back(max.isValid() && !max.isNull() && ok ? std::optional(value) : std::nullopt);
    }
    QVariantList widths;
    for (const double width : pdfColumnWidths(available, weights, limits))
        widths.push_back(width);
    return widths;
}

double PdfTableLayout::piecesLineWidth(const QVariantList &pieces, const QFont &font, double gap) const
{
    QStringList texts;
    for (const QVariant &piece : pieces)
        texts.push_back(piece.toMap().value(QStringLiteral("text")).toString());
    return pdfPiecesLineWidth(texts, font, gap);
}

double PdfTableLayout::filterItemWidth(double titleWidth, double contentWidth, double gap, double arrowWidth,
                                       double barWidth) const
{
    return pdfFilterItemWidth(titleWidth, contentWidth, gap, arrowWidth, barWidth);
}

} // namespace movra::features::wordbook::vocabulary_pdf_export

#include "moc_pdf_table_layout.cpp"
