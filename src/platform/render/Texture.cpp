/*
 * Creates textures, edits their pixels and finds them again by id. Create, FromPixels and Decode
 * return null on bad input; otherwise they enroll the new texture in a process-wide table, which
 * FromHandle searches and the destructor cleans up. LoadImage decodes and hands over to
 * LoadDecoded, which swaps the picture inside an existing texture, so its id stays while its
 * version rises.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace hc {

namespace {

// Starts at 1, which leaves 0 free to mean "no handle" in TextureLibrary::Resolve.
std::uint64_t nextTextureId = 1;

// Holds weak pointers, so being listed here does not keep a texture alive.
std::unordered_map<std::uint64_t, std::weak_ptr<Texture>>& Table() {
    static std::unordered_map<std::uint64_t, std::weak_ptr<Texture>> table;
    return table;
}

std::uint8_t ToByte(float v) {
    // Clamps before scaling so the result fits a byte, and rounds to nearest: 0.5 becomes 127.5,
    // then 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Texture::Texture(int width, int height, bool keepPixels)
    : id_(nextTextureId++), width_(std::max(width, 0)), height_(std::max(height, 0)) {
    // 255 in every byte is opaque white. Without keepPixels the buffer stays empty, and GetPixel
    // and SetPixel test for that.
    if (keepPixels) pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 255);
}

Texture::~Texture() {
    Table().erase(id_);
}

void Texture::Enroll(const std::shared_ptr<Texture>& texture) {
    Table()[texture->id_] = texture;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize) return nullptr;
    std::shared_ptr<Texture> texture(new Texture(width, height));
    texture->Fill(fill);
    Enroll(texture);
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize) return nullptr;
    // The cast makes the product std::size_t arithmetic rather than int.
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4) return nullptr;
    // Built at 0 x 0 so no white buffer is allocated just to be replaced by rgba.
    std::shared_ptr<Texture> texture(new Texture(0, 0));
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    Enroll(texture);
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(const std::uint8_t* data, std::size_t size, std::string* error) {
    DecodedImage decoded;
    if (!DecodeImage(data, size, ImageFormats::Any, decoded, error)) return nullptr;
    return FromPixels(decoded.width, decoded.height, std::move(decoded.rgba));
}

std::shared_ptr<Texture> Texture::FromHandle(std::uint64_t id) {
    auto it = Table().find(id);
    // lock() gives null once the last owner has let go, even if the entry is still in the table.
    return it == Table().end() ? nullptr : it->second.lock();
}

bool Texture::LoadImage(const std::uint8_t* data, std::size_t size, std::string* error) {
    if (IsRenderTarget()) {
        if (error) *error = "a render texture cannot load an image";
        return false;
    }
    DecodedImage decoded;
    if (!DecodeImage(data, size, ImageFormats::Any, decoded, error)) return false;
    return LoadDecoded(std::move(decoded));
}

bool Texture::LoadDecoded(DecodedImage image) {
    // Everything is checked before the first assignment, so a refused picture leaves size, pixels
    // and version as they were.
    if (IsRenderTarget() || image.width <= 0 || image.height <= 0 || image.width > kMaxSize ||
        image.height > kMaxSize ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return false;
    }
    width_ = image.width;
    height_ = image.height;
    pixels_ = std::move(image.rgba);
    ++version_;
    return true;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Color{0, 0, 0, 0};
    // Four bytes per pixel, row after row: in a picture 4 wide, pixel (2, 1) starts at byte (1 * 4
    // + 2) * 4 = 24.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    ++version_;
}

void Texture::Fill(const Color& color) {
    const std::uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) std::memcpy(&pixels_[i], px, 4);
    ++version_;
}

UITexture Texture::AsUITexture() const {
    return UITexture{name, id_, width_, height_};
}

}  // namespace hc
