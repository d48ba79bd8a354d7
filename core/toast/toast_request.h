#pragma once

#include <QString>

namespace movra::core {

// Where a toast sits over the page.
enum class ToastGravity {
    top,
    center,
    bottom,
};

// One toast: always short (2 seconds), normal or error style.
struct ToastRequest
{
    QString message;
    ToastGravity gravity = ToastGravity::center;
    bool isError = false;

    bool operator==(const ToastRequest &) const = default;
};

} // namespace movra::core
