// The conversions between vectors and the router service's VARIANT columns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/RouterService.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ServiceArraysTest, AnEmptyVectorIsAnEmptyVariantAndValuesRoundTripInOrder) {
  VARIANT v;
  // An array type is set beforehand, so VT_EMPTY afterwards proves that the call wrote the type
  // itself.
  v.vt = VT_ARRAY | VT_I4;
  ASSERT_EQ(MakeLongSafeArray({}, &v), S_OK);
  EXPECT_EQ(v.vt, VT_EMPTY);
  // Starts with an element so that the read has to empty the vector, not just leave it alone.
  std::vector<int> ints = {7};
  EXPECT_EQ(ReadLongSafeArray(v, ints), S_OK);
  EXPECT_THAT(ints, IsEmpty());

  // The values cover a negative number and the largest 32-bit one; the lower bound of 0 checked
  // below makes array indexes equal vector indexes.
  ASSERT_EQ(MakeLongSafeArray({1, -2, 2147483647}, &v), S_OK);
  EXPECT_EQ(v.vt, VT_ARRAY | VT_I4);
  EXPECT_EQ(v.parray->lLbound, 0);
  EXPECT_EQ(ReadLongSafeArray(v, ints), S_OK);
  EXPECT_THAT(ints, ElementsAre(1, -2, 2147483647));

  // The first text has a byte above 0x7F, which must come back as the same single byte. The second
  // is empty and must still count as an element.
  ASSERT_EQ(MakeStringSafeArray({"Caf\xE9", ""}, &v), S_OK);
  std::vector<CString> texts = {"old"};
  EXPECT_EQ(ReadStringSafeArray(v, texts), S_OK);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_STREQ(texts[0], "Caf\xE9");
  EXPECT_STREQ(texts[1], "");

  // By reference, the array another VARIANT holds.
  VARIANT byRef;
  byRef.vt = VT_BYREF | VT_ARRAY | VT_BSTR;
  byRef.parray = v.parray;
  EXPECT_EQ(ReadStringSafeArray(byRef, texts), S_OK);
  EXPECT_EQ(texts.size(), 2u);
}

TEST(ServiceArraysTest, AnythingButAOneDimensionalArrayOfTheKindIsInvalid) {
  VARIANT texts, ints, twoDimensions;
  MakeStringSafeArray({"1", "2"}, &texts);
  MakeLongSafeArray({1, 2}, &ints);
  MakeLongSafeArray({1, 2, 3, 4}, &twoDimensions);
  // Only the dimension count is changed; type and data stay those of a valid array of integers, so
  // the refusal can come from nothing but the count.
  twoDimensions.parray->cDims = 2;
  std::vector<int> outInts = {9};
  std::vector<CString> outTexts = {"9"};
  EXPECT_EQ(ReadLongSafeArray(texts, outInts), E_INVALIDARG);
  EXPECT_THAT(outInts, IsEmpty()) << "the vector is emptied first";
  EXPECT_EQ(ReadStringSafeArray(ints, outTexts), E_INVALIDARG);
  EXPECT_EQ(ReadLongSafeArray(twoDimensions, outInts), E_INVALIDARG);
  EXPECT_EQ(MakeLongSafeArray({1}, nullptr), E_POINTER);
}

}  // namespace
