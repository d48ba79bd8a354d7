#pragma once

// A recorder backend and a file store for tests. The backend writes a WAV
// file the test supplies when it starts; its start, stop and cancel can be
// held until the test releases them, and the test sends levels and errors.
// The store hands out paths in a temporary folder and really deletes.

#include "vanto_audio/src/audio/audio_slot.h"
#include "vanto_audio/src/recording/recorder_backend.h"
#include "vanto_audio/src/recording/voice_recording_file_store.h"

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

namespace movra::vanto_audio::test {

// A 16-bit PCM WAV holding `pattern` repeated `repeats` times per channel.
inline QByteArray pcmWav(int sampleRate, int channels, const std::vector<qint16> &pattern, int repeats)
{
    QByteArray data;
    for (int r = 0; r < repeats; ++r) {
        for (const qint16 value : pattern) {
            for (int c = 0; c < channels; ++c) {
                data.append(char(value & 0xff));
                data.append(char((value >> 8) & 0xff));
            }
        }
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + data.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(channels) << quint32(sampleRate)
        << quint32(sampleRate * channels * 2) << quint16(channels * 2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(data.size());
    out.writeRawData(data.constData(), int(data.size()));
    return bytes;
}

// One second of 16 kHz mono whose peak is `peak`.
inline QByteArray secondOfWav(qint16 peak)
{
    return pcmWav(16'000, 1, {0, peak, qint16(peak / 3), qint16(-peak)}, 4'000);
}

inline bool writeTestFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What every backend of one test was asked, in order: "1 prepare",
// "1 start <file name>", "2 cancel", ...
struct RecorderScript
{
    QStringList calls;
    // Written to the start path when a start completes.
    QByteArray wav;
    // The start completes only when released.
    bool holdStart = false;
    bool startFails = false;
    bool recordingAnswer = true;
    bool holdStop = false;
    bool holdCancel = false;
    // The stop yields this path instead of the start path ("" for none).
    std::optional<QString> stopYields;
    std::optional<RecorderConfig> effective;
    AudioSlot<void> startGate;
    AudioSlot<void> stopGate;
    AudioSlot<void> cancelGate;
};

class FakeRecorderBackend final : public VoiceRecorderBackend
{
    Q_OBJECT

public:
    FakeRecorderBackend(std::shared_ptr<RecorderScript> script, int number)
        : script_(std::move(script)), number_(number)
    {}

    int number() const { return number_; }
    void emitLevel(double current, double max) { emit levelMeasured(current, max); }
    void emitError(const QString &message) { emit errorOccurred(message); }

    QCoro::Task<void> prepare() override
    {
        note(QStringLiteral("prepare"));
        co_return;
    }
    QCoro::Task<void> start(RecorderConfig config, QString path) override
    {
        note(QStringLiteral("start ") + QFileInfo(path).fileName());
        auto script = script_;
        if (script->holdStart)
            co_await script->startGate.wait();
        if (script->startFails)
            throw std::runtime_error("microphone missing");
        writeTestFile(path, script->wav);
        path_ = path;
        config_ = config;
        recording_ = true;
    }
    QCoro::Task<bool> isRecording() override
    {
        note(QStringLiteral("isRecording"));
        co_return recording_ && script_->recordingAnswer;
    }
    QCoro::Task<std::optional<QString>> stop() override
    {
        note(QStringLiteral("stop"));
        auto script = script_;
        if (script->holdStop)
            co_await script->stopGate.wait();
        recording_ = false;
        if (script->stopYields) {
            if (script->stopYields->isEmpty())
                co_return std::nullopt;
            writeTestFile(*script->stopYields, script->wav);
            QFile::remove(path_);
            co_return *script->stopYields;
        }
        co_return std::optional<QString>(path_);
    }
    QCoro::Task<void> cancel() override
    {
        note(QStringLiteral("cancel"));
        auto script = script_;
        if (script->holdCancel)
            co_await script->cancelGate.wait();
        recording_ = false;
    }
    QCoro::Task<void> dispose() override
    {
        note(QStringLiteral("dispose"));
        co_return;
    }
    std::optional<RecorderConfig> effectiveConfig() const override { return script_->effective; }

private:
    void note(const QString &call) { script_->calls << QStringLiteral("%1 %2").arg(number_).arg(call); }

    std::shared_ptr<RecorderScript> script_;
    int number_;
    QString path_;
    RecorderConfig config_;
    bool recording_ = false;
};

// Numbered backends over one script, kept for the test to drive.
struct FakeRecorderBackends
{
    std::shared_ptr<RecorderScript> script;
    std::vector<std::shared_ptr<FakeRecorderBackend>> made;

    VoiceRecorderBackend::Factory factory()
    {
        return [this] {
            auto backend = std::make_shared<FakeRecorderBackend>(script, int(made.size()) + 1);
            made.push_back(backend);
            return backend;
        };
    }
};

class FakeFileStore final : public VoiceRecordingFileStore
{
public:
    QTemporaryDir dir;
    int created = 0;
    QStringList removed;

    // Paths arrive only when released.
    bool holdCreate = false;
    AudioSlot<void> createGate;

    QCoro::Task<QString> createPath(QString prefix, QString extension) override
    {
        const int number = ++created;
        if (holdCreate)
            co_await createGate.wait();
        co_return dir.filePath(QStringLiteral("%1_%2.%3").arg(prefix).arg(number).arg(extension));
    }
    QCoro::Task<void> remove(QString path) override
    {
        removed << QFileInfo(path).fileName();
        QFile::remove(path);
        co_return;
    }
};

} // namespace movra::vanto_audio::test
