/*
 * Publishes the pixel size of the picture at an address to QML. An empty address, or one the
 * resolver already has an answer for, settles inside setUrl(); otherwise an unfinished 0 by 0 is
 * shown while a coroutine waits, and its answer arrives through apply(). A generation number ties
 * each answer to the address that asked for it.
 */
#include "vanto_image/src/widgets/network_image_size_lookup.h"

#include "vanto_image/src/cache/network_image_size_resolver.h"

#include <QPointer>

namespace movra::vanto_image {

namespace {

QCoro::Task<void> followSizeLookup(QPointer<NetworkImageSizeLookup> view, QString url,
                                   std::function<void(int, int)> done)
{
    const std::optional<NetworkImageSize> size = co_await NetworkImageSizeResolver::resolve(url);
    if (view)
        done(size ? size->width : 0, size ? size->height : 0);
}

} // namespace

NetworkImageSizeLookup::NetworkImageSizeLookup(QObject *parent) : QObject(parent) {}

void NetworkImageSizeLookup::setUrl(const QString &url)
{
    if (url == url_)
        return;
    url_ = url;
    // Setting A and then B leaves the counter at 2, so A's late answer, which holds 1, is dropped
    // instead of overwriting B's size.
    const quint64 generation = ++generation_;
    emit urlChanged();
    if (url.isEmpty()) {
        apply(0, 0, true);
        return;
    }
    if (const auto known = NetworkImageSizeResolver::known(url)) {
        apply(*known ? (*known)->width : 0, *known ? (*known)->height : 0, true);
        return;
    }
    apply(0, 0, false);
    QPointer<NetworkImageSizeLookup> self(this);
    followSizeLookup(self, url, [self, generation](int width, int height) {
        if (self && self->generation_ == generation)
            self->apply(width, height, true);
    });
}

void NetworkImageSizeLookup::apply(int width, int height, bool finished)
{
    if (width == width_ && height == height_ && finished == finished_)
        return;
    width_ = width;
    height_ = height;
    finished_ = finished;
    emit resultChanged();
}

} // namespace movra::vanto_image

#include "moc_network_image_size_lookup.cpp"
