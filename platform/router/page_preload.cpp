/*
 * Gathers the distinct QML URLs of a set of pages and starts an asynchronous component for each.
 * The router's view comes first, then page by page the host, the URLs among its properties, the
 * source and the URLs among its own.
 */
#include "platform/router/page_preload.h"

#include "platform/router/router_presenter.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace movra::platform {

namespace {

void addSource(QList<QUrl> &sources, const QUrl &url)
{
    if (url.isValid() && !url.isEmpty() && !sources.contains(url))
        sources.append(url);
}

void addSources(QList<QUrl> &sources, const QUrl &component, const QVariantMap &properties)
{
    addSource(sources, component);
    for (const QVariant &value : properties) {
        // Only a value whose type is exactly QUrl counts; a URL held as text or inside a list is
        // passed over.
        if (value.metaType() == QMetaType::fromType<QUrl>())
            addSource(sources, value.toUrl());
    }
}

} // namespace

QList<QUrl> PagePreload::sourcesOf(const QList<PageDescriptor> &pages)
{
    QList<QUrl> sources{RouterPresenter::viewSource()};
    for (const PageDescriptor &page : pages) {
        addSources(sources, page.host, page.hostProperties);
        addSources(sources, page.source, page.properties);
    }
    return sources;
}

PagePreload::PagePreload(QQmlEngine &engine, const QList<PageDescriptor> &pages)
{
    const QList<QUrl> sources = sourcesOf(pages);
    components_.reserve(sources.size());
    for (const QUrl &source : sources)
        components_.push_back(std::make_unique<QQmlComponent>(&engine, source, QQmlComponent::Asynchronous));
}

// Defined here because the header only forward-declares QQmlComponent, and unique_ptr needs the
// full type to delete it.
PagePreload::~PagePreload() = default;

bool PagePreload::isDone() const
{
    for (const auto &component : components_) {
        if (component->isLoading())
            return false;
    }
    return true;
}

} // namespace movra::platform
