#include "hosts/device/images_qt.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QString>

#include <cstring>

namespace kelvaro::platform {

namespace {

// Decoding a picture larger than this is refused: a damaged or hostile file must not make us
// allocate gigabytes.
constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

bool sane_size(QSize size) {
    return size.width() > 0 && size.height() > 0 &&
           static_cast<qint64>(size.width()) * size.height() <= kMaxPixels;
}

// Megabytes of this size in the widest pixels a decoder makes (64-bit), rounded up, for the
// decoder's allocation limit.
int allocation_megabytes(QSize size) {
    constexpr qint64 kMegabyte = 1024 * 1024;
    return static_cast<int>(
        (static_cast<qint64>(size.width()) * size.height() * 8 + kMegabyte - 1) / kMegabyte);
}

QColor qcolour(uint32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The image over the background colour, as a bottom-up 24-bit bitmap.
bool to_bitmap(const QImage& image, uint32_t background, Bitmap& out) {
    if (image.isNull()) return false;
    QImage flat = image;
    if (image.hasAlphaChannel()) {
        flat = QImage(image.size(), QImage::Format_RGB888);
        flat.fill(qcolour(background));
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    // The bitmap's byte order (blue, green, red) is Qt's BGR888: rows are copied whole.
    flat = flat.convertToFormat(QImage::Format_BGR888);
    if (flat.isNull()) return false;
    out.width = flat.width();
    out.height = flat.height();
    const int32_t stride = out.row_bytes();
    out.bits.assign(static_cast<size_t>(out.height) * stride, 0);
    for (int32_t r = 0; r < out.height; ++r)
        std::memcpy(out.bits.data() + static_cast<size_t>(out.height - 1 - r) * stride,
                    flat.constScanLine(r), static_cast<size_t>(out.width) * 3);
    return true;
}

QImage from_bitmap(const Bitmap& in) {
    QImage image(in.width, in.height, QImage::Format_BGR888);
    if (image.isNull()) return image;
    const int32_t stride = in.row_bytes();
    for (int32_t r = 0; r < in.height; ++r)
        std::memcpy(image.scanLine(r),
                    in.bits.data() + static_cast<size_t>(in.height - 1 - r) * stride,
                    static_cast<size_t>(in.width) * 3);
    return image;
}

QByteArray wrap(std::span<const uint8_t> bytes) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<qsizetype>(bytes.size()));
}

// The size as declared, however large: the caller decides whether to decode it.
bool reader_size(QImageReader& reader, int32_t& width, int32_t& height) {
    const QSize size = reader.size();
    if (size.width() <= 0 || size.height() <= 0) return false;
    width = size.width();
    height = size.height();
    return true;
}

bool read(QImageReader& reader, QSize scaled, uint32_t background, Bitmap& out) {
    out = Bitmap{};
    const QSize declared = reader.size();
    if (!sane_size(declared)) return false;
    // The size checked is the one the file declares; some formats decode to a larger canvas
    // (a GIF frame placed beyond its screen grows the picture to hold it). The decoder may
    // allocate what the declared size needs, and no more.
    reader.setAllocationLimit(allocation_megabytes(declared));
    if (scaled.isValid()) reader.setScaledSize(scaled);
    QImage image;
    if (!reader.read(&image)) return false;
    // Some formats ignore the scaled size; the caller asked for exactly this one.
    if (scaled.isValid() && image.size() != scaled)
        image = image.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return to_bitmap(image, background, out);
}

}  // namespace

bool QtImages::file_size(const std::string& path, int32_t& width, int32_t& height) {
    QImageReader reader(QString::fromStdString(path));
    return reader_size(reader, width, height);
}

bool QtImages::stream_size(std::span<const uint8_t> bytes, int32_t& width, int32_t& height) {
    QByteArray data = wrap(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader_size(reader, width, height);
}

bool QtImages::decode_file(const std::string& path, uint32_t background, Bitmap& out) {
    QImageReader reader(QString::fromStdString(path));
    return read(reader, QSize(), background, out);
}

bool QtImages::decode_stream(std::span<const uint8_t> bytes, int32_t width, int32_t height,
                             uint32_t background, Bitmap& out) {
    if (!sane_size(QSize(width, height))) return false;
    QByteArray data = wrap(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return read(reader, QSize(width, height), background, out);
}

bool QtImages::stretch(const Bitmap& in, int32_t width, int32_t height, Bitmap& out) {
    out = Bitmap{};
    if (!sane_size(QSize(width, height)) || in.width <= 0 || in.height <= 0) return false;
    const QImage scaled =
        from_bitmap(in).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return to_bitmap(scaled, 0, out);
}

bool QtImages::write_png(const std::string& path, const uint16_t* pixels, int32_t width,
                         int32_t height) {
    if (!pixels || width <= 0 || height <= 0) return false;
    QImage image(width, height, QImage::Format_RGB16);
    if (image.isNull()) return false;
    for (int32_t r = 0; r < height; ++r)
        std::memcpy(image.scanLine(r), pixels + static_cast<size_t>(r) * width,
                    static_cast<size_t>(width) * 2);
    return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace kelvaro::platform
