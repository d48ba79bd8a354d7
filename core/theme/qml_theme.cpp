/*
 * Holds the theme QML reads and blends it when the big-words flag changes. reset(), the steps of a
 * blend and its end go through show(), which replaces current_ and signals the parts that differ,
 * so unaffected bindings stay quiet. from_ and target_ are the two ends of a blend. The parse
 * methods only convert between QVariant and the colour text parsers.
 */
#include "core/theme/qml_theme.h"

#include "core/theme/color_text_parser.h"

#include <QQmlEngine>
#include <stdexcept>

namespace movra::core {

namespace {

// Undefined and null from QML both become nullopt.
std::optional<QString> textOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

template <typename T>
QVariant toVariant(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

// from_ must stay declared before target_ and current_, because they copy it here.
QmlTheme::QmlTheme(QObject *parent)
    : QObject(parent), from_(AppTheme::of(AppSkin::light, false)), target_(from_), current_(from_)
{
}

// Made on the first change only: setting up an animation while QML creates
// the singleton inside a binding makes the engine report a binding loop.
QVariantAnimation &QmlTheme::blend()
{
    if (!blend_) {
        blend_ = std::make_unique<QVariantAnimation>();
        blend_->setStartValue(0.0);
        blend_->setEndValue(1.0);
        blend_->setDuration(kChangeDurationMs);
        connect(blend_.get(), &QVariantAnimation::valueChanged, this, [this](const QVariant &t) {
            // A value that arrives while the animation is not running is ignored, so a stopped
            // blend cannot overwrite a newer theme.
            if (blend_->state() == QAbstractAnimation::Running)
                show(AppTheme::lerp(from_, target_, t.toDouble()));
        });
        connect(blend_.get(), &QVariantAnimation::finished, this, [this] { show(target_); });
    }
    return *blend_;
}

QmlTheme *QmlTheme::of(QQmlEngine &engine)
{
    const int typeId = qmlTypeId("Movra.Core.Theme", 1, 0, "Theme");
    auto *theme = typeId < 0 ? nullptr : engine.singletonInstance<QmlTheme *>(typeId);
    if (!theme)
        throw std::logic_error("the theme QML types are not registered");
    return theme;
}

void QmlTheme::reset(AppSkin skin, bool bigWords)
{
    // A blend left running would write its next step over the theme set below.
    if (blend_)
        blend_->stop();
    const bool flagChanged = bigWords != bigWords_;
    skin_ = skin;
    bigWords_ = bigWords;
    target_ = AppTheme::of(skin_, bigWords_);
    show(target_);
    if (flagChanged)
        emit bigWordsChanged();
}

void QmlTheme::setBigWords(bool bigWords)
{
    if (bigWords == bigWords_)
        return;
    bigWords_ = bigWords;
    QVariantAnimation &animation = blend();
    animation.stop();
    // Starts from what is on screen: flipping the flag back 100 ms into a blend continues from the
    // half-blended theme without a jump.
    from_ = current_;
    target_ = AppTheme::of(skin_, bigWords_);
    emit bigWordsChanged();
    animation.start();
}

void QmlTheme::show(const AppTheme &next)
{
    const AppTheme previous = current_;
    // Set before the signals, because their handlers read getters that return current_.
    current_ = next;
    if (previous.skin != next.skin || previous.dark != next.dark)
        emit skinChanged();
    if (!(previous.colors == next.colors))
        emit colorsChanged();
    if (!(previous.textStyles == next.textStyles))
        emit textStylesChanged();
    if (previous.gradients != next.gradients)
        emit gradientsChanged();
    if (previous.metrics != next.metrics)
        emit metricsChanged();
}

QVariant QmlTheme::parseHexColor(const QVariant &text) const
{
    // The core:: is needed, as the member of the same name hides the free function.
    return toVariant(core::parseHexColor(textOf(text)));
}

QColor QmlTheme::letterSymbolColor(const QVariant &text, const QColor &fallback) const
{
    return core::letterSymbolColor(textOf(text), fallback);
}

QVariant QmlTheme::parseRgbToHex(const QVariant &text) const
{
    return toVariant(core::parseRgbToHex(textOf(text)));
}

QVariant QmlTheme::parseCssLinearGradient(const QVariant &text) const
{
    return toVariant(core::parseCssLinearGradient(textOf(text)));
}

} // namespace movra::core

#include "moc_qml_theme.cpp"
