#pragma once

#include <cstdlib>

// The interface language is chosen once per process from the preferred languages, before anything
// asks: a test program that includes this runs wholly in German.
inline const bool germanEnvironment = [] {
    setenv("LANGUAGE", "de_DE:de", 1);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    return true;
}();
