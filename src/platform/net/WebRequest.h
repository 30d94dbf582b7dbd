#pragma once
// A web request (GET) whose transfer runs on the network service's worker thread. The handle is
// filled in on the main thread, between callbacks, so a timed sequence can simply wait on it:
//
//   auto www = WebRequest::Get(url);
//   co_await WaitUntil([&www] { return www->isDone(); });
//   if (www->error().empty()) Parse(www->text());
//
// (Capture the handle by reference: g++ 12 destroys a lambda temporary inside a co_await
// expression twice, which drops a captured shared_ptr one time too many.)
//
// error() is empty on success. An HTTP status of 400 or more, a refused address (anything but
// http and https, redirects included), a time-out and a body over the size cap are errors; a
// body over the cap is kept cut to the cap. An empty URL makes no request: the handle is done
// at once with an error, so a waiting sequence ends instead of waiting for ever.
//
// An image request also decodes the body (PNG or JPEG, at most 4096 x 4096) on a worker; a
// body that does not decode is an error, and LoadImageIntoTexture then leaves the texture as it
// was, so the caller's placeholder stays.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/RequestOptions.h"
#include "platform/render/ImageDecoder.h"

namespace hc {

class Texture;

class WebRequest {
  public:
    enum class Kind { Text, Image };

    // Through the running engine's network service; without one the request is done at once
    // with an error.
    static std::shared_ptr<WebRequest> Get(std::string_view url, const RequestOptions& options = {});
    static std::shared_ptr<WebRequest> GetTexture(std::string_view url, const RequestOptions& options = {});

    WebRequest(Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}

    Kind kind() const { return kind_; }
    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    const std::string& error() const { return error_; }
    // 0 when no HTTP answer came.
    long responseCode() const { return responseCode_; }
    const std::vector<std::uint8_t>& bytes() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    // The decoded picture of a successful image request (empty otherwise).
    const DecodedImage& image() const { return image_; }
    // Copies the decoded picture into `texture`; false, the texture untouched, when the request
    // is not done, failed, or was not an image request.
    bool LoadImageIntoTexture(Texture& texture) const;

    // Main thread, by the network service.
    struct Result {
        std::string error;
        long responseCode = 0;
        std::vector<std::uint8_t> body;
        DecodedImage image;
    };
    void Finish(Result result);

  private:
    Kind kind_;
    std::string url_;
    bool done_ = false;
    std::string error_;
    long responseCode_ = 0;
    std::vector<std::uint8_t> body_;
    DecodedImage image_;
};

}  // namespace hc
