#include "vanto_audio/src/audio/audio_asset_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <memory>

namespace movra::vanto_audio {

namespace {

struct AudioAssetFolder
{
    std::unique_ptr<QTemporaryDir> folder;
    QHash<QString, QString> copied; // asset path -> file
};

AudioAssetFolder &audioAssetFolder()
{
    static AudioAssetFolder state;
    return state;
}

} // namespace

QString AudioAssetFiles::relativePath(QString assetPath)
{
    while (assetPath.startsWith(QLatin1Char('/')))
        assetPath.remove(0, 1);
    return assetPath;
}

std::optional<QString> AudioAssetFiles::fileOf(const QString &assetPath)
{
    const QString asset = relativePath(assetPath);
    if (asset.isEmpty() || asset.contains(QLatin1String("..")) || asset.contains(QLatin1Char('\\')))
        return std::nullopt;
    AudioAssetFolder &state = audioAssetFolder();
    if (const auto it = state.copied.constFind(asset); it != state.copied.cend()) {
        if (QFileInfo::exists(*it))
            return *it;
        state.copied.erase(it); // removed by a cleaner of the temporary folder: copied again
    }
    if (!state.folder || !state.folder->isValid() || !QFileInfo::exists(state.folder->path())) {
        state.folder = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("movra-audio-XXXXXX")));
        state.copied.clear();
        if (!state.folder->isValid())
            return std::nullopt;
    }
    const QString target = QDir(state.folder->path()).filePath(asset);
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return std::nullopt;
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(":/") + asset, target))
        return std::nullopt;
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    state.copied.insert(asset, target);
    return target;
}

} // namespace movra::vanto_audio
