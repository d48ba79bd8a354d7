/*
 * Holds the geometry of the study cards and decides which card a point falls on. Each card is a
 * list of straight edges in its own units; studyCardOutline joins them with computed corners, and
 * studyCardTapShape adds the art rectangle and scales the result. studyCardAt moves a canvas point
 * into card units and tests it against that shape at scale 1. Paths are built anew on each call,
 * so a caller that tests often should keep the result.
 */
#include "features/wordbook/home/study_card_shapes.h"

#include <QLineF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace movra::features::wordbook {

namespace {

// The direction from `from` to `to` matters, because the corners take their tangents from it.
struct StudyCardEdge
{
    QPointF from;
    QPointF to;
};

// Edges run clockwise on screen, starting with the top one, and the gap between one edge's end and
// the next one's start is the corner. The six-edge cards have a step down in their top side.
std::vector<StudyCardEdge> studyCardEdges(StudyCardKind kind)
{
    switch (kind) {
    case StudyCardKind::course:
        return {{{29.988, 0}, {369.228, 0}},
                {{398.576, 36.1543}, {370.835, 168.178}},
                {{341.488, 192}, {29.988, 192}},
                {{0, 162.012}, {0, 29.988}}};
    case StudyCardKind::wordbook:
        return {{{43.4809, 0}, {217.086, 0}},
                {{226.609, 2.41372}, {261.16, 21.1314}},
                {{270.683, 23.5452}, {323.204, 23.5452}},
                {{343.196, 43.5372}, {343.196, 60.2684}},
                {{313.208, 90.2564}, {14.8156, 90.2564}},
                {{3.08294, 75.7652}, {14.1494, 23.7479}}};
    case StudyCardKind::exportWords:
        return {{{39.3078, 0}, {236.56, 0}},
                {{248.876, 3.24531}, {280.878, 21.37}},
                {{293.193, 24.6153}, {339.198, 24.6153}},
                {{364.188, 49.6053}, {364.188, 65.2664}},
                {{339.198, 90.2564}, {30.8116, 90.2564}},
                {{6.35969, 60.1084}, {14.8559, 19.832}}};
    case StudyCardKind::phoneWordbook:
        return {{{16, 0}, {162.321, 0}},
                {{173.915, 15.0976}, {160.555, 65.0976}},
                {{148.962, 74}, {16, 74}},
                {{0, 58}, {0, 16}}};
    case StudyCardKind::phoneExport:
        return {{{28.9868, 0}, {160.96, 0}},
                {{176.96, 16}, {176.96, 58}},
                {{160.96, 74}, {15.6273, 74}},
                {{4.03394, 58.9024}, {17.3935, 8.90238}}};
    }
    return {};
}

QPointF studyCardUnit(QPointF v)
{
    const double length = std::hypot(v.x(), v.y());
    // A zero-length edge has no direction; the zero vector avoids dividing by zero and puts that
    // handle on its end point.
    return length > 0 ? v / length : QPointF();
}

// A cubic from the end of one edge to the start of the next, leaving and
// arriving along the edges' directions; its handles are those of a circular
// arc through the same turn, so square corners come out as quarter circles.
void appendStudyCardCorner(QPainterPath &path, const StudyCardEdge &before, const StudyCardEdge &after)
{
    const QPointF d1 = studyCardUnit(before.to - before.from);
    const QPointF d2 = studyCardUnit(after.to - after.from);
    const double chord = QLineF(before.to, after.from).length();
    // Rounding can push the dot product just past 1, where acos would return NaN.
    const double turn = std::acos(std::clamp(d1.x() * d2.x() + d1.y() * d2.y(), -1.0, 1.0));
    // For edges that are almost parallel the arc formula below nears 0 / 0. A third of the chord
    // is the value it tends to.
    double handle = chord / 3;
    if (turn > 1e-6) {
        // A chord spans 2 * radius * sin(turn / 2). In phoneWordbook's top left corner, from (0,
        // 16) to (16, 0), the chord is 22.63 and the turn 90 degrees, so the radius is 16 and the
        // handle about 8.84.
        const double radius = chord / (2 * std::sin(turn / 2));
        handle = 4.0 / 3.0 * std::tan(turn / 4) * radius;
    }
    path.cubicTo(before.to + d1 * handle, after.from - d2 * handle, after.from);
}

} // namespace

