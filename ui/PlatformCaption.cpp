/*
 * Blanks the caption of an untitled top-level window on X11 by writing zero-length values into its
 * _NET_WM_NAME, _NET_WM_VISIBLE_NAME and WM_NAME properties. Without XCB support, or when the
 * application is not running on X11, it does nothing.
 */
#include "PlatformCaption.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef KORVANE_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace korvane::ui {

#ifdef KORVANE_HAVE_XCB
namespace {

// One server round trip per name; a failed reply gives XCB_ATOM_NONE, and the reply is freed with
// free as XCB requires.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace
#endif

void ShowNoCaption(QWidget& window) {
    // Windows with a title, or child widgets, are left unchanged.
    if (!window.windowTitle().isEmpty() || !window.isWindow())
        return;
#ifdef KORVANE_HAVE_XCB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    for (const char* name : {"_NET_WM_NAME", "_NET_WM_VISIBLE_NAME"}) {
        const xcb_atom_t property = Atom(connection, name);
        // A property whose atom or UTF8_STRING could not be interned is skipped.
        if (property != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, property, utf8, 8, 0,
                                nullptr);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, nullptr);
    // Sends the queued property changes without waiting for the event loop.
    xcb_flush(connection);
#endif
}

} // namespace korvane::ui
