/*
 * Sends each feedback request as one POST through the inherited helpers and hands back the typed
 * reply. Every request path goes through apiPath first, so that it resolves below the API base
 * address. The list call awaits the envelope and parses it here, while the others return the
 * helper's task directly.
 */
#include "features/my/data/repositories/feedback_repository.h"

namespace movra::features::my {

using platform::Json;

FeedbackRepository::FeedbackRepository(std::shared_ptr<platform::HttpClient> client)
{
    setClient(std::move(client));
}

FeedbackRepository::~FeedbackRepository() = default;

QString FeedbackRepository::apiPath(const QString &path)
{
    // The client resolves a path against its base address: one beginning
    // with "/" would replace the base's own path.
    qsizetype start = 0;
    // Drops every leading slash, so "//a/b" gives "a/b" and a text of slashes alone gives the
    // empty one; the size test keeps at() in range.
    while (start < path.size() && path.at(start) == u'/')
        ++start;
    return path.mid(start);
}

QCoro::Task<core::ListResponse<UserFeedbackBean>> FeedbackRepository::loadFeedbackList()
{
    Json envelope = co_await postWithoutBody(apiPath(QStringLiteral("/feedback/loadUserFeedBackList")));
    co_return core::ListResponse<UserFeedbackBean>::fromJson(envelope);
}

QCoro::Task<core::DataResponse<FeedbackDetailBean>> FeedbackRepository::loadFeedbackDetail(qint64 userFeedbackId)
{
    return postData<FeedbackDetailBean>(apiPath(QStringLiteral("/feedback/loadUserFeedBackDetail")),
                                        Json{{"userFeedbackId", userFeedbackId}});
}

QCoro::Task<core::ResponseBase> FeedbackRepository::addFeedback(QString content, QString contentFileNew,
                                                                qint64 feedbackType,
                                                                std::optional<QString> deviceInfo)
{
    Json body{{"content", content.toStdString()},
              {"contentFileNew", contentFileNew.toStdString()},
              {"feedbackType", feedbackType},
              {"userFeedbackId", ""}};
    // Without device info the key is left out of the body altogether, unlike userFeedbackId, which
    // is sent as an empty text for a new entry.
    if (deviceInfo)
        body["deviceInfo"] = deviceInfo->toStdString();
    return postBase(apiPath(QStringLiteral("/feedback/addFeedBackNew")), std::move(body));
}

QCoro::Task<core::ResponseBase> FeedbackRepository::addFeedbackRecord(QString content, qint64 userFeedbackId)
{
    return postBase(apiPath(QStringLiteral("/feedback/addFeedBackRecord")),
                    Json{{"content", content.toStdString()}, {"userFeedbackId", userFeedbackId}});
}

} // namespace movra::features::my
