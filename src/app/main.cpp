#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"

#include <chrono>
#include <cstdio>
int main(int argc, char** argv) {
  std::fprintf(stderr, "MAIN %lld\n", (long long)std::chrono::steady_clock::now().time_since_epoch().count());
  std::vector<std::string> args(argv + 1, argv + argc);
  return glisse::RunCommandLine(args, std::cout, std::cerr);
}
