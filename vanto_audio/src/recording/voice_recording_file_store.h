#pragma once

// The seam through which the recording coordinator names and deletes its
// temporary recording files. The coordinator asks for one fresh path per
// start attempt and deletes every file it abandons:
//
//   QString path = co_await store->createPath("prefix", "wav");
//   co_await store->remove(path);                  // nothing when missing
//
// Calls run on the UI thread; either may throw, and the coordinator limits
// each wait itself.

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::vanto_audio {

class VoiceRecordingFileStore
{
public:
    using Ptr = std::shared_ptr<VoiceRecordingFileStore>;

    virtual ~VoiceRecordingFileStore() = default;

    // A path for a new recording: folder + "/" + prefix + "_" + microseconds
    // since the epoch + "." + extension.
    virtual QCoro::Task<QString> createPath(QString prefix, QString extension) = 0;
    // Removes the file when it exists.
    virtual QCoro::Task<void> remove(QString path) = 0;
};

} // namespace movra::vanto_audio
