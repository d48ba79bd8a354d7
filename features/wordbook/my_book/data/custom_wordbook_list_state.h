#pragma once

// What the custom wordbook list shows: the pupil's own books in the server's
// order, the counts and covers of the two saved books, the edit mode of the
// custom section and whether a change is being sent.

#include "features/wordbook/data/models/custom_wordbook_beans.h"

#include <QString>

#include <vector>

namespace movra::features::wordbook::my_book {

struct CustomWordbookListState
{
    std::vector<UserSelfBookDtoBean> list;
    qint64 userCollectNum = 0;
    QString userCollectBookImg;
    qint64 userWrongNum = 0;
    QString userWrongBookImg;
    bool editShow = false;
    bool loadingData = false;

    bool operator==(const CustomWordbookListState &) const = default;

    // Missing fields read as empty, 0 and the empty text; both flags false.
    static CustomWordbookListState of(const UserSelfBookDtoResultBean &reply);
};

} // namespace movra::features::wordbook::my_book
