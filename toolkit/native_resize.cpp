#include "native_resize_p.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

#if ORVALEN_HAVE_XCB
#include <xcb/xcb.h>
#endif

bool ResizeWithoutPlace(QWindow* window, int width, int height) {
#if ORVALEN_HAVE_XCB
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window || !window->handle())
        return false;
    xcb_connection_t* connection = x11->connection();
    const uint32_t size[] = {uint32_t(std::max(1, width)), uint32_t(std::max(1, height))};
    xcb_configure_window(connection, xcb_window_t(window->winId()),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(connection);
    return true;
#else
    (void)window, (void)width, (void)height;
    return false;
#endif
}
