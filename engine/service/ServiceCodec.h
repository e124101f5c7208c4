// The router service's wire format, shared by the client objects and the
// service program. A connection carries frames: a 32-bit little-endian
// length, then that many bytes of one message:
//
//   u8 kind | u16 name length | name | i32 code | u32 value count | values
//
// kinds: 1 hello (name: the ProgID the connection serves), 2 call (name:
// the operation; values: its arguments that are sent, in order), 3 answer
// (values: the arguments that are answered, in order), 4 failure (code and
// name: the result code and the service's text). A value is a u8 type, then
//   0 empty | 1 i32 | 2 u32 length, bytes | 3 u32 count, count i32
//   | 4 u32 count, count times (u32 length, bytes)
// every integer little-endian. Readers check every length against the
// bytes that are left before they use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/service/ServiceOperations.h"
#include "platform/com/Variant.h"

namespace routerservice {

struct WireValue {
  enum Type : std::uint8_t { kEmpty = 0, kInt = 1, kText = 2, kIntArray = 3, kTextArray = 4 };
  Type type = kEmpty;
  std::int32_t number = 0;
  std::string text;
  std::vector<std::int32_t> ints;
  std::vector<std::string> texts;

  static WireValue Int(std::int32_t n);
  static WireValue Text(std::string s);
  static WireValue Ints(std::vector<std::int32_t> v);
  static WireValue Texts(std::vector<std::string> v);
  // The rows of an array (0 for empty and scalars).
  std::size_t Rows() const;
};

struct WireMessage {
  enum Kind : std::uint8_t { kHello = 1, kCall = 2, kAnswer = 3, kFailure = 4 };
  Kind kind = kCall;
  std::string name;
  std::int32_t code = 0;
  std::vector<WireValue> values;
};

// The message as one frame, its length first.
std::string EncodeFrame(const WireMessage& message);
// Reads one message from a frame's body (without the length). False when
// the bytes are not one well-formed message.
bool DecodeMessage(const std::uint8_t* data, std::size_t size, WireMessage& out);
// The body length that a buffer's first four bytes announce; false while
// fewer than four bytes are there.
bool PeekFrameLength(const std::uint8_t* data, std::size_t size, std::uint32_t& length);
// The operation name of a call frame whose body may be incomplete (a call
// too long to read whole); empty when the bytes do not begin a call.
std::string PeekCallName(const std::uint8_t* data, std::size_t size);

// The service's reading of a call: the refusal text ("WriteDevices: array 3
// has 4 values, array 1 has 5") when its values do not fit the operation,
// else empty.
std::string CheckCall(const ServiceOperation& op, const WireMessage& call);

// The client's reading of an answer to op: true when it carries one value
// of the right kind (or empty) per answered argument.
bool CheckAnswer(const ServiceOperation& op, const WireMessage& answer);

// A column as it travels: empty, or the array of the column's kind.
// False when the VARIANT holds anything else (another type, more than one
// dimension).
bool ValueFromVariant(const VARIANT& v, ArgKind kind, WireValue& out);
// Fills the VARIANT from an answered value: empty stays empty.
void VariantFromValue(const WireValue& value, VARIANT* out);

}  // namespace routerservice
