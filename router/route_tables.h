#pragma once

#include "platform/router/route_definition.h"

#include <vector>

namespace movra::router {

using RouteList = std::vector<platform::RouteDefinition>;

// The 46 routes under "/wordbook/".
RouteList buildWordbookRoutes();
// Textbook texts and sentence exercises ("/sentence/").
RouteList buildSentenceRoutes();
// Reading pages ("/reading/"; the calendar and lists are in buildMyRoutes).
RouteList buildReadingRoutes();
// AI speaking ("/spoken/" and "/ai/companion-study").
RouteList buildSpokenRoutes();
// Login, agreement, account deletion and the web view.
RouteList buildAccountRoutes();
RouteList buildGameRoutes();
RouteList buildStoreRoutes();
RouteList buildPlanRoutes();
// The "my" area, with "/reading/calendar" and "/reading/list".
RouteList buildMyRoutes();

} // namespace movra::router
