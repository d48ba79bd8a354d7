/*
 * Defines the functions of the textbook entry and of the list reply around it, each from its
 * header's field list.
 */
#include "features/wordbook/data/models/user_self_text_book_beans.h"

namespace movra::features::wordbook {

MOVRA_BEAN_DEFINE(UserSelfTextBookBean, MOVRA_USER_SELF_TEXT_BOOK_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UserSelfTextBookBean)

MOVRA_BEAN_DEFINE(UserSelfTextBookHomBean, MOVRA_USER_SELF_TEXT_BOOK_HOM_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UserSelfTextBookHomBean)

} // namespace movra::features::wordbook
