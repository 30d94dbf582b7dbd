/*
 * Sets up a libcurl easy handle for one transfer, gathers its body up to a byte cap and turns the
 * final code into a result. The constructor leaves either a usable handle or a set-up error.
 * libcurl then calls Write for each piece of the body, and Finish takes over what Write stored, so
 * it must run after the transfer has ended.
 */
#include "platform/net/HttpTransfer.h"

#include <algorithm>

#include "platform/core/Text.h"

namespace hc {

namespace {
constexpr const char* kWebProtocols = "http,https";
}

HttpTransfer::HttpTransfer(const std::string& url, const RequestOptions& options)
    : curl_(curl_easy_init()), maxBody_(options.maxBodyBytes) {
    if (!curl_) {
        setupError_ = "could not start a web request";
        return;
    }
    CURLcode rc = CURLE_OK;
    // The first refused option sticks in rc and later ones are skipped, so the error text names
    // the first failure.
    auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl_easy_setopt(curl_, option, value);
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, kWebProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, options.maxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // Signals would reach the game's threads; time-outs are kept without them.
    set(CURLOPT_NOSIGNAL, 1L);
    // Compressed bodies are unpacked as they arrive, so the cap counts unpacked bytes.
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_USERAGENT, "HarborCity");
    set(CURLOPT_ERRORBUFFER, errorText_);
    set(CURLOPT_WRITEFUNCTION, &HttpTransfer::Write);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    setupOk_ = rc == CURLE_OK;
    if (!setupOk_) setupError_ = Concat("could not set up the web request: ", curl_easy_strerror(rc));
}

HttpTransfer::~HttpTransfer() {
    if (curl_) curl_easy_cleanup(curl_);
}

std::size_t HttpTransfer::Write(char* data, std::size_t size, std::size_t count, void* self) {
    auto& t = *static_cast<HttpTransfer*>(self);
    const std::size_t n = size * count;
    // The min keeps the unsigned subtraction from wrapping. With a cap of 10 and 8 bytes stored,
    // room is 2: a 5-byte piece adds 2 bytes, sets cut_ and stops the transfer.
    const std::size_t room = t.maxBody_ - std::min(t.maxBody_, t.body_.size());
    t.body_.insert(t.body_.end(), data, data + std::min(n, room));
    if (n > room) {
        t.cut_ = true;
        return 0;  // ends the transfer
    }
    return n;
}

WebRequest::Result HttpTransfer::Finish(CURLcode code) {
    WebRequest::Result result;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &result.responseCode);
    result.body = std::move(body_);
    // Tested before code, because stopping in Write makes libcurl report a write error, which
    // would hide the size limit as the cause.
    if (cut_) {
        result.error = Concat("response larger than ", maxBody_, " bytes");
    } else if (code != CURLE_OK) {
        result.error = errorText_[0] ? std::string(errorText_) : std::string(curl_easy_strerror(code));
    } else if (result.responseCode >= 400) {
        result.error = Concat("HTTP ", result.responseCode);
    }
    // An HTTP error status still proves that a server answered. Failures of other kinds, such as a
    // time-out without a status, leave Unknown.
    if (result.responseCode > 0) {
        reach_ = TransferReach::Answered;
    } else if (code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_CONNECT) {
        reach_ = TransferReach::NoNetwork;
    }
    return result;
}

}  // namespace hc
