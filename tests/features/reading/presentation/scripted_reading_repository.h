/*
 * Replaces the reading calls with coroutines that log their name, wait or throw as the test has
 * set, and then build a reply with code 200. That shared path is step(), keyed by the method's
 * name in holds and failures. Arguments are recorded after step() returns, except the search text,
 * so a held call shows up in the log before its arguments do. The ids in the answers are computed
 * from the arguments, which lets a test tell from a shown book which request produced it.
 */
#pragma once

// A reading repository for the tab's tests: small fixed answers, a call
// log, and paths that can be held on the fake clock or fail.

#include "features/reading/data/repositories/reading_repository.h"

#include "platform/async/async.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace movra::features::reading::reading_test {

// Answers from small tables; a path can be held for a while on the fake
// clock, or fail.
class ScriptedReadingRepository final : public ReadingRepository
{
public:
    // The base gets null because the answers come from the tables below.
    ScriptedReadingRepository() : ReadingRepository(nullptr) {}

    std::vector<std::string> calls;
    // Keyed by method name, as in calls. Entries are not used up: a hold or failure applies to
    // each later call of that name until the test erases it. With both set, the call waits first
    // and then throws.
    std::map<std::string, platform::Millis> holds;
    std::map<std::string, std::exception_ptr> failures;
    // One default bean, so the shelf is not empty unless a test clears it.
    std::vector<UserReadHomeItemBean> shelf{UserReadHomeItemBean{}};

    int count(const std::string &name) const { return int(std::count(calls.begin(), calls.end(), name)); }
    // Sums the four calls that fetch a panel's content, so a test can check that a cached panel
    // asked for nothing without knowing which kind of panel it was.
    int panelCalls() const
    {
        return count("loadBookKindByGrade") + count("loadBookGradeList") + count("getReadBookStageByKind")
               + count("getReadBookExpansionStageAll");
    }

    QCoro::Task<core::DataResponse<ReadHomeResultBean>> getReadHomeInfo() override
    {
        co_await step("getReadHomeInfo");
        ReadHomeResultBean home;
        home.kindList = std::vector<ReadHomeResultKindBean>(4);
        home.list = std::vector<ReadHomeResultItemBean>(3);
        co_return data(home);
    }
    QCoro::Task<core::ListResponse<ReadHomeKindBean>> getReadBookKindAll() override
    {
        co_await step("getReadBookKindAll");
        core::ListResponse<ReadHomeKindBean> reply;
        reply.code = 200;
        reply.data = {kindBean(14)};
        co_return reply;
    }
    QCoro::Task<core::ListResponse<HomeGradeBean>> getReadHomeGradeList() override
    {
        co_await step("getReadHomeGradeList");
        HomeGradeBean group;
        // The keys skip 4, so key and position differ: the option at index 3 has key "5".
        group.list = std::vector<HomeGradeListBean>{option("1"), option("2"), option("3"), option("5")};
        core::ListResponse<HomeGradeBean> reply;
        reply.code = 200;
        reply.data = {group};
        co_return reply;
    }
    QCoro::Task<core::DataResponse<UserReadHomeResultBean>> loadUserHomeReading() override
    {
        co_await step("loadUserHomeReading");
        UserReadHomeResultBean home;
        home.userReadList = shelf;
        co_return data(home);
    }
    QCoro::Task<core::DataResponse<ReadBookStageResultBean>> loadBookKindByGrade(std::optional<qint64> grade) override
    {
        co_await step("loadBookKindByGrade");
        // Set after the step, so a call still held has not changed it, and a failing one leaves
        // the earlier value.
        lastGrade = grade;
        ReadBookStageResultBean kinds;
        kinds.bookStageResults = std::vector<BookStageResultBean>{kind(12, "人教版"), kind(13, "外研版")};
        co_return data(kinds);
    }
    QCoro::Task<core::DataResponse<BookStageResultBean>> loadBookGradeList(std::optional<qint64> grade,
                                                                          std::optional<qint64> kindId) override
    {
        co_await step("loadBookGradeList");
        lastGrade = grade;
        lastKindId = kindId;
        BookStageResultBean books;
        // The id encodes both arguments: grade 3 with kind 12 gives 312. A missing argument counts
        // as 0, so kind 12 alone gives 12.
        books.sefBookList = std::vector<TextbookEnglishBean>{book(grade.value_or(0) * 100 + kindId.value_or(0))};
        co_return data(books);
    }
    QCoro::Task<core::DataResponse<ReadBookStageResultBean>> getReadBookStageByKind(std::optional<qint64> kindId) override
    {
        co_await step("getReadBookStageByKind");
        lastKindId = kindId;
        BookStageResultBean stage = kind(kindId.value_or(0), "L1");
        BookTypeResultBean type;
        // Ids from 5000 up keep these books apart from the grade books: kind 14 gives 5014. The
        // book sits in the first stage, "L1"; the second, "L2" with id 99, has no book types.
        type.bookList = std::vector<TextbookEnglishBean>{book(5000 + kindId.value_or(0))};
        stage.bookTypeList = std::vector<BookTypeResultBean>{type};
        ReadBookStageResultBean stages;
        stages.bookStageResults = std::vector<BookStageResultBean>{stage, kind(99, "L2")};
        co_return data(stages);
    }
    QCoro::Task<core::DataResponse<ReadBookStageAllResultBean>> getReadBookExpansionStageAll() override
    {
        co_await step("getReadBookExpansionStageAll");
        co_return data(ReadBookStageAllResultBean{});
    }

