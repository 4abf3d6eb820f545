#pragma once

#include <filesystem>
#include <string>

#include "CliRun.h"
#include "TempDir.h"

// Renames a.txt, b.txt and c.txt in `dir` with a journal, puts a new file under the old name
// `intruder`, and returns the undo that stops there: at "a.txt" one move is left, at "b.txt" two.
inline CliResult stoppedUndo(CliRun& run, const TempDir& dir, const std::filesystem::path& journal,
                             const char* intruder) {
    const auto a = dir.file("a.txt"), b = dir.file("b.txt"), c = dir.file("c.txt");
    auto renamed = run({"rename", "--steps", "-", "--journal", journal, a, b, c}, R"([{"type":"insert","text":"x-"}])");
    if (renamed.code != 0) return renamed;
    dir.file(intruder, "intruder");
    return run({"undo", "--journal", journal});
}
