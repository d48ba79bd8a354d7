#pragma once

// The engine's view: the current controller's frames at its aspect ratio,
// centred, filling its space while the aspect is unknown. The frame item is
// made while the video opens (it draws black until the first frame), so
// that drawing is set up by the time the first frame arrives.
// QML: VideoFrames { engine: ... }.

#include <QPointer>
#include <QQuickItem>

namespace movra::core {

class VideoController;
class VideoEngine;

class VideoFrames : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(movra::core::VideoEngine *engine READ engine WRITE setEngine NOTIFY engineChanged)
    Q_PROPERTY(QQuickItem *frameItem READ frameItem NOTIFY frameItemChanged)

public:
    explicit VideoFrames(QQuickItem *parent = nullptr);
    ~VideoFrames() override;

    VideoEngine *engine() const { return engine_; }
    void setEngine(VideoEngine *engine);
    QQuickItem *frameItem() const { return frameItem_; }

signals:
    void engineChanged();
    void frameItemChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void refresh();
    void layoutFrames();

    QPointer<VideoEngine> engine_;
    QPointer<VideoController> source_;
    QPointer<QQuickItem> frameItem_;
};

} // namespace movra::core
