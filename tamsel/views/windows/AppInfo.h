#pragma once

#include <QString>

// Version information of this build (from the generated BuildInfo.h) and the About dialog.
namespace AppInfo {

// The build's version, or "–" when the build has none.
QString version();
// The build number, or "–" when the build has none.
QString build();
// The copyright line, or empty.
QString copyright();
// "tamsel 1.2 (Build 7) · " followed by the copyright line.
QString line();
// The terms-of-use address in the interface language.
QString termsUrl();
// A web address as shown in text: without its scheme and trailing slash.
QString shownAddress(const QString& address);
// Shows the single About dialog (icon, name, version, build, copyright, credits links) in front.
void showAbout();

}  // namespace AppInfo
