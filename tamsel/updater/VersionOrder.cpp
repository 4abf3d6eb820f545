/*
 * Compares dotted versions part by part as unsigned numbers, with the build number as a tie-break
 * between equal versions.
 */
#include "updater/VersionOrder.h"

#include <QStringList>
#include <algorithm>

namespace {

// toULongLong() also gives 0 for text it cannot convert, so "1.x" equals "1.0".
unsigned long long partAt(const QStringList& parts, qsizetype index) {
    return index < parts.size() ? parts[index].toULongLong() : 0;
}

}  // namespace

int compareVersions(const QString& left, const QString& right) {
    const QStringList leftParts = left.split(QLatin1Char('.'));
    const QStringList rightParts = right.split(QLatin1Char('.'));
    const qsizetype count = std::max(leftParts.size(), rightParts.size());
    for (qsizetype index = 0; index < count; ++index) {
        const auto a = partAt(leftParts, index);
        const auto b = partAt(rightParts, index);
        // The first difference decides: "1.10" against "1.9" passes 1 = 1, then 10 > 9 gives 1.
        if (a != b) return a < b ? -1 : 1;
    }
    return 0;
}

bool isNewerVersion(const QString& version, const QString& build, const QString& currentVersion,
                    const QString& currentBuild) {
    const int order = compareVersions(version, currentVersion);
    if (order != 0) return order > 0;
    bool buildIsNumber = false;
    bool currentIsNumber = false;
    const auto buildNumber = build.toULongLong(&buildIsNumber);
    const auto currentNumber = currentBuild.toULongLong(&currentIsNumber);
    // A failed conversion yields 0, so without the flags build "7" would count as newer than
    // "dev".
    return buildIsNumber && currentIsNumber && buildNumber > currentNumber;
}
