/*
 * Defines the word and page beans and turns a learned word into a mastered one.
 */
#include "features/reading/data/models/vocabulary_progress_beans.h"

namespace movra::features::reading {

// Both word beans use one field list, which the copy in of() relies on.
MOVRA_BEAN_DEFINE(UserStudyWordBean, MOVRA_USER_PROGRESS_WORD_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UserStudyWordBean)
MOVRA_BEAN_DEFINE(UserMasterWordBean, MOVRA_USER_PROGRESS_WORD_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UserMasterWordBean)
MOVRA_BEAN_DEFINE(UserStudyWordPageBean, MOVRA_USER_STUDY_WORD_PAGE_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UserStudyWordPageBean)
MOVRA_BEAN_DEFINE(UserMasterWordPageBean, MOVRA_USER_MASTER_WORD_PAGE_BEAN_FIELDS)
MOVRA_SHARED_BEAN_EXTRAS_DEFINE(UserMasterWordPageBean)

UserMasterWordBean UserMasterWordBean::of(const UserStudyWordBean &word)
{
    UserMasterWordBean master;
// Each entry becomes one assignment, such as master.masterStatus = word.masterStatus; so a field
// added to the shared list is copied without an edit here.
#define MOVRA_COPY_PROGRESS_WORD_FIELD(type, name, ...) master.name = word.name;
    MOVRA_USER_PROGRESS_WORD_FIELDS(MOVRA_COPY_PROGRESS_WORD_FIELD)
#undef MOVRA_COPY_PROGRESS_WORD_FIELD
    return master;
}

} // namespace movra::features::reading
