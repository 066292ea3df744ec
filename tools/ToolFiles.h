// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing whole files, for the build's derivation tools.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Copies whole files between disk and memory as raw bytes, with failure told by the returned bool.
inline bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // False if the file did not open; an empty file gives true.
    return in.good() || in.eof();
}

inline bool WriteWholeFile(const char* path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushes what is still buffered, so a failed last write shows in the state returned.
    out.close();
    return static_cast<bool>(out);
}
