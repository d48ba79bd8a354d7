#pragma once

#include "features/wordbook/word_kit/presentation/widgets/guide/guide_steps.h"

#include <functional>

namespace movra::features::wordbook {

// The done flag of one guide kind, kept for the application's life: read
// from the preferences when first asked, set by complete(). UI thread only.
class FirstUseGuideController
{
public:
    struct FlagStore
    {
        std::function<bool()> read;
        std::function<bool()> write; // false when the flag was not stored
    };

    static FirstUseGuideController &of(FirstUseGuideKind kind);

    bool done();
    // Marks the guide done at once; true when the flag was stored (or was
    // already done), false when storing failed (done stays true for this run).
    bool complete();

    // Tests: forgets the flags read and uses `store` for every kind (an
    // empty store: the preferences again).
    static void resetForTests(std::function<FlagStore(FirstUseGuideKind)> store = {});

private:
    explicit FirstUseGuideController(FirstUseGuideKind kind);
    FlagStore store() const;

    FirstUseGuideKind kind_;
    bool read_ = false;
    bool done_ = false;
};

} // namespace movra::features::wordbook
