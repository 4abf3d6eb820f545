#include <iostream>

#include "Cli.h"

int main(int argc, char** argv) { return runCli(argc, argv, std::cin, std::cout, std::cerr); }
