/*
 * Runs RecordVoiceRecorderBackend first without a usable input, then against the sound server of
 * the test session. The recording test plays a tone while the backend records, waits for the level
 * readings to show the tone and then silence, and follows the file through its WAV header, its
 * peak and its MP3 encoding. The programs sox and paplay must be installed for that. The applied
 * configuration is part of the contract: it is there from start() on, survives stop(), and is
 * cleared by cancel() or the next prepare().
 */
#include "vanto_audio/src/recorder/record_voice_recorder_backend.h"

#include "tests/support/await_task.h"
#include "vanto_audio/src/wav/audio_file_info.h"
#include "vanto_audio/src/wav/wav_mp3_encoder.h"
#include "vanto_audio/src/wav/wav_recording_normalizer.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>


namespace movra::vanto_audio {
namespace {

TEST(RecordVoiceRecorderBackend, WithoutAnInputDeviceTheStartFailsAndNothingRuns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("take.wav"));
    // The function passed in supplies the device, and a default-made QAudioDevice is a null one.
    // This gives the "no input" case even on a machine that has a microphone.
    RecordVoiceRecorderBackend noDevice([] { return QAudioDevice(); });
    RecordVoiceRecorderBackend unknownDevice;
    RecorderConfig unknown;
    // A named device that does not exist must fail as well, and not fall back to the default
    // input.
    unknown.device = QStringLiteral("no-such-input");

    const struct
    {
        RecordVoiceRecorderBackend *backend;
        RecorderConfig config;
    } cases[] = {{&noDevice, RecorderConfig{}}, {&unknownDevice, unknown}};
    for (const auto &c : cases) {
        test::await(c.backend->prepare());
        try {
            test::await(c.backend->start(c.config, path));
            ADD_FAILURE() << "started without a device";
        } catch (const std::runtime_error &e) {
            EXPECT_STREQ(e.what(), "No audio input device");
        }
        EXPECT_FALSE(test::await(c.backend->isRecording()));
        EXPECT_EQ(c.backend->effectiveConfig(), std::nullopt);
        // With nothing running, stop() reports no file, and stop(), cancel() and dispose() must
        // all finish without throwing, so callers can clean up after a failed start.
        EXPECT_EQ(test::await(c.backend->stop()), std::nullopt);
        test::await(c.backend->cancel());
        test::await(c.backend->dispose());
    }
}

// The test session's PulseAudio plays into a null sink whose monitor is the
// default input (tools/run-tests-in-session.sh).
class MicrophoneRecordingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running. It fails rather than skips,
        // so a session without sound cannot pass unnoticed.
        ASSERT_TRUE(qEnvironmentVariableIsSet("MOVRA_TEST_PULSEAUDIO"))
            << "no PulseAudio in this test session: run the tests through tools/run-tests-in-session.sh, "
               "which starts one with a null sink (see its warning when it could not)";
        ASSERT_FALSE(QMediaDevices::defaultAudioInput().isNull())
            << "the test session's PulseAudio offers no input: is its null sink's monitor the default source?";
    }

    // A 16 kHz mono sine made by sox.
    static bool makeTone(const QString &path, double seconds)
    {
        QProcess sox;
        sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("16000"),
                                         QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"),
                                         QStringLiteral("16"), path, QStringLiteral("synth"),
                                         QString::number(seconds), QStringLiteral("sine"), QStringLiteral("440"),
                                         QStringLiteral("vol"), QStringLiteral("0.5")});
        // False when sox could not be started, ran longer than 30 seconds or reported an error.
        return sox.waitForFinished(30'000) && sox.exitCode() == 0;
    }

    QTemporaryDir dir;
};

