/*
 * Shows a photo under a square frame and works out which of its pixels the frame holds. A source
 * is decoded on a worker, then setPicture() stores it with a smaller copy for painting. Gestures
 * change the zoom, offset, quarter turns or small frame, then go through clampOffset() and
 * changed(), so the photo keeps covering the frame and the view is told. cropRect() maps the shown
 * frame back to photo pixels from the same state that paint() draws with.
 */
#include "features/my/presentation/avatar_crop_editor.h"

#include "platform/async/async.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace movra::features::my {

namespace {

constexpr int kOversizedLongerSide = 4096;
// Limits only the copy that is painted; the crop is cut from the full picture.
constexpr int kPreviewLongerSide = 2048;

} // namespace

QImage decodeAvatarPhoto(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    // Computed in 64 bits, as a large photo's byte count passes the range of int.
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (size.isValid() && limitBytes > 0 && bytes > limitBytes) {
        // Past the reader's limit it would refuse the photo: read it at most
        // 4096 on its longer side, and small enough for the limit.
        const double longer = std::max(size.width(), size.height());
        // The smallest factor wins. With a 256 MB limit, a 12000 x 9000 photo needs 432,000,000
        // bytes; the factors are about 0.341 and 0.788, so it is read at about 4096 x 3072.
        const double scale = std::min({kOversizedLongerSide / longer, std::sqrt(double(limitBytes) / double(bytes)), 1.0});
        reader.setScaledSize(QSize(std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale))));
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(QImage::Format_RGBA8888);
}

AvatarCropEditor::AvatarCropEditor(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    recentreDelay_.setSingleShot(true);
    recentreDelay_.setInterval(kRecentreDelayMs);
    connect(&recentreDelay_, &QTimer::timeout, this, &AvatarCropEditor::startRecentre);
    recentring_.setDuration(kRecentreDurationMs);
    recentring_.setStartValue(0.0);
    recentring_.setEndValue(1.0);
    recentring_.setEasingCurve(QEasingCurve::OutCubic);
    // The animation only supplies progress from 0 to 1; applyRecentre() computes the state for it
    // from the values startRecentre() saved.
    connect(&recentring_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applyRecentre(value.toReal()); });
}

void AvatarCropEditor::setSource(const QString &source)
{
    if (source == source_)
        return;
    source_ = source;
    emit sourceChanged();
    load();
}

void AvatarCropEditor::load()
{
    // Each load takes a new number, by which a finished decode tells whether it is still wanted.
    const int generation = ++loadGeneration_;
    picture_ = {};
    preview_ = {};
    setStatus(QStringLiteral("loading"));
    reset();
    // The path and guarded pointer are parameters, so they live in the coroutine's frame while the
    // worker runs.
    [](QPointer<AvatarCropEditor> self, QString path, int generation) -> QCoro::Task<void> {
        auto decode = [path] { return decodeAvatarPhoto(path); };
        QImage image = co_await platform::runOnWorker(std::move(decode));
        // If a second source is set while the first decodes, the first comes back with number 1
        // against 2 and is dropped.
        if (!self || self->loadGeneration_ != generation)
            co_return;
        if (image.isNull())
            self->setStatus(QStringLiteral("error"));
        else
            self->setPicture(std::move(image));
    }(this, source_, generation);
}

void AvatarCropEditor::setPicture(QImage picture)
{
    // Also outdates a decode still running, so it cannot replace a picture handed in directly.
    ++loadGeneration_;
    // AvatarCropDialog::runConfirm() accepts this format only.
    picture_ = picture.convertToFormat(QImage::Format_RGBA8888);
    // A 4000 x 3000 photo gets a 2048 x 1536 copy; one within the limit shares its pixels with
    // picture_.
    preview_ = picture_.width() > kPreviewLongerSide || picture_.height() > kPreviewLongerSide
                   ? picture_.scaled(kPreviewLongerSide, kPreviewLongerSide, Qt::KeepAspectRatio,
                                     Qt::SmoothTransformation)
                   : picture_;
    recentreDelay_.stop();
    recentring_.stop();
    smallFrame_.reset();
    grabbedCorner_ = -1;
    leftTurns_ = 0;
    zoom_ = 1;
    offset_ = {};
    setStatus(picture_.isNull() ? QStringLiteral("error") : QStringLiteral("ready"));
    changed();
}

void AvatarCropEditor::setStatus(const QString &status)
{
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged();
}

void AvatarCropEditor::setTopInset(qreal inset)
{
    if (qFuzzyCompare(inset, topInset_))
        return;
    topInset_ = inset;
    emit geometryInputsChanged();
    // The inset moves or resizes the frame, which changes the range the offset may take.
    clampOffset();
    changed();
}

