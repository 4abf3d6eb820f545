#pragma once

#include <QString>

#include "shared/Language.h"

// The English or German text, by isGerman(), for the window's own texts.
inline QString tr2(const char* english, const char* german) {
    return QString::fromUtf8(isGerman() ? german : english);
}
