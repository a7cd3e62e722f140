/*
 * Tests that reduce_contact_photo keeps small pictures byte for byte and re-encodes large ones as
 * JPEG, that read_contact_photo refuses paths that are not files, files that are not pictures,
 * truncated pictures and pictures declaring too many pixels, and that decode_contact_photo also
 * refuses oversized declarations. The helpers encode and noise build the input bytes in memory,
 * while the refusal test writes its inputs to a scratch folder under the build directory first.
 */
#include "hosts/device/contact_photo.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>
#include <fstream>

#include "support/bomb_pictures.h"

namespace kelvaro::device {
namespace {

namespace fs = std::filesystem;

// Serializes the image through an in-memory QBuffer; a quality of -1 leaves Qt's default, and a
// format Qt cannot write fails the test here rather than later.
std::vector<uint8_t> encode(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality));
    return {bytes.begin(), bytes.end()};
}

// Each pixel takes the next value of a linear congruential sequence from seed 1, so the picture is
// the same on every run but barely compresses, which is what makes a 700x700 PNG large in bytes.
QImage noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    uint32_t state = 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, state = state * 1664525 + 1013904223);
    return image;
}

// Only a side over 1024 pixels, or a large byte size, leads to reduction; the longer side then
// becomes 640 with the ratio kept, e.g. 1600x400 gives 640x160 and 500x2000 gives 160x640.
TEST(ContactPhoto, LargePicturesAreStoredReducedSmallOnesByteForByte) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool reduced;
        QSize size;  // of the stored picture
    };
    const Case cases[] = {
        {"small PNG", encode(noise(100, 80), "PNG"), false, {100, 80}},
        {"1024 pixels is not over",
         encode(QImage(1024, 300, QImage::Format_RGB32), "PNG"),
         false,
         {1024, 300}},
        {"wide PNG", encode(QImage(1600, 400, QImage::Format_RGB32), "PNG"), true, {640, 160}},
        {"tall JPEG", encode(QImage(500, 2000, QImage::Format_RGB32), "JPG"), true, {160, 640}},
        {"over 1 MB at 700 pixels", encode(noise(700, 700), "PNG"), true, {640, 640}},
    };
    for (const Case& c : cases) {
        // A copy, because reduce_contact_photo rewrites the vector in place and the original is
        // still needed for the byte comparison.
        std::vector<uint8_t> bytes = c.bytes;
        std::string error;
        ASSERT_EQ(reduce_contact_photo(bytes, error), 1) << c.what << ": " << error;
        const QImage stored = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
        EXPECT_EQ(stored.size(), c.size) << c.what;
        if (c.reduced) {
            EXPECT_LE(bytes.size(), kPhotoLargestBytes) << c.what;
            // 0xFF is the first byte of a JPEG start marker, so a reduced picture is JPEG whatever
            // format it came in.
            EXPECT_EQ(bytes[0], 0xFF) << c.what << " is not a JPEG";
        } else {
            EXPECT_EQ(bytes, c.bytes) << c.what;
        }
    }
}

TEST(ContactPhoto, FilesThatAreNoPictureAreRefused) {
    const fs::path dir = fs::path(KELVARO_BINARY_DIR) / "test-scratch" / "contact-photo";
    fs::create_directories(dir);
    std::ofstream(dir / "notes.txt") << "just text\n";
    const std::vector<uint8_t> png = encode(QImage(4, 4, QImage::Format_RGB32), "PNG");
    // Leaves out the last 20 bytes, so the PNG header is still there but decoding fails.
    std::ofstream(dir / "cut.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()),
               static_cast<std::streamsize>(png.size() - 20));
    // 16000x16000 is 256 million pixels, far over the limit of 16 million named in the expected
    // error.
    const std::vector<uint8_t> bomb = testing::bomb_png(16000, 16000);
    std::ofstream(dir / "bomb.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bomb.data()), static_cast<std::streamsize>(bomb.size()));
    struct Case {
        std::string path;
        const char* error;
    };
    const Case cases[] = {
        {dir.string(), " is not a file"},
        {"/dev/zero", " is not a file"},
        {(dir / "missing.png").string(), " is not a file"},
        {(dir / "notes.txt").string(), ": not a picture"},
        {(dir / "cut.png").string(), ": the picture does not decode"},
        {(dir / "bomb.png").string(),
         ": the picture declares 16000x16000 pixels, over the limit of 16 million"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes;
        std::string error;
        // 0 is a refusal; the error must start with the path followed by the message, which rfind
        // at position 0 checks.
        EXPECT_EQ(read_contact_photo(c.path, bytes, error), 0) << c.path;
        EXPECT_EQ(error.rfind(c.path + c.error, 0), 0u) << error;
    }
}

// A few hundred bytes may declare gigapixels: the declared size is read first and a picture over
// the limit is never decoded, for storing or for showing. At the limit it is decoded.
TEST(ContactPhoto, PicturesDeclaringTooManyPixelsAreRefusedUndecoded) {
    // With a 16 million pixel limit, 4001x4000 (16,004,000) is just over; a JPEG decoded at half
    // size on each side may declare 8000x8000 (64 million) yet decode to 4000x4000, while
    // 8001x8000 is over even then.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool refused;
    } cases[] = {
        {"PNG 16000x16000", testing::bomb_png(16000, 16000), true},
        {"JPEG 16000x16000", testing::bomb_jpeg(16000, 16000), true},
        {"PNG 4001x4000", testing::bomb_png(4001, 4000), true},
        // A JPEG reduced while decoding may declare four times the limit (these bytes then
        // decode or not; they are not refused for their size).
        {"JPEG 8000x8000", testing::bomb_jpeg(8000, 8000), false},
        {"JPEG 8001x8000", testing::bomb_jpeg(8001, 8000), true},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = c.bytes;
        std::string error;
        EXPECT_EQ(reduce_contact_photo(bytes, error) == -1, c.refused) << c.what << ": " << error;
        if (c.refused) {
            EXPECT_EQ(error.rfind("the picture declares ", 0), 0u) << error;
            // The original bytes are decoded again for showing, and that path must refuse them
            // too, giving a null image.
            EXPECT_TRUE(decode_contact_photo(c.bytes, QSize(120, 120)).isNull()) << c.what;
        }
    }
    // A picture within the limit decodes and comes back at the requested 8x8 size.
    const QImage shown = decode_contact_photo(testing::small_picture("PNG"), QSize(8, 8));
    EXPECT_EQ(shown.size(), QSize(8, 8));
}

}  // namespace
}  // namespace kelvaro::device
