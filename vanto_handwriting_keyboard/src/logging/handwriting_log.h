#pragma once

#include <QString>
#include <functional>

namespace movra::handwriting {

// Diagnostic lines of the handwriting package. The shipped sink discards
// them; tests install one that keeps them.
class HandwritingLog
{
public:
    using Sink = std::function<void(const QString &line)>;

    HandwritingLog() = delete;

    static void write(const QString &line);
    // An empty sink restores the discarding one.
    static void setSink(Sink sink);
};

} // namespace movra::handwriting
