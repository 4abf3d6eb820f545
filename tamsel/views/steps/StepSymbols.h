#pragma once

// Registers the symbols of the steps pane (symbols-steps.qrc). They are compiled into this static
// library, where the linker drops resources nothing refers to; every user calls this first.
void useStepSymbols();
