/*
 * Parses the command line and hands the result to runMain, or prints the parse error and exits
 * with 2.
 */
#include <iostream>

#include "app/cli.h"

int main(int argc, char** argv) {
    app::CommandLine cl;
    std::string error;
    if (!app::parseCommandLine(argc, argv, cl, error)) {
        std::cerr << "mythquiz: " << error << "\n(mythquiz --help lists the options)\n";
        return 2;
    }
    return app::runMain(cl);
}
