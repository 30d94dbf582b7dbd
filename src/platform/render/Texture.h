#pragma once
// A picture in memory: RGBA, 8 bits per channel, rows stored bottom row first (pixel (0, 0) is
// the bottom-left corner, as texture coordinates count). The renderer uploads it again whenever
// its version changes. Every texture has a process-wide id, which is what UITexture::handle
// holds, so UI images and the GUI pass can show any texture.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Types.h"
#include "platform/render/ImageDecoder.h"
#include "platform/ui/UITexture.h"

namespace hc {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture {
  public:
    // Decoded pictures larger than this on either side, or encoded data larger than
    // kMaxEncodedBytes, are refused (downloaded data is not trusted).
    static constexpr int kMaxSize = kMaxImageSize;
    static constexpr std::size_t kMaxEncodedBytes = kMaxEncodedImageBytes;

    // Filled with one colour.
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color{1, 1, 1, 1});
    // rgba holds width x height x 4 bytes, bottom row first; a wrong size gives null.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // PNG, JPEG, BMP, TGA, GIF (first frame) bytes; null with a reason when they cannot be used.
    static std::shared_ptr<Texture> Decode(const std::uint8_t* data, std::size_t size,
                                           std::string* error = nullptr);
    // The live texture with that id, or null.
    static std::shared_ptr<Texture> FromHandle(std::uint64_t id);

    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t id() const { return id_; }
    // Bumped by every change of size or pixels.
    std::uint64_t version() const { return version_; }
    virtual bool IsRenderTarget() const { return false; }

    // Replaces size and pixels with the decoded picture; false (the texture unchanged) when the
    // bytes cannot be decoded or are too large.
    bool LoadImage(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
    bool LoadImage(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr) {
        return LoadImage(bytes.data(), bytes.size(), error);
    }
    // Replaces size and pixels with a picture decoded elsewhere (a worker thread); false (the
    // texture unchanged) for a render target or a picture of the wrong size.
    bool LoadDecoded(DecodedImage image);

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Out-of-range reads give transparent black; out-of-range writes do nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    void Fill(const Color& color);
    // Marks pixel edits for upload (SetPixel and Fill do it too).
    void Apply() { ++version_; }
    // For UI images and the GUI pass.
    UITexture AsUITexture() const;

  protected:
    Texture(int width, int height, bool keepPixels = true);
    // Adds a freshly made texture to the id table.
    static void Enroll(const std::shared_ptr<Texture>& texture);

  private:
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace hc
