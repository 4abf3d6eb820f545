/*
 * Tests how launch arguments, URIs and dropped data turn into file paths. Odd bytes have to come
 * through unchanged, since a Linux file name need not be valid UTF-8. Arguments run through a
 * table of cases, while the other tests send an odd name through fileUri() and back or fill a
 * QMimeData by hand.
 */
#include <gtest/gtest.h>

#include <QMimeData>

#include "views/desktop/LocalPaths.h"

namespace fs = std::filesystem;

namespace {

// The name also becomes the test's suffix, so it must be unique and use only letters, digits and
// underscores. An absent path means the argument is refused.
struct LaunchCase {
    const char* name;
    const char* argument;
    std::optional<fs::path> path;
};

const LaunchCase launchCases[] = {
    {"absolutePath", "/home/u/a.txt", fs::path("/home/u/a.txt")},
    {"relativePath", "docs/a.txt", fs::path("/work/docs/a.txt")},
    {"dashedName", "-v", fs::path("/work/-v")},
    {"fileUri", "file:///home/u/My%20File.txt", fs::path("/home/u/My File.txt")},
    {"fileUriOfLocalhost", "file://localhost/tmp/x", fs::path("/tmp/x")},
    {"fileUriWithOddBytes", "file:///tmp/bad%FF.txt", fs::path("/tmp/bad\xff.txt")},
    {"webAddress", "https://example.com/a.txt", std::nullopt},
    {"trashUri", "trash:///a.txt", std::nullopt},
    {"empty", "", std::nullopt},
};

class LaunchPath : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchPath, TakesPathsAndFileUrisOnly) {
    const auto& c = GetParam();
    EXPECT_EQ(launchPath(QByteArray(c.argument), "/work"), c.path);
}

INSTANTIATE_TEST_SUITE_P(Arguments, LaunchPath, ::testing::ValuesIn(launchCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(LocalPaths, OddBytesSurviveTheWayThroughUrls) {
    // The literal %20, # and ? must be escaped, or they would be read as a space, a fragment and a
    // query.
    const fs::path odd("/tmp/na\xefve \xff%20#?.txt");
    const QString uri = fileUri(odd);
    EXPECT_TRUE(uri.startsWith("file:///tmp/"));
    EXPECT_EQ(localPath(QUrl::fromEncoded(uri.toLatin1())), odd);

    QMimeData data;
    data.setUrls({QUrl::fromEncoded(uri.toLatin1()), QUrl("https://example.com/x"), QUrl::fromLocalFile("/tmp/b")});
    // The web address drops out, and the two files keep their order.
    EXPECT_EQ(droppedFiles(data), (std::vector<fs::path>{odd, "/tmp/b"}));
}

TEST(LocalPaths, DropsAreFilesOrElseText) {
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/a")});
    files.setText("ignored");
    EXPECT_EQ(listDrops(files), (std::vector<ListDrop>{{fs::path("/tmp/a"), std::nullopt}}));

    QMimeData text;
    text.setText("item:123");
    EXPECT_EQ(listDrops(text), (std::vector<ListDrop>{{std::nullopt, std::string("item:123")}}));

    EXPECT_TRUE(listDrops(QMimeData()).empty());
}
