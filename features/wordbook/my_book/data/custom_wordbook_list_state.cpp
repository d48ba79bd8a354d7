/*
 * Builds a fresh list state from the server's reply, with a default for each missing field.
 */
#include "features/wordbook/my_book/data/custom_wordbook_list_state.h"

namespace movra::features::wordbook::my_book {

CustomWordbookListState CustomWordbookListState::of(const UserSelfBookDtoResultBean &reply)
{
    // The flags are not carried over, so a caller that reloads during editing must copy editShow
    // itself.
    return {.list = reply.dataList.value_or(std::vector<UserSelfBookDtoBean>{}),
            .userCollectNum = reply.userCollectNum.value_or(0),
            .userCollectBookImg = reply.collectImgUrl.value_or(QString()),
            .userWrongNum = reply.userWrongNum.value_or(0),
            .userWrongBookImg = reply.wrongImgUrl.value_or(QString())};
}

} // namespace movra::features::wordbook::my_book
