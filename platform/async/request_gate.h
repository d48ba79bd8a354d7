#pragma once

namespace movra::platform {

// Drops results of asynchronous requests that are no longer current: a
// controller takes a token from begin() before it waits and compares it with
// isCurrent() when the result arrives.
class RequestGate
{
public:
    int begin() { return ++generation_; }
    void invalidate() { ++generation_; }
    int generation() const { return generation_; }
    bool isCurrent(int token) const { return token == generation_; }

private:
    int generation_ = 0;
};

} // namespace movra::platform
