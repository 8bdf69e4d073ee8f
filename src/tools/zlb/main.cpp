// zlb, the command-line companion for Zelba show archives.
#include <iostream>
#include <string>
#include <vector>

#include "tools/zlb/zlb_tool.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return zelba::RunZlb(arguments, std::cout, std::cerr);
}
