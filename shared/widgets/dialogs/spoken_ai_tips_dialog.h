#pragma once

// The AI conversations' usage tips ("scene/getAiInfo") in the tips dialog
// titled "用户使用功能提示", with a retry that fetches them again.

#include "core/network/data_response.h"
#include "platform/state/provider.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

namespace movra::platform {
class HttpClient;
}

namespace movra::shared {

// One GET "scene/getAiInfo": data that is a JSON string as it stands, any
// other data the empty text; a reply without data is a ResponseError.
QCoro::Task<core::DataResponse<QString>> readAiUseTips(std::shared_ptr<platform::HttpClient> client);

// The tips text: the reply's data when it is a JSON string, else empty,
// restricted to the rule text's markup; a reply without data fails. Gone
// with its last listener.
extern const platform::FutureProvider<QString> aiUseTipsProvider;

class SpokenAiTipsDialog
{
public:
    SpokenAiTipsDialog() = delete;

    static inline const QString kTitle = QStringLiteral("用户使用功能提示");

    // Completes when the dialog closes.
    static QCoro::Task<void> show(platform::Container &scope);
};

} // namespace movra::shared
