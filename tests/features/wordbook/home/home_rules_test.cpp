/*
 * Checks the pure rules behind the home page: book progress, card tab sizes, the book title and
 * the header's user entry. Most tests are tables whose rows pair inputs with the expected result
 * and run through one loop, so a new edge case is a new row. The rules take plain values and
 * return plain values or small structs, so no QML engine or network is needed. The expected
 * numbers are literals, so a changed constant in a rule shows up here as a failing row.
 */
#include "features/wordbook/home/book_progress.h"
#include "features/wordbook/home/home_header_rules.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

// An empty book gives 0.01, not 0, whatever the count, while a real share may round down to 0.0: 1
// of 300 is 0.33 percent. Results stay within 0 and 1, so 150 of 120 gives 1.0.
TEST(BookProgressFraction, RoundsToHundredthsWithTheEdgesOfTheTotal)
{
    // The half-percent rows guard against binary rounding. 29 of 200 is 0.145, which a double
    // cannot hold exactly, so scaling it by 100 can land just below 14.5 and round to 14 instead
    // of 15. The row 289 of 2000 (14.45 percent) keeps a correction for this from lifting true
    // values below the half.
    const struct
    {
        const char *name;
        qint64 count;
        qint64 total;
        double fraction;
    } cases[] = {
        {"no words at all", 0, 0, 0.01},
        {"counted words of an empty book", 7, 0, 0.01},
        {"more learned than the book has", 150, 120, 1.0},
        {"exactly all", 120, 120, 1.0},
        {"a third of a percent goes to 0", 1, 300, 0.0},
        {"two thirds of a percent goes to 1", 2, 300, 0.01},
        {"a half rounds up", 1, 200, 0.01},
        {"just under a half rounds down", 1, 201, 0.0},
        {"14.5 percent rounds up", 29, 200, 0.15},
        {"0.5 percent of a larger book rounds up", 5, 1000, 0.01},
        {"57.5 percent rounds up", 23, 40, 0.58},
        {"28.5 percent rounds up", 57, 200, 0.29},
        {"99.5 percent rounds up", 199, 200, 1.0},
        {"just under 14.5 percent rounds down", 289, 2000, 0.14},
        {"plain share", 5, 100, 0.05},
        {"negative counts are held at 0", -3, 100, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(bookProgressFraction(c.count, c.total), c.fraction);
    }
}

// Both knob thresholds are strict: learned needs more than 0.03 and mastered more than 0.1, so a
// share exactly on the limit has no knob. The last flag is true while mastered does not exceed
// learned, equality included, and turns false at 4 learned against 30 mastered.
TEST(BookProgressBar, KnobsAboveTheirThresholdsAndTheShorterSegmentOnTop)
{
    const struct
    {
        const char *name;
        qint64 learned, mastered, total;
        BookProgressBar bar;
    } cases[] = {
        {"empty book: 1 % each, no knob", 0, 0, 0, {0.01, 0.01, false, false, true}},
        {"learned 5 of 100 shows its knob", 5, 0, 100, {0.05, 0.0, true, false, true}},
        {"learned 3 of 100 is not above 0.03", 3, 0, 100, {0.03, 0.0, false, false, true}},
        {"mastered 10 of 100 is not above 0.1", 10, 10, 100, {0.1, 0.1, true, false, true}},
        {"mastered 11 of 100 shows its knob", 20, 11, 100, {0.2, 0.11, true, true, true}},
        {"more mastered than learned: learned on top", 4, 30, 100, {0.04, 0.3, true, true, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bookProgressBar(c.learned, c.mastered, c.total), c.bar);
    }
}

// The fourth figure is the tab width less the slope, 114 - 26 = 88, and the fifth is the tab
// height raised to at least 44, so 34 becomes 44 but 48 stays.
TEST(CardTabSize, GrowsWithItsLabelAndTapsAtLeast44High)
{
    const CardFrameDimensions phone{.edgeInset = 4, .iconSize = 14, .iconGap = 4, .innerSpacing = 10,
                                    .minTabHeight = 30, .minTabWidth = 112};
    const struct
    {
        const char *name;
        double labelWidth, labelHeight;
        CardTabSize tab;
    } cases[] = {
        // slope 14 + 4 + 8 = 26; 56 + 14 + 4 + 10 + 4 + 26 = 114 > 112; 16 + 10 + 8 = 34 > 30
        {"label at normal scale", 56, 16, {26, 114, 34, 88, 44}},
        {"short label keeps the minimums", 20, 8, {26, 112, 30, 86, 44}},
        {"large text widens and heightens, tap follows", 90, 30, {26, 148, 48, 122, 48}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cardTabSize(c.labelWidth, c.labelHeight, phone), c.tab);
    }
}

// QString() compares equal to an empty string, so the absent case accepts either a null or an
// empty result.
TEST(BookTitle, HyphensBecomeBlanksAndAbsentIsEmpty)
{
    EXPECT_EQ(normalizeBookTitle(QStringLiteral("PEP-Grade-3")), QStringLiteral("PEP Grade 3"));
    EXPECT_EQ(normalizeBookTitle(std::nullopt), QString());
    EXPECT_EQ(normalizeBookTitle(QStringLiteral("三年级上册")), QStringLiteral("三年级上册"));
}

// Optional arguments let a row pass an absent field as well as an empty one; the rows below expect
// the same fallback for both.
core::UserInfo headerUser(std::optional<QString> nick, std::optional<QString> avatar, std::optional<QString> frame,
                          std::optional<qint64> days)
{
    core::UserInfo user;
    user.nickName = std::move(nick);
    user.avatarUrl = std::move(avatar);
    user.avatarFrame = std::move(frame);
    user.studyDayTotal = days;
    return user;
}

// The login flag is decided before the record is looked at, so leftover user data never reaches a
// logged-out header. A day count of 0 gives no study text, just like an absent one.
TEST(HomeHeaderRules, NameAvatarFrameAndStudyDays)
{
    const QString fallback = QStringLiteral("https://static.example/app/static/default_avatar.png");
    const QString avatar = QStringLiteral("https://img.example/a.png");
    const QString frame = QStringLiteral("https://img.example/frame.png");
    const struct
    {
        const char *name;
        bool loggedIn;
        std::optional<core::UserInfo> user;
        HeaderUserView view;
    } cases[] = {
        {"logged out", false, std::nullopt, {"去登录", fallback, "", ""}},
        {"a record left over while logged out is ignored", false, headerUser("林小明", avatar, frame, 12),
         {"去登录", fallback, "", ""}},
        {"logged in with everything", true, headerUser("林小明", avatar, frame, 12),
         {"林小明", avatar, frame, "已学：12天"}},
        {"empty nickname and avatar", true, headerUser("", "", std::nullopt, 1),
         {"Movra用户", fallback, "", "已学：1天"}},
        {"no record at all", true, std::nullopt, {"Movra用户", fallback, "", ""}},
        {"no study days", true, headerUser("小雨", std::nullopt, "", 0), {"小雨", fallback, "", ""}},
        {"absent study days", true, headerUser("小雨", std::nullopt, std::nullopt, std::nullopt),
         {"小雨", fallback, "", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(headerUserView(c.loggedIn, c.user, fallback), c.view);
    }
}

// The inset is a base of 6 on the phone or 9 on the tablet, plus an overhang that depends on the
// layout mode and counts only with a frame. Phone with frame: 6 + 9.9 = 15.9.
TEST(HomeHeaderRules, BottomInsetGrowsByTheFrameOverhang)
{
    const struct
    {
        const char *name;
        bool hasFrame;
        int layoutMode;
        double inset;
    } cases[] = {
        {"phone without frame", false, 0, 6},
        {"phone with frame", true, 0, 6 + 9.9},
        {"tablet portrait without frame", false, 1, 9},
        {"tablet portrait with frame", true, 1, 9 + 18.41860465116279},
        {"tablet landscape with frame", true, 2, 9 + 14.666666666666666},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(headerBottomSpacing(c.hasFrame, c.layoutMode), c.inset);
    }
}

} // namespace
} // namespace movra::features::wordbook
