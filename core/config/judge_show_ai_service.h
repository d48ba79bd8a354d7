#pragma once

// The server's answer whether the AI functions are offered: 2 offers them,
// any other value hides them. Loaded on first use and kept for the life of
// its owner (the provider scope).

#include "platform/json/json.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>

namespace movra::core {

class JudgeShowAiService
{
public:
    static constexpr const char *kPath = "app-version/judgeShowAiFun";
    // The answer when the server cannot be asked: AI functions offered.
    static constexpr qint64 kShowAi = 2;

    // POSTs a JSON body to an API path through the API client and gives the
    // response envelope map ({code, msg, data, ...}); throws on transport
    // failures.
    using Post = std::function<QCoro::Task<platform::Json>(QString path, platform::Json body)>;

    explicit JudgeShowAiService(Post post);

    // POST kPath with {"appVersionName", "appVersionCode", "phoneType",
    // "brand"} (brand "vov" in this build) and the envelope's data as an
    // integer; kShowAi on any failure (package information not loaded,
    // network, envelope, missing or non-numeric data). Never throws.
    QCoro::Task<qint64> judge() const;

private:
    Post post_;
};

} // namespace movra::core
