/*
 * Drives an undo into a taken old name and checks the German message on the error stream: how many
 * moves are left, and which command goes on with them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"
#include "GermanEnvironment.h"
#include "StoppedUndo.h"

namespace {

namespace fs = std::filesystem;

TEST(GermanTexts, AStoppedUndoCountsInSingularAndPlural) {
    struct Case {
        const char* intruder;
        const char* kept;
    };
    // The undo runs backwards, c, b, a: a file at a.txt leaves one move, a file at b.txt leaves b
    // and a, and the German adjective changes with the noun.
    for (const Case& c : {Case{"a.txt", "enthält die 1 noch zurückzunehmende Verschiebung"},
                          Case{"b.txt", "enthält die 2 noch zurückzunehmenden Verschiebungen"}}) {
        SCOPED_TRACE(c.intruder);
        TempDir dir;
        CliRun run;
        const fs::path journal = dir.path() / "journal.json";
        const auto stopped = stoppedUndo(run, dir, journal, c.intruder);
        EXPECT_EQ(stopped.code, 5);
        EXPECT_NE(stopped.err.find(c.kept), std::string::npos) << stopped.err;
        EXPECT_NE(stopped.err.find("setzt „tamsel-cli undo --journal " + journal.native() + "“ die Rücknahme fort"),
                  std::string::npos)
            << stopped.err;
        EXPECT_EQ(stopped.err.find("„Rückgängig“"), std::string::npos) << stopped.err;
    }
}

}  // namespace
