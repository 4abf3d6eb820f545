/*
 * Checks Renamer::captureDate against small files that the tests write into a temporary folder. A
 * table of JPEG cases fixes which EXIF texts give a date and which give none; single tests cover
 * the time zone, files without EXIF, HEIC, and the demands that reading changes no file, prints
 * nothing and works on several threads. Expected dates mostly come from localDate, while one test
 * sets TZ itself and compares with a fixed UTC second.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "ExifFixture.h"
#include "LocalDate.h"
#include "NameMill/Renamer.h"
#include "ScopedTimeZone.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace NameMill;
using ExifFixture::dateTimeDigitized;
using ExifFixture::dateTimeOriginal;

namespace {

struct JpegCase {
    const char* name;
    std::vector<ExifFixture::Tag> tags;
    OptionalDate expected;
};

void PrintTo(const JpegCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class CaptureDateOfJpeg : public ::testing::TestWithParam<JpegCase> {};

}  // namespace

TEST_P(CaptureDateOfJpeg, ReadsTheExifText) {
    TempDir dir;
    const auto file = dir.path() / "photo.jpg";
    ExifFixture::writeJpeg(file, GetParam().tags);
    EXPECT_EQ(Renamer::captureDate(file), GetParam().expected);
}

// An original date that is present but unusable yields no date: originalNotText has a valid
// digitized date and still expects none. The years 1600 and 2263 lie outside what 64-bit
// nanoseconds since 1970 can hold (about 1677 to 2262), so a detour through such a count would
// give a wrong date. 1600 is a leap year because 400 divides it and 1900 is not, hence one 29
// February passes and the other fails. The lambda turns the names into test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureDateOfJpeg,
    ::testing::Values(
        JpegCase{"original", {{dateTimeOriginal, "2023:07:14 18:05:32"}}, localDate(2023, 7, 14, 18, 5, 32)},
        JpegCase{"originalBeforeDigitized",
                 {{dateTimeOriginal, "2023:07:14 18:05:32"}, {dateTimeDigitized, "2020:01:01 00:00:00"}},
                 localDate(2023, 7, 14, 18, 5, 32)},
        JpegCase{"digitizedOnly", {{dateTimeDigitized, "2021:01:02 03:04:05"}}, localDate(2021, 1, 2, 3, 4, 5)},
        JpegCase{"winterTime", {{dateTimeOriginal, "2022:12:24 23:59:59"}}, localDate(2022, 12, 24, 23, 59, 59)},
        JpegCase{"originalNotText", {{dateTimeOriginal, "", 2023}, {dateTimeDigitized, "2021:01:02 03:04:05"}}, {}},
        JpegCase{"hyphens", {{dateTimeOriginal, "2023-07-14 18:05:32"}}, {}},
        JpegCase{"trailingText", {{dateTimeOriginal, "2023:07:14 18:05:32 UTC"}}, {}},
        JpegCase{"impossibleDay", {{dateTimeOriginal, "2023:02:30 10:00:00"}}, {}},
        JpegCase{"unsetCameraClock", {{dateTimeOriginal, "0000:00:00 00:00:00"}}, {}},
        JpegCase{"yearOne", {{dateTimeOriginal, "0001:01:01 00:00:00"}}, localDate(1, 1, 1, 0, 0, 0)},
        JpegCase{"before1677", {{dateTimeOriginal, "1600:02:29 10:20:30"}}, localDate(1600, 2, 29, 10, 20, 30)},
        JpegCase{"after2262", {{dateTimeOriginal, "2263:01:01 00:00:00"}}, localDate(2263, 1, 1, 0, 0, 0)},
        JpegCase{"lastSecond", {{dateTimeOriginal, "9999:12:31 23:59:59"}}, localDate(9999, 12, 31, 23, 59, 59)},
        JpegCase{"notLeapYear", {{dateTimeOriginal, "1900:02:29 10:00:00"}}, {}},
        JpegCase{"hour24", {{dateTimeOriginal, "2023:07:14 24:00:00"}}, {}},
        JpegCase{"noDateTags", {{0xA434, "Lens"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaptureDate, ReadsTheTextInTheLocalZoneOfTZ) {
    TempDir dir;
    const auto file = dir.path() / "photo.jpg";
    ExifFixture::writeJpeg(file, {{dateTimeOriginal, "2024:07:01 14:00:00"}});
    // In July this zone is on summer time, two hours ahead of UTC, so 14:00 local is 12:00 UTC. A
    // reader that used the winter offset of one hour would be 3600 seconds off.
    const ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(Renamer::captureDate(file), Date(std::chrono::seconds(1'719'835'200)));  // 12:00 UTC
}

TEST(CaptureDate, NoneForFilesWithoutExif) {
    TempDir dir;
    ExifFixture::writePng(dir.path() / "image.png");
    dir.file("notes.txt", "2023:07:14 18:05:32");
    dir.file("fake.heic", "not an image at all");
    // The length is passed because the text holds NUL bytes. The segment announces 0x40 = 64
    // bytes, two of them for the length itself, but just 10 follow it.
    dir.file("truncated.jpg", std::string("\xFF\xD8\xFF\xE1\x00\x40"
                                          "Exif\0\0II*\0",
                                          16));
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.jpg").c_str(), 0600), 0);  // would block whoever opens it
    for (const char* name : {"image.png", "notes.txt", "fake.heic", "truncated.jpg", "missing.jpg", ".", "pipe.jpg"})
        EXPECT_FALSE(Renamer::captureDate(dir.path() / name)) << name;
}

TEST(CaptureDate, HeicThroughItsExifBlock) {
    TempDir dir;
    const auto file = dir.path() / "photo.heic";
    if (!ExifFixture::writeHeic(file, {{dateTimeOriginal, "2023:07:14 18:05:32"}}))
        GTEST_SKIP() << "libheif on this machine cannot encode HEVC, so no HEIC fixture can be made";
    EXPECT_EQ(Renamer::captureDate(file), localDate(2023, 7, 14, 18, 5, 32));
}

TEST(CaptureDate, NeverWritesTheFile) {
    TempDir dir;
    const auto file = dir.path() / "photo.jpg";
    ExifFixture::writeJpeg(file, {{dateTimeOriginal, "2023:07:14 18:05:32"}});
    const auto content = readText(file);
    const auto modified = fs::last_write_time(file);
    Renamer::captureDate(file);
    EXPECT_EQ(readText(file), content);
    EXPECT_EQ(fs::last_write_time(file), modified);
}

TEST(CaptureDate, PrintsNothingForDamagedFiles) {
    TempDir dir;
    dir.file("garbage.jpg", "\xFF\xD8\xFF\xE1\xFF\xFF garbage");
    // The first directory offset, read little-endian, is 0x7FFFFFFF, far behind the end of these
    // 22 bytes.
    dir.file("badoffset.jpg", std::string("\xFF\xD8\xFF\xE1\x00\x14"
                                          "Exif\0\0II*\0\xFF\xFF\xFF\x7F\xFF\xD9",
                                          22));
    // The directory at offset 8 claims 65535 entries, and the file ends right after that count.
    dir.file("bad.tif", std::string("II*\0\x08\0\0\0\xFF\xFF", 10));
    dir.file("bad.heic", std::string("\0\0\0\x18"
                                     "ftypheic\0\0\0\0mif1heic\0\0\0\x08meta",
                                     32));
    const auto captured = dir.path() / "stderr";
    // Text already buffered must go to the real stderr before its descriptor is pointed at the
    // file.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    FILE* sink = std::fopen(captured.c_str(), "w");
    ::dup2(::fileno(sink), STDERR_FILENO);
    for (const char* name : {"garbage.jpg", "badoffset.jpg", "bad.tif", "bad.heic"})
        EXPECT_FALSE(Renamer::captureDate(dir.path() / name)) << name;
    // Flushed while the descriptor still leads to the file, so that late output is caught too.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fclose(sink);
    EXPECT_EQ(readText(captured), "");
}

TEST(CaptureDate, SafeOnManyThreadsAtOnce) {
    TempDir dir;
    const auto jpeg = dir.path() / "photo.jpg";
    ExifFixture::writeJpeg(jpeg, {{dateTimeOriginal, "2023:07:14 18:05:32"}});
    const auto expected = localDate(2023, 7, 14, 18, 5, 32);
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so no lock is needed, and the main thread reads them
    // after the joins.
    std::vector<int> wrong(8, 0);
    for (std::size_t t = 0; t < wrong.size(); ++t) {
        // t is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                if (Renamer::captureDate(jpeg) != expected) ++wrong[t];
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(wrong.size(), 0));
}
