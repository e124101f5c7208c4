/*
 * Converts between messages and the bytes of a frame, checks calls and answers against an
 * operation's argument list, and maps VARIANT columns to wire values and back. A sender goes
 * through EncodeFrame; a receiver uses PeekFrameLength to learn when a body is complete, then
 * DecodeMessage, then CheckCall on the service's side or CheckAnswer on the client's. Decoding
 * proves the bytes well formed, while the two checks decide whether the values suit the operation.
 * The functions keep no state between calls.
 */
#include "engine/service/ServiceCodec.h"

#include <cstring>
#include <utility>

namespace routerservice {

namespace {

void PutU8(std::string& out, std::uint8_t v) { out.push_back(static_cast<char>(v)); }
// Low byte first: 0x1234 is written as 34 12.
void PutU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
// Shifting, unlike copying memory, gives the same bytes on a host of any byte order: 258 becomes
// 02 01 00 00.
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutBytes(std::string& out, const std::string& s) {
  PutU32(out, static_cast<std::uint32_t>(s.size()));
  out += s;
}

// Must mirror ReadValue case by case: a type written here and not read there makes the whole
// message fail to decode.
void PutValue(std::string& out, const WireValue& v) {
  PutU8(out, v.type);
  switch (v.type) {
    case WireValue::kEmpty: break;
    case WireValue::kInt: PutU32(out, static_cast<std::uint32_t>(v.number)); break;
    case WireValue::kText: PutBytes(out, v.text); break;
    case WireValue::kIntArray: {
      PutU32(out, static_cast<std::uint32_t>(v.ints.size()));
      const std::size_t at = out.size();
      // Grows the string once and fills it in place, so a long column does not cost one append per
      // byte. Element i starts at at + 4 * i.
      out.resize(at + 4 * v.ints.size());
      for (std::size_t i = 0; i < v.ints.size(); ++i) {
        const auto u = static_cast<std::uint32_t>(v.ints[i]);
        for (int b = 0; b < 4; ++b) out[at + 4 * i + b] = static_cast<char>((u >> (8 * b)) & 0xFF);
      }
      break;
    }
    case WireValue::kTextArray:
      PutU32(out, static_cast<std::uint32_t>(v.texts.size()));
      for (const std::string& s : v.texts) PutBytes(out, s);
      break;
  }
}

// Reads from a bounded buffer; every read checks what is left.
class Reader {
 public:
  // Keeps a pointer and copies nothing, so the buffer must outlive the Reader. A read that fails
  // leaves the position unchanged.
  Reader(const std::uint8_t* data, std::size_t size) : m_p(data), m_left(size) {}
  bool U8(std::uint8_t& v) {
    if (m_left < 1) return false;
    v = *m_p++;
    --m_left;
    return true;
  }
  bool U16(std::uint16_t& v) {
    if (m_left < 2) return false;
    v = static_cast<std::uint16_t>(m_p[0] | (m_p[1] << 8));
    m_p += 2;
    m_left -= 2;
    return true;
  }
  bool U32(std::uint32_t& v) {
    if (m_left < 4) return false;
    v = static_cast<std::uint32_t>(m_p[0]) | (static_cast<std::uint32_t>(m_p[1]) << 8) |
        (static_cast<std::uint32_t>(m_p[2]) << 16) | (static_cast<std::uint32_t>(m_p[3]) << 24);
    m_p += 4;
    m_left -= 4;
    return true;
  }
  // Comparing n with the bytes left, before the pointer moves, keeps an oversized length from
  // forming an address past the buffer.
  bool Bytes(std::size_t n, std::string& out) {
    if (m_left < n) return false;
    out.assign(reinterpret_cast<const char*>(m_p), n);
    m_p += n;
    m_left -= n;
    return true;
  }
  std::size_t Left() const { return m_left; }

 private:
  const std::uint8_t* m_p;
  std::size_t m_left;
};

// On false, v may be partly filled, and the position may lie inside the value, so the caller has
// to give up the message.
bool ReadValue(Reader& in, WireValue& v) {
  std::uint8_t type = 0;
  if (!in.U8(type)) return false;
  v = WireValue();
  std::uint32_t n = 0;
  switch (type) {
    case WireValue::kEmpty: v.type = WireValue::kEmpty; return true;
    case WireValue::kInt:
      v.type = WireValue::kInt;
      if (!in.U32(n)) return false;
      v.number = static_cast<std::int32_t>(n);
      return true;
    case WireValue::kText:
      v.type = WireValue::kText;
      return in.U32(n) && in.Bytes(n, v.text);
    case WireValue::kIntArray: {
      v.type = WireValue::kIntArray;
      // The count is checked before resize, so a false length cannot cause a huge allocation.
      // Dividing avoids the overflow that 4 * n could have: with 10 bytes left, 2 elements pass
      // and 3 are refused.
      if (!in.U32(n) || n > in.Left() / 4) return false;
      v.ints.resize(n);
      for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t u = 0;
        // The result needs no check, because the test above made sure that 4 * n bytes are there.
        in.U32(u);
        v.ints[i] = static_cast<std::int32_t>(u);
      }
      return true;
    }
    case WireValue::kTextArray: {
      v.type = WireValue::kTextArray;
      // Each text takes at least its 4-byte length, which bounds the count before the resize; the
      // texts' own bytes are checked one at a time below.
      if (!in.U32(n) || n > in.Left() / 4) return false;
      v.texts.resize(n);
      for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t length = 0;
        if (!in.U32(length) || !in.Bytes(length, v.texts[i])) return false;
      }
      return true;
    }
    default: return false;
  }
}

