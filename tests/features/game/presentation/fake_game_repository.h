/*
 * Answers game requests from memory so that controllers and pages can be tested without a client.
 * An overridden operation logs its call, takes the next step from its own queue during the call
 * itself, and hands that step to a coroutine that waits, then fails or returns. Since steps are
 * assigned in call order while delays decide when they finish, a test can make a later request
 * answer first. Delays pass only when the test advances the fake clock, which the scope installs
 * for its lifetime. Tasks left running report through a shared state that the test polls.
 */
#pragma once

// A GameRepository whose answers the test scripts: per operation a queue
// of steps (a value or a failure, after a delay on the process clock, so a
// FakeClock orders the answers), else the default value at once; every call
// is logged with its arguments. Beside it the scope the lobby's tests stand
// in and a helper that starts a task and leaves it running.

#include "features/game/data/repositories/game_repository.h"

#include "core/network/response_error.h"
#include "platform/async/async.h"
#include "platform/async/clock.h"
#include "platform/state/container.h"
#include "tests/support/await_task.h"
#include "tests/support/switchable_auth.h"

#include <deque>
#include <exception>
#include <optional>
#include <vector>

namespace movra::features::game::test {

// One scripted answer. An error wins over a value, and a step with neither takes the operation's
// default value, so a test can script a delay alone.
template<class T>
struct FakeGameStep
{
    std::optional<T> value;
    std::exception_ptr error;
    int delayMs = 0;
};

// Plays one step. The step is taken by value because the coroutine frame must own it across the
// wait. Without an error the value must be set, which nextFakeGameStep ensures.
template<class T>
QCoro::Task<T> fakeGameAnswer(FakeGameStep<T> step)
{
    // With no delay the coroutine doesn't suspend, so the answer is ready when the call returns.
    if (step.delayMs > 0) {
        auto waiting = platform::sleep(platform::Millis(step.delayMs));
        co_await std::move(waiting);
    }
    // Thrown after the delay, so a failure can arrive late too. The task holds it and rethrows it
    // to whoever awaits.
    if (step.error)
        std::rethrow_exception(step.error);
    co_return std::move(*step.value);
}

// Removes and returns the front step, or builds one from the fallback when the queue is empty. The
// step holds a copy of the fallback, so changing the default later doesn't alter an answer already
// under way.
template<class T>
FakeGameStep<T> nextFakeGameStep(std::deque<FakeGameStep<T>> &queue, const T &fallback)
{
    if (queue.empty())
        return {fallback, nullptr, 0};
    FakeGameStep<T> step = std::move(queue.front());
    queue.pop_front();
    if (!step.error && !step.value)
        step.value = fallback;
    return step;
}

// A refusal in the form a server reply with code 500 would give; an empty message stands for a
// refusal without text.
inline std::exception_ptr fakeGameFailure(const char *message)
{
    return std::make_exception_ptr(core::ResponseError(core::ResponseBase{.code = 500, .msg = QString::fromUtf8(message)}));
}

// A level of a fixed user. autoId follows the grade, so grade 1 gives 901 and grade 2 gives 902,
// which tells their records apart.
inline SysDictionaryBean fakeGameLevel(qint64 grade, qint64 gold, qint64 rank = 2)
{
    SysDictionaryBean level;
    level.autoId = 900 + grade;
    level.grade = grade;
    level.goldCoin = gold;
    level.rank = rank;
    level.userId = 77;
    return level;
}

// A level step: that record after `delayMs`.
inline FakeGameStep<core::DataResponse<SysDictionaryBean>> fakeLevelStep(SysDictionaryBean level, int delayMs = 0)
{
    core::DataResponse<SysDictionaryBean> reply;
    reply.data = std::move(level);
    return {std::move(reply), nullptr, delayMs};
}

inline PkGradeResultBean fakeGameGrade(qint64 id, const char *name)
{
    PkGradeResultBean grade;
    grade.id = id;
    grade.name = QString::fromUtf8(name);
    return grade;
}

// The base gets no client, so a test must keep to the operations overridden here. Saving a record
// and the week and month ranks are not among them.
class FakeGameRepository : public GameRepository
{
public:
    FakeGameRepository() : GameRepository(nullptr) { reset(); }

    // The defaults: grade 1 with 120 gold, 3 games, three grades, a rules
    // text, an empty match, no props; no steps, no calls.
    void reset()
    {
        // The replies are emptied before the defaults are filled in, so a code, message or field
        // set by a test doesn't survive the reset.
        level = {};
        count = {};
        grades = {};
        rules = {};
        match = {};
        levelSteps.clear();
        countSteps.clear();
        gradeSteps.clear();
        ruleSteps.clear();
        matchSteps.clear();
        props = {};
        propsSteps.clear();
        useSteps.clear();
        matchCalls.clear();
        levelCalls.clear();
        useCalls.clear();
        propsCalls = 0;
        countCalls = gradeCalls = ruleCalls = 0;
        level.data = fakeGameLevel(1, 120);
        count.data.gameCount = 3;
        grades.data = {fakeGameGrade(1, "一年级"), fakeGameGrade(2, "二年级"), fakeGameGrade(3, "三年级")};
        rules.data.richText = QStringLiteral("<p>每天 <b>3</b> 场</p>");
    }

