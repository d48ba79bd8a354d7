// The reading repository against the in-process stand-in: every reading
// path's sample read into beans, and the bookshelf changes seen in the
// user's reading home and list.

#include "features/reading/data/repositories/reading_repository.h"

#include "core/network/api_credentials.h"
#include "core/network/api_http_clients.h"
#include "tests/support/await_task.h"
#include "tools/api_stand_in/stand_in_server.h"

#include <gtest/gtest.h>

namespace movra::features::reading {
namespace {

using test::await;

// Fixed credentials, so the client has a token and a domain id to work with without any sign-in.
// Clearing them does nothing, and the same values are returned on every call.
class ReadingStandInCredentials : public core::ApiCredentials
{
public:
    QString token() const override { return QStringLiteral("token-reading"); }
    std::optional<QString> domainIdOrNull() const override { return QStringLiteral("sd-1001"); }
    QCoro::Task<void> clearCredentials() override { co_return; }
};

// gtest builds a new fixture for each test, and with it a new server, so what one test puts on the
// shelf is not meant to show in another.
class ReadingStandInTest : public ::testing::Test
{
protected:
    ReadingStandInTest()
    {
        // The server is started before its address is read into the client's config.
        server.start();
        core::ApiClientConfig config;
        config.baseUrl = QUrl(QString::fromStdString(server.baseUrl()));
        config.credentials = std::make_shared<ReadingStandInCredentials>();
        // The lambda captures nothing, so its coroutine needs nothing from the closure once it is
        // running.
        config.deviceInfo = []() -> QCoro::Task<core::AppRequestDeviceInfo> {
            co_return core::AppRequestDeviceInfo{3, QStringLiteral("8.0.5"), QStringLiteral("device-1"), std::nullopt};
        };
        reading = std::make_shared<ReadingRepository>(core::ApiHttpClients::makeApiClient(std::move(config)));
    }
    // Runs before the members are destroyed, so the server is stopped first, then the repository
    // is released, and the server object goes last.
    ~ReadingStandInTest() override { server.stop(); }

    // Fetches the list anew on each call and keeps the reply's order, so the tests can compare the
    // order as well as the ids.
    std::vector<qint64> shelfIds()
    {
        std::vector<qint64> ids;
        // A book without an id becomes 0, which shows as a mismatch in the comparison instead of
        // throwing.
        for (const TextbookEnglishBean &book : await(reading->loadUserReadingList()).data)
            ids.push_back(book.autoId.value_or(0));
        return ids;
    }

