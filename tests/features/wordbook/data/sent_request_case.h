#pragma once

// Tables of repository operations and the one request each must send,
// checked against the scripted client.

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "tests/support/scripted_api_client.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace movra::features::wordbook::test_support {

// One operation: what it must send. body is the exact JSON text (key order
// and kinds included), nullptr for a request without body.
struct SentCase
{
    const char *name;
    std::function<void(WordBookRepository &)> call;
    const char *method;
    const char *url; // after the base address, query included
    const char *body;
};

// An answer every result type of these families accepts.
inline platform::Json acceptedByAll()
{
    return platform::Json{{"code", 200}, {"msg", "ok"}, {"data", {{"list", platform::Json::array()}}}};
}

// The client sent exactly one request, this one (body as in SentCase).
inline void expectOneRequest(const test::ScriptedClient &api, const char *method, const char *url, const char *body)
{
    ASSERT_EQ(api.api->requests.size(), 1u);
    EXPECT_EQ(api.last().method, method);
    EXPECT_EQ(api.last().url().toString().toStdString(), std::string("https://api.example/") + url);
    if (body) {
        ASSERT_NE(api.last().jsonBody(), nullptr);
        EXPECT_EQ(api.last().jsonBody()->dump(), body);
    } else {
        EXPECT_FALSE(api.last().hasBody());
    }
}

inline void expectSent(const std::vector<SentCase> &cases, const platform::Json &reply = acceptedByAll())
{
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedClient api;
        api.api->replies = {reply};
        WordBookRepository repository(api.client);
        c.call(repository);
        expectOneRequest(api, c.method, c.url, c.body);
    }
}

} // namespace movra::features::wordbook::test_support
