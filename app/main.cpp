/*
 * Passes the arguments, without the program's name, to RunProgram.
 */
#include <iostream>

#include "app/Program.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::RunProgram(args, std::cout, std::cerr);
}
