// What one run of the start-up benchmark measures and how: the programs, the locales, the number
// of launches and the limits of one launch.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace startup_bench {

struct Settings
{
    std::string program;
    std::string bare;
    std::vector<std::string> locales = {"ja_JP.UTF-8", "C.UTF-8"};
    int runs = 15;
    int warmups = 2;
    std::string screen = "1024x768x24";
    std::chrono::milliseconds quiet{300};
    std::chrono::milliseconds timeout{30000};
    bool verbose = false;
};

} // namespace startup_bench
