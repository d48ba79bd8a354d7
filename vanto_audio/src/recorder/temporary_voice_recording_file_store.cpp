/*
 * Hands out new, empty recording files in a folder that only the user can enter. createPath first
 * gets the folder from folder(), which creates and checks it once and then answers from ready_,
 * and next tries names built from the clock until one can be created exclusively. The file is left
 * empty and closed, so its name is taken before the recorder opens it.
 */
#include "vanto_audio/src/recorder/temporary_voice_recording_file_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <chrono>
#include <stdexcept>

namespace movra::vanto_audio {

namespace {

constexpr QFileDevice::Permissions kRecordingFolderMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kRecordingFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Names taken in the same microsecond move on by one microsecond.
constexpr int kRecordingNameAttempts = 64;

qint64 recordingEpochMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

[[noreturn]] void failRecordingFolder(const QString &folder, const char *why)
{
    throw std::runtime_error(QStringLiteral("Recording folder %1 %2").arg(folder, QLatin1String(why)).toStdString());
}

} // namespace

TemporaryVoiceRecordingFileStore::TemporaryVoiceRecordingFileStore(std::optional<QString> folder, MicrosNow microsNow)
    : requested_(std::move(folder))
    , microsNow_(microsNow ? std::move(microsNow) : MicrosNow(recordingEpochMicros))
{
}

QString TemporaryVoiceRecordingFileStore::defaultFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/recordings");
}

QString TemporaryVoiceRecordingFileStore::folder()
{
    if (ready_)
        return *ready_;
    // cleanPath leaves an empty path empty, so a missing cache location is caught by the next
    // check.
    const QString folder = QDir::cleanPath(requested_ ? *requested_ : defaultFolder());
    if (folder.isEmpty())
        throw std::runtime_error("No cache location for recordings");
    const QFileInfo info(folder);
    if (!QFileInfo::exists(folder)) {
        QDir parent = info.absoluteDir();
        // Parents get the default mode; the last folder is created with the owner-only mode, so it
        // does not exist with a wider one in between.
        if (!parent.mkpath(QStringLiteral(".")) || !parent.mkdir(info.fileName(), kRecordingFolderMode))
            failRecordingFolder(folder, "cannot be created");
    }
    // A fresh QFileInfo, because the one above may hold cached facts from before the folder was
    // made. isDir follows links, so links are tested separately.
    const QFileInfo made(folder);
    if (made.isSymLink() || !made.isDir())
        failRecordingFolder(folder, "is not a folder");
    // Only the owner may change the mode: another user's folder fails here.
    if (!QFile::setPermissions(folder, kRecordingFolderMode))
        failRecordingFolder(folder, "is not the user's own");
    // Remembered only after every check has passed; a call that threw is tried again in full next
    // time.
    ready_ = folder;
    return folder;
}

QCoro::Task<QString> TemporaryVoiceRecordingFileStore::createPath(QString prefix, QString extension)
{
    const QString base = folder() + u'/' + prefix + u'_';
    // Read once, so the attempts count up from one value: a clock at 1000 tries 1000 to 1063.
    const qint64 micros = microsNow_();
    for (int attempt = 0; attempt < kRecordingNameAttempts; ++attempt) {
        const QString path = base + QString::number(micros + attempt) + u'.' + extension;
        QFile file(path);
        // O_CREAT | O_EXCL: an existing file or link under the name is never opened.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kRecordingFileMode))
            co_return path;
        // A taken name moves on to the next attempt, while any other failure, such as a full disk,
        // throws at once. exists() follows links and is false for a dangling one, hence the
        // separate link test.
        if (!QFileInfo(path).isSymLink() && !QFileInfo::exists(path))
            throw std::runtime_error(
                QStringLiteral("Cannot create recording file %1: %2").arg(path, file.errorString()).toStdString());
    }
    throw std::runtime_error(QStringLiteral("No free recording file name in %1").arg(folder()).toStdString());
}

QCoro::Task<void> TemporaryVoiceRecordingFileStore::remove(QString path)
{
    const QFileInfo info(path);
    // A missing file is no error. The link test lets a dangling link be removed too.
    if (info.exists() || info.isSymLink())
        QFile::remove(path);
    co_return;
}

} // namespace movra::vanto_audio
