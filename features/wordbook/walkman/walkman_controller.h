#pragma once

// The walkman page's state: the playlist of its word source, the stored
// settings and the accent, which it follows while the list is shown.
// Every build reports the daily coin task without waiting for it. One
// instance per parameter record, disposed when no page watches it.

#include "features/wordbook/walkman/walkman_loader.h"
#include "features/wordbook/walkman/walkman_state.h"

#include "platform/state/provider.h"
#include "router/wordbook_params.h"

#include <qcoro/qcorotask.h>

namespace movra::features::wordbook::walkman {

class WalkmanController : public platform::AsyncNotifier<WalkmanState>
{
public:
    explicit WalkmanController(router::WalkmanParams params);

    QCoro::Task<WalkmanState> build() override;

    // Loading again, the previous data or error kept meanwhile; a build
    // still waiting is set aside, so the refresh's result stands.
    QCoro::Task<void> refresh();
    // Only while the list is shown; otherwise nothing changes and nothing
    // is stored.
    void setOption(const WalkmanOption &option);
    void setEyesShow(bool eyesShow);

    const router::WalkmanParams &params() const { return params_; }

private:
    const WalkmanState *shownValue() const;

    router::WalkmanParams params_;
};

} // namespace movra::features::wordbook::walkman

template<>
struct std::hash<movra::router::WalkmanParams>
{
    std::size_t operator()(const movra::router::WalkmanParams &params) const noexcept;
};

namespace movra::features::wordbook::walkman {

inline const platform::AsyncNotifierProviderFamily<WalkmanController, router::WalkmanParams>
    walkmanControllerProvider{{.autoDispose = true, .name = "walkmanControllerProvider"}};

} // namespace movra::features::wordbook::walkman
