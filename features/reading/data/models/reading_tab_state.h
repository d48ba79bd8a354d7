#pragma once

// The reading tab's one immutable state, replaced as a whole by its
// controller, and the small records its loader hands back.

#include "features/reading/data/models/reading_catalogue_beans.h"
#include "features/reading/data/models/reading_home_beans.h"

#include "platform/state/async_value.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::reading {

struct ReadingTabState
{
    std::vector<ReadHomeResultItemBean> readHomeList;  // hero items
    std::vector<ReadHomeResultKindBean> menuList;      // module tabs; a module's index is its position
    std::vector<UserReadHomeItemBean> shelfList;       // the user's reading entries
    std::vector<ReadHomeKindBean> readClassifyList;    // the user's reading kinds
    std::vector<ReadHomeKindBean> pageList;            // an empty kind, then every reading kind
    std::vector<HomeGradeBean> gradeList;              // grade groups with their options
    QString gradeKey = QStringLiteral("3");            // the chosen option's key
    int gradeIndex = 0;                                // chosen group; the grade sheet's cursor
    int gradeItemIndex = 2;                            // chosen option in the group
    QString currentGradeLabel = QStringLiteral("三年级");
    std::vector<BookStageResultBean> gradeBookList;    // textbook kinds of the grade
    int bookGradeIndex = -1;                           // chosen kind; -1: all textbooks
    QString currentGradeBook = QStringLiteral("全部教材");
    platform::AsyncValue<std::vector<TextbookEnglishBean>> displayBookList; // the panel's books
    int activeModuleIndex = 0;
    bool hasManualModuleSwitch = false;
    std::vector<ReadBookStageResultBean> readBookList; // stage menus of a module other than 0
    int menuIndex = 0;
    int bookTypeIndex = 0;
    bool isLogin = true;
    std::optional<qint64> currentKindId;               // kind of the active module's stage request

    // The initial state of a signed-out pupil: nothing to load.
    static ReadingTabState signedOut();

    bool operator==(const ReadingTabState &) const = default;
};

// The book type chosen for a stage and its books.
struct ReadingTabDisplayBookResult
{
    int bookTypeIndex = 0;
    std::vector<TextbookEnglishBean> books;

    bool operator==(const ReadingTabDisplayBookResult &) const = default;
};

// One stage menu shown: its position in readBookList.
struct ReadingTabStageMenu
{
    int index = 0;

    bool operator==(const ReadingTabStageMenu &) const = default;
};

// What the module 0 cache entry gives back.
struct TextbookModuleCacheData
{
    std::vector<TextbookEnglishBean> displayBookList;
    std::vector<BookStageResultBean> gradeBookList;

    bool operator==(const TextbookModuleCacheData &) const = default;
};

} // namespace movra::features::reading
