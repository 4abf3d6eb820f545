#pragma once

#include <atomic>
#include <cstddef>

namespace NameMill {

// Shared between a renaming or an undo and whoever watches it, possibly from another thread.
struct MoveProgress {
    std::atomic<std::size_t> done{0};        // moves carried out so far
    std::atomic<std::size_t> total{0};       // moves planned
    std::atomic<bool> stopRequested{false};  // checked before every move
};

}  // namespace NameMill
