/*
 * Paints a rounded box with drop shadows, a gradient or colour fill, and a border. The item's
 * setters store values and request a repaint; paint() gathers them into one style, asks how far
 * the shadows reach and insets the box by that much, so the item has to be larger than its box by
 * the extent on each side. Blurred shadows are rendered to images and kept in a process-wide cache
 * behind a mutex, while unblurred ones are filled directly as paths.
 */
#include "shared/widgets/box_decoration_item.h"

#include "core/theme/app_box_shadow.h"
#include "core/theme/app_linear_gradient.h"

#include <QImage>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QVariantMap>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace movra::shared {

namespace {

// Runs clockwise from the top edge, each arc starting where the line before it ends.
QPainterPath boxDecorationPath(const QRectF &r, qreal tl, qreal tr, qreal br, qreal bl)
{
    // Half the shorter side is the limit, so neighbouring corners cannot overlap: in a 100 x 40
    // box a radius of 30 becomes 20. Negative radii, which the border's inset can produce, become
    // 0.
    const auto clampRadius = [&](qreal v) { return std::clamp<qreal>(v, 0, std::min(r.width(), r.height()) / 2); };
    tl = clampRadius(tl);
    tr = clampRadius(tr);
    br = clampRadius(br);
    bl = clampRadius(bl);
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

// The blur sigma of a shadow's blur radius, as the design tools mean it.
qreal boxShadowSigma(qreal blur) { return blur > 0 ? blur * 0.57735 + 0.5 : 0; }

// One pass of a box blur of width 2r+1 over the rows (or columns) of an alpha mask.
void boxBlurPass(QImage &mask, int r, bool horizontal)
{
    const int w = mask.width();
    const int h = mask.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    // A copy of the line being blurred: results go straight back into the mask, while the running
    // sum still needs the old values.
    std::vector<int> line(length);
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < length; ++i)
            line[i] = horizontal ? mask.scanLine(l)[i] : mask.scanLine(i)[l];
        int sum = 0;
        // The window around pixel 0. Positions outside the mask count as 0, so the shadow fades
        // towards the edges.
        for (int i = -r; i <= r; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0;
        for (int i = 0; i < length; ++i) {
            const uchar value = uchar(sum / (2 * r + 1));
            (horizontal ? mask.scanLine(l)[i] : mask.scanLine(i)[l]) = value;
            // Slides the window by one pixel instead of summing it again, so the cost does not
            // grow with r. With r = 2 and i = 5 the window 3..7 drops pixel 3 and takes in pixel
            // 8.
            const int out = i - r;
            const int in = i + r + 1;
            sum += (in < length ? line[in] : 0) - (out >= 0 ? line[out] : 0);
        }
    }
}

// A blurred shadow, ready to draw at its place.
struct BoxShadowPicture
{
    // Where the image's first pixel goes, in the coordinates of the painter that draws the box.
    QPoint topLeft;
    QImage image;
};

// What a blurred shadow's picture depends on: the box, its radii and the
// shadow. Cards of one list share their shadow, so it is blurred once.
struct BoxShadowCacheKey
{
    std::array<qreal, 12> numbers;
    QRgb color;
    auto operator<=>(const BoxShadowCacheKey &) const = default;
};

class BoxShadowCache
{
public:
    static BoxShadowCache &instance()
    {
        static BoxShadowCache cache;
        return cache;
    }
    // Returns a copy that shares its pixels with the cached image, so it stays valid when another
    // thread clears the cache.
    std::optional<BoxShadowPicture> find(const BoxShadowCacheKey &key)
    {
        const QMutexLocker lock(&mutex_);
        const auto it = pictures_.find(key);
        return it == pictures_.end() ? std::nullopt : std::optional(it->second);
    }
    void insert(const BoxShadowCacheKey &key, BoxShadowPicture picture)
    {
        const qsizetype bytes = picture.image.sizeInBytes();
        // A shadow of a page-sized box is drawn without being kept.
        if (bytes > kBoxShadowCacheBytes)
            return;
        const QMutexLocker lock(&mutex_);
        // Few shapes repeat; a full cache starts again rather than grow, so
        // the shadows of closed pages do not stay.
        if (pictures_.size() >= kBoxShadowCacheSize || bytes_ + bytes > kBoxShadowCacheBytes) {
            pictures_.clear();
            bytes_ = 0;
        }
        // Two threads can miss the same key and both insert it. The replaced picture's bytes come
        // off first, so that the total does not count the key twice.
        if (const auto it = pictures_.find(key); it != pictures_.end())
            bytes_ -= it->second.image.sizeInBytes();
        pictures_.insert_or_assign(key, std::move(picture));
        bytes_ += bytes;
    }

private:
    static constexpr std::size_t kBoxShadowCacheSize = 64;
    static constexpr qsizetype kBoxShadowCacheBytes = 6 * 1024 * 1024;
    // Painted items may paint on the render thread.
    QMutex mutex_;
    std::map<BoxShadowCacheKey, BoxShadowPicture> pictures_;
    // The sum of the image sizes in pictures_; both change together under the mutex.
    qsizetype bytes_ = 0;
};

BoxShadowPicture blurBoxShadow(const QPainterPath &shape, const BoxShadowStyle &shadow)
{
    const qreal sigma = boxShadowSigma(shadow.blur);
    // The stroke is centred on the outline, so a pen of twice the spread reaches the spread
    // outwards, and the union with the shape fills the middle. A spread of 4 makes a 100 wide box
    // 108 wide. A negative spread leaves the shape as it is.
    const QPainterPath spread = shadow.spread > 0
        ? (QPainterPathStroker(QPen(Qt::black, 2 * shadow.spread)).createStroke(shape) + shape).simplified()
        : shape;
    const QPainterPath moved = spread.translated(shadow.offset);
    // Room for the blur to fade out: blur 10 gives sigma 6.27 and a margin of 19 pixels on each
    // side.
    const int margin = int(std::ceil(3 * sigma));
    const QRect bounds = moved.boundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin);
    QImage mask(bounds.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        // Brings the top left of the bounds, which may be negative, to pixel 0, 0 of the mask.
        maskPainter.translate(-bounds.topLeft());
        maskPainter.fillPath(moved, Qt::black);
    }
    // Three box passes come close to a Gaussian of that sigma.
    const int r = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    // For sigma 6.27 r is 6, so each pass is 13 wide. The variances of the three passes add up to
    // 3 * (13 * 13 - 1) / 12 = 42, near sigma squared, 39.4. Rows and columns are blurred
    // separately, which gives the same shape as a square window at less cost.
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(mask, r, true);
        boxBlurPass(mask, r, false);
    }
    QImage coloured(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    // Starts as solid shadow colour; DestinationIn then scales it by the mask's alpha. A half
    // transparent colour under a half covered pixel ends at about a quarter.
    coloured.fill(shadow.color);
    {
        QPainter colourPainter(&coloured);
        colourPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        colourPainter.drawImage(0, 0, mask);
    }
    return {bounds.topLeft(), std::move(coloured)};
}

