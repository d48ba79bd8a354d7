/*
 * Holds the window and design measures that sizing reads from one shared object. configure() has
 * to come before the getters and factors, which otherwise throw. It and reset() emit changed()
 * only when something changed, so a listener can refresh on each signal.
 */
#include "core/sizing/screen_size_adapter.h"

#include <algorithm>
#include <stdexcept>

namespace movra::core {

ScreenSizeAdapter &ScreenSizeAdapter::instance()
{
    static ScreenSizeAdapter adapter;
    return adapter;
}

void ScreenSizeAdapter::configure(const QSizeF &designSize, const QSizeF &windowSize, qreal topPadding,
                                  qreal bottomPadding)
{
    // QSizeF compares with a small tolerance, so rounding noise in a size stays silent.
    // configured_ is part of the test so that the first call after reset() emits even with the
    // same measures.
    if (configured_ && designSize_ == designSize && windowSize_ == windowSize && topPadding_ == topPadding
        && bottomPadding_ == bottomPadding)
        return;
    // The fields are all set before the signal, since a directly connected slot reads them at
    // once.
    configured_ = true;
    designSize_ = designSize;
    windowSize_ = windowSize;
    topPadding_ = topPadding;
    bottomPadding_ = bottomPadding;
    emit changed();
}

void ScreenSizeAdapter::reset()
{
    if (!configured_)
        return;
    // The old measures stay in their fields, but the getters refuse to give them out.
    configured_ = false;
    emit changed();
}

void ScreenSizeAdapter::requireConfigured() const
{
    if (!configured_)
        throw std::logic_error("the screen-size adapter is read before the root view configured it");
}

QSizeF ScreenSizeAdapter::windowSize() const
{
    requireConfigured();
    return windowSize_;
}

QSizeF ScreenSizeAdapter::designSize() const
{
    requireConfigured();
    return designSize_;
}

qreal ScreenSizeAdapter::topPadding() const
{
    requireConfigured();
    return topPadding_;
}

qreal ScreenSizeAdapter::bottomPadding() const
{
    requireConfigured();
    return bottomPadding_;
}

double ScreenSizeAdapter::widthFactor() const
{
    requireConfigured();
    return windowSize_.width() / designSize_.width();
}

double ScreenSizeAdapter::heightFactor() const
{
    requireConfigured();
    return windowSize_.height() / designSize_.height();
}

double ScreenSizeAdapter::radiusFactor() const
{
    // Factors of 1.2 and 0.9 give 0.9, so a scaled radius fits both axes.
    return std::min(widthFactor(), heightFactor());
}

} // namespace movra::core

#include "moc_screen_size_adapter.cpp"
