#include "hosts/device/contact_photo.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kelvaro::device {

int reduce_contact_photo(std::vector<uint8_t>& bytes, std::string& error) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!reader.canRead() || size.isEmpty()) {
        error = "not a picture";
        return 0;
    }
    const bool large = bytes.size() > kPhotoLargestBytes || size.width() > kPhotoLargestSide ||
                       size.height() > kPhotoLargestSide;
    if (large)
        reader.setScaledSize(
            size.scaled(kPhotoReducedSide, kPhotoReducedSide, Qt::KeepAspectRatio).boundedTo(size));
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
    if (!reduce_contact_photo(bytes, error)) {
        error = path + ": " + error;
        return 0;
    }
    return 1;
}

}  // namespace kelvaro::device