    tools::StandInServer server{{.dataDir = MOVRA_STAND_IN_DATA_DIR, .audioDir = MOVRA_STAND_IN_AUDIO_DIR}};
    std::shared_ptr<ReadingRepository> reading;
};

// The first book of the first type of the first stage.
std::optional<TextbookEnglishBean> firstBook(const ReadBookStageResultBean &menu)
{
    // value_or returns a copy, and binding it to a const reference keeps that copy alive to the
    // end of the function. An absent list becomes an empty one.
    const auto &stages = menu.bookStageResults.value_or(std::vector<BookStageResultBean>{});
    if (stages.empty() || !stages.front().bookTypeList || stages.front().bookTypeList->empty())
        return std::nullopt;
    const auto &books = stages.front().bookTypeList->front().bookList;
    // The book is copied into the result, as it belongs to the local copy of the stages. An absent
    // or empty book list gives nullopt.
    return books && !books->empty() ? std::optional(books->front()) : std::nullopt;
}

// Reads the samples through the real client and server, so a sample whose shape does not fit its
// bean throws and fails the test.
TEST_F(ReadingStandInTest, EachPathAnswersItsSample)
{
    const auto home = await(reading->getReadHomeInfo()).data;
    ASSERT_EQ(home.list->size(), 3u);
    // Compares the types in order, so the three entries must also arrive as 1, 2, 3.
    EXPECT_EQ((std::vector<qint64>{*home.list->at(0).type, *home.list->at(1).type, *home.list->at(2).type}),
              (std::vector<qint64>{1, 2, 3}));
    const QString description = home.list->at(0).description.value_or(QString());
    // The description's markup must arrive as it was sent, with none of the three tags stripped on
    // the way.
    EXPECT_TRUE(description.contains("<img") && description.contains("<a ") && description.contains("<script"));
    EXPECT_EQ(home.kindList->size(), 4u);

    EXPECT_FALSE(await(reading->getReadBookKindAll()).data.empty());
    const auto grades = await(reading->getReadHomeGradeList()).data;
    ASSERT_EQ(grades.size(), 2u);
    // The key is text although it looks like a number: index 2 holds "3".
    EXPECT_EQ(grades[0].list->at(2).key, QStringLiteral("3"));
    EXPECT_EQ(grades[0].list->at(2).value, QStringLiteral("三年级"));

    const auto kinds = await(reading->loadBookKindByGrade(5)).data.bookStageResults.value();
    ASSERT_EQ(kinds.size(), 2u);
    // Takes the kind id from the previous reply, so the two samples must agree on their ids.
    const auto books = await(reading->loadBookGradeList(5, kinds[1].id)).data.sefBookList.value();
    ASSERT_FALSE(books.empty());
    EXPECT_EQ(books.front().grade, 5);
    EXPECT_EQ(books.front().stageType, 1);
    // Without a kind the filter falls away, so the list must be longer than that of one kind.
    EXPECT_GT(await(reading->loadBookGradeList(5, std::nullopt)).data.sefBookList->size(), books.size());

    // Two given kinds and no kind at all must each lead to a stage with a book.
    for (const std::optional<qint64> kind : {std::optional<qint64>(14), std::optional<qint64>(1), std::optional<qint64>()}) {
        // The call without a kind shows as -1 in a failure.
        SCOPED_TRACE(kind.value_or(-1));
        const auto stages = await(reading->getReadBookStageByKind(kind)).data;
        ASSERT_FALSE(stages.bookStageResults->empty());
        // firstBook takes a menu, so the first stage is wrapped in one to reuse its checks for
        // empty and absent lists.
        ReadBookStageResultBean menu;
        menu.bookStageResults = std::vector<BookStageResultBean>{stages.bookStageResults->front()};
        const auto book = firstBook(menu);
        ASSERT_TRUE(book);
        EXPECT_EQ(book->stageType, 3);
    }
    const auto expansion = await(reading->getReadBookExpansionStageAll()).data;
    ASSERT_FALSE(expansion.readBookStageResult->empty());
    EXPECT_TRUE(firstBook(expansion.readBookStageResult->front()));
    EXPECT_GT(await(reading->getReadBookStageAll()).data.readBookStageResult->size(), 1u);

    const auto found = await(reading->findReadBook(QStringLiteral("the"))).data;
    ASSERT_FALSE(found.empty());
    // Every book in every returned type must match, with case ignored, so "The" counts as well. A
    // type without a book list throws here.
    for (const BookTypeResultBean &type : found) {
        for (const TextbookEnglishBean &book : type.bookList.value())
            EXPECT_TRUE(book.bookName->contains("the", Qt::CaseInsensitive)) << book.bookName->toStdString();
    }
    // A search without a match is a successful reply with an empty list, not a failure.
    EXPECT_TRUE(await(reading->findReadBook(QStringLiteral("nothing like it"))).data.empty());
}

// Follows changes through later reads: the shelf list shows only books added to the shelf, while
// the reading home also shows a book that was merely read.
TEST_F(ReadingStandInTest, TheShelfAndTheBooksReadShowInTheUsersReadingHome)
{
    EXPECT_TRUE(shelfIds().empty());
    await(reading->addUserReadBookshelf(2, 2001));
    await(reading->addUserReadBookshelf(1, 10524));
    await(reading->saveUserRead(14, 2004));
    // The ids come back in the reverse of the order they were added, and 2004 is missing because
    // saveUserRead does not put a book on the shelf.
    EXPECT_EQ(shelfIds(), (std::vector<qint64>{10524, 2001}));

    const auto home = await(reading->loadUserHomeReading()).data;
    std::vector<qint64> entries;
    for (const UserReadHomeItemBean &item : home.userReadList.value())
        entries.push_back(item.courseId.value_or(0));
    // The two shelf books come first, in the shelf's order, and the read book 2004 follows them.
    EXPECT_EQ(entries, (std::vector<qint64>{10524, 2001, 2004}));
    EXPECT_FALSE(home.kindList->empty());

    // Removed with the same type and id it was added with. The other book must stay.
    await(reading->deleteUserBookshelf(2, 2001));
    EXPECT_EQ(shelfIds(), (std::vector<qint64>{10524}));
}

} // namespace
} // namespace movra::features::reading
