#include <csignal>
#include <iostream>

#include "Cli.h"
#include "ProcessHeap.h"

int main(int argc, char** argv) {
    prepareHeapForLongLists();
    // A closed output pipe must not end the process between moving files and making their journal
    // durable; writing to it fails quietly instead.
    std::signal(SIGPIPE, SIG_IGN);
    // Output is built in large buffers; C stdio need not see it line by line.
    std::ios::sync_with_stdio(false);
    return runCli(argc, argv, std::cin, std::cout, std::cerr);
}
