#pragma once

// The feedback's client of the API: the pupil's entries, one entry's detail,
// a new entry and a follow-up message, each one POST. Nothing is caught:
// ResponseError for a failing code (or a detail without data), JsonTypeError
// for a value of the wrong kind, transport errors as the client raises them.
// Texts are sent as given. Get it from feedbackRepositoryProvider.
//
// The paths are written with a leading slash and reach the address below
// the API base address that the same path without it does.

#include "features/my/data/models/feedback_beans.h"

#include "features/wordbook/data/repositories/word_book_api.h"

#include "core/network/api/api_providers.h"
#include "platform/state/provider.h"

#include <memory>
#include <optional>

namespace movra::features::my {

class FeedbackRepository : public wordbook::WordBookApi
{
public:
    explicit FeedbackRepository(std::shared_ptr<platform::HttpClient> client);
    ~FeedbackRepository() override;

    // The path the client is handed for one written with a leading slash.
    static QString apiPath(const QString &path);

    // No body; the entries in the server's order.
    virtual QCoro::Task<core::ListResponse<UserFeedbackBean>> loadFeedbackList();
    // {userFeedbackId}
    virtual QCoro::Task<core::DataResponse<FeedbackDetailBean>> loadFeedbackDetail(qint64 userFeedbackId);
    // {content, contentFileNew, feedbackType, userFeedbackId: "", deviceInfo
    // when given}; contentFileNew and deviceInfo are JSON texts.
    virtual QCoro::Task<core::ResponseBase> addFeedback(QString content, QString contentFileNew, qint64 feedbackType,
                                                        std::optional<QString> deviceInfo);
    // {content, userFeedbackId}
    virtual QCoro::Task<core::ResponseBase> addFeedbackRecord(QString content, qint64 userFeedbackId);
};

// Kept for the run; a new repository for every new API client.
inline const platform::Provider<std::shared_ptr<FeedbackRepository>> feedbackRepositoryProvider{
    [](platform::Ref &ref) { return std::make_shared<FeedbackRepository>(ref.watch(core::apiHttpClientProvider)); },
    {.name = "feedbackRepositoryProvider"}};

} // namespace movra::features::my
