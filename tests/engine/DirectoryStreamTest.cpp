/*
 * Checks who closes a descriptor, and when, for FileDescriptor and for DirectoryStream, which
 * takes one over. The ownership tests keep the plain number before it changes hands and then ask
 * the kernel whether it is still open. The listing test also makes sure that a failed read is not
 * mistaken for the end of the folder.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "FailingListing.h"
#include "NameMill/DirectoryStream.h"
#include "NameMill/FileDescriptor.h"
#include "TempDir.h"

using namespace NameMill;
using ::testing::IsSupersetOf;

namespace {

// F_GETFD changes nothing and fails with EBADF once the number is closed.
bool isOpen(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

// A whole listing may also hold . and .., which is why the tests ask for a superset.
std::set<std::string> names(DirectoryStream& stream) {
    std::set<std::string> listed;
    while (const dirent* entry = stream.next()) listed.insert(entry->d_name);
    return listed;
}

}  // namespace

TEST(FileDescriptor, ClosesOnceWhereverOwnershipEnds) {
    TempDir dir;
    const auto file = dir.file("a");
    FileDescriptor first(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    const int fd = first.get();
    ASSERT_TRUE(first);
    FileDescriptor second(std::move(first));
    EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move): the emptied source is what is checked
    FileDescriptor third;
    third = std::move(second);
    EXPECT_TRUE(isOpen(fd));
    // The new file is opened while fd is still in use, so it gets another number and the check
    // below cannot meet a reused one.
    third = FileDescriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_FALSE(isOpen(fd)) << "replacing the descriptor closes the old one";
    // release gives the number away, so gone is its sole owner and closes it at the end of its
    // block.
    const int last = third.get();
    { const FileDescriptor gone(third.release()); }
    EXPECT_FALSE(isOpen(last));
}

TEST(DirectoryStream, TellsTheEndOfTheListingFromAnError) {
    TempDir dir;
    dir.file("a");
    dir.file("b");
    DirectoryStream whole(dir.path());
    ASSERT_TRUE(whole);
    EXPECT_THAT(names(whole), IsSupersetOf({"a", "b"}));
    EXPECT_FALSE(whole.failed());

    DirectoryStream failing(dir.path(), failingListing(dir.path(), 1));
    EXPECT_EQ(names(failing).size(), 1u);
    EXPECT_TRUE(failing.failed());
    EXPECT_EQ(failing.next(), nullptr) << "a failed listing stays ended";
}

TEST(DirectoryStream, OwnsTheDescriptorItIsGivenAlsoWhenItCannotList) {
    TempDir dir;
    const auto file = dir.file("not-a-folder");
    FileDescriptor plainFile(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    const int fd = plainFile.get();
    {
        // A plain file cannot be listed, yet the descriptor belongs to the stream by then and must
        // be closed with it.
        const DirectoryStream stream{std::move(plainFile)};
        EXPECT_FALSE(stream);
    }
    EXPECT_FALSE(isOpen(fd));

    EXPECT_FALSE(DirectoryStream(dir.path() / "missing"));
    DirectoryStream moved(FileDescriptor(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
    DirectoryStream target(std::move(moved));
    EXPECT_FALSE(moved);  // NOLINT(bugprone-use-after-move): the emptied source is what is checked
    EXPECT_THAT(names(target), IsSupersetOf({"not-a-folder"}));
}
