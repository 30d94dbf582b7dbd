/*
 * Splits web addresses by plain text search, without decoding escapes. AfterScheme drops the
 * prefix, Authority narrows the rest to host and port, and the public checks build on these two.
 * The returned views point into the caller's text and live no longer than it does.
 */
#include "platform/net/WebAddress.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace hc {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because this form of std::equal would read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// What follows "scheme://", empty when the address has no such prefix.
std::string_view AfterScheme(std::string_view url, std::string_view* scheme = nullptr) {
    const std::size_t sep = url.find("://");
    // For "://host" the caller's scheme is left as it was, which is empty, so IsHttp says no.
    if (sep == std::string_view::npos || sep == 0) return {};
    if (scheme) *scheme = url.substr(0, sep);
    return url.substr(sep + 3);
}

// "user:pass@host:port/path?q#f" -> "host:port".
std::string_view Authority(std::string_view rest) {
    // Cut before the search for '@', so that the one in "host/a@b" is not taken for the end of a
    // user part.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // The last '@' counts: "a@b@host" gives "host".
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    return authority;
}

}  // namespace

bool WebAddress::IsHttp(std::string_view url) {
    std::string_view scheme;
    AfterScheme(url, &scheme);
    return (EqualsNoCase(scheme, "http") || EqualsNoCase(scheme, "https")) && !Host(url).empty();
}

std::string_view WebAddress::Host(std::string_view url) {
    std::string_view authority = Authority(AfterScheme(url));
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        // IPv6 text holds colons itself, so "[::1]:8080" is cut at the bracket. Without a closing
        // bracket the host is empty, and IsHttp refuses the address.
        return close == std::string_view::npos ? std::string_view{} : authority.substr(0, close + 1);
    }
    return authority.substr(0, authority.find(':'));
}

std::string WebAddress::ForLog(std::string_view url) {
    std::string_view scheme;
    std::string_view rest = AfterScheme(url, &scheme);
    if (rest.empty()) return "(not a web address)";
    const std::size_t pathStart = rest.find_first_of("/?#");
    std::string_view path;
    // In "host?key=1" the first mark is not a slash, so no path is logged.
    if (pathStart != std::string_view::npos && rest[pathStart] == '/') {
        path = rest.substr(pathStart);
        path = path.substr(0, path.find_first_of("?#"));
    }
    std::string out(scheme);
    out += "://";
    out += Authority(rest);
    out += path;
    return out;
}

bool WebAddress::IsLoopback(std::string_view url) {
    const std::string_view host = Host(url);
    if (EqualsNoCase(host, "localhost") || host == "[::1]") return true;
    const std::string text(host);
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

}  // namespace hc
