#pragma once

#include <cstddef>

// Long work that runs off the main thread.
enum class WorkKind { renaming, undoing, recovering, adding };

// How far the running work has got.
struct WorkState {
    WorkKind kind = WorkKind::renaming;
    std::size_t done = 0;
    std::size_t total = 0;  // 0 while not known yet (a folder still being listed)

    bool operator==(const WorkState&) const = default;
};
