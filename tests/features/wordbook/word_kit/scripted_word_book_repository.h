/*
 * Each overridden method packs its arguments into a RepositoryCall and hands it to the private
 * answer(), which logs it and takes the next scripted answer for its path. Writing calls return
 * the envelope from answer(); reading calls await it and then wrap a bean that the test has set.
 * Tests fill the answers and beans first, act, and then inspect the log. Held calls wait in a list
 * until release() or releaseNewest() settles them.
 */
#pragma once

// A wordbook repository whose home and progress calls are scripted: each
// call is recorded, then answered at once (success by default), with an
// error, or held until the test releases it.

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/response_error.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/scripted_api_client.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace movra::features::wordbook::fake {

// Arguments a path does not take keep their defaults, so comparing a whole record also shows that
// nothing else was recorded.
struct RepositoryCall
{
    std::string path;
    std::vector<qint64> ids;
    qint64 bookId = 0;
    qint64 bookType = 0;
    // Empty means that no day was given, which stays distinct from day 0.
    std::optional<qint64> studyDay;

    bool operator==(const RepositoryCall &) const = default;
};

// Lets GoogleTest print a readable record when a comparison fails. A call without arguments prints
// as its path followed by "ids[] book 0/0".
inline std::ostream &operator<<(std::ostream &out, const RepositoryCall &call)
{
    out << call.path << " ids[";
    for (qint64 id : call.ids)
        out << id << ' ';
    out << "] book " << call.bookId << '/' << call.bookType;
    if (call.studyDay)
        out << " day " << *call.studyDay;
    return out;
}

// Builds the error that answer() throws, both for a scripted failure and for a held call released
// with false.
inline core::ResponseError refusedEnvelope(const char *message = "服务器繁忙")
{
    core::ResponseBase envelope;
    envelope.code = 500;
    envelope.msg = QString::fromUtf8(message);
    return core::ResponseError(envelope);
}

class ScriptedWordBookRepository : public WordBookRepository
{
public:
    // How the next call of a path is answered.
    enum class Answer { succeed, fail, hold };

    // The base class needs a client, but the overrides below do not use it: they answer from the
    // members of this class.
    ScriptedWordBookRepository() : WordBookRepository(movra::test::ScriptedClient{}.client) {}

    std::vector<RepositoryCall> calls;
    // Answers are used up from the front, per path. A path with no entry or an emptied queue
    // succeeds, so a single fail affects the next call and not the ones after it.
    std::map<std::string, std::deque<Answer>> answers;
    // Calls waiting for release(), oldest first.
    std::vector<std::shared_ptr<movra::test::Deferred<bool>>> held;

    // Replies of the reading calls.
    std::function<BookStageAllBean()> catalogue = [] { return BookStageAllBean{}; };
    account::LoginResultBean userDetail;
    std::optional<TodayHomeReviewBean> todayReview;
    HomeBookInfoBean homeBookInfo; // its bookId is the asked one
    BookHaveUnitBean haveUnit;
    ShowSelfBookBean selfBook;

    // Failed and still held calls are included, because a call is logged before it is answered.
    std::size_t count(const std::string &path) const
    {
        return static_cast<std::size_t>(
            std::count_if(calls.begin(), calls.end(), [&](const RepositoryCall &c) { return c.path == path; }));
    }
    // Answers the oldest held call.
    void release(bool succeed = true)
    {
        // At least one call must be held, since front() on an empty vector is undefined. The entry
        // leaves the list before it is resolved, because the resumed code may make another held
        // call and change the list.
        auto next = held.front();
        held.erase(held.begin());
        next->resolve(succeed);
    }
    // Settles the latest call first, so a test can let replies arrive out of order.
    void releaseNewest(bool succeed = true)
    {
        auto next = held.back();
        held.pop_back();
        next->resolve(succeed);
    }

    QCoro::Task<core::ResponseBase> addLearnWord(std::vector<qint64> ids) override
    {
        RepositoryCall call{"userDailyLearn/addLearnWord", std::move(ids)};
        // A QCoro task starts running when it is called, so the record is made here, before the
        // result is awaited.
        auto answered = answer(std::move(call));
        co_return co_await std::move(answered);
    }
    QCoro::Task<core::ResponseBase> addReviewedWord(std::vector<qint64> ids, std::optional<qint64> studyDay) override
    {
        // The fields are filled by position. The two zeros stand for the book id and type, so that
        // the day lands in the last field.
        RepositoryCall call{"userDailyLearn/addReviewedWord", std::move(ids), 0, 0, studyDay};
        auto answered = answer(std::move(call));
        co_return co_await std::move(answered);
    }
    QCoro::Task<core::ResponseBase> addBookPlanIdList(qint64 bookId, qint64 bookType,
                                                      std::vector<qint64> ids) override
    {
        RepositoryCall call{"userBookPlan/addBookPlanIdList", std::move(ids), bookId, bookType};
        auto answered = answer(std::move(call));
        co_return co_await std::move(answered);
    }
    QCoro::Task<core::ResponseBase> addUserWrongWord(std::vector<qint64> ids) override
    {
        RepositoryCall call{"userWrongWord/addUserWrongWord", std::move(ids)};
        auto answered = answer(std::move(call));
        co_return co_await std::move(answered);
    }
    QCoro::Task<core::ResponseBase> addPlanReviewedWord(qint64 bookId, qint64 bookType, qint64 studyDay,
                                                        std::vector<qint64> ids) override
    {
        RepositoryCall call{"userBookPlanReview/addPlanReviewedWord", std::move(ids), bookId, bookType, studyDay};
        auto answered = answer(std::move(call));
        co_return co_await std::move(answered);
    }
    QCoro::Task<core::DataResponse<account::LoginResultBean>> getUserDetail() override
    {
        RepositoryCall call{"user/getUserDetail"};
        auto answered = answer(std::move(call));
        // A failed answer throws out of this await, so the bean below is returned on success and
        // not otherwise.
        co_await std::move(answered);
        co_return core::DataResponse<account::LoginResultBean>{{200, QStringLiteral("ok")}, userDetail};
    }
    QCoro::Task<core::DataResponse<BookStageAllBean>> getBookStageDataList() override
    {
        RepositoryCall call{"book/bookStageDataList"};
        auto answered = answer(std::move(call));
        co_await std::move(answered);
        // catalogue() runs after the wait, so a held call replies with what the function gives at
        // release time, not at call time.
        co_return core::DataResponse<BookStageAllBean>{{200, QStringLiteral("ok")}, catalogue()};
    }
    QCoro::Task<core::DataResponse<HomeBookInfoBean>> getHomeBookInfo(qint64 bookId, qint64 bookType) override
    {
        RepositoryCall call{"bookV2/getHomeBookInfo", {}, bookId, bookType};
        auto answered = answer(std::move(call));
        co_await std::move(answered);
        // The asked id is written to a copy, which leaves the test's bean unchanged for the next
        // call.
        HomeBookInfoBean info = homeBookInfo;
        info.bookId = bookId;
        co_return core::DataResponse<HomeBookInfoBean>{{200, QStringLiteral("ok")}, info};
    }
    QCoro::Task<core::DataResponse<TodayHomeReviewBean>> getTodayHomeReview(qint64 bookId) override
    {
        RepositoryCall call{"userDailyLearn/getTodayHomeReview", {}, bookId};
        auto answered = answer(std::move(call));
        co_await std::move(answered);
        // An unset review is sent as a default bean rather than as an error.
        co_return core::DataResponse<TodayHomeReviewBean>{{200, QStringLiteral("ok")},
                                                          todayReview.value_or(TodayHomeReviewBean{})};
    }
    QCoro::Task<core::DataResponse<BookStageAllBean>> getBookPlanStageDataList() override
    {
        RepositoryCall call{"userBookPlanUnit/bookPlanStageDataList"};
        auto answered = answer(std::move(call));
        co_await std::move(answered);
        co_return core::DataResponse<BookStageAllBean>{{200, QStringLiteral("ok")}, planCatalogue};
    }
    QCoro::Task<core::DataResponse<PlanHomeBookInfoBean>> homeTodayBookInfo(qint64 bookId, qint64 bookType) override
    {
        RepositoryCall call{"userBookPlan/homeTodayBookInfo", {}, bookId, bookType};
        auto answered = answer(std::move(call));
        co_await std::move(answered);
        // The reply is always a default bean; a test can vary whether and when it comes, but not
        // its content.
        co_return core::DataResponse<PlanHomeBookInfoBean>{{200, QStringLiteral("ok")}, PlanHomeBookInfoBean{}};
    }
    QCoro::Task<core::DataResponse<PlanHomeReviewBean>> getTodayBookPlanReview(qint64 bookId,
                                                                               qint64 bookType) override
    {
        RepositoryCall call{"userBookPlanReview/getTodayBookPlanReview", {}, bookId, bookType};
        auto answered = answer(std::move(call));
        co_await std::move(answered);
        co_return core::DataResponse<PlanHomeReviewBean>{{200, QStringLiteral("ok")}, PlanHomeReviewBean{}};
    }
    QCoro::Task<core::DataResponse<BookHaveUnitBean>> getBookHaveUnit(qint64 bookId) override
    {
        RepositoryCall call{"unit/getBookHaveUnit", {}, bookId};
        auto answered = answer(std::move(call));
        co_await std::move(answered);
        co_return core::DataResponse<BookHaveUnitBean>{{200, QStringLiteral("ok")}, haveUnit};
    }
    QCoro::Task<core::DataResponse<ShowSelfBookBean>> getSelfTextBookBookHaveUnit() override
    {
        RepositoryCall call{"selfTextBook/getBookHaveUnit"};
        auto answered = answer(std::move(call));
        co_await std::move(answered);
        co_return core::DataResponse<ShowSelfBookBean>{{200, QStringLiteral("ok")}, selfBook};
    }
    QCoro::Task<core::ResponseBase> clearLearningRecord(qint64 bookId, qint64 bookType) override
    {
        // Paths are matched as plain text, so scripted answers and counts must use this exact
        // spelling.
        RepositoryCall call{"bookV2/clearUserBookLeanInfoV2Post", {}, bookId, bookType};
        auto answered = answer(std::move(call));
        co_return co_await std::move(answered);
    }

    // The plan list is a plain value with its own member, so it can differ from what catalogue
    // returns.
    BookStageAllBean planCatalogue;

private:
    // The call is taken by value because the coroutine may be suspended long after the caller's
    // object is gone.
    QCoro::Task<core::ResponseBase> answer(RepositoryCall call)
    {
        // The path is copied first, since the record is moved into the log on the next line and
        // the lookup still needs it.
        const std::string path = call.path;
        calls.push_back(std::move(call));
        Answer next = Answer::succeed;
        // A used-up queue stays in the map, so finding the path is not enough and the queue must
        // be checked as well.
        if (auto found = answers.find(path); found != answers.end() && !found->second.empty()) {
            next = found->second.front();
            found->second.pop_front();
        }
        if (next == Answer::hold) {
            // Ownership is shared between the list and this coroutine, so the object is still
            // alive after release() drops it from the list.
            auto waiting = std::make_shared<movra::test::Deferred<bool>>();
            held.push_back(waiting);
            if (!co_await waiting->wait())
                throw refusedEnvelope();
        } else if (next == Answer::fail) {
            throw refusedEnvelope();
        }
        co_return core::ResponseBase{200, QStringLiteral("ok")};
    }
};

} // namespace movra::features::wordbook::fake
