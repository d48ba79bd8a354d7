/*
 * Checks the two flows that ask before a word is marked as mastered or removed. The clock is fixed
 * and the dialogs are replaced by coroutines with a set answer, so each case runs to its end
 * inside await(). The flows' effects are read from three places: how often the dialog was asked,
 * which actions ran, and the confirmation time in storage. Cases in one test share the fixture, so
 * the loops clear what the previous case left behind.
 */
#include "features/wordbook/word_kit/data/master_confirm_store.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/master_toggle.h"
#include "features/wordbook/word_kit/presentation/widgets/word_list/remove_word_confirm.h"

#include "features/wordbook/data/stores/wordbook_study_storage.h"
#include "tests/features/wordbook/word_kit/presentation/widgets/word_list/word_list_storage_fixture.h"
#include "tests/support/await_task.h"

#include "platform/async/clock.h"

#include <QString>

namespace movra::features::wordbook {
namespace {

constexpr qint64 kNowMs = 1'700'000'000'000;
// The confirmation time is stored in seconds while the clock is set in milliseconds, hence the
// division.
constexpr qint64 kNow = kNowMs / 1000;
constexpr qint64 kDay = 86'400;

class MasterConfirmTest : public test::WordListStorageTest
{
protected:
    // A dialog that answers `answer` and counts how often it was asked.
    MasterConfirmAsk answering(std::optional<bool> answer)
    {
        return [this, answer]() -> QCoro::Task<std::optional<bool>> {
            ++asked;
            co_return answer;
        };
    }
    // The name is noted only when the flow calls the action, so an empty list proves that nothing
    // ran.
    WordListAction recording(QString name)
    {
        return [this, name]() -> QCoro::Task<void> {
            ran << name;
            co_return;
        };
    }
    void toggle(bool marking, std::optional<bool> answer)
    {
        movra::test::await(handleMasterToggle(&context, marking, recording(QStringLiteral("master")),
                                              *MasterConfirmStore::instance(), answering(answer)));
    }
    std::optional<qint64> stored() const { return WordbookStudyStorage::masterConfirmPretime(); }

