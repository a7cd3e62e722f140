#pragma once

#include <cstdint>

namespace kelvaro::platform {

// The display driver's description of its frame buffer, as its raw frame-buffer query returns
// it. The render code copies these seven values into a Surface.
struct RawFrameBuffer {
    uint16_t format = 0;          // 1 = RGB565, 2 = RGB555, anything else unknown
    uint16_t bits_per_pixel = 0;  // only 16 is drawable
    void* frame = nullptr;        // address of display pixel (0, 0)
    int32_t x_stride = 0;         // bytes from one pixel to the next of the same row
    int32_t y_stride = 0;         // bytes from one row to the next
    int32_t width = 0;            // pixels per row
    int32_t height = 0;           // rows of the whole display
};

// The game display library's description, the fallback when the raw query is not answered.
struct GameDisplayProperties {
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t x_pitch = 0;  // bytes
    int32_t y_pitch = 0;  // bytes
    int32_t bits_per_pixel = 0;
    uint32_t format_flags = 0;  // kGameFormat565 / kGameFormat555
};

inline constexpr uint32_t kGameFormat565 = 0x80;
inline constexpr uint32_t kGameFormat555 = 0x40;

// Display orientations as the display settings name them.
inline constexpr int32_t kOrientationDefault = 0;
inline constexpr int32_t kOrientation90 = 1;
inline constexpr int32_t kOrientation180 = 2;
inline constexpr int32_t kOrientation270 = 4;

// The phone's display: its frame buffer, hardware-key capture and orientation. A host owns the
// frame memory and shows it (the desktop window scaled, the simulator in screenshots); the
// program writes 16-bit pixels straight into it. All calls come from the main thread.
class Display {
public:
    virtual ~Display() = default;

    // The raw frame-buffer query: fills `out` and returns a positive value, or returns 0 or less
    // (leaving `out` alone) when the driver does not answer it.
    virtual int raw_frame_buffer(RawFrameBuffer& out) = 0;
    // The game display library's description of the same display.
    virtual GameDisplayProperties game_display_properties() = 0;

    // Opens the game display for the program's main window, full screen. False when it cannot.
    virtual bool open_game_display() = 0;
    // After open_game_display: the address of display pixel (0, 0); the display stays in drawing
    // state until the process ends.
    virtual void* begin_draw() = 0;

    // While input is open, hardware keys reach the main window.
    virtual void open_input() = 0;
    virtual void close_input() = 0;

    virtual int32_t orientation() = 0;
    // Switches the display; the frame buffer keeps its description.
    virtual void set_orientation(int32_t orientation) = 0;

    // The program has finished writing a frame (a present or one step of a slide) into the frame
    // memory; a host that copies the memory to a window repaints now.
    virtual void frame_updated() = 0;
};

}  // namespace kelvaro::platform
