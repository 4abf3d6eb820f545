#include "views/steps/StepSymbols.h"

#include <QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE requires.
void useStepSymbols() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(symbols_steps);
        return true;
    }();
    Q_UNUSED(registered);
}