// An array argument may be empty, and an array without rows passes whichever element type it
// names, since there is no element to be of the wrong kind. Integers and texts must match exactly.
bool FitsKind(const WireValue& v, ArgKind kind) {
  switch (kind) {
    case ArgKind::kInt: return v.type == WireValue::kInt;
    case ArgKind::kText: return v.type == WireValue::kText;
    case ArgKind::kIntArray:
      return v.type == WireValue::kEmpty || v.type == WireValue::kIntArray ||
             (v.type == WireValue::kTextArray && v.texts.empty());
    case ArgKind::kTextArray:
      return v.type == WireValue::kEmpty || v.type == WireValue::kTextArray ||
             (v.type == WireValue::kIntArray && v.ints.empty());
  }
  return false;
}

const char* KindText(ArgKind kind) {
  switch (kind) {
    case ArgKind::kInt: return "an integer";
    case ArgKind::kText: return "a text";
    case ArgKind::kIntArray: return "an integer array";
    case ArgKind::kTextArray: return "a text array";
  }
  return "";
}

}  // namespace

WireValue WireValue::Int(std::int32_t n) {
  WireValue v;
  v.type = kInt;
  v.number = n;
  return v;
}

WireValue WireValue::Text(std::string s) {
  WireValue v;
  v.type = kText;
  v.text = std::move(s);
  return v;
}

WireValue WireValue::Ints(std::vector<std::int32_t> values) {
  WireValue v;
  v.type = kIntArray;
  v.ints = std::move(values);
  return v;
}

WireValue WireValue::Texts(std::vector<std::string> values) {
  WireValue v;
  v.type = kTextArray;
  v.texts = std::move(values);
  return v;
}

// A text counts as 0 rows however long it is, so its size needs a separate check.
std::size_t WireValue::Rows() const {
  if (type == kIntArray) return ints.size();
  if (type == kTextArray) return texts.size();
  return 0;
}

std::string EncodeFrame(const WireMessage& message) {
  std::string out;
  // Holds the place of the length, which is known once the body has been written and is filled in
  // at the end.
  PutU32(out, 0);
  PutU8(out, message.kind);
  // The name's length field has 16 bits, so a longer name is cut to 65535 bytes; otherwise the
  // field and the bytes that follow would disagree.
  const std::size_t nameLength = message.name.size() > 0xFFFF ? 0xFFFF : message.name.size();
  PutU16(out, static_cast<std::uint16_t>(nameLength));
  out.append(message.name, 0, nameLength);
  PutU32(out, static_cast<std::uint32_t>(message.code));
  PutU32(out, static_cast<std::uint32_t>(message.values.size()));
  for (const WireValue& v : message.values) PutValue(out, v);
  // The length leaves out its own four bytes. A message with a one-letter name and no values has a
  // body of 1 + 2 + 1 + 4 + 4 = 12, in a frame of 16 bytes.
  const auto body = static_cast<std::uint32_t>(out.size() - 4);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((body >> (8 * i)) & 0xFF);
  return out;
}

// After false, out may hold part of the message and is not to be used.
bool DecodeMessage(const std::uint8_t* data, std::size_t size, WireMessage& out) {
  Reader in(data, size);
  std::uint8_t kind = 0;
  std::uint16_t nameLength = 0;
  std::uint32_t code = 0, count = 0;
  // The range is tested before the cast, so out.kind can hold no number outside the enumeration.
  if (!in.U8(kind) || kind < WireMessage::kHello || kind > WireMessage::kFailure) return false;
  out = WireMessage();
  out.kind = static_cast<WireMessage::Kind>(kind);
  if (!in.U16(nameLength) || !in.Bytes(nameLength, out.name) || !in.U32(code) || !in.U32(count)) return false;
  out.code = static_cast<std::int32_t>(code);
  // Every value takes at least its type byte.
  if (count > in.Left()) return false;
  out.values.resize(count);
  for (std::uint32_t i = 0; i < count; ++i)
    if (!ReadValue(in, out.values[i])) return false;
  // Bytes left over mean that the length and the content disagree, so the message is refused even
  // though each value was read.
  return in.Left() == 0;
}

// Applies no upper limit: the caller compares the length with its own maximum before waiting for
// the body.
bool PeekFrameLength(const std::uint8_t* data, std::size_t size, std::uint32_t& length) {
  if (size < 4) return false;
  length = static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8) |
           (static_cast<std::uint32_t>(data[2]) << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
  return true;
}

