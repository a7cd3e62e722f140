/*
 * Tests fitting decoded pictures to boxes. fit_size scales a size to fit inside or cover a box,
 * and picture_from_bitmap turns a bottom-up 24-bit platform::Bitmap into a Picture for a 16-bit
 * surface. load_skin_picture, load_photo and load_fitted_bitmap decode files or bytes through
 * platform::QtImages before fitting. Test images come from striped, where red follows the source
 * row and green the column, so a pixel's red field shows which source row survived a cut. Pictures
 * whose declared or grown size is too large must be refused with log lines.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "config/log.h"
#include "hosts/device/images_qt.h"
#include "render/image_fit.h"

namespace kelvaro {
namespace {

namespace fs = std::filesystem;

// Makes the tests/render directory under the build tree if needed and returns the named file's
// path in it.
fs::path scratch(const std::string& name) {
    const fs::path dir = fs::path(KELVARO_BINARY_DIR) / "tests" / "render";
    fs::create_directories(dir);
    return dir / name;
}

// Fitting without cut keeps the whole picture inside W × H; with cut it covers the box. For 30 ×
// 20 in 64 × 48, fit scales by 64/30 to give a height of 42 (42.67 rounded down), while cut scales
// by 48/20 to give a width of 72.
TEST(ImageFit, FitSize) {
    struct Case {
        int32_t W, H, w0, h0;
        bool cut;
        int32_t w, h;
    };
    const Case cases[] = {
        {100, 100, 400, 200, false, 100, 50},  {100, 100, 400, 200, true, 200, 100},
        {100, 100, 200, 400, false, 50, 100},  {100, 100, 200, 400, true, 100, 200},
        {240, 320, 240, 320, false, 240, 320}, {64, 48, 30, 20, false, 64, 42},
        {64, 48, 30, 20, true, 72, 48},        {100, 100, 3, 0, false, 3, 0},  // no height: kept
    };
    for (const Case& c : cases) {
        int32_t w = c.w0, h = c.h0;
        fit_size(c.W, c.H, w, h, c.cut);
        EXPECT_EQ(std::pair(w, h), std::pair(c.w, c.h))
            << c.w0 << "x" << c.h0 << " in " << c.W << "x" << c.H << " cut " << c.cut;
    }
}

// Rows of 7 three-byte pixels take 21 bytes, padded to 24, and rows are stored bottom row first.
TEST(ImageFit, SevenByThreeBitmapBecomesTwentyOnePixels) {
    platform::Bitmap bitmap;
    bitmap.reset(7, 3, 0x000000);
    ASSERT_EQ(bitmap.row_bytes(), 8 * 3);
    ASSERT_EQ(bitmap.bits.size(), 3u * 24);
    // Bottom-up: memory row 2 is image row 0. Mark image (6, 0) red and (0, 2) blue.
    uint8_t* top = bitmap.bits.data() + 2 * 24;
    // The third byte of a pixel is red (blue, green, red order), here for image pixel (6, 0).
    top[6 * 3 + 2] = 0xFF;
    // Byte 0 is the blue of memory row 0, column 0, which is image pixel (0, 2).
    bitmap.bits[0] = 0xFF;
    bitmap.bits[7 * 3] = 0xEE;  // padding pixel of a row: never read
    Surface s;
    make_memory_surface(s, 1, 1);
    const auto picture = picture_from_bitmap(s, &bitmap);
    ASSERT_TRUE(picture && picture->pixels);
    EXPECT_EQ(picture->width * picture->height, 21);
    // Expected pixels are row-major: index 6 is (6, 0) and index 14 is 2 × 7 + 0, that is (0, 2).
    std::vector<Pixel> expected(21, 0);
    expected[6] = 0xF800;
    expected[14] = 0x001F;
    EXPECT_EQ(std::vector<Pixel>(picture->pixels.get(), picture->pixels.get() + 21), expected);

    // On a 32-bit surface a picture still comes back, but without converted pixels; a null bitmap
    // gives no picture.
    Surface deep = std::move(s);
    deep.bits_per_pixel = 32;
    const auto unconverted = picture_from_bitmap(deep, &bitmap);
    EXPECT_EQ(unconverted->pixels, nullptr);
    EXPECT_EQ(picture_from_bitmap(deep, nullptr), nullptr);
}

// Red runs 0..255 from the top row to the bottom row, green likewise across.
int red_of_row(int y, int h) {
    return y * 255 / (h - 1);
}

// The max guards green against 1-pixel-wide images; red has no such guard, so images must be at
// least 2 rows tall.
std::string striped(const std::string& name, int w, int h, const char* format) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(red_of_row(y, h), x * 255 / std::max(w - 1, 1), 0));
    const fs::path path = scratch(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), format));
    return path.string();
}

// The 24 × 32 back surface is the drawing area. With fitting on, a taller picture is cut to its
// middle rows, a picture smaller one way is kept, and one that differs both ways is scaled by 2 to
// 24 × 16 to fit inside.
TEST(ImageFit, SkinPicturesFitTheDrawingArea) {
    platform::QtImages images;
    Surface back;
    make_memory_surface(back, 24, 32);
    struct Case {
        const char* name;
        int w, h;
        int32_t out_w, out_h;
        int32_t first_row;  // source row shown on the picture's top row
    };
    const Case cases[] = {
        {"exact.png", 24, 32, 24, 32, 0},
        {"taller.png", 24, 40, 24, 32, 4},  // middle rows kept: cut (40 - 32) / 2 = 4 rows
        {"smaller_one_way.png", 24, 20, 24, 20, 0},
        {"both_differ.png", 12, 8, 24, 16, -1},  // scaled to fit inside
    };
    for (const Case& c : cases) {
        const std::string path = striped(c.name, c.w, c.h, "PNG");
        const auto picture = load_skin_picture(images, path, back, true);
        ASSERT_TRUE(picture && picture->pixels) << c.name;
        EXPECT_EQ(std::pair(picture->width, picture->height), std::pair(c.out_w, c.out_h))
            << c.name;
        if (c.first_row >= 0) {
            // The top pixel's 5-bit red field (bits 11 to 15) must match the expected source row's
            // red reduced to 5 bits.
            EXPECT_EQ(picture->pixels[0] >> 11, red_of_row(c.first_row, c.h) >> 3) << c.name;
        }
    }
    const auto natural =
        load_skin_picture(images, striped("natural.bmp", 12, 8, "BMP"), back, false);
    ASSERT_TRUE(natural);
    EXPECT_EQ(std::pair(natural->width, natural->height), std::pair(12, 8));
    EXPECT_EQ(load_skin_picture(images, scratch("missing.png").string(), back, true), nullptr);
}

// Reads the whole file; a missing file gives an empty vector.
std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ImageFit, PhotosCoverOrFitTheBox) {
    platform::QtImages images;
    Surface back;
    make_memory_surface(back, 1, 1);
    // 200 × 400 in a 100 × 100 box: cover scales to 100 × 200 and cuts 50 rows off each end.
    const auto jpeg = file_bytes(striped("tall.jpg", 200, 400, "JPEG"));
    const auto covered = load_photo(images, jpeg, back, 100, 100, true, 0);
    ASSERT_TRUE(covered && covered->pixels);
    EXPECT_EQ(std::pair(covered->width, covered->height), std::pair(100, 100));
    // Row 0 of the photo is scaled row 50, about source row 100.
    EXPECT_NEAR(covered->pixels[50] >> 11, red_of_row(100, 400) >> 3, 1);
    // Row 99 is scaled row 149, about source row 300.
    EXPECT_NEAR(covered->pixels[99 * 100 + 50] >> 11, red_of_row(300, 400) >> 3, 1);
    const auto fitted = load_photo(images, jpeg, back, 100, 100, false, 0);
    ASSERT_TRUE(fitted);
    // Fitting inside 100 × 100 scales 200 × 400 down to 50 × 100.
    EXPECT_EQ(std::pair(fitted->width, fitted->height), std::pair(50, 100));

    const auto png = file_bytes(striped("box.png", 100, 100, "PNG"));
    const auto exact = load_photo(images, png, back, 100, 100, true, 0);
    ASSERT_TRUE(exact);
    // A lossless PNG of exactly the box size is neither scaled nor cut, so bottom row 99 keeps its
    // full red of 31.
    EXPECT_EQ(exact->pixels[99 * 100] >> 11, 31) << "decoded as it is";

    // Empty and non-image bytes both give no photo.
    EXPECT_EQ(load_photo(images, {}, back, 100, 100, true, 0), nullptr);
    const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    EXPECT_EQ(load_photo(images, junk, back, 100, 100, true, 0), nullptr);
}

// A small file may declare a size far beyond its box: 1 × 23190 pixels would cover a 37 × 100
// box only after scaling to 37 × 858030, and a damaged header may claim 5000 × 5000. Both are
// refused before anything is decoded or scaled, with a log line.
TEST(ImageFit, OversizedPicturesAreRefusedWithALogLine) {
    const fs::path log_path = scratch("refused_log.txt");
    // The log is removed first so only this test's lines are searched.
    fs::remove(log_path);
    Log log;
    log.set_path(log_path.string());
    platform::QtImages images;
    Surface back;
    make_memory_surface(back, 240, 320);
    const std::string tall = KELVARO_FIXTURES "/render/images/tall_1x23190.png";
    const std::string huge = KELVARO_FIXTURES "/render/images/declares_25_megapixels.png";
    EXPECT_EQ(load_photo(images, file_bytes(tall), back, 37, 100, true, 0, &log), nullptr);
    EXPECT_EQ(load_photo(images, file_bytes(huge), back, 37, 100, false, 0, &log), nullptr);
    EXPECT_EQ(load_skin_picture(images, huge, back, false, &log), nullptr);
    EXPECT_EQ(load_skin_picture(images, huge, back, true, &log), nullptr);
    platform::Bitmap bitmap;
    EXPECT_FALSE(load_fitted_bitmap(images, tall, 37, 100, true, bitmap, &log));
    std::ifstream in(log_path);
    // The `{}` second argument is the end-of-stream iterator, deduced from the first.
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find("Picture refused: scaling to 37x858030 is too large for a 37x100 box"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Picture refused: 5000x5000 pixels is over the decoding limit"),
              std::string::npos)
        << text;
}

// A GIF declares a 256 × 1028 screen, but a frame placed beyond it makes the decoder grow the
// picture to 256 × 65025 (16.6 megapixels, over the limit the declared size passed): refused
// without decoding the canvas.
TEST(ImageFit, PicturesThatGrowBeyondTheirDeclaredSizeAreRefused) {
    platform::QtImages images;
    Surface back;
    make_memory_surface(back, 240, 320);
    const std::string path = KELVARO_FIXTURES "/render/images/grows_beyond_its_screen.gif";
    platform::Bitmap bitmap;
    // The decoder itself refuses the growing frame; both loaders must then give no picture, even
    // with no log.
    EXPECT_FALSE(images.decode_file(path, 0, bitmap));
    EXPECT_EQ(load_skin_picture(images, path, back, false, nullptr), nullptr);
    EXPECT_EQ(load_photo(images, file_bytes(path), back, 37, 100, true, 0, nullptr), nullptr);
}

TEST(ImageFit, DecodesTheCommonFormats) {
    platform::QtImages images;
    const std::string files[] = {
        striped("f.png", 5, 3, "PNG"),
        striped("f.jpg", 5, 3, "JPEG"),
        striped("f.bmp", 5, 3, "BMP"),
    };
    // Each format must decode at the 5 × 3 size it was saved with.
    for (const std::string& path : files) {
        platform::Bitmap bitmap;
        ASSERT_TRUE(images.decode_file(path, 0, bitmap)) << path;
        EXPECT_EQ(std::pair(bitmap.width, bitmap.height), std::pair(5, 3)) << path;
    }
    platform::Bitmap gif;
    ASSERT_TRUE(images.decode_file(KELVARO_FIXTURES "/render/images/red.gif", 0, gif));
    ASSERT_EQ(std::pair(gif.width, gif.height), std::pair(1, 1));
    // A 1 × 1 red GIF must give red in the third byte and zero blue in the first.
    EXPECT_EQ(gif.bits[2], 0xFF) << "red, stored as blue, green, red";
    EXPECT_EQ(gif.bits[0], 0x00);
}

TEST(ImageFit, TransparentPartsOfPhotosShowWhite) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(0, 0, qRgba(0, 0, 255, 255));
    const fs::path path = scratch("clear.png");
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
    platform::QtImages images;
    Surface back;
    make_memory_surface(back, 1, 1);
    const auto photo = load_photo(images, file_bytes(path.string()), back, 4, 4, true, 0);
    ASSERT_TRUE(photo && photo->pixels);
    // The opaque blue pixel at (0, 0) is kept.
    EXPECT_EQ(photo->pixels[0], 0x001F);
    // Pixel 15 is the fully transparent (3, 3). It comes out white with bit 5 clear, 0xFFFF minus
    // 0x0020.
    EXPECT_EQ(photo->pixels[15], 0xFFDF);
}

}  // namespace
}  // namespace kelvaro
