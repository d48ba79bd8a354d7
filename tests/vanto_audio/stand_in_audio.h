#pragma once

// The in-process stand-in serving the generated sample audio from
// /static/audio/, and what it was asked.

#include "tests/support/stand_in_static_files.h"

namespace movra::vanto_audio::test {

inline tools::StandInOptions standInAudioOptions()
{
    tools::StandInOptions options;
    options.dataDir = MOVRA_STAND_IN_DATA_DIR;
    options.audioDir = MOVRA_AUDIO_FIXTURES_DIR;
    return options;
}

class StandInAudio : public movra::test::StandInStaticFiles
{
public:
    StandInAudio() : StandInStaticFiles(standInAudioOptions(), "static/audio/") {}
};

} // namespace movra::vanto_audio::test
