#include "launch_measurement.h"

#include "child_processes.h"
#include "startup_clock.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>

namespace startup_bench {

namespace {

// A launch whose window was mapped before the observer could watch its drawing: not measured.
struct LaunchNotObserved : std::exception
{
};

std::optional<double> PeakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr);
        }
    }
    return std::nullopt;
}

Launch LaunchOnce(Observer &observer, const std::vector<std::string> &environment,
                  const std::string &path, const Settings &settings)
{
    xcb_connection_t *connection = observer.Connection();
    // Damage objects made for every new top-level window, so none of the window's drawing is
    // missed between its map and the moment its owner is known.
    struct Armed
    {
        xcb_damage_damage_t damage;
        unsigned int sequence; // of the request that made it
    };
    std::map<xcb_window_t, Armed> damages;
    const auto dropDamages = [&] {
        for (const auto &[window, armed] : damages) {
            xcb_damage_destroy(connection, armed.damage); // an error if the window is gone
        }
        damages.clear();
        xcb_flush(connection);
    };

    const auto start = Clock::now();
    const pid_t pid = Spawn({path}, environment, -1, !settings.verbose);

    Launch launch;
    xcb_window_t window = XCB_WINDOW_NONE;
    std::optional<Clock::time_point> mapped;
    std::optional<Clock::time_point> painted;
    Clock::time_point lastDamage;
    std::string failure;
    bool lateDamage = false;

    const auto fail = [&](const std::string &why) {
        if (failure.empty()) {
            failure = why;
        }
    };

    while (failure.empty()) {
        const auto now = Clock::now();
        if (now - start > settings.timeout) {
            fail("no window painted within the timeout");
            break;
        }
        if (painted && now - lastDamage >= settings.quiet) {
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ForgetChild(pid);
            fail("the program ended before its window painted (status " + std::to_string(status) +
                 ")");
            dropDamages();
            throw std::runtime_error(path + ": " + failure);
        }

        xcb_generic_event_t *raw = xcb_poll_for_event(connection);
        if (raw == nullptr) {
            if (xcb_connection_has_error(connection)) {
                fail("lost the X connection");
                break;
            }
            pollfd entry{xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&entry, 1, 5);
            continue;
        }
        const auto received = Clock::now();
        std::unique_ptr<xcb_generic_event_t, XcbFree> event(raw);
        const uint8_t type = event->response_type & 0x7f;

        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(raw);
            if (created->parent == observer.Root() && !created->override_redirect) {
                const xcb_damage_damage_t damage = xcb_generate_id(connection);
                const xcb_void_cookie_t cookie = xcb_damage_create(
                    connection, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection);
                damages[created->window] = {damage, cookie.sequence};
            }
        } else if (type == XCB_MAP_NOTIFY && !mapped) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(raw);
            if (map->event == observer.Root() && !map->override_redirect &&
                observer.WindowPid(map->window) == static_cast<uint32_t>(pid)) {
                mapped = received;
                window = map->window;
                // The server numbers an event with the last of our requests it had done: the
                // damage must have been made before the map, or the first paint may be missed.
                const auto armed = damages.find(window);
                if (armed == damages.end() ||
                    static_cast<uint16_t>(
                        map->sequence - static_cast<uint16_t>(armed->second.sequence)) >= 0x8000) {
                    lateDamage = true;
                    fail("the window was mapped before its damage report was set up");
                }
            }
        } else if (type == observer.DamageNotifyType()) {
            const auto *notify = reinterpret_cast<xcb_damage_notify_event_t *>(raw);
            if (mapped && notify->drawable == window) {
                if (!painted) {
                    painted = received;
                    launch.firstDamageWidth = notify->area.width;
                    launch.firstDamageHeight = notify->area.height;
                }
                lastDamage = received;
            }
            // Re-arm the report so that later drawing is seen too (it tells when painting ends).
            xcb_damage_subtract(connection, notify->damage, XCB_NONE, XCB_NONE);
            xcb_flush(connection);
        }
        // Errors (a damage made for a window that was already gone) and other events are ignored.
    }

    if (failure.empty()) {
        if (const auto peak = PeakResidentKiB(pid)) {
            launch.peakKiB = *peak;
        } else {
            fail("cannot read VmHWM");
        }
    }
    if (window != XCB_WINDOW_NONE) {
        observer.SendDeleteWindow(window);
    } else {
        kill(pid, SIGTERM);
    }
    launch.exitStatus = Reap(pid, std::chrono::seconds(10), &launch.cpuMs);
    dropDamages();
    // Drain whatever the closing produced so that the next launch starts clean.
    while (xcb_generic_event_t *rest = xcb_poll_for_event(connection)) {
        std::free(rest);
    }
    if (lateDamage) {
        throw LaunchNotObserved();
    }
    if (!failure.empty()) {
        throw std::runtime_error(path + ": " + failure);
    }
    launch.mapMs = MillisecondsBetween(start, *mapped);
    launch.paintMs = MillisecondsBetween(start, *painted);
    return launch;
}

} // namespace

Launch Measure(Observer &observer, const std::vector<std::string> &environment,
               const std::string &path, const Settings &settings)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return LaunchOnce(observer, environment, path, settings);
        } catch (const LaunchNotObserved &) {
            if (attempt == 3) {
                throw std::runtime_error(path + ": mapped before its drawing could be watched");
            }
            std::printf("  (launch not observed from its start: launching again)\n");
        }
    }
}

} // namespace startup_bench
