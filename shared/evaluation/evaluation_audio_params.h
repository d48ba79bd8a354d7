#pragma once

#include "platform/json/json.h"

#include <qcoro/qcorotask.h>

#include <QString>

namespace movra::vanto_audio {
struct AudioFileInfo;
}

namespace movra::shared {

// The audio description that goes with a direct evaluation upload: the
// server's template with the recording's format put into start.param.audio.
class EvaluationAudioParams
{
public:
    EvaluationAudioParams() = delete;

    // template_: an object or its JSON text. Returns the JSON text of the
    // filled copy; the other entries pass through unchanged. Throws
    // FormatError for a recording that is not 16-bit WAV or MP3 with known
    // parameters, and for a template without start.param.audio.
    static QCoro::Task<QString> prepare(QString path, platform::Json template_);

    // The same for a header already read.
    static QString fill(const vanto_audio::AudioFileInfo &info, const platform::Json &template_);
};

} // namespace movra::shared
