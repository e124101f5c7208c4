#include "platform/core/Profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <atomic>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/File.h"
#include "platform/core/FilePath.h"
#include "platform/core/Paths.h"

namespace {

// Larger files are not ini files; refusing them keeps a stray path from
// pulling a disk image into memory.
constexpr size_t kMaxIniBytes = 64u << 20;

// Memory for the large arrays of a parsed file: its text, its lines and
// their index. A block of several megabytes is mapped on its own and marked
// for huge pages; a 30 MB file otherwise takes tens of thousands of page
// faults to read, which on a virtual machine cost more than the parse.
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kLargeBlock = size_t{4} << 20;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

// Freed blocks are kept for the next reading of a file of the same size (the
// next reader of a file just written parses it again): at most a few, their
// pages left to the kernel to take back when it needs them (MADV_FREE).
constexpr size_t kKeptBlocks = 6;
constexpr size_t kKeptBytes = size_t{256} << 20;

struct KeptBlocks {
  std::mutex lock;
  void* at[kKeptBlocks] = {};
  size_t length[kKeptBlocks] = {};
  size_t count = 0;
  size_t bytes = 0;
};

KeptBlocks& Kept() {
  static KeptBlocks* kept = new KeptBlocks;  // never destroyed: freeing may run at exit
  return *kept;
}

void* TakeKeptBlock(size_t length) {
  KeptBlocks& k = Kept();
  std::lock_guard<std::mutex> g(k.lock);
  for (size_t i = 0; i < k.count; ++i) {
    if (k.length[i] != length) continue;
    void* p = k.at[i];
    k.bytes -= length;
    --k.count;
    k.at[i] = k.at[k.count];
    k.length[i] = k.length[k.count];
    return p;
  }
  return nullptr;
}

void* AllocateLarge(size_t bytes) {
  if (bytes < kLargeBlock) {
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
  }
  const size_t length = RoundUp(bytes, kHugePage);
  if (void* p = TakeKeptBlock(length)) return p;
  void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  // Only the part that starts on a huge-page boundary is kept.
  const uintptr_t base = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t start = RoundUp(base, kHugePage);
  if (start > base) munmap(mapped, start - base);
  if (const size_t tail = base + length + kHugePage - (start + length); tail > 0)
    munmap(reinterpret_cast<void*>(start + length), tail);
  madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(start);
}

void FreeLarge(void* p, size_t bytes) {
  if (bytes < kLargeBlock) {
    std::free(p);
    return;
  }
  const size_t length = RoundUp(bytes, kHugePage);
  void* drop = p;
  size_t dropLength = length;
  if (length <= kKeptBytes) {
    KeptBlocks& k = Kept();
    std::lock_guard<std::mutex> g(k.lock);
    // The oldest kept blocks make room.
    while (k.count > 0 && (k.count == kKeptBlocks || k.bytes + length > kKeptBytes)) {
      munmap(k.at[0], k.length[0]);
      k.bytes -= k.length[0];
      --k.count;
      for (size_t i = 0; i < k.count; ++i) {
        k.at[i] = k.at[i + 1];
        k.length[i] = k.length[i + 1];
      }
    }
    madvise(p, length, MADV_FREE);
    k.at[k.count] = p;
    k.length[k.count] = length;
    ++k.count;
    k.bytes += length;
    drop = nullptr;
  }
  if (drop) munmap(drop, dropLength);
}

// Elements made without a value are default-initialised: a file's text is
// read over its buffer at once, so zeroing it first would only cost a pass
// over tens of megabytes.
template <class T>
struct LargeAllocator {
  using value_type = T;
  LargeAllocator() = default;
  template <class U>
  LargeAllocator(const LargeAllocator<U>&) {}
  T* allocate(size_t n) { return static_cast<T*>(AllocateLarge(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { FreeLarge(p, n * sizeof(T)); }
  template <class U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const LargeAllocator<U>&) const {
    return true;
  }
};

using TextBuffer = std::vector<char, LargeAllocator<char>>;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Latin1ToLower as a table, for hashing names without case.
struct FoldTable {
  unsigned char to[256];
  FoldTable() {
    for (int c = 0; c < 256; ++c) to[c] = static_cast<unsigned char>(Latin1ToLower(static_cast<char>(c)));
  }
};
const FoldTable& IniFoldTable() {
  static const FoldTable table;
  return table;
}

bool IniNameEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  // Readers mostly spell a name as the file does.
  if (std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
  const unsigned char* to = IniFoldTable().to;
  for (size_t i = 0; i < a.size(); ++i) {
    if (to[static_cast<unsigned char>(a[i])] != to[static_cast<unsigned char>(b[i])]) return false;
  }
  return true;
}

std::string_view TextView(const char* p) { return p ? std::string_view(p) : std::string_view(); }

// One line of an ini file. The raw text is what gets written back, so a
// line nobody changes comes out exactly as it went in; the name (section or
// key, trimmed) and the value (trimmed, quotes kept) are places in it. A
// line read from a file points into its document's text (IniDoc::text); a
// line made or changed in memory keeps its own. Small, since a large file
// has millions.
struct IniLine {
  enum Kind : unsigned char { kOther, kSection, kKey };
  std::unique_ptr<std::string> own;
  const char* text = nullptr;  // into the document's text or into `own`
  uint32_t textLength = 0;
  Kind kind = kOther;
  // The key the index answers for its name in its section; set when the
  // section's key table is filled.
  mutable bool firstKey = false;
  uint32_t nameAt = 0, nameLength = 0;
  uint32_t valueAt = 0, valueLength = 0;

  std::string_view raw() const { return std::string_view(text, textLength); }
  void Own(std::string s) {
    own = std::make_unique<std::string>(std::move(s));
    text = own->data();
    textLength = static_cast<uint32_t>(own->size());
  }
  std::string_view name() const { return raw().substr(nameAt, nameLength); }
  std::string_view value() const { return raw().substr(valueAt, valueLength); }
};

// Where `part` (a view into `whole`) starts and how long it is.
void PlaceIn(std::string_view whole, std::string_view part, uint32_t& at, uint32_t& length) {
  at = static_cast<uint32_t>(part.data() - whole.data());
  length = static_cast<uint32_t>(part.size());
}

// Finds the line's kind, name and value in its raw text.
void ParseFields(IniLine& line, bool inSection) {
  const std::string_view whole = line.raw();
  std::string_view text = TrimBlanks(whole);
  if (!text.empty() && text[0] == '[') {
    text.remove_prefix(1);
    size_t close = text.find(']');
    line.kind = IniLine::kSection;
    PlaceIn(whole, TrimBlanks(text.substr(0, close)), line.nameAt, line.nameLength);
  } else if (inSection && !text.empty() && text[0] != ';' && text[0] != '#') {
    size_t eq = text.find('=');
    if (eq != std::string_view::npos) {
      std::string_view name = TrimBlanks(text.substr(0, eq));
      if (!name.empty()) {
        line.kind = IniLine::kKey;
        PlaceIn(whole, name, line.nameAt, line.nameLength);
        PlaceIn(whole, TrimBlanks(text.substr(eq + 1)), line.valueAt, line.valueLength);
      }
    }
  }
}

IniLine ParseLine(std::string raw, bool inSection) {
  IniLine line;
  line.Own(std::move(raw));
  ParseFields(line, inSection);
  return line;
}

IniLine MakeKeyLine(std::string_view key, std::string_view value) {
  IniLine line;
  line.kind = IniLine::kKey;
  std::string raw;
  raw.reserve(key.size() + value.size() + 1);
  raw.append(key).append("=").append(value);
  line.Own(std::move(raw));
  const std::string_view whole = line.raw();
  PlaceIn(whole, whole.substr(0, key.size()), line.nameAt, line.nameLength);
  PlaceIn(whole, TrimBlanks(whole.substr(key.size() + 1)), line.valueAt, line.valueLength);
  return line;
}

IniLine MakeSectionLine(std::string_view name) {
  IniLine line;
  line.kind = IniLine::kSection;
  std::string raw;
  raw.reserve(name.size() + 2);
  raw.append("[").append(name).append("]");
  line.Own(std::move(raw));
  line.nameAt = 1;
  line.nameLength = static_cast<uint32_t>(name.size());
  return line;
}

std::string LowerName(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = Latin1ToLower(c);
  return out;
}

// Eight bytes of a name folded as Latin1ToLower folds each: a word of
// ASCII at once ('A' to 'Z' gain 0x20), any other through the table.
uint64_t IniFoldWord(uint64_t w) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  if ((w & kHigh) == 0) {
    const uint64_t atLeastA = w + (0x80 - 'A') * kOnes;
    const uint64_t aboveZ = w + (0x80 - 'Z' - 1) * kOnes;
    return w | ((atLeastA & ~aboveZ & kHigh) >> 2);
  }
  const unsigned char* to = IniFoldTable().to;
  uint64_t out = 0;
  for (int i = 0; i < 64; i += 8) out |= static_cast<uint64_t>(to[(w >> i) & 0xFF]) << i;
  return out;
}

// The index's hash of a name without case, a word at a time; names equal
// without case hash alike. Its high bits place the name, so the last
// multiplication is followed by a shift that brings the low bits up.
uint64_t HashNoCase(std::string_view s) {
  constexpr uint64_t kMul = 0xbf58476d1ce4e5b9ull;
  uint64_t h = 0x9e3779b97f4a7c15ull ^ s.size();
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    h = (h ^ IniFoldWord(w)) * kMul;
    h ^= h >> 29;
  }
  if (const size_t rest = s.size() - i; rest > 0) {
    // The last bytes: from an eight-byte read that ends with the name when
    // it has that many, the bytes before it shifted out.
    uint64_t w = 0;
    if (s.size() >= 8) {
      std::memcpy(&w, s.data() + s.size() - 8, 8);
      w >>= 8 * (8 - rest);
    } else {
      for (size_t b = 0; b < rest; ++b) w |= static_cast<uint64_t>(static_cast<unsigned char>(s[i + b])) << (8 * b);
    }
    h = (h ^ IniFoldWord(w)) * kMul;
  }
  h ^= h >> 32;
  h *= 0x94d049bb133111ebull;
  return h ^ (h >> 29);
}

}  // namespace

