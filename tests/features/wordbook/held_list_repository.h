/*
 * Lets a test decide when and how each repository call ends. The overridden methods turn their
 * arguments into a path and a JSON body and pass them through data, list or plain to reply, which
 * records the call and picks its answer. Scripts and held paths must be set before the call is
 * made, because reply looks at them once, at that moment. A recorded call shares its deferred with
 * the waiting coroutine, so answering it lets the controller under test go on.
 */
#pragma once

// A wordbook repository for the book word lists' controllers: every call is
// recorded with its body; a path answers at once from its script (a function
// of the body giving the reply data, or throwing) unless the test holds it,
// then the call waits until the test answers or fails it.

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/network/response_error.h"
#include "tests/platform/state/deferred.h"
#include "tests/support/scripted_api_client.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace movra::features::wordbook::fake {

// Builds the error with code 500 in its envelope. The message goes through fromUtf8 because the
// default text is not ASCII.
inline core::ResponseError refused(const char *message = "服务器繁忙")
{
    core::ResponseBase envelope;
    envelope.code = 500;
    envelope.msg = QString::fromUtf8(message);
    return core::ResponseError(envelope);
}

class HeldListRepository : public WordBookRepository
{
public:
    using Json = platform::Json;
    using Script = std::function<Json(const Json &body)>;

    // Copies of a call share one deferred through the pointer, so a test may answer a copy taken
    // from calls or to(). Only a call whose path was held when it was made waits for that answer.
    struct Call
    {
        std::string path;
        Json body;
        std::shared_ptr<movra::test::Deferred<Json>> reply;

        void answer(Json data) const { reply->resolve(std::move(data)); }
        // The failure travels as an exception and not as a response with an error code, so the
        // awaiting caller meets it as a throw.
        void fail(const char *message = "服务器繁忙") const { reply->fail(std::make_exception_ptr(refused(message))); }
    };

    // The base class is given a client only so that it can be constructed; the overrides below
    // never use it.
    HeldListRepository() : WordBookRepository(movra::test::ScriptedClient{}.client) {}

    // Calls stand in the order they were made, held or not. The vector grows with each new call,
    // so a reference into it must not be kept across one.
    std::vector<Call> calls;
    // Keyed by the same path strings the overrides pass on. A path without a script answers with
    // an empty object.
    std::map<std::string, Script> scripts;
    // A held path wins over its script. Taking a path out later does not release calls that
    // already wait; they still need answer or fail.
    std::set<std::string> held;

    // Returns copies in call order, so the result stays valid while further calls are recorded.
    std::vector<Call> to(const std::string &path) const
    {
        std::vector<Call> found;
        for (const auto &call : calls) {
            if (call.path == path)
                found.push_back(call);
        }
        return found;
    }

