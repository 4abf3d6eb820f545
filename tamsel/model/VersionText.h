#pragma once

#include <QString>

// What `--version` prints, in the GNU form: program and version, copyright, license, warranty.
QString versionText(const QString& program);
