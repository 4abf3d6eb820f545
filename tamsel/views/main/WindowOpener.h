#pragma once

#include <QString>
#include <functional>

// Opens (or brings to the front) the application's window with the given identifier: "main",
// "help", "licenses" or "settings". The application supplies it; views only call it.
using WindowOpener = std::function<void(const QString& id)>;