std::optional<StudyCardKind> studyCardKindNamed(const QString &name)
{
    // Matches against studyCardKindName, so the spellings live in one place. A new kind must join
    // this list too, or its name will not be found.
    for (StudyCardKind kind : {StudyCardKind::course, StudyCardKind::wordbook, StudyCardKind::exportWords,
                               StudyCardKind::phoneWordbook, StudyCardKind::phoneExport}) {
        if (studyCardKindName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

QString studyCardKindName(StudyCardKind kind)
{
    switch (kind) {
    case StudyCardKind::course: return QStringLiteral("course");
    case StudyCardKind::wordbook: return QStringLiteral("wordbook");
    case StudyCardKind::exportWords: return QStringLiteral("export");
    case StudyCardKind::phoneWordbook: return QStringLiteral("phoneWordbook");
    case StudyCardKind::phoneExport: return QStringLiteral("phoneExport");
    }
    return {};
}

QRectF studyCardBox(StudyCardKind kind)
{
    // Neighbouring boxes overlap: course ends at x 406.172 while wordbook begins at 400.805 and
    // exportWords at 379.811. A box alone therefore cannot decide which card was tapped.
    switch (kind) {
    case StudyCardKind::course: return {0, 0, 406.172, 192};
    case StudyCardKind::wordbook: return {400.805, 0, 343.196, 90.2564};
    case StudyCardKind::exportWords: return {379.811, 101.744, 364.188, 90.2565};
    case StudyCardKind::phoneWordbook: return {0, 0, 177.949, 74};
    case StudyCardKind::phoneExport: return {170.039, 0, 176.96, 74};
    }
    return {};
}

QRectF studyCardArtRect(StudyCardKind kind)
{
    // The figures are corner positions, whereas QRectF's constructor from four numbers takes a
    // width and height.
    const auto ltrb = [](double l, double t, double r, double b) { return QRectF(QPointF(l, t), QPointF(r, b)); };
    switch (kind) {
    case StudyCardKind::course: return ltrb(244.336, 57, 333.4778, 135);
    case StudyCardKind::wordbook: return ltrb(246.499, 0, 325.5578, 72);
    case StudyCardKind::exportWords: return ltrb(267.494, 0.2564, 346.5528, 72.2564);
    case StudyCardKind::phoneWordbook: return ltrb(108, 13.6316, 160.7059, 60.3684);
    case StudyCardKind::phoneExport: return ltrb(111.961, 13.6316, 164.6669, 60.3684);
    }
    return {};
}

QPainterPath studyCardOutline(StudyCardKind kind)
{
    const std::vector<StudyCardEdge> edges = studyCardEdges(kind);
    QPainterPath path;
    if (edges.empty())
        return path;
    path.moveTo(edges.front().from);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        path.lineTo(edges[i].to);
        // The modulo joins the last edge to the first, so the path is already back at its start
        // when it is closed.
        appendStudyCardCorner(path, edges[i], edges[(i + 1) % edges.size()]);
    }
    path.closeSubpath();
    return path;
}

QPainterPath studyCardTapShape(StudyCardKind kind, double scale)
{
    QPainterPath art;
    art.addRect(studyCardArtRect(kind));
    // The art can rise above the card: wordbook's top side drops to y 23.5452 on the right, while
    // its picture starts at y 0.
    const QPainterPath united = studyCardOutline(kind).united(art);
    return QTransform::fromScale(scale, scale).map(united);
}

std::optional<StudyCardKind> studyCardAt(bool phone, QPointF point)
{
    // Topmost card first, the reverse of the enum order, because the first hit wins where cards
    // overlap.
    const std::array<StudyCardKind, 3> tablet{StudyCardKind::exportWords, StudyCardKind::wordbook,
                                              StudyCardKind::course};
    const std::array<StudyCardKind, 2> phoneRow{StudyCardKind::phoneExport, StudyCardKind::phoneWordbook};
    const auto hit = [&point](StudyCardKind kind) {
        const QRectF box = studyCardBox(kind);
        // The box test spares building a path for distant cards. Tablet point (700, 10) becomes
        // (299.195, 10) in wordbook: above the stepped outline but inside the art, so it hits.
        return box.contains(point) && studyCardTapShape(kind, 1).contains(point - box.topLeft());
    };
    if (phone) {
        for (StudyCardKind kind : phoneRow)
            if (hit(kind))
                return kind;
    } else {
        for (StudyCardKind kind : tablet)
            if (hit(kind))
                return kind;
    }
    return std::nullopt;
}

} // namespace movra::features::wordbook
