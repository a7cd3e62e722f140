/*
 * Paints the start-up screen and its progress bar into the back surface. The background and add-on
 * picture are painted only on the first call, guarded by skin.splash_painted; after that their
 * pixels are freed and the skin's references refreshed. Later calls only paint progress segments
 * over what is already there.
 */
#include "skin/splash.h"

#include "config/wrapping.h"
#include "render/picture.h"
#include "render/primitives.h"
#include "render/render_state.h"
#include "skin/skin_draw.h"
#include "skin/skin_references.h"

namespace kelvaro {

namespace {

// Only each slot's picture is reset; the slot and its name stay, so a later lookup by that name
// yields null instead of freed pixels.
void free_splash_pictures(SkinData& skin) {
    const Picture* background = skin.SplashScreen.picture_ref;
    const Picture* add = skin.SplashScreen.picture_add_ref;
    for (SkinPictureSlot& slot : skin.pictures)
        if (slot.picture && (slot.picture.get() == background || slot.picture.get() == add))
            slot.picture.reset();
    // An element may name a splash picture too; it must not keep pointing at freed pixels.
    resolve_skin_references(skin);
}

}  // namespace

void draw_splash(RenderState& render, SkinData& skin, int32_t progress) {
    Surface& back = render.back;
    SkinSplash& splash = skin.SplashScreen;
    if (!skin.splash_painted) {
        paint_background(back, render, background_of(splash));
        const Rect& r = splash.picture_add_rect;
        if (splash.picture_add_ref)
            blit(back, {r.left, r.top}, *splash.picture_add_ref,
                 rect_of_size(0, 0, r.width(), r.height()));
        free_splash_pictures(skin);
        skin.splash_painted = true;
    }
    const Rect& bar = splash.progress_rect;
    // Example: a bar from 10 to 109 gives s = (99 - 9) / 10 = 9; segment 0 fills 10..19 and the
    // next starts at 21.
    const int32_t segment = wrap_sub(wrap_sub(bar.right, bar.left), 9) / 10;
    int32_t a = bar.left;
    // Progress at or below 0 draws nothing, and any value above 10 draws all ten segments.
    for (int32_t i = 0; i < progress && i < 10; ++i) {
        fill_rect(back, a, bar.top, wrap_add(a, segment), bar.bottom,
                  static_cast<Pixel>(splash.progress_color), 0);
        a = wrap_add(a, wrap_add(segment, 2));
    }
}

}  // namespace kelvaro
