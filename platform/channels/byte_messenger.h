#pragma once

// Request-reply byte messages over named channels, for peers that speak a
// binary codec (see binary_value_codec.h) instead of JSON method calls.
// One handler per channel; a channel without a handler replies with no
// message (std::nullopt), which callers treat as "no peer". Everything runs
// on the UI thread.

#include <QByteArray>
#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace movra::platform {

using ByteMessage = std::optional<QByteArray>;

// The handler's side of one message. Copies share one state: the first
// answer is delivered, later ones are ignored; when the last copy goes away
// unanswered, the sender receives no message.
class ByteReply
{
public:
    using Callback = std::function<void(ByteMessage)>;

    explicit ByteReply(Callback deliver);
    void send(ByteMessage message) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

class ByteMessenger
{
public:
    using Handler = std::function<void(const ByteMessage &message, ByteReply reply)>;

    // The process's messenger for host channels.
    static ByteMessenger &instance();

    // Installs `handler` for `channel`; an empty handler removes it.
    void setHandler(const std::string &channel, Handler handler);
    bool hasHandler(const std::string &channel) const;

    // `onReply` receives the reply exactly once, possibly before send()
    // returns.
    void send(const std::string &channel, ByteMessage message, ByteReply::Callback onReply);
    // The same as a coroutine.
    QCoro::Task<ByteMessage> send(const std::string &channel, ByteMessage message);

private:
    std::map<std::string, std::shared_ptr<Handler>> handlers_;
};

} // namespace movra::platform
