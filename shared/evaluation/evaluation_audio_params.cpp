/*
 * Turns the format read from a recording into four audio entries and writes them into a copy of
 * the server's template. The preparing coroutine reads the file header and then leaves the work to
 * the synchronous fill, which checks the recording before it looks at the template. The caller's
 * template is never changed.
 */
#include "shared/evaluation/evaluation_audio_params.h"

#include "shared/ai/service_errors.h"
#include "vanto_audio/src/wav/audio_file_info.h"

namespace movra::shared {

using platform::Json;
using vanto_audio::AudioContainer;
using vanto_audio::AudioFileInfo;

namespace {

// Gives sampleBytes as 2 in both branches: 16 bits / 8 for WAV, where the depth is checked first,
// and a fixed value for MP3, whose depth is not consulted.
Json audioEntries(const AudioFileInfo &info)
{
    if (info.container == AudioContainer::wav) {
        if (!info.bitsPerSample)
            throw FormatError(QStringLiteral("WAV 录音缺少位深信息"));
        if (*info.bitsPerSample != 16)
            throw FormatError(QStringLiteral("评测需要 16 位 PCM/WAV 录音"));
        if (!info.sampleRate || !info.channelCount)
            throw FormatError(QStringLiteral("WAV 录音缺少有效音频参数"));
        return Json{{"audioType", "wav"}, {"sampleRate", *info.sampleRate},
                    {"channel", *info.channelCount}, {"sampleBytes", 2}};
    }
    if (info.container == AudioContainer::mp3) {
        if (!info.sampleRate || !info.channelCount || *info.channelCount <= 0)
            throw FormatError(QStringLiteral("MP3 录音缺少有效音频参数"));
        return Json{{"audioType", "mp3"}, {"sampleRate", *info.sampleRate},
                    {"channel", *info.channelCount}, {"sampleBytes", 2}};
    }
    throw FormatError(QStringLiteral("录音文件无法识别，请重新录制"));
}

// The pointer refers into the parent, so a write through it changes the parent itself. It is null
// for a missing key or a value that is not an object.
Json *childObject(Json &parent, const char *key)
{
    const auto it = parent.find(key);
    return it != parent.end() && it->is_object() ? &*it : nullptr;
}

} // namespace

QString EvaluationAudioParams::fill(const AudioFileInfo &info, const Json &template_)
{
    const Json entries = audioEntries(info);
    Json copy = template_;
    if (copy.is_string()) {
        // With exceptions turned off, malformed text gives a discarded value, which becomes the
        // FormatError below.
        copy = Json::parse(copy.get<std::string>(), nullptr, false);
        if (copy.is_discarded())
            throw FormatError(QStringLiteral("评测服务未返回有效音频参数"));
    }
    if (!copy.is_object())
        throw FormatError(QStringLiteral("评测服务未返回有效音频参数"));
    Json *start = childObject(copy, "start");
    Json *param = start ? childObject(*start, "param") : nullptr;
    Json *audio = param ? childObject(*param, "audio") : nullptr;
    if (!audio)
        throw FormatError(QStringLiteral("评测服务缺少 start.param.audio 参数"));
    // Replaces only these four keys; anything else the template keeps under audio stays.
    for (const auto &[key, value] : entries.items())
        (*audio)[key] = value;
    return QString::fromStdString(copy.dump());
}

QCoro::Task<QString> EvaluationAudioParams::prepare(QString path, Json template_)
{
    const AudioFileInfo info = co_await AudioFileInfo::read(path);
    co_return fill(info, template_);
}

} // namespace movra::shared
