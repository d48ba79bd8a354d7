#pragma once

#include <QString>

namespace movra::vanto_audio {

// Asset paths of the voice clips of letters, phonics and phonetic symbols.
class AudioAssets
{
public:
    AudioAssets() = delete;

    // "assets/" + folder + "/" + name + ".mp3"; folder "man" or "woman".
    static QString voice(const QString &folder, const QString &name)
    {
        return QStringLiteral("assets/") + folder + QLatin1Char('/') + name + QStringLiteral(".mp3");
    }
    // The phonetic-symbol clips: the folder "man".
    static QString manVoice(const QString &name) { return voice(QStringLiteral("man"), name); }
};

} // namespace movra::vanto_audio
