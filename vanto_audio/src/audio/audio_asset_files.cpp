#include "vanto_audio/src/audio/audio_asset_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

namespace movra::vanto_audio {

namespace {

struct AudioAssetCopy
{
    QString file;
    // Its folder is watched: a removal is noticed without asking the disk
    // on every start (a system call that cost a cold start ~30 us).
    bool watched = false;
};

struct AudioAssetFolder
{
    std::unique_ptr<QTemporaryDir> folder;
    QHash<QString, AudioAssetCopy> copied; // asset path -> copy
    QPointer<QFileSystemWatcher> watch;
};

AudioAssetFolder &audioAssetFolder()
{
    static AudioAssetFolder state;
    return state;
}

// A folder of copies changed (a cleaner of the temporary folder, or our own
// copy): copies that are gone are made again when next asked for.
void forgetRemovedAudioAssets()
{
    AudioAssetFolder &state = audioAssetFolder();
    for (auto it = state.copied.begin(); it != state.copied.end();) {
        if (QFileInfo::exists(it->file))
            ++it;
        else
            it = state.copied.erase(it);
    }
}

bool watchAudioAssetFolder(AudioAssetFolder &state, const QString &folder)
{
    if (!QCoreApplication::instance())
        return false;
    if (!state.watch) {
        state.watch = new QFileSystemWatcher(QCoreApplication::instance());
        QObject::connect(state.watch.data(), &QFileSystemWatcher::directoryChanged, state.watch.data(),
                         [] { forgetRemovedAudioAssets(); });
    }
    return state.watch->directories().contains(folder) || state.watch->addPath(folder);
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
        if (it->watched || QFileInfo::exists(it->file))
            return it->file;
        state.copied.erase(it); // removed by a cleaner of the temporary folder: copied again
    }
    if (!state.folder || !state.folder->isValid() || !QFileInfo::exists(state.folder->path())) {
        state.folder = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("movra-audio-XXXXXX")));
        state.copied.clear();
        if (!state.folder->isValid())
            return std::nullopt;
    }
    const QString target = QDir(state.folder->path()).filePath(asset);
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return std::nullopt;
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(":/") + asset, target))
        return std::nullopt;
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    state.copied.insert(asset, AudioAssetCopy{target, watchAudioAssetFolder(state, folder)});
    return target;
}

} // namespace movra::vanto_audio
