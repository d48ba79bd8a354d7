/*
 * Builds small trees of playback scopes with task tokens tracked on them and checks how
 * cancelling, deactivating and disposing travel from a parent to its children. The tests act on
 * one scope, then read token end reasons, tracked counts, epochs and listener counts. No clock or
 * player takes part, so each effect must be in place when the call returns.
 */
#include "vanto_audio/src/audio/audio_playback_scope.h"

#include <gtest/gtest.h>

namespace movra::vanto_audio {
namespace {

TEST(AudioPlaybackScopeTest, CancellingAParentCascadesToEveryDescendant)
{
    auto root = AudioPlaybackScope::create();
    auto page = AudioPlaybackScope::create(root);
    auto tab = AudioPlaybackScope::create(page);
    auto pageTask = AudioTaskToken::create();
    auto tabTask = AudioTaskToken::create();
    page->track(pageTask);
    tab->track(tabTask);
    int tabNotified = 0;
    tab->addListener([&] { ++tabNotified; });

    root->cancelTasks();

    EXPECT_EQ(pageTask->endReason(), AudioTaskEnd::inactive);
    EXPECT_EQ(tabTask->endReason(), AudioTaskEnd::inactive);
    EXPECT_EQ(root->epoch(), 1);
    EXPECT_EQ(page->epoch(), 1);
    EXPECT_EQ(tab->epoch(), 1);
    EXPECT_EQ(tabNotified, 1);
    EXPECT_TRUE(tab->canPlay()); // cancelling is not deactivating
    EXPECT_EQ(tab->trackedCount(), 0);
}

TEST(AudioPlaybackScopeTest, DeactivatingRaisesTheEpochOnceAndReactivatingOnlyNotifies)
{
    auto parent = AudioPlaybackScope::create();
    auto child = AudioPlaybackScope::create(parent);
    auto task = AudioTaskToken::create();
    child->track(task);
    int notified = 0;
    child->addListener([&] { ++notified; });

    parent->setActive(false);
    EXPECT_FALSE(child->canPlay());
    EXPECT_EQ(task->endReason(), AudioTaskEnd::inactive);
    parent->setActive(false); // unchanged: nothing
    parent->setActive(true);

    // Three calls make two changes: going inactive takes the epoch from 0 to 1 and notifies, the
    // repeat does neither, and going active notifies without touching the epoch.
    EXPECT_EQ(parent->epoch(), 1);
    EXPECT_EQ(child->epoch(), 1);
    EXPECT_EQ(notified, 2);
    EXPECT_TRUE(child->canPlay());
    EXPECT_EQ(task->endReason(), AudioTaskEnd::inactive); // stays ended
}

TEST(AudioPlaybackScopeTest, TrackCases)
{
    auto inactive = AudioPlaybackScope::create(nullptr, false);
    auto token = AudioTaskToken::create();
    // An inactive scope ends the token on arrival and does not hold it.
    inactive->track(token);
    EXPECT_EQ(token->endReason(), AudioTaskEnd::inactive);
    EXPECT_EQ(inactive->trackedCount(), 0);

    auto active = AudioPlaybackScope::create();
    auto ended = AudioTaskToken::create();
    ended->end(AudioTaskEnd::completed);
    active->track(ended);
    EXPECT_EQ(active->trackedCount(), 0);

    auto live = AudioTaskToken::create();
    active->track(live);
    // Tracking the same token twice keeps one entry, and ending the token takes it off the scope
    // without any call on the scope.
    active->track(live);
    EXPECT_EQ(active->trackedCount(), 1);
    live->end(AudioTaskEnd::completed);
    EXPECT_EQ(active->trackedCount(), 0);
}

TEST(AudioPlaybackScopeTest, DisposedScopeCannotPlayAndNotifiesNoMore)
{
    auto parent = AudioPlaybackScope::create();
    auto scope = AudioPlaybackScope::create(parent);
    auto task = AudioTaskToken::create();
    scope->track(task);
    int notified = 0;
    scope->addListener([&] { ++notified; });

    scope->dispose();
    EXPECT_EQ(task->endReason(), AudioTaskEnd::disposed);
    EXPECT_FALSE(scope->canPlay());
    // The count is read after dispose, so the test leaves open whether dispose itself notifies and
    // only requires silence from here on.
    const int afterDispose = notified;
    parent->cancelTasks();
    scope->setActive(false);
    scope->cancelTasks();
    EXPECT_EQ(notified, afterDispose);
    EXPECT_EQ(parent->epoch(), 1);
}

} // namespace
} // namespace movra::vanto_audio
