#pragma once
// One case of the web request fuzzer, shared with the corpus test: the
// bytes are what one connection sends the web view's server. The first
// byte chooses whether the server asks for a token; the rest goes through
// the library's request handling and the server's own, in memory. Every
// answer must be a whole HTTP response that serves only the server's pages.
#include <cstddef>
#include <cstdint>

namespace zolt {

void RunWebFuzzInput(const uint8_t* data, std::size_t size);

}  // namespace zolt
