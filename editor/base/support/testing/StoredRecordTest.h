// Test helpers for stored records (GoogleTest only; include from tests).
//
// Round trip of the stored fields: store the object, load the bytes into a
// fresh object, store that again; both byte streams must be identical.
// Values that a load changes on purpose (-1 read back as 65535, renumbered
// IDs, ...) are checked one by one by the test itself.
//
//   EXPECT_TRUE(StoredRoundTrip(card));
//   EXPECT_TRUE(StoredRoundTrip(manager, [] { return CNX_IDManager(1000, 1000); }));
//   EXPECT_TRUE(StoredRoundTrip(device, [] { return CDevice(); },
//                               [](CDevice& d, CArchive& ar) { d.SerializeDevice(ar); }));
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

namespace stored_test {

// "01 00 FF ..." for failure messages.
inline std::string HexBytes(const StoredBytes& bytes, std::size_t nMax = 96) {
  std::string out;
  char buf[4];
  for (std::size_t i = 0; i < bytes.size() && i < nMax; ++i) {
    std::snprintf(buf, sizeof buf, "%02X", bytes[i]);
    if (i) out += ' ';
    out += buf;
  }
  if (bytes.size() > nMax) out += " ...";
  return out;
}

template <class T>
void SerializeDefault(T& object, CArchive& ar) {
  object.Serialize(ar);
}

// The bytes an object's Serialize stores.
template <class T>
StoredBytes Store(T& object) {
  return StoreToBytes([&](CArchive& ar) { object.Serialize(ar); });
}

// Loads stored bytes into an object; how many bytes the load read.
template <class T>
LONGLONG Load(T& object, const StoredBytes& bytes, BOOL bStrict = FALSE) {
  return LoadFromBytes(bytes, [&](CArchive& ar) { object.Serialize(ar); }, bStrict);
}

// The bytes of a device's own record (SerializeDevice).
template <class D>
StoredBytes DeviceBytes(D& device) {
  return StoreToBytes([&](CArchive& ar) { device.SerializeDevice(ar); });
}

}  // namespace stored_test

template <class T, class MakeFresh, class Serialize>
::testing::AssertionResult StoredRoundTrip(T& object, MakeFresh makeFresh, Serialize serialize) {
  const StoredBytes first = StoreToBytes([&](CArchive& ar) { serialize(object, ar); });
  T fresh = makeFresh();
  LONGLONG reached = 0;
  try {
    reached = LoadFromBytes(first, [&](CArchive& ar) { serialize(fresh, ar); }, TRUE);
  } catch (std::exception& e) {
    return ::testing::AssertionFailure() << "loading the stored bytes failed: " << e.what() << "\n  bytes "
                                         << stored_test::HexBytes(first);
  }
  if (reached != static_cast<LONGLONG>(first.size())) {
    return ::testing::AssertionFailure() << "the load read " << reached << " of " << first.size() << " bytes\n  bytes "
                                         << stored_test::HexBytes(first);
  }
  const StoredBytes second = StoreToBytes([&](CArchive& ar) { serialize(fresh, ar); });
  if (first != second) {
    return ::testing::AssertionFailure() << "stored again differently\n  first  " << stored_test::HexBytes(first)
                                         << "\n  second " << stored_test::HexBytes(second);
  }
  return ::testing::AssertionSuccess();
}

template <class T, class MakeFresh>
::testing::AssertionResult StoredRoundTrip(T& object, MakeFresh makeFresh) {
  return StoredRoundTrip(object, makeFresh, [](T& o, CArchive& ar) { stored_test::SerializeDefault(o, ar); });
}

template <class T>
::testing::AssertionResult StoredRoundTrip(T& object) {
  return StoredRoundTrip(object, [] { return T(); });
}