void paintBoxShadow(QPainter &painter, const QRectF &box, const BoxDecorationStyle &d, const QPainterPath &shape,
                    const BoxShadowStyle &shadow)
{
    // Sigma is 0 only without a blur. The edge is then hard, and a plain path fill needs neither
    // mask nor cache.
    if (boxShadowSigma(shadow.blur) <= 0) {
        const QPainterPath spread = shadow.spread > 0
            ? (QPainterPathStroker(QPen(Qt::black, 2 * shadow.spread)).createStroke(shape) + shape).simplified()
            : shape;
        painter.fillPath(spread.translated(shadow.offset), shadow.color);
        return;
    }
    // Everything blurBoxShadow reads must be in this key, or boxes would get each other's
    // pictures. The position belongs to it because the picture stores its absolute place; items of
    // equal size and shadows still match, as paint() puts their boxes at the same offset.
    const BoxShadowCacheKey key{{box.x(), box.y(), box.width(), box.height(), d.topLeftRadius, d.topRightRadius,
                                 d.bottomRightRadius, d.bottomLeftRadius, shadow.offset.x(), shadow.offset.y(),
                                 shadow.blur, shadow.spread},
                                shadow.color.rgba()};
    std::optional<BoxShadowPicture> picture = BoxShadowCache::instance().find(key);
    if (!picture) {
        // Blurs outside the cache's lock, so a slow blur does not hold up other threads.
        picture = blurBoxShadow(shape, shadow);
        BoxShadowCache::instance().insert(key, *picture);
    }
    painter.drawImage(picture->topLeft, picture->image);
}

