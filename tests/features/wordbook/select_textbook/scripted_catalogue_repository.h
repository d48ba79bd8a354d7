/*
 * Five repository calls are replaced by versions that build a CatalogueCall and hand it to
 * answer(), which records it, takes the next scripted Answer for its path and then returns, throws
 * or waits. The calls that return data copy catalogue, planCatalogue or found only after answer()
 * is done, so a test may still change them while a call is held. Scripts are kept per path, but
 * held calls from different paths share one list.
 */
#pragma once

// A wordbook repository whose catalogue, choice and image-search calls are
// recorded and answered at once (success by default), with a refused
// envelope, or held until the test releases them.

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/response_error.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/scripted_api_client.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace movra::features::wordbook::fake {

// Arguments a call does not have stay 0 or empty, so whole records can be compared:
// {"userBook/addChoice", 1020} matches a choice of book 1020 with no type.
struct CatalogueCall
{
    std::string path;
    qint64 bookId = 0;
    qint64 bookType = 0;
    QString imgUrl;

    bool operator==(const CatalogueCall &) const = default;
};

class ScriptedCatalogueRepository : public WordBookRepository
{
public:
    enum class Answer { succeed, fail, hold };

    ScriptedCatalogueRepository() : WordBookRepository(movra::test::ScriptedClient{}.client) {}

    std::vector<CatalogueCall> calls;
    // Used from the front, one per call. With {hold, fail} the first call waits, the second fails,
    // and the third succeeds because the queue is empty again.
    std::map<std::string, std::deque<Answer>> answers;
    std::vector<std::shared_ptr<movra::test::Deferred<bool>>> held;

    BookStageAllBean catalogue;
    BookStageAllBean planCatalogue;
    SearchBookResultBean found;

    std::size_t count(const std::string &path) const
    {
        return static_cast<std::size_t>(
            std::count_if(calls.begin(), calls.end(), [&](const CatalogueCall &c) { return c.path == path; }));
    }
    void release(bool succeed = true)
    {
        // Needs at least one held call, so tests first wait until held has an entry. The oldest is
        // released first, whatever its path.
        auto next = held.front();
        // Taken off the list before it is resolved, because resolving can resume the waiting call;
        // next keeps the object alive meanwhile.
        held.erase(held.begin());
        next->resolve(succeed);
    }

    QCoro::Task<core::DataResponse<BookStageAllBean>> getBookStageDataList() override
    {
        CatalogueCall call{"book/bookStageDataList"};
        auto answered = answer(std::move(call));
        // The envelope is not used. The await is there for the wait and for the exception of a
        // refused call, which then skips the return below.
        co_await std::move(answered);
        co_return core::DataResponse<BookStageAllBean>{{200, QStringLiteral("ok")}, catalogue};
    }
    QCoro::Task<core::DataResponse<BookStageAllBean>> getBookPlanStageDataList() override
    {
        CatalogueCall call{"userBookPlanUnit/bookPlanStageDataList"};
        auto answered = answer(std::move(call));
        co_await std::move(answered);
        co_return core::DataResponse<BookStageAllBean>{{200, QStringLiteral("ok")}, planCatalogue};
    }
    QCoro::Task<core::ResponseBase> userBookAddChoice(qint64 bookId) override
    {
        CatalogueCall call{"userBook/addChoice", bookId};
        auto answered = answer(std::move(call));
        co_return co_await std::move(answered);
    }
    QCoro::Task<core::ResponseBase> userBookPlanUnitAddChoice(qint64 bookId, qint64 bookType) override
    {
        CatalogueCall call{"userBookPlanUnit/addChoice", bookId, bookType};
        auto answered = answer(std::move(call));
        co_return co_await std::move(answered);
    }
    QCoro::Task<core::DataResponse<SearchBookResultBean>> searchTextBookByImg(QString imgUrl) override
    {
        CatalogueCall call{"bookV2/searchTextBookByImg", 0, 0, imgUrl};
        auto answered = answer(std::move(call));
        co_await std::move(answered);
        co_return core::DataResponse<SearchBookResultBean>{{200, QStringLiteral("ok")}, found};
    }

private:
    QCoro::Task<core::ResponseBase> answer(CatalogueCall call)
    {
        // Copied before call is moved into the record on the next line, as the lookup still needs
        // it.
        const std::string path = call.path;
        // Recorded before any wait or failure, so held and refused calls count too.
        calls.push_back(std::move(call));
        Answer next = Answer::succeed;
        if (auto it = answers.find(path); it != answers.end() && !it->second.empty()) {
            next = it->second.front();
            it->second.pop_front();
        }
        bool succeed = next == Answer::succeed;
        if (next == Answer::hold) {
            auto waiting = std::make_shared<movra::test::Deferred<bool>>();
            held.push_back(waiting);
            succeed = co_await waiting->wait();
        }
        // A scripted failure and release(false) both end here, so they look the same to the
        // caller: a ResponseError with code 500.
        if (!succeed) {
            core::ResponseBase envelope;
            envelope.code = 500;
            envelope.msg = QStringLiteral("服务器繁忙");
            throw core::ResponseError(envelope);
        }
        co_return core::ResponseBase{200, QStringLiteral("ok")};
    }
};

} // namespace movra::features::wordbook::fake
