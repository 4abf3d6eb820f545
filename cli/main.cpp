#include <iostream>

#include "Cli.h"
#include "NameMill/ProcessHeap.h"

int main(int argc, char** argv) {
    NameMill::prepareHeapForLongLists();
    // Output is built in large buffers; C stdio need not see it line by line.
    std::ios::sync_with_stdio(false);
    return runCli(argc, argv, std::cin, std::cout, std::cerr);
}
