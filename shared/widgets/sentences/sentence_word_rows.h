#pragma once

#include "shared/models/unit_sentence_info_bean.h"

#include <QVariantList>

#include <vector>

namespace movra::shared {

// A sentence's words as SentenceItem reads them: each bean's JSON fields
// plus the merged timing, which is no JSON field; the view lights only a
// timed word.
QVariantList sentenceWordRows(const std::vector<SentenceTextWordBean> &words);

} // namespace movra::shared
