/*
 * Drives a RecordingCoordinator through starts, stops, cancels, failures and timeouts, with fake
 * recorders, a fake file store and a clock that moves when a test advances it. The recorders share
 * one script, which tells them what to do and logs what they were asked, while the fixture
 * collects the phases the coordinator publishes. The tests compare these two lists, the files left
 * in the store's folder and the value or error. Gates in the script hold a call open, so a test
 * can act in the middle of it and then let the late result arrive.
 */
#include "vanto_audio/src/recording/recording_coordinator.h"

#include "tests/support/await_task.h"
#include "tests/vanto_audio/audio_test_watch.h"
#include "tests/vanto_audio/recording/fake_recorder_backend.h"

#include "platform/async/clock.h"
#include "vanto_audio/src/wav/wav_recording_normalizer.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace movra::vanto_audio {
namespace {

using namespace std::chrono_literals;
using test::FakeFileStore;
using test::FakeRecorderBackend;
using test::RecorderScript;
using test::see;
using test::Seen;

using Phase = VoiceRecordingPhase;
using Start = VoiceRecordingStartResult;

// A file that can't be opened reads as empty, so the comparisons that use it fail instead of the
// test crashing.
QByteArray readCoordinatorTestFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds one coordinator over the fakes for each test. Members are destroyed in reverse order, so
// the coordinator goes first, while the phase list its signal writes to, the recorders its factory
// refers to and the clock still exist. Keep it declared last.
class RecordingCoordinatorTest : public ::testing::Test
{
protected:
    RecordingCoordinatorTest()
    {
        // 16,000 samples at 16 kHz, one second, with a peak of 10,000. That is quiet enough for
        // the normaliser to raise it.
        script->wav = test::secondOfWav(10'000);
        script->effective = RecorderConfig{}; // the platform confirms 16 kHz mono
        RecordingCoordinator::Options options;
        options.backendFactory = recorders.factory();
        options.fileStore = store;
        coordinator = RecordingCoordinator::create(std::move(options));
        QObject::connect(coordinator.get(), &RecordingCoordinator::valueChanged,
                         [this](const VoiceRecordingState &state) {
                             // An entry is added for each published value, so an error that
                             // follows the change to idle shows up as a separate "idle!" after
                             // "idle".
                             phases << QString::fromLatin1(toText(state.phase)) + (state.error ? "!" : "");
                         });
    }

    // Recorders are numbered from 1, as in the script's log. A number not made yet makes at()
    // throw.
    FakeRecorderBackend &backend(int number) { return *backends.at(number - 1); }
    QString file(const char *name) const { return store->dir.filePath(QString::fromLatin1(name)); }

    // For starts that finish without waiting: with no gate held, the fakes complete at once, and a
    // refused start returns at once too. A start that is still waiting fails the expectation and
    // counts as failed.
    Start startNow(VoiceRecordingOutputFormat format = VoiceRecordingOutputFormat::wav)
    {
        Seen<Start> result;
        see(coordinator->start(QStringLiteral("word"), format), result);
        EXPECT_TRUE(result.done);
        return result.value.value_or(Start::failed);
    }

    platform::FakeClock clock;
    // Must follow the clock it installs, so that it is undone before that clock is destroyed.
    platform::ScopedClock useClock{clock};
    std::shared_ptr<RecorderScript> script = std::make_shared<RecorderScript>();
    std::shared_ptr<FakeFileStore> store = std::make_shared<FakeFileStore>();
    test::FakeRecorderBackends recorders{script, {}};
    // Another name for the list inside `recorders`, so it grows as the coordinator asks the
    // factory for recorders.
    std::vector<std::shared_ptr<FakeRecorderBackend>> &backends = recorders.made;
    // "idle!" is idle with an error.
    QStringList phases;
    RecordingCoordinator::Ptr coordinator;
};

TEST_F(RecordingCoordinatorTest, StopHandsBackANormalisedWavWithWhatWasMeasured)
{
    ASSERT_EQ(startNow(), Start::started);
    // The coordinator asks isRecording after the start has completed; a start that returns
    // normally isn't enough to count as recording.
    EXPECT_EQ(script->calls, (QStringList{"1 prepare", "1 start word_1.wav", "1 isRecording"}));
    backend(1).emitLevel(-30.0, -28.0);
    backend(1).emitLevel(-12.0, -10.0);
    // The duration comes from this clock and not from the file, which holds one second of sound.
    clock.advance(3'000ms);

    const std::optional<RecordedArtifact> artifact = movra::test::await(coordinator->stop());

    ASSERT_TRUE(artifact);
    EXPECT_EQ(artifact->path, file("word_1.wav"));
    EXPECT_EQ(artifact->fileFormat(), "wav");
    EXPECT_EQ(artifact->duration, 3'000ms);
    EXPECT_EQ(artifact->sampleRate, 16'000);
    EXPECT_EQ(artifact->channels, 1);
    EXPECT_EQ(artifact->requestedSampleRate, 16'000);
    EXPECT_EQ(artifact->requestedChannels, 1);
    EXPECT_EQ(artifact->negotiatedSampleRate, 16'000);
    EXPECT_EQ(artifact->negotiatedChannels, 1);
    EXPECT_EQ(artifact->audioInfo,
              (AudioFileInfo{AudioContainer::wav, 16'000, 1, 16, AudioInfoSource::container}));
    EXPECT_EQ(artifact->amplitudeSampleCount, 2);
    // Peak 10000 is raised by 26869 / 10000; the level peak by the same gain.
    ASSERT_TRUE(artifact->peakDbfs && artifact->measuredPeakDbfs);
    // The loudest first value of the two readings is -12, and the second values (-28, -10) don't
    // enter. The gain adds 20 * log10(2.6869), about 8.59 dB, which gives about -3.41.
    EXPECT_NEAR(*artifact->peakDbfs, -12.0 + 20.0 * std::log10(2.6869), 1e-9);
    // This peak is taken from the samples after the gain: 26869 of 32768 is about -1.72 dBFS. It
    // differs from the level peak because the fake's readings have nothing to do with its file.
    EXPECT_NEAR(*artifact->measuredPeakDbfs, 20.0 * std::log10(26'869.0 / 32'768.0), 1e-9);
    EXPECT_EQ(WavRecordingNormalizer::peakDecibelsOfWavBytes(readCoordinatorTestFile(artifact->path)),
              artifact->measuredPeakDbfs);
    EXPECT_EQ(phases, (QStringList{"starting", "recording", "stopping", "idle"}));
    EXPECT_FALSE(coordinator->value().error);
    EXPECT_EQ(store->removed, QStringList());
}

// Checks which source decides the sample rate. A rate reported by the platform wins over the
// header and over an estimate; without one, the rate is estimated from samples and duration,
// provided the recording is long enough.
TEST_F(RecordingCoordinatorTest, TheHeaderRateFollowsThePlatformOrTheEstimate)
{
    struct Case
    {
        const char *name;
        std::optional<int> platformRate;
        platform::Millis duration;
        int rate;
        AudioInfoSource source;
    };
    const std::vector<Case> cases{
        // 96000 samples said to be 16 kHz, recorded in 2 s: really 48 kHz.
        {"estimated", std::nullopt, 2'000ms, 48'000, AudioInfoSource::estimated},
        {"too short to tell", std::nullopt, 400ms, 16'000, AudioInfoSource::unverified},
        {"the platform's rate", 44'100, 2'000ms, 44'100, AudioInfoSource::device},
        {"confirmed", 16'000, 2'000ms, 16'000, AudioInfoSource::container},
    };
    // Two values repeated 48,000 times make the 96,000 samples that the cases count on.
    script->wav = test::pcmWav(16'000, 1, {30'000, -30'000}, 48'000);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without a configuration the fake reports no effective settings, which is also why the
        // negotiated rate is expected to be empty in the first two cases.
        script->effective.reset();
        if (c.platformRate) {
            script->effective = RecorderConfig{};
            script->effective->sampleRate = *c.platformRate;
        }
        ASSERT_EQ(startNow(), Start::started);
        clock.advance(c.duration);
        const std::optional<RecordedArtifact> artifact = movra::test::await(coordinator->stop());
        ASSERT_TRUE(artifact);
        EXPECT_EQ(artifact->sampleRate, c.rate);
        EXPECT_EQ(artifact->audioInfo.sampleRate, c.rate);
        EXPECT_EQ(artifact->audioInfo.source, c.source);
        EXPECT_EQ(artifact->negotiatedSampleRate, c.platformRate);
        // The rate must be written into the file too, or a player would run it at the wrong speed.
        EXPECT_EQ(AudioFileInfo::fromBytes(readCoordinatorTestFile(artifact->path)).sampleRate, c.rate);
    }
}

TEST_F(RecordingCoordinatorTest, AnMp3RecordingIsEncodedBesideTheWavWhichGoes)
{
    ASSERT_EQ(startNow(VoiceRecordingOutputFormat::mp3), Start::started);
    const std::optional<RecordedArtifact> artifact = movra::test::await(coordinator->stop());
    ASSERT_TRUE(artifact);
    EXPECT_EQ(artifact->path, file("word_1.mp3"));
    EXPECT_EQ(artifact->fileFormat(), "mp3");
    // An MP3 has no fixed bit depth, so that field is empty.
    EXPECT_EQ(artifact->audioInfo,
              (AudioFileInfo{AudioContainer::mp3, 16'000, 1, std::nullopt, AudioInfoSource::container}));
    EXPECT_EQ(QDir(store->dir.path()).entryList(QDir::Files), QStringList{"word_1.mp3"});
}

TEST_F(RecordingCoordinatorTest, AnEncodingFailureLeavesNeitherWavNorMp3)
{
    // A "data" chunk of one byte: nothing to encode.
    QByteArray wav = test::pcmWav(16'000, 1, {}, 0);
    wav.append('\x01');
    // Byte 40 is the lowest byte of the data size, after 12 bytes of RIFF header, 24 of "fmt "
    // chunk and the 4 letters "data". The size becomes 1, less than one 16-bit sample.
    wav[40] = 1;
    script->wav = wav;
    ASSERT_EQ(startNow(VoiceRecordingOutputFormat::mp3), Start::started);

    // The failure isn't thrown at the caller: stop yields nothing, and the reason is found in the
    // coordinator's value.
    EXPECT_FALSE(movra::test::await(coordinator->stop()));
    EXPECT_EQ(coordinator->value().phase, Phase::idle);
    EXPECT_EQ(coordinator->value().errorText(), QString::fromUtf8("WAV 没有可编码的音频数据"));
    // The stop's own cleanup is a cancel: stopping once more.
    EXPECT_EQ(phases, (QStringList{"starting", "recording", "stopping", "stopping", "idle", "idle!"}));
    EXPECT_EQ(QDir(store->dir.path()).entryList(QDir::Files), QStringList());
    // The replacement is made as part of retiring and doesn't wait for the next start.
    EXPECT_EQ(backends.size(), 2u); // the recorder was retired
}

// A reading is dropped when both of its values are 0 or when its current level isn't finite. The
// maximum plays no part in the peak.
TEST_F(RecordingCoordinatorTest, LevelReadingsOfSilenceAndNonFiniteLevelsAreNotCounted)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *name;
        std::vector<std::pair<double, double>> readings;
        int count;
        std::optional<double> peak;
    };
    const std::vector<Case> cases{
        {"all (0, 0)", {{0.0, 0.0}, {0.0, 0.0}}, 0, std::nullopt},
        {"mixed", {{-20.0, -18.0}, {0.0, 0.0}, {inf, -1.0}, {nan, -1.0}, {-25.0, -20.0}, {0.0, -4.0}}, 3, 0.0},
        {"none", {}, 0, std::nullopt},
    };
    script->wav = test::secondOfWav(30'000); // loud enough: no gain
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(startNow(), Start::started);
        // A successful stop keeps the recorder, so the last one made is the one recording in each
        // case.
        for (const auto &[current, max] : c.readings)
            backends.back()->emitLevel(current, max);
        const std::optional<RecordedArtifact> artifact = movra::test::await(coordinator->stop());
        ASSERT_TRUE(artifact);
        EXPECT_EQ(artifact->amplitudeSampleCount, c.count);
        EXPECT_EQ(artifact->peakDbfs, c.peak);
    }
}

// Walks one recording through its three active phases and tries another start in each. The refused
// starts must neither reach the recorder nor disturb the phases of the first.
TEST_F(RecordingCoordinatorTest, StartWhileStartingRecordingOrStoppingIsBusy)
{
    script->holdStart = true;
    Seen<Start> first;
    see(coordinator->start(QStringLiteral("word"), VoiceRecordingOutputFormat::wav), first);
    EXPECT_EQ(coordinator->value().phase, Phase::starting);
    EXPECT_EQ(startNow(), Start::busy);

    script->startGate.complete();
    ASSERT_EQ(first.value, Start::started);
    EXPECT_EQ(startNow(), Start::busy);

    script->holdStop = true;
    Seen<std::optional<RecordedArtifact>> stopped;
    see(coordinator->stop(), stopped);
    EXPECT_EQ(coordinator->value().phase, Phase::stopping);
    EXPECT_EQ(startNow(), Start::busy);
    // Stop outside recording changes nothing.
    EXPECT_FALSE(movra::test::await(coordinator->stop()));

    script->stopGate.complete();
    // Processing of the file follows the recorder's stop and need not be over when the gate opens,
    // so events are run until the result is there.
    ASSERT_TRUE(movra::test::runUntil([&] { return stopped.done; }));
    EXPECT_TRUE(stopped.value && *stopped.value);
    // The three busy starts were turned away before any recorder heard of them.
    EXPECT_EQ(script->calls.filter("start").size(), 1);
    EXPECT_EQ(phases, (QStringList{"starting", "recording", "stopping", "idle"}));
}

// Covers a stop while idle and one during a start. The second doesn't cancel the start: the phase
// stays at starting and the recorder is never asked to stop.
TEST_F(RecordingCoordinatorTest, StopOutsideARecordingGivesNothingAndChangesNothing)
{
    EXPECT_FALSE(movra::test::await(coordinator->stop()));
    script->holdStart = true;
    Seen<Start> started;
    see(coordinator->start(QStringLiteral("word"), VoiceRecordingOutputFormat::wav), started);
    EXPECT_FALSE(movra::test::await(coordinator->stop()));
    EXPECT_EQ(phases, (QStringList{"starting"}));
    EXPECT_EQ(script->calls.filter("stop").size(), 0);
}

// A cancel must not wait for a recorder start that is still hanging. It goes to idle at once, and
// the attempt cleans up after itself when the start returns.
TEST_F(RecordingCoordinatorTest, CancelDuringTheRecorderStartDeletesTheAttemptAndRenewsTheRecorder)
{
    script->holdStart = true;
    Seen<Start> started;
    see(coordinator->start(QStringLiteral("word"), VoiceRecordingOutputFormat::wav), started);
    Seen<bool> cancelled;
    see(test::finishes(coordinator->cancel().get()), cancelled);
    EXPECT_TRUE(cancelled.done);
    EXPECT_EQ(coordinator->value().phase, Phase::idle);

    // The fake writes its file after the gate opens even though it was cancelled, so deleting the
    // file at the time of the cancel would not be enough.
    script->startGate.complete(); // the old recorder writes its file late
    EXPECT_EQ(started.value, Start::cancelled);
    EXPECT_FALSE(QFile::exists(file("word_1.wav")));
    EXPECT_FALSE(coordinator->value().error);
    EXPECT_EQ(phases, (QStringList{"starting", "stopping", "idle"}));

    script->holdStart = false;
    EXPECT_EQ(startNow(), Start::started);
    // The old recorder is released before the new one is prepared, and it is never asked
    // isRecording, because its attempt was over. The file number rises because the store counts
    // each path it hands out.
    EXPECT_EQ(script->calls, (QStringList{"1 prepare", "1 start word_1.wav", "1 cancel", "1 dispose", "2 prepare",
                                          "2 start word_2.wav", "2 isRecording"}));
}

TEST_F(RecordingCoordinatorTest, ARecorderStartThatNeverCompletesFailsAfterTheAttemptLimit)
{
    script->holdStart = true;
    Seen<Start> started;
    see(coordinator->start(QStringLiteral("word"), VoiceRecordingOutputFormat::wav), started);
    // One millisecond before the limit the start still waits; the next one brings it to exactly
    // 2000 ms.
    clock.advance(1'999ms);
    EXPECT_FALSE(started.done);
    clock.advance(1ms);

    ASSERT_EQ(started.value, Start::failed);
    EXPECT_EQ(coordinator->value().phase, Phase::idle);
    EXPECT_EQ(coordinator->value().errorText(), "Recorder start did not finish within 2000 ms");
    EXPECT_EQ(phases, (QStringList{"starting", "stopping", "idle", "idle!"}));
    // The attempt is cancelled, then the recorder retired.
    EXPECT_EQ(script->calls,
              (QStringList{"1 prepare", "1 start word_1.wav", "1 cancel", "1 cancel", "1 dispose"}));

    // The caller has long had its failure, but the file that turns up now must still go, and the
    // late success must not revive the old recorder.
    script->startGate.complete(); // the late start writes its file
    EXPECT_TRUE(movra::test::runUntil([&] { return !QFile::exists(file("word_1.wav")); }));
    EXPECT_EQ(coordinator->backend().get(), backends.back().get());
    EXPECT_EQ(backends.size(), 2u);
}

TEST_F(RecordingCoordinatorTest, APathThatComesTooLateFailsTheStartAndIsDeleted)
{
    store->holdCreate = true;
    Seen<Start> started;
    see(coordinator->start(QStringLiteral("word"), VoiceRecordingOutputFormat::wav), started);
    // Path creation has a limit of its own, longer than that of the recorder start.
    clock.advance(5'000ms);
    ASSERT_EQ(started.value, Start::failed);
    EXPECT_EQ(coordinator->value().errorText(), "Recording path creation did not finish within 5000 ms");
    // No start was sent, because there was no path to give it. The recorder is still retired, with
    // the same cancel and dispose that a reset logs.
    EXPECT_EQ(script->calls, (QStringList{"1 prepare", "1 cancel", "1 dispose"}));

    // The late path belongs to nobody any more, so the coordinator hands it straight back to the
    // store for removal.
    store->createGate.complete();
    EXPECT_EQ(store->removed, QStringList{"word_1.wav"});
}

TEST_F(RecordingCoordinatorTest, FailedStartsEndIdleWithTheirErrorAndNoFile)
{
    struct Case
    {
        const char *name;
        bool recordingAnswer;
        bool startFails;
        const char *error;
    };
    const std::vector<Case> cases{
        {"not recording", false, false, "Recorder did not enter recording state"},
        {"start throws", true, true, "microphone missing"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        script->recordingAnswer = c.recordingAnswer;
        script->startFails = c.startFails;
        phases.clear();
        // Counts the recorder already waiting for this start, so one more means that a replacement
        // was made after the failure.
        const int before = int(backends.size());
        EXPECT_EQ(startNow(), Start::failed);
        EXPECT_EQ(coordinator->value().phase, Phase::idle);
        EXPECT_EQ(coordinator->value().errorText(), c.error);
        EXPECT_EQ(phases, (QStringList{"starting", "stopping", "idle", "idle!"}));
        EXPECT_EQ(QDir(store->dir.path()).entryList(QDir::Files), QStringList());
        EXPECT_EQ(int(backends.size()), before + 1); // retired
    }
}

TEST_F(RecordingCoordinatorTest, ARecorderErrorWhileRecordingEndsIdleWithTheErrorAndNoFile)
{
    ASSERT_EQ(startNow(), Start::started);
    ASSERT_TRUE(QFile::exists(file("word_1.wav")));
    // The signal runs the whole cleanup before it returns, because the fake's cancel completes at
    // once. The checks below therefore need no event loop.
    backend(1).emitError(QStringLiteral("device lost"));

    EXPECT_EQ(coordinator->value().phase, Phase::idle);
    EXPECT_EQ(coordinator->value().errorText(), "device lost");
    EXPECT_FALSE(QFile::exists(file("word_1.wav")));
    EXPECT_EQ(phases, (QStringList{"starting", "recording", "stopping", "idle", "idle!"}));
    EXPECT_FALSE(movra::test::await(coordinator->stop()));
    // A second error of the retired recorder is not heard.
    backend(1).emitError(QStringLiteral("again"));
    EXPECT_EQ(coordinator->value().errorText(), "device lost");
    EXPECT_EQ(startNow(), Start::started);
    // The new recording runs on the second recorder, not on the one that failed.
    EXPECT_EQ(script->calls.filter("2 start").size(), 1);
}

TEST_F(RecordingCoordinatorTest, ARecorderThatWritesAnotherPathHasThatFileProcessed)
{
    // The fake writes its WAV to this path on stop and deletes the file it was started with.
    script->stopYields = file("elsewhere.wav");
    ASSERT_EQ(startNow(), Start::started);
    const std::optional<RecordedArtifact> artifact = movra::test::await(coordinator->stop());
    ASSERT_TRUE(artifact);
    EXPECT_EQ(artifact->path, file("elsewhere.wav"));
    EXPECT_TRUE(artifact->measuredPeakDbfs);
    // The path asked for at the start is still given to the store, though its file is already
    // gone. Removal has to tolerate a missing file.
    EXPECT_EQ(store->removed, QStringList{"word_1.wav"});
    EXPECT_EQ(QDir(store->dir.path()).entryList(QDir::Files), QStringList{"elsewhere.wav"});
}

TEST_F(RecordingCoordinatorTest, AStopWithoutAFileEndsIdleWithoutError)
{
    // An empty path makes the fake's stop yield nothing while word_1.wav stays on disk, so it is
    // the coordinator that has to remove it.
    script->stopYields = QString();
    ASSERT_EQ(startNow(), Start::started);
    EXPECT_FALSE(movra::test::await(coordinator->stop()));
    EXPECT_EQ(coordinator->value().phase, Phase::idle);
    EXPECT_FALSE(coordinator->value().error);
    EXPECT_EQ(store->removed, QStringList{"word_1.wav"});
}

// When the recorder's stop exceeds its limit, the known file is deleted at once. A file delivered
// later under another name can be deleted only when its path arrives.
TEST_F(RecordingCoordinatorTest, AStopThatHangsFailsAndItsLateFileIsDeleted)
{
    script->holdStop = true;
    script->stopYields = file("late.wav");
    ASSERT_EQ(startNow(), Start::started);
    Seen<std::optional<RecordedArtifact>> stopped;
    see(coordinator->stop(), stopped);
    clock.advance(5'000ms);

    ASSERT_TRUE(stopped.done);
    EXPECT_FALSE(*stopped.value);
    EXPECT_EQ(coordinator->value().errorText(), "Recorder stop did not finish within 5000 ms");
    EXPECT_FALSE(QFile::exists(file("word_1.wav")));

    script->stopGate.complete(); // the recorder delivers after all
    EXPECT_TRUE(movra::test::runUntil([&] { return store->removed.contains("late.wav"); }));
    EXPECT_FALSE(QFile::exists(file("late.wav")));
}

// The second cancel joins the cleanup already under way: the recorder hears one cancel, and both
// callers are released together once it completes.
TEST_F(RecordingCoordinatorTest, TwoCancelsShareOneCleanup)
{
    ASSERT_EQ(startNow(), Start::started);
    script->holdCancel = true;
    Seen<bool> first;
    Seen<bool> second;
    see(test::finishes(coordinator->cancel().get()), first);
    see(test::finishes(coordinator->cancel().get()), second);
    EXPECT_FALSE(first.done || second.done);
    // The phase stays at stopping until the recorder has let go, so nobody can start on a
    // microphone still in use.
    EXPECT_EQ(coordinator->value().phase, Phase::stopping);
    EXPECT_EQ(script->calls.filter("cancel").size(), 1);

    script->cancelGate.complete();
    EXPECT_TRUE(first.done && second.done);
    EXPECT_EQ(coordinator->value().phase, Phase::idle);
    EXPECT_EQ(phases, (QStringList{"starting", "recording", "stopping", "idle"}));
    EXPECT_FALSE(QFile::exists(file("word_1.wav")));
    // Idle: a completed cancel that touches nothing.
    Seen<bool> idle;
    see(test::finishes(coordinator->cancel().get()), idle);
    EXPECT_TRUE(idle.done);
    EXPECT_EQ(script->calls.filter("cancel").size(), 1);
}

// After dispose no further value is published, so the phase remains at starting. The pending start
// still has to end and remove its file, and later starts and stops are refused without reaching a
// recorder.
TEST_F(RecordingCoordinatorTest, DisposeTwiceReleasesOnceAndFreezesTheValue)
{
    script->holdStart = true;
    Seen<Start> started;
    see(coordinator->start(QStringLiteral("word"), VoiceRecordingOutputFormat::wav), started);
    coordinator->dispose();
    coordinator->dispose();
    EXPECT_EQ(script->calls, (QStringList{"1 prepare", "1 start word_1.wav", "1 cancel", "1 dispose"}));

    script->startGate.complete();
    EXPECT_EQ(started.value, Start::cancelled);
    EXPECT_FALSE(QFile::exists(file("word_1.wav")));
    EXPECT_EQ(startNow(), Start::busy);
    EXPECT_FALSE(movra::test::await(coordinator->stop()));
    EXPECT_EQ(phases, QStringList{"starting"});
    EXPECT_EQ(coordinator->value().phase, Phase::starting);
}

// The first recorder exists before any start, so even an unused coordinator has one to retire. The
// swap publishes no value, so listeners see nothing of it.
TEST_F(RecordingCoordinatorTest, ResetWhileIdleRetiresTheRecorder)
{
    movra::test::await(coordinator->reset());
    EXPECT_EQ(script->calls, (QStringList{"1 cancel", "1 dispose"}));
    EXPECT_EQ(coordinator->backend().get(), backends.at(1).get());
    EXPECT_TRUE(phases.isEmpty());
}

} // namespace
} // namespace movra::vanto_audio
