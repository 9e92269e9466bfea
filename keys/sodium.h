#pragma once

namespace torvane {

// Makes libsodium ready for use, once per process, from any thread; every
// function of this folder that calls libsodium calls this first. Throws
// std::runtime_error if the library cannot start (no random source).
void requireSodium();

} // namespace torvane
