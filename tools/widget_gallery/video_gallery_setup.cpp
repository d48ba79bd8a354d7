/*
 * Starts a local server owned by the QML engine and hands QML the addresses of three videos as
 * context properties. The player's options and its permission for loopback HTTP are set before an
 * address is published. If the server cannot start, the properties still exist but hold empty
 * strings, and the reason goes to stderr.
 */
#include "tools/widget_gallery/video_gallery_setup.h"

#include "core/video/mpv_video_controller.h"
#include "core/video/video_backend.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace movra::tools {

namespace {

// Keeps the stand-in serving while the engine lives.
class GalleryVideoServer final : public QObject
{
public:
    // When start() throws, the exception leaves the constructor: the language frees the half-built
    // object and its QObject base detaches from the parent, so the caller's handler has nothing to
    // delete.
    explicit GalleryVideoServer(QObject *parent) : QObject(parent)
    {
        StandInOptions options;
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        options.videoDir = MOVRA_VIDEO_FIXTURES_DIR;
        server_ = std::make_unique<StandInServer>(std::move(options));
        server_->start();
    }
    ~GalleryVideoServer() override { server_->stop(); }

    QString url(const char *file) const
    {
        // No slash is added between the parts, so baseUrl() has to end in one.
        return QString::fromStdString(server_->baseUrl()) + QStringLiteral("static/video/") + QString::fromLatin1(file);
    }

private:
    std::unique_ptr<StandInServer> server_;
};

} // namespace

void installVideoGallery(QQmlEngine &engine)
{
    core::VideoBackend::initialize();
    core::MpvVideoController::setExtraOptions({{"hwdec", "no"}, {"ao", "null"}});
    core::MpvVideoController::setLoopbackHttpAllowed(true);
    QString landscape, portrait, missing;
    try {
        auto *server = new GalleryVideoServer(&engine);
        landscape = server->url("landscape.mp4");
        portrait = server->url("portrait.mp4");
        missing = server->url("missing.mp4");
    } catch (const std::runtime_error &error) {
        std::fprintf(stderr, "the sample videos are not served: %s\n", error.what());
    }
    engine.rootContext()->setContextProperty(QStringLiteral("galleryVideoUrl"), landscape);
    engine.rootContext()->setContextProperty(QStringLiteral("galleryPortraitVideoUrl"), portrait);
    engine.rootContext()->setContextProperty(QStringLiteral("galleryMissingVideoUrl"), missing);
}

} // namespace movra::tools