void AvatarCropEditor::setBottomInset(qreal inset)
{
    if (qFuzzyCompare(inset, bottomInset_))
        return;
    bottomInset_ = inset;
    emit geometryInputsChanged();
    clampOffset();
    changed();
}

void AvatarCropEditor::setMaskColor(const QColor &color)
{
    if (color == maskColor_)
        return;
    maskColor_ = color;
    emit maskColorChanged();
    update();
}

// An item of 400 x 800 with no insets leaves an area of 360 x 712 from (20, 20), so the frame is
// 360 wide at (20, 196). An item too small for the margins gives side 0 instead of a negative one.
QRectF AvatarCropEditor::frameRect() const
{
    const QRectF area(kFreeSpace, kFreeSpace + topInset_, width() - 2 * kFreeSpace,
                      height() - 2 * kFreeSpace - kToolbarHeight - topInset_ - bottomInset_);
    const qreal side = std::max<qreal>(0, std::min(area.width(), area.height()));
    return QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
}

QSizeF AvatarCropEditor::turnedSize() const
{
    const QSizeF size = picture_.size();
    return (leftTurns_ % 2 == 0) ? size : size.transposed();
}

// A 4000 x 3000 photo in a 360 frame has scale 360 / 3000 = 0.12. Without a picture it is 0, which
// cropRect() takes as "nothing to crop".
qreal AvatarCropEditor::baseScale() const
{
    const QSizeF turned = turnedSize();
    const qreal shorter = std::min(turned.width(), turned.height());
    return shorter > 0 ? frameRect().width() / shorter : 0;
}

QRectF AvatarCropEditor::cropRect() const
{
    const qreal scale = baseScale() * zoom_;
    if (picture_.isNull() || scale <= 0)
        return {};
    const QPointF centre = frameRect().center();
    const QRectF frame = shownFrame();
    const QSizeF turned = turnedSize();
    // The offset is measured between centres, so half the scaled photo leads to its corner. For a
    // 4000 x 3000 photo at scale 0.12 and a frame at (20, 196), the corner is (-40, 196) and the
    // crop starts at (60 / 0.12, 0) = (500, 0), 3000 wide.
    const QPointF photoTopLeft = centre + offset_ - QPointF(turned.width(), turned.height()) * scale / 2;
    return QRectF((frame.topLeft() - photoTopLeft) / scale, frame.size() / scale);
}

QRectF AvatarCropEditor::shownFrame() const
{
    return smallFrame_ ? *smallFrame_ : frameRect();
}

void AvatarCropEditor::clampOffset()
{
    // The photo covers the shown frame: its edges stay outside the frame's.
    const qreal scale = baseScale() * zoom_;
    const QSizeF turned = turnedSize() * scale;
    const QPointF centre = frameRect().center();
    const QRectF frame = shownFrame();
    // A photo shown 480 wide over a centred 360 frame may move from -60 to 60.
    const qreal minX = frame.right() - centre.x() - turned.width() / 2;
    const qreal maxX = frame.left() - centre.x() + turned.width() / 2;
    const qreal minY = frame.bottom() - centre.y() - turned.height() / 2;
    const qreal maxY = frame.top() - centre.y() + turned.height() / 2;
    // std::clamp needs its lower bound not above the upper. When the photo is narrower than the
    // frame, or rounding crosses the bounds, the middle is taken instead.
    offset_.setX(minX <= maxX ? std::clamp(offset_.x(), minX, maxX) : (minX + maxX) / 2);
    offset_.setY(minY <= maxY ? std::clamp(offset_.y(), minY, maxY) : (minY + maxY) / 2);
}

void AvatarCropEditor::changed()
{
    emit viewChanged();
    update();
}

void AvatarCropEditor::rotateLeft()
{
    if (picture_.isNull())
        return;
    // A small frame off the centre would not turn with the photo, so it is brought to the centre
    // first. Even when the zoom limit keeps it small, it is centred and the framed part stays
    // framed.
    recentreNow();
    ++leftTurns_;
    // The photo turns about the frame's centre: its centre's offset too.
    offset_ = QPointF(offset_.y(), -offset_.x());
    clampOffset();
    changed();
}

void AvatarCropEditor::reset()
{
    // Both are stopped before the small frame is cleared: a later tick would set it again from the
    // saved start.
    recentreDelay_.stop();
    recentring_.stop();
    smallFrame_.reset();
    grabbedCorner_ = -1;
    leftTurns_ = 0;
    zoom_ = 1;
    offset_ = {};
    changed();
}

