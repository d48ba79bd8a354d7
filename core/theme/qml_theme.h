#pragma once

#include "core/theme/app_theme.h"

#include <QObject>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QQmlEngine;

namespace movra::core {

// The theme singleton of QML: `import Movra.Core.Theme` and read
// Theme.colors.textTitle, Theme.textStyles.body, Theme.gradients.brandGradient,
// Theme.metrics.v(14, 16). A change of the big-words flag blends into the new
// theme over 200 ms: colours and text styles blend, gradients and metrics
// switch half-way.
class QmlTheme : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(QString skin READ skin NOTIFY skinChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY skinChanged)
    Q_PROPERTY(bool bigWords READ bigWords WRITE setBigWords NOTIFY bigWordsChanged)
    Q_PROPERTY(movra::core::AppColors colors READ colors NOTIFY colorsChanged)
    Q_PROPERTY(movra::core::AppTextStyles textStyles READ textStyles NOTIFY textStylesChanged)
    Q_PROPERTY(movra::core::AppGradients gradients READ gradients NOTIFY gradientsChanged)
    Q_PROPERTY(movra::core::AppMetrics *metrics READ metrics NOTIFY metricsChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor scaffoldBackground READ scaffoldBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor dividerColor READ dividerColor NOTIFY colorsChanged)
    Q_PROPERTY(qreal dividerThickness READ dividerThickness CONSTANT)
    Q_PROPERTY(QColor appBarBackground READ appBarBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor appBarForeground READ appBarForeground NOTIFY colorsChanged)
    Q_PROPERTY(movra::core::AppTextStyle appBarTitleStyle READ appBarTitleStyle NOTIFY colorsChanged)
    Q_PROPERTY(int changeDurationMs READ changeDurationMs CONSTANT)

public:
    static constexpr int kChangeDurationMs = 200;

    explicit QmlTheme(QObject *parent = nullptr);

    // The theme singleton of an engine (created on first use).
    static QmlTheme *of(QQmlEngine &engine);

    // Takes the inputs at once, without blending (start of the run).
    void reset(AppSkin skin, bool bigWords);
    // Blends into the theme of the new flag.
    void setBigWords(bool bigWords);

    const AppTheme &current() const { return current_; }

    QString skin() const { return appSkinName(current_.skin); }
    bool dark() const { return current_.dark; }
    bool bigWords() const { return bigWords_; }
    AppColors colors() const { return current_.colors; }
    AppTextStyles textStyles() const { return current_.textStyles; }
    AppGradients gradients() const { return *current_.gradients; }
    AppMetrics *metrics() const { return const_cast<AppMetrics *>(current_.metrics); }
    QString fontFamily() const { return QString::fromLatin1(AppTextStyle::kFontFamily); }
    QColor primary() const { return current_.primary(); }
    QColor onPrimary() const { return current_.onPrimary(); }
    QColor scaffoldBackground() const { return current_.scaffoldBackground(); }
    QColor dividerColor() const { return current_.dividerColor(); }
    qreal dividerThickness() const { return AppTheme::kDividerThickness; }
    QColor appBarBackground() const { return current_.appBarBackground(); }
    QColor appBarForeground() const { return current_.appBarForeground(); }
    AppTextStyle appBarTitleStyle() const { return current_.appBarTitleStyle(); }
    int changeDurationMs() const { return kChangeDurationMs; }

    // Colour texts of the server; undefined where the text gives no result.
    Q_INVOKABLE QVariant parseHexColor(const QVariant &text) const;
    Q_INVOKABLE QColor letterSymbolColor(const QVariant &text, const QColor &fallback) const;
    Q_INVOKABLE QVariant parseRgbToHex(const QVariant &text) const;
    Q_INVOKABLE QVariant parseCssLinearGradient(const QVariant &text) const;

signals:
    void skinChanged();
    void bigWordsChanged();
    void colorsChanged();
    void textStylesChanged();
    void gradientsChanged();
    void metricsChanged();

private:
    void show(const AppTheme &next);
    QVariantAnimation &blend();

    AppSkin skin_ = AppSkin::light;
    bool bigWords_ = false;
    AppTheme from_;
    AppTheme target_;
    AppTheme current_;
    std::unique_ptr<QVariantAnimation> blend_;
};

} // namespace movra::core
