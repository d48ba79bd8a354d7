#pragma once

// The theme and word-count sheet shown before an article is ordered: the
// themes of the writing config (the first selected), the word-count field
// ("50" at the start, at most 3 characters) and "开始生成". It sends
// nothing. A confirmation is checked in order: no themes ("请选择主题"), a
// count below 1 ("请输入词数": empty, unreadable or 0), a count above the
// largest ("最大支持" n "个词"); then it hands over the theme's value (not
// its index) and the count.
//
//   SelectThemePopup::Options options{.largest = state.maxArticleNum, .themes = state.themeConfigList};
//   if (const auto choice = co_await SelectThemePopup::show(std::move(options)))
//       co_await generate(choice->numberLimit, choice->theme);
//
// With onConfirm the sheet stays open after a valid confirmation and calls
// it instead, with a close function that the caller calls when it is done
// (it does nothing once the sheet is gone); show() then gives none. The close mark, a tap outside and the back key give none.

#include "features/wordbook/data/models/words_writing_beans.h"

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

class QQuickItem;

namespace movra::features::wordbook::series_of_words {

struct ThemeChoice
{
    qint64 numberLimit = 0;
    qint64 theme = 0;
    bool operator==(const ThemeChoice &) const = default;
};

// The sheet's checks and what the view calls; lives while the view does.
class SelectThemeFlow : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    static inline const QString kNoThemes = QStringLiteral("请选择主题");
    static inline const QString kNoCount = QStringLiteral("请输入词数");
    static constexpr int kMaxLength = 3;

    // (theme, count, close) of a valid confirmation; none: the view closes
    // with the choice.
    using OnConfirm = std::function<void(qint64, qint64, std::function<void()>)>;

    SelectThemeFlow(qint64 largest, std::vector<ThemeConfigBean> themes, OnConfirm onConfirm = {},
                    QObject *parent = nullptr);

    // The count of the trimmed text as a decimal integer, 0 when it does not read.
    static qint64 countOf(const QString &text);
    // The choice, or none after its toast.
    std::optional<ThemeChoice> check(const QString &text, int selectedIndex) const;

    // The view: {numberLimit, theme} to close with; null after a refusal
    // and after handing the choice to onConfirm.
    Q_INVOKABLE QVariant confirm(const QString &text, int selectedIndex);
    // One map per theme: {label}.
    Q_INVOKABLE QVariantList themeRows() const;

signals:
    // The view closes with no value.
    void closeRequested();

private:
    qint64 largest_;
    std::vector<ThemeConfigBean> themes_;
    OnConfirm onConfirm_;
};

class SelectThemePopup
{
public:
    SelectThemePopup() = delete;

    struct Options
    {
        qint64 largest = 0;
        std::vector<ThemeConfigBean> themes;
        // (theme, count): called in place of closing.
        SelectThemeFlow::OnConfirm onConfirm;
        // The item that opens it; none: the page under it.
        QQuickItem *opener = nullptr;
        // The barrier: the overlay colour at this opacity.
        double barrierOpacity = 0.6;
    };

    static QUrl viewUrl();
    // Throws what AppDialogs::show throws.
    static QCoro::Task<std::optional<ThemeChoice>> show(Options options);
};

} // namespace movra::features::wordbook::series_of_words
