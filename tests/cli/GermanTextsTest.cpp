#include <gtest/gtest.h>

#include <filesystem>

#include "CliRun.h"
#include "GermanEnvironment.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(GermanTexts, AStoppedUndoCountsInSingularAndPlural) {
    struct Case {
        const char* intruder;
        const char* kept;
    };
    for (const Case& c : {Case{"a.txt", "enthält die 1 noch zurückzunehmende Verschiebung"},
                          Case{"b.txt", "enthält die 2 noch zurückzunehmenden Verschiebungen"}}) {
        SCOPED_TRACE(c.intruder);
        TempDir dir;
        CliRun run;
        const fs::path journal = dir.path() / "journal.json";
        const auto a = dir.file("a.txt"), b = dir.file("b.txt"), c3 = dir.file("c.txt");
        ASSERT_EQ(
            run({"rename", "--steps", "-", "--journal", journal, a, b, c3}, R"([{"type":"insert","text":"x-"}])").code,
            0);
        dir.file(c.intruder, "intruder");

        const auto stopped = run({"undo", "--journal", journal});
        EXPECT_EQ(stopped.code, 5);
        EXPECT_NE(stopped.err.find(c.kept), std::string::npos) << stopped.err;
        EXPECT_NE(stopped.err.find("setzt „tamsel-cli undo --journal " + journal.native() + "“ die Rücknahme fort"),
                  std::string::npos)
            << stopped.err;
        EXPECT_EQ(stopped.err.find("„Rückgängig“"), std::string::npos) << stopped.err;
    }
}

}  // namespace
