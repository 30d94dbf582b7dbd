#pragma once
// Turns encoded picture bytes into RGBA pixels. Safe to call from worker threads: it touches no
// texture and no shared state, so downloaded icons can be decoded off the main thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hc {

// Decoded pictures larger than this on either side, or encoded data larger than
// kMaxEncodedImageBytes, are refused (downloaded data is not trusted).
inline constexpr int kMaxImageSize = 4096;
inline constexpr std::size_t kMaxEncodedImageBytes = std::size_t{32} << 20;

enum class ImageFormats {
    Any,        // PNG, JPEG, BMP, TGA, GIF (first frame)
    PngOrJpeg,  // what the game accepts from the network
};

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width x height x 4 bytes, bottom row first
};

// False with a reason in `error` when the bytes are not a picture of an allowed format or are
// too large; `out` is then left as it was.
bool DecodeImage(const std::uint8_t* data, std::size_t size, ImageFormats formats, DecodedImage& out,
                 std::string* error = nullptr);

}  // namespace hc
