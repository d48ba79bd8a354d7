#pragma once

#include <QString>

#include <optional>

namespace movra::features::account {

// The state of the login page; replaced as a whole on every change.
struct LoginPageState
{
    static constexpr int kCountdownSeconds = 60;

    bool agreement = false;
    // Seconds shown while the countdown runs; 60 whenever it does not.
    int countdown = kCountdownSeconds;
    bool hasSentVerificationCode = false;
    bool isCountingDown = false;
    bool isSendingCode = false;
    // A login request or the completion of a login is under way.
    bool isLogging = false;
    std::optional<QString> phoneError;
    std::optional<QString> codeError;
    // A one-off message the page toasts and then clears.
    std::optional<QString> errorMessage;

    bool operator==(const LoginPageState &) const = default;
};

// Where a completed login leads: the main account is signed in
// (previousPage), or the pupil chooses one of the family's accounts first.
enum class LoginDestination { previousPage, childAccount };

} // namespace movra::features::account
