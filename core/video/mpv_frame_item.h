#pragma once

// Draws an MpvVideoController's frames into the scene graph through an
// OpenGL framebuffer (the scene graph must run on OpenGL).

#include <QPointer>
#include <QQuickFramebufferObject>

namespace movra::core {

class MpvVideoController;

class MpvFrameItem final : public QQuickFramebufferObject
{
    Q_OBJECT

public:
    explicit MpvFrameItem(MpvVideoController *controller);

    // Scene graph sync only (the UI thread is blocked then).
    MpvVideoController *controller() const { return controller_; }

    Renderer *createRenderer() const override;

private:
    QPointer<MpvVideoController> controller_;
};

} // namespace movra::core
