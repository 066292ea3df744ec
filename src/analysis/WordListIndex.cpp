// The word list as a compact index: the prepared keywords, their places and
// the trie, as they stand in memory, so that loading is one read and no
// sorting, preparing or trie building.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "../cipher/Keyword.h"
#include "WordList.h"

namespace valtrin {

namespace {

constexpr char kMagic[8] = {'V', 'A', 'L', 'T', 'R', 'W', 'L', '2'};
constexpr std::uint32_t kByteOrder = 0x01020304;
constexpr std::size_t kHeaderSize = 8 + 4 + 4 + 8 + 8 + 8 + 4 + 4 + 4 + 4;
constexpr std::size_t kNodeSize = 16;
constexpr std::uint64_t kMaxFileSize = 256u << 20;

// How keywords are prepared and which are kept, as one number: a program that
// prepares them otherwise does not take an index another one made.
std::uint64_t preparationStamp()
{
    static const std::uint64_t stamp = [] {
        std::uint64_t h = 1469598103934665603ull;  // FNV-1a
        const auto mix = [&h](std::string_view bytes) {
            for (unsigned char c : bytes) {
                h ^= c;
                h *= 1099511628211ull;
            }
        };
        for (int c = 0; c < 256; ++c) {
            const char ch = static_cast<char>(c);
            mix(PrepareKeyword(std::string_view(&ch, 1)));
            mix("|");
        }
        mix(PrepareKeyword("Schl\xFC" "ssel 42 Stra\xDF" "e \xC6" "ble"));
        mix(std::to_string(kKeywordFormMaxLength));
        return h;
    }();
    return stamp;
}

struct Writer {
    std::string bytes;
    template <class T>
    void put(T value)
    {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
};

struct Reader {
    std::string_view bytes;
    std::size_t at = 0;
    template <class T>
    T get()
    {
        T value{};
        std::memcpy(&value, bytes.data() + at, sizeof value);
        at += sizeof value;
        return value;
    }
};

bool readFile(const std::string& path, std::string& out)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    struct stat info {};
    bool ok = fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) <= kMaxFileSize;
    if (ok) {
        out.resize(static_cast<std::size_t>(info.st_size));
        ok = std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    return ok;
}

}  // namespace

bool WordList::saveIndex(const std::string& file, std::uint64_t sourceSize, std::int64_t sourceTime) const
{
    Writer w;
    w.bytes.append(kMagic, sizeof kMagic);
    w.put<std::uint32_t>(kByteOrder);
    w.put<std::uint32_t>(static_cast<std::uint32_t>(kNodeSize));
    w.put<std::uint64_t>(preparationStamp());
    w.put<std::uint64_t>(sourceSize);
    w.put<std::int64_t>(sourceTime);
    w.put<std::uint32_t>(static_cast<std::uint32_t>(size()));
    w.put<std::uint32_t>(static_cast<std::uint32_t>(chars_.size()));
    w.put<std::uint32_t>(static_cast<std::uint32_t>(trie_.nodes.size()));
    w.put<std::uint32_t>(0);
    for (std::uint32_t offset : offsets_)
        w.put<std::uint32_t>(offset);
    w.bytes += chars_;
    for (const auto& p : places_)
        w.bytes.append(reinterpret_cast<const char*>(p.data()), p.size());
    for (const auto& n : trie_.nodes) {
        w.put<std::uint32_t>(n.children);
        w.put<std::uint32_t>(n.first);
        w.put<std::uint32_t>(n.facts.below);
        w.put<std::uint32_t>(n.facts.end ? 1 : 0);
    }
    // Written beside it and renamed, so that a reader never sees half a file.
    const std::string temporary = file + ".tmp" + std::to_string(getpid());
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(w.bytes.data(), 1, w.bytes.size(), f) == w.bytes.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<WordList> WordList::LoadIndex(const std::string& file, std::uint64_t sourceSize, std::int64_t sourceTime)
{
    std::string bytes;
    if (!readFile(file, bytes) || bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    Reader r{bytes, sizeof kMagic};
    if (r.get<std::uint32_t>() != kByteOrder || r.get<std::uint32_t>() != kNodeSize
        || r.get<std::uint64_t>() != preparationStamp() || r.get<std::uint64_t>() != sourceSize
        || r.get<std::int64_t>() != sourceTime)
        return std::nullopt;
    const std::uint64_t count = r.get<std::uint32_t>(), chars = r.get<std::uint32_t>(), nodes = r.get<std::uint32_t>();
    r.get<std::uint32_t>();
    if (bytes.size() != kHeaderSize + 4 * (count + 1) + chars + 26 * count + kNodeSize * nodes)
        return std::nullopt;

    // Everything is checked before it is used: keywords of 2 to 20 capitals
    // in strictly rising order, places within the alphabet, a trie whose
    // children stand after their parent and inside it, no deeper than a keyword.
    WordList list;
    const std::size_t charsAt = kHeaderSize + 4 * (count + 1);
    list.offsets_.resize(count + 1);
    std::memcpy(list.offsets_.data(), bytes.data() + r.at, 4 * (count + 1));
    list.chars_.assign(bytes, charsAt, chars);
    if (list.offsets_[0] != 0 || list.offsets_[count] != chars)
        return std::nullopt;
    for (char c : list.chars_)
        if (c < 'A' || c > 'Z')
            return std::nullopt;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint32_t from = list.offsets_[i], to = list.offsets_[i + 1];
        if (to < from || to > chars || to - from < 2 || to - from > kKeywordFormMaxLength)
            return std::nullopt;
        if (i > 0 && !(list.keyword(i - 1) < list.keyword(i)))
            return std::nullopt;
    }
    r.at = charsAt + chars;
    list.places_.resize(count);
    for (auto& p : list.places_) {
        std::memcpy(p.data(), bytes.data() + r.at, 26);
        r.at += 26;
        for (auto v : p)
            if (v >= 26)
                return std::nullopt;
    }
    list.trie_.nodes.resize(nodes);
    std::vector<std::uint8_t> depth(nodes, 0);
    for (std::uint64_t i = 0; i < nodes; ++i) {
        auto& n = list.trie_.nodes[i];
        n.children = r.get<std::uint32_t>();
        n.first = r.get<std::uint32_t>();
        n.facts.below = r.get<std::uint32_t>();
        const std::uint32_t end = r.get<std::uint32_t>();
        n.facts.end = end == 1;
        if (end > 1 || (n.children >> 26) != 0 || (n.facts.below >> 26) != 0)
            return std::nullopt;
        const auto count = static_cast<std::uint64_t>(__builtin_popcount(n.children));
        if (count > 0 && (n.first <= i || n.first + count > nodes))
            return std::nullopt;
        if (depth[i] > kKeywordFormMaxLength)
            return std::nullopt;
        for (std::uint64_t c = 0; c < count; ++c)
            depth[n.first + c] = static_cast<std::uint8_t>(depth[i] + 1);
    }
    if (count > 0 && nodes == 0)
        return std::nullopt;
    return list;
}

WordList WordList::LoadCached(const std::string& path, const std::string& cacheDir)
{
    struct stat info {};
    if (cacheDir.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return Load(path);
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const std::int64_t time = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    const std::string index = cacheDir + "/" + std::filesystem::path(path).filename().string() + ".index";
    if (auto cached = LoadIndex(index, size, time))
        return std::move(*cached);
    WordList list = Load(path);
    std::error_code ignored;
    std::filesystem::create_directories(cacheDir, ignored);
    list.saveIndex(index, size, time);  // without it, the next start reads the list again
    return list;
}

}  // namespace valtrin
