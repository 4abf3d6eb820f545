#pragma once

#include <QString>

// Order of dotted version numbers ("1.10" after "1.9"; missing parts count as 0, so "1.2" equals
// "1.2.0"). A part that is not a number counts as 0.
int compareVersions(const QString& left, const QString& right);

// Whether the announced version and build are newer than the running ones. The build decides only
// between equal versions and only when both builds are whole numbers.
bool isNewerVersion(const QString& version, const QString& build, const QString& currentVersion,
                    const QString& currentBuild);
