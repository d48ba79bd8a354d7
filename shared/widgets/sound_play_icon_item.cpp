/*
 * Paints a loudspeaker with two waves from SVG path strings, still or animated. soundPlayArt()
 * parses the strings on its first call and keeps the paths; paintSoundPlayIcon() maps their joint
 * bounds onto the wanted size and fills them with the gradient, and the item passes in its size,
 * colours and progress. The gradient and the centre of the wave scaling are given in the art's own
 * coordinates, so they hold only under the painter transform set there.
 */
#include "shared/widgets/sound_play_icon_item.h"

#include "shared/widgets/svg_path_parser.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace movra::shared {

namespace {

// The three strings share one coordinate system and use only absolute commands, the only kind
// parseSvgPath() reads.
const char *const kSoundPlayBody =
    "M9.32336 12.7529L16.9398 6.62031C18.2483 5.56673 20.1941 6.49815 20.1941 8.1781V31.8983C20.1941 33.5648 "
    "18.2807 34.4936 16.9836 33.4473C14.3378 31.3131 11.7217 29.1401 9.08721 26.9932H2.35714C1.99721 26.9932 "
    "1.65201 26.8472 1.3975 26.5874C1.14298 26.3275 1 25.9751 1 25.6076V14.1385C1 13.771 1.14298 13.4186 1.3975 "
    "13.1587C1.65201 12.8989 1.99721 12.7529 2.35714 12.7529H9.32336Z";
const char *const kSoundPlayInnerWave =
    "M26.7341 28.4953C26.4761 28.7464 26.1317 28.8838 25.7753 28.8778C25.4188 28.8717 25.0791 28.7228 24.8293 "
    "28.463C24.5796 28.2033 24.44 27.8537 24.4406 27.4898C24.4413 27.1258 24.5821 26.7767 24.8328 26.5179C25.6981 "
    "25.653 26.3852 24.6201 26.8537 23.48C27.3222 22.3399 27.5625 21.1157 27.5606 19.8793C27.5648 17.5659 26.721 "
    "15.3347 25.1951 13.6245C25.0728 13.4903 24.9777 13.3326 24.9155 13.1606C24.8532 12.9886 24.825 12.8057 "
    "24.8325 12.6225C24.84 12.4393 24.8831 12.2594 24.9591 12.0933C25.0352 11.9272 25.1428 11.7782 25.2757 "
    "11.6549C25.4086 11.5315 25.5642 11.4364 25.7334 11.3749C25.9026 11.3134 26.0821 11.2868 26.2614 "
    "11.2967C26.4407 11.3065 26.6164 11.3526 26.7781 11.4323C26.9399 11.5119 27.0845 11.6236 27.2037 "
    "11.7608C29.1836 13.981 30.279 16.8767 30.2749 19.8793C30.2768 21.4839 29.9645 23.0726 29.3564 "
    "24.5522C28.7484 26.0318 27.8568 27.3724 26.7341 28.4953Z";
const char *const kSoundPlayOuterWave =
    "M33.186 34.5035C33.0623 34.6361 32.914 34.7423 32.7498 34.816C32.5856 34.8898 32.4088 34.9296 32.2294 "
    "34.9331C32.0501 34.9366 31.8718 34.9038 31.705 34.8365C31.5381 34.7693 31.386 34.6689 31.2574 "
    "34.5413C31.1288 34.4136 31.0262 34.2612 30.9557 34.0928C30.8851 33.9244 30.8479 33.7434 30.8463 "
    "33.5603C30.8447 33.3771 30.8786 33.1955 30.9461 33.0258C31.0137 32.8562 31.1135 32.7019 31.2399 "
    "32.5719C34.4815 29.1767 36.2927 24.6208 36.2857 19.8793C36.2857 15.1722 34.5309 10.7492 31.4326 "
    "7.39181C31.1902 7.12349 31.0613 6.76836 31.0738 6.40355C31.0864 6.03875 31.2395 5.69375 31.4998 "
    "5.44351C31.7601 5.19327 32.1065 5.058 32.4639 5.0671C32.8214 5.07619 33.1608 5.22891 33.4086 "
    "5.49208C36.9779 9.35805 39 14.4572 39 19.8793C39 25.415 36.8896 30.6139 33.186 34.5035Z";

// The gradient laid over the art square (0, 0, 40, 40) by its alignments.
QLinearGradient soundPlayGradient(const QColor &from, const QColor &to, qreal alphaFactor)
{
    // Maps an alignment of -1..1 to 0..40 with 0 at 20. The gradient thus runs from about (0.46,
    // 2.82) to (22.57, 34.19).
    const auto at = [](qreal ax, qreal ay) { return QPointF(20 + ax * 20, 20 + ay * 20); };
    QLinearGradient gradient(at(-0.9771, -0.859), at(0.1284, 0.7095));
    QColor a = from;
    QColor b = to;
    // The factor multiplies the colour's own alpha: a colour at 0.5 with factor 0.5 ends at 0.25.
    a.setAlphaF(a.alphaF() * alphaFactor);
    b.setAlphaF(b.alphaF() * alphaFactor);
    gradient.setColorAt(0, a);
    gradient.setColorAt(1, b);
    return gradient;
}

} // namespace

