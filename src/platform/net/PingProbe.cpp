/*
 * Measures the round trip to an IPv4 address, blocking the calling thread until an answer, an
 * error, the time-out or a stop. Run tries an ICMP echo first and turns to a TCP connect when the
 * echo socket cannot be created; an echo that fails later on is final. Both use non-blocking
 * sockets and wait in WaitFor against a steady-clock deadline, so changes to the wall clock do not
 * matter. Addresses stay in network byte order from ParseIPv4 to the socket calls.
 */
#include "platform/net/PingProbe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace hc {

namespace {

using Clock = std::chrono::steady_clock;

// Owns a descriptor and closes it on every way out of a probe. A negative one means creation
// failed, and is not closed.
class Socket {
  public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

  private:
    int fd_;
};

sockaddr_in ToSockaddr(std::uint32_t address, std::uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    // Already in network byte order, unlike port, so it is not swapped.
    sa.sin_addr.s_addr = address;
    sa.sin_port = htons(port);
    return sa;
}

int ElapsedMs(Clock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Polls in short slices so a stopping service is not held up by a silent host. 1 when ready,
// 0 on time-out or stop, -1 on error.
int WaitFor(int fd, short events, Clock::time_point deadline, const std::atomic<bool>& stopping) {
    for (;;) {
        if (stopping) return 0;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return 0;
        pollfd p{fd, events, 0};
        // With 250 ms left the slices are 100, 100 and about 50 ms, so a stop is noticed within
        // about 100 ms.
        const int n = poll(&p, 1, static_cast<int>(std::min<long long>(left, 100)));
        // Error and hang-up events end up here too; the caller's recv or getsockopt then tells
        // them apart.
        if (n > 0) return 1;
        if (n < 0 && errno != EINTR) return -1;
    }
}

PingOutcome Failure(std::string why) {
    PingOutcome out;
    out.error = std::move(why);
    return out;
}

PingOutcome Answer(Clock::time_point start) {
    PingOutcome out;
    out.answered = true;
    out.milliseconds = ElapsedMs(start);
    return out;
}

// Nothing when the system does not allow unprivileged echo sockets.
std::optional<PingOutcome> IcmpEcho(std::uint32_t address, int timeoutMs, const std::atomic<bool>& stopping) {
    Socket s(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (!s.ok()) return std::nullopt;
    static std::atomic<std::uint16_t> nextSequence{1};
    // Gives each probe its own number to match replies by; the counter wraps from 65535 to 0.
    const std::uint16_t sequence = nextSequence++;
    // Room for the header and the 16 payload bytes copied below; the string's closing zero is left
    // out.
    unsigned char packet[sizeof(icmphdr) + 16] = {};
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.sequence = htons(sequence);  // the kernel fills in the id and the checksum
    std::memcpy(packet, &header, sizeof header);
    std::memcpy(packet + sizeof header, "harbor-city-ping", 16);
    const sockaddr_in to = ToSockaddr(address, 0);
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::milliseconds(timeoutMs);
    if (sendto(s.fd(), packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
        return Failure(std::strerror(errno));
    }
    for (;;) {
        const int ready = WaitFor(s.fd(), POLLIN, deadline, stopping);
        if (ready == 0) return Failure("no answer");
        if (ready < 0) return Failure(std::strerror(errno));
        unsigned char reply[256];
        const ssize_t n = recv(s.fd(), reply, sizeof reply, 0);
        // Failed and short reads go back to waiting, as do replies that do not match below. The
        // deadline is fixed at the start, so stray packets do not extend the time-out.
        if (n < static_cast<ssize_t>(sizeof(icmphdr))) continue;
        icmphdr got;
        std::memcpy(&got, reply, sizeof got);
        if (got.type == ICMP_ECHOREPLY && ntohs(got.un.echo.sequence) == sequence) return Answer(start);
    }
}

PingOutcome TcpConnect(std::uint32_t address, int timeoutMs, const std::atomic<bool>& stopping) {
    Socket s(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!s.ok()) return Failure(std::strerror(errno));
    const sockaddr_in to = ToSockaddr(address, PingProbe::kTcpPort);
    const auto start = Clock::now();
    int error = 0;
    if (connect(s.fd(), reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
        error = errno;
        // The connect is still under way. The socket turns writable when it ends, and SO_ERROR
        // then holds the outcome, with 0 for success.
        if (error == EINPROGRESS) {
            const int ready =
                WaitFor(s.fd(), POLLOUT, start + std::chrono::milliseconds(timeoutMs), stopping);
            if (ready == 0) return Failure("no answer");
            socklen_t len = sizeof error;
            if (ready < 0 || getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &error, &len) < 0) error = errno;
        }
    }
    // A refusal is the host answering.
    if (error == 0 || error == ECONNREFUSED) return Answer(start);
    return Failure(std::strerror(error));
}

}  // namespace

std::optional<std::uint32_t> PingProbe::ParseIPv4(std::string_view text) {
    if (text.empty() || text.size() > 15 || text.find('\0') != std::string_view::npos) return std::nullopt;
    char buffer[16] = {};
    std::memcpy(buffer, text.data(), text.size());
    in_addr parsed{};
    if (inet_pton(AF_INET, buffer, &parsed) != 1) return std::nullopt;
    return parsed.s_addr;
}

PingOutcome PingProbe::Run(std::uint32_t address, int timeoutMs, const std::atomic<bool>& stopping) {
    if (auto echo = IcmpEcho(address, timeoutMs, stopping)) return *echo;
    return TcpConnect(address, timeoutMs, stopping);
}

}  // namespace hc