    QCoro::Task<core::DataResponse<PhonicsAndMonogramWordBean>>
    detailBookWordList(qint64 bookId, qint64 detailType, QString monogramName, qint64 pageNo,
                       QString phonicsName) override
    {
        return data<PhonicsAndMonogramWordBean>("superPhonics/detailBookWordList",
                                                phonicsBody(bookId, detailType, monogramName, pageNo, phonicsName));
    }
    QCoro::Task<core::DataResponse<PhonicsAndMonogramWordBean>>
    detailNotBookWordList(qint64 bookId, qint64 detailType, QString monogramName, qint64 pageNo,
                          QString phonicsName) override
    {
        return data<PhonicsAndMonogramWordBean>("superPhonics/detailNotBookWordList",
                                                phonicsBody(bookId, detailType, monogramName, pageNo, phonicsName));
    }
    QCoro::Task<core::DataResponse<BookWordExamListPageBean>>
    getBookWordExamListByPage(qint64 bookId, qint64 frequencyNumType, qint64 frequencyType, qint64 pageSize,
                              qint64 startWordsId, qint64 wordsType) override
    {
        return data<BookWordExamListPageBean>("wordExam/getBookWordExamListByPage",
                                              Json{{"bookId", bookId},
                                                   {"frequencyNumType", frequencyNumType},
                                                   {"frequencyType", frequencyType},
                                                   {"pageSize", pageSize},
                                                   {"startWordsId", startWordsId},
                                                   {"wordsType", wordsType}});
    }
    QCoro::Task<core::DataResponse<BookTopTabBean>> getTopTabList(qint64 bookId) override
    {
        return data<BookTopTabBean>("bookStudy/getTopTabList", Json{{"bookId", bookId}});
    }
    QCoro::Task<core::DataResponse<BookCourseWordsListPageBean>>
    getBookStudyWordsListByPage(qint64 bookId, qint64 pageNo, qint64 wordsType) override
    {
        // The page size of 15 is fixed here and is not an argument, so a recorded body shows it
        // whatever the caller asked for.
        return data<BookCourseWordsListPageBean>(
            "bookStudy/getBookStudyWordsListByPage",
            Json{{"bookId", bookId}, {"pageNo", pageNo}, {"pageSize", 15}, {"wordsType", wordsType}});
    }
    QCoro::Task<core::DataResponse<HomeUnitTrainingInfoBean>> getHomeUnitTrainingInfo(qint64 bookId,
                                                                                     qint64 bookType) override
    {
        return data<HomeUnitTrainingInfoBean>("bookV2/getHomeUnitTrainingInfo",
                                              Json{{"bookId", bookId}, {"bookType", bookType}});
    }
    QCoro::Task<core::DataResponse<UserSelfBookDtoResultBean>> selfWordBookData() override
    {
        return data<UserSelfBookDtoResultBean>("userSelfBook/selfWordBookData", Json::object());
    }
    QCoro::Task<core::DataResponse<BookStageAllBean>> getBookStageDataList() override
    {
        return data<BookStageAllBean>("book/bookStageDataList", Json::object());
    }
    QCoro::Task<core::ListResponse<WordsInfoBean>> getWordsListByCourseId(qint64 courseId) override
    {
        return list<WordsInfoBean>("bookUnit/getWordsListByCourseId", Json{{"courseId", courseId}});
    }
    QCoro::Task<core::ResponseBase> addCollectWord(qint64 wordsBasicId) override
    {
        return plain("userCollectWordV2/addCollectWord", wordsBasicId);
    }
    QCoro::Task<core::ResponseBase> cancelCollectWord(qint64 wordsBasicId) override
    {
        return plain("userCollectWordV2/cancelCollectWord", wordsBasicId);
    }
    QCoro::Task<core::ResponseBase> masterWordBasic(qint64 wordsBasicId) override
    {
        return plain("bookV2/masterWordBasic", wordsBasicId);
    }
    QCoro::Task<core::ResponseBase> cancelMasterWordBasic(qint64 wordsBasicId) override
    {
        return plain("bookV2/cancelMasterWordBasic", wordsBasicId);
    }

private:
    // One builder serves both phonics lists, so their bodies differ in nothing but the values;
    // only the path tells the two calls apart.
    static Json phonicsBody(qint64 bookId, qint64 detailType, const QString &monogramName, qint64 pageNo,
                            const QString &phonicsName)
    {
        return Json{{"bookId", bookId},
                    {"detailType", detailType},
                    {"monogramName", monogramName.toStdString()},
                    {"pageNo", pageNo},
                    {"phonicsName", phonicsName.toStdString()}};
    }

    // Path and body are taken by value because the coroutine may be suspended long after its
    // caller's arguments are gone.
    QCoro::Task<Json> reply(std::string path, Json body)
    {
        auto deferred = std::make_shared<movra::test::Deferred<Json>>();
        // Recording comes before the held check and the script, so a call that waits or throws is
        // on the list too. A QCoro task starts running when it is called, so the entry exists
        // before the caller awaits.
        calls.push_back(Call{path, body, deferred});
        if (held.count(path)) {
            auto waiting = deferred->wait();
            co_return co_await std::move(waiting);
        }
        const auto script = scripts.find(path);
        // An exception from the script leaves through this coroutine and reaches the caller at its
        // co_await, as a failed held call does.
        co_return script == scripts.end() ? Json::object() : script->second(body);
    }

    // Wraps the reply data in a response with code 200. Nothing is caught here, so a failure skips
    // the wrapping and goes on to the controller.
    template<class T>
    QCoro::Task<core::DataResponse<T>> data(std::string path, Json body)
    {
        auto replying = reply(std::move(path), std::move(body));
        const Json json = co_await std::move(replying);
        co_return core::DataResponse<T>{{200, QStringLiteral("ok")}, T::fromJson(json)};
    }
    template<class T>
    QCoro::Task<core::ListResponse<T>> list(std::string path, Json body)
    {
        auto replying = reply(std::move(path), std::move(body));
        const Json json = co_await std::move(replying);
        core::ListResponse<T> response{{200, QStringLiteral("ok")}};
        // A script for a list gives a JSON array. Without a script the reply is an empty object,
        // the loop runs zero times and the list stays empty.
        for (const auto &element : json)
            response.data.push_back(T::fromJson(element));
        co_return response;
    }
    // The reply's data is dropped: a mark call either succeeds with code 200 or throws, so a
    // script matters here only for its side effects or its exception.
    QCoro::Task<core::ResponseBase> plain(std::string path, qint64 wordsBasicId)
    {
        auto replying = reply(std::move(path), Json{{"wordsBasicId", wordsBasicId}});
        co_await std::move(replying);
        co_return core::ResponseBase{200, QStringLiteral("ok")};
    }
};

} // namespace movra::features::wordbook::fake
