// The book a source studies: a scene source's own scene book, else its book.

#include "features/wordbook/shared/scene_book.h"

#include <gtest/gtest.h>

namespace movra::features::wordbook {
namespace {

using router::FastSelectType;

struct SceneBookRow
{
    FastSelectType selectType;
    qint64 bookId;
    qint64 selfBookId;
    // The scene's own book wins only for a scene source with a nonzero selfBookId: {scene, 7, 42}
    // gives 42, while {scene, 7, 0} falls back to 7.
    qint64 expected;
};

TEST(SceneBookTest, ChoosesTheSceneBookOnlyForASceneSourceThatNamesOne)
{
    const SceneBookRow rows[] = {
        {FastSelectType::scene, 7, 42, 42},
        {FastSelectType::scene, 7, 0, 7},
        {FastSelectType::selfBook, 7, 42, 7},
        {FastSelectType::bookUnit, 7, 42, 7},
        {FastSelectType::collect, 0, 42, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(row.selectType) << " " << row.bookId << " "
                                        << row.selfBookId);
        EXPECT_EQ(sceneBookIdOf(row.selectType, row.bookId, row.selfBookId), row.expected);
        // A local type with just these three fields shows that withSceneBook works on a caller's
        // own parameter struct and is not tied to one class.
        struct Params
        {
            FastSelectType selectType;
            qint64 bookId;
            qint64 selfBookId;
        };
        const Params chosen = withSceneBook(Params{row.selectType, row.bookId, row.selfBookId});
        EXPECT_EQ(chosen.bookId, row.expected);
        // Only bookId is replaced; selfBookId comes back as it was given.
        EXPECT_EQ(chosen.selfBookId, row.selfBookId);
    }
}

} // namespace
} // namespace movra::features::wordbook
