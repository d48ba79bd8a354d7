#include "runner/splash_view.h"

#include "runner/splash_painter.h"

#include <QEvent>
#include <QPainter>
#include <QRasterWindow>

#include <future>
#include <thread>

namespace movra::runner {

namespace {

// The splash composed for a window of `pixels` at `scale`.
QImage composeFrame(const SplashPictures &pictures, QSize pixels, double scale)
{
    QImage frame(pixels, QImage::Format_RGB32);
    QPainter painter(&frame);
    paintSplash(painter, pixels, scale, pictures);
    return frame;
}

} // namespace

class SplashView::Surface final : public QRasterWindow
{
public:
    // Composes the frame for the parent's size on a worker thread at once
    // (its pictures may still be decoding), so the first paint only
    // copies it.
    Surface(QWindow *parent, std::shared_ptr<PendingSplashPictures> pending)
        : QRasterWindow(parent), pending_(std::move(pending))
    {
        frameScale_ = parent->devicePixelRatio();
        framePixels_ = (QSizeF(parent->size()) * frameScale_).toSize();
        composing_ = std::async(std::launch::async, [pending = pending_, pixels = framePixels_, scale = frameScale_] {
            return composeFrame(pending->picturesFor(pixels.width() / scale), pixels, scale);
        });
    }

    ~Surface() override
    {
        if (composing_.valid())
            composing_.wait();
    }

    // The decoded pictures and the composed frame, to be given back
    // elsewhere just before the surface goes.
    std::shared_ptr<void> takePictures()
    {
        struct Held
        {
            std::shared_ptr<PendingSplashPictures> pending;
            std::future<QImage> composing;
            QImage frame;
        };
        return std::make_shared<Held>(Held{std::move(pending_), std::move(composing_), std::move(frame_)});
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const double scale = devicePixelRatio();
        const QSize pixels = (QSizeF(size()) * scale).toSize();
        if (composing_.valid()) {
            QImage composed = composing_.get();
            if (pixels == framePixels_ && scale == frameScale_)
                frame_ = std::move(composed);
        }
        // Composed once per size; repaints only copy it.
        if (frame_.size() != pixels || frameScale_ != scale) {
            frame_ = composeFrame(pending_->picturesFor(pixels.width() / scale), pixels, scale);
            framePixels_ = pixels;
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
    std::future<QImage> composing_;
    QImage frame_;
    QSize framePixels_;
    double frameScale_ = 0;
};

SplashView::SplashView(QString pictureFolder) : pictureFolder_(std::move(pictureFolder)) {}

SplashView::~SplashView()
{
    hide();
    if (releasing_.joinable())
        releasing_.join();
}

void SplashView::show(QWindow *parent)
{
    if (visible_ || !parent)
        return;
    auto pictures = PendingSplashPictures::take(pictureFolder_);
    if (!pictures->completeFor(parent->width()))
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
    if (!surface_)
        return;
    surface_->setVisible(false);
    // Giving back the pictures' tens of MiB unmaps memory, which held the UI
    // thread for about 10 ms just as the content shows: a thread of its own
    // does it. Not a pool thread: the release waits for a frame still being
    // composed, whose smooth scaling waits for Qt's global pool, so a pool
    // thread waiting here could hold the last free one (two cores).
    if (releasing_.joinable())
        releasing_.join();
    releasing_ = std::thread([pictures = surface_->takePictures()]() mutable { pictures.reset(); });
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