namespace profile_detail {

// An ini file in memory: its lines in order, and for the reads an index of
// its sections and keys (the first of duplicates), so that a file of many
// thousand keys is read in linear time.
struct IniDoc {
  std::vector<IniLine, LargeAllocator<IniLine>> lines;
  bool crlf = false;  // the file's own line-end style, kept on rewrite
  // The file's text, which the lines read from it point into; shared, so a
  // copy of the document stays valid on its own.
  std::shared_ptr<const TextBuffer> text;

  // Where each section header is, in file order, as parsed (edits do not
  // keep it up; only BuildIndex reads it).
  std::vector<uint32_t> headers;

  // The index, for a document that is only read (BuildIndex); edits work on
  // the lines alone. Open-addressing tables of line numbers, names hashed
  // without case: one of the section headers (the first of each name), and
  // for each of those sections one of its keys (the first of each name).
  // A section's key table is filled when the section is first asked for:
  // a reader of a few sections does not pay for the others, and a table
  // filled on its own fits in the caches, where one table for the whole
  // file (tens of megabytes for a large one) met every slot as a miss.
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
  struct Slot {
    uint32_t line = kEmpty;
    uint32_t tag = 0;  // the lower half of the hash, to skip most other names
  };
  struct SectionSlot {
    uint32_t line = kEmpty;
    uint32_t tag = 0;
    uint32_t table = 0;  // its key table
  };
  struct KeyTable {
    std::once_flag filled;
    uint32_t header = 0, end = 0;  // the section's lines
    size_t at = 0, size = 0;       // its slots in keySlots
  };
  std::vector<SectionSlot> sectionSlots;
  std::unique_ptr<KeyTable[]> keyTables;
  // Every key table's slots in one block, each part set up when it is filled.
  struct SlotBlock {
    Slot* at = nullptr;
    size_t size = 0;
    SlotBlock() = default;
    explicit SlotBlock(size_t n) : at(n ? static_cast<Slot*>(AllocateLarge(n * sizeof(Slot))) : nullptr), size(n) {}
    SlotBlock(SlotBlock&& o) noexcept : at(o.at), size(o.size) { o.at = nullptr, o.size = 0; }
    SlotBlock& operator=(SlotBlock&& o) noexcept {
      std::swap(at, o.at);
      std::swap(size, o.size);
      return *this;
    }
    ~SlotBlock() {
      if (at) FreeLarge(at, size * sizeof(Slot));
    }
  };
  SlotBlock keySlots;
  bool indexed = false;
  uint64_t serial = 0;  // tells indexed documents apart, for the reading hint

