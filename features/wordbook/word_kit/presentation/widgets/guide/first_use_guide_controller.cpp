/*
 * Remembers for each guide kind whether the guide is done, with one controller per kind, made on
 * first use and held in a static map. done() asks the store once and caches the answer; complete()
 * sets the cache first and then writes. Both go through store(), which prefers the test override
 * to the kind's preference functions.
 */
#include "features/wordbook/word_kit/presentation/widgets/guide/first_use_guide_controller.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"

#include <map>
#include <memory>

namespace movra::features::wordbook {

namespace {

std::function<FirstUseGuideController::FlagStore(FirstUseGuideKind)> &guideFlagStoreOverride()
{
    static std::function<FirstUseGuideController::FlagStore(FirstUseGuideKind)> store;
    return store;
}

std::map<FirstUseGuideKind, std::unique_ptr<FirstUseGuideController>> &guideControllers()
{
    static std::map<FirstUseGuideKind, std::unique_ptr<FirstUseGuideController>> controllers;
    return controllers;
}

} // namespace

FirstUseGuideController::FirstUseGuideController(FirstUseGuideKind kind)
    : kind_(kind)
{
}

FirstUseGuideController &FirstUseGuideController::of(FirstUseGuideKind kind)
{
    auto &slot = guideControllers()[kind];
    if (!slot)
        slot.reset(new FirstUseGuideController(kind));
    return *slot;
}

FirstUseGuideController::FlagStore FirstUseGuideController::store() const
{
    if (guideFlagStoreOverride())
        return guideFlagStoreOverride()(kind_);
    if (kind_ == FirstUseGuideKind::home)
        return {&WordbookStudyStorage::homeGuideCompleted, &WordbookStudyStorage::markHomeGuideCompleted};
    return {&WordbookStudyStorage::learningGuideCompleted, &WordbookStudyStorage::markLearningGuideCompleted};
}

bool FirstUseGuideController::done()
{
    if (!read_) {
        // Set before the read, so a read that throws is not repeated; later calls then return
        // false from the cache.
        read_ = true;
        done_ = store().read();
    }
    return done_;
}

bool FirstUseGuideController::complete()
{
    if (done())
        return true;
    done_ = true;
    // A write that throws counts as not stored, the same as one returning false.
    try {
        return store().write();
    } catch (...) {
        return false;
    }
}

void FirstUseGuideController::resetForTests(std::function<FlagStore(FirstUseGuideKind)> store)
{
    // Destroys the controllers, so a reference taken from of() earlier must not be used
    // afterwards.
    guideControllers().clear();
    guideFlagStoreOverride() = std::move(store);
}

} // namespace movra::features::wordbook
