#pragma once

// Records a fake repository's calls (path and arguments) and answers each
// at once (success by default), with a refused envelope, or holds it until
// the test releases it. The textbook history and recognition tests share it.

#include "core/network/response_error.h"
#include "tests/platform/state/deferred.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace movra::features::wordbook::fake {

struct RecordedCall
{
    std::string path;
    std::vector<qint64> args;

    bool operator==(const RecordedCall &) const = default;
};

class ScriptedAnswers
{
public:
    enum class Answer { succeed, fail, hold };

    std::vector<RecordedCall> calls;
    std::map<std::string, std::deque<Answer>> answers;

    std::size_t count(const std::string &path) const
    {
        return static_cast<std::size_t>(
            std::count_if(calls.begin(), calls.end(), [&](const RecordedCall &c) { return c.path == path; }));
    }
    std::vector<RecordedCall> callsTo(const std::string &path) const
    {
        std::vector<RecordedCall> found;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                     [&](const RecordedCall &c) { return c.path == path; });
        return found;
    }
    std::size_t heldCount() const { return held_.size(); }
    // Answers the oldest held call.
    void release(bool succeed = true)
    {
        auto next = held_.front();
        held_.erase(held_.begin());
        next->resolve(succeed);
    }

    // Records the call and waits for its answer; a refusal throws ResponseError.
    QCoro::Task<void> answer(std::string path, std::vector<qint64> args = {})
    {
        Answer next = Answer::succeed;
        if (auto it = answers.find(path); it != answers.end() && !it->second.empty()) {
            next = it->second.front();
            it->second.pop_front();
        }
        calls.push_back({std::move(path), std::move(args)});
        bool succeed = next == Answer::succeed;
        if (next == Answer::hold) {
            auto waiting = std::make_shared<movra::test::Deferred<bool>>();
            held_.push_back(waiting);
            succeed = co_await waiting->wait();
        }
        if (!succeed) {
            core::ResponseBase envelope;
            envelope.code = 500;
            envelope.msg = QStringLiteral("服务器繁忙");
            throw core::ResponseError(envelope);
        }
    }

private:
    std::vector<std::shared_ptr<movra::test::Deferred<bool>>> held_;
};

} // namespace movra::features::wordbook::fake
