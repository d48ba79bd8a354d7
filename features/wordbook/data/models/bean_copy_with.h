#pragma once

// Copy-with for beans, from the bean's field list: a Changes struct with one
// optional per field (absent keeps the field) and a copy with those applied.
// For an optional field, `.field = std::optional<T>()` sets it back to absent.
//
//   struct CardChanges { MOVRA_CARD_FIELDS(MOVRA_BEAN_CHANGE_MEMBER) };
//   // in the bean: Card copyWith(const CardChanges &changes) const;
//   // source:      MOVRA_BEAN_COPY_WITH_DEFINE(Card, CardChanges, MOVRA_CARD_FIELDS)

#include <optional>

#define MOVRA_BEAN_CHANGE_MEMBER(type, name, ...) std::optional<type> name;

#define MOVRA_BEAN_CHANGE_APPLY_(type, name, ...)                                                  \
    if (movraChanges_.name)                                                                        \
        movraNext_.name = *movraChanges_.name;

#define MOVRA_BEAN_COPY_WITH_DEFINE(Name, Changes, FIELDS)                                         \
    Name Name::copyWith(const Changes &movraChanges_) const                                        \
    {                                                                                              \
        Name movraNext_ = *this;                                                                   \
        FIELDS(MOVRA_BEAN_CHANGE_APPLY_)                                                           \
        return movraNext_;                                                                         \
    }
