/*
 * Wraps a callable in a shared pointer, so copies of a handler compare equal; one without a
 * function does nothing when called.
 */
#include "app/services/word_tap_handler.h"

namespace movra::app {

QCoro::Task<void> WordTapHandler::operator()(QObject *context, QString word) const
{
    if (function)
        co_await (*function)(context, std::move(word));
}

WordTapHandler WordTapHandler::of(Function function)
{
    return {std::make_shared<const Function>(std::move(function))};
}

} // namespace movra::app
