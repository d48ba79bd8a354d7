#pragma once

// The in-process stand-in serving the generated sample pictures from
// /static/image/, what it was asked, and a private image cache folder.

#include "tools/api_stand_in/stand_in_server.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

namespace movra::vanto_image::test {

// The caches live under the user's cache location: a folder of this
// process, set before the disk cache is first made.
inline void usePrivateImageCacheFolder()
{
    static QTemporaryDir folder;
    if (qgetenv("XDG_CACHE_HOME") != folder.path().toLocal8Bit())
        qputenv("XDG_CACHE_HOME", folder.path().toLocal8Bit());
    VantoImageCache::setAllowLoopbackHttp(true);
}

class StandInPictures
{
public:
    StandInPictures()
    {
        tools::StandInOptions options;
        options.dataDir = MOVRA_STAND_IN_DATA_DIR;
        options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
        server = std::make_unique<tools::StandInServer>(std::move(options));
        server->start();
    }
    ~StandInPictures() { server->stop(); }

    QString url(const char *file) const
    {
        return QString::fromStdString(server->baseUrl()) + QStringLiteral("static/image/") + QString::fromLatin1(file);
    }
    int requestsFor(const char *file) const
    {
        const std::string path = std::string("static/image/") + file;
        int count = 0;
        for (const auto &call : server->calls())
            count += call.path == path ? 1 : 0;
        return count;
    }
    int requests() const { return int(server->calls().size()); }

    std::unique_ptr<tools::StandInServer> server;
};

} // namespace movra::vanto_image::test
