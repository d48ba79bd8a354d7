#pragma once

// The exercise word-list families (spelling, walkman, candy rush) and the
// word-writing articles. Their endpoints join as their features are built;
// they use only the repository's client.

#include "features/wordbook/data/repositories/word_book_api.h"

namespace movra::features::wordbook {

class SpellExerciseRepositoryMixin : public virtual WordBookApi
{
};

class WalkmanRepositoryMixin : public virtual WordBookApi
{
};

class CandyRushRepositoryMixin : public virtual WordBookApi
{
};

class WordsWritingRepositoryMixin : public virtual WordBookApi
{
};

} // namespace movra::features::wordbook
