#pragma once
// A plain HTTP/1.0 GET of a small text from a development server, for the vibration test
// screen. Only "http://host[:port]/path" addresses; the answer must be 200 and at most kMaxBytes.
// Blocking: run it off the main thread.
#include <cstddef>
#include <string>

struct PlainHttpResult {
    bool ok = false;
    std::string body;   // the text when ok
    std::string error;  // why not, when not ok
};

class PlainHttpGet {
  public:
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr int kTimeoutSeconds = 10;

    struct Address {
        std::string host;
        std::string port = "80";
        std::string path = "/";
    };
    // The parts of an http address; false for anything else (https, other schemes, no host).
    static bool ParseAddress(const std::string& pUrl, Address& pOut);
    static PlainHttpResult Fetch(const std::string& pUrl);
};
