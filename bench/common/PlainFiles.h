// The plain way of writing and reading a file's bytes, the floor the
// benchmarks hold the program's own files against: one stdio stream with a
// 1 MB buffer, handed 1 MB at a time, a new file for every write.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace bench {

inline constexpr std::size_t kPlainChunk = 1u << 20;

inline bool PlainWrite(const std::filesystem::path& path, const std::vector<char>& bytes)
{
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file)
        return false;
    std::setvbuf(file, nullptr, _IOFBF, kPlainChunk);
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size(); done += kPlainChunk) {
        const std::size_t n = std::min(kPlainChunk, bytes.size() - done);
        ok = std::fwrite(bytes.data() + done, 1, n, file) == n;
    }
    return std::fclose(file) == 0 && ok;
}

inline bool PlainRead(const std::filesystem::path& path, std::vector<char>& bytes)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::FILE* file = error ? nullptr : std::fopen(path.string().c_str(), "rb");
    if (!file)
        return false;
    std::setvbuf(file, nullptr, _IOFBF, kPlainChunk);
    bytes.resize(static_cast<std::size_t>(size));
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size(); done += kPlainChunk) {
        const std::size_t n = std::min(kPlainChunk, bytes.size() - done);
        ok = std::fread(bytes.data() + done, 1, n, file) == n;
    }
    std::fclose(file);
    return ok;
}

}  // namespace bench
