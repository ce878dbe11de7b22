/*
 * Hands the process's arguments to RunStartup and returns its result as the exit code.
 */
#include "startup.h"

int main(int argc, char** argv) { return glimra::RunStartup(argc, argv); }
