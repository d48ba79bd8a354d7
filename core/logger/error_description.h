#pragma once

#include <QString>

#include <exception>

namespace movra::core {

// The run-time type of a thrown error, demangled ("movra::core::ResponseError");
// "unknown" for a value that is not a std::exception, "none" for no error.
QString errorTypeName(const std::exception_ptr &error);
// The error's text (what()); "unknown error" for a value that is not a
// std::exception, empty for no error.
QString errorText(const std::exception_ptr &error);

} // namespace movra::core
