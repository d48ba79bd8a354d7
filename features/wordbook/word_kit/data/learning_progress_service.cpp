/*
 * Collects word ids per progress key in pending_ and posts them as batches. A recording only adds
 * to pending_; send() copies a key's ids into an in-flight entry and starts the request, and
 * settling it removes exactly those ids on success or leaves them for a later try. Flushes run
 * passes of such sends until no matching key is left. When a service is replaced, its idle ids
 * move to the successor at once and the ids on the wire follow only if their send fails. Instances
 * must be owned by a shared_ptr, since running sends and flushes hold one.
 */
#include "features/wordbook/word_kit/data/learning_progress_service.h"

#include "features/wordbook/data/repositories/word_book_repository.h"

#include "core/logger/app_log.h"
#include "core/logger/error_description.h"

#include <algorithm>

namespace movra::features::wordbook {

namespace {

// A task that is already finished, for answers known without a request.
QCoro::Task<bool> progressSettledWith(bool value)
{
    co_return value;
}

} // namespace

QString progressActionText(ProgressAction action)
{
    switch (action) {
    case ProgressAction::learned:
        return QStringLiteral("_ProgressAction.learned");
    case ProgressAction::reviewed:
        return QStringLiteral("_ProgressAction.reviewed");
    case ProgressAction::planReviewed:
        return QStringLiteral("_ProgressAction.planReviewed");
    case ProgressAction::planId:
        return QStringLiteral("_ProgressAction.planId");
    case ProgressAction::wrong:
        return QStringLiteral("_ProgressAction.wrong");
    }
    return QStringLiteral("_ProgressAction.unknown");
}

LearningProgressService::LearningProgressService(std::shared_ptr<WordBookRepository> repository,
                                                 std::optional<QString> account, AccountProbe currentAccount)
    : repository_(std::move(repository)), account_(std::move(account)), currentAccount_(std::move(currentAccount))
{}

void LearningProgressService::recordLearned(qint64 wordId)
{
    record({.action = ProgressAction::learned}, wordId);
}

void LearningProgressService::recordPlanLearned(qint64 wordId, qint64 bookId, qint64 bookType)
{
    // If neither key is pending yet, planId lands ahead of learned in pending_, and a flush starts
    // its request first.
    record({.action = ProgressAction::planId, .bookId = bookId, .bookType = bookType}, wordId);
    record({.action = ProgressAction::learned}, wordId);
}

void LearningProgressService::recordReview(qint64 wordId, ReviewScope scope, std::optional<qint64> requestStudyDay,
                                           bool sendNow)
{
    // The day is part of the key, so word 5 recorded for day 3 and again for day 4 makes two sets
    // and two requests. 0 stands for no day, and submit() turns it back into an empty optional.
    const ProgressKey key{.action = ProgressAction::reviewed,
                          .reviewScope = scope,
                          .studyDay = requestStudyDay.value_or(0)};
    record(key, wordId);
    // record() ignores ids of 0 or less; without the same test here, such a call would still send
    // the key's other ids.
    if (sendNow && wordId > 0)
        send(key);
}

void LearningProgressService::recordPlanReview(qint64 wordId, qint64 bookType, ReviewScope scope, bool sendNow)
{
    // Book and day are copied out of the scope because submit() reads the key's own fields; the
    // scope itself is what flushReview() matches on.
    const ProgressKey key{.action = ProgressAction::planReviewed,
                          .bookId = scope.bookId,
                          .bookType = bookType,
                          .reviewScope = scope,
                          .studyDay = scope.studyDay};
    record(key, wordId);
    if (sendNow && wordId > 0)
        send(key);
}

void LearningProgressService::recordWrong(qint64 wordId, std::optional<ReviewScope> scope)
{
    // The scope is not posted with wrong words. It only separates the sets, so that flushReview()
    // can pick out those of one review.
    record({.action = ProgressAction::wrong, .reviewScope = scope}, wordId);
}

QCoro::Task<bool> LearningProgressService::flush()
{
    return flushWhere([](const ProgressKey &) { return true; });
}

QCoro::Task<bool> LearningProgressService::flushReview(ReviewScope scope)
{
    return flushWhere([scope](const ProgressKey &key) { return key.reviewScope == scope; });
}

void LearningProgressService::takeOver(LearningProgressService &previous)
{
    for (auto &[key, ids] : previous.pending_) {
        // With 7, 8 and 9 pending and 7 and 8 on the wire, 9 is recorded here and 7 and 8 stay
        // behind. Moving them as well would let this service post them a second time while the
        // first request may still succeed.
        for (const qint64 id : ids) {
            if (!previous.isInFlight(key, id))
                record(key, id);
        }
        std::erase_if(ids, [&, &key = key](qint64 id) { return !previous.isInFlight(key, id); });
    }
    std::erase_if(previous.pending_, [](const PendingSet &set) { return set.second.empty(); });
    // Set so that a send still running in `previous` can find its heir when it fails. Held weakly,
    // so the old service does not keep the new one alive.
    previous.successor_ = weak_from_this();
}

void LearningProgressService::handOverAfterFailure(const ProgressKey &key)
{
    std::shared_ptr<LearningProgressService> heir = successor_.lock();
    if (!heir)
        return;
    // After two replacements the chain is A to B to C; a send failing in A hands its ids straight
    // to C, the newest one.
    while (auto next = heir->successor_.lock())
        heir = std::move(next);
    auto found = std::find_if(pending_.begin(), pending_.end(), [&](const PendingSet &set) { return set.first == key; });
    if (found == pending_.end())
        return;
    // Moved out first, because erasing the entry destroys its vector. record() then drops ids the
    // heir already has.
    const std::vector<qint64> ids = std::move(found->second);
    pending_.erase(found);
    for (const qint64 id : ids)
        heir->record(key, id);
}

// The pointer leads into pending_ and is good only until that vector changes, so look it up again
// after an await.
std::vector<qint64> *LearningProgressService::idsOf(const ProgressKey &key)
{
    auto found = std::find_if(pending_.begin(), pending_.end(), [&](const PendingSet &set) { return set.first == key; });
    return found == pending_.end() ? nullptr : &found->second;
}

// Keys and ids are searched linearly to keep recording order. A repeated id is kept once: 4, 9, 4
// gives 4, 9.
void LearningProgressService::record(const ProgressKey &key, qint64 wordId)
{
    if (wordId <= 0)
        return;
    std::vector<qint64> *ids = idsOf(key);
    if (!ids) {
        pending_.push_back({key, {}});
        ids = &pending_.back().second;
    }
    if (std::find(ids->begin(), ids->end(), wordId) == ids->end())
        ids->push_back(wordId);
}

// An instance made without an account, or without a probe, refuses every send. While logged out
// the probe gives an empty optional, which never equals a stored account.
bool LearningProgressService::loginStillMine() const
{
    return account_.has_value() && currentAccount_ && currentAccount_() == account_;
}

platform::SharedFuture<bool> LearningProgressService::send(const ProgressKey &key)
{
    auto running = std::find_if(inFlight_.begin(), inFlight_.end(), [&](const InFlight &f) { return f.key == key; });
    // One request per key at a time. Ids recorded since that request began are not in it, so its
    // success does not cover them.
    if (running != inFlight_.end())
        return running->send;

    const std::vector<qint64> *ids = idsOf(key);
    // Nothing to send counts as success, so that it cannot make a flush fail.
    if (!ids || ids->empty())
        return platform::SharedFuture<bool>(progressSettledWith(true));
    if (!loginStillMine()) {
        core::AppLog::debug(QStringLiteral("学习进度上报已拒绝 (") + progressActionText(key.action)
                            + QStringLiteral("): 当前登录已不是记录时的账户"));
        return platform::SharedFuture<bool>(progressSettledWith(false));
    }

    // Listed before it starts: a send that completes at once removes its
    // entry again, and the future is only filled in while it is still there.
    const quint64 serial = ++lastSerial_;
    // The ids are copied here and again for the coroutine, because pending_ can change while the
    // request runs. The serial finds this very entry later, even if another send of the same key
    // has taken its place.
    inFlight_.push_back({key, serial, *ids, {}});
    platform::SharedFuture<bool> started(sendAndSettle(shared_from_this(), key, *ids, serial));
    auto entry = std::find_if(inFlight_.begin(), inFlight_.end(), [&](const InFlight &f) { return f.serial == serial; });
    if (entry != inFlight_.end())
        entry->send = started;
    return started;
}

// Static with everything passed by value: the coroutine frame then owns the key and ids, and its
// share of the service keeps it alive until the answer, even when its provider has let go of it.
QCoro::Task<bool> LearningProgressService::sendAndSettle(std::shared_ptr<LearningProgressService> self,
                                                         ProgressKey key, std::vector<qint64> ids, quint64 serial)
{
    auto submitting = self->submit(key, ids);
    const bool accepted = co_await std::move(submitting);
    if (accepted) {
        // Looked up afresh after the await. Only the ids that were sent go: with 7 and 8 sent and
        // 9 recorded meanwhile, 9 stays pending.
        auto found = std::find_if(self->pending_.begin(), self->pending_.end(),
                                  [&](const PendingSet &set) { return set.first == key; });
        if (found != self->pending_.end()) {
            std::erase_if(found->second, [&](qint64 id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
            if (found->second.empty())
                self->pending_.erase(found);
        }
    }
    // Removed before the result reaches the waiters; otherwise a flush resuming on it could join
    // this finished send instead of starting a new one.
    std::erase_if(self->inFlight_, [serial](const InFlight &f) { return f.serial == serial; });
    if (!accepted)
        self->handOverAfterFailure(key);
    co_return accepted;
}

// Any exception becomes false here, so sendAndSettle() always gets to its cleanup. `key` is a
// reference into the caller's frame, which outlives this task because the caller awaits it.
QCoro::Task<bool> LearningProgressService::submit(const ProgressKey &key, std::vector<qint64> ids)
{
    const ProgressAction action = key.action;
    try {
        // Each call is made first and awaited on its own (arguments with
        // destructors inside a co_await expression trip GCC 12).
        QCoro::Task<core::ResponseBase> sent = [&] {
            switch (action) {
            case ProgressAction::reviewed:
                return repository_->addReviewedWord(std::move(ids), key.studyDay != 0 ? std::optional(key.studyDay)
                                                                                      : std::nullopt);
            case ProgressAction::planReviewed:
                return repository_->addPlanReviewedWord(key.bookId, key.bookType, key.studyDay, std::move(ids));
            case ProgressAction::planId:
                return repository_->addBookPlanIdList(key.bookId, key.bookType, std::move(ids));
            case ProgressAction::wrong:
                return repository_->addUserWrongWord(std::move(ids));
            // Leaves the switch for the return below it, which gives the lambda a result on every
            // path.
            case ProgressAction::learned:
                break;
            }
            return repository_->addLearnWord(std::move(ids));
        }();
        co_await std::move(sent);
    } catch (...) {
        const auto error = std::current_exception();
        // No stack trace is kept with a C++ exception; the error's type stands in.
        core::AppLog::debug(QStringLiteral("学习进度上报失败 (") + progressActionText(action) + QStringLiteral("): ")
                            + core::errorText(error) + u'\n' + core::errorTypeName(error));
        co_return false;
    }
    co_return true;
}

bool LearningProgressService::isInFlight(const ProgressKey &key) const
{
    return std::any_of(inFlight_.begin(), inFlight_.end(), [&](const InFlight &f) { return f.key == key; });
}

// Looks at the ids the send took with it, so a word recorded under the same key after the start is
// not in flight.
bool LearningProgressService::isInFlight(const ProgressKey &key, qint64 wordId) const
{
    return std::any_of(inFlight_.begin(), inFlight_.end(), [&](const InFlight &f) {
        return f.key == key && std::find(f.ids.begin(), f.ids.end(), wordId) != f.ids.end();
    });
}

QCoro::Task<bool> LearningProgressService::flushWhere(std::function<bool(const ProgressKey &)> test)
{
    // Keeps the service alive across the awaits, whoever else drops it.
    auto self = shared_from_this();
    // A send this flush only joined (an earlier flush started it) may fail
    // before this flush asked for anything: such a key is sent once more.
    std::vector<ProgressKey> joinedFailures;
    for (;;) {
        // The keys are copied first because a send that completes at once may erase its entry from
        // pending_, which would break a loop running over it.
        std::vector<ProgressKey> keys;
        for (const auto &[key, ids] : pending_) {
            if (test(key))
                keys.push_back(key);
        }
        if (keys.empty())
            co_return true;
        std::vector<std::pair<ProgressKey, bool>> joined;
        std::vector<platform::SharedFuture<bool>> sends;
        joined.reserve(keys.size());
        sends.reserve(keys.size());
        for (const ProgressKey &key : keys) {
            // Asked before send(), after which the key would look in flight even when this flush
            // started it.
            joined.emplace_back(key, isInFlight(key));
            sends.push_back(send(key));
        }
        bool allAccepted = true;
        // All sends of the pass were started above and run side by side. Each is awaited even
        // after a failure, so none of them is still running when the flush returns.
        for (std::size_t i = 0; i < sends.size(); ++i) {
            if (co_await sends[i].get())
                continue;
            const auto &[key, wasJoined] = joined[i];
            // A joined send that fails is forgiven once per key: the loop goes round and the key
            // is tried again. A second failure, or one of a send this flush started, ends it with
            // false.
            if (wasJoined && std::find(joinedFailures.begin(), joinedFailures.end(), key) == joinedFailures.end())
                joinedFailures.push_back(key);
            else
                allAccepted = false;
        }
        // Otherwise another pass picks up ids recorded while these sends were running.
        if (!allAccepted)
            co_return false;
    }
}

} // namespace movra::features::wordbook
