/* Loaded into the desktop phone with LD_PRELOAD by flick_fps: writes the time of day of every
 * picture the X connection sends (a shared-memory or plain put of an image, or a copy from a
 * server-side picture) to the file $KELVARO_FRAME_LOG, one nanosecond count a line, then passes
 * the call on to libxcb. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

static void note_frame(void) {
    static FILE* log;
    static int opened;
    if (!opened) {
        opened = 1;
        const char* path = getenv("KELVARO_FRAME_LOG");
        if (path) log = fopen(path, "w");
    }
    if (!log) return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now); /* as the script's $EPOCHREALTIME */
    fprintf(log, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fflush(log);
}

/* The real function: Qt's platform plugin and its libxcb are loaded after this library and
 * privately, so RTLD_NEXT may not see them; the library is then asked by name. */
static void* real(const char* library, const char* name) {
    void* found = dlsym(RTLD_NEXT, name);
    if (!found) {
        void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
        if (!handle) handle = dlopen(library, RTLD_LAZY);
        if (handle) found = dlsym(handle, name);
    }
    if (!found) {
        fprintf(stderr, "frame_log: no %s in %s\n", name, library);
        abort();
    }
    return found;
}

#define PASS_ON(library, name, ...)                            \
    static __typeof__(&name) next;                             \
    if (!next) next = (__typeof__(&name))real(library, #name); \
    note_frame();                                              \
    return next(__VA_ARGS__)

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x,
                                    uint16_t src_y, uint16_t src_width, uint16_t src_height,
                                    int16_t dst_x, int16_t dst_y, uint8_t depth, uint8_t format,
                                    uint8_t send_event, xcb_shm_seg_t shmseg, uint32_t offset) {
    PASS_ON("libxcb-shm.so.0", xcb_shm_put_image, c, drawable, gc, total_width, total_height, src_x,
            src_y, src_width, src_height, dst_x, dst_y, depth, format, send_event, shmseg, offset);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, uint16_t width, uint16_t height, int16_t dst_x,
                                int16_t dst_y, uint8_t left_pad, uint8_t depth, uint32_t data_len,
                                const uint8_t* data) {
    PASS_ON("libxcb.so.1", xcb_put_image, c, format, drawable, gc, width, height, dst_x, dst_y,
            left_pad, depth, data_len, data);
}

xcb_void_cookie_t xcb_copy_area(xcb_connection_t* c, xcb_drawable_t src, xcb_drawable_t dst,
                                xcb_gcontext_t gc, int16_t src_x, int16_t src_y, int16_t dst_x,
                                int16_t dst_y, uint16_t width, uint16_t height) {
    PASS_ON("libxcb.so.1", xcb_copy_area, c, src, dst, gc, src_x, src_y, dst_x, dst_y, width,
            height);
}
