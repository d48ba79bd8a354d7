/*
 * Turns SVG path text into a QPainterPath, for the absolute commands M, L, H, V, C and Z. A
 * regular expression cuts the text into letters with their arguments, svgCommandNumbers() reads
 * the arguments, and the switch adds them to the path. The current point is carried along because
 * H and V give only one coordinate.
 */
#include "shared/widgets/svg_path_parser.h"

#include <QRegularExpression>

#include <stdexcept>
#include <vector>

namespace movra::shared {

namespace {

std::vector<double> svgCommandNumbers(const QString &text)
{
    // Numbers must be set apart by spaces or commas: "1-2" is a single piece and throws.
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    std::vector<double> numbers;
    for (const QString &piece : text.split(separators, Qt::SkipEmptyParts)) {
        bool ok = false;
        const double value = piece.toDouble(&ok);
        if (!ok)
            throw std::invalid_argument("SVG path: not a number: " + piece.toStdString());
        numbers.push_back(value);
    }
    return numbers;
}

} // namespace

QPainterPath parseSvgPath(const QString &text)
{
    // Another command letter, such as a small l, lands in the argument text and makes the number
    // reading throw. Text before the first command is passed over.
    static const QRegularExpression command(QStringLiteral("([MLHVCZ])([^MLHVCZ]*)"));
    QPainterPath path;
    QPointF current(0, 0);
    auto it = command.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QChar letter = match.capturedView(1).front();
        const std::vector<double> n = svgCommandNumbers(match.captured(2));
        const size_t count = n.size();
        switch (letter.toLatin1()) {
        case 'M':
            // The first pair moves and later ones draw lines: "M0 0 10 0" moves to (0, 0) and
            // draws to (10, 0). A lone last number is dropped.
            for (size_t i = 0; i + 1 < count; i += 2) {
                current = QPointF(n[i], n[i + 1]);
                if (i == 0)
                    path.moveTo(current);
                else
                    path.lineTo(current);
            }
            break;
        case 'L':
            for (size_t i = 0; i + 1 < count; i += 2) {
                current = QPointF(n[i], n[i + 1]);
                path.lineTo(current);
            }
            break;
        case 'H':
            for (double x : n) {
                current.setX(x);
                path.lineTo(current);
            }
            break;
        case 'V':
            for (double y : n) {
                current.setY(y);
                path.lineTo(current);
            }
            break;
        case 'C':
            // Six numbers make one curve, two control points and then the end point; an incomplete
            // last group is dropped.
            for (size_t i = 0; i + 5 < count; i += 6) {
                current = QPointF(n[i + 4], n[i + 5]);
                path.cubicTo(QPointF(n[i], n[i + 1]), QPointF(n[i + 2], n[i + 3]), current);
            }
            break;
        case 'Z':
            path.closeSubpath();
            break;
        }
    }
    return path;
}

} // namespace movra::shared