// Takes a typed shadow or a map. An empty map, or a value that is no map, gives nothing. Missing
// keys fall back to zero, and a missing colour is invalid, so paintBoxDecoration skips that
// shadow.
std::optional<BoxShadowStyle> boxShadowOf(const QVariant &value)
{
    if (value.canConvert<core::AppBoxShadow>() && value.metaType() == QMetaType::fromType<core::AppBoxShadow>()) {
        const auto s = value.value<core::AppBoxShadow>();
        return BoxShadowStyle{s.color, s.offset, s.blur, s.spread};
    }
    const QVariantMap map = value.toMap();
    if (map.isEmpty())
        return std::nullopt;
    return BoxShadowStyle{map.value(QStringLiteral("color")).value<QColor>(),
                         map.value(QStringLiteral("offset")).toPointF(), map.value(QStringLiteral("blur")).toReal(),
                         map.value(QStringLiteral("spread")).toReal()};
}

} // namespace

// One distance for all four sides, set by the furthest reaching shadow. Blur 10, spread 2 and
// offset (0, 4) give 18.82 + 2 + 4 + 1, rounded up to 26. No shadows give 0.
qreal boxShadowExtent(const QList<BoxShadowStyle> &shadows)
{
    qreal extent = 0;
    for (const BoxShadowStyle &s : shadows)
        extent = std::max(extent, 3 * boxShadowSigma(s.blur) + std::max<qreal>(0, s.spread)
                                      + std::max(std::abs(s.offset.x()), std::abs(s.offset.y())) + 1);
    return std::ceil(extent);
}