  // Readers mostly ask for a section's keys in file order. The last key each
  // thread found lets the next lookup look at the following key line before
  // it hashes; the line is taken only when it is the very line the index
  // would give (a first key of that name in the same section).
  struct ReadingHint {
    const IniDoc* doc = nullptr;
    uint64_t serial = 0;
    uint32_t section = kEmpty;
    uint32_t table = 0;
    uint32_t line = kEmpty;
  };
  static ReadingHint& Hint() {
    thread_local ReadingHint hint;
    return hint;
  }

  static constexpr size_t npos = static_cast<size_t>(-1);

  static size_t Home(uint64_t hash, size_t size) {
    return static_cast<size_t>((static_cast<unsigned __int128>(hash) * size) >> 64);
  }

  // The section's slot, or the empty slot where it would go.
  size_t ProbeSection(uint64_t hash, std::string_view name) const {
    const uint32_t tag = static_cast<uint32_t>(hash);
    size_t i = Home(hash, sectionSlots.size());
    while (sectionSlots[i].line != kEmpty) {
      const SectionSlot& s = sectionSlots[i];
      if (s.tag == tag && IniNameEqualNoCase(lines[s.line].name(), name)) return i;
      if (++i == sectionSlots.size()) i = 0;
    }
    return i;
  }

  // The key's slot in a filled table, or the empty slot where it would go.
  size_t ProbeKey(const Slot* slots, size_t size, uint64_t hash, std::string_view name) const {
    const uint32_t tag = static_cast<uint32_t>(hash);
    size_t i = Home(hash, size);
    while (slots[i].line != kEmpty) {
      const Slot& s = slots[i];
      if (s.tag == tag && IniNameEqualNoCase(lines[s.line].name(), name)) return i;
      if (++i == size) i = 0;
    }
    return i;
  }

  // The section's key table, filled on first use. Filling marks the first
  // key of each name (IniLine::firstKey): other threads read those marks
  // only for a section whose table they have asked for themselves.
  const KeyTable& Keys(uint32_t table) const {
    KeyTable& t = keyTables[table];
    std::call_once(t.filled, [this, &t] {
      Slot* slots = keySlots.at + t.at;
      std::fill(slots, slots + t.size, Slot{});
      // Keys go in in file order (the first of duplicates wins), each one's
      // slot fetched a few keys ahead of its turn: the slots are met at
      // random, and a large section's table is larger than the first cache.
      constexpr uint32_t kAhead = 8;
      struct Pending {
        uint64_t hash;
        uint32_t line;
      } ring[kAhead];
      uint32_t queued = 0;
      auto insert = [&](const Pending& p) {
        const IniLine& l = lines[p.line];
        Slot& at = slots[ProbeKey(slots, t.size, p.hash, l.name())];
        if (at.line != kEmpty) return;
        at = Slot{p.line, static_cast<uint32_t>(p.hash)};
        l.firstKey = true;
      };
      for (uint32_t i = t.header + 1; i < t.end; ++i) {
        const IniLine& l = lines[i];
        if (l.kind != IniLine::kKey) continue;
        const uint64_t hash = HashNoCase(l.name());
        __builtin_prefetch(&slots[Home(hash, t.size)], 1);
        Pending& next = ring[queued % kAhead];
        if (queued >= kAhead) insert(next);
        next = Pending{hash, i};
        ++queued;
      }
      for (uint32_t n = queued > kAhead ? queued - kAhead : 0; n < queued; ++n) insert(ring[n % kAhead]);
    });
    return t;
  }

  void BuildIndex() {
    sectionSlots.assign(headers.size() + headers.size() / 2 + 4, SectionSlot{});
    keyTables.reset(new KeyTable[headers.size()]);
    // Sections first (the first of each name gets a key table), sized by
    // their lines: a slot and a half for each.
    size_t slotsTotal = 0;
    uint32_t tables = 0;
    for (size_t h = 0; h < headers.size(); ++h) {
      const uint32_t header = headers[h];
      const std::string_view name = lines[header].name();
      const uint64_t hash = HashNoCase(name);
      SectionSlot& at = sectionSlots[ProbeSection(hash, name)];
      if (at.line != kEmpty) continue;
      const uint32_t end = h + 1 < headers.size() ? headers[h + 1] : static_cast<uint32_t>(lines.size());
      KeyTable& t = keyTables[tables];
      t.header = header;
      t.end = end;
      t.at = slotsTotal;
      t.size = (end - header - 1) + (end - header - 1) / 2 + 4;
      slotsTotal += t.size;
      at = SectionSlot{header, static_cast<uint32_t>(hash), tables++};
    }
    keySlots = SlotBlock(slotsTotal);
    static std::atomic<uint64_t> serials{0};
    serial = ++serials;
    indexed = true;
  }

