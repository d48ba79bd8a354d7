#pragma once

#include "platform/router/route_definition.h"
#include "router/route_format_error.h"

#include <functional>

namespace movra::router {

// The audio playback scope a feature page gets.
enum class PlaybackScope {
    background, // its sound may go on while the application is in the background
    none,       // the page sets up its own
    foreground, // sound only while the application is resumed
};
PlaybackScope playbackScopeFor(const QString &path);

// Wraps a feature page: its playback host, inside a route-aware audio scope
// that is inactive while another route covers it.
platform::PageDescriptor platformPage(const platform::RouterState &state, platform::PageDescriptor child);
// A route whose page is platformPage of what `builder` makes.
platform::RouteDefinition platformRoute(const QString &path, platform::PageBuilder builder);

// The page a feature registered for the route's path (FeaturePages), else
// the placeholder showing the title and parameters.
platform::PageDescriptor featurePage(const QString &title, const platform::RouterState &state,
                                     const QVariantMap &parameters = {});
// The page of a tab root (shell branch). A view a feature registered for
// the tab's path (FeaturePages) is laid over it until the tab's page exists.
platform::PageDescriptor tabRootPage(const QString &title, const QString &path = {});
// "页面不可用": shown for a route whose parameters cannot be read.
platform::PageDescriptor invalidRoutePage(const QString &errorMessage);
platform::PageDescriptor invalidRoutePage(const RouteFormatError &error);
// "页面不存在": shown for a location no route matches.
platform::PageDescriptor notFoundPage(const platform::RouterState &state, const QString &error);
// The shell page (the four tabs).
platform::PageDescriptor appShellPage();

// A feature route without parameters (fixed values go to the page as they are).
platform::RouteDefinition plainRoute(const QString &path, const QString &title, const QVariantMap &fixed = {});

// A feature route whose page takes the record P read from the query. Errors
// of the reader leave the builder (the router shows them as an invalid route).
template<typename P>
platform::RouteDefinition paramsRoute(const QString &path, const QString &title)
{
    return platformRoute(path, [title](const platform::RouterState &state) {
        return featurePage(title, state, P::fromQuery(state.queryParameters).toVariantMap());
    });
}

} // namespace movra::router
