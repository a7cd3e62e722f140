#include "hosts/device/contact_photo.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "render/image_fit.h"

namespace kelvaro::device {

namespace {

// A JPEG decodes straight to an eighth of its size: one declaring up to this many times the
// picture limit costs no more than a picture at the limit when it is reduced while decoding.
constexpr qint64 kReducedJpegMultiple = 4;

// Checks the size the picture declares before anything is decoded and prepares the reader: a
// picture over the limit is refused (a few bytes may declare gigapixels), one larger than `box`
// is decoded straight to fit it. An empty box decodes at natural size. 1 ready, 0 no picture,
// -1 over the limit, with the reason.
int prepare_reader(QImageReader& reader, QSize box, std::string& error) {
    const QSize size = reader.size();
    if (!reader.canRead() || size.isEmpty()) {
        error = "not a picture";
        return 0;
    }
    const qint64 pixels = static_cast<qint64>(size.width()) * size.height();
    const bool reduced = !box.isEmpty() && (size.width() > box.width() || size.height() > box.height());
    const bool jpeg = reader.format() == "jpeg";
    if (pixels > kMaxPicturePixels * (reduced && jpeg ? kReducedJpegMultiple : 1)) {
        error = "the picture declares " + std::to_string(size.width()) + "x" +
                std::to_string(size.height()) + " pixels, over the limit of " +
                std::to_string(kMaxPicturePixels / 1000000) + " million";
        return -1;
    }
    if (reduced) reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio).boundedTo(size));
    return 1;
}

}  // namespace

QImage decode_contact_photo(std::span<const uint8_t> bytes, QSize box) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    std::string error;
    if (bytes.empty() || prepare_reader(reader, box, error) != 1) return QImage();
    return reader.read();
}

int reduce_contact_photo(std::vector<uint8_t>& bytes, std::string& error) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    const bool large = bytes.size() > kPhotoLargestBytes || size.width() > kPhotoLargestSide ||
                       size.height() > kPhotoLargestSide;
    // A picture kept as it is is decoded only to check it: a JPEG decodes its whole stream at an
    // eighth of its size for a fraction of the work.
    const int natural = std::max(size.width(), size.height());
    const int side = large                          ? kPhotoReducedSide
                     : reader.format() == "jpeg" ? std::max(1, natural / 8)
                                                   : natural;
    if (const int ready = prepare_reader(reader, QSize(side, side), error); ready != 1)
        return ready;
    const QImage image = reader.read();
    if (image.isNull()) {
        error = "the picture does not decode: " + reader.errorString().toStdString();
        return 0;
    }
    if (!large) return 1;
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB32).save(&out, "JPG", 85)) {
        error = "cannot re-encode the picture as JPEG";
        return 0;
    }
    bytes.assign(jpeg.begin(), jpeg.end());
    return 1;
}

int read_contact_photo(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code fs_error;
    if (!fs::is_regular_file(path, fs_error)) {
        error = path + " is not a file";
        return 0;
    }
    const uintmax_t size = fs::file_size(path, fs_error);
    if (fs_error || size > kPhotoFileLimit) {
        error = path + (fs_error ? ": " + fs_error.message() : " is larger than 64 MB");
        return 0;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = "cannot read " + path;
        return 0;
    }
    if (reduce_contact_photo(bytes, error) != 1) {
        error = path + ": " + error;
        return 0;
    }
    return 1;
}

}  // namespace kelvaro::device
