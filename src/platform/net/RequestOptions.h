#pragma once
// Limits of one web request. Redirects are followed only to http and https addresses, and TLS
// certificates and host names are always verified; neither can be switched off here.
#include <cstddef>

namespace hc {

struct RequestOptions {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;  // the whole transfer, redirects included
    // A longer body is cut to this many bytes and the request reports an error.
    std::size_t maxBodyBytes = std::size_t{8} << 20;
    long maxRedirects = 5;
};

}  // namespace hc
