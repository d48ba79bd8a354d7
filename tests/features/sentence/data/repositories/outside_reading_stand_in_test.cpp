// The reading repositories against the in-process stand-in: a book's
// chapters, a chapter's detail prepared for the player, its blanks and
// word pages, the course categories, and a course unit's pages.

#include "features/sentence/data/outside_reading_load.h"
#include "features/sentence/data/repositories/outside_reading_repository.h"
#include "features/sentence/data/repositories/textbook_repository.h"
#include "features/sentence/data/sentence_convert.h"

#include "core/network/response_error.h"
#include "tests/support/await_task.h"
#include "tests/support/stand_in_api_client.h"

#include <gtest/gtest.h>

namespace movra::features::sentence {
namespace {

using test::await;

// Runs the reading repository's calls end to end against a server living inside the test process,
// so real replies pass through the repository's parsing before they are checked. The fixture
// starts the server, builds a client with a fixed token from it and hands that client to the
// repository; the tests await the repository's tasks and read the reply's data. Chapter details
// then go through buildOutsideReading, and unit pages through flattenUnitPages and
// toSceneSentenceFromUnit, so the conversions are exercised on served data too. Expected ids,
// counts and file names come from the sample data folders given to the server, and must change
// together with them.
class OutsideReadingStandInTest : public ::testing::Test
{
protected:
    OutsideReadingStandInTest()
    {
        server.start();
        client = test::standInApiClient(server, QStringLiteral("token-outside"));
        repository = std::make_shared<OutsideReadingRepository>(client);
    }
    ~OutsideReadingStandInTest() override { server.stop(); }

