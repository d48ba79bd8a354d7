/*
 * Keeps one shared overlay state; each change raises changed(), the notify signal of all four
 * properties.
 */
#include "shared/widgets/loading_overlay.h"

namespace movra::shared {

LoadingOverlay &LoadingOverlay::instance()
{
    static LoadingOverlay *overlay = new LoadingOverlay;
    return *overlay;
}

void LoadingOverlay::useBlackModalMask()
{
    maskColor_ = QColor(0, 0, 0, 128);
    modal_ = true;
    emit changed();
}

void LoadingOverlay::show(const QString &status)
{
    visible_ = true;
    status_ = status;
    emit changed();
}

void LoadingOverlay::dismiss()
{
    // A dismiss() while hidden returns early, so it emits nothing.
    if (!visible_)
        return;
    visible_ = false;
    status_.clear();
    emit changed();
}

} // namespace movra::shared

#include "moc_loading_overlay.cpp"
