/*
 * Gives QML the decode size and the image addresses to show. Each address is built by one helper
 * that converts the style map to pixels and packs it with the target into the id the matching
 * provider will unpack. No picture is loaded here, and the object keeps no state between calls.
 */
#include "vanto_image/src/widgets/vanto_image_sources.h"

#include "vanto_image/src/cache/image_decode_size.h"
#include "vanto_image/src/widgets/picture_style.h"
#include "vanto_image/src/widgets/vanto_image_provider.h"

namespace movra::vanto_image {

namespace {

QString pictureSourceOf(const char *provider, const QString &target, QSize decodeSize, const QVariantMap &style)
{
    if (target.isEmpty())
        return {};
    const PictureRequest request{target, decodeSize, PictureStyle::fromViewStyle(style)};
    // The engine picks the provider by the name before the slash and passes it the rest as the id.
    return QStringLiteral("image://") + QLatin1String(provider) + QLatin1Char('/') + request.toId();
}

} // namespace

VantoImageSources::VantoImageSources(QObject *parent) : QObject(parent) {}

QSize VantoImageSources::decodeSize(double width, double height, double layoutMaxWidth, double layoutMaxHeight,
                                    double devicePixelRatio) const
{
    return imageDecodeSize(width, height, layoutMaxWidth, layoutMaxHeight, devicePixelRatio);
}

QString VantoImageSources::networkSource(const QString &url, QSize decodeSize, const QVariantMap &style) const
{
    return pictureSourceOf(VantoNetworkImageProvider::kName, url, decodeSize, style);
}

QString VantoImageSources::assetSource(const QString &asset, const QVariantMap &style) const
{
    // A decode size of 0 by 0 makes the asset provider fall back to the size the view requests.
    return pictureSourceOf(VantoAssetImageProvider::kName, asset, QSize(0, 0), style);
}

bool VantoImageSources::composesIntoBox(const QVariantMap &style) const
{
    return PictureStyle::fromViewStyle(style).composesIntoBox();
}

} // namespace movra::vanto_image

#include "moc_vanto_image_sources.cpp"
