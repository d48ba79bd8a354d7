#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

namespace movra::features::wordbook {

// The study cards of the home tab. The first three lie on the 744 x 192
// canvas of the tablet section, the phone pair on the 347 x 74 canvas of
// the phone row. QML names them "course", "wordbook", "export",
// "phoneWordbook" and "phoneExport".
enum class StudyCardKind { course, wordbook, exportWords, phoneWordbook, phoneExport };

inline constexpr double kStudyCanvasWidth = 744;
inline constexpr double kStudyCanvasHeight = 192;
inline constexpr double kPhoneStudyCanvasWidth = 347;
inline constexpr double kPhoneStudyCanvasHeight = 74;

std::optional<StudyCardKind> studyCardKindNamed(const QString &name);
QString studyCardKindName(StudyCardKind kind);

// The card's box on its canvas, in canvas units.
QRectF studyCardBox(StudyCardKind kind);
// The art picture's rectangle in card units.
QRectF studyCardArtRect(StudyCardKind kind);
// The closed outline in card units: the card's straight edges in path order,
// each joined to the next by a cubic corner tangent to both.
QPainterPath studyCardOutline(StudyCardKind kind);
// What takes the card's taps: the outline united with the art rectangle,
// multiplied by `scale` (logical pixels per card unit).
QPainterPath studyCardTapShape(StudyCardKind kind, double scale);

// The card a tap at `point` (canvas units) opens on the tablet canvas
// (`phone` false) or the phone canvas: the topmost card whose tap shape
// holds it, cards being stacked in declaration order; none between cards.
std::optional<StudyCardKind> studyCardAt(bool phone, QPointF point);

} // namespace movra::features::wordbook
