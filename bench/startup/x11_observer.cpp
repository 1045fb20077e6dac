/*
 * Connects to a local display by number, subscribes to changes among the root window's children,
 * and then queries or messages single windows over that connection. The constructor looks up the
 * root, the Damage event base and the atoms once, and the other methods rely on them.
 */
#include "x11_observer.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace startup_bench {

Observer::Observer(int display)
{
    const std::string name = ":" + std::to_string(display);
    connection_ = xcb_connect(name.c_str(), nullptr);
    // xcb_connect returns an object even on failure, and it must still be released; the destructor
    // does not run when the constructor throws.
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot connect to the Xvfb display " + name);
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;

    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        throw std::runtime_error("the X server has no Damage extension");
    }
    // The server assigns extension event numbers at run time, so DamageNotifyType() adds to this
    // base.
    damageFirstEvent_ = damage->first_event;
    XcbReply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
        connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
    if (!version) {
        throw std::runtime_error("Damage version query failed");
    }

    // On the root window this mask reports its direct children, the top-level windows.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    netWmPid_ = Atom("_NET_WM_PID");
    wmProtocols_ = Atom("WM_PROTOCOLS");
    wmDeleteWindow_ = Atom("WM_DELETE_WINDOW");
    xcb_flush(connection_);
}

std::optional<uint32_t> Observer::WindowPid(xcb_window_t window) const
{
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, netWmPid_, XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    // A window without the property still gets a reply, with format 0 and no data; the length is
    // in bytes.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
        return std::nullopt;
    }
    uint32_t pid = 0;
    std::memcpy(&pid, xcb_get_property_value(reply.get()), sizeof pid);
    return pid;
}

void Observer::SendDeleteWindow(xcb_window_t window) const
{
    // Zeroed first, so the unset fields carry no stray data.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = wmProtocols_;
    message.data.data32[0] = wmDeleteWindow_;
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the event goes to the client that created the window.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    // No reply is awaited here, so without the flush the request could stay in the buffer.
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