  static IniDoc Parse(TextBuffer fileText) {
    IniDoc doc;
    doc.text = std::make_shared<const TextBuffer>(std::move(fileText));
    std::string_view text(doc.text->data(), doc.text->size());
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t count = 1;
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) ++count;
    doc.lines.reserve(count);
    bool inSection = false;
    bool first = true;
    while (!text.empty()) {
      size_t nl = text.find('\n');
      std::string_view piece = text.substr(0, nl);
      text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
      bool hadCr = !piece.empty() && piece.back() == '\r';
      if (hadCr) piece.remove_suffix(1);
      if (first && nl != std::string_view::npos) doc.crlf = hadCr;
      first = false;
      IniLine& line = doc.lines.emplace_back();
      line.text = piece.data();
      line.textLength = static_cast<uint32_t>(piece.size());
      ParseFields(line, inSection);
      if (line.kind == IniLine::kSection) {
        inSection = true;
        doc.headers.push_back(static_cast<uint32_t>(doc.lines.size() - 1));
      }
    }
    return doc;
  }

  std::string Serialize() const {
    std::string out;
    size_t total = 0;
    for (const IniLine& l : lines) total += l.raw().size() + 2;
    out.reserve(total);
    const char* eol = crlf ? "\r\n" : "\n";
    for (const IniLine& l : lines) out.append(l.raw()).append(eol);
    return out;
  }

  // The section's slot in the index (indexed documents only); nullptr when
  // there is no such section.
  const SectionSlot* FindSectionSlot(std::string_view name) const {
    const SectionSlot& s = sectionSlots[ProbeSection(HashNoCase(name), name)];
    return s.line == kEmpty ? nullptr : &s;
  }

  size_t FindSection(std::string_view name) const {
    if (indexed) {
      const ReadingHint& hint = Hint();
      if (hint.doc == this && hint.serial == serial && IniNameEqualNoCase(lines[hint.section].name(), name)) {
        return hint.section;
      }
      const SectionSlot* s = FindSectionSlot(name);
      return s ? s->line : npos;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].kind == IniLine::kSection && IniNameEqualNoCase(lines[i].name(), name)) return i;
    }
    return npos;
  }

  // One past the last line of the section whose header is at `header`.
  size_t SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != IniLine::kSection) ++i;
    return i;
  }

  size_t FindKey(size_t header, std::string_view key) const {
    size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
      if (lines[i].kind == IniLine::kKey && IniNameEqualNoCase(lines[i].name(), key)) return i;
    }
    return npos;
  }

  const IniLine* Lookup(std::string_view section, std::string_view key) const {
    if (indexed) {
      ReadingHint& hint = Hint();
      uint32_t header, table;
      if (hint.doc == this && hint.serial == serial && IniNameEqualNoCase(lines[hint.section].name(), section)) {
        header = hint.section;
        table = hint.table;
        for (size_t i = static_cast<size_t>(hint.line) + 1; i < lines.size(); ++i) {
          const IniLine& l = lines[i];
          if (l.kind == IniLine::kOther) continue;
          if (l.kind == IniLine::kKey && l.firstKey && IniNameEqualNoCase(l.name(), key)) {
            hint.line = static_cast<uint32_t>(i);
            return &l;
          }
          break;
        }
      } else {
        const SectionSlot* s = FindSectionSlot(section);
        if (!s) return nullptr;
        header = s->line;
        table = s->table;
      }
      const KeyTable& t = Keys(table);
      const Slot* slots = keySlots.at + t.at;
      const Slot& k = slots[ProbeKey(slots, t.size, HashNoCase(key), key)];
      if (k.line == kEmpty) return nullptr;
      hint = ReadingHint{this, serial, header, table, k.line};
      return &lines[k.line];
    }
    size_t s = FindSection(section);
    if (s == npos) return nullptr;
    size_t k = FindKey(s, key);
    return k == npos ? nullptr : &lines[k];
  }

  std::vector<std::string_view> SectionNames() const {
    std::vector<std::string_view> names;
    std::unordered_set<std::string> seen;
    for (const IniLine& l : lines) {
      if (l.kind == IniLine::kSection && seen.insert(LowerName(l.name())).second) names.push_back(l.name());
    }
    return names;
  }

  // The keys of a section (the first of duplicates only).
  std::vector<const IniLine*> SectionKeys(std::string_view section) const {
    std::vector<const IniLine*> keys;
    size_t s = FindSection(section);
    if (s == npos) return keys;
    size_t end = SectionEnd(s);
    std::unordered_set<std::string> seen;
    for (size_t i = s + 1; i < end; ++i) {
      if (lines[i].kind == IniLine::kKey && seen.insert(LowerName(lines[i].name())).second) keys.push_back(&lines[i]);
    }
    return keys;
  }

  bool SetValue(std::string_view section, std::string_view key, std::string_view value) {
    size_t s = FindSection(section);
    if (s == npos) {
      lines.push_back(MakeSectionLine(section));
      lines.push_back(MakeKeyLine(key, value));
      return true;
    }
    size_t k = FindKey(s, key);
    if (k != npos) {
      // An equal value leaves the line as it is; a new one is written with
      // the spelling the key has in the file.
      if (lines[k].value() == TrimBlanks(value)) return false;
      lines[k] = MakeKeyLine(lines[k].name(), value);
      return true;
    }
    // A new key goes after the section's last key, ahead of any blank lines
    // or comments that separate it from the next section.
    size_t end = SectionEnd(s);
    size_t at = s + 1;
    for (size_t i = s + 1; i < end; ++i) {
      if (lines[i].kind == IniLine::kKey) at = i + 1;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), MakeKeyLine(key, value));
    return true;
  }

  bool DeleteKey(std::string_view section, std::string_view key) {
    size_t s = FindSection(section);
    if (s == npos) return false;
    size_t k = FindKey(s, key);
    if (k == npos) return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
    return true;
  }

  bool DeleteSection(std::string_view section) {
    size_t s = FindSection(section);
    if (s == npos) return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(s),
                lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(s)));
    return true;
  }

  // Replaces every key of the section by the given lines, which go right
  // after the header; comments and blank lines of the section stay.
  void ReplaceSection(std::string_view section, std::vector<IniLine> entries) {
    size_t s = FindSection(section);
    if (s == npos) {
      lines.push_back(MakeSectionLine(section));
      for (IniLine& e : entries) lines.push_back(std::move(e));
      return;
    }
    size_t end = SectionEnd(s);
    std::vector<IniLine> rest;
    for (size_t i = s + 1; i < end; ++i) {
      if (lines[i].kind != IniLine::kKey) rest.push_back(std::move(lines[i]));
    }
    for (IniLine& r : rest) entries.push_back(std::move(r));
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(s) + 1,
                lines.begin() + static_cast<std::ptrdiff_t>(end));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(s) + 1,
                 std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
  }
};

}  // namespace profile_detail

