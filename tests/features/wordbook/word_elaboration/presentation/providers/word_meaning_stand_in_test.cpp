// The meaning lookup of the in-process stand-in, read as the card's bean:
// a sample word with its sounds, meanings, sentence and collect mark, and
// a word it does not know.

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "tests/support/await_task.h"
#include "tests/support/stand_in_api_client.h"

#include <httplib.h>

#include <QUrl>

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using movra::test::await;

class WordMeaningStandInTest : public ::testing::Test
{
protected:
    WordMeaningStandInTest()
    {
        server.start();
        repository = std::make_unique<WordBookRepository>(movra::test::standInApiClient(server));
    }
    ~WordMeaningStandInTest() override { server.stop(); }

    // Only the path of the address is used and the request goes to this server's port, so the host
    // in the address plays no part. 0 means that no answer came, which no HTTP status can be
    // confused with.
    int statusOf(const QString &address)
    {
        httplib::Client client("127.0.0.1", server.port());
        const auto result = client.Get(QUrl(address).path().toStdString());
        return result ? result->status : 0;
    }

    // Declared before the repository, so it is destroyed after it; the destructor has already
    // stopped it by then.
    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
    std::unique_ptr<WordBookRepository> repository;
};

TEST_F(WordMeaningStandInTest, ASampleWordAnswersItsCardWithSoundsThatExist)
{
    // The blanks, the capital and the comma are deliberate: the answer still has to name the plain
    // word "apple".
    const BookUnitSentenceWordsMeanBean apple = await(repository->getBookPageWordsMeaning(QStringLiteral(" Apple, "))).data;
    EXPECT_EQ(apple.wordName, "apple");
    EXPECT_NE(apple.existStatus, 2);
    ASSERT_TRUE(apple.wordsBasicId.has_value());
    EXPECT_FALSE(apple.wordSymbolEn.value_or("").isEmpty());
    EXPECT_FALSE(apple.wordSymbolUs.value_or("").isEmpty());
    ASSERT_TRUE(apple.wordMeaningsList.has_value());
    ASSERT_EQ(apple.wordMeaningsList->size(), 1u);
    EXPECT_EQ(apple.wordMeaningsList->at(0).wordPos, "n.");
    EXPECT_EQ(apple.wordMeaningsList->at(0).wordMeaning, "苹果");
    ASSERT_TRUE(apple.sentencesData.has_value());
    EXPECT_EQ(apple.sentencesData->wordSentence, "I eat an apple every day.");
    // Both accents and the sentence must carry an address that the server really answers, not just
    // a filled field.
    for (const std::optional<QString> &voice : {apple.wordVoiceEn, apple.wordVoiceUs, apple.sentencesData->sentencesVoiceUs}) {
        ASSERT_TRUE(voice.has_value());
        EXPECT_EQ(statusOf(*voice), 200) << voice->toStdString();
    }
    EXPECT_NE(apple.wordVoiceEn, apple.wordVoiceUs);

    // The mark goes 0, 1, 0. Each change is read back with a new lookup, so it is the server's
    // state that is checked and not a value kept in the first bean.
    EXPECT_EQ(apple.collectStatus, 0);
    await(repository->addCollectWord(*apple.wordsBasicId));
    EXPECT_EQ(await(repository->getBookPageWordsMeaning(QStringLiteral("apple"))).data.collectStatus, 1);
    await(repository->cancelCollectWord(*apple.wordsBasicId));
    EXPECT_EQ(await(repository->getBookPageWordsMeaning(QStringLiteral("apple"))).data.collectStatus, 0);

    const BookUnitSentenceWordsMeanBean hello = await(repository->getBookPageWordsMeaning(QStringLiteral("hello"))).data;
    EXPECT_EQ(hello.wordMeaningsList->at(0).wordPos, "int.");
    // A word without a sentence leaves the whole optional empty instead of holding a blank
    // sentence.
    EXPECT_FALSE(hello.sentencesData.has_value());
}

TEST_F(WordMeaningStandInTest, AnUnknownWordIsNotFoundWithABlankMessage)
{
    const BookUnitSentenceWordsMeanBean unknown =
        await(repository->getBookPageWordsMeaning(QStringLiteral("xylophone"))).data;
    EXPECT_EQ(unknown.existStatus, 2);
    // The fallback "x" makes a missing message fail: the message has to be present and hold
    // nothing but white space.
    EXPECT_TRUE(unknown.existMessage.value_or("x").trimmed().isEmpty());
}

} // namespace
} // namespace movra::features::wordbook
