#pragma once

// The in-process stand-in serving the generated sample pictures from
// /static/image/, what it was asked, and a private image cache folder.

#include "tests/support/stand_in_static_files.h"
#include "vanto_image/src/cache/vanto_image_cache.h"

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>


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

inline tools::StandInOptions standInPictureOptions()
{
    tools::StandInOptions options;
    options.dataDir = MOVRA_STAND_IN_DATA_DIR;
    options.imageDir = MOVRA_IMAGE_FIXTURES_DIR;
    return options;
}

class StandInPictures : public movra::test::StandInStaticFiles
{
public:
    StandInPictures() : StandInStaticFiles(standInPictureOptions(), "static/image/") {}
};

} // namespace movra::vanto_image::test
