#pragma once

#include <QString>

// The interface language, chosen once per process from the first preferred language
// ("de" when the list is empty). Every user-visible text is an English/German pair.
bool isGerman();

// The English or German text, by isGerman().
inline QString tr2(const char* english, const char* german) {
    return QString::fromUtf8(isGerman() ? german : english);
}