void paintBoxDecoration(QPainter &painter, const QRectF &box, const BoxDecorationStyle &d)
{
    // Also true for negative sizes, as when an item is smaller than twice its extent. The radius
    // clamp needs a size that is not negative.
    if (box.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape =
        boxDecorationPath(box, d.topLeftRadius, d.topRightRadius, d.bottomRightRadius, d.bottomLeftRadius);
    // Shadows go first, in list order, and are not cut out under the box, so a translucent fill
    // lets them show through.
    for (const BoxShadowStyle &shadow : d.shadows)
        if (shadow.color.isValid() && shadow.color.alpha() > 0)
            paintBoxShadow(painter, box, d, shape, shadow);
    if (!d.gradientColors.isEmpty()) {
        // Maps alignment units to the box: in a 200 x 100 box at the origin (-1, 0) is (0, 50) and
        // (1, 0) is (200, 50).
        const auto at = [&](QPointF a) {
            return QPointF(box.left() + (a.x() + 1) / 2 * box.width(), box.top() + (a.y() + 1) / 2 * box.height());
        };
        QLinearGradient fill(at(d.gradientBegin), at(d.gradientEnd));
        for (int i = 0; i < d.gradientColors.size(); ++i) {
            // Colours without a stop of their own are spaced evenly by index: three colours
            // without stops get 0, 0.5 and 1. A single colour gets 0, which avoids dividing by
            // zero.
            const qreal stop = i < d.gradientStops.size() ? d.gradientStops[i]
                               : d.gradientColors.size() == 1 ? 0
                                                               : qreal(i) / (d.gradientColors.size() - 1);
            // QGradient ignores stops outside 0 to 1, so without the clamp such a colour would be
            // lost.
            fill.setColorAt(std::clamp<qreal>(stop, 0, 1), d.gradientColors[i]);
        }
        painter.fillPath(shape, fill);
    } else if (d.color.isValid() && d.color.alpha() > 0) {
        painter.fillPath(shape, d.color);
    }
    if (d.borderColor.isValid() && d.borderColor.alpha() > 0 && d.borderWidth > 0) {
        // The border lies inside the box.
        const qreal half = d.borderWidth / 2;
        // A pen is centred on its path, so the path moves in by half the width and the radii
        // shrink as much. Width 2 and radius 12 stroke a path 1 inside with radius 11, which keeps
        // the outer edge on the box's own curve.
        const QPainterPath inner =
            boxDecorationPath(box.adjusted(half, half, -half, -half), d.topLeftRadius - half, d.topRightRadius - half,
                              d.bottomRightRadius - half, d.bottomLeftRadius - half);
        painter.strokePath(inner, QPen(d.borderColor, d.borderWidth));
    }
    painter.restore();
}

BoxDecorationItem::BoxDecorationItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// The one signal serves every property, so bindings to the derived extent and hasGradient are
// evaluated again too.
void BoxDecorationItem::changed()
{
    emit decorationChanged();
    update();
}

// Unlike the setters made by the macro below, this and setShadows do not compare, so each write
// signals and repaints.
void BoxDecorationItem::setGradient(const QVariant &gradient)
{
    gradient_ = gradient;
    changed();
}

void BoxDecorationItem::setShadows(const QVariant &shadows)
{
    shadows_ = shadows;
    changed();
}

// Writing an equal value does nothing, so a binding that yields the same result costs no repaint.
#define MOVRA_BOX_DECORATION_SETTER(name, member, type) \
    void BoxDecorationItem::name(type value) \
    { \
        if (member == value) \
            return; \
        member = value; \
        changed(); \
    }
MOVRA_BOX_DECORATION_SETTER(setColor, color_, const QColor &)
MOVRA_BOX_DECORATION_SETTER(setBorderColor, borderColor_, const QColor &)
MOVRA_BOX_DECORATION_SETTER(setBorderWidth, borderWidth_, qreal)
MOVRA_BOX_DECORATION_SETTER(setTopLeftRadius, topLeft_, qreal)
MOVRA_BOX_DECORATION_SETTER(setTopRightRadius, topRight_, qreal)
MOVRA_BOX_DECORATION_SETTER(setBottomRightRadius, bottomRight_, qreal)
MOVRA_BOX_DECORATION_SETTER(setBottomLeftRadius, bottomLeft_, qreal)
#undef MOVRA_BOX_DECORATION_SETTER

bool BoxDecorationItem::hasGradient() const { return !decoration().gradientColors.isEmpty(); }

qreal BoxDecorationItem::extent() const { return boxShadowExtent(decoration().shadows); }

BoxDecorationStyle BoxDecorationItem::decoration() const
{
    BoxDecorationStyle d;
    d.color = color_;
    // A value of another type, or none, leaves the gradient colours empty, and painting falls back
    // to the plain colour.
    if (gradient_.metaType() == QMetaType::fromType<core::AppLinearGradient>()) {
        const auto g = gradient_.value<core::AppLinearGradient>();
        d.gradientColors = g.colors;
        d.gradientStops = g.resolvedStops();
        d.gradientBegin = g.begin;
        d.gradientEnd = g.end;
    }
    d.borderColor = borderColor_;
    d.borderWidth = borderWidth_;
    d.topLeftRadius = topLeft_;
    d.topRightRadius = topRight_;
    d.bottomRightRadius = bottomRight_;
    d.bottomLeftRadius = bottomLeft_;
    // A typed list is read directly. Anything else is read as a list of variants, whose entries
    // may mix typed shadows and maps; unusable ones are dropped.
    if (shadows_.metaType() == QMetaType::fromType<QList<core::AppBoxShadow>>()) {
        for (const auto &s : shadows_.value<QList<core::AppBoxShadow>>())
            d.shadows.append({s.color, s.offset, s.blur, s.spread});
    } else {
        for (const QVariant &entry : shadows_.toList())
            if (auto s = boxShadowOf(entry))
                d.shadows.append(*s);
    }
    return d;
}

void BoxDecorationItem::paint(QPainter *painter)
{
    const BoxDecorationStyle d = decoration();
    // The same distance that the extent property reports. With an extent of 26, a 152 x 92 item
    // paints a 100 x 40 box at (26, 26).
    const qreal e = boxShadowExtent(d.shadows);
    paintBoxDecoration(*painter, QRectF(e, e, width() - 2 * e, height() - 2 * e), d);
}

} // namespace movra::shared

#include "moc_box_decoration_item.cpp"
