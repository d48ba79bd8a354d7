#pragma once

// The recording coordinator's file store on this platform: it makes
// "<folder>/<prefix>_<microseconds since the epoch>.<extension>" in a private
// folder of the user's cache (mode 0700, created and checked on first use)
// and creates each file empty and exclusively, so that no other user can
// place a file or a link under a name the recorder then writes to.

#include "vanto_audio/src/recording/voice_recording_file_store.h"

#include <functional>
#include <optional>

namespace movra::vanto_audio {

class TemporaryVoiceRecordingFileStore final : public VoiceRecordingFileStore
{
public:
    using MicrosNow = std::function<qint64()>;

    // folder: none for "recordings" in the application's cache location;
    // microsNow: none for the system clock's microseconds since the epoch.
    explicit TemporaryVoiceRecordingFileStore(std::optional<QString> folder = std::nullopt,
                                              MicrosNow microsNow = {});

    QCoro::Task<QString> createPath(QString prefix, QString extension) override;
    QCoro::Task<void> remove(QString path) override;

    // The private folder, made on first use and remembered; throws when it
    // cannot be made or is not the user's own (a link, another owner).
    QString folder();

    // The default folder: "recordings" in the application's cache location
    // (empty when the platform names none).
    static QString defaultFolder();

private:
    std::optional<QString> requested_;
    MicrosNow microsNow_;
    std::optional<QString> ready_;
};

} // namespace movra::vanto_audio
