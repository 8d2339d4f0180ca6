/*
 * Hands on the arguments after the program name; returns the status.
 */
#include <iostream>

#include "levelgen_command.h"

int main(int argc, char** argv) {
    return levelgen::LevelgenCommand::run({argv + 1, argv + argc}, std::cout, std::cerr);
}
