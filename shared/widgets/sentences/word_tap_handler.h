#pragma once

// The tap-a-word handler every tappable word calls, and its provider. The
// provider's own handler does nothing; the application root overrides it
// with WordMeaningDialog::show, and tells the views which scope to read it
// from (WordTapScope).

#include "platform/state/provider.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace movra::platform {
class Container;
}

namespace movra::shared {

struct WordTapHandler
{
    using Function = std::function<QCoro::Task<void>(QObject *context, QString word)>;

    std::shared_ptr<const Function> function;

    QCoro::Task<void> operator()(QObject *context, QString word) const;
    // Same handler object.
    bool operator==(const WordTapHandler &other) const { return function == other.function; }

    static WordTapHandler of(Function function);
};

inline const platform::Provider<WordTapHandler> wordTapHandlerProvider{
    [](platform::Ref &) {
        return WordTapHandler::of([](QObject *, QString) -> QCoro::Task<void> { co_return; });
    },
    {.name = "wordTapHandlerProvider"}};

// The scope the tappable words read their handler from at each tap; none
// (the start, and tests without one) leaves the built-in handler that does
// nothing. UI thread only; the scope must outlive its use.
class WordTapScope
{
public:
    WordTapScope() = delete;

    static void setContainer(platform::Container *container);
    static platform::Container *container();
    // The handler of the current scope, read now.
    static WordTapHandler currentHandler();
};

} // namespace movra::shared
