#pragma once

// A 440 Hz tone as a 16 kHz mono WAV, made by sox, for playing into the
// test session's microphone.

#include <QProcess>
#include <QString>

namespace movra::test {

inline bool makeRecorderTestTone(const QString &path, double seconds)
{
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("16000"),
                                     QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"),
                                     QStringLiteral("16"), path, QStringLiteral("synth"), QString::number(seconds),
                                     QStringLiteral("sine"), QStringLiteral("440"), QStringLiteral("vol"),
                                     QStringLiteral("0.5")});
    return sox.waitForFinished(30'000) && sox.exitCode() == 0;
}

} // namespace movra::test
