/*
 * Runs word taps through the handler read from the current scope, which is one process-wide raw
 * pointer that this code does not own.
 */
#include "word_tap_handler.h"

#include "platform/state/container.h"

namespace movra::shared {

namespace {
platform::Container *wordTapScopeContainer = nullptr;
}

QCoro::Task<void> WordTapHandler::operator()(QObject *context, QString word) const
{
    // A handler without a function, which is what currentHandler() returns while no scope is set,
    // finishes at once.
    if (function)
        co_await (*function)(context, std::move(word));
}

WordTapHandler WordTapHandler::of(Function function)
{
    return {std::make_shared<const Function>(std::move(function))};
}

void WordTapScope::setContainer(platform::Container *container)
{
    wordTapScopeContainer = container;
}

platform::Container *WordTapScope::container()
{
    return wordTapScopeContainer;
}

WordTapHandler WordTapScope::currentHandler()
{
    if (wordTapScopeContainer)
        return wordTapScopeContainer->read(wordTapHandlerProvider);
    return WordTapHandler{};
}

} // namespace movra::shared
