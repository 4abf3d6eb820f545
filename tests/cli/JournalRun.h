#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliRun.h"
#include "TempDir.h"

inline const std::string prefixNew = R"([{"type":"insert","text":"new-"}])";

// A fresh folder and the tamsel-cli renaming and undo commands, both with a journal inside that folder.
class JournalRun : public ::testing::Test {
protected:
    TempDir dir;
    CliRun run;
    std::filesystem::path journal = dir.path() / "journal.json";

    CliResult rename(std::vector<std::string> paths, const std::string& steps = prefixNew,
                     std::vector<std::string> options = {}) {
        std::vector<std::string> args{"rename", "--steps", "-", "--journal", journal};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), paths.begin(), paths.end());
        return run(args, steps);
    }
    CliResult undo() { return run({"undo", "--journal", journal}); }
};