namespace {

using profile_detail::IniDoc;

// A value as the program sees it: a matching pair of quotes goes.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

bool ReadAll(int fd, TextBuffer& out) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (static_cast<unsigned long long>(st.st_size) > kMaxIniBytes) return false;
  // One byte more than the size, so that a file grown since is read on.
  out.resize(static_cast<size_t>(st.st_size) + 1);
  size_t used = 0;
  for (;;) {
    if (used == out.size()) {
      if (out.size() > kMaxIniBytes) return false;
      out.resize(std::min(out.size() * 2, kMaxIniBytes + 1));
    }
    ssize_t n = read(fd, out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  out.resize(used);
  return true;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// ---- the read cache
//
// A parsed file is reused while the file keeps its identity (device, inode,
// size, modification and change times). A file modified within the last
// second before it was read is never trusted from the cache: time stamps
// are coarser than writes, so two writes in one tick could look alike. Its
// parse is kept all the same, for a reader that comes while the identity
// still matches (a program reads one file through several readers in a
// row): the file is read again and the parse reused only when every byte
// is the same, since the same bytes parse the same way.

struct CacheEntry {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  timespec ctime{};
  std::shared_ptr<const IniDoc> doc;
  unsigned long long lastUse = 0;
  bool settled = false;  // the identity alone vouches for the bytes
};

std::mutex g_cacheLock;
std::unordered_map<std::string, CacheEntry>* g_cache = new std::unordered_map<std::string, CacheEntry>;
unsigned long long g_useCounter = 0;
constexpr size_t kCacheFiles = 32;

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool Matches(const CacheEntry& e, const struct stat& st) {
  return e.dev == st.st_dev && e.ino == st.st_ino && e.size == st.st_size && SameTime(e.mtime, st.st_mtim) &&
         SameTime(e.ctime, st.st_ctim);
}

void InvalidateCache(const std::string& path) {
  std::lock_guard<std::mutex> g(g_cacheLock);
  g_cache->erase(path);
}

// Whether the file, read from its start, holds the very bytes the document
// was parsed from; read in pieces, so that a large file needs no second
// buffer of its size.
bool IniFileHoldsText(int fd, const IniDoc& doc) {
  if (!doc.text) return false;
  const TextBuffer& text = *doc.text;
  constexpr size_t kPiece = size_t{256} << 10;
  std::unique_ptr<char[]> piece(new char[kPiece]);
  size_t at = 0;
  for (;;) {
    const ssize_t n = pread(fd, piece.get(), kPiece, static_cast<off_t>(at));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return at == text.size();
    const size_t got = static_cast<size_t>(n);
    if (got > text.size() - at || std::memcmp(piece.get(), text.data() + at, got) != 0) return false;
    at += got;
  }
}

std::shared_ptr<const IniDoc> LoadDoc(const std::string& path) {
  static const auto empty = std::make_shared<const IniDoc>();
  if (path.empty()) return empty;
  int fd = OpenRegularFile(path.c_str(), O_RDONLY);
  if (fd < 0) return empty;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return empty;
  }
  std::shared_ptr<const IniDoc> unsettled;  // to be vouched for by its bytes
  {
    std::lock_guard<std::mutex> g(g_cacheLock);
    auto it = g_cache->find(path);
    if (it != g_cache->end()) {
      if (Matches(it->second, st)) {
        it->second.lastUse = ++g_useCounter;
        if (it->second.settled) {
          close(fd);
          return it->second.doc;
        }
        unsettled = it->second.doc;
      } else {
        // Dropped before the new parse, so that its memory serves that parse.
        g_cache->erase(it);
      }
    }
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const bool settled = st.st_mtim.tv_sec + 1 < now.tv_sec && st.st_ctim.tv_sec + 1 < now.tv_sec;
  if (unsettled) {
    const bool same = IniFileHoldsText(fd, *unsettled);
    std::lock_guard<std::mutex> g(g_cacheLock);
    auto it = g_cache->find(path);
    const bool kept = it != g_cache->end() && it->second.doc == unsettled;
    if (same) {
      close(fd);
      // The bytes are those of the parse and the file has been still since:
      // from now on its identity is enough.
      if (kept && settled && Matches(it->second, st)) it->second.settled = true;
      return unsettled;
    }
    if (kept) g_cache->erase(it);  // before the new parse, whose memory it frees
    unsettled.reset();
  }
  TextBuffer text;
  const bool ok = lseek(fd, 0, SEEK_SET) == 0 && ReadAll(fd, text);
  close(fd);
  if (!ok) return empty;
  auto parsed = std::make_shared<IniDoc>(IniDoc::Parse(std::move(text)));
  parsed->BuildIndex();
  std::shared_ptr<const IniDoc> doc = std::move(parsed);

  std::lock_guard<std::mutex> g(g_cacheLock);
  if (g_cache->size() >= kCacheFiles && g_cache->find(path) == g_cache->end()) {
    auto oldest = g_cache->begin();
    for (auto it = g_cache->begin(); it != g_cache->end(); ++it) {
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    g_cache->erase(oldest);
  }
  CacheEntry& e = (*g_cache)[path];
  e.dev = st.st_dev;
  e.ino = st.st_ino;
  e.size = st.st_size;
  e.mtime = st.st_mtim;
  e.ctime = st.st_ctim;
  e.doc = doc;
  e.lastUse = ++g_useCounter;
  e.settled = settled;
  return doc;
}

// ---- the locked rewrite

std::string TempPathFor(const std::string& path) { return path + ".~tmp"; }

// The file a write replaces: a symbolic link is followed, so that the link
// survives and its target changes.
std::string WriteTarget(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = realpath(path.c_str(), nullptr)) {
      std::string out = real;
      std::free(real);
      return out;
    }
  }
  return path;
}

// Runs one read-modify-write of an ini file under an exclusive lock on the
// file itself. The lock belongs to the inode, and a finished write replaces
// the inode, so a writer that waited checks afterwards that it still holds
// the file the name refers to and starts over if not. `change` edits the
// document and says whether anything changed; `create` says whether a
// missing file is to be made (deleting from a missing file changes nothing).
// The new text is flushed to disk before the rename, so that after a power
// failure the name holds the old text or the new one; the folder itself is
// not synced, since losing the rename only brings back the old file and
// syncing it would double the cost of every single-key write.
template <class Change>
BOOL ModifyIniFile(const CString& resolved, bool create, Change&& change) {
  if (resolved.IsEmpty()) return FALSE;
  const std::string path = WriteTarget(resolved.str());
  for (int attempt = 0; attempt < 1000; ++attempt) {
    int fd = OpenRegularFile(path.c_str(), O_RDONLY);
    bool created = false;
    if (fd < 0 && errno == ENOENT) {
      if (!create) return TRUE;
      fd = OpenRegularFile(path.c_str(), O_RDONLY | O_CREAT, 0666);
      created = fd >= 0;
    }
    if (fd < 0) return FALSE;
    while (flock(fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        close(fd);
        return FALSE;
      }
    }
    struct stat held, named;
    if (fstat(fd, &held) != 0) {
      close(fd);
      return FALSE;
    }
    if (stat(path.c_str(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
      close(fd);  // replaced while we waited: lock the new file
      continue;
    }

    TextBuffer text;
    if (!ReadAll(fd, text)) {
      close(fd);
      return FALSE;
    }
    IniDoc doc = IniDoc::Parse(std::move(text));
    if (!change(doc)) {
      close(fd);
      return TRUE;
    }

    const std::string temp = TempPathFor(path);
    // A temporary left by a crashed writer is stale: we hold the lock.
    unlink(temp.c_str());
    int tfd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    bool ok = tfd >= 0;
    if (ok) {
      fchmod(tfd, held.st_mode & 07777);
      ok = WriteAll(tfd, doc.Serialize()) && fsync(tfd) == 0;
      ok = (close(tfd) == 0) && ok;
      ok = ok && rename(temp.c_str(), path.c_str()) == 0;
      if (!ok) unlink(temp.c_str());
    }
    // An empty file this call made for nothing goes again. Waiting writers
    // notice that the name no longer refers to what they locked.
    if (!ok && created && held.st_size == 0) unlink(path.c_str());
    InvalidateCache(resolved.str());
    InvalidateCache(path);
    close(fd);
    return ok ? TRUE : FALSE;
  }
  return FALSE;
}

// A name that could not be read back as written is refused.
bool ValidName(std::string_view name, bool isSection) {
  if (name.empty()) return false;
  for (char c : name) {
    if (c == '\r' || c == '\n' || c == '\0') return false;
    if (isSection ? c == ']' : c == '=') return false;
  }
  if (!isSection && (name[0] == ';' || name[0] == '#' || name[0] == '[')) return false;
  return true;
}

// One key, one line: whatever follows a line break is dropped.
std::string_view OneLine(std::string_view v) {
  size_t cut = v.find_first_of("\r\n");
  return cut == std::string_view::npos ? v : v.substr(0, cut);
}

// Copies a string the Windows way: truncated to size - 1, always ended.
DWORD CopyString(std::string_view s, char* buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  size_t n = s.size() < size - 1 ? s.size() : size - 1;
  if (n) std::memcpy(buffer, s.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

// Copies a list of strings, each ended by '\0', the list by one more. When
// it does not fit, the last string that fits in part is cut and the list
// ends there; the count is then size - 2.
template <class List, class Text>
DWORD CopyList(const List& items, Text&& text, char* buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  size_t pos = 0;
  for (const auto& item : items) {
    std::string s = text(item);
    if (pos + s.size() + 2 > size) {
      size_t room = pos + 2 <= size ? size - 2 - pos : 0;
      if (room) std::memcpy(buffer + pos, s.data(), room);
      buffer[size - 2] = '\0';
      buffer[size - 1] = '\0';
      return size - 2;
    }
    std::memcpy(buffer + pos, s.data(), s.size());
    pos += s.size();
    buffer[pos++] = '\0';
  }
  buffer[pos] = '\0';
  if (pos == 0) buffer[1] = '\0';
  return static_cast<DWORD>(pos);
}

long long ParseProfileInt(std::string_view v) {
  size_t i = 0;
  while (i < v.size() && IsBlank(v[i])) ++i;
  bool negative = false;
  if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
  unsigned long long n = 0;
  for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
    n = n * 10 + static_cast<unsigned>(v[i] - '0');
    if (n > 0xFFFFFFFFull) n &= 0xFFFFFFFFull;  // wraps like a 32-bit register
  }
  return negative ? -static_cast<long long>(n) : static_cast<long long>(n);
}

}  // namespace

CString ResolveProfilePath(const char* fileName) {
  if (!fileName || !*fileName) return CString();
  if (PathLastSeparator(fileName) < 0) return PathJoin(GetConfigDir(), fileName);
  return NormalizeSeparators(fileName);
}

CString ProfileTempPath(const char* path) {
  return CString(TempPathFor(WriteTarget(ResolveProfilePath(path).str())));
}

// ---- the Windows calls

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* fileName) {
  if (!buffer || size == 0) return 0;
  auto doc = LoadDoc(ResolveProfilePath(fileName).str());
  if (!section) {
    return CopyList(doc->SectionNames(), [](std::string_view n) { return std::string(n); }, buffer, size);
  }
  if (!key) {
    return CopyList(doc->SectionKeys(TrimBlanks(section)), [](const IniLine* l) { return std::string(l->name()); }, buffer,
                    size);
  }
  if (const IniLine* line = doc->Lookup(TrimBlanks(section), TrimBlanks(key)))
    return CopyString(Unquote(line->value()), buffer, size);
  // Windows drops the default's trailing blanks.
  std::string_view def = TextView(defaultValue);
  while (!def.empty() && IsBlank(def.back())) def.remove_suffix(1);
  return CopyString(def, buffer, size);
}

UINT GetPrivateProfileInt(const char* section, const char* key, INT defaultValue, const char* fileName) {
  CString value;
  if (!GetPrivateProfileValue(section, key, value, fileName) || value.IsEmpty())
    return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(ParseProfileInt(value.view()));
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName) {
  if (!fileName || !*fileName) return FALSE;
  if (!section) return !key && !value ? TRUE : FALSE;  // a flush request: nothing is buffered
  std::string_view sec = TrimBlanks(section);
  if (!ValidName(sec, true)) return FALSE;
  CString path = ResolveProfilePath(fileName);
  if (!key) return ModifyIniFile(path, false, [&](IniDoc& doc) { return doc.DeleteSection(sec); });
  std::string_view k = TrimBlanks(key);
  if (!ValidName(k, false)) return FALSE;
  if (!value) return ModifyIniFile(path, false, [&](IniDoc& doc) { return doc.DeleteKey(sec, k); });
  std::string_view v = OneLine(value);
  return ModifyIniFile(path, true, [&](IniDoc& doc) { return doc.SetValue(sec, k, v); });
}

DWORD GetPrivateProfileSection(const char* section, char* buffer, DWORD size, const char* fileName) {
  if (!buffer || size == 0) return 0;
  auto doc = LoadDoc(ResolveProfilePath(fileName).str());
  std::vector<const IniLine*> keys;
  if (section) {
    size_t s = doc->FindSection(TrimBlanks(section));
    if (s != IniDoc::npos) {
      size_t end = doc->SectionEnd(s);
      for (size_t i = s + 1; i < end; ++i) {
        if (doc->lines[i].kind == IniLine::kKey) keys.push_back(&doc->lines[i]);
      }
    }
  }
  return CopyList(keys, [](const IniLine* l) { return std::string(l->name()) + "=" + std::string(l->value()); }, buffer, size);
}

BOOL WritePrivateProfileSection(const char* section, const char* data, const char* fileName) {
  if (!fileName || !*fileName || !section) return FALSE;
  std::string_view sec = TrimBlanks(section);
  if (!ValidName(sec, true)) return FALSE;
  CString path = ResolveProfilePath(fileName);
  if (!data) return ModifyIniFile(path, false, [&](IniDoc& doc) { return doc.DeleteSection(sec); });
  std::vector<IniLine> entries;
  for (const char* p = data; *p; p += std::strlen(p) + 1) {
    std::string_view entry = OneLine(p);
    size_t eq = entry.find('=');
    if (eq == std::string_view::npos) {
      entries.push_back(ParseLine(std::string(entry), true));
      continue;
    }
    std::string_view k = TrimBlanks(entry.substr(0, eq));
    if (!ValidName(k, false)) return FALSE;
    entries.push_back(MakeKeyLine(k, entry.substr(eq + 1)));
  }
  return ModifyIniFile(path, true, [&](IniDoc& doc) {
    doc.ReplaceSection(sec, std::move(entries));
    return true;
  });
}

DWORD GetPrivateProfileSectionNames(char* buffer, DWORD size, const char* fileName) {
  return GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, size, fileName);
}

// ---- the same for C++ callers

BOOL GetPrivateProfileValue(const char* section, const char* key, CString& value, const char* fileName) {
  if (!section || !key) return FALSE;
  auto doc = LoadDoc(ResolveProfilePath(fileName).str());
  const IniLine* line = doc->Lookup(TrimBlanks(section), TrimBlanks(key));
  if (!line) return FALSE;
  value = CString(Unquote(line->value()));
  return TRUE;
}

CString GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                const char* fileName) {
  CString value;
  if (GetPrivateProfileValue(section, key, value, fileName)) return value;
  std::string_view def = TextView(defaultValue);
  while (!def.empty() && IsBlank(def.back())) def.remove_suffix(1);
  return CString(def);
}

std::vector<CString> GetPrivateProfileSectionNameList(const char* fileName) {
  auto doc = LoadDoc(ResolveProfilePath(fileName).str());
  std::vector<CString> out;
  for (std::string_view n : doc->SectionNames()) out.emplace_back(n);
  return out;
}

std::vector<CString> GetPrivateProfileKeyList(const char* section, const char* fileName) {
  std::vector<CString> out;
  if (!section) return out;
  auto doc = LoadDoc(ResolveProfilePath(fileName).str());
  for (const IniLine* l : doc->SectionKeys(TrimBlanks(section))) out.emplace_back(l->name());
  return out;
}

// ---- many reads of one file

CProfileSnapshot::CProfileSnapshot(const char* fileName) : m_doc(LoadDoc(ResolveProfilePath(fileName).str())) {}
CProfileSnapshot::~CProfileSnapshot() = default;

BOOL CProfileSnapshot::GetValueView(const char* section, const char* key, std::string_view& value) const {
  if (!section || !key) return FALSE;
  const IniLine* line = m_doc->Lookup(TrimBlanks(section), TrimBlanks(key));
  if (!line) return FALSE;
  value = Unquote(line->value());
  return TRUE;
}

BOOL CProfileSnapshot::GetValue(const char* section, const char* key, CString& value) const {
  std::string_view view;
  if (!GetValueView(section, key, view)) return FALSE;
  value = CString(view);
  return TRUE;
}

CString CProfileSnapshot::GetString(const char* section, const char* key, const char* defaultValue,
                                    DWORD size) const {
  CString value;
  if (!GetValue(section, key, value)) {
    std::string_view def = TextView(defaultValue);
    while (!def.empty() && IsBlank(def.back())) def.remove_suffix(1);
    value = CString(def);
  }
  if (size != 0 && static_cast<DWORD>(value.GetLength()) > size - 1) value = value.Left(static_cast<int>(size - 1));
  return value;
}

UINT CProfileSnapshot::GetInt(const char* section, const char* key, INT defaultValue) const {
  CString value;
  if (!GetValue(section, key, value) || value.IsEmpty()) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(ParseProfileInt(value.view()));
}

std::vector<CString> CProfileSnapshot::GetKeyList(const char* section) const {
  std::vector<CString> out;
  if (!section) return out;
  for (const IniLine* l : m_doc->SectionKeys(TrimBlanks(section))) out.emplace_back(l->name());
  return out;
}

// ---- the application profile

void CProfileStore::SetProgramName(const char* program) {
  m_fileName = CString(program) + ".profile.ini";
}

void CProfileStore::SetFileName(const char* fileName) { m_fileName = fileName; }

CString CProfileStore::GetFilePath() const { return ResolveProfilePath(m_fileName); }

UINT CProfileStore::GetProfileInt(const char* section, const char* key, int defaultValue) const {
  if (m_fileName.IsEmpty()) return static_cast<UINT>(defaultValue);
  return GetPrivateProfileInt(section, key, defaultValue, m_fileName);
}

CString CProfileStore::GetProfileString(const char* section, const char* key, const char* defaultValue) const {
  if (m_fileName.IsEmpty()) return CString(defaultValue);
  return GetPrivateProfileString(section, key, defaultValue, m_fileName);
}

BOOL CProfileStore::WriteProfileInt(const char* section, const char* key, int value) const {
  CString text;
  text.Format("%d", value);
  return WriteProfileString(section, key, text);
}

BOOL CProfileStore::WriteProfileString(const char* section, const char* key, const char* value) const {
  if (m_fileName.IsEmpty()) return FALSE;
  return WritePrivateProfileString(section, key, value, m_fileName);
}

BOOL CProfileStore::GetProfileBinary(const char* section, const char* key, std::vector<BYTE>& data) const {
  data.clear();
  CString text;
  if (m_fileName.IsEmpty() || !GetPrivateProfileValue(section, key, text, m_fileName)) return FALSE;
  std::string_view hex = text.view();
  if (hex.empty() || hex.size() % 2 != 0) return FALSE;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  data.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) {
      data.clear();
      return FALSE;
    }
    data.push_back(static_cast<BYTE>(hi * 16 + lo));
  }
  return TRUE;
}

