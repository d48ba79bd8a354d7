/*
 * Keeps a snapshot of the login state and user record for the header. Once the component is
 * complete, changes of either provider lead to read(), which builds a new snapshot and signals
 * only when it differs from the old one.
 */
#include "features/wordbook/home/wordbook_header_model.h"

#include "features/wordbook/word_kit/presentation/providers/wordbook_home_context.h"

#include "features/account/account_entry.h"

#include "core/auth/current_account_provider.h"
#include "core/user/user_notifier.h"

namespace movra::features::wordbook {

WordbookHeaderModel::WordbookHeaderModel(QObject *parent) : QObject(parent)
{
    // Until the first read, the header shows the logged-out view.
    view_ = headerUserView(false, std::nullopt, account::defaultAvatarUrl());
}

void WordbookHeaderModel::setContainer(platform::Container *container)
{
    container_ = container;
}

platform::Container *WordbookHeaderModel::container() const
{
    if (container_)
        return container_;
    WordbookHomeContext *context = WordbookHomeContext::of(this);
    return context ? &context->container() : nullptr;
}

void WordbookHeaderModel::componentComplete()
{
    platform::Container *scope = container();
    if (!scope)
        return;
    auth_ = scope->listen(core::authProvider, [this](const core::AuthState &) { read(); });
    user_ = scope->listen(core::userProvider, [this](const std::optional<core::UserInfo> &) { read(); });
    read();
}

void WordbookHeaderModel::setLayoutMode(int mode)
{
    if (layoutMode_ == mode)
        return;
    layoutMode_ = mode;
    emit layoutModeChanged();
    // The bottom spacing is computed from the layout mode as well as the frame, so it needs its
    // own signal here.
    emit bottomSpacingChanged();
}

void WordbookHeaderModel::read()
{
    platform::Container *scope = container();
    if (!scope)
        return;
    const bool loggedIn = scope->read(core::authProvider).isLoggedIn;
    HeaderUserView next = headerUserView(loggedIn, scope->read(core::userProvider), account::defaultAvatarUrl());
    if (loggedIn == loggedIn_ && next == view_)
        return;
    // The spacing depends on whether there is a frame, not on which one, so swapping one frame URL
    // for another leaves it alone. The comparison must come before view_ is replaced.
    const bool frameChanged = next.frameUrl.isEmpty() != view_.frameUrl.isEmpty();
    loggedIn_ = loggedIn;
    view_ = std::move(next);
    emit userChanged();
    if (frameChanged)
        emit bottomSpacingChanged();
}

} // namespace movra::features::wordbook

#include "moc_wordbook_header_model.cpp"
