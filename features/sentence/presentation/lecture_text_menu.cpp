/*
 * Builds the choice tables of the five bottom bar menus and works out from the current values what
 * each cell shows. LectureMenuBarState holds a pick back until its bubble closes, and
 * BottomControlBarModel turns the released pick into a signal. The model does not write the picked
 * value into its own fields: a cell changes once the new value arrives through the bound
 * properties. Menus travel as plain ints, and an unknown one yields empty or false results.
 */
#include "features/sentence/presentation/lecture_text_menu.h"

#include <QVariantMap>

#include <array>
#include <cmath>

namespace movra::features::sentence {

namespace {

constexpr std::array<double, 5> kSpeedRates{0.5, 0.8, 1.0, 1.5, 2.0};

LectureMenuOption option(int value, const char16_t *label, const char *glyph)
{
    return {value, QString::fromUtf16(label), QString::fromLatin1(glyph)};
}

// Searches by value, not by position, because ids and list order differ: loop id 5 sits third in
// its table.
std::optional<LectureMenuOption> optionOf(int menu, int value)
{
    for (const LectureMenuOption &item : lectureMenuOptions(menu))
        if (item.value == value)
            return item;
    return std::nullopt;
}

} // namespace

QList<LectureMenuOption> lectureMenuOptions(int menu)
{
    switch (static_cast<LectureMenu>(menu)) {
    case LectureMenu::speed: {
        QList<LectureMenuOption> speeds;
        // The option value is the index into kSpeedRates, not the rate: index 3 gets the label
        // "1.5", and lectureSpeedRate turns it back into 1.5.
        for (int index = 0; index < int(kSpeedRates.size()); ++index)
            speeds.append({index, QString::number(kSpeedRates[index], 'f', 1), QString()});
        return speeds;
    }
    case LectureMenu::cover:
        return {option(0, u"无遮盖", "coverNone"), option(1, u"遮中文", "coverChinese"),
                option(2, u"遮英文", "coverEnglish"), option(3, u"盲听", "coverAll")};
    case LectureMenu::loop:
        return {option(1, u"全书循环", "loopOrder"), option(2, u"单元循环", "loopAb"),
                option(5, u"单页循环", "loopSingle"), option(3, u"随机播放", "loopRandom"),
                option(4, u"单句循环", "loopSentence")};
    case LectureMenu::exercise:
        return {option(1, u"逐句背诵", "exerciseRecite"), option(2, u"逐句精读", "exerciseRead"),
                option(3, u"在线听写", "exerciseDictation"), option(4, u"纸笔听写", "exercisePaper"),
                option(5, u"选词填空", "exerciseFill")};
    case LectureMenu::fontSize:
        // Here the value is the size itself, so it can be compared directly with wordSize.
        return {option(20, u"小字", ""), option(25, u"标准", ""), option(30, u"超大", "")};
    }
    return {};
}

double lectureSpeedRate(int speedIndex)
{
    // Any index outside the table plays at normal speed, the same rate as index 2.
    if (speedIndex < 0 || speedIndex >= int(kSpeedRates.size()))
        return 1.0;
    return kSpeedRates[speedIndex];
}

// A cell lights up while its bubble is open or while its value is off the default. The numbers
// compared here repeat the defaults of LectureMenuValues, so change both together. An openMenu of
// -1 matches no cell.
bool lectureMenuHighlighted(int menu, const LectureMenuValues &values, int openMenu)
{
    if (menu == openMenu)
        return true;
    switch (static_cast<LectureMenu>(menu)) {
    case LectureMenu::speed:
        return values.speedIndex != 2;
    case LectureMenu::cover:
        return values.coverIndex != 0;
    case LectureMenu::loop:
        return values.loopSelectId != 1;
    case LectureMenu::exercise:
        return false;
    case LectureMenu::fontSize:
        return values.wordSize != 25;
    }
    return false;
}

bool lectureMenuOptionSelected(int menu, int value, const LectureMenuValues &values)
{
    switch (static_cast<LectureMenu>(menu)) {
    case LectureMenu::speed:
        return value == values.speedIndex;
    case LectureMenu::cover:
        return value == values.coverIndex;
    case LectureMenu::loop:
        return value == values.loopSelectId;
    case LectureMenu::exercise:
        return false;
    case LectureMenu::fontSize:
        // Compares an int with a double: a wordSize of 22.5 selects no option, though the cell is
        // still highlighted as not 25.
        return value == values.wordSize;
    }
    return false;
}

QString lectureMenuHint(int menu, const LectureMenuValues &values)
{
    switch (static_cast<LectureMenu>(menu)) {
    case LectureMenu::speed:
        return QStringLiteral("倍速");
    case LectureMenu::cover:
        // A value missing from the table falls back to the first entry, so front() relies on the
        // cover and loop tables never being empty. lectureMenuGlyph uses the same fallback, which
        // keeps label and glyph on the same option.
        return optionOf(menu, values.coverIndex).value_or(lectureMenuOptions(menu).front()).label;
    case LectureMenu::loop:
        return optionOf(menu, values.loopSelectId).value_or(lectureMenuOptions(menu).front()).label;
    case LectureMenu::exercise:
        return QStringLiteral("练习");
    case LectureMenu::fontSize:
        return QStringLiteral("字号");
    }
    return {};
}

QString lectureMenuGlyph(int menu, const LectureMenuValues &values)
{
    switch (static_cast<LectureMenu>(menu)) {
    case LectureMenu::speed:
        return {};
    case LectureMenu::cover:
        return optionOf(menu, values.coverIndex).value_or(lectureMenuOptions(menu).front()).glyph;
    case LectureMenu::loop:
        return optionOf(menu, values.loopSelectId).value_or(lectureMenuOptions(menu).front()).glyph;
    case LectureMenu::exercise:
        return QStringLiteral("exerciseWrite");
    case LectureMenu::fontSize:
        return QStringLiteral("textSize");
    }
    return {};
}

bool LectureMenuBarState::toggleMenu()
{
    openMenu_ = -1;
    menuShown_ = !menuShown_;
    // The hidden row takes its unapplied picks with it.
    pending_.clear();
    return menuShown_;
}

void LectureMenuBarState::pick(int menu, int value)
{
    // Later picks in the same bubble overwrite earlier ones: pick(2, 5), then pick(2, 3), then
    // bubbleClosed(2) gives {2, 3}. Picks made while the row is hidden are dropped.
    if (menuShown_)
        pending_[menu] = value;
}

void LectureMenuBarState::bubbleOpened(int menu)
{
    if (!menuShown_)
        return;
    // A bubble starts without a pick, so one left over from an earlier opening cannot be applied
    // by closing this one untouched.
    pending_.erase(menu);
    openMenu_ = menu;
}

// Hands out a pick at most once, since it is removed from pending_ here. After toggleMenu has
// hidden the row, the late close of a bubble returns nothing.
std::optional<LectureMenuChoice> LectureMenuBarState::bubbleClosed(int menu)
{
    if (!menuShown_)
        return std::nullopt;
    const auto found = pending_.find(menu);
    std::optional<int> value;
    if (found != pending_.end()) {
        // Copy the value before erase, which invalidates the iterator.
        value = found->second;
        pending_.erase(found);
    }
    // When another bubble opened before this one reported its close, openMenu_ already names the
    // new one and must stay.
    if (openMenu_ == menu)
        openMenu_ = -1;
    if (!value)
        return std::nullopt;
    return LectureMenuChoice{menu, *value};
}

// cells is computed from both the view state and the bound values, so both signals are forwarded
// to cellsChanged; without this, QML would keep showing the old list.
BottomControlBarModel::BottomControlBarModel(QObject *parent) : QObject(parent)
{
    connect(this, &BottomControlBarModel::viewChanged, this, &BottomControlBarModel::cellsChanged);
    connect(this, &BottomControlBarModel::valuesChanged, this, &BottomControlBarModel::cellsChanged);
}

void BottomControlBarModel::setInitialMenuShown(bool shown)
{
    if (initialTaken_)
        return;
    // Latched even when the value equals the current state, so a later change of the binding
    // cannot undo what the user toggled.
    initialTaken_ = true;
    if (shown == state_.menuShown())
        return;
    state_ = LectureMenuBarState(shown);
    emit viewChanged();
}

void BottomControlBarModel::toggleMenu()
{
    // A toggle also uses up the initial value: one that arrives afterwards is ignored.
    initialTaken_ = true;
    const bool shown = state_.toggleMenu();
    emit viewChanged();
    emit menuVisibilityChanged(shown);
}

void BottomControlBarModel::pick(int menu, int value)
{
    // No signal here, as a waiting pick changes nothing in cells until it is applied.
    state_.pick(menu, value);
}

void BottomControlBarModel::bubbleOpened(int menu)
{
    const int before = state_.openMenu();
    state_.bubbleOpened(menu);
    if (state_.openMenu() != before)
        emit viewChanged();
}

// The state is fully updated before any signal goes out, so handlers already see the bubble
// closed. The view change comes first, then the choice, if there is one.
void BottomControlBarModel::bubbleClosed(int menu)
{
    const int before = state_.openMenu();
    const std::optional<LectureMenuChoice> choice = state_.bubbleClosed(menu);
    if (state_.openMenu() != before)
        emit viewChanged();
    if (!choice)
        return;
    switch (static_cast<LectureMenu>(choice->menu)) {
    case LectureMenu::speed:
        emit speedChosen(choice->value);
        break;
    case LectureMenu::cover:
        emit coverChosen(choice->value);
        break;
    case LectureMenu::loop:
        emit loopChosen(choice->value);
        break;
    case LectureMenu::exercise:
        emit exerciseChosen(choice->value);
        break;
    case LectureMenu::fontSize:
        emit fontSizeChosen(double(choice->value));
        break;
    }
}

LectureMenuValues BottomControlBarModel::values() const
{
    return {speedIndex_, coverIndex_, loopSelectId_, wordSize_};
}

bool BottomControlBarModel::highlighted(int menu) const
{
    return lectureMenuHighlighted(menu, values(), state_.openMenu());
}

bool BottomControlBarModel::optionSelected(int menu, int value) const
{
    return lectureMenuOptionSelected(menu, value, values());
}

QString BottomControlBarModel::hint(int menu) const
{
    return lectureMenuHint(menu, values());
}

QString BottomControlBarModel::glyph(int menu) const
{
    return lectureMenuGlyph(menu, values());
}

QVariantList BottomControlBarModel::options(int menu) const
{
    QVariantList list;
    for (const LectureMenuOption &item : lectureMenuOptions(menu))
        list.append(QVariantMap{{QStringLiteral("value"), item.value},
                                {QStringLiteral("label"), item.label},
                                {QStringLiteral("glyph"), item.glyph},
                                {QStringLiteral("selected"), optionSelected(menu, item.value)}});
    return list;
}

QVariantList BottomControlBarModel::cells() const
{
    QVariantList list;
    // The position in the list is the menu index, so kLectureMenuCount must grow with the
    // LectureMenu enum.
    for (int menu = 0; menu < kLectureMenuCount; ++menu)
        list.append(QVariantMap{{QStringLiteral("hint"), hint(menu)},
                                {QStringLiteral("glyph"), glyph(menu)},
                                {QStringLiteral("highlighted"), highlighted(menu)},
                                {QStringLiteral("options"), options(menu)}});
    return list;
}

} // namespace movra::features::sentence
