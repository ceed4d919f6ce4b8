/*
 * Fetches a small text over a blocking socket: the address is split into host, port and path, the
 * host is resolved, its addresses are tried in turn until one connects, and the answer is read
 * until the server closes. Failures return early with a reason in the result's error; ok is set
 * only at the very end.
 */
#include "src/debug/PlainHttpGet.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <memory>

bool PlainHttpGet::ParseAddress(const std::string& pUrl, Address& pOut) {
    const std::string scheme = "http://";
    if (pUrl.rfind(scheme, 0) != 0) return false;
    const std::string rest = pUrl.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    std::string hostPort = rest.substr(0, slash);
    pOut.path = slash == std::string::npos ? "/" : rest.substr(slash);
    const std::size_t colon = hostPort.rfind(':');
    if (colon != std::string::npos) {
        pOut.port = hostPort.substr(colon + 1);
        hostPort.resize(colon);
        if (pOut.port.empty()) return false;
        for (char c : pOut.port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        }
    }
    pOut.host = hostPort;
    if (pOut.host.empty()) return false;
    // No spaces or line breaks can reach the request line.
    for (char c : pOut.host + pOut.path) {
        if (static_cast<unsigned char>(c) <= ' ') return false;
    }
    return true;
}

PlainHttpResult PlainHttpGet::Fetch(const std::string& pUrl) {
    PlainHttpResult result;
    Address address;
    if (!ParseAddress(pUrl, address)) {
        result.error = "not an http address: " + pUrl;
        return result;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int rc = getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found); rc != 0) {
        result.error = std::string("cannot resolve ") + address.host + ": " + gai_strerror(rc);
        return result;
    }
    // Owns the resolved list from here on, so every later return frees it.
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(found, &freeaddrinfo);
    int fd = -1;
    for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0) continue;
        // The limit holds for each blocking call, not for the fetch as a whole.
        timeval timeout{kTimeoutSeconds, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        if (connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            close(fd);
            // Back to -1, so the loop goes on to the next address and the check below sees a
            // failure if none is left.
            fd = -1;
        }
    }
    if (fd < 0) {
        result.error = "cannot connect to " + address.host + ":" + address.port;
        return result;
    }
    // HTTP/1.0 with a closing connection lets the end of the stream mark the end of the body, so
    // the read loop needs no length.
    const std::string request =
        "GET " + address.path + " HTTP/1.0\r\nHost: " + address.host + "\r\nConnection: close\r\n\r\n";
    std::string answer;
    // MSG_NOSIGNAL turns a connection closed by the peer into an error return instead of a SIGPIPE
    // that would end the process. A partial send counts as a failure.
    bool sent =
        send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    char buffer[4096];
    while (sent) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
        // Leaves 16384 bytes for the headers on top of the body limit, and keeps an endless answer
        // from filling memory.
        if (answer.size() > kMaxBytes + 16384) break;
    }
    close(fd);
    const std::size_t headerEnd = answer.find("\r\n\r\n");
    if (!sent || headerEnd == std::string::npos) {
        result.error = "no answer from " + address.host;
        return result;
    }
    const std::string status = answer.substr(0, answer.find("\r\n"));
    if (status.find(" 200") == std::string::npos) {
        result.error = "the server answered " + status;
        return result;
    }
    result.body = answer.substr(headerEnd + 4);
    if (result.body.size() > kMaxBytes) {
        result.error = "the answer is larger than " + std::to_string(kMaxBytes) + " bytes";
        result.body.clear();
        return result;
    }
    result.ok = true;
    return result;
}