    // The arguments of one match request; the defaulted comparison lets a test check a whole call
    // at once.
    struct MatchCall
    {
        qint64 gameType, grade, rank, userId;
        bool operator==(const MatchCall &) const = default;
    };

    QCoro::Task<Data<UserPkRecordResultBean>> matchUserPk(qint64 gameType, qint64 grade, qint64 rank,
                                                          qint64 userId) override
    {
        matchCalls.push_back({gameType, grade, rank, userId});
        return fakeGameAnswer(nextFakeGameStep(matchSteps, match));
    }
    QCoro::Task<Data<SysDictionaryBean>> loadUserPkInfo(std::optional<qint64> grade) override
    {
        levelCalls.push_back(grade);
        // The default level takes on the grade asked for: an unscripted load of grade 2 returns
        // grade 2 with the 120 gold of the default. A scripted level is returned as it is,
        // whatever grade was asked.
        Data<SysDictionaryBean> fallback = level;
        if (grade)
            fallback.data.grade = grade;
        return fakeGameAnswer(nextFakeGameStep(levelSteps, fallback));
    }
    QCoro::Task<Data<PkCountResultBean>> getUserDayPk() override
    {
        ++countCalls;
        return fakeGameAnswer(nextFakeGameStep(countSteps, count));
    }
    QCoro::Task<List<PkGradeResultBean>> getPkGrade() override
    {
        ++gradeCalls;
        return fakeGameAnswer(nextFakeGameStep(gradeSteps, grades));
    }
    QCoro::Task<Data<UserPkPropsBean>> loadUserPkProps() override
    {
        ++propsCalls;
        return fakeGameAnswer(nextFakeGameStep(propsSteps, props));
    }
    QCoro::Task<core::ResponseBase> usePkProps(qint64 goodsId) override
    {
        useCalls.push_back(goodsId);
        // Without a step the use of a prop is accepted.
        return fakeGameAnswer(nextFakeGameStep(useSteps, core::ResponseBase{.code = 200}));
    }
    QCoro::Task<Data<DisclaimerDataBean>> getPkRules() override
    {
        ++ruleCalls;
        return fakeGameAnswer(nextFakeGameStep(ruleSteps, rules));
    }

    // Defaults are read at each call, so a test can change one between two loads to tell the
    // second answer from the first.
    Data<SysDictionaryBean> level;
    Data<PkCountResultBean> count;
    List<PkGradeResultBean> grades;
    Data<DisclaimerDataBean> rules;
    Data<UserPkRecordResultBean> match;
    std::deque<FakeGameStep<Data<SysDictionaryBean>>> levelSteps;
    std::deque<FakeGameStep<Data<PkCountResultBean>>> countSteps;
    std::deque<FakeGameStep<List<PkGradeResultBean>>> gradeSteps;
    std::deque<FakeGameStep<Data<DisclaimerDataBean>>> ruleSteps;
    std::deque<FakeGameStep<Data<UserPkRecordResultBean>>> matchSteps;
    Data<UserPkPropsBean> props;
    std::deque<FakeGameStep<Data<UserPkPropsBean>>> propsSteps;
    std::deque<FakeGameStep<core::ResponseBase>> useSteps;
    std::vector<qint64> useCalls;
    int propsCalls = 0;

    std::vector<MatchCall> matchCalls;
    // An empty entry records a load that named no grade.
    std::vector<std::optional<qint64>> levelCalls;
    int countCalls = 0;
    int gradeCalls = 0;
    int ruleCalls = 0;
};

// A container over a FakeGameRepository, signed in to "sd-1", with a
// fake clock as the process clock.
struct FakeGameScope
{
    FakeGameScope() { movra::test::switchableAuthOf(container).become(QStringLiteral("sd-1")); }

    // Declaration order matters: the clock must exist before it is installed and outlive its use,
    // and the container is destroyed first, while clock and repository are still there.
    platform::FakeClock clock;
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<FakeGameRepository> repository = std::make_shared<FakeGameRepository>();
    // The pointer is converted to the base type that the provider holds; the test keeps its own
    // typed pointer to the same object for scripting.
    platform::Container container{{.overrides = {
        movra::test::switchableAuth(),
        gameRepositoryProvider.overrideWithValue(std::shared_ptr<GameRepository>(repository))}}};
};

// A task started and left running; `done` once it has ended, `error` its
// failure.
template<class T>
struct StartedGameTask
{
    std::shared_ptr<movra::test::detail::AwaitState<T>> state;
    bool done() const { return state->done; }
    std::exception_ptr error() const { return state->error; }
};

// Starts the task without waiting for it. The running task and the returned handle share the
// state, so it stays valid whichever of them goes first. The caller must let the event loop run,
// and advance the clock for delayed steps, before done() can turn true.
template<class T>
StartedGameTask<T> startGameTask(QCoro::Task<T> task)
{
    auto state = std::make_shared<movra::test::detail::AwaitState<T>>();
    movra::test::detail::settle<T>(std::move(task), state);
    return {state};
}

} // namespace movra::features::game::test
