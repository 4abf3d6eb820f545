#pragma once

#include <string>

// What `--version` prints, in the GNU form: program and version, copyright, license, warranty.
std::string versionText(const std::string& program);
