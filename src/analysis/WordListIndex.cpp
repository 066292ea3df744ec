// The word list as a compact index: the prepared keywords, their places and
// the trie, as they stand in memory, so that loading is one read and no
// sorting, preparing or trie building.
#include <bit>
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

// Whether every byte lies in [low, high]; one pass without early exit, which
// the compiler turns into vector code (the places alone are 5 MB).
bool allWithin(const void* data, std::size_t n, unsigned char low, unsigned char high)
{
    const auto* p = static_cast<const unsigned char*>(data);
    unsigned char outside = 0;
    for (std::size_t i = 0; i < n; ++i)
        outside |= static_cast<unsigned char>((p[i] < low) | (p[i] > high));
    return outside == 0;
}

// An index file, read section by section straight into where it is kept.
class IndexFile {
public:
    explicit IndexFile(const std::string& path) : f_(std::fopen(path.c_str(), "rb"))
    {
        struct stat info {};
        if (f_ && fstat(fileno(f_), &info) == 0 && S_ISREG(info.st_mode))
            size_ = static_cast<std::uint64_t>(info.st_size);
    }
    ~IndexFile()
    {
        if (f_)
            std::fclose(f_);
    }
    IndexFile(const IndexFile&) = delete;
    IndexFile& operator=(const IndexFile&) = delete;
    std::uint64_t size() const { return size_; }
    bool read(void* into, std::size_t bytes) { return bytes == 0 || std::fread(into, 1, bytes, f_) == bytes; }
    template <class T>
    bool read(T& value)
    {
        return read(&value, sizeof value);
    }

private:
    std::FILE* f_;
    std::uint64_t size_ = 0;
};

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
        w.put<std::uint32_t>(n.facts.end);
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
    IndexFile in(file);
    char magic[sizeof kMagic];
    std::uint32_t byteOrder = 0, nodeSize = 0, count = 0, chars = 0, nodes = 0, reserved = 0;
    std::uint64_t stamp = 0, size = 0;
    std::int64_t time = 0;
    if (in.size() < kHeaderSize || in.size() > kMaxFileSize || !in.read(magic, sizeof magic) || !in.read(byteOrder)
        || !in.read(nodeSize) || !in.read(stamp) || !in.read(size) || !in.read(time) || !in.read(count)
        || !in.read(chars) || !in.read(nodes) || !in.read(reserved))
        return std::nullopt;
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0 || byteOrder != kByteOrder || nodeSize != kNodeSize
        || stamp != preparationStamp() || size != sourceSize || time != sourceTime
        || in.size() != kHeaderSize + 4 * (std::uint64_t{count} + 1) + chars + 26 * std::uint64_t{count}
                            + kNodeSize * std::uint64_t{nodes})
        return std::nullopt;
    WordList list;
    list.offsets_.resize(std::size_t{count} + 1);
    list.chars_.resize(chars);
    list.places_.resize(count);
    list.trie_.nodes.resize(nodes);
    static_assert(sizeof list.places_[0] == 26 && sizeof list.trie_.nodes[0] == kNodeSize);
    if (!in.read(list.offsets_.data(), 4 * list.offsets_.size()) || !in.read(list.chars_.data(), chars)
        || !in.read(list.places_.data(), 26 * list.places_.size())
        || !in.read(list.trie_.nodes.data(), kNodeSize * list.trie_.nodes.size()))
        return std::nullopt;

    // Everything is checked before it is used: keywords of 2 to 20 capitals
    // in strictly rising order, places within the alphabet, a trie whose
    // children stand after their parent and inside it, no deeper than a keyword.
    if (list.offsets_[0] != 0 || list.offsets_[count] != chars)
        return std::nullopt;
    if (!allWithin(list.chars_.data(), chars, 'A', 'Z')
        || !allWithin(list.places_.data(), 26 * list.places_.size(), 0, 25))
        return std::nullopt;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint32_t from = list.offsets_[i], to = list.offsets_[i + 1];
        if (to < from || to > chars || to - from < 2 || to - from > kKeywordFormMaxLength)
            return std::nullopt;
        if (i > 0 && !(list.keyword(i - 1) < list.keyword(i)))
            return std::nullopt;
    }
    std::vector<std::uint8_t> depth(nodes, 0);
    for (std::uint64_t i = 0; i < nodes; ++i) {
        const auto& n = list.trie_.nodes[i];
        if (n.facts.end > 1 || (n.children >> 26) != 0 || (n.facts.below >> 26) != 0)
            return std::nullopt;
        const auto children = static_cast<std::uint64_t>(std::popcount(n.children));
        if (children > 0 && (n.first <= i || n.first + children > nodes))
            return std::nullopt;
        if (depth[i] > kKeywordFormMaxLength)
            return std::nullopt;
        for (std::uint64_t c = 0; c < children; ++c)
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
