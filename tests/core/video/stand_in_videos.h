#pragma once

// The in-process stand-in serving the sample videos from /static/video/,
// and libmpv set up for tests (no audio device, no hardware decoding).

#include "core/video/mpv_video_controller.h"
#include "core/video/video_backend.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <QString>

#include <memory>

namespace movra::core::test {

class StandInVideos
{
public:
    StandInVideos()
    {
        VideoBackend::initialize();
        MpvVideoController::setExtraOptions({{"hwdec", "no"}, {"ao", "null"}});
        MpvVideoController::setLoopbackHttpAllowed(true);
        tools::StandInOptions options;
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        options.videoDir = MOVRA_VIDEO_FIXTURES_DIR;
        server = std::make_unique<tools::StandInServer>(std::move(options));
        server->start();
    }
    ~StandInVideos() { server->stop(); }

    QString url(const char *file) const
    {
        return QString::fromStdString(server->baseUrl()) + QStringLiteral("static/video/") + QString::fromLatin1(file);
    }
    // Answers `status` for the file until rules are dropped.
    void refuse(const char *file, int status)
    {
        server->setRule(tools::StandInRule::fromJson({{"path", std::string("static/video/") + file}, {"status", status}}));
    }
    void serveAgain() { server->clearRules(); }

    std::unique_ptr<tools::StandInServer> server;
};

} // namespace movra::core::test
