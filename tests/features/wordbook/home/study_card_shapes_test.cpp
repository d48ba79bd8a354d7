/*
 * Checks which study card a tap hits, using the cards' drawn outlines instead of their bounding
 * boxes. The first test probes points on the phone and tablet canvases, the second measures one
 * rounded corner, and the third compares the scaled tap shape with the unscaled one. All
 * coordinates are in canvas units, except where the last test multiplies them by its scale.
 */
#include "features/wordbook/home/study_card_shapes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace movra::features::wordbook {
namespace {

// Turns a miss into "none", so hits and misses compare as plain strings and a failure prints
// readable names.
std::string studyHitName(std::optional<StudyCardKind> kind)
{
    return kind ? studyCardKindName(*kind).toStdString() : std::string("none");
}

// Leaning edges make the cards' boxes overlap, so a box test would pick the wrong card: (400, 130)
// lies in the course card's box but belongs to export. The strips between cards must hit nothing.
TEST(StudyCardShapes, TapsOnTheCanvasesOpenTheCardWhoseShapeHoldsThem)
{
    const struct
    {
        bool phone;
        QPointF point;
        const char *expected;
        const char *what;
    } cases[] = {
        {false, {100, 100}, "course", "inside the course card"},
        {false, {600, 40}, "wordbook", "inside the word books card"},
        {false, {600, 150}, "export", "inside the export card"},
        {false, {394, 50}, "course", "left of the course card's leaning edge"},
        {false, {400, 130}, "export", "export, inside the course card's box right of its edge"},
        {false, {385, 130}, "none", "the strip between the course and export edges"},
        {false, {383, 140}, "none", "the same strip lower down"},
        {false, {402, 50}, "none", "the strip between the course and word books edges"},
        {false, {412, 50}, "wordbook", "word books, inside the course card's box right of the strip"},
        {false, {600, 96}, "none", "between the word books and export cards"},
        {false, {690, 10}, "wordbook", "above the word books step, inside its art"},
        {false, {740, 10}, "none", "above the word books step, right of its art"},
        {false, {1, 1}, "none", "outside the course card's rounded corner"},
        {false, {0.5, 96}, "course", "on the course card's left edge"},
        {true, {50, 37}, "phoneWordbook", "inside the phone word books card"},
        {true, {250, 37}, "phoneExport", "inside the phone export card"},
        {true, {171.5, 20}, "phoneWordbook", "word books, inside the export box left of the strip"},
        {true, {176, 37}, "none", "the strip between the phone cards"},
        {true, {183, 60}, "phoneExport", "export, right of its lower leaning edge"},
        {true, {2, 2}, "none", "outside the word books card's rounded corner"},
        {true, {346.5, 37}, "phoneExport", "inside the export card's right edge"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(studyHitName(studyCardAt(c.phone, c.point)), c.expected) << c.what;
}

TEST(StudyCardShapes, SquareCornersAreQuarterCirclesOfRadiusSixteen)
{
    // The phone word books card's top-left corner: centre (16, 16).
    const QPainterPath outline = studyCardOutline(StudyCardKind::phoneWordbook);
    // On the corner's diagonal the arc lies 16 / sqrt(2), about 11.31, from the centre on each
    // axis, so at about 4.69. Points 0.3 to either side pin the radius closely.
    const double onArc = 16 - 16 / std::sqrt(2.0);
    EXPECT_TRUE(outline.contains(QPointF(onArc + 0.3, onArc + 0.3)));
    EXPECT_FALSE(outline.contains(QPointF(onArc - 0.3, onArc - 0.3)));
    // The edges themselves are straight up to the corners.
    EXPECT_TRUE(outline.contains(QPointF(0.2, 16.5)));
    EXPECT_TRUE(outline.contains(QPointF(16.5, 0.2)));
    // At y = 8 the arc is at x = 16 - sqrt(256 - 64), about 2.14, so x = 0.2 is cut off by the
    // corner.
    EXPECT_FALSE(outline.contains(QPointF(0.2, 8)));
}

TEST(StudyCardShapes, TheTapShapeScalesWithTheCanvasWidth)
{
    const QPointF points[] = {{240, 100}, {300, 140}, {5, 5}, {398, 40}, {250, 60}};
    for (const StudyCardKind kind : {StudyCardKind::course, StudyCardKind::exportWords, StudyCardKind::phoneExport}) {
        // Scale 1 is the reference: a point multiplied by the scale must give the same answer as
        // the original, so (240, 100) is asked at (120, 50) for 0.5. Only agreement is checked,
        // not which points are hits.
        const QPainterPath unit = studyCardTapShape(kind, 1);
        for (const double scale : {0.5, 1.75}) {
            const QPainterPath scaled = studyCardTapShape(kind, scale);
            for (const QPointF &p : points)
                EXPECT_EQ(scaled.contains(p * scale), unit.contains(p))
                    << studyCardKindName(kind).toStdString() << " " << scale << " " << p.x() << "," << p.y();
        }
    }
}

} // namespace
} // namespace movra::features::wordbook
