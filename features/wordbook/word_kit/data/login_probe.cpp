/*
 * Offers the login state in two forms: a long-lived probe kept current by a listener, for asking
 * at any moment, and a comparable triple that is rebuilt from the auth state, so that providers
 * watching it are renewed with the login.
 */
#include "features/wordbook/word_kit/data/login_probe.h"

#include "core/auth/auth_notifier.h"

namespace movra::features::wordbook {

std::optional<QString> LoginProbe::account() const
{
    if (!state_.isLoggedIn)
        return std::nullopt;
    return state_.domainId.value_or(QString());
}

const platform::Provider<std::shared_ptr<const LoginProbe>> loginProbeProvider{
    [](platform::Ref &ref) -> std::shared_ptr<const LoginProbe> {
        auto probe = std::make_shared<LoginProbe>(ref.read(core::authProvider));
        // This build watches nothing, so it stays current and the listener
        // lives as long as the container.
        ref.listen(core::authProvider, [weak = std::weak_ptr<LoginProbe>(probe)](const core::AuthState &next) {
            if (auto live = weak.lock())
                live->update(next);
        });
        return probe;
    },
    {.name = "loginProbeProvider"}};

const platform::Provider<LoginTriple> loginTripleProvider{
    [](platform::Ref &ref) {
        const core::AuthState &auth = ref.watch(core::authProvider);
        // With an openId, a new token alone leaves the triple equal; without one, the token takes
        // its place and a new token counts as a change.
        return LoginTriple{auth.isLoggedIn, auth.domainId, auth.openId ? auth.openId : auth.token};
    },
    {.name = "loginTripleProvider"}};

} // namespace movra::features::wordbook