BOOL CProfileStore::GetProfileBinary(const char* section, const char* key, BYTE** ppData, UINT* pBytes) const {
  if (ppData) *ppData = nullptr;
  if (pBytes) *pBytes = 0;
  if (!ppData || !pBytes) return FALSE;
  std::vector<BYTE> data;
  if (!GetProfileBinary(section, key, data)) return FALSE;
  *ppData = new BYTE[data.size()];
  std::memcpy(*ppData, data.data(), data.size());
  *pBytes = static_cast<UINT>(data.size());
  return TRUE;
}

BOOL CProfileStore::WriteProfileBinary(const char* section, const char* key, const BYTE* pData,
                                       UINT nBytes) const {
  if (!pData && nBytes) return FALSE;
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(static_cast<size_t>(nBytes) * 2);
  for (UINT i = 0; i < nBytes; ++i) {
    text += kHex[pData[i] >> 4];
    text += kHex[pData[i] & 0x0F];
  }
  return WriteProfileString(section, key, text.c_str());
}

CProfileStore& AppProfile() {
  static CProfileStore* store = [] {
    auto* s = new CProfileStore;
    // Until the program names itself, its executable's name stands in.
    CString title = PathFileTitle(GetProgramPath());
    if (!title.IsEmpty()) s->SetProgramName(title);
    return s;
  }();
  return *store;
}

void SetProfileProgramName(const char* program) { AppProfile().SetProgramName(program); }
void SetProfileFileName(const char* fileName) { AppProfile().SetFileName(fileName); }

UINT GetProfileInt(const char* section, const char* key, int defaultValue) {
  return AppProfile().GetProfileInt(section, key, defaultValue);
}
CString GetProfileString(const char* section, const char* key, const char* defaultValue) {
  return AppProfile().GetProfileString(section, key, defaultValue);
}
BOOL WriteProfileInt(const char* section, const char* key, int value) {
  return AppProfile().WriteProfileInt(section, key, value);
}
BOOL WriteProfileString(const char* section, const char* key, const char* value) {
  return AppProfile().WriteProfileString(section, key, value);
}
BOOL GetProfileBinary(const char* section, const char* key, BYTE** ppData, UINT* pBytes) {
  return AppProfile().GetProfileBinary(section, key, ppData, pBytes);
}
BOOL WriteProfileBinary(const char* section, const char* key, const BYTE* pData, UINT nBytes) {
  return AppProfile().WriteProfileBinary(section, key, pData, nBytes);
}
