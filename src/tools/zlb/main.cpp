// zlb, the command-line companion for Zelba show archives.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/zlb/zlb_tool.h"

int main(int argc, char** argv)
{
    try {
        const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        return zelba::RunZlb(arguments, std::cout, std::cerr);
    } catch (const std::exception& error) {
        // Running out of memory on a huge archive ends here, with a message, not an abort.
        std::cerr << "zlb: " << error.what() << '\n';
        return 1;
    }
}
