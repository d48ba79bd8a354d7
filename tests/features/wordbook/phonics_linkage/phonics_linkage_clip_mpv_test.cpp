// A piece's clip on a real libmpv player (null output): a bundled clip
// plays to its end, a clip name that leaves the voice folder plays nothing;
// both end with the value idle.

#include "features/wordbook/phonics_linkage/phonics_linkage_audio_session.h"

#include "tests/support/await_task.h"
#include "tests/support/test_support.h"

#include "vanto_audio/src/audio/audio_runtime.h"
#include "vanto_audio/src/audio/mpv_media_player.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace movra::features::wordbook::phonics_linkage {
namespace {

// Misses on every lookup and stores nothing, so no sound of this test can come out of a cache.
class PassThroughCache final : public vanto_audio::AudioCache
{
public:
    QCoro::Task<std::optional<QString>> get(QString, bool) override { co_return std::nullopt; }
    void warm(const QString &) override {}
    void evict(const QString &) override {}
};

TEST(PhonicsLinkageClipMpvTest, OnlyAClipInsideTheVoiceFolderPlays)
{
    vanto_audio::AudioRuntime::Options options;
    options.adapter = std::make_shared<vanto_audio::SystemAudioAdapter>(
        std::make_shared<vanto_audio::AudioSessionPlatformAdapter>(), false);
    options.cache = std::make_shared<PassThroughCache>();
    // Builds a real mpv player with its null audio output. Clips are decoded and run to their end
    // without a sound device on the machine.
    options.playerFactory = [] {
        vanto_audio::AudioPlayerService::Options playerOptions;
        playerOptions.player = std::make_unique<vanto_audio::MpvMediaPlayer>(
            std::vector<std::pair<QByteArray, QByteArray>>{{"ao", "null"}});
        return vanto_audio::AudioPlayerService::create(std::move(playerOptions));
    };
    auto runtime = vanto_audio::AudioRuntime::create(std::move(options));
    int owner = 0;
    auto session = runtime->session(&owner);
    PhonicsLinkageAudioSession sounds{session};

    // A name is put between the voice folder and ".mp3", so "../mp3/ding" would lead from
    // assets/man to assets/mp3/ding.mp3. That row aims at a bundled clip, so that a refusal, not a
    // missing file, is what it checks.
    const struct
    {
        const char *name;
        QString clip;
        vanto_audio::AudioSessionStatus end;
    } rows[] = {
        {"a bundled clip", QStringLiteral("k"), vanto_audio::AudioSessionStatus::completed},
        {"up and out of the folder", QStringLiteral("../../x"), vanto_audio::AudioSessionStatus::failed},
        {"into another bundled folder", QStringLiteral("../mp3/ding"), vanto_audio::AudioSessionStatus::failed},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        bool played = false;
        // Playing is a passing state that the last snapshot no longer shows, so a listener records
        // it. Once set, the flag stays set for the row.
        QMetaObject::Connection watch = QObject::connect(
            session.get(), &vanto_audio::AudioSession::snapshotChanged,
            [&](const vanto_audio::AudioSessionSnapshot &snapshot) {
                played = played || snapshot.status == vanto_audio::AudioSessionStatus::playing;
            });
        // Returns when the play is over, whether it completed or failed, so the status and the
        // value can be read directly afterwards.
        movra::test::await(sounds.playLetter(row.clip, WordAudioType::en));
        // The listener holds a reference to this row's flag, which is gone in the next round, so
        // it has to be disconnected here.
        QObject::disconnect(watch);
        EXPECT_EQ(session->snapshot().status, row.end);
        EXPECT_EQ(played, row.end == vanto_audio::AudioSessionStatus::completed);
        EXPECT_EQ(sounds.value(), PhonicsLinkagePlayback::idle);
    }
    // Done while the session and the runtime are still alive.
    sounds.dispose();
}

} // namespace
} // namespace movra::features::wordbook::phonics_linkage
