#pragma once

#include <stdexcept>
#include <string>

namespace movra::core {

// A failed SQLite call: opening, preparing, binding or stepping a statement.
// `code` is SQLite's extended result code, or 0 for our own checks.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const std::string &what, int code = 0)
        : std::runtime_error(what), code_(code)
    {
    }

    int code() const { return code_; }

private:
    int code_;
};

} // namespace movra::core
