#pragma once

// The libmpv controller: one handle per controller, made by initialize.
// Frames are drawn through the render API by MpvFrameItem. The render
// contexts live on the render thread; the handle is destroyed only after
// the last of them is freed there.
//
// libmpv reads a file of many kinds from many protocols. Only addresses
// that pass the media address rule are handed to it (http fetched as https;
// plain http only to loopback in develop builds), or application assets
// ("qrc:/..."), and the streams it opens underneath are limited to the
// same protocols (no file access, no references to other files; plain
// http only while a loopback http address plays).

#include "core/video/video_controller.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

struct mpv_render_context;

namespace movra::core {

class MpvCore;
class MpvFrameItem;

class MpvVideoController final : public VideoController
{
    Q_OBJECT

public:
    explicit MpvVideoController(const QString &address);
    ~MpvVideoController() override;

    // Options every later controller adds (tests: hwdec=no, ao=null).
    static void setExtraOptions(std::vector<std::pair<QByteArray, QByteArray>> options);
    // Plain http to loopback: the build's rule unless set (tests); none
    // restores the build's rule.
    static void setLoopbackHttpAllowed(std::optional<bool> allowed);
    // The options a controller sets to play `playable` (an address that
    // playableAddress gave): the streams underneath may use plain http only
    // when that address itself is a loopback http one.
    static std::vector<std::pair<QByteArray, QByteArray>> optionsFor(const QByteArray &playable);
    // The address handed to libmpv, or none when it may not be played.
    static std::optional<QByteArray> playableAddress(const QString &address, bool allowLoopbackHttp);

    QString address() const override { return address_; }
    VideoControllerValue value() const override { return value_; }
    QCoro::Task<void> initialize() override;
    QCoro::Task<void> play() override;
    QCoro::Task<void> pause() override;
    QCoro::Task<void> seekTo(platform::Millis position) override;
    QCoro::Task<void> setPlaybackSpeed(double factor) override;
    QCoro::Task<void> dispose() override;
    QQuickItem *createFrameItem() override;

    // Render thread, with its OpenGL context current and the UI thread
    // blocked (scene graph sync): a render context for this handle, or null
    // once disposed or before the handle exists.
    mpv_render_context *openRenderContext();
    // Render thread: frees a context openRenderContext gave.
    void closeRenderContext(mpv_render_context *context);

signals:
    void framesReady();

private:
    struct Waits;

    Q_INVOKABLE void onFramesPending();
    Q_INVOKABLE void onRenderContextOpened();
    Q_INVOKABLE void onRenderContextsReleased();
    Q_INVOKABLE void onRenderContextClosed();
    void onProperty(const QByteArray &name, const QVariant &value);
    void onFileEnded(int reason, const QString &error);
    void setValue(VideoControllerValue next);
    void fail(const QString &description);
    void finishRelease();

    const QString address_;
    std::unique_ptr<MpvCore> core_;
    std::unique_ptr<Waits> waits_;
    VideoControllerValue value_;
    bool loaded_ = false;
    bool paused_ = true;
    bool videoOff_ = false;
    bool videoLost_ = false;
    bool disposed_ = false;
    QList<QPointer<MpvFrameItem>> items_;

    // Shared with the render thread.
    std::mutex renderLock_;
    int renderContexts_ = 0;
    bool releasing_ = false;
};

} // namespace movra::core
