/*
 * Draws libmpv's OpenGL output into a Qt Quick item. The item repaints on the controller's
 * framesReady; its renderer belongs to the scene graph, takes a render context from the controller
 * in synchronize and draws into the item's framebuffer in render. The renderer gives back the
 * context it opened, so the controller must live until then.
 */
#include "core/video/mpv_frame_item.h"

#include "core/mpv/mpv_library.h"
#include "core/video/mpv_video_controller.h"

#include <mpv/render_gl.h>

#include <QOpenGLFramebufferObject>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>

namespace movra::core {

namespace {

class MpvFrameRenderer final : public QQuickFramebufferObject::Renderer
{
public:
    ~MpvFrameRenderer() override
    {
        // controller_ is set together with context_, so a context implies a controller.
        if (context_)
            controller_->closeRenderContext(context_);
    }

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override
    {
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        return new QOpenGLFramebufferObject(size, format);
    }

    void synchronize(QQuickFramebufferObject *item) override
    {
        window_ = item->window();
        // One context per renderer. A refused open leaves context_ null and is tried again at the
        // next sync.
        if (context_)
            return;
        MpvVideoController *controller = static_cast<MpvFrameItem *>(item)->controller();
        if (!controller)
            return;
        context_ = controller->openRenderContext();
        if (context_)
            controller_ = controller;
    }

    void render() override
    {
        if (!context_)
            return;
        QOpenGLFramebufferObject *target = framebufferObject();
        mpv_opengl_fbo fbo{static_cast<int>(target->handle()), target->width(), target->height(), 0};
        int flipY = 0;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                     {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        MpvLibrary::get().renderContextRender(context_, params);
        // libmpv changes OpenGL state that the scene graph relies on for its own drawing.
        if (window_)
            QQuickOpenGLUtils::resetOpenGLState();
    }

private:
    MpvVideoController *controller_ = nullptr;
    mpv_render_context *context_ = nullptr;
    QQuickWindow *window_ = nullptr;
};

} // namespace

MpvFrameItem::MpvFrameItem(MpvVideoController *controller) : controller_(controller)
{
    connect(controller, &MpvVideoController::framesReady, this, &QQuickItem::update);
}

QQuickFramebufferObject::Renderer *MpvFrameItem::createRenderer() const
{
    return new MpvFrameRenderer;
}

} // namespace movra::core

#include "moc_mpv_frame_item.cpp"
