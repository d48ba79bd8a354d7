#pragma once

#include <QString>
#include <QStringList>

namespace movra::features::account {

// The deletion page's state: the chosen reason and whether the request runs.
struct AccountDeletionState
{
    QString selectReason = QStringLiteral("这是多余账户");
    bool isSubmitting = false;

    bool operator==(const AccountDeletionState &) const = default;

    // The reasons offered, in order; their texts are sent as they are.
    static QStringList reasons();
};

} // namespace movra::features::account
