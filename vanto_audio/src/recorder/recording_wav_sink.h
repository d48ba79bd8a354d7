#pragma once

// The device QAudioSource pushes 16-bit PCM into while recording: the file
// starts with a 44-byte WAV header whose RIFF and data sizes stay 0 until
// finish() writes them; every write passes into the file and raises the
// peak that the next level reading takes.

#include <QFile>
#include <QIODevice>
#include <QString>

namespace movra::vanto_audio {

class RecordingWavSink final : public QIODevice
{
    Q_OBJECT

public:
    static constexpr qsizetype kHeaderSize = 44;

    RecordingWavSink(QString path, int sampleRate, int channels, QObject *parent = nullptr);
    ~RecordingWavSink() override;

    // Opens the file (an existing one is emptied) and writes the header.
    // False with errorString() when the file cannot be written.
    bool begin();
    // Writes the sizes into the header and closes the file. False when a
    // write failed on the way (the file then stays as far as it got).
    bool finish();
    // Closes the file without finishing its header.
    void abandon();

    const QString &path() const { return path_; }
    qint64 dataBytes() const { return dataBytes_; }
    bool hasFailed() const { return failed_; }

    // The highest absolute sample value since the previous call (0 to 32768).
    int takePeak();

    // The level of a peak sample value in dBFS: -160 for silence, at most 0.
    static double levelDbfs(int peak);

    // The 44-byte header of 16-bit PCM with the given sizes.
    static QByteArray header(int sampleRate, int channels, quint32 dataBytes);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void notePeak(const char *data, qint64 size);

    QString path_;
    int sampleRate_;
    int channels_;
    QFile file_;
    qint64 dataBytes_ = 0;
    int peak_ = 0;
    // A sample's low byte that arrived without its high byte.
    int pendingLowByte_ = -1;
    bool failed_ = false;
};

} // namespace movra::vanto_audio
