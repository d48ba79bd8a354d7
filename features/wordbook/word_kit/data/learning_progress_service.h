#pragma once

// The one reporter of study progress. Study screens record word ids; the
// service keeps them in insertion-ordered sets, one per progress key, and
// sends each set to its endpoint when a caller flushes (or at once when a
// recording asks for it). A set stays pending until its send is accepted;
// ids recorded while a send is in flight wait for the next one. A flush
// that finds a key's send already in flight shares it, and sends the key
// itself once more when that earlier send fails.
//
// An instance belongs to the account it was made for: before any request
// it checks that the login is still that account and otherwise refuses
// (the send fails, the ids stay), so an instance held past an account
// switch never posts one pupil's progress under another's login.

#include "platform/async/shared_future.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace movra::features::wordbook {

class WordBookRepository;

enum class ProgressAction { learned, reviewed, planReviewed, planId, wrong };

// "_ProgressAction." and the action's name.
QString progressActionText(ProgressAction action);

struct ReviewScope
{
    qint64 bookId = 0;
    bool isPlan = false;
    qint64 studyDay = 0;

    bool operator==(const ReviewScope &) const = default;
};

struct ProgressKey
{
    ProgressAction action = ProgressAction::learned;
    qint64 bookId = 0;
    qint64 bookType = 0;
    std::optional<ReviewScope> reviewScope;
    qint64 studyDay = 0;

    bool operator==(const ProgressKey &) const = default;
};

class LearningProgressService : public std::enable_shared_from_this<LearningProgressService>
{
public:
    // The account the login names now (none while logged out).
    using AccountProbe = std::function<std::optional<QString>()>;

    // `account` is the login the instance is made for; none refuses every
    // send.
    LearningProgressService(std::shared_ptr<WordBookRepository> repository, std::optional<QString> account,
                            AccountProbe currentAccount);

    const std::optional<QString> &account() const { return account_; }

    void recordLearned(qint64 wordId);
    void recordPlanLearned(qint64 wordId, qint64 bookId, qint64 bookType);
    void recordReview(qint64 wordId, ReviewScope scope, std::optional<qint64> requestStudyDay = std::nullopt,
                      bool sendNow = false);
    void recordPlanReview(qint64 wordId, qint64 bookType, ReviewScope scope, bool sendNow = false);
    void recordWrong(qint64 wordId, std::optional<ReviewScope> scope = std::nullopt);

    // Sends every pending key, in passes until nothing is pending: true then,
    // false as soon as a pass had a failure (the failed keys stay pending).
    QCoro::Task<bool> flush();
    // The same for the keys recorded under `scope`.
    QCoro::Task<bool> flushReview(ReviewScope scope);

    // Moves the pending ids of `previous` into this instance (a replacement
    // for the same account after a token change), after any of its own. Ids
    // whose send is still in flight stay with that send; they come over
    // only when it fails.
    void takeOver(LearningProgressService &previous);

    // The pending keys with their ids, in recording order (tests, debugging).
    using PendingSet = std::pair<ProgressKey, std::vector<qint64>>;
    const std::vector<PendingSet> &pending() const { return pending_; }

private:
    struct InFlight
    {
        ProgressKey key;
        quint64 serial = 0;
        std::vector<qint64> ids;
        platform::SharedFuture<bool> send;
    };

    void record(const ProgressKey &key, qint64 wordId);
    platform::SharedFuture<bool> send(const ProgressKey &key);
    static QCoro::Task<bool> sendAndSettle(std::shared_ptr<LearningProgressService> self, ProgressKey key,
                                           std::vector<qint64> ids, quint64 serial);
    QCoro::Task<bool> submit(const ProgressKey &key, std::vector<qint64> ids);
    QCoro::Task<bool> flushWhere(std::function<bool(const ProgressKey &)> test);
    bool isInFlight(const ProgressKey &key) const;
    bool isInFlight(const ProgressKey &key, qint64 wordId) const;
    // After a failed send of a service that was taken over: its ids of that
    // key move to the newest successor.
    void handOverAfterFailure(const ProgressKey &key);
    bool loginStillMine() const;

    std::vector<qint64> *idsOf(const ProgressKey &key);

    std::shared_ptr<WordBookRepository> repository_;
    std::optional<QString> account_;
    AccountProbe currentAccount_;
    std::vector<PendingSet> pending_;
    std::vector<InFlight> inFlight_;
    std::weak_ptr<LearningProgressService> successor_;
    quint64 lastSerial_ = 0;
};

} // namespace movra::features::wordbook
