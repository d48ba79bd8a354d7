/*
 * Asks for an article's word count and theme in a QML dialog and checks the entry before letting
 * it out. SelectThemePopup::show() creates a SelectThemeFlow, passes it to the view as a property
 * and waits for the dialog to end. The flow delivers a valid choice in one of two ways: to the
 * caller's callback, which decides when the dialog closes, or as a map that show() reads back into
 * a ThemeChoice.
 */
#include "features/wordbook/series_of_words/presentation/widgets/select_theme_popup.h"

#include "shared/widgets/app_dialogs.h"

#include "core/toast/app_toast.h"

#include <QPointer>

#include <memory>
#include <utility>

namespace movra::features::wordbook::series_of_words {

SelectThemeFlow::SelectThemeFlow(qint64 largest, std::vector<ThemeConfigBean> themes, OnConfirm onConfirm,
                                 QObject *parent)
    : QObject(parent), largest_(largest), themes_(std::move(themes)), onConfirm_(std::move(onConfirm))
{
}

// Surrounding blanks are accepted, so " 120 " gives 120. Empty text, "12a" and numbers too big for
// qint64 all give 0, which check() rejects as no count.
qint64 SelectThemeFlow::countOf(const QString &text)
{
    bool ok = false;
    const qint64 count = text.trimmed().toLongLong(&ok, 10);
    return ok ? count : 0;
}

std::optional<ThemeChoice> SelectThemeFlow::check(const QString &text, int selectedIndex) const
{
    const qint64 count = countOf(text);
    // Tested before the count, so without themes that message wins whatever was typed; it also
    // guarantees that index 0 exists below.
    if (themes_.empty()) {
        core::AppToast::show(kNoThemes);
        return std::nullopt;
    }
    if (count < 1) {
        core::AppToast::show(kNoCount);
        return std::nullopt;
    }
    if (count > largest_) {
        core::AppToast::show(QStringLiteral("最大支持") + QString::number(largest_) + QStringLiteral("个词"));
        return std::nullopt;
    }
    // An index outside the list falls back to the first theme: with 3 themes, both -1 and 5 select
    // index 0.
    const std::size_t index =
        selectedIndex >= 0 && static_cast<std::size_t>(selectedIndex) < themes_.size() ? selectedIndex : 0;
    return ThemeChoice{.numberLimit = count, .theme = themes_[index].theme.value_or(0)};
}

// An invalid QVariant means either a refused entry or a choice already given to the callback; only
// the map carries a result.
QVariant SelectThemeFlow::confirm(const QString &text, int selectedIndex)
{
    const std::optional<ThemeChoice> choice = check(text, selectedIndex);
    if (!choice)
        return {};
    if (onConfirm_) {
        // The callback may keep the closing function and call it after the flow is gone; the
        // QPointer then makes the call do nothing.
        QPointer<SelectThemeFlow> self(this);
        onConfirm_(choice->theme, choice->numberLimit, [self] {
            if (self)
                emit self->closeRequested();
        });
        return {};
    }
    // The keys must match the ones show() reads, since a misspelt key would silently come back as
    // 0.
    return QVariantMap{{QStringLiteral("numberLimit"), choice->numberLimit}, {QStringLiteral("theme"), choice->theme}};
}

// Rows keep the order of themes_, so a row's position can serve as the selectedIndex given to
// confirm(). A theme without a name still gets a row.
QVariantList SelectThemeFlow::themeRows() const
{
    QVariantList rows;
    for (const ThemeConfigBean &theme : themes_)
        rows.push_back(QVariantMap{{QStringLiteral("label"), theme.themeName.value_or(QString())}});
    return rows;
}

QUrl SelectThemePopup::viewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Movra/Features/Wordbook/SeriesOfWords/presentation/widgets/qml/"
                               "SelectThemePopup.qml"));
}

QCoro::Task<std::optional<ThemeChoice>> SelectThemePopup::show(Options options)
{
    // Read before the options are moved from, because onConfirm is handed to the flow just below.
    const bool keepOpen = static_cast<bool>(options.onConfirm);
    // Owned by this coroutine's frame, so the raw pointer given to the view stays valid until the
    // dialog's result is in.
    const auto flow =
        std::make_unique<SelectThemeFlow>(options.largest, std::move(options.themes), std::move(options.onConfirm));
    QVariantMap properties{{QStringLiteral("flow"), QVariant::fromValue<QObject *>(flow.get())},
                           {QStringLiteral("largest"), options.largest}};
    const shared::DialogOptions dialogOptions{.barrierDismissible = true,
                                              .canPop = true,
                                              .barrierOpacity = options.barrierOpacity,
                                              .opener = options.opener};
    const std::optional<QVariant> result =
        co_await shared::AppDialogs::show(viewUrl(), std::move(properties), dialogOptions);
    // With a callback the choice has already been delivered, so nothing is returned here, whatever
    // the dialog answered. A dismissal without a value ends the same way.
    if (keepOpen || !result || !result->isValid() || result->isNull())
        co_return std::nullopt;
    const QVariantMap map = result->toMap();
    co_return ThemeChoice{.numberLimit = map.value(QStringLiteral("numberLimit")).toLongLong(),
                          .theme = map.value(QStringLiteral("theme")).toLongLong()};
}

} // namespace movra::features::wordbook::series_of_words

#include "moc_select_theme_popup.cpp"
