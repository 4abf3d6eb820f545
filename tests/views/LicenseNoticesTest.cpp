#include <gtest/gtest.h>

#include "views/windows/LicenseNotices.h"

namespace {

// Two libraries as their packages describe them, and the common license one of them refers to.
const QString collected = QString::fromUtf8(R"(════════ Zlib-ish · 1.2.13 ════════

Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: zlibish
Source: https://example.org

Files: *
Copyright: 1995-2022 Jean-loup Gailly,
           Mark Adler
License: Zlib
 This software is provided 'as-is'.
 .
 Permission is granted to anyone.

Files: contrib/*
Copyright: 2003 Someone
License: LGPL-3 or GPL-2+

Files: debian/*
Copyright: 2020 A Packager
License: GPL-3
 This packaging is free software.

License: LGPL-3
 On Debian systems the full text is in /usr/share/common-licenses/LGPL-3.

License: GPL-2+
 This program is free software.

════════ Loose · 2.0 ════════

Just some words.
Files: nothing

════════ /usr/share/common-licenses/LGPL-3 ════════

GNU LESSER GENERAL PUBLIC LICENSE
Version 3
)");

}  // namespace

TEST(LicenseNotices, ShowNamesVersionsLicensesAndTextsWithoutThePackaging) {
    const auto notices = parseLicenseNotices(collected);
    // Three headers give two notices, because the LGPL-3 section is joined to the text that
    // mentions its path.
    ASSERT_EQ(notices.size(), 2);

    const LicenseNotice& first = notices[0];
    EXPECT_EQ(first.software, "Zlib-ish");
    EXPECT_EQ(first.version, "1.2.13");
    EXPECT_EQ(first.licenses, (QStringList{"Zlib", "LGPL-3 or GPL-2+"})) << "not the packaging's GPL-3";
    EXPECT_EQ(first.copyright, "1995-2022 Jean-loup Gailly,\nMark Adler");
    // A lone dot in the source stands for an empty line, and the leading space of each line is
    // removed. "LGPL-3 or GPL-2+" yields two texts, one for each license named.
    const QList<LicenseNotice::Text> texts{
        {"Zlib", "This software is provided 'as-is'.\n\nPermission is granted to anyone."},
        {"LGPL-3",
         "On Debian systems the full text is in /usr/share/common-licenses/LGPL-3.\n\n"
         "GNU LESSER GENERAL PUBLIC LICENSE\nVersion 3"},
        {"GPL-2+", "This program is free software."}};
    EXPECT_EQ(first.texts, texts);

    const LicenseNotice& loose = notices[1];
    EXPECT_EQ(loose.software, "Loose");
    EXPECT_EQ(loose.version, "2.0");
    EXPECT_TRUE(loose.licenses.isEmpty());
    ASSERT_EQ(loose.texts.size(), 1) << "a file in another format is shown whole";
    EXPECT_EQ(loose.texts[0].text, "Just some words.\nFiles: nothing");
}

TEST(LicenseNotices, NothingCollectedIsNoNotice) {
    EXPECT_TRUE(parseLicenseNotices({}).isEmpty());
    EXPECT_TRUE(parseLicenseNotices("text without any header").isEmpty());
}