void AvatarCropEditor::zoomAt(qreal factor, qreal x, qreal y)
{
    // Written as a negated comparison so that NaN is refused too.
    if (picture_.isNull() || !(factor > 0) || !std::isfinite(factor))
        return;
    const qreal next = std::clamp(zoom_ * factor, 1.0, kMaxZoom);
    if (qFuzzyCompare(next, zoom_))
        return;
    const QPointF centre = frameRect().center();
    const QPointF point(x, y);
    const QPointF photoCentre = centre + offset_;
    // Distances from the pointer grow by the ratio of the zooms, so this must run before zoom_ is
    // replaced. With the centre at 200, offset 0 and the pointer at 260, doubling gives 260 - 60 *
    // 2 - 200 = -60. clampOffset() may still shift the point near an edge.
    offset_ = point - (point - photoCentre) * (next / zoom_) - centre;
    zoom_ = next;
    clampOffset();
    changed();
}

void AvatarCropEditor::panBy(qreal dx, qreal dy)
{
    if (picture_.isNull() || !std::isfinite(dx) || !std::isfinite(dy))
        return;
    offset_ += QPointF(dx, dy);
    clampOffset();
    changed();
}

void AvatarCropEditor::wheelAt(qreal angleDelta, qreal x, qreal y)
{
    // A delta of 240 gives 1.21 and -120 gives 1 / 1.1, so opposite turns cancel out within the
    // zoom limits.
    zoomAt(std::pow(1.1, angleDelta / 120.0), x, y);
}

bool AvatarCropEditor::beginFrameDrag(qreal x, qreal y)
{
    grabbedCorner_ = -1;
    // A running animation rewrites the small frame on each tick and would fight the pointer.
    if (picture_.isNull() || recentring_.state() == QAbstractAnimation::Running)
        return false;
    const QRectF frame = shownFrame();
    const QPointF corners[] = {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()};
    qreal nearest = kTouchTolerance;
    for (int i = 0; i < 4; ++i) {
        const qreal distance = std::hypot(corners[i].x() - x, corners[i].y() - y);
        if (distance <= nearest) {
            nearest = distance;
            grabbedCorner_ = i;
        }
    }
    if (grabbedCorner_ < 0)
        return false;
    // Otherwise a delay left from the previous drag could start the re-centring under the pointer.
    recentreDelay_.stop();
    smallFrame_ = frame;
    return true;
}

void AvatarCropEditor::dragFrameTo(qreal x, qreal y)
{
    if (grabbedCorner_ < 0 || !smallFrame_ || !std::isfinite(x) || !std::isfinite(y))
        return;
    const QRectF frame = *smallFrame_;
    // Follows the corner order of beginFrameDrag(): odd indexes are on the right, 2 and 3 at the
    // bottom.
    const bool right = grabbedCorner_ % 2 == 1;
    const bool bottom = grabbedCorner_ >= 2;
    // The opposite corner stays; the side is the larger of the two the pointer gives.
    const QPointF fixed(right ? frame.left() : frame.right(), bottom ? frame.top() : frame.bottom());
    // At most the full frame, and never past the photo's edges.
    const qreal scale = baseScale() * zoom_;
    const QSizeF turned = turnedSize() * scale;
    const QPointF photoCentre = frameRect().center() + offset_;
    const QRectF photo(photoCentre.x() - turned.width() / 2, photoCentre.y() - turned.height() / 2, turned.width(),
                       turned.height());
    const QRectF full = frameRect();
    // The dragged corner may go only where both the photo and the full frame reach.
    const QRectF room = photo.intersected(full);
    const qreal roomX = right ? room.right() - fixed.x() : fixed.x() - room.left();
    const qreal roomY = bottom ? room.bottom() - fixed.y() : fixed.y() - room.top();
    // With the corner (20, 196) fixed, dragging the bottom right one to (200, 300) gives max(180,
    // 104) = 180. A pointer beyond the fixed corner gives a negative value, which the clamp below
    // lifts to the minimum.
    const qreal wanted = std::max(right ? x - fixed.x() : fixed.x() - x, bottom ? y - fixed.y() : fixed.y() - y);
    const qreal most = std::max<qreal>(0, std::min(roomX, roomY));
    // The minimum gives way when there is less room than that, which also keeps the clamp's bounds
    // in order.
    const qreal side = std::clamp(wanted, std::min(kMinFrameSide, most), most);
    smallFrame_ = QRectF(right ? fixed.x() : fixed.x() - side, bottom ? fixed.y() : fixed.y() - side, side, side);
    changed();
}

void AvatarCropEditor::endFrameDrag()
{
    if (grabbedCorner_ < 0)
        return;
    grabbedCorner_ = -1;
    // Restarts the full delay; grabbing a corner again before it ends stops it.
    recentreDelay_.start();
}

