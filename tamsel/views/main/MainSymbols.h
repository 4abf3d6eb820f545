#pragma once

// Registers the main window's bundled symbols and the application icon (resources/symbols-main.qrc).
// A static library's resources are dropped by the linker unless something registers them, so
// every view that draws these symbols calls this first; later calls do nothing.
void useMainSymbols();