    // The course pages' calls: the catalogue, the shelf, its deletion, the
    // search by name (answers by text, else empty) and the reading record.
    QCoro::Task<core::DataResponse<ReadBookStageAllResultBean>> getReadBookStageAll() override
    {
        co_await step("getReadBookStageAll");
        co_return data(catalogue);
    }
    QCoro::Task<core::ListResponse<TextbookEnglishBean>> loadUserReadingList() override
    {
        co_await step("loadUserReadingList");
        core::ListResponse<TextbookEnglishBean> reply;
        reply.code = 200;
        reply.data = readingList;
        co_return reply;
    }
    QCoro::Task<core::ResponseBase> deleteUserBookshelf(std::optional<qint64> readKindType,
                                                        std::optional<qint64> textBookId) override
    {
        co_await step("deleteUserBookshelf");
        // Missing ids are stored as 0 here, so a test can't tell them from a real 0; saved keeps
        // its kind id optional and can.
        deleted.emplace_back(readKindType.value_or(0), textBookId.value_or(0));
        co_return core::ResponseBase{200, QStringLiteral("ok")};
    }
    QCoro::Task<core::ListResponse<BookTypeResultBean>> findReadBook(std::optional<QString> bookName) override
    {
        const QString text = bookName.value_or(QString());
        // Recorded before either wait, so a search still on hold is already listed here while
        // count("findReadBook") does not include it yet.
        searched.push_back(text);
        // A hold by text: the search for that text waits.
        if (const auto hold = searchHolds.find(text); hold != searchHolds.end())
            co_await platform::sleep(hold->second);
        // Runs after the hold by text, so the two holds add up: 50 ms for the text and 20 ms for
        // the method answer after 70 ms.
        co_await step("findReadBook");
        core::ListResponse<BookTypeResultBean> reply;
        reply.code = 200;
        if (const auto found = searchAnswers.find(text); found != searchAnswers.end())
            reply.data = found->second;
        co_return reply;
    }
    QCoro::Task<core::ResponseBase> saveUserRead(std::optional<qint64> readKindId, qint64 textBookId) override
    {
        co_await step("saveUserRead");
        saved.emplace_back(readKindId, textBookId);
        co_return core::ResponseBase{200, QStringLiteral("ok")};
    }

    // Copied into the reply once the step is over, so a change made while the call is held still
    // reaches the answer.
    ReadBookStageAllResultBean catalogue;
    std::vector<TextbookEnglishBean> readingList;
    std::vector<std::pair<qint64, qint64>> deleted;
    std::vector<QString> searched;
    std::map<QString, std::vector<BookTypeResultBean>> searchAnswers;
    std::map<QString, platform::Millis> searchHolds;
    std::vector<std::pair<std::optional<qint64>, qint64>> saved;

    // Shared by the panel calls: two methods write the grade and two the kind id, so each holds
    // the value of whichever finished its step last.
    std::optional<qint64> lastGrade;
    std::optional<qint64> lastKindId;

private:
    template<typename Bean>
    static core::DataResponse<Bean> data(Bean bean)
    {
        core::DataResponse<Bean> reply;
        reply.code = 200;
        reply.data = std::move(bean);
        return reply;
    }
    static ReadHomeKindBean kindBean(qint64 id)
    {
        ReadHomeKindBean made;
        made.kindId = id;
        return made;
    }
    static HomeGradeListBean option(const char *key)
    {
        HomeGradeListBean made;
        made.key = QString::fromLatin1(key);
        made.value = QStringLiteral("%1年级").arg(key);
        return made;
    }
    static BookStageResultBean kind(qint64 id, const char *name)
    {
        BookStageResultBean made;
        made.id = id;
        made.name = QString::fromUtf8(name);
        return made;
    }
    static TextbookEnglishBean book(qint64 id)
    {
        TextbookEnglishBean made;
        made.autoId = id;
        return made;
    }

    // Logs first, so held and failing calls are counted too. The failure is looked up after the
    // sleep, so one added during the hold still applies. The name is a reference to the caller's
    // temporary, which lives as long as the co_await expression; a task stored and awaited later
    // would outlast it.
    QCoro::Task<void> step(const std::string &name)
    {
        calls.push_back(name);
        if (const auto hold = holds.find(name); hold != holds.end())
            co_await platform::sleep(hold->second);
        if (const auto failure = failures.find(name); failure != failures.end())
            std::rethrow_exception(failure->second);
    }
};

} // namespace movra::features::reading::reading_test
