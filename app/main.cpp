/*
 * Hands the arguments to RunStartup and returns its result as exit status.
 */
#include "startup.h"

int main(int argc, char** argv) { return glimra::ExitStatus(glimra::RunStartup(argc, argv)); }
