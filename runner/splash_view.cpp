#include "runner/splash_view.h"

#include "runner/splash_painter.h"

#include <QEvent>
#include <QPainter>
#include <QRasterWindow>

namespace movra::runner {

class SplashView::Surface final : public QRasterWindow
{
public:
    Surface(QWindow *parent, std::shared_ptr<PendingSplashPictures> pending)
        : QRasterWindow(parent), pending_(std::move(pending))
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        const double scale = devicePixelRatio();
        const QSize pixels = (QSizeF(size()) * scale).toSize();
        // Composed once per size; repaints only copy it.
        if (frame_.size() != pixels || frameScale_ != scale) {
            // The tablet pictures may still be decoding until the first paint.
            if (pending_)
                pictures_ = std::exchange(pending_, nullptr)->pictures();
            frame_ = QImage(pixels, QImage::Format_RGB32);
            QPainter painter(&frame_);
            paintSplash(painter, pixels, scale, pictures_);
            frameScale_ = scale;
        }
        QPainter painter(this);
        painter.scale(1 / scale, 1 / scale);
        painter.drawImage(0, 0, frame_);
    }

    bool event(QEvent *event) override
    {
        switch (event->type()) {
        // The splash swallows pointer input over its area.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            event->accept();
            return true;
        default:
            return QRasterWindow::event(event);
        }
    }

private:
    std::shared_ptr<PendingSplashPictures> pending_;
    SplashPictures pictures_;
    QImage frame_;
    double frameScale_ = 0;
};

SplashView::SplashView(QString pictureFolder) : pictureFolder_(std::move(pictureFolder)) {}

SplashView::~SplashView()
{
    hide();
}

void SplashView::show(QWindow *parent)
{
    if (visible_ || !parent)
        return;
    auto pictures = PendingSplashPictures::take(pictureFolder_);
    if (!pictures->phoneComplete())
        return;
    surface_ = std::make_unique<Surface>(parent, std::move(pictures));
    surface_->setGeometry(QRect(QPoint(0, 0), parent->size()));
    surface_->setVisible(true);
    surface_->raise();
    surface_->update();
    visible_ = true;
}

void SplashView::hide()
{
    visible_ = false;
    surface_.reset();
}

void SplashView::resize(QWindow *parent)
{
    if (!surface_ || !parent)
        return;
    surface_->setGeometry(QRect(QPoint(0, 0), parent->size()));
    surface_->raise();
    surface_->update();
}

QWindow *SplashView::window() const
{
    return surface_.get();
}

} // namespace movra::runner
