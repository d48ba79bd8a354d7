#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <functional>

namespace movra::test {

// Spins the event loop until the predicate holds or the time runs out.
// Returns whether the predicate held.
bool runUntil(const std::function<bool()> &done, int timeoutMs = 5000);

// Spins the event loop for the given time.
void spin(int ms);

// Delivers what is pending in the event loop now (posted events, deferred
// deletions), without waiting for anything: after an input event, before
// checking that something did not happen.
void processPending();

} // namespace movra::test