void AvatarCropEditor::startRecentre()
{
    // applyRecentre() divides by this width.
    if (!smallFrame_ || smallFrame_->width() <= 0)
        return;
    // Saved once, since every tick computes from the start state and not from the previous tick's
    // result.
    recentreFrom_ = *smallFrame_;
    recentreZoom_ = zoom_;
    recentreOffset_ = offset_;
    recentring_.start();
}

void AvatarCropEditor::recentreNow()
{
    recentreDelay_.stop();
    recentring_.stop();
    if (!smallFrame_ || smallFrame_->width() <= 0)
        return;
    recentreFrom_ = *smallFrame_;
    recentreZoom_ = zoom_;
    recentreOffset_ = offset_;
    // Progress 1 gives the animation's end state in one step, also from halfway through a running
    // one.
    applyRecentre(1);
}

void AvatarCropEditor::applyRecentre(qreal progress)
{
    const QRectF full = frameRect();
    // The framed part grows to the full frame as far as the zoom allows.
    const qreal growth = std::min(full.width() / recentreFrom_.width(), kMaxZoom / recentreZoom_);
    // The photo point under the small frame's centre ends under the full
    // frame's centre.
    const QPointF fromCentre = recentreFrom_.center();
    // For a 180 frame at (20, 196) in a full one of 360 there, the centres differ by (-90, -90);
    // from offset 0 and growth 2 the target is (180, 180). The crop rectangle is the same before
    // and after.
    const QPointF targetOffset = (recentreOffset_ - (fromCentre - full.center())) * growth;
    const qreal endSide = recentreFrom_.width() * growth;
    const qreal side = recentreFrom_.width() + (endSide - recentreFrom_.width()) * progress;
    const QPointF centre = fromCentre + (full.center() - fromCentre) * progress;
    zoom_ = recentreZoom_ + (recentreZoom_ * growth - recentreZoom_) * progress;
    offset_ = recentreOffset_ + (targetOffset - recentreOffset_) * progress;
    // The small frame is dropped only once it has reached full size, with a margin for rounding.
    // If the zoom limit stopped it, it stays, centred, and cropRect() goes on using it.
    if (progress >= 1 && endSide >= full.width() - 1e-6)
        smallFrame_.reset();
    else
        smallFrame_ = QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side);
    clampOffset();
    changed();
}

void AvatarCropEditor::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The frame follows from the item's size, so the offset's range has changed with it.
    clampOffset();
    changed();
}

void AvatarCropEditor::paint(QPainter *painter)
{
    const QRectF frame = shownFrame();
    if (!preview_.isNull()) {
        // The scale is per pixel of the full picture; a 2048 wide copy of a 4000 wide photo needs
        // 4000 / 2048 times more to cover the same area.
        const qreal scale = baseScale() * zoom_ * (qreal(picture_.width()) / preview_.width());
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // The origin moves to the photo's centre first, so the turn and scale act about it and the
        // image is drawn half its size up and left.
        painter->translate(frameRect().center() + offset_);
        painter->rotate(rotationDegrees());
        painter->scale(scale, scale);
        painter->drawImage(QPointF(-preview_.width() / 2.0, -preview_.height() / 2.0), preview_);
        painter->restore();
    }
    if (status_ != QStringLiteral("ready"))
        return;
    // The mask around the frame.
    QPainterPath outside;
    outside.addRect(boundingRect());
    QPainterPath inside;
    inside.addRect(frame);
    // Filling the difference of the two paths leaves the photo inside the frame undimmed.
    painter->fillPath(outside.subtracted(inside), maskColor_);

    QPen line(Qt::white, kFrameLineWidth);
    painter->setPen(line);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame);
    for (int third = 1; third <= 2; ++third) {
        const qreal x = frame.left() + frame.width() * third / 3;
        const qreal y = frame.top() + frame.height() * third / 3;
        painter->drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
        painter->drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    }
    // Corner marks outside the frame's corners.
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    const qreal t = kCornerThickness;
    const qreal l = kCornerLength;
    const QPointF corners[] = {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()};
    for (int i = 0; i < 4; ++i) {
        const QPointF c = corners[i];
        const bool right = i % 2 == 1;
        const bool bottom = i >= 2;
        // Each bar reaches one thickness past the corner so the two join. For a top left corner at
        // (20, 196), the horizontal one covers x 17 to 33 and y 193 to 196.
        const qreal x = right ? c.x() - l + t : c.x() - t;
        const qreal y = bottom ? c.y() - l + t : c.y() - t;
        painter->drawRect(QRectF(x, bottom ? c.y() : c.y() - t, l, t));
        painter->drawRect(QRectF(right ? c.x() : c.x() - t, y, t, l));
    }
}

} // namespace movra::features::my

#include "moc_avatar_crop_editor.cpp"
