/*
 * Turns the textbook module's choices and lists into one JSON object and reads the two bean lists
 * back. The parser leaves the choices out: the controller takes "gradeKey" and "selectedKindId"
 * from the raw payload to decide whether the entry fits its state.
 */
#include "features/reading/data/textbook_module_payload.h"

#include "features/reading/data/reading_tab_loader.h"
#include "features/reading/data/stores/reading_panel_payloads.h"

#include <stdexcept>

namespace movra::features::reading {

using platform::Json;

Json buildTextbookModulePayload(const ReadingTabState &state)
{
    // Checked before anything is built, so books that are loading or failed without data never
    // become an entry with an empty list.
    const auto *books = state.displayBookList.valueOrNull();
    if (!books)
        throw std::logic_error("the textbook module payload needs the books shown");
    const std::optional<QString> kindId = ReadingTabLoader::selectedKindId(state);
    return Json{{"gradeKey", state.gradeKey.toStdString()},
                {"currentGradeLabel", state.currentGradeLabel.toStdString()},
                {"gradeIndex", state.gradeIndex},
                {"gradeItemIndex", state.gradeItemIndex},
                {"currentGradeBook", state.currentGradeBook.toStdString()},
                {"gradeBookList", writeBeanArray(state.gradeBookList)},
                {"bookGradeIndex", state.bookGradeIndex},
                {"selectedKindId", kindId ? Json(kindId->toStdString()) : Json(nullptr)},
                {"displayBookList", writeBeanArray(*books)}};
}

TextbookModuleCacheData parseTextbookModulePayload(const Json &payload)
{
    return {.displayBookList = readBeanArray<TextbookEnglishBean>(payload, "displayBookList"),
            .gradeBookList = readBeanArray<BookStageResultBean>(payload, "gradeBookList")};
}

} // namespace movra::features::reading