TEST_F(MicrophoneRecordingTest, RecordsWhatIsPlayedAs16kHzMonoWavThatEncodesToMp3)
{
    constexpr double kToneSeconds = 1.5;
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(makeTone(tone, kToneSeconds));
    const QString path = dir.filePath(QStringLiteral("take.wav"));

    RecordVoiceRecorderBackend backend;
    bool heardTone = false;
    bool silentAfterTone = false;
    int readings = 0;
    // The input is silent before the tone as well, so silence counts only once the tone was heard.
    // Readings from -100 to -55 decide nothing. One step of a 16-bit sample is about -90.3 dBFS,
    // so a peak below -100 leaves room only for pure silence.
    QObject::connect(&backend, &VoiceRecorderBackend::levelMeasured, [&](double current, double max) {
        ++readings;
        EXPECT_LE(current, max);
        if (current > -55.0)
            heardTone = true;
        else if (heardTone && current < -100.0)
            silentAfterTone = true;
    });
    QStringList errors;
    // Connected before start(), so that an error raised while starting is caught too.
    QObject::connect(&backend, &VoiceRecorderBackend::errorOccurred, [&](const QString &e) { errors << e; });

    test::await(backend.prepare());
    test::await(backend.start(RecorderConfig{}, path));
    ASSERT_TRUE(test::await(backend.isRecording()));
    const std::optional<RecorderConfig> applied = backend.effectiveConfig();
    ASSERT_TRUE(applied.has_value());
    EXPECT_EQ(applied->sampleRate, 16000);
    EXPECT_EQ(applied->channels, 1);

    QProcess player;
    player.start(QStringLiteral("paplay"), {tone});
    // Not waitForFinished(), which would block this thread: events have to keep flowing so that
    // the input is read while the tone plays.
    ASSERT_TRUE(test::runUntil([&] { return player.state() == QProcess::NotRunning; }, 30'000));
    EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
    // The whole tone has come through once the input is silent again.
    ASSERT_TRUE(test::runUntil([&] { return silentAfterTone; }, 30'000)) << "readings: " << readings;

    const std::optional<QString> written = test::await(backend.stop());
    ASSERT_EQ(written, path);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u' ').toStdString();
    EXPECT_FALSE(test::await(backend.isRecording()));
    EXPECT_EQ(backend.effectiveConfig(), applied) << "kept after stop, for the stop chain";
    test::await(backend.prepare());
    EXPECT_EQ(backend.effectiveConfig(), std::nullopt) << "forgotten by the next prepare";

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 44 bytes is the header alone; more means that samples were written.
    ASSERT_GT(bytes.size(), 44);
    const AudioFileInfo wav = AudioFileInfo::fromBytes(bytes);
    EXPECT_EQ(wav.container, AudioContainer::wav);
    EXPECT_EQ(wav.sampleRate, 16000);
    EXPECT_EQ(wav.channelCount, 1);
    EXPECT_EQ(wav.bitsPerSample, 16);
    // The RIFF size leaves out its own first 8 bytes and the data size leaves out the whole
    // 44-byte header. For 48000 bytes of samples the file has 48044 bytes, with 48036 at offset 4
    // and 48000 at offset 40.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 4), quint32(bytes.size() - 8));
    const quint32 dataBytes = qFromLittleEndian<quint32>(bytes.constData() + 40);
    EXPECT_EQ(dataBytes, quint32(bytes.size() - 44));

    // 16000 samples a second of 2 bytes each make 32000 bytes a second.
    const double seconds = dataBytes / 32000.0;
    // At least 1.35 of the 1.5 seconds. There is no upper bound, because the silence around the
    // tone is recorded too.
    EXPECT_GE(seconds, kToneSeconds * 0.9);
    const std::optional<double> peak = WavRecordingNormalizer::peakDecibelsOfWavBytes(bytes);
    ASSERT_TRUE(peak.has_value());
    // The same threshold as for the live readings, now on the file itself: the tone must have been
    // written and not just measured.
    EXPECT_GT(*peak, -55.0);

    const QString mp3 = test::await(WavMp3Encoder().encode(path, 24));
    const AudioFileInfo encoded = test::await(AudioFileInfo::read(mp3));
    EXPECT_EQ(encoded.container, AudioContainer::mp3);
    EXPECT_EQ(encoded.sampleRate, 16000);
    EXPECT_EQ(encoded.channelCount, 1);
}

TEST_F(MicrophoneRecordingTest, CancelDeletesTheFile)
{
    const QString path = dir.filePath(QStringLiteral("take.wav"));
    RecordVoiceRecorderBackend backend;
    // Started without prepare() on purpose of coverage: a new backend must record without it.
    test::await(backend.start(RecorderConfig{}, path));
    ASSERT_TRUE(test::await(backend.isRecording()));
    test::await(backend.cancel());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(test::await(backend.isRecording()));
    // Unlike stop(), which keeps the configuration until the next prepare().
    EXPECT_EQ(backend.effectiveConfig(), std::nullopt);
    // The file is gone, so a stop() after the cancel must not hand out its path.
    EXPECT_EQ(test::await(backend.stop()), std::nullopt);
}

} // namespace
} // namespace movra::vanto_audio
