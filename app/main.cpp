#include <iostream>
#include <string_view>
#include <vector>

#include "app/Host.hpp"
#include "app/Options.hpp"

int main(int argc, char** argv) {
    // Lines go out as they are written, so a killed run still shows how far it got.
    std::cout << std::unitbuf;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const std::string_view program = argc > 0 ? argv[0] : "sparkward";
    return RunCommandLine(program, args, ProcessEnv, std::cout, std::cerr);
}
