/*
 * Gives the tab's sentence downloads a private folder and ties its life to the object. The folder
 * is made on the first download, reused by later ones and deleted by the destructor.
 */
#include "features/sentence/reading/ai_speaking_detail/presentation/ai_chat/ai_practice_tab_audio.h"

#include "features/sentence/reading/ai_speaking_detail/data/repositories/ai_speaking_detail_repository.h"

#include "shared/ai/service_errors.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>

namespace movra::features::sentence::ai_speaking_detail {

AiPracticeTabAudio::AiPracticeTabAudio(std::shared_ptr<AiSpeakingDetailRepository> repository, QString cacheRoot)
    : repository_(std::move(repository)), cacheRoot_(std::move(cacheRoot))
{}

AiPracticeTabAudio::~AiPracticeTabAudio()
{
    // The check matters: an empty path makes QDir mean the current directory, which would then be
    // deleted.
    if (!folder_.isEmpty())
        QDir(folder_).removeRecursively();
}

QString AiPracticeTabAudio::ensureFolder()
{
    // A cache can be cleared while the program runs, so a folder that vanished is replaced by a
    // new one.
    if (!folder_.isEmpty() && QDir(folder_).exists())
        return folder_;
    const QString root = cacheRoot_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                              : cacheRoot_;
    const QString parent = QDir(root).filePath(QStringLiteral("sentence_voice"));
    const QString folder = QDir(parent).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    constexpr QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // folder_ is set only after all three steps succeeded, so a failure is not remembered as a
    // usable folder.
    if (!QDir().mkpath(folder) || !QFile::setPermissions(parent, ownerOnly) || !QFile::setPermissions(folder, ownerOnly))
        throw shared::StateError(QStringLiteral("无法创建音频缓存目录"));
    folder_ = folder;
    return folder_;
}

QCoro::Task<QString> AiPracticeTabAudio::downloadVoice(QString sentence)
{
    // Both values are locals, so nothing of this object is read once the download is under way.
    const auto repository = repository_;
    const QString folder = ensureFolder();
    co_return co_await repository->downloadSentenceVoiceEnglish(folder, std::move(sentence));
}

} // namespace movra::features::sentence::ai_speaking_detail
