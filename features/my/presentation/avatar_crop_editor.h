#pragma once

// The crop dialog's editor: the decoded photo under a fixed square frame,
// zoomed (up to 8 times the size that covers the frame), panned and turned
// left in quarter turns; the frame, its thirds and corner marks in white
// over a mask. The photo always covers the frame, so the crop rectangle
// (in pixels of the turned photo) lies inside it.
//
// The frame is the largest square inside the item less the free space:
// 20 left and right, 20 + topInset at the top, 20 + 48 + bottomInset at
// the bottom (the toolbar). A corner dragged (within 20 of it) makes the
// frame smaller, its opposite corner fixed, never off the photo; 400 ms
// after the change the frame grows back to its place over 200 ms, the
// photo zoomed with it so the framed part stays framed. The photo is read
// on a worker when `source` is set; `status` is "loading", "ready" or
// "error".

#include <QColor>
#include <QImage>
#include <QTimer>
#include <QVariantAnimation>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace movra::features::my {

// The photo as RGBA with straight alpha; a photo whose pixels would pass
// the reader's allocation limit is read scaled down to 4096 on its longer
// side (less when the limit asks for it), so any photo opens.
// A null image when the file is not a picture.
QImage decodeAvatarPhoto(const QString &path);

class AvatarCropEditor : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(qreal topInset READ topInset WRITE setTopInset NOTIFY geometryInputsChanged)
    Q_PROPERTY(qreal bottomInset READ bottomInset WRITE setBottomInset NOTIFY geometryInputsChanged)
    Q_PROPERTY(QColor maskColor READ maskColor WRITE setMaskColor NOTIFY maskColorChanged)
    Q_PROPERTY(qreal zoom READ zoom NOTIFY viewChanged)
    Q_PROPERTY(qreal turnDegrees READ rotationDegrees NOTIFY viewChanged)
    Q_PROPERTY(QRectF frameRect READ frameRect NOTIFY viewChanged)
    Q_PROPERTY(QRectF cropRect READ cropRect NOTIFY viewChanged)

public:
    static constexpr qreal kMaxZoom = 8;
    static constexpr qreal kFreeSpace = 20;
    static constexpr qreal kToolbarHeight = 48;
    static constexpr qreal kFrameLineWidth = 1.5;
    static constexpr qreal kCornerLength = 16;
    static constexpr qreal kCornerThickness = 3;
    static constexpr qreal kTouchTolerance = 20;
    static constexpr qreal kMinFrameSide = 48;
    static constexpr int kRecentreDelayMs = 400;
    static constexpr int kRecentreDurationMs = 200;

    explicit AvatarCropEditor(QQuickItem *parent = nullptr);

    QString source() const { return source_; }
    void setSource(const QString &source);
    QString status() const { return status_; }
    qreal topInset() const { return topInset_; }
    void setTopInset(qreal inset);
    qreal bottomInset() const { return bottomInset_; }
    void setBottomInset(qreal inset);
    QColor maskColor() const { return maskColor_; }
    void setMaskColor(const QColor &color);

    qreal zoom() const { return zoom_; }
    // Accumulated, clockwise positive: each left turn adds -90.
    qreal rotationDegrees() const { return -90.0 * leftTurns_; }
    QRectF frameRect() const;
    // In pixels of the decoded, turned photo; empty until decoded.
    QRectF cropRect() const;
    // The decoded photo (null until decoded or when it failed).
    const QImage &picture() const { return picture_; }
    // Tests hand a decoded photo in directly.
    void setPicture(QImage picture);

    Q_INVOKABLE void rotateLeft();
    Q_INVOKABLE void reset();
    // Zooms by `factor` keeping the photo's point under (x, y) in place.
    Q_INVOKABLE void zoomAt(qreal factor, qreal x, qreal y);
    Q_INVOKABLE void panBy(qreal dx, qreal dy);
    // A wheel's angle delta in eighths of a degree: one notch zooms 1.1.
    Q_INVOKABLE void wheelAt(qreal angleDelta, qreal x, qreal y);
    // A press at (x, y) grabs the nearest frame corner within the touch
    // tolerance; true when it did.
    Q_INVOKABLE bool beginFrameDrag(qreal x, qreal y);
    Q_INVOKABLE void dragFrameTo(qreal x, qreal y);
    // Lets go of the corner; the re-centring follows after its delay.
    Q_INVOKABLE void endFrameDrag();
    // The re-centring at once, without its delay and animation (tests).
    void recentreNow();
    bool isRecentrePending() const { return recentreDelay_.isActive() || recentring_.state() == QAbstractAnimation::Running; }

    void paint(QPainter *painter) override;

signals:
    void sourceChanged();
    void statusChanged();
    void geometryInputsChanged();
    void maskColorChanged();
    void viewChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void load();
    void setStatus(const QString &status);
    QSizeF turnedSize() const;
    // The photo's scale at zoom 1: its shorter side fills the frame.
    qreal baseScale() const;
    void clampOffset();
    void changed();
    // The frame the pupil made smaller, else the full one.
    QRectF shownFrame() const;
    void startRecentre();
    // `progress` 0 to 1 of the way from the small frame back to the full.
    void applyRecentre(qreal progress);

    QString source_;
    QString status_ = QStringLiteral("loading");
    qreal topInset_ = 0;
    qreal bottomInset_ = 0;
    QColor maskColor_{0, 0, 0, 153};
    QImage picture_;
    // A smaller copy to draw, at most 2048 on its longer side.
    QImage preview_;
    int loadGeneration_ = 0;
    // Left quarter turns since the photo came or the last reset.
    int leftTurns_ = 0;
    qreal zoom_ = 1;
    // The photo's centre from the frame's centre, in item pixels.
    QPointF offset_;
    // The smaller frame while dragged or until it is re-centred.
    std::optional<QRectF> smallFrame_;
    // The grabbed corner: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    int grabbedCorner_ = -1;
    QTimer recentreDelay_;
    QVariantAnimation recentring_;
    // The re-centring's start: the small frame, the zoom and offset then.
    QRectF recentreFrom_;
    qreal recentreZoom_ = 1;
    QPointF recentreOffset_;
};

} // namespace movra::features::my
