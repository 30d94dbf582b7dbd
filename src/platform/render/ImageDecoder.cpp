#include "platform/render/ImageDecoder.h"

#include <stb_image.h>

#include <cstring>
#include <utility>

namespace hc {

namespace {

bool StartsWith(const std::uint8_t* data, std::size_t size, const std::uint8_t* magic, std::size_t n) {
    return size >= n && std::memcmp(data, magic, n) == 0;
}

// stb tries each format by its signature and PNG and JPEG come first, so bytes that pass this
// gate never reach the other decoders.
bool IsPngOrJpeg(const std::uint8_t* data, std::size_t size) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr std::uint8_t kJpeg[] = {0xff, 0xd8, 0xff};
    return StartsWith(data, size, kPng, sizeof kPng) || StartsWith(data, size, kJpeg, sizeof kJpeg);
}

}  // namespace

bool DecodeImage(const std::uint8_t* data, std::size_t size, ImageFormats formats, DecodedImage& out,
                 std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!data || size == 0) return fail("no image data");
    if (size > kMaxEncodedImageBytes) return fail("image data too large");
    if (formats == ImageFormats::PngOrJpeg && !IsPngOrJpeg(data, size))
        return fail("not a PNG or JPEG image");
    int w = 0, h = 0, channels = 0;
    const int len = static_cast<int>(size);
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) return fail(stbi_failure_reason());
    if (w <= 0 || h <= 0 || w > kMaxImageSize || h > kMaxImageSize) return fail("image too large");
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) return fail(stbi_failure_reason());
    DecodedImage decoded;
    decoded.width = w;
    decoded.height = h;
    decoded.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Files list the top row first; textures keep the bottom row first.
    for (int y = 0; y < h; ++y) {
        std::memcpy(decoded.rgba.data() + static_cast<std::size_t>(h - 1 - y) * row, pixels + y * row, row);
    }
    stbi_image_free(pixels);
    out = std::move(decoded);
    return true;
}

}  // namespace hc
