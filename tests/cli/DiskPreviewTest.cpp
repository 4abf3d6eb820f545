/*
 * Previews renamings of real entries in temporary folders and checks what the preview takes from
 * the disk: occupied names, missing paths, symbolic links, dates and folder contents. Each test
 * runs the command line in-process with the steps on standard input, then examines the exit code
 * and the JSON, text or error message. Code 0 means a preview without problems, 1 a preview with a
 * problem item and 2 an input error.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "CliRun.h"
#include "TempDir.h"

namespace {

// Passed as standard input for "--steps -"; it turns "dangling" into "x-dangling".
const std::string insertX = R"([{"type":"insert","text":"x-"}])";

TEST(DiskPreview, TakenTargetIsMarkedExists) {
    TempDir dir;
    const auto a = dir.file("a.txt"), c = dir.file("c.txt");
    dir.file("b.txt");
    CliRun run;
    // a.txt would become b.txt, which is on disk but not among the given paths, so only a look at
    // the folder reveals the clash. c.txt contains no "a" before its extension and keeps its name
    // without a problem.
    const auto result =
        run({"preview", "--json", "--steps", "-", a, c}, R"([{"type":"replace","find":"a","replacement":"b"}])");
    EXPECT_EQ(result.code, 1) << result.err;
    const auto items = nlohmann::json::parse(result.out)["items"];
    EXPECT_EQ(items[0]["newName"], "b.txt");
    EXPECT_EQ(items[0]["problem"], "exists");
    EXPECT_EQ(items[1]["problem"], nullptr);
}

TEST(DiskPreview, AMissingPathIsAnInputErrorNamingIt) {
    TempDir dir;
    CliRun run;
    // One good path does not rescue the run: a single missing one stops it with no preview
    // printed.
    const auto result =
        run({"preview", "--steps", "-", dir.file("here.txt"), (dir.path() / "gone.txt").native()}, insertX);
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("gone.txt"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
}

TEST(DiskPreview, APathNamesTheEntryTheKernelResolves) {
    TempDir dir;
    const auto x = dir.file("real/x.txt");
    dir.file("real/sub/x.txt");
    std::filesystem::create_directory_symlink(dir.path() / "real/sub", dir.path() / "link");
    CliRun run;
    // The kernel follows link to real/sub before applying "..", which leads to real/x.txt.
    // Shortening the text first would give x.txt in the top folder, which does not exist. The
    // second argument is then a duplicate and is merged.
    const auto result = run({"preview", "--json", "--steps", "-", (dir.path() / "link/../x.txt").native(), x}, insertX);
    EXPECT_EQ(result.code, 0) << result.err;
    const auto document = nlohmann::json::parse(result.out);
    EXPECT_EQ(document["itemCount"], 1) << "both paths name real/x.txt";
    EXPECT_EQ(document["items"][0]["path"], x.native());
}

TEST(DiskPreview, ANamedDanglingLinkIsAnItemLikeAListedOne) {
    TempDir dir;
    const auto link = dir.path() / "dangling";
    std::filesystem::create_symlink(dir.path() / "nowhere", link);
    CliRun run;
    // The same link is given once by name and once through its folder, where it is the sole entry.
    // Following it would fail, as its target does not exist, so the link itself must be the item.
    for (const std::vector<std::string>& given : {std::vector<std::string>{link}, {"--folders", "files", dir.path()}}) {
        std::vector<std::string> args{"preview", "--json", "--steps", "-"};
        args.insert(args.end(), given.begin(), given.end());
        const auto result = run(args, insertX);
        ASSERT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(nlohmann::json::parse(result.out)["items"][0]["newName"], "x-dangling");
    }
}

TEST(DiskPreview, APathTooLongGivesTheTrueReason) {
    CliRun run;
    // Grows by 201 bytes a round until it exceeds PATH_MAX: with a limit of 4096, 21 rounds give
    // 4221 bytes. Each component stays at 200 bytes, so the whole path is too long rather than one
    // name.
    std::string path;
    while (path.size() <= PATH_MAX) path += "/" + std::string(200, 'd');
    const auto result = run({"preview", "--steps", "-", path}, insertX);
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("cannot be read: File name too long"), std::string::npos) << result.err;
}

TEST(DiskPreview, FactsAreReadFromTheDisk) {
    TempDir dir;
    const auto folder = dir.folder("Trip.2023");
    const auto file = dir.file("a.txt");
    // 2023-07-14 16:05:32 UTC is 18:05:32 in the tests' time zone (Europe/Berlin).
    const timespec times[2] = {{1689350732, 0}, {1689350732, 0}};
    // The array holds the access time, then the modification time; the date step reads the latter.
    for (const auto& path : {folder, file}) ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    CliRun run;
    const auto result = run({"preview", "--steps", "-", folder, file},
                            R"([{"type":"date","dateSource":"modified","dateFormat":"yyyy-MM-dd HH.mm"},
                                {"type":"fileExtension","extensionMode":"upper"}])");
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out,
              "Trip.2023 → 2023-07-14 18.05_Trip.2023\n"
              "a.txt → 2023-07-14 18.05_a.TXT\n"
              "2 items · 2 will be renamed\n");
}

TEST(DiskPreview, FoldersAreExpandedAsAsked) {
    TempDir dir;
    const auto folder = dir.folder("album");
    for (const char* name : {"album/f10.jpg", "album/f2.jpg", "album/F1.jpg", "album/.hidden", "album/sub/inner.jpg"})
        dir.file(name);
    const auto loose = dir.file("loose.jpg");
    // f2.jpg is passed both by itself and inside its folder, so each choice also shows how
    // duplicates are handled. Results are relative to the temporary folder.
    const auto paths = [&](const char* choice) {
        CliRun run;
        const auto result =
            run({"preview", "--json", "--steps", "-", "--folders", choice, loose, folder, (folder / "f2.jpg").native()},
                insertX);
        const auto document = nlohmann::json::parse(result.out);
        std::vector<std::string> names;
        for (const auto& item : document["items"])
            names.push_back(std::filesystem::path(item["path"].get<std::string>()).lexically_relative(dir.path()));
        return names;
    };
    using Names = std::vector<std::string>;
    // The folder is one item of its own, so f2.jpg inside it remains a separate item.
    EXPECT_EQ(paths("itself"), (Names{"loose.jpg", "album", "album/f2.jpg"}));
    // The folder gives way to its files in natural order regardless of case: F1, f2, f10. The
    // hidden file and the subfolder are left out, and the f2.jpg given again adds no second item.
    EXPECT_EQ(paths("files"), (Names{"loose.jpg", "album/F1.jpg", "album/f2.jpg", "album/f10.jpg"}));
    EXPECT_EQ(paths("recursive"),
              (Names{"loose.jpg", "album/F1.jpg", "album/f2.jpg", "album/f10.jpg", "album/sub/inner.jpg"}));
}

TEST(DiskPreview, AnExpandedNameThatIsNotUtf8IsRejected) {
    TempDir dir;
    const auto folder = dir.folder("album");
    // The byte 0xFF never occurs in valid UTF-8.
    dir.file("album/bad\xff.jpg");
    CliRun run;
    const auto result = run({"preview", "--steps", "-", "--folders", "files", folder}, insertX);
    EXPECT_EQ(result.code, 2);
    // The message shows the bad byte as an escape, which keeps the name recognizable.
    EXPECT_NE(result.err.find("bad\\xFF.jpg"), std::string::npos) << result.err;
}

}  // namespace
