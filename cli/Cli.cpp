#include "Cli.h"

#include <ostream>

int runCli(int, char**, std::istream&, std::ostream&, std::ostream& err) {
    err << "tamsel-cli: not built yet\n";
    return 2;
}
