#pragma once

// The exercise word-list families (spelling, walkman, candy rush) and the
// word-writing articles, whose endpoints join with their feature. They use
// only the repository's client.

#include "features/wordbook/data/repositories/candy_rush_repository_mixin.h"
#include "features/wordbook/data/repositories/spell_exercise_repository_mixin.h"
#include "features/wordbook/data/repositories/walkman_repository_mixin.h"
#include "features/wordbook/data/repositories/word_book_api.h"
#include "features/wordbook/data/repositories/words_writing_repository_mixin.h"
