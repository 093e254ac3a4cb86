/*
 * Passes the arguments after the program name on and returns the resulting status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return glisse::RunCommandLine(args, std::cout, std::cerr, glisse::kLeavingForThisBuild);
}
