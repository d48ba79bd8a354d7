/*
 * Exercises the store that makes the recorder's temporary files, against a real folder in a
 * QTemporaryDir. Each file comes back empty and private to the owner, in a folder closed to
 * others, under a name built from a prefix and a time in microseconds. A store given a clock makes
 * the next name predictable, so a test can occupy it beforehand and see what the store does.
 */
#include "vanto_audio/src/recorder/temporary_voice_recording_file_store.h"

#include "tests/support/await_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace movra::vanto_audio {
namespace {

constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOthersMask = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::WriteOther | QFileDevice::ExeOther;

QFileDevice::Permissions modeOf(const QString &path)
{
    // Only the bits chmod sets; Qt adds the "User" bits for the current user.
    return QFileInfo(path).permissions() & (kOwnerOnlyFolder | kOthersMask);
}

TEST(TemporaryVoiceRecordingFileStore, MakesEmptyPrivateFilesByPrefixAndMicroseconds)
{
    QTemporaryDir root;
    // Neither "cache" nor "recordings" exists yet, so the store has to make the parent as well.
    const QString folder = root.filePath(QStringLiteral("cache/recordings"));
    TemporaryVoiceRecordingFileStore store(folder);

    const QString first = test::await(store.createPath(QStringLiteral("word_take"), QStringLiteral("wav")));
    const QString second = test::await(store.createPath(QStringLiteral("word_take"), QStringLiteral("wav")));
    // The folder is escaped because a temporary path may hold characters with a meaning in a
    // pattern. A present-day time in microseconds has 16 digits, such as 1700000000123456.
    const QRegularExpression form(QStringLiteral("^%1/word_take_\\d{16}\\.wav$")
                                      .arg(QRegularExpression::escape(folder)));
    for (const QString &path : {first, second}) {
        EXPECT_TRUE(form.match(path).hasMatch()) << path.toStdString();
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_EQ(QFileInfo(path).size(), 0);
        EXPECT_EQ(modeOf(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The names must differ even when both calls fall within the same microsecond.
    EXPECT_NE(first, second);
    EXPECT_EQ(modeOf(folder), kOwnerOnlyFolder);

    test::await(store.remove(first));
    test::await(store.remove(first)); // gone already: nothing happens
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(second));
}

TEST(TemporaryVoiceRecordingFileStore, DefaultsToRecordingsInTheCacheLocation)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    ASSERT_FALSE(cache.isEmpty());
    EXPECT_EQ(TemporaryVoiceRecordingFileStore::defaultFolder(), cache + QStringLiteral("/recordings"));
}

TEST(TemporaryVoiceRecordingFileStore, AnExistingFolderIsClosedToOthers)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("recordings"));
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("recordings")));
    // This is mode 0707. The store must bring it down to 0700, since a folder left over from
    // before keeps its old mode.
    ASSERT_TRUE(QFile::setPermissions(folder, kOwnerOnlyFolder | QFileDevice::ReadOther | QFileDevice::ExeOther |
                                                  QFileDevice::WriteOther));
    TemporaryVoiceRecordingFileStore store(folder);
    EXPECT_EQ(store.folder(), folder);
    EXPECT_EQ(modeOf(folder), kOwnerOnlyFolder);
}

TEST(TemporaryVoiceRecordingFileStore, RefusesALinkInPlaceOfTheFolder)
{
    QTemporaryDir root;
    const QString elsewhere = root.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("shared")));
    const QString folder = root.filePath(QStringLiteral("recordings"));
    ASSERT_TRUE(QFile::link(elsewhere, folder));

    TemporaryVoiceRecordingFileStore store(folder);
    // The link leads to a real folder, so following it would succeed. The refusal has to come from
    // noticing the link itself, and the empty target below shows that nothing was written through
    // it.
    EXPECT_THROW(test::await(store.createPath(QStringLiteral("take"), QStringLiteral("wav"))), std::runtime_error);
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

TEST(TemporaryVoiceRecordingFileStore, NeverOpensAFileOrLinkPlacedUnderThePredictedName)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("recordings"));
    // The clock stands still, so a taken name can only be passed by counting upwards.
    const qint64 now = 1'700'000'000'123'456;
    TemporaryVoiceRecordingFileStore store(folder, [now] { return now; });
    // Called for its effect: the folder must exist before the link and the file can be put into
    // it.
    store.folder();

    // A link to a file the recorder must never write, and a file planted
    // under the next name.
    const QString victim = root.filePath(QStringLiteral("victim.txt"));
    QFile victimFile(victim);
    ASSERT_TRUE(victimFile.open(QIODevice::WriteOnly));
    victimFile.write("keep me");
    victimFile.close();
    ASSERT_TRUE(QFile::link(victim, folder + QStringLiteral("/take_1700000000123456.wav")));
    QFile planted(folder + QStringLiteral("/take_1700000000123457.wav"));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.close();

    const QString path = test::await(store.createPath(QStringLiteral("take"), QStringLiteral("wav")));
    // The link holds the name ending in 456 and the planted file the one ending in 457, so the
    // first free name ends in 458.
    EXPECT_EQ(path, folder + QStringLiteral("/take_1700000000123458.wav"));
    // Opening the link for writing would have emptied or changed the file behind it, so its text
    // is read back.
    QFile check(victim);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("keep me"));
}

} // namespace
} // namespace movra::vanto_audio
