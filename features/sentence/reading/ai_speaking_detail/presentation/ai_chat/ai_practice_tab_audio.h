#pragma once

// Downloads a sentence's voice for the AI conversation tab into a folder of
// its own (mode 0700) under the application's cache, removed with this
// object, so the tab's downloads go when the tab goes.

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::features::sentence::ai_speaking_detail {

class AiSpeakingDetailRepository;

class AiPracticeTabAudio
{
public:
    // `cacheRoot` empty: the application's cache folder.
    explicit AiPracticeTabAudio(std::shared_ptr<AiSpeakingDetailRepository> repository, QString cacheRoot = {});
    ~AiPracticeTabAudio();
    AiPracticeTabAudio(const AiPracticeTabAudio &) = delete;
    AiPracticeTabAudio &operator=(const AiPracticeTabAudio &) = delete;

    // The path of the written file; throws when the folder cannot be made
    // or the download fails.
    QCoro::Task<QString> downloadVoice(QString sentence);
    // Empty until the first download made the folder.
    const QString &folder() const { return folder_; }

private:
    QString ensureFolder();

    std::shared_ptr<AiSpeakingDetailRepository> repository_;
    QString cacheRoot_;
    QString folder_;
};

} // namespace movra::features::sentence::ai_speaking_detail
