#include "bench_startup.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>

namespace startup_bench {
namespace {

// A launch whose window was mapped before its drawing could be watched: launched again.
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

double MillisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

Observer::Observer(int display)
{
    // Built in two steps: g++ 12 warns wrongly (-Wrestrict) about ":" + std::to_string().
    std::string name = ":";
    name += std::to_string(display);
    connection_ = xcb_connect(name.c_str(), nullptr);
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot connect to the Xvfb display " + name);
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;

    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        throw std::runtime_error("the X server has no Damage extension");
    }
    damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    XcbReply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
        connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
    if (!version) {
        throw std::runtime_error("Damage version query failed");
    }

    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    netWmPid_ = Atom("_NET_WM_PID");
    wmProtocols_ = Atom("WM_PROTOCOLS");
    wmDeleteWindow_ = Atom("WM_DELETE_WINDOW");
    xcb_flush(connection_);
}

Launch Observer::Measure(const std::string &program, const std::vector<std::string> &environment,
                         const Options &options)
{
    // On a loaded machine this process may create the Damage report only after the window's map,
    // in one launch out of ten or so: the launch is thrown away and made again.
    for (int attempt = 1;; ++attempt) {
        try {
            return LaunchOnce(program, environment, options);
        } catch (const LaunchNotObserved &) {
            if (attempt == 10) {
                throw std::runtime_error(program + ": mapped before its drawing could be watched");
            }
            std::printf("  (launch not observed from its start: launching again)\n");
        }
    }
}

Launch Observer::LaunchOnce(const std::string &program, const std::vector<std::string> &environment,
                            const Options &options)
{
    // A Damage object is made for every new top-level window as soon as it is created, so none
    // of the window's drawing is missed between its map and the moment its owner is known.
    struct Armed
    {
        xcb_damage_damage_t damage;
        unsigned int sequence; // of the request that made it
    };
    std::map<xcb_window_t, Armed> damages;
    const auto dropDamages = [&] {
        for (const auto &[window, armed] : damages) {
            xcb_damage_destroy(connection_, armed.damage); // an error if the window is gone
        }
        damages.clear();
        xcb_flush(connection_);
    };

    const auto start = Clock::now();
    const pid_t pid = Spawn({program}, environment, !options.verbose);

    Launch launch;
    xcb_window_t window = XCB_WINDOW_NONE;
    std::optional<Clock::time_point> mapped;
    std::optional<Clock::time_point> painted;
    Clock::time_point lastDamage;
    std::string failure;
    bool lateDamage = false;

    while (failure.empty()) {
        const auto now = Clock::now();
        if (now - start > options.timeout) {
            failure = "no window painted within the timeout";
            break;
        }
        if (painted && now - lastDamage >= options.quiet) {
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ForgetChild(pid);
            dropDamages();
            throw std::runtime_error(program + ": ended before its window painted (status " +
                                     std::to_string(status) + ")");
        }

        xcb_generic_event_t *raw = xcb_poll_for_event(connection_);
        if (raw == nullptr) {
            if (xcb_connection_has_error(connection_)) {
                failure = "lost the X connection";
                break;
            }
            pollfd entry{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&entry, 1, 5);
            continue;
        }
        const auto received = Clock::now();
        std::unique_ptr<xcb_generic_event_t, XcbFree> event(raw);
        const uint8_t type = event->response_type & 0x7f;

        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(raw);
            if (created->parent == root_ && !created->override_redirect) {
                const xcb_damage_damage_t damage = xcb_generate_id(connection_);
                const xcb_void_cookie_t cookie = xcb_damage_create(
                    connection_, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection_);
                damages[created->window] = {damage, cookie.sequence};
            }
        } else if (type == XCB_MAP_NOTIFY && !mapped) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(raw);
            if (map->event == root_ && !map->override_redirect &&
                WindowPid(map->window) == static_cast<uint32_t>(pid)) {
                mapped = received;
                window = map->window;
                // The server numbers an event with the last of our requests it had done: the
                // damage must have been made before the map, or the first paint may be missed.
                const auto armed = damages.find(window);
                if (armed == damages.end() ||
                    static_cast<uint16_t>(
                        map->sequence - static_cast<uint16_t>(armed->second.sequence)) >= 0x8000) {
                    lateDamage = true;
                    failure = "the window was mapped before its damage report was set up";
                }
            }
        } else if (type == damageNotify_) {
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
            xcb_damage_subtract(connection_, notify->damage, XCB_NONE, XCB_NONE);
            xcb_flush(connection_);
        }
        // Errors (a damage made for a window that was already gone) and other events are ignored.
    }

    if (failure.empty()) {
        if (const auto peak = PeakResidentKiB(pid)) {
            launch.peakKiB = *peak;
        } else {
            failure = "cannot read VmHWM";
        }
    }
    if (window != XCB_WINDOW_NONE) {
        SendDeleteWindow(window);
    } else {
        kill(pid, SIGTERM);
    }
    launch.exitStatus = Reap(pid, std::chrono::seconds(10), &launch.cpuMs);
    dropDamages();
    // Drain whatever the closing produced so that the next launch starts clean.
    while (xcb_generic_event_t *rest = xcb_poll_for_event(connection_)) {
        std::free(rest);
    }
    if (lateDamage) {
        throw LaunchNotObserved();
    }
    if (!failure.empty()) {
        throw std::runtime_error(program + ": " + failure);
    }
    launch.mapMs = MillisecondsBetween(start, *mapped);
    launch.paintMs = MillisecondsBetween(start, *painted);
    return launch;
}

std::optional<uint32_t> Observer::WindowPid(xcb_window_t window) const
{
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, netWmPid_, XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
        return std::nullopt;
    }
    uint32_t pid = 0;
    std::memcpy(&pid, xcb_get_property_value(reply.get()), sizeof pid);
    return pid;
}

// As a click on the window's close button asks it to close.
void Observer::SendDeleteWindow(xcb_window_t window) const
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = wmProtocols_;
    message.data.data32[0] = wmDeleteWindow_;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection_);
}

xcb_atom_t Observer::Atom(const char *name) const
{
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

} // namespace startup_bench
