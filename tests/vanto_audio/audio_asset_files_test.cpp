/*
 * Checks that a bundled audio asset is copied to a real file with the same bytes, that repeated
 * requests give the same path, and that a deleted copy is made again. Paths that name no asset
 * must give no file.
 */
#include "vanto_audio/src/audio/audio_asset_files.h"

#include "tests/support/test_support.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace movra::vanto_audio {
namespace {

// Gives empty bytes when the file cannot be opened, so callers check for emptiness before
// comparing two results.
QByteArray audioAssetBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AudioAssetFilesTest, AnAssetIsCopiedOnceAndAgainWhenItsFileWentAway)
{
    const auto file = AudioAssetFiles::fileOf(QStringLiteral("assets/mp3/apple.mp3"));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->endsWith(QLatin1String("/assets/mp3/apple.mp3"))) << file->toStdString();
    const QByteArray bytes = audioAssetBytes(QStringLiteral(":/assets/mp3/apple.mp3"));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(audioAssetBytes(*file), bytes);
    // Other users of the machine may neither read nor write the copy.
    EXPECT_EQ(QFileInfo(*file).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
    // A leading slash names the same asset and the same copy.
    EXPECT_EQ(AudioAssetFiles::fileOf(QStringLiteral("/assets/mp3/apple.mp3")), file);

    // A removal is noticed once the event loop hears of it.
    ASSERT_TRUE(QFile::remove(*file));
    // The path alone proves nothing, since it may still be remembered after the removal; the file
    // must exist again as well.
    EXPECT_TRUE(movra::test::runUntil([&] {
        return AudioAssetFiles::fileOf(QStringLiteral("assets/mp3/apple.mp3")) == file && QFileInfo::exists(*file);
    }, 4'000));
    EXPECT_EQ(audioAssetBytes(*file), bytes);
}

// Covers a missing asset, empty names, parent folder parts and backslashes.
TEST(AudioAssetFilesTest, NoFileForWhatIsNoAsset)
{
    for (const char *asset : {"assets/mp3/missing.mp3", "", "/", "assets/../mp3/apple.mp3", "../apple.mp3",
                              "assets\\mp3\\apple.mp3"}) {
        SCOPED_TRACE(asset);
        EXPECT_FALSE(AudioAssetFiles::fileOf(QString::fromLatin1(asset)));
    }
}

} // namespace
} // namespace movra::vanto_audio
