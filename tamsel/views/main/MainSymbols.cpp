#include "views/main/MainSymbols.h"

#include <QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE requires.
void useMainSymbols() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(symbols_main);
        return true;
    }();
    Q_UNUSED(registered);
}
