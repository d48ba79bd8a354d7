/*
 * Builds the progress and parental services anew whenever the login triple or the repository
 * changes. Both get the long-lived probe instead of the build's Ref, so they can still ask for the
 * login after being replaced. A small per-container record links each progress service to the one
 * before it.
 */
#include "features/wordbook/word_kit/data/wordbook_service_providers.h"

#include "features/wordbook/data/repositories/word_book_repository.h"
#include "features/wordbook/word_kit/data/login_probe.h"

namespace movra::features::wordbook {

namespace {

// The progress service a container made last, for its successor.
struct ProgressServiceHandoff
{
    // Weak, so a replaced service is not kept alive just for this; once it is gone there is
    // nothing to take over.
    std::weak_ptr<LearningProgressService> last;
};

const platform::Provider<std::shared_ptr<ProgressServiceHandoff>> progressServiceHandoffProvider{
    [](platform::Ref &) { return std::make_shared<ProgressServiceHandoff>(); },
    {.name = "progressServiceHandoffProvider"}};

} // namespace

const platform::Provider<std::shared_ptr<LearningProgressService>> learningProgressServiceProvider{
    [](platform::Ref &ref) {
        const LoginTriple &login = ref.watch(loginTripleProvider);
        auto repository = ref.watch(wordBookRepositoryProvider);
        auto probe = ref.read(loginProbeProvider);
        // Has the same form as the probe's answer, empty text for a login without a domain id,
        // because the service compares the two before sending.
        std::optional<QString> account;
        if (login.isLoggedIn)
            account = login.domainId.value_or(QString());
        auto service = std::make_shared<LearningProgressService>(std::move(repository), account,
                                                                 [probe] { return probe->account(); });
        auto handoff = ref.read(progressServiceHandoffProvider);
        // Ids move only between services of the same account, as after a token change.
        if (auto previous = handoff->last.lock(); previous && account && previous->account() == account)
            service->takeOver(*previous);
        handoff->last = service;
        return service;
    },
    {.name = "learningProgressServiceProvider"}};

const platform::Provider<std::shared_ptr<ParentalControlSyncService>> parentalControlSyncServiceProvider{
    [](platform::Ref &ref) {
        // Watched only for the rebuild; the value is not needed.
        ref.watch(loginTripleProvider);
        auto repository = ref.watch(wordBookRepositoryProvider);
        auto probe = ref.read(loginProbeProvider);
        auto service = std::make_shared<ParentalControlSyncService>(std::move(repository),
                                                                    [probe] { return probe->isLoggedIn(); });
        // A replaced service is marked disposed, so a late answer for the old login is not saved.
        ref.onDispose([service] { service->dispose(); });
        return service;
    },
    {.name = "parentalControlSyncServiceProvider"}};

} // namespace movra::features::wordbook
