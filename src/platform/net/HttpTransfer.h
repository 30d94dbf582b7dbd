#pragma once
// One GET transfer on a libcurl easy handle, with the limits of RequestOptions applied. Lives on
// the network worker thread from start to finish.
#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/RequestOptions.h"
#include "platform/net/TransferReach.h"
#include "platform/net/WebRequest.h"

namespace hc {

class HttpTransfer {
  public:
    HttpTransfer(const std::string& url, const RequestOptions& options);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Null when libcurl could not make a handle or refused an option.
    CURL* handle() const { return setupOk_ ? curl_ : nullptr; }
    const std::string& setupError() const { return setupError_; }
    // Called once, with the code libcurl finished the transfer with.
    WebRequest::Result Finish(CURLcode code);
    TransferReach reach() const { return reach_; }

  private:
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self);

    CURL* curl_ = nullptr;
    bool setupOk_ = false;
    std::string setupError_;
    std::size_t maxBody_;
    bool cut_ = false;
    std::vector<std::uint8_t> body_;
    char errorText_[CURL_ERROR_SIZE] = {};
    TransferReach reach_ = TransferReach::Unknown;
};

}  // namespace hc
