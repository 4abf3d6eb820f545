/*
 * Checks how paths are brought into a standard form, once against real folders and symlinks and
 * once by text alone, and which strings count as a plain name. The fixture builds a small tree
 * with links, and tables of cases give the input, an optional base and the expected result. On
 * disk, each case runs through the free function and through one shared StandardPaths object,
 * which must agree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "NameMill/StandardPath.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace NameMill;

namespace {

struct Case {
    const char* given;
    const char* base;  // relative to the folder, or none
    const char* expected;
};

// real/sub/x.txt, real/sub/inner/y.txt, real/x.txt, link → real/sub, real/down → sub,
// dangling → nowhere.
class StandardPathOnDisk : public ::testing::Test {
protected:
    // link has an absolute target, while down has a relative one that counts from the folder
    // holding the link.
    StandardPathOnDisk() {
        dir.file("real/sub/x.txt");
        dir.file("real/sub/inner/y.txt");
        dir.file("real/x.txt");
        fs::create_directory_symlink(dir.path() / "real/sub", dir.path() / "link");
        fs::create_directory_symlink("sub", dir.path() / "real/down");
        fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
    }

    TempDir dir;
    // The temporary folder may itself lie behind a symlink, so expectations are built on its
    // resolved path. It has to be declared after dir, since members are initialised in that order.
    const std::string root = fs::canonical(dir.path()).native();
};

TEST_F(StandardPathOnDisk, FoldersAsTheKernelResolvesThemTheLastComponentAsGiven) {
    // Links are followed in the folder part only. /link/../x.txt goes to real/sub, up to real, and
    // gives /real/x.txt, where plain text would give /x.txt. /link stays as it is, even with a
    // trailing slash.
    const Case cases[] = {
        {"/real/sub/x.txt", nullptr, "/real/sub/x.txt"},
        {"/./real//sub/x.txt", nullptr, "/real/sub/x.txt"},
        {"/link/../x.txt", nullptr, "/real/x.txt"},
        {"/link/x.txt", nullptr, "/real/sub/x.txt"},
        {"/link/inner/y.txt", nullptr, "/real/sub/inner/y.txt"},
        {"/real/down/inner/y.txt", nullptr, "/real/sub/inner/y.txt"},
        {"/dangling/x.txt", nullptr, "/dangling/x.txt"},
        {"/link", nullptr, "/link"},
        {"/link/", nullptr, "/link"},
        {"/real/sub/", nullptr, "/real/sub"},
        {"/dangling", nullptr, "/dangling"},
        {"/real/sub/.", nullptr, "/real/sub"},
        {"/real/sub/..", nullptr, "/real"},
        {"/link/.", nullptr, "/real/sub"},
        {"/missing/../x.txt", nullptr, "/x.txt"},
        {"/real/missing/x.txt", nullptr, "/real/missing/x.txt"},
        {"sub/x.txt", "/real", "/real/sub/x.txt"},
        {"./x.txt", "/link", "/real/sub/x.txt"},
        {".", "/link", "/real/sub"},
    };
    StandardPaths paths;  // one resolver for all: its folder memory must not mix them up
    for (const auto& c : cases) {
        // Without a base, the input is absolute within the test folder and gets root in front;
        // with one, it stays relative and the base gets root instead.
        const std::string given = c.base ? c.given : root + c.given;
        const std::string base = c.base ? root + c.base : std::string();
        EXPECT_EQ(standardPath(given, base), root + c.expected) << c.given;
        EXPECT_EQ(paths(given, base), root + c.expected) << c.given;
    }
    EXPECT_EQ(standardPath("/"), "/");
}

TEST(StandardPath, ByTheTextAlone) {
    const Case cases[] = {
        {"/a/./b/../c/", nullptr, "/a/c"},
        {"/a//b", nullptr, "/a/b"},
        {"/a/link/../x", nullptr, "/a/x"},
        {"a/b", "/x", "/x/a/b"},
        {"../b", "/x/y/", "/x/b"},
        {"/", nullptr, "/"},
        {"/..", nullptr, "/"},
    };
    // A case without a base passes an empty string, as a null pointer cannot become a string.
    for (const auto& c : cases) EXPECT_EQ(lexicalStandardPath(c.given, c.base ? c.base : ""), c.expected) << c.given;
}

TEST(StandardPath, PlainNames) {
    for (const char* name : {"a.txt", ".hidden", "...", "a b", "ü"}) EXPECT_TRUE(isPlainName(name)) << name;
    // The explicit length 3 keeps the zero byte in the string. Without it the text would end at
    // "a", which is a plain name.
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "a/b", "/", std::string("a\0b", 3)})
        EXPECT_FALSE(isPlainName(name)) << name;
}

}  // namespace
