#pragma once

// Prepares a chapter for the extracurricular player: grammar colours and
// word timings merged into each sentence's words, and the player's first
// state. Pure and safe on any thread (the player runs it on a worker).

#include "features/sentence/data/models/outside_reading_beans.h"
#include "features/sentence/data/models/outside_reading_session_state.h"

namespace movra::features::sentence {

// Grammar first, then the timings when there are any; the rest is kept.
BookCatalogueSentenceBean mergeSentence(const BookCatalogueSentenceBean &sentence);

// Not playing, no cover, no grammar shown, in order at speed 1.
OutsideReadingSessionState buildOutsideReading(const BookCatalogueBean &chapter);

} // namespace movra::features::sentence
