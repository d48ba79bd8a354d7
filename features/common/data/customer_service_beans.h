#pragma once

#include "platform/json/bean.h"

#include <QString>

#include <optional>

namespace movra::features::common {

// The mini program to open for customer service: its user name, the page
// inside it and its kind.
#define MOVRA_PDF_MIN_APP_BEAN_FIELDS(F)                                                           \
    F(std::optional<QString>, appId)                                                               \
    F(std::optional<QString>, pagePath)                                                            \
    F(std::optional<QString>, type)

struct PdfMinAppBean
{
    MOVRA_BEAN(PdfMinAppBean, MOVRA_PDF_MIN_APP_BEAN_FIELDS);
};

// The contact card or chat a grade's study group is reached through.
#define MOVRA_GRADE_VT_CODE_BEAN_FIELDS(F)                                                         \
    F(std::optional<QString>, cardType)                                                            \
    F(std::optional<QString>, customerUrl)                                                         \
    F(std::optional<QString>, kfCode)                                                              \
    F(std::optional<QString>, kfSimpleCode)                                                        \
    F(std::optional<qint64>, vtAddType)

struct GradeVtCodeBean
{
    MOVRA_BEAN(GradeVtCodeBean, MOVRA_GRADE_VT_CODE_BEAN_FIELDS);
};

} // namespace movra::features::common
