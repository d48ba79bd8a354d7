#pragma once

// The reading home beans: the home info (module tabs and hero items), the
// user's reading home (kinds and entries) and the grade groups. Every field
// may be absent; absent values are written as null.

#include "shared/models/bean_text.h"

#include "platform/json/bean.h"

#include <QString>

#include <optional>
#include <vector>

namespace movra::features::reading {

#define MOVRA_READ_HOME_RESULT_KIND_BEAN_FIELDS(F)                                                 \
    F(std::optional<QString>, background)                                                          \
    F(std::optional<QString>, icon)                                                                \
    F(std::optional<QString>, selectBackground)                                                    \
    F(std::optional<QString>, text)                                                                \
    F(std::optional<qint64>, type)

// One module tab.
struct ReadHomeResultKindBean
{
    MOVRA_BEAN(ReadHomeResultKindBean, MOVRA_READ_HOME_RESULT_KIND_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(ReadHomeResultKindBean);

#define MOVRA_READ_HOME_RESULT_ITEM_BEAN_FIELDS(F)                                                 \
    F(std::optional<QString>, buttonImg)                                                           \
    F(std::optional<QString>, description)                                                         \
    F(std::optional<QString>, topImg)                                                              \
    F(std::optional<QString>, topText)                                                             \
    F(std::optional<qint64>, type)

// One hero item; type 1 opens the photo reading library, 2 the course
// selection, 3 the course center.
struct ReadHomeResultItemBean
{
    MOVRA_BEAN(ReadHomeResultItemBean, MOVRA_READ_HOME_RESULT_ITEM_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(ReadHomeResultItemBean);

#define MOVRA_READ_HOME_RESULT_BEAN_FIELDS(F)                                                      \
    F(std::optional<std::vector<ReadHomeResultKindBean>>, kindList)                                \
    F(std::optional<std::vector<ReadHomeResultItemBean>>, list)

// The reading home info.
struct ReadHomeResultBean
{
    MOVRA_BEAN(ReadHomeResultBean, MOVRA_READ_HOME_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(ReadHomeResultBean);

#define MOVRA_READ_HOME_KIND_BEAN_FIELDS(F)                                                        \
    F(std::optional<qint64>, kindId)                                                               \
    F(std::optional<QString>, kindName)                                                            \
    F(std::optional<QString>, showImage)

// One reading kind.
struct ReadHomeKindBean
{
    MOVRA_BEAN(ReadHomeKindBean, MOVRA_READ_HOME_KIND_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(ReadHomeKindBean);

#define MOVRA_USER_READ_HOME_ITEM_BEAN_FIELDS(F)                                                   \
    F(std::optional<qint64>, courseId)                                                             \
    F(std::optional<QString>, showImage)                                                           \
    F(std::optional<QString>, showName)                                                            \
    F(std::optional<qint64>, type)

// One reading entry of the user.
struct UserReadHomeItemBean
{
    MOVRA_BEAN(UserReadHomeItemBean, MOVRA_USER_READ_HOME_ITEM_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserReadHomeItemBean);

#define MOVRA_USER_READ_HOME_RESULT_BEAN_FIELDS(F)                                                 \
    F(std::optional<std::vector<ReadHomeKindBean>>, kindList)                                      \
    F(std::optional<ReadHomeKindBean>, more)                                                       \
    F(std::optional<std::vector<UserReadHomeItemBean>>, userReadList)

// The user's reading home.
struct UserReadHomeResultBean
{
    MOVRA_BEAN(UserReadHomeResultBean, MOVRA_USER_READ_HOME_RESULT_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(UserReadHomeResultBean);

#define MOVRA_HOME_GRADE_LIST_BEAN_FIELDS(F)                                                       \
    F(std::optional<QString>, key)                                                                 \
    F(std::optional<QString>, value)

// One grade option: key is stored as "grade_text" and sent as the integer
// grade, value is its label ("三年级").
struct HomeGradeListBean
{
    MOVRA_BEAN(HomeGradeListBean, MOVRA_HOME_GRADE_LIST_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(HomeGradeListBean);

#define MOVRA_HOME_GRADE_BEAN_FIELDS(F)                                                            \
    F(std::optional<QString>, iconImg)                                                             \
    F(std::optional<std::vector<HomeGradeListBean>>, list)                                         \
    F(std::optional<QString>, textImg)

// One grade group with its options.
struct HomeGradeBean
{
    MOVRA_BEAN(HomeGradeBean, MOVRA_HOME_GRADE_BEAN_FIELDS);
};
MOVRA_SHARED_BEAN_EXTRAS(HomeGradeBean);

} // namespace movra::features::reading
