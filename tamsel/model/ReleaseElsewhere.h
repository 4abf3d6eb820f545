#pragma once

#include <QtConcurrent/QtConcurrentRun>
#include <utility>

// Destroys `value` on a worker thread: freeing a list of a million entries takes the main thread
// longer than a user waits for a keystroke to show. Only for values that hold no Qt object.
template <typename T>
void releaseElsewhere(T value) {
    // Nobody waits for it.
    static_cast<void>(
        QtConcurrent::run([held = std::move(value)]() mutable { [[maybe_unused]] const T gone = std::move(held); }));
}
