#include "window/CommandLine.h"

int main(int argc, char** argv) { return window::RunPlushkeep(argc, argv); }
