#pragma once
// Reads a file the user named (a settings file, a script) without ever blocking the start: only a
// regular file is opened for reading, never a pipe, a device or a folder, and only up to a size.
#include <cstddef>
#include <string>

namespace hc {

// The whole file in `text`; false with a one-line reason in `error` when it cannot be opened, is
// not a regular file or holds more than `maxBytes`.
bool ReadInputFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error);

}  // namespace hc
