// The walkman's playlists against the in-process stand-in: every word
// source reads into the bean, with what the player plays.

#include "features/wordbook/walkman/walkman_loader.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include "core/network/api_credentials.h"
#include "core/network/api_http_clients.h"
#include "core/storage/app_storage.h"
#include "platform/prefs/preferences_store.h"
#include "tests/support/await_task.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace movra::features::wordbook::walkman {
namespace {

// A signed-in account with fixed values, so the client can send requests without a login. Clearing
// the credentials does nothing, so the identity stays the same for the whole test.
class WalkmanStandInCredentials : public core::ApiCredentials
{
public:
    QString token() const override { return QStringLiteral("token-lily"); }
    std::optional<QString> domainIdOrNull() const override { return QStringLiteral("sd-1001"); }
    QCoro::Task<void> clearCredentials() override { co_return; }
};

class WalkmanStandInTest : public ::testing::Test
{
protected:
    WalkmanStandInTest()
    {
        // The app storage is global. Its preferences file lies in the fixture's temporary folder,
        // and the destructor resets the storage, so values stored by one test don't reach the
        // next.
        core::AppStorage::init(std::make_shared<platform::PreferencesStore>(dir.filePath(QStringLiteral("p.json"))));
        // The server starts before its base address is copied into the client's configuration
        // below.
        server.start();
        core::ApiClientConfig config;
        config.baseUrl = QUrl(QString::fromStdString(server.baseUrl()));
        config.credentials = std::make_shared<WalkmanStandInCredentials>();
        config.deviceInfo = []() -> QCoro::Task<core::AppRequestDeviceInfo> {
            co_return core::AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("device-1"), std::nullopt};
        };
        repository = std::make_shared<WordBookRepository>(core::ApiHttpClients::makeApiClient(std::move(config)));
    }
    ~WalkmanStandInTest() override
    {
        // The destructor body runs before the members go, so the server stops and the storage is
        // reset while the temporary folder still exists. The folder is declared first and is
        // therefore removed last.
        server.stop();
        core::AppStorage::resetForTests();
    }

    // Runs one load to its end. The loader is a local, and the await returns only when the task
    // has finished, so the coroutine does not outlive the loader it belongs to. A failure in the
    // load comes out here as an exception.
    Playlist load(const router::WalkmanParams &params)
    {
        WalkmanLoader loader(repository);
        auto loading = loader.loadList(params);
        return movra::test::await(std::move(loading));
    }
    static router::WalkmanParams paramsOf(router::FastSelectType type, qint64 bookId, qint64 courseId)
    {
        router::WalkmanParams params;
        params.selectType = type;
        params.bookId = bookId;
        params.bookType = 1;
        params.courseId = courseId;
        params.reviewDay = QStringLiteral("1");
        return params;
    }
    // Gives the first word with exactly this name, or null. The pointer leads into the caller's
    // list, so that list must be kept in a variable and left unchanged while the pointer is used.
    // The name is read as UTF-8, which "café" needs.
    const BookWordsWalkmanItemBean *named(const Playlist &list, const char *name)
    {
        for (const auto &word : list)
            if (word.wordName == QString::fromUtf8(name))
                return &word;
        return nullptr;
    }

    QTemporaryDir dir;
    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
    std::shared_ptr<WordBookRepository> repository;
};

