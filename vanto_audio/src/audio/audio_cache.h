#pragma once

// What the runtime asks of the audio disk cache (AudioCacheService; tests
// use fakes).

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace movra::vanto_audio {

class AudioCache
{
public:
    virtual ~AudioCache() = default;
    // The local file of the address, downloading it first when asked;
    // none when there is nothing usable. Never throws.
    virtual QCoro::Task<std::optional<QString>> get(QString url, bool downloadIfMissing) = 0;
    // Downloads the address in the background for the next time.
    virtual void warm(const QString &url) = 0;
    // A cached file that would not play: dropped so that the next request
    // fetches it again.
    virtual void evict(const QString &url) = 0;
};

} // namespace movra::vanto_audio
