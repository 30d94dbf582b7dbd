/*
 * Passes GET requests to the running network service and stores their outcome in the handle, which
 * LoadImageIntoTexture later reads.
 */
#include "platform/net/WebRequest.h"

#include "platform/net/NetworkService.h"
#include "platform/render/Texture.h"

namespace hc {

namespace {
// Goes through the same Finish as a real transfer, so callers wait and check for errors in one
// way.
std::shared_ptr<WebRequest> WithoutService(WebRequest::Kind kind, std::string_view url) {
    auto request = std::make_shared<WebRequest>(kind, std::string(url));
    WebRequest::Result result;
    result.error = "network service not running";
    request->Finish(std::move(result));
    return request;
}
}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string_view url, const RequestOptions& options) {
    NetworkService* service = NetworkService::Current();
    return service ? service->Get(url, options) : WithoutService(Kind::Text, url);
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string_view url, const RequestOptions& options) {
    NetworkService* service = NetworkService::Current();
    return service ? service->GetTexture(url, options) : WithoutService(Kind::Image, url);
}

// Moves the result in and marks the request done last. The flag is a plain bool without a lock, so
// readers must be on the thread that calls this.
void WebRequest::Finish(Result result) {
    error_ = std::move(result.error);
    responseCode_ = result.responseCode;
    body_ = std::move(result.body);
    image_ = std::move(result.image);
    done_ = true;
}

bool WebRequest::LoadImageIntoTexture(Texture& texture) const {
    // A text request can also finish without an error, so the kind is checked as well.
    if (!done_ || !error_.empty() || kind_ != Kind::Image) return false;
    return texture.LoadDecoded(image_);
}

}  // namespace hc
