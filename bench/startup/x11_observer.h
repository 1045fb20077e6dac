// The X connection that watches the root window of the private display: which top-level windows
// are created and mapped, by which process, and when they are drawn (the Damage extension).
#pragma once

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace startup_bench {

struct XcbFree
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template <typename T> using XcbReply = std::unique_ptr<T, XcbFree>;

class Observer
{
public:
    // Connects to the display and watches its root window for new, mapped and drawn windows.
    explicit Observer(int display);
    ~Observer() { xcb_disconnect(connection_); }
    Observer(const Observer &) = delete;
    Observer &operator=(const Observer &) = delete;

    xcb_connection_t *Connection() const { return connection_; }
    xcb_window_t Root() const { return root_; }
    uint8_t DamageNotifyType() const { return damageFirstEvent_ + XCB_DAMAGE_NOTIFY; }

    // The _NET_WM_PID of a window: the process that owns it.
    std::optional<uint32_t> WindowPid(xcb_window_t window) const;

    // Asks the window to close, as a click on its close button does.
    void SendDeleteWindow(xcb_window_t window) const;

private:
    xcb_atom_t Atom(const char *name) const;

    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    uint8_t damageFirstEvent_ = 0;
    xcb_atom_t netWmPid_ = XCB_ATOM_NONE;
    xcb_atom_t wmProtocols_ = XCB_ATOM_NONE;
    xcb_atom_t wmDeleteWindow_ = XCB_ATOM_NONE;
};

} // namespace startup_bench
