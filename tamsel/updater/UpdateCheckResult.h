#pragma once

#include <QString>

#include "updater/AvailableVersion.h"

// How one check ended. A failed check changes nothing: no offer, no new last-check date.
struct UpdateCheckResult {
    enum class Outcome { newerVersion, upToDate, failed };

    Outcome outcome = Outcome::failed;
    // Asked for by the person (menu, Check Now) rather than the daily automatic check.
    bool userInitiated = false;
    // newerVersion: the offered version; upToDate: the newest listed one.
    AvailableVersion version;
    // failed: what went wrong, in the interface language.
    QString message;
};
