/*
 * Hands the arguments and standard streams to Launch, whose result becomes the exit code.
 */
#include <iostream>

#include "app/Launcher.h"

int main(int argc, char** argv) {
    return longshot::Launch(argc, argv, std::cin, std::cout, std::cerr);
}