    platform::FakeClock clock{kNowMs};
    // Declared after the clock it refers to, so it is destroyed first.
    platform::ScopedClock useClock{clock};
    QObject context;
    int asked = 0;
    QStringList ran;
};

// The time counts only while its age is at least 0 and below 15 * 86400 = 1296000 seconds. An age
// of 1295999 is inside and 1296000 is outside. A time even one second ahead is outside too, so a
// clock once set wrong can't silence the question.
TEST_F(MasterConfirmTest, TheWindowIsFifteenDaysFromATickedConfirmation)
{
    const struct
    {
        const char *name;
        std::optional<qint64> stored;
        bool within;
    } cases[] = {
        {"never confirmed", std::nullopt, false},
        {"just now", kNow, true},
        {"one second short of 15 days", kNow - 15 * kDay + 1, true},
        {"exactly 15 days asks again", kNow - 15 * kDay, false},
        {"longer ago", kNow - 40 * kDay, false},
        {"a second in the future (clock set wrong)", kNow + 1, false},
        {"a year in the future", kNow + 365 * kDay, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removed for every case, so that "never confirmed" doesn't see the time stored by another
        // one.
        core::AppStorage::remove(QString::fromLatin1(WordbookStudyStorage::kMasterConfirmPretime));
        if (c.stored) {
            ASSERT_TRUE(WordbookStudyStorage::setMasterConfirmPretime(*c.stored));
        }
        EXPECT_EQ(MasterConfirmStore::instance()->isWithin15Days(), c.within);
    }
}

TEST_F(MasterConfirmTest, MarkingAsksUnlessInsideTheWindowAndOnlyATickedConfirmationStartsIt)
{
    const struct
    {
        const char *name;
        bool marking;
        std::optional<qint64> storedBefore;
        std::optional<bool> answer;
        int asked;
        bool ran;
        // Becomes kNow only after a ticked answer. Inside the window the old time stays, so
        // marking again doesn't extend the 15 days, and an unticked answer leaves even a future
        // time as it was.
        std::optional<qint64> storedAfter;
    } cases[] = {
        {"first marking confirmed without the tick", true, std::nullopt, false, 1, true, std::nullopt},
        {"first marking confirmed with the tick", true, std::nullopt, true, 1, true, kNow},
        {"cancelled or dismissed", true, std::nullopt, std::nullopt, 1, false, std::nullopt},
        {"inside the window runs at once", true, kNow - kDay, std::nullopt, 0, true, kNow - kDay},
        {"at the boundary asks again", true, kNow - 15 * kDay, true, 1, true, kNow},
        {"a future time asks again", true, kNow + kDay, false, 1, true, kNow + kDay},
        {"un-marking never asks", false, std::nullopt, std::nullopt, 0, true, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        asked = 0;
        ran.clear();
        core::AppStorage::remove(QString::fromLatin1(WordbookStudyStorage::kMasterConfirmPretime));
        if (c.storedBefore) {
            ASSERT_TRUE(WordbookStudyStorage::setMasterConfirmPretime(*c.storedBefore));
        }
        toggle(c.marking, c.answer);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(ran, c.ran ? QStringList{"master"} : QStringList{});
        EXPECT_EQ(stored(), c.storedAfter);
    }
}

TEST_F(MasterConfirmTest, AFailedWriteOfTheTimeStillRunsTheConfirmedAction)
{
    // The refusal stays in place for both calls below, so the second one finds no stored time
    // either.
    store->refused.insert(QString::fromLatin1(WordbookStudyStorage::kMasterConfirmPretime));
    toggle(true, true);
    EXPECT_EQ(ran, QStringList{"master"});
    EXPECT_EQ(stored(), std::nullopt);
    // Nothing was stored, so the next marking asks again.
    toggle(true, true);
    EXPECT_EQ(asked, 2);
}

// The context is destroyed while the dialog is open and the answer is still a ticked yes. The flow
// has to look at its guard again after the answer, before it stores the time or runs the action.
TEST_F(MasterConfirmTest, ContextGoneWhileAskingRunsNothing)
{
    auto gone = std::make_unique<QObject>();
    QPointer<QObject> guard(gone.get());
    auto ask = [&]() -> QCoro::Task<std::optional<bool>> {
        gone.reset();
        co_return true;
    };
    movra::test::await(handleMasterToggle(guard, true, recording(QStringLiteral("master")),
                                          *MasterConfirmStore::instance(), ask));
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(stored(), std::nullopt);
}

// This dialog answers with a plain bool, so cancelling and dismissing are the same false. When the
// page goes away during the question, even the cancel callback must not run.
TEST_F(MasterConfirmTest, TheDeleteFlowRunsConfirmOnlyForTrueAndNeitherOnceTheContextIsGone)
{
    const struct
    {
        const char *name;
        bool answer;
        bool dropContext;
        QStringList ran;
    } cases[] = {
        {"confirmed", true, false, {"confirm"}},
        {"cancelled or dismissed", false, false, {"cancel"}},
        {"confirmed after leaving the page", true, true, {}},
        {"cancelled after leaving the page", false, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        // A new page for each case, since the dialog may destroy it.
        auto page = std::make_unique<QObject>();
        QPointer<QObject> guard(page.get());
        RemoveWordAsk ask = [&]() -> QCoro::Task<bool> {
            if (c.dropContext)
                page.reset();
            co_return c.answer;
        };
        movra::test::await(showRemoveWordConfirmFlow(
            guard, [&] { ran << QStringLiteral("cancel"); }, recording(QStringLiteral("confirm")), ask));
        EXPECT_EQ(ran, c.ran);
    }
}

TEST_F(MasterConfirmTest, AFailingActionReachesTheCaller)
{
    WordListAction failing = []() -> QCoro::Task<void> {
        throw std::runtime_error("server said no");
        // Never reached, but it makes the lambda a coroutine: the exception is then kept in the
        // task and thrown where the task is awaited, not by the call itself.
        co_return;
    };
    // Un-marking skips the question, so the action's own exception is the only thing that can come
    // out.
    EXPECT_THROW(movra::test::await(handleMasterToggle(&context, false, failing, *MasterConfirmStore::instance(),
                                                       answering(true))),
                 std::runtime_error);
}

} // namespace
} // namespace movra::features::wordbook