// Needs the kind and the complete name, but nothing after them, so a refusal can name the
// operation without its arguments.
std::string PeekCallName(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  std::uint8_t kind = 0;
  std::uint16_t nameLength = 0;
  std::string name;
  if (!in.U8(kind) || kind != WireMessage::kCall || !in.U16(nameLength) || !in.Bytes(nameLength, name)) return {};
  return name;
}

std::string CheckCall(const ServiceOperation& op, const WireMessage& call) {
  const std::string& name = op.name;
  const std::size_t expected = op.SentCount();
  // Must come first: the loop below takes one value per sent argument and does not test the index
  // again.
  if (call.values.size() != expected)
    return name + ": " + std::to_string(call.values.size()) + " arguments, " + std::to_string(expected) +
           " expected";
  // Kinds, limits and the lengths of each group, argument by argument
  // (numbered from 1 over all arguments, as the interface lists them).
  struct First {
    std::size_t arg;
    std::size_t rows;
  };
  // One entry for each 7-bit group character, holding the first array seen in that group as the
  // measure for the later ones.
  First groups[128] = {};
  bool seen[128] = {};
  std::size_t v = 0;
  for (std::size_t a = 0; a < op.args.size(); ++a) {
    const ArgSpec& spec = op.args[a];
    if (!spec.Sent()) continue;
    const WireValue& value = call.values[v++];
    // Counts all arguments, answered ones included, so it can be larger than the value's place in
    // the message.
    const std::string number = std::to_string(a + 1);
    if (!FitsKind(value, spec.kind)) return name + ": argument " + number + " is not " + KindText(spec.kind);
    if (value.type == WireValue::kText && value.text.size() > kMaxTextBytes)
      return name + ": argument " + number + " is a text of " + std::to_string(value.text.size()) +
             " bytes, more than " + std::to_string(kMaxTextBytes);
    if (!spec.IsArray()) continue;
    const std::size_t rows = value.Rows();
    if (rows > kMaxRows)
      return name + ": array " + number + " has " + std::to_string(rows) + " values, more than " +
             std::to_string(kMaxRows);
    for (const std::string& text : value.texts)
      if (text.size() > kMaxTextBytes)
        return name + ": array " + number + " holds a text of " + std::to_string(text.size()) +
               " bytes, more than " + std::to_string(kMaxTextBytes);
    // An optional array without rows neither sets nor breaks its group's length. A required one
    // does take part, so 0 rows there disagree with 3 rows in a later array of the group.
    if (spec.group == '-' || (spec.optional && rows == 0)) continue;
    const auto g = static_cast<unsigned char>(spec.group) & 0x7F;
    if (!seen[g]) {
      seen[g] = true;
      groups[g] = {a + 1, rows};
    } else if (rows != groups[g].rows) {
      // With arrays 1, 2 and 3 in one group and 5, 5 and 4 rows, array 3 is reported against array
      // 1.
      return name + ": array " + number + " has " + std::to_string(rows) + " values, array " +
             std::to_string(groups[g].arg) + " has " + std::to_string(groups[g].rows);
    }
  }
  return {};
}

// The count is compared before the loop, which keeps v++ inside answer.values.
bool CheckAnswer(const ServiceOperation& op, const WireMessage& answer) {
  if (answer.kind != WireMessage::kAnswer || answer.values.size() != op.AnsweredCount()) return false;
  std::size_t v = 0;
  for (const ArgSpec& spec : op.args) {
    if (!spec.Answered()) continue;
    if (!FitsKind(answer.values[v++], spec.kind)) return false;
  }
  return true;
}

// Meant for columns: a kind other than kIntArray is looked up as an array of BSTR. On false, out
// is an empty value.
bool ValueFromVariant(const VARIANT& v, ArgKind kind, WireValue& out) {
  out = WireValue();
  if (v.vt == VT_EMPTY) return true;
  const VARTYPE element = kind == ArgKind::kIntArray ? VT_I4 : VT_BSTR;
  const SAFEARRAY* array = VariantArrayOf(v, element);
  if (!array || array->cDims != 1) return false;
  if (element == VT_I4) {
    out.type = WireValue::kIntArray;
    out.ints.assign(array->longs.begin(), array->longs.end());
  } else {
    out.type = WireValue::kTextArray;
    out.texts = array->strings;
  }
  return true;
}

// An array without rows also becomes VT_EMPTY, so a caller must be ready for a VARIANT that holds
// no array. An integer or a text leaves it empty as well.
void VariantFromValue(const WireValue& value, VARIANT* out) {
  if (!out) return;
  VariantInit(out);
  if (value.type == WireValue::kIntArray && !value.ints.empty()) {
    auto array = SafeArrayCreateVector(VT_I4, 0, 0);
    array->longs.assign(value.ints.begin(), value.ints.end());
    out->vt = VT_ARRAY | VT_I4;
    out->parray = std::move(array);
  } else if (value.type == WireValue::kTextArray && !value.texts.empty()) {
    auto array = SafeArrayCreateVector(VT_BSTR, 0, 0);
    array->strings = value.texts;
    out->vt = VT_ARRAY | VT_BSTR;
    out->parray = std::move(array);
  }
}

}  // namespace routerservice
