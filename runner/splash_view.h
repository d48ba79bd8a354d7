#pragma once

// The native splash: a child window of the main window, painted with
// QPainter from the program's own pictures, that covers the client area
// above the engine's view and takes all pointer input over it, until it is
// hidden. Once hidden it is not shown again unless show() loads the
// pictures anew.

#include "runner/splash_pictures.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <thread>

class QWindow;

namespace movra::runner {

class SplashView
{
public:
    explicit SplashView(QString pictureFolder = QString::fromLatin1(SplashPictures::kResourceFolder));
    ~SplashView();
    SplashView(const SplashView &) = delete;
    SplashView &operator=(const SplashView &) = delete;

    // Covers `parent`'s client area; stays hidden when the phone pictures
    // are missing or undecodable. Does nothing when shown already.
    void show(QWindow *parent);
    // Destroys the window; its pictures are freed on a thread of their own.
    // Hiding twice is harmless.
    void hide();
    // Follows the parent's client area.
    void resize(QWindow *parent);
    bool isVisible() const { return visible_; }

    // The splash window while shown (for tests).
    QWindow *window() const;

private:
    class Surface;

    QString pictureFolder_;
    std::unique_ptr<Surface> surface_;
    bool visible_ = false;
    std::thread releasing_;
};

} // namespace movra::runner
