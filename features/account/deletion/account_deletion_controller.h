#pragma once

#include "features/account/deletion/account_deletion_state.h"

#include "platform/state/provider.h"

#include <qcoro/qcorotask.h>

namespace movra::features::account {

// Deletes the signed-in account. Disposed when the page stops watching it,
// so every visit starts with the first reason and nothing submitting.
class AccountDeletionController : public platform::Notifier<AccountDeletionState>
{
public:
    AccountDeletionState build(platform::Ref &ref) override;

    // Replaces the reason; isSubmitting stays.
    void changeReason(QString reason);

    // Sends the deletion with the chosen reason; once the server has deleted
    // the account, signs out locally (business caches, then profile and
    // credentials together). True when the server deleted the account: a
    // local step that fails after that is logged and the rest still runs.
    // False when the server refused or the request failed, or while a
    // submit runs. Never throws.
    QCoro::Task<bool> submit();

private:
    void setSubmitting(bool submitting);
};

inline const platform::NotifierProvider<AccountDeletionController> accountDeletionControllerProvider{
    {.autoDispose = true, .name = "accountDeletionControllerProvider"}};

} // namespace movra::features::account
