/*
 * Constructing the fake puts one handler per method name on the process-wide messenger. A handler
 * decodes the message, records the arguments, looks up the current script and turns its answer
 * into reply bytes, so a test may swap a script between two calls. Held replies wait in call order
 * until released. The handlers capture the object's address, so the fake must stay alive while
 * they are registered, and its destructor takes them off again.
 */
#pragma once

// A scriptable handwriting host on the process's byte messenger: each method
// answers with a result, an error, nothing at all, or holds the reply until
// the test releases it.

#include "platform/channels/byte_messenger.h"
#include "vanto_handwriting_keyboard/src/platform/handwriting_host_api.h"

#include <QVariant>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace movra::handwriting::test {

class FakeHandwritingHost
{
public:
    struct Answer
    {
        enum Kind { result, emptyList, error, noReply, hold } kind = result;
        QVariant value;            // result
        QVariantList errorFields;  // code, message, details
    };
    using Script = std::function<Answer(const QVariantList &arguments)>;

    static constexpr const char *kMethods[] = {"isSupported", "isModelDownloaded", "downloadModel",
                                               "deleteModel", "recognize", "closeRecognizer"};

    FakeHandwritingHost()
    {
        for (const char *method : kMethods) {
            const std::string name = method;
            // The default is true for recognize as well, so a test that wants candidates must set
            // its own script.
            scripts[name] = [](const QVariantList &) { return Answer{.value = true}; };
            platform::ByteMessenger::instance().setHandler(
                HandwritingHostApi::channelName(method),
                [this, name](const platform::ByteMessage &message, platform::ByteReply reply) {
                    const QVariantList arguments
                        = message ? HandwritingMessageCodec::instance().decode(*message).toList() : QVariantList();
                    // Recorded before the script runs, so a call that is held, refused or left
                    // unanswered is counted too.
                    calls[name].push_back(arguments);
                    const Answer answer = scripts[name](arguments);
                    switch (answer.kind) {
                    case Answer::result:
                        // The reply is a list whose form tells the outcome: one element is a
                        // result, none is a success without a value, and the error fields are sent
                        // as the list itself.
                        reply.send(HandwritingMessageCodec::instance().encode(QVariantList{answer.value}));
                        break;
                    case Answer::emptyList:
                        reply.send(HandwritingMessageCodec::instance().encode(QVariantList{}));
                        break;
                    case Answer::error:
                        reply.send(HandwritingMessageCodec::instance().encode(answer.errorFields));
                        break;
                    case Answer::noReply:
                        reply.send(std::nullopt);
                        break;
                    case Answer::hold:
                        // The reply is kept by value, so it can still be sent after this handler
                        // has returned.
                        held[name].push_back(reply);
                        break;
                    }
                });
        }
    }
    ~FakeHandwritingHost()
    {
        for (const char *method : kMethods)
            platform::ByteMessenger::instance().setHandler(HandwritingHostApi::channelName(method), {});
    }

    static Answer value(QVariant result) { return {.value = std::move(result)}; }

    // Answers the oldest held call of `method` with `result`.
    void release(const std::string &method, const QVariant &result)
    {
        auto &queue = held[method];
        if (queue.empty())
            return;
        platform::ByteReply reply = queue.front();
        // Taken off the queue before sending, so code that runs during the send finds the queue
        // already without it.
        queue.erase(queue.begin());
        reply.send(HandwritingMessageCodec::instance().encode(QVariantList{result}));
    }
    int callCount(const std::string &method) const
    {
        // Looks up without inserting, so asking about a method that was not called gives 0 and
        // leaves the record as it was.
        const auto found = calls.find(method);
        return found == calls.end() ? 0 : int(found->second.size());
    }

    std::map<std::string, Script> scripts;
    std::map<std::string, std::vector<QVariantList>> calls;
    std::map<std::string, std::vector<platform::ByteReply>> held;
};

inline QVariant candidateRecord(std::optional<QString> text, std::optional<double> score)
{
    return QVariant::fromValue(HandwritingCandidateDto{std::move(text), score});
}

} // namespace movra::handwriting::test
