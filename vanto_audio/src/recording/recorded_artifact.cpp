/*
 * Derives a recording's format from its path: "take.MP3" gives "mp3", and a path without a dot
 * gives an empty string.
 */
#include "vanto_audio/src/recording/recorded_artifact.h"

namespace movra::vanto_audio {

QString RecordedArtifact::fileFormat() const
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot + 1).toLower();
}

} // namespace movra::vanto_audio
