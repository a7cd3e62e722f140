#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

namespace kelvaro::testing {

// Pictures of a few hundred bytes whose headers declare `width` × `height` pixels: what a
// hostile vCard photo or file holds to cost a decoder seconds and gigabytes.

inline std::vector<uint8_t> small_picture(const char* format) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return {bytes.begin(), bytes.end()};
}

inline void put_be(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * (size - 1 - i)));
}

// A PNG whose IHDR chunk (with its checksum made anew) declares the size.
inline std::vector<uint8_t> bomb_png(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = small_picture("PNG");
    // Signature (8), length (4), "IHDR" at 12, width at 16, height at 20, CRC after 13 bytes.
    put_be(png, 16, width, 4);
    put_be(png, 20, height, 4);
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put_be(png, 29, crc ^ 0xFFFFFFFFu, 4);
    return png;
}

// A JPEG whose frame header (SOF0) declares the size.
inline std::vector<uint8_t> bomb_jpeg(uint16_t width, uint16_t height) {
    std::vector<uint8_t> jpeg = small_picture("JPG");
    for (size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            put_be(jpeg, i + 5, height, 2);
            put_be(jpeg, i + 7, width, 2);
            break;
        }
    }
    return jpeg;
}

}  // namespace kelvaro::testing
