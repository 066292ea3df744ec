// SPDX-License-Identifier: GPL-3.0-or-later
// The word list as a compact index: the prepared keywords, their places, the
// trie and the words' keys, as they stand in memory, so that loading is one read and no
// sorting, preparing or trie building.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../cipher/Keyword.h"
#include "WordList.h"
#include "WordListStorage.h"

namespace valtrin {

namespace {

constexpr char kMagic[8] = {'V', 'A', 'L', 'T', 'R', 'W', 'L', '4'};
constexpr std::uint32_t kByteOrder = 0x01020304;
constexpr std::size_t kHeaderSize = 8 + 4 + 4 + 8 + 8 + 8 + 4 + 4 + 4 + 4;
constexpr std::size_t kNodeSize = 16;
static_assert(WordList::kIndexStampAt == 8 + 4 + 4 && WordList::kIndexSizeAt == WordList::kIndexStampAt + 8
              && WordList::kIndexTimeAt == WordList::kIndexSizeAt + 8);
constexpr std::uint64_t kMaxFileSize = 256u << 20;

// How keywords are prepared and which are kept, as one number: a program that
// prepares them otherwise does not take an index another one made.
std::uint64_t preparationStamp();

}  // namespace

std::uint64_t WordList::IndexStamp() { return preparationStamp(); }

namespace {

std::uint64_t preparationStamp()
{
    static const std::uint64_t stamp = [] {
        std::uint64_t h = kFnv1aStart;
        const auto mix = [&h](std::string_view bytes) {
            h = Fnv1a(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), h);
        };
        for (int c = 0; c < 256; ++c) {
            const char ch = static_cast<char>(c);
            mix(PrepareKeyword(std::string_view(&ch, 1)));
            mix("|");
        }
        mix(PrepareKeyword("Schl\xFC" "ssel 42 Stra\xDF" "e \xC6" "ble"));
        // The words' keys, and how plaintext writes the words.
        const WordList sample = WordList::FromWords({"Schl\xFC" "ssel", "Stra\xDF" "e", "\xC6" "ble", "x-y"});
        for (const std::uint64_t key : sample.wordKeys())
            mix(std::to_string(key));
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

// Whether every byte is a capital A to Z.
bool allCapitals(std::string_view bytes)
{
    unsigned char outside = 0;
    for (unsigned char c : bytes)
        outside |= static_cast<unsigned char>((c < 'A') | (c > 'Z'));
    return outside == 0;
}

// Zero bytes after the places, so that the trie's nodes start at a multiple
// of four, and after the trie, so that the words' keys start at one of
// eight, and can be used in the index as read.
std::size_t padding(std::uint64_t at, std::uint64_t to = 4) { return static_cast<std::size_t>((to - at % to) % to); }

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
    w.put<std::uint32_t>(static_cast<std::uint32_t>(trie_.size));
    w.put<std::uint32_t>(static_cast<std::uint32_t>(wordKeyCount_));
    for (std::size_t i = 0; i <= count_; ++i)
        w.put<std::uint32_t>(offsets_[i]);
    w.bytes += chars_;
    for (std::size_t i = 0; i < count_; ++i)
        w.bytes.append(reinterpret_cast<const char*>(places_[i].data()), 26);
    w.bytes.append(padding(w.bytes.size()), '\0');
    for (std::size_t i = 0; i < trie_.size; ++i) {
        const auto& n = trie_.nodes[i];
        w.put<std::uint32_t>(n.children);
        w.put<std::uint32_t>(n.first);
        w.put<std::uint32_t>(n.facts.below);
        w.put<std::uint32_t>(n.facts.end);
    }
    w.bytes.append(padding(w.bytes.size(), 8), '\0');
    for (std::size_t i = 0; i < wordKeyCount_; ++i)
        w.put<std::uint64_t>(wordKeys_[i]);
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

// An index of megabytes is read into huge pages (LargeRoom): into ordinary
// pages it faulted in thousands of them, one by one, and took ten times as long.
std::optional<WordList> WordList::LoadIndex(const std::string& file, std::uint64_t sourceSize, std::int64_t sourceTime)
{
    // Read whole, not mapped: a mapping of a file that another program cuts
    // short ends the program (SIGBUS) when the lost pages are touched.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const auto fileSize = static_cast<std::uint64_t>(info.st_size);
    if (!regular || fileSize < kHeaderSize || fileSize > kMaxFileSize) {
        close(fd);
        return std::nullopt;
    }
    // Straight into the list's storage: one copy, from the page cache.
    auto storage = std::make_shared<Storage>();
    storage->index = LargeRoom(fileSize);
    auto* bytes = static_cast<char*>(storage->index.get());
    std::size_t got = 0;
    while (got < fileSize) {
        const ssize_t n = read(fd, bytes + got, fileSize - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    return FromIndex(std::move(storage), got, sourceSize, sourceTime);
}

std::optional<WordList> WordList::ReadIndex(std::string_view file, std::uint64_t sourceSize, std::int64_t sourceTime)
{
    if (file.size() < kHeaderSize || file.size() > kMaxFileSize)
        return std::nullopt;
    auto storage = std::make_shared<Storage>();
    storage->index = LargeRoom(file.size());
    std::memcpy(storage->index.get(), file.data(), file.size());
    return FromIndex(std::move(storage), file.size(), sourceSize, sourceTime);
}

std::optional<WordList> WordList::FromIndex(std::shared_ptr<Storage> storage, std::uint64_t fileSize,
                                            std::uint64_t sourceSize, std::int64_t sourceTime)
{
    if (fileSize < kHeaderSize || fileSize > kMaxFileSize)
        return std::nullopt;
    const auto* bytes = static_cast<const char*>(storage->index.get());
    std::size_t at = 0;
    const auto get = [&](auto& value) {
        std::memcpy(&value, bytes + at, sizeof value);
        at += sizeof value;
    };
    char magic[sizeof kMagic];
    std::uint32_t byteOrder = 0, nodeSize = 0, count = 0, chars = 0, nodes = 0, wordKeys = 0;
    std::uint64_t stamp = 0, size = 0;
    std::int64_t time = 0;
    get(magic);
    get(byteOrder);
    get(nodeSize);
    get(stamp);
    get(size);
    get(time);
    get(count);
    get(chars);
    get(nodes);
    get(wordKeys);
    const std::uint64_t placesEnd = kHeaderSize + 4 * (std::uint64_t{count} + 1) + chars + 26 * std::uint64_t{count};
    const std::uint64_t trieEnd = placesEnd + padding(placesEnd) + kNodeSize * std::uint64_t{nodes};
    const std::uint64_t keysAt = trieEnd + padding(trieEnd, 8);
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0 || byteOrder != kByteOrder || nodeSize != kNodeSize
        || stamp != preparationStamp() || size != sourceSize || time != sourceTime
        || fileSize != keysAt + 8 * std::uint64_t{wordKeys})
        return std::nullopt;
    WordList list;
    static_assert(sizeof list.places_[0] == 26 && sizeof list.trie_.nodes[0] == kNodeSize);
    list.count_ = count;
    list.offsets_ = reinterpret_cast<const std::uint32_t*>(bytes + kHeaderSize);
    list.chars_ = std::string_view(bytes + kHeaderSize + 4 * (std::size_t{count} + 1), chars);
    list.places_ = reinterpret_cast<const std::array<std::uint8_t, 26>*>(list.chars_.data() + chars);
    list.trie_ = {reinterpret_cast<const WordTrie<Facts>::Node*>(bytes + placesEnd + padding(placesEnd)), nodes};
    list.wordKeys_ = reinterpret_cast<const std::uint64_t*>(bytes + keysAt);
    list.wordKeyCount_ = wordKeys;
    list.storage_ = std::move(storage);

    // Everything is checked before it is used: keywords of 2 to 20 capitals,
    // the places each keyword gives, the trie, which must be the one the
    // keywords build (which they do only in rising order and without a
    // letter twice), and the words' keys in rising order (a key that is
    // merely wrong costs a word's reading, nothing more). A damaged file is
    // refused, whatever the damage.
    if (list.offsets_[0] != 0 || list.offsets_[count] != chars)
        return std::nullopt;
    if (!allCapitals(list.chars_))
        return std::nullopt;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint32_t from = list.offsets_[i], to = list.offsets_[i + 1];
        if (to < from || to > chars || to - from < 2 || to - from > kKeywordFormMaxLength)
            return std::nullopt;
    }
    if (!list.placesAreTheKeywords())
        return std::nullopt;
    if (!list.trieIsTheKeywords() || !list.wordKeysRise())
        return std::nullopt;
    return list;
}

// Whether each keyword's places are the ones it gives (PlacesOf), in one
// pass without building each (the file holds 26 of them per keyword).
bool WordList::placesAreTheKeywords() const
{
    for (std::size_t i = 0; i < count_; ++i) {
        const std::uint8_t* places = places_[i].data();
        const std::string_view keyword = this->keyword(i);
        std::uint32_t used = 0;
        unsigned wrong = 0;
        for (std::size_t j = 0; j < keyword.size(); ++j) {
            const unsigned c = static_cast<unsigned char>(keyword[j]) - 'A';
            used |= 1u << c;
            wrong |= places[c] ^ j;
        }
        // The letters the keyword lacks follow it in alphabetical order
        // (without a branch: which letters those are is all but random).
        unsigned next = static_cast<unsigned>(keyword.size());
        for (unsigned c = 0; c < 26; ++c) {
            const unsigned lacked = ~used >> c & 1u;
            wrong |= (places[c] ^ next) & (0u - lacked);
            next += lacked;
        }
        if (wrong != 0)
            return false;
    }
    return true;
}

// Whether the trie is exactly the one the keywords build: a tree laid out
// breadth first (the children of each node follow those of the nodes before
// it), no letter twice on a path, each node's letters below as its children
// give them, and keywords ending exactly at the keywords' nodes, one at
// every leaf.
bool WordList::trieIsTheKeywords() const
{
    const std::size_t nodes = trie_.size;
    if (nodes == 0)
        return false;  // every list's trie has its root, the empty list's too
    std::vector<std::uint32_t> path(nodes, 0);  // the letters on the way to a node
    std::size_t next = 1, ends = 0;
    for (std::uint32_t i = 0; i < nodes; ++i) {
        const auto& n = trie_.nodes[i];
        if (i >= next || n.facts.end > 1 || (n.children >> 26) != 0 || (path[i] & n.children) != 0)
            return false;
        const auto children = static_cast<std::size_t>(CountBits(n.children));
        if (n.first != next || next + children > nodes || (children == 0 && i > 0 && !n.facts.end))
            return false;
        for (const auto [child, letter] : Children(trie_, i))
            path[child] = path[i] | 1u << letter;
        next += children;
        ends += n.facts.end;
    }
    if (next != nodes || ends != count_ || trie_.nodes[0].facts.end)
        return false;
    for (std::size_t i = nodes; i-- > 0;) {
        std::uint32_t below = 0;
        for (const auto [child, letter] : Children(trie_, static_cast<std::uint32_t>(i)))
            below |= trie_.nodes[child].facts.below | 1u << letter;
        if (trie_.nodes[i].facts.below != below)
            return false;
    }
    // Each keyword, in strictly rising order, leads to a node where a keyword
    // ends; being distinct, they are all such nodes. A keyword shares its
    // start with the one before, and the walk starts where they part.
    std::array<std::uint32_t, kKeywordFormMaxLength + 1> walked{};
    const char* before = chars_.data();
    std::size_t beforeLength = 0;
    for (std::size_t w = 0; w < count_; ++w) {
        const char* word = chars_.data() + offsets_[w];
        const std::size_t length = offsets_[w + 1] - offsets_[w];
        std::size_t shared = 0;
        while (shared < beforeLength && shared < length && before[shared] == word[shared])
            ++shared;
        if (w > 0 && (shared == length || (shared < beforeLength && word[shared] < before[shared])))
            return false;
        std::uint32_t node = walked[shared];
        for (std::size_t j = shared; j < length; ++j) {
            node = trie_.child(node, static_cast<std::uint8_t>(word[j] - 'A'));
            if (node == 0)
                return false;
            walked[j + 1] = node;
        }
        if (!trie_.nodes[node].facts.end)
            return false;
        before = word;
        beforeLength = length;
    }
    return true;
}

std::optional<WordList> WordList::LoadCached(const std::string& path, const std::string& cacheDir)
{
    struct stat info {};
    if (cacheDir.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return Load(path);
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const std::int64_t time = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    const std::string index = cacheDir + "/" + std::filesystem::path(path).filename().string() + ".index";
    if (auto cached = LoadIndex(index, size, time))
        return std::move(*cached);
    std::optional<WordList> list = Load(path);
    if (!list)
        return std::nullopt;
    std::error_code ignored;
    std::filesystem::create_directories(cacheDir, ignored);
    list->saveIndex(index, size, time);  // without it, the next start reads the list again
    return list;
}

}  // namespace valtrin