    // Declared before the client and repository, so it is destroyed after them. The client is
    // built from this object and must not outlive it.
    tools::StandInServer server{
        {.dataDir = MOVRA_STAND_IN_DATA_DIR,
         .audioDir = MOVRA_STAND_IN_AUDIO_DIR,
         .imageDir = MOVRA_STAND_IN_IMAGE_DIR,
         .videoDir = MOVRA_STAND_IN_VIDEO_DIR}};
    std::shared_ptr<platform::HttpClient> client;
    std::shared_ptr<OutsideReadingRepository> repository;
};

TEST_F(OutsideReadingStandInTest, ABooksChaptersAndAChapterPreparedForThePlayer)
{
    const auto chapters = await(repository->bookDetailCatalogueList(8801)).data;
    // Stops the test on a wrong count, because chapters[0] is read next and would be out of range
    // on an empty list.
    ASSERT_EQ(chapters.size(), 3u);
    EXPECT_EQ(chapters[0].catalogueId, 88011);
    EXPECT_EQ(await(repository->bookDetailCatalogueList(8802)).data.size(), 1u);

    const BookCatalogueBean chapter = await(repository->catalogueDetailData({.bookId = 8801, .catalogueId = 88011})).data;
    const OutsideReadingSessionState state = buildOutsideReading(chapter);
    // The count guards the indexing of sentences[0] and [1] below.
    ASSERT_EQ(state.sentences.size(), 3u);
    EXPECT_EQ(state.grammarStatus, 1);
    EXPECT_EQ(state.catalogueName, QStringLiteral("Chapter 1"));
    // Strictly greater, so two sentences sharing one start time would fail. Both optionals are
    // dereferenced unchecked, which means the sample must give both sentences a start.
    EXPECT_GT(*state.sentences[1].startMillisecond, *state.sentences[0].startMillisecond);
    const auto &words = *state.sentences[0].textList;
    ASSERT_FALSE(words.empty());
    // An absent colour is turned into an empty one, so a missing merge and a merge that found
    // nothing both fail here.
    EXPECT_FALSE(words.front().grammarBackgroundColor.value_or(QString()).isEmpty()) << "grammar merged";
    EXPECT_GT(words.front().endTime.value_or(0), 0) << "timings merged";

    // This chapter shows the other grammar state: -1, which is also what buildOutsideReading
    // yields for a chapter without a status, as distinct from 0.
    const auto third = buildOutsideReading(await(repository->catalogueDetailData({.bookId = 8801, .catalogueId = 88013})).data);
    EXPECT_EQ(third.grammarStatus, -1);
    EXPECT_EQ(third.mediaType, 3);
    // The call itself does not report the failure; it surfaces as an exception when the task is
    // awaited, so the await has to sit inside the macro.
    EXPECT_THROW(await(repository->catalogueDetailData({.bookId = 8802, .catalogueId = 88022})), core::ResponseError);
}

TEST_F(OutsideReadingStandInTest, AChapterNamesItsMediaOnlyOnceTheFileIsMade)
{
    struct Case
    {
        qint64 catalogueId;
        const char *ending;
    };
    // Chapters 88011 and 88021 belong to different books yet name the same audio file, so a file
    // name does not identify a chapter.
    for (const Case &c : {Case{88011, "static/audio/outside-chapter-1.mp3"}, Case{88012, "static/video/outside-chapter-2.mp4"},
                          Case{88013, "static/audio/outside-chapter-3.mp3"}, Case{88021, "static/audio/outside-chapter-1.mp3"}}) {
        SCOPED_TRACE(c.catalogueId);
        // The sample ids embed the book id, and integer division drops the last digit: 88011 / 10
        // gives 8801 and 88021 / 10 gives 8802. A new case needs an id of the same shape.
        const auto chapter = await(repository->catalogueDetailData({.bookId = c.catalogueId / 10, .catalogueId = c.catalogueId})).data;
        ASSERT_TRUE(chapter.mediaUrl.has_value());
        // Comparing the ending leaves out whatever address the server puts in front of the path.
        EXPECT_TRUE(chapter.mediaUrl->endsWith(QString::fromLatin1(c.ending))) << chapter.mediaUrl->toStdString();
    }

    // The list is copied or moved into a local of its own. A reference would dangle, since the
    // awaited reply is a temporary that ends with this statement.
    const auto pictures = *await(repository->catalogueDetailData({.bookId = 8801, .catalogueId = 88013})).data.sentenceDtoList;
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_TRUE(pictures[0].imgUrl->endsWith(QStringLiteral("static/image/outside-picture-1.png")));
    EXPECT_TRUE(pictures[1].imgUrl->endsWith(QStringLiteral("static/image/outside-picture-2.png")));
    const auto previews = await(repository->getBookPdfPreviewImgList(88011)).data;
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_TRUE(previews[1].endsWith(QStringLiteral("static/image/outside-pdf-page-2.png")));

    // A stand-in without the media folders names none.
    tools::StandInServer bare{{.dataDir = MOVRA_STAND_IN_DATA_DIR}};
    // A second server runs beside the fixture's, which keeps its media folders. The fixture's
    // destructor does not know this one, hence the stop at the end of the test.
    bare.start();
    OutsideReadingRepository plain(test::standInApiClient(bare, QStringLiteral("token-outside-bare")));
    // The address must be absent, not an empty string, so callers can tell that there is nothing
    // to play.
    EXPECT_FALSE(await(plain.catalogueDetailData({.bookId = 8801, .catalogueId = 88011})).data.mediaUrl.has_value());
    const auto bareChapter = await(plain.catalogueDetailData({.bookId = 8801, .catalogueId = 88013})).data;
    // The sentence itself is still delivered; just its picture is missing.
    EXPECT_FALSE(bareChapter.sentenceDtoList->front().imgUrl.has_value());
    EXPECT_TRUE(await(plain.getBookPdfPreviewImgList(88011)).data.empty());
    bare.stop();
}

TEST_F(OutsideReadingStandInTest, BlanksWordPagesAndCourses)
{
    // The outer data is the reply's payload and the inner one an optional list inside it. value()
    // throws when the list is absent, which fails the test instead of reading an empty optional.
    const auto blanks = await(repository->readBookCatalogueSentencesDigWords(QStringLiteral("88011"))).data.data.value();
    ASSERT_EQ(blanks.size(), 3u);
    EXPECT_TRUE(std::any_of(blanks[0].wordList->begin(), blanks[0].wordList->end(),
                            [](const auto &word) { return word.underLine == 1; }));

    // Paging goes by word id: 0 asks for the first page, and the next request passes the id of the
    // last word received. Fourteen words therefore arrive as 10 and then 4.
    const ReadBookWordBean first = await(repository->loadReadBookWordList(QStringLiteral("88011"), 0)).data;
    ASSERT_EQ(first.readBookWordBeans->size(), 10u);
    EXPECT_EQ(first.haveNextPage, 1);
    const ReadBookWordBean second = await(
        repository->loadReadBookWordList(QStringLiteral("88011"), *first.readBookWordBeans->back().wordsBasicId)).data;
    EXPECT_EQ(second.readBookWordBeans->size(), 4u) << "fourteen different words in the chapter";
    EXPECT_EQ(second.haveNextPage, 0);
    // wordsNum is the chapter's total, not the size of this page, which is 4.
    EXPECT_EQ(second.wordsNum, 14);
    // The strict comparison proves that the word used as the cursor is not delivered twice and
    // that ids keep rising across the page break.
    EXPECT_GT(second.readBookWordBeans->front().wordsBasicId, first.readBookWordBeans->back().wordsBasicId);

    const auto categories = await(repository->indexModalList()).data;
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[1].index, 1);
    EXPECT_EQ(categories[1].courseItems->back().redirectType, QStringLiteral("2"));
    EXPECT_TRUE(categories[1].courseItems->back().kfUrl.has_value());
    // A category without courses has a list that is present and empty, so it can be dereferenced.
    EXPECT_TRUE(categories[2].courseItems->empty());

    EXPECT_TRUE(await(repository->exportReadBookCataloguePdfDataList(88011)).data.pdfUrl->endsWith(
        QStringLiteral("word-list.pdf")));
}

TEST_F(OutsideReadingStandInTest, ACourseUnitsPagesFlattenIntoItsSentences)
{
    TextbookRepository textbook(client);
    // The unit's pages are reduced to one list of sentences, and the first of these becomes the
    // record checked below with its voice and words.
    const auto pages = await(textbook.getBookUnitPageAllList(12)).data;
    const auto sentences = flattenUnitPages(pages);
    ASSERT_FALSE(sentences.empty());
    const auto follow = toSceneSentenceFromUnit(sentences.front());
    EXPECT_TRUE(follow.voiceUs->endsWith(QStringLiteral(".mp3")));
    EXPECT_FALSE(follow.wordList->empty());
}

} // namespace
} // namespace movra::features::sentence