TEST_F(WalkmanStandInTest, EverySourceReadsIntoTheBean)
{
    using S = router::FastSelectType;
    for (const S type : {S::bookUnit, S::collect, S::selfBook, S::review, S::plan, S::planReview, S::wrong, S::exam,
                         S::bookStudy, S::scene, S::master, S::study}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The playlist is thrown away: this loop asks only that each source's answer can be read
        // without an exception. The contents are checked below for unit words.
        EXPECT_NO_THROW(load(paramsOf(type, 101, 1016)));
    }
    const Playlist numbers = load(paramsOf(S::bookUnit, 101, 1016));
    // Names with a hyphen, a full stop and an accented letter, to show that such names come
    // through unchanged.
    for (const char *name : {"T-shirt", "Mr.", "café"}) {
        SCOPED_TRACE(name);
        const BookWordsWalkmanItemBean *word = named(numbers, name);
        // This has to be an ASSERT, as the lines below dereference the pointer.
        ASSERT_NE(word, nullptr);
        // From here on value_or turns a missing value into one that fails the check: a missing id
        // counts as 0 and a missing text as empty, so absent and blank are refused alike.
        EXPECT_GT(word->autoId.value_or(0), 0);
        EXPECT_FALSE(word->wordVoiceEn.value_or(QString()).isEmpty());
        EXPECT_FALSE(word->wordVoiceUs.value_or(QString()).isEmpty());
        EXPECT_FALSE(word->wordImg.value_or(QString()).isEmpty());
        EXPECT_FALSE(word->wordCompleteTranslateList.value_or(QStringList()).isEmpty());
        ASSERT_TRUE(word->usSyllableSplitData && word->usSyllableSplitData->letterSplitDataList);
        for (const auto &piece : *word->usSyllableSplitData->letterSplitDataList)
            EXPECT_FALSE(piece.letterVoice.value_or(QString()).isEmpty());
        ASSERT_TRUE(word->bookWordsSentencesDataList && !word->bookWordsSentencesDataList->empty());
        const DialogueContentBean &sentence = word->bookWordsSentencesDataList->front();
        EXPECT_FALSE(sentence.textVoice.value_or(QString()).isEmpty());
        EXPECT_FALSE(sentence.textVoiceEn.value_or(QString()).isEmpty());
        ASSERT_TRUE(sentence.textList && !sentence.textList->empty());
        // In the last piece of the sentence the colour marks the word to be highlighted; the
        // ASSERT above keeps back() off an empty list.
        EXPECT_EQ(sentence.textList->back().wordsColor, QStringLiteral("#FF7043"));
        // The clips the stand-in serves were spoken at build time.
        for (const auto &address : {word->chineseVoice.value_or(QString()), sentence.textVoice.value_or(QString())}) {
            // Only the file name of the address is used: it is looked up in the same audio folder
            // the server was given, so the clip is checked on disk and not fetched.
            const QString file = QUrl(address).fileName();
            EXPECT_TRUE(QFileInfo::exists(QStringLiteral(MOVRA_STAND_IN_AUDIO_DIR "/") + file)) << file.toStdString();
        }
    }
    const Playlist pencils = load(paramsOf(S::bookUnit, 201, 2013));
    EXPECT_NE(named(pencils, "o'clock"), nullptr);
    EXPECT_NE(named(pencils, "ice cream"), nullptr);

    // The checked words, in the order asked.
    const BookWordsWalkmanItemBean *shirt = named(numbers, "T-shirt");
    const BookWordsWalkmanItemBean *mister = named(numbers, "Mr.");
    // Three ids are stored, and the middle one is no number. The playlist is expected to hold two
    // words, "Mr." and then "T-shirt", so the bad id is dropped and the others keep their stored
    // order.
    WordbookStudyStorage::setCheckedWordIds(
        {QString::number(*mister->autoId), QStringLiteral("x"), QString::number(*shirt->autoId)});
    router::WalkmanParams home = paramsOf(S::plan, 101, 0);
    // With home as the entry source, the plan playlist is expected to follow the stored ids; the
    // course id of 0 names no unit.
    home.navType = router::WordbookEntrySource::home;
    const Playlist checked = load(home);
    // The size is asserted first because the next lines index the list.
    ASSERT_EQ(checked.size(), 2u);
    EXPECT_EQ(checked[0], *mister);
    EXPECT_EQ(checked[1], *shirt);
}

} // namespace
} // namespace movra::features::wordbook::walkman
