/*
 * Checks that a FileItem takes its kind and dates from the disk when built from a path, and that a
 * PreviewRow derives its names, folder and date from an item, which needs no real file.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "model/FileItem.h"
#include "model/PreviewRow.h"

TEST(FileItemTest, ReadsKindAndDatesFromDisk) {
    TempDir dir;
    const FileItem file(dir.file("a.txt"));
    const FileItem folder(dir.folder("sub"));
    EXPECT_FALSE(file.isDirectory);
    EXPECT_TRUE(file.modified.has_value());
    EXPECT_TRUE(folder.isDirectory);
    EXPECT_NE(file.id, folder.id);
    EXPECT_FALSE(file.capturedLoaded);
    EXPECT_FALSE(file.captured);
}

TEST(FileItemTest, UnreadableEntryIsAFileWithoutDates) {
    TempDir dir;
    const FileItem missing(dir.path() / "missing");
    EXPECT_FALSE(missing.isDirectory);
    EXPECT_FALSE(missing.created);
    EXPECT_FALSE(missing.modified);
    EXPECT_EQ(missing.url, dir.path() / "missing");
}

TEST(PreviewRowTest, FolderIsTheParentOfTheEntry) {
    // std::filesystem would call /photos/Holiday the parent of /photos/Holiday/, so trailing
    // slashes have to be ignored. An entry directly under the root has a parent without a name,
    // hence the empty text.
    for (const auto& [url, folder] :
         {std::pair{"/photos/2024/IMG_1.jpg", "2024"}, std::pair{"/photos/Holiday/", "photos"},
          std::pair{"/photos/Holiday//", "photos"}, std::pair{"/top.txt", ""}}) {
        FileItem item;
        item.url = url;
        EXPECT_EQ(PreviewRow(item, "x", std::nullopt).folderName(), folder) << url;
    }
}

TEST(PreviewRowTest, DerivedValues) {
    FileItem item;
    item.url = "/photos/2024/IMG_1.jpg";
    PreviewRow row{item, "IMG_1.jpg", std::nullopt};
    EXPECT_EQ(row.oldName(), "IMG_1.jpg");
    EXPECT_EQ(row.folderName(), "2024");
    // Without a date the row reports the smallest one, so it can still be compared with dated
    // rows.
    EXPECT_EQ(row.modified(), NameMill::Date::min());
    EXPECT_FALSE(row.changesName());

    item.modified = NameMill::Date{} + std::chrono::hours(1);
    const PreviewRow renamed{item, "holiday.jpg", std::nullopt};
    EXPECT_TRUE(renamed.changesName());
    EXPECT_EQ(renamed.modified(), *item.modified);
}
