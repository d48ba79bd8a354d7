#pragma once

#include <cstdint>

namespace movra::platform {

// Tells an asynchronous operation, each time it resumes, whether it is still
// the latest one its owner started. The owner takes a token with begin()
// before the first wait and tests it with isCurrent() after every wait; a
// stale run returns without touching any state. invalidate() makes every
// token issued so far stale (rebuild, reset, disposal, a superseding action).
//
// Tokens are compared for equality only, never ordered. A gate belongs to
// one thread (the UI thread) and needs no lock. An owner with independent
// streams of work keeps one gate per stream, or one per key in a map.
class RequestGate
{
public:
    using Token = std::int64_t;

    RequestGate() = default;

    Token begin() { return ++generation_; }
    void invalidate() { ++generation_; }
    Token generation() const { return generation_; }
    bool isCurrent(Token token) const { return token == generation_; }

private:
    Token generation_ = 0;
};

} // namespace movra::platform
