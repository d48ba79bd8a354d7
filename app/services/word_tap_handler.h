#pragma once

// The tap-a-word handler every tappable word calls, and its provider. The
// provider's own handler does nothing; the application root overrides it
// with WordMeaningDialog::show. Stand-in home until the shared widgets land.

#include "platform/state/provider.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace movra::app {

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

} // namespace movra::app
