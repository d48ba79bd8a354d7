#pragma once

// Bundled clips as plain files for libmpv: each asset is copied once per
// process into a private temporary folder. libmpv recognises a file by its
// name at once, while a stream of ours ("qrc://") costs it a format probe
// on every start. A watch on the copies' folders notices a copy removed
// behind our back, which is then made again. UI thread only.

#include <QString>

#include <optional>

namespace movra::vanto_audio {

class AudioAssetFiles
{
public:
    // The file holding the asset ("assets/mp3/x.mp3"); none when the asset
    // does not exist or cannot be copied (then play it as a stream).
    static std::optional<QString> fileOf(const QString &assetPath);
    // The asset's path within the resources, without leading slashes.
    static QString relativePath(QString assetPath);
};

} // namespace movra::vanto_audio
