// The feedback repository over the scripted client: the request of each of
// its four operations, the address below base addresses with and without a
// path, and its replies as the caller sees them.

#include "features/my/data/repositories/feedback_repository.h"
#include "features/my/data/stores/feedback_list_prefetch.h"

#include "core/network/response_error.h"
#include "platform/json/json_type_error.h"
#include "tests/support/await_task.h"
#include "tests/support/scripted_api_client.h"

#include <gtest/gtest.h>

#include <functional>

namespace movra::features::my {
namespace {

using platform::Json;
using test::await;

// Drives the feedback repository against a scripted client, which records each request and answers
// with envelopes set by the test. Requests are compared as exact addresses and body text, first
// for every operation and then below several base addresses. Replies are set just before the call
// that consumes them, and come back as beans or as exceptions. The last test covers the one-slot
// prefetch store on its own, without a client.
TEST(FeedbackRepositoryTest, EveryOperationSendsItsBody)
{
    // The list is encoded to JSON text, with the image kind written as "img". The body carries
    // that text as a string, which is why its quotes appear escaped in the expected body below.
    const QString attachments
        = FeedbackAttachment::encodeList({{FeedbackAttachmentKind::image, QStringLiteral("a/1.jpg")}});
    const struct
    {
        const char *name;
        std::function<void(FeedbackRepository &)> call;
        const char *path;
        const char *body; // nullptr: no body
    } cases[] = {
        {"list", [](FeedbackRepository &r) { r.loadFeedbackList(); }, "feedback/loadUserFeedBackList", nullptr},
        {"detail", [](FeedbackRepository &r) { r.loadFeedbackDetail(31); }, "feedback/loadUserFeedBackDetail",
         R"({"userFeedbackId":31})"},
        {"new entry without device",
         [](FeedbackRepository &r) { r.addFeedback(QStringLiteral(" 卡住了 "), QString(), 0, std::nullopt); },
         "feedback/addFeedBackNew",
         R"({"content":" 卡住了 ","contentFileNew":"","feedbackType":0,"userFeedbackId":""})"},
        {"new entry with device and pictures",
         [&](FeedbackRepository &r) {
             // The content is sent as given. The device text goes out as a string inside the body,
             // and the key is absent altogether when the argument is nullopt, as the case before
             // shows.
             r.addFeedback(QStringLiteral("看不清"), attachments, 3, QStringLiteral(R"({"os":"linux"})"));
         },
         "feedback/addFeedBackNew",
         R"({"content":"看不清","contentFileNew":"[{\"type\":\"img\",\"path\":\"a/1.jpg\"}]","feedbackType":3,)"
         R"("userFeedbackId":"","deviceInfo":"{\"os\":\"linux\"}"})"},
        {"follow-up", [](FeedbackRepository &r) { r.addFeedbackRecord(QStringLiteral("还在"), 31); },
         "feedback/addFeedBackRecord", R"({"content":"还在","userFeedbackId":31})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new client for each case, so that the count of one request below belongs to this case
        // alone.
        test::ScriptedClient api;
        FeedbackRepository repository(api.client);
        // The returned task is dropped without being awaited, so the request has to be recorded by
        // the time the call returns.
        c.call(repository);
        // Stops here when nothing was sent, as the checks on the last request would have nothing
        // to look at.
        ASSERT_EQ(api.api->requests.size(), 1u);
        EXPECT_EQ(api.last().method, "POST");
        EXPECT_EQ(api.last().url().toString().toStdString(), std::string("https://api.example/") + c.path);
        if (c.body) {
            ASSERT_NE(api.last().jsonBody(), nullptr);
            EXPECT_EQ(api.last().jsonBody()->dump(), c.body);
        } else {
            EXPECT_FALSE(api.last().hasBody());
        }
    }
}

TEST(FeedbackRepositoryTest, PathsStayBelowTheBaseAddress)
{
    for (const char *base : {"https://api.example/", "https://api.example/app/v1/", "http://127.0.0.1:38765/"}) {
        SCOPED_TRACE(base);
        test::ScriptedClient api;
        // The client is replaced to change its base address. The scripted api must be added to the
        // new one, because it holds the recorded requests and the replies.
        api.client = std::make_shared<platform::HttpClient>(
            platform::HttpClientOptions{.baseUrl = QUrl(QString::fromLatin1(base))});
        api.client->addInterceptor(api.api);
        FeedbackRepository repository(api.client);
        await(repository.addFeedbackRecord(QStringLiteral("x"), 1));
        // The base's own path has to survive: app/v1/ gives app/v1/feedback/addFeedBackRecord. By
        // the URL rules a path with a leading slash would resolve from the host's root and lose
        // app/v1.
        EXPECT_EQ(api.last().url().toString().toStdString(), std::string(base) + "feedback/addFeedBackRecord");
    }
    // Every leading slash goes, not just one, and a path without any is left as it is.
    EXPECT_EQ(FeedbackRepository::apiPath(QStringLiteral("//feedback/a")), QStringLiteral("feedback/a"));
    EXPECT_EQ(FeedbackRepository::apiPath(QStringLiteral("feedback/a")), QStringLiteral("feedback/a"));
}

TEST(FeedbackRepositoryTest, RepliesAsTheCallerSeesThem)
{
    test::ScriptedClient api;
    FeedbackRepository repository(api.client);
    // Replaces the whole reply list with one envelope, so nothing left from an earlier step can
    // answer the next call.
    const auto answer = [&api](Json envelope) { api.api->replies = {std::move(envelope)}; };
    const auto data = [](Json value) { return Json{{"code", 200}, {"msg", "ok"}, {"data", std::move(value)}}; };

    answer(data(Json::array({Json{{"content", "a"}, {"feedbackType", 2.7}}, Json{{"userFeedbackId", 9}}})));
    const auto list = await(repository.loadFeedbackList()).data;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].feedbackType, 2);
    EXPECT_EQ(list[1].userFeedbackId, 9);
    // One bad entry fails the whole list, even though the entry before it is good.
    answer(data(Json::array({Json{{"content", "a"}}, Json{{"content", 5}}})));
    EXPECT_THROW(await(repository.loadFeedbackList()), platform::JsonTypeError);

    answer(data(Json{{"userFeedback", {{"status", 1}}}, {"recordList", Json::array({Json{{"roleId", 2}}})}}));
    const auto detail = await(repository.loadFeedbackDetail(1)).data;
    EXPECT_EQ(detail.userFeedback->status, 1);
    EXPECT_EQ(detail.recordList.at(0).roleId, 2);
    // A code of 200 is not enough for the detail: without data the call throws instead of giving
    // an empty bean.
    answer(Json{{"code", 200}, {"msg", "ok"}});
    EXPECT_THROW(await(repository.loadFeedbackDetail(1)), core::ResponseError); // no data

    answer(Json{{"code", 500}, {"msg", "提交太频繁"}});
    try {
        await(repository.addFeedback(QStringLiteral("x"), QString(), 1, std::nullopt));
        ADD_FAILURE() << "added";
    } catch (const core::ResponseError &error) {
        // The server's own message travels with the exception, so a caller can show it.
        EXPECT_EQ(error.envelope().msg, QStringLiteral("提交太频繁"));
    }
}

TEST(FeedbackListPrefetchTest, TakeEmptiesTheSlot)
{
    FeedbackListPrefetch prefetch;
    EXPECT_FALSE(prefetch.take());
    UserFeedbackBean entry;
    entry.userFeedbackId = 4;
    prefetch.put({entry});
    prefetch.put({entry, entry}); // the later list replaces
    // Two entries, not three: a put replaces the stored list and does not append to it. Taking it
    // leaves the slot empty for the next call.
    EXPECT_EQ(prefetch.take()->size(), 2u);
    EXPECT_FALSE(prefetch.take());
}

} // namespace
} // namespace movra::features::my
