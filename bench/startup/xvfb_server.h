// The private X server the programs are launched on: Xvfb, started with -displayfd, so it picks a
// free display number itself and reports it.
#pragma once

#include <string>
#include <sys/types.h>

namespace startup_bench {

class XvfbServer
{
public:
    XvfbServer(const std::string &screen, bool verbose);
    ~XvfbServer() { Stop(); }
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    int Display() const { return display_; }

    void Stop();

private:
    static std::string FindXvfb();

    pid_t pid_ = -1;
    int display_ = -1;
};

} // namespace startup_bench
