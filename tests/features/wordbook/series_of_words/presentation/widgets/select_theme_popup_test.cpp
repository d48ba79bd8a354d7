// The theme sheet's checks: their order, the count's reading (blanks, not a
// number, nothing, 0), the theme's value rather than its place, and the
// onConfirm form that keeps the sheet open.

#include "features/wordbook/series_of_words/presentation/widgets/select_theme_popup.h"

#include "tests/features/wordbook/series_of_words/held_article_api.h"

#include "core/toast/app_toast.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook::series_of_words {
namespace {

// The values 4, 7 and 11 differ from the positions 0, 1 and 2, so code that returned the selected
// position in place of the theme's value would fail the tests.
std::vector<ThemeConfigBean> threeThemes()
{
    std::vector<ThemeConfigBean> themes(3);
    const qint64 values[] = {4, 7, 11};
    for (int i = 0; i < 3; ++i) {
        themes[i].theme = values[i];
        themes[i].themeName = QStringLiteral("主题%1").arg(i);
    }
    return themes;
}

// Each row goes through check and then confirm on the same flow. The theme is checked before the
// count, so a flow without themes asks for a theme even when the count is empty too. The largest
// count is inclusive: with a limit of 40, 40 passes and 50 is refused.
TEST(SelectThemeFlowTest, AConfirmationIsCheckedInOrder)
{
    const struct
    {
        const char *name;
        bool themes;
        qint64 largest;
        const char *text;
        int selected;
        // The count comes first and the theme's value second, so ThemeChoice{50, 11} is 50 words
        // of the theme at position 2.
        std::optional<ThemeChoice> choice;
        // Null means that no toast may appear, which is the case in the rows that yield a choice.
        const char *toast;
    } cases[] = {
        {"no themes, whatever the count", false, 200, "50", 0, std::nullopt, "请选择主题"},
        {"no themes and no count", false, 200, "", 0, std::nullopt, "请选择主题"},
        {"blanks around", true, 200, " 120 ", 0, ThemeChoice{120, 4}, nullptr},
        {"not a number", true, 200, "abc", 0, std::nullopt, "请输入词数"},
        {"empty", true, 200, "", 0, std::nullopt, "请输入词数"},
        {"zero", true, 200, "0", 0, std::nullopt, "请输入词数"},
        {"the start value above 40", true, 40, "50", 0, std::nullopt, "最大支持40个词"},
        {"at the largest", true, 40, "40", 0, ThemeChoice{40, 4}, nullptr},
        {"the third theme's value", true, 200, "50", 2, ThemeChoice{50, 11}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Shown toasts are kept outside the flow, so they are cleared for each row and once more
        // after the last one.
        core::AppToast::resetForTests();
        SelectThemeFlow flow(c.largest, c.themes ? threeThemes() : std::vector<ThemeConfigBean>{});
        EXPECT_EQ(flow.check(QString::fromUtf8(c.text), c.selected), c.choice);
        // Compared before confirm runs, so the list holds only what check showed: exactly one
        // message or none.
        EXPECT_EQ(test_support::shownToasts(), c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList{});
        // The view gets the same choice as a map to close with.
        const QVariant shown = flow.confirm(QString::fromUtf8(c.text), c.selected);
        // An invalid QVariant is how confirm tells the view that there is nothing to close with.
        EXPECT_EQ(shown.isValid(), c.choice.has_value());
        if (c.choice) {
            EXPECT_EQ(shown.toMap().value("theme").toLongLong(), c.choice->theme);
        }
    }
    core::AppToast::resetForTests();
}

TEST(SelectThemeFlowTest, WithOnConfirmTheChoiceIsHandedOnAndTheViewStaysOpen)
{
    std::vector<std::pair<qint64, qint64>> handed;
    std::function<void()> close;
    // The callback receives the theme before the count, the reverse of ThemeChoice, hence the pair
    // (7, 60) below for position 1 and the text 60.
    SelectThemeFlow flow(200, threeThemes(), [&](qint64 theme, qint64 count, std::function<void()> closer) {
        handed.emplace_back(theme, count);
        // The closer is only stored here, so the test decides when the sheet is asked to close.
        close = std::move(closer);
    });
    int closeRequests = 0;
    QObject::connect(&flow, &SelectThemeFlow::closeRequested, [&] { ++closeRequests; });

    // A refused count never reaches the callback.
    EXPECT_FALSE(flow.confirm(QStringLiteral("abc"), 1).isValid());
    EXPECT_TRUE(handed.empty());
    // This choice is accepted and handed on, yet the result is still invalid, because with a
    // callback the view must not close by itself.
    EXPECT_FALSE(flow.confirm(QStringLiteral("60"), 1).isValid());
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], std::make_pair(qint64{7}, qint64{60}));
    EXPECT_EQ(closeRequests, 0);
    // Running the closer is what emits closeRequested, once per call here.
    close();
    EXPECT_EQ(closeRequests, 1);
    core::AppToast::resetForTests();
}

} // namespace
} // namespace movra::features::wordbook::series_of_words
