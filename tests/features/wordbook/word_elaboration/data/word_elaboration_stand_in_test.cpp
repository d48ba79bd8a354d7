// The dictionary entry and its exam "more" payload from the in-process
// stand-in: the sample words read into beans and give their tabs.

#include "features/wordbook/word_elaboration/data/word_elaboration_audio.h"
#include "features/wordbook/word_elaboration/data/word_elaboration_tab.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "tests/support/await_task.h"
#include "tests/support/stand_in_api_client.h"

#include <httplib.h>

#include <QUrl>

#include <gtest/gtest.h>

namespace movra::features::wordbook::word_elaboration {
namespace {

using test::await;

class WordElaborationStandInTest : public ::testing::Test
{
protected:
    // The server is started before the client is made from it. Each test gets a new fixture, and
    // with it a server and a repository of its own.
    WordElaborationStandInTest()
    {
        server.start();
        repository = std::make_unique<WordBookRepository>(test::standInApiClient(server));
    }
    ~WordElaborationStandInTest() override { server.stop(); }

    // Looks the id up by name in course 1015, so the tests don't depend on the sample ids. A name
    // that isn't found records a failure without stopping the test, which then goes on with id 0.
    qint64 idOf(const QString &name)
    {
        const auto words = await(repository->getWordsListByCourseId(1015)).data;
        for (const WordsInfoBean &word : words) {
            if (word.toJson().value("wordName", "") == name.toStdString())
                return word.toJson().value("wordsBasicId", qint64(0));
        }
        ADD_FAILURE() << "no word " << name.toStdString();
        return 0;
    }
    std::vector<int> tabsOf(const WordDictionaryDetailBean &entry)
    {
        std::vector<int> types;
        for (const WordElaborationTab &tab : elaborationTabs(entry))
            types.push_back(tab.type);
        return types;
    }
    // The status of the file an address of the stand-in names.
    int statusOf(const QString &address)
    {
        // Only the path of the address is used, and the request goes to the loopback server at its
        // current port. A status of 0 means that no response came at all, which keeps it apart
        // from an HTTP error such as 404.
        httplib::Client client("127.0.0.1", server.port());
        const auto result = client.Get(QUrl(address).path().toStdString());
        return result ? result->status : 0;
    }

    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
    std::unique_ptr<WordBookRepository> repository;
};

TEST_F(WordElaborationStandInTest, SampleWordsReadIntoEntriesWithTheirSections)
{
    // The sample "apple" has every section, so its ids come in the full page order: the exam tab
    // (8) is second and the sentences (2) are sixth.
    const auto apple = await(repository->wordDictionaryDetail(idOf(QStringLiteral("apple")))).data;
    EXPECT_EQ(tabsOf(apple), (std::vector<int>{1, 8, 3, 7, 4, 2, 5, 6}));
    const auto &tabs = *apple.wordExam->tabList;
    EXPECT_EQ(tabs[0].name, QStringLiteral("中考"));
    EXPECT_EQ(tabs[0].studyBean->examFreqInfoList->size(), 5u);
    EXPECT_EQ(tabs.back().type, QStringLiteral("book"));
    EXPECT_FALSE(tabs.back().bookList->empty());

    // A sentence carries both accents, so both files are requested; checking one would leave a
    // missing file of the other unnoticed.
    const auto sentence = elaborationAudioItem(apple, WordElaborationAudioType::sentenceSlow, 0);
    EXPECT_EQ(statusOf(sentence.american), 200);
    EXPECT_EQ(statusOf(sentence.british), 200);
    // The last tab has type "book" and a filled bookList, so the address requested is that of its
    // first passage, not of an exam sentence.
    EXPECT_EQ(statusOf(elaborationAudioItem(apple, WordElaborationAudioType::examExample, 0, &tabs.back()).address),
              200);

    const auto cake = await(repository->wordDictionaryDetail(idOf(QStringLiteral("cake")))).data;
    EXPECT_EQ(tabsOf(cake), (std::vector<int>{1, 2}));
    EXPECT_EQ(cake.sentencesData->size(), 2u);

    const auto tea = await(repository->wordDictionaryDetail(idOf(QStringLiteral("tea")))).data;
    // An entry without content must equal a default-constructed bean field by field, which is
    // stricter than having no tabs: a stray empty list could pass the tab check.
    EXPECT_EQ(tea, WordDictionaryDetailBean{});
    EXPECT_TRUE(tabsOf(tea).empty());

    const auto bread = await(repository->wordDictionaryDetail(idOf(QStringLiteral("bread")))).data;
    // Meanings alone add no tab: "bread" has them, yet only the word tab (1) is expected.
    EXPECT_EQ(tabsOf(bread), std::vector<int>{1});
    EXPECT_FALSE(bread.wordDictionaryMeaningsData.value().empty());
}

TEST_F(WordElaborationStandInTest, TheMorePayloadGroupsExamSentencesAndPassages)
{
    const auto more = await(repository->getWordDictionaryExamMore(idOf(QStringLiteral("apple")), QStringLiteral("1"))).data;
    // This one is an ASSERT because the next line takes the front of the list, which is undefined
    // for an empty vector.
    ASSERT_FALSE(more.examSenseList.value().empty());
    EXPECT_FALSE(more.examSenseList->front().senseList.value().empty());
    EXPECT_FALSE(more.bookList.value().empty());
    const auto none = await(repository->getWordDictionaryExamMore(idOf(QStringLiteral("cake")), QStringLiteral("book"))).data;
    // value() throws if the field is absent, so this asks for a list that is present and empty.
    EXPECT_TRUE(none.examSenseList.value().empty());
}

} // namespace
} // namespace movra::features::wordbook::word_elaboration
