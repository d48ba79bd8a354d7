/*
 * Builds the HTTP clients behind the providers from the build's settings and what was installed at
 * start-up.
 */
#include "core/network/api/api_providers.h"

#include "core/config/app_config.h"
#include "core/logger/app_log_collector.h"
#include "core/network/api/api_client_setup.h"
#include "core/network/api_http_clients.h"

namespace movra::core::api_detail {

namespace {

// Asked once while a client is built, so a collector that appears later does not turn on logging
// for that client.
bool logsHttp()
{
    return !AppConfig::isProduction() && AppLogCollector::instance() != nullptr;
}

} // namespace

std::shared_ptr<platform::HttpClient> buildApiClient()
{
    ApiClientConfig config;
    config.baseUrl = QUrl(AppConfig::baseUrl());
    // Throws std::logic_error when install() has not run, so the API client is not built without
    // credentials.
    config.credentials = ApiClientSetup::credentials();
    config.expiryHooks = ApiClientSetup::hooks();
    config.httpLogging = logsHttp();
    return ApiHttpClients::makeApiClient(std::move(config));
}

std::shared_ptr<platform::HttpClient> buildAiClient()
{
    return ApiHttpClients::makeAiClient(logsHttp());
}

std::shared_ptr<platform::HttpClient> buildPdfDownloadClient()
{
    return ApiHttpClients::makePdfDownloadClient();
}

} // namespace movra::core::api_detail