const SoundPlayArt &soundPlayArt()
{
    static const QPainterPath body = parseSvgPath(QString::fromLatin1(kSoundPlayBody));
    static const QPainterPath inner = parseSvgPath(QString::fromLatin1(kSoundPlayInnerWave));
    static const QPainterPath outer = parseSvgPath(QString::fromLatin1(kSoundPlayOuterWave));
    // The struct holds references to the paths, so these are statics that stay alive with it, and
    // they come first because the bounds are computed from them.
    static const SoundPlayArt art{body, inner, outer,
                                  body.boundingRect().united(inner.boundingRect()).united(outer.boundingRect())};
    return art;
}

void paintSoundPlayIcon(QPainter &painter, const QSizeF &size, const QColor &from, const QColor &to,
                        std::optional<qreal> progress)
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // sizes.
    if (!(size.width() > 0) || !(size.height() > 0))
        return;
    const SoundPlayArt &art = soundPlayArt();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The later call acts on the points first: the bounds' top left corner moves to the origin,
    // then the art is stretched. In the other order the offset would have to be given in target
    // units.
    painter.scale(size.width() / art.bounds.width(), size.height() / art.bounds.height());
    painter.translate(-art.bounds.topLeft());
    const QLinearGradient still = soundPlayGradient(from, to, 1);
    painter.fillPath(art.body, still);
    const QPainterPath *waves[] = {&art.innerWave, &art.outerWave};
    for (int i = 0; i < 2; ++i) {
        // Without progress the waves are filled like the body, which differs from progress 0,
        // where the inner wave is at its smallest and faintest.
        if (!progress) {
            painter.fillPath(*waves[i], still);
            continue;
        }
        // The outer wave is half a cycle ahead: progress 0.75 gives phase 0.75 for the inner wave,
        // and 1.25 wrapped to 0.25 for the outer one.
        const qreal phase = std::fmod(*progress + 0.5 * i, 1.0);
        const qreal v = std::sin(std::numbers::pi * phase);
        // v rises from 0 to 1 at mid cycle and falls again; the power lifts the values between, so
        // 0.5 becomes about 0.62. A negative progress can make v negative, and the clamp to 0
        // keeps pow() from returning NaN.
        const qreal b = v >= 1 ? 1 : std::pow(std::max<qreal>(v, 0), 0.7);
        // Runs from 0.88 to 1.08, passing the drawn size on the way up and down.
        const qreal scale = 0.88 + 0.2 * b;
        painter.save();
        painter.translate(20.19, 20.05);
        painter.scale(scale, scale);
        painter.translate(-20.19, -20.05);
        // The shader stays laid over the art square, not over the scaled wave.
        QTransform unscale;
        // The exact inverse of the wave's scaling about the same point. The brush transform acts
        // before the painter's, so the two cancel for the gradient; a change to the point or scale
        // must be made in both places.
        unscale.translate(20.19, 20.05);
        unscale.scale(1 / scale, 1 / scale);
        unscale.translate(-20.19, -20.05);
        // The wave's alpha factor follows its size, from 0.12 at the smallest to 1 at the largest.
        QBrush brush(soundPlayGradient(from, to, 0.12 + 0.88 * b));
        brush.setTransform(unscale);
        painter.fillPath(*waves[i], brush);
        painter.restore();
    }
    painter.restore();
}

SoundPlayIconItem::SoundPlayIconItem(QQuickItem *parent) : AudioGlyphItem(parent) {}

void SoundPlayIconItem::setGradientFrom(const QColor &c)
{
    // Both colours share one signal, so bindings to either are evaluated again when the other
    // changes.
    if (assignAndRepaint(from_, c))
        emit gradientChanged();
}

void SoundPlayIconItem::setGradientTo(const QColor &c)
{
    if (assignAndRepaint(to_, c))
        emit gradientChanged();
}

void SoundPlayIconItem::paint(QPainter *painter) { paintSoundPlayIcon(*painter, size(), from_, to_, progress()); }

} // namespace movra::shared

#include "moc_sound_play_icon_item.cpp"
