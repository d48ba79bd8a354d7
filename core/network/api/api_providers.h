#pragma once

// The long-lived HTTP clients of the application, created on first use and
// never disposed. The API client uses the build's base address and what
// ApiClientSetup::install was given; develop builds (where the in-app log
// collector exists) log every exchange.

#include "platform/http/http_client.h"
#include "platform/state/provider.h"

#include <memory>

namespace movra::core {

namespace api_detail {
std::shared_ptr<platform::HttpClient> buildApiClient();
std::shared_ptr<platform::HttpClient> buildAiClient();
std::shared_ptr<platform::HttpClient> buildPdfDownloadClient();
} // namespace api_detail

inline const platform::Provider<std::shared_ptr<platform::HttpClient>> apiHttpClientProvider{
    [](platform::Ref &) { return api_detail::buildApiClient(); }, {.name = "apiHttpClientProvider"}};

inline const platform::Provider<std::shared_ptr<platform::HttpClient>> aiHttpClientProvider{
    [](platform::Ref &) { return api_detail::buildAiClient(); }, {.name = "aiHttpClientProvider"}};

inline const platform::Provider<std::shared_ptr<platform::HttpClient>> pdfDownloadHttpClientProvider{
    [](platform::Ref &) { return api_detail::buildPdfDownloadClient(); }, {.name = "pdfDownloadHttpClientProvider"}};

} // namespace movra::core
