#pragma once

// Tables of textbook repository operations and the one request each must
// send, checked against the scripted client.

#include "features/sentence/data/repositories/textbook_repository.h"

#include "tests/features/wordbook/data/sent_request_case.h"
#include "tests/support/scripted_api_client.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace movra::features::sentence::test_support {

struct TextbookSentCase
{
    const char *name;
    std::function<void(TextbookRepository &)> call;
    const char *method;
    const char *url;  // after the base address, query included
    const char *body; // nullptr: no body
};

inline void expectTextbookSent(const std::vector<TextbookSentCase> &cases)
{
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedClient api;
        TextbookRepository repository(api.client);
        c.call(repository);
        wordbook::test_support::expectOneRequest(api, c.method, c.url, c.body);
    }
}

} // namespace movra::features::sentence::test_support
