#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kelvaro::device {

// The phone keeps reduced pictures: one over this many bytes, or wider or taller than
// kPhotoLargestSide, is stored re-encoded as JPEG at most kPhotoReducedSide on its long side.
inline constexpr size_t kPhotoLargestBytes = 1024 * 1024;
inline constexpr int kPhotoLargestSide = 1024;
inline constexpr int kPhotoReducedSide = 640;
// A file this large is not read at all.
inline constexpr uintmax_t kPhotoFileLimit = 64u * 1024 * 1024;

// Every picture's declared size is read before it is decoded: one over the program's picture
// limit (kMaxPicturePixels; a JPEG that is reduced while decoding may declare four times as many)
// is refused without decoding it.

// Makes `bytes` a picture the phone keeps: reduced as above, else unchanged byte for byte.
// 0 with a reason when the bytes are not a picture that decodes, -1 when it declares more pixels
// than the limit.
int reduce_contact_photo(std::vector<uint8_t>& bytes, std::string& error);

// A stored photo decoded for showing at most `box` large (aspect kept); null when it is no
// picture or over the limit.
QImage decode_contact_photo(std::span<const uint8_t> bytes, QSize box);

// Reads a picture file for a contact (a regular file up to kPhotoFileLimit that decodes as a
// picture) and reduces it. 0 with a reason otherwise.
int read_contact_photo(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace kelvaro::device
