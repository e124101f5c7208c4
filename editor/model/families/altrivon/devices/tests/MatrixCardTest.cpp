// Matrix cards and their manager: the stored forms by version, the setters'
// rules and the manager's positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/devices/Parameter.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/ByteBuilder.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/Exception.h"

namespace {

using Bytes = stored_test::ByteBuilder;

// The versioned card form of the layout, written up to version v: slot 3,
// elevator 21/0x15, back panel 23/7, class 8/8, type 1/1, options 32,
// version 0x0200, one daughter card at position 2.
StoredBytes VersionedCard(int v, const StoredBytes& parameters) {
  Bytes b;
  // Type codes are 16-bit here while the flags beside them are 32-bit; the version-1 card form in
  // the manager test below uses 16 bits for both.
  b.W16(v).W16(3).W16(21).I32(0x15).Wide("Vertical 8RU/Wideband");
  b.W16(23).I32(7).Wide("Wideband Input").W16(8).I32(8).Wide("Wideband").W16(1).I32(1).Wide("Xpoint Board");
  // After the options and the version comes the number of daughter cards, then for each card its
  // position, present flag, 32-bit flags and description.
  b.I32(32).I32(0x0200).W16(1).W16(2).W16(1).I32(26).Wide("Wideband Input Board");
  if (v >= 2) b.W16(1).W16(41).W16(28);
  if (v >= 3) b.I32(2);
  if (v >= 4) b.I32(7);
  if (v >= 5) b.I32(16).I32(0);
  if (v >= 6) b.I32(55);
  if (v >= 7) b.I32(9);
  // Already serialized parameters are put in as they are, so the caller decides what the nested
  // record holds.
  if (v >= 8) b.Append(parameters);
  if (v >= 9) b.I32(2).W16(3).W16(4);
  if (v >= 10) b.I32(5);
  // The two flags are single bytes. The XML name is a length byte and plain characters, unlike the
  // earlier texts, which go through Wide().
  if (v >= 11) b.U8(1).U8(7).U8(4).Append({'X', 'b', 'a', 'r'});
  return b.Get();
}

// Stores through Serialize. The versioned card form has a method of its own, so the card tests
// call SerializeVersioned directly.
template <class T>
StoredBytes Store(T& object) {
  return StoreToBytes([&](CArchive& ar) { object.Serialize(ar); });
}

TEST(MatrixCard, NewCardAndSetterRules) {
  CNX_AltrivonMatrixCard card;
  EXPECT_EQ(card.GetSlot(), -1);
  EXPECT_EQ(card.GetCardClass(), 15);
  EXPECT_EQ(card.GetCardType(), 15);
  EXPECT_EQ(card.GetOutputMonCardPrimaryFormat(), 28);
  EXPECT_EQ(card.GetOutputMonCardSecondaryFormat(), 28);
  EXPECT_EQ(card.GetMixedState(), -1);
  EXPECT_EQ(card.GetSpareWord(), 1);
  EXPECT_EQ(card.GetServiceID(4), -1);
  card.SetCardClass(3);
  // 16 lies just outside the accepted range: the value is handed back but not stored, so the class
  // stays 3. The upper limit 15 is accepted further down.
  EXPECT_EQ(card.SetCardClass(16), 16);
  EXPECT_EQ(card.GetCardClass(), 3);
  card.SetCardType(16);
  EXPECT_EQ(card.GetCardType(), 15);
  // 256 is refused in the same way and the elevator type keeps its default 0.
  card.SetElevatorType(256);
  EXPECT_EQ(card.GetElevatorType(), 0);
  card.SetCardClass(15);
  EXPECT_EQ(card.GetCardClass(), 15);
  card.SetVersion(0x0203);
  EXPECT_EQ(card.GetVersionMajor(), 2);
  EXPECT_EQ(card.GetVersionMinor(), 3);
  // The major number is the high byte and the minor the low one. Replacing 2 by 5 in 0x0203 leaves
  // the 3 alone and gives 0x0503.
  card.SetVersionMajor(5);
  EXPECT_EQ(card.GetVersion(), 0x0503);
  card.SetElevatorDescr(std::string(60, 'e').c_str());
  // Descriptions longer than 51 characters are cut, not refused.
  EXPECT_EQ(std::string(card.GetElevatorDescr()), std::string(51, 'e'));
}

TEST(MatrixCard, PluginOptionsDaughterNamesAndMergeState) {
  CNX_AltrivonMatrixCard card;
  card.AddPluginOption(2);
  card.AddPluginOption(5);
  // Options are kept in ascending order and the call returns the position: 3 goes between 2 and 5.
  // Adding 5 again only reports where it already is, and 0 is no valid option.
  EXPECT_EQ(card.AddPluginOption(3), 1);
  EXPECT_EQ(card.AddPluginOption(5), 2);
  EXPECT_EQ(card.AddPluginOption(0), -1);
  CWordArray options;
  card.GetPluginOptions(options);
  ASSERT_EQ(options.GetSize(), 3);
  EXPECT_EQ(options.GetAt(1), 3);
  CWordArray indexes, flags;
  card.GetPluginOptionFlags(indexes, flags);
  // There is one flag for each of options 1 to 8 whether set or not, with option n at index n - 1.
  ASSERT_EQ(flags.GetSize(), 8);
  EXPECT_EQ(indexes.GetAt(7), 7);
  EXPECT_EQ(flags.GetAt(1), 1);  // option 2
  EXPECT_EQ(flags.GetAt(3), 0);  // option 4
  EXPECT_EQ(flags.GetAt(4), 1);  // option 5

  CNX_AltrivonMatrixCard mx;
  // Class ID 56 hides the option even though option 4 is set. The answer is worked out at each
  // call, so changing the class ID afterwards is enough to turn it to true.
  mx.SetCardClassID(56);
  mx.AddPluginOption(4);
  EXPECT_FALSE(mx.HasPluginOptionMX());
  mx.SetCardClassID(10);
  EXPECT_TRUE(mx.HasPluginOptionMX());

  CNX_AltrivonMatrixCard output;
  // No card type is set, so the wording follows the slot: slot 5 gives an output card's name and
  // slot 2 an input card's.
  output.SetSlot(5);
  output.SetDaughterCard(0, 1, 0x0000, "d");
  CString name;
  EXPECT_EQ(output.GetDaughterCardName(0, name), 0);
  EXPECT_EQ(name, CString("Unknown Output Card"));
  CNX_AltrivonMatrixCard input;
  input.SetSlot(2);
  // 0x0309 has 9 in its low byte, for which there is no input card name, and 3 in the byte above,
  // which GetDaughterCardFlagsMid returns.
  input.SetDaughterCard(1, 1, 0x0309, "d");
  EXPECT_EQ(input.GetDaughterCardName(1, name), -1);
  EXPECT_EQ(name, CString("Unknown Input Card"));
  EXPECT_EQ(input.GetDaughterCardFlagsMid(1), 3);
  // Nothing was placed at position 0 of this card, so the lookup gives -1.
  EXPECT_EQ(input.GetDaughterCardName(0, name), -1);
  input.SetDaughterCard(1, 1, 7, "d");
  EXPECT_EQ(input.GetDaughterCardName(1, name), 7);
  EXPECT_EQ(name, CString("8-Input Decoder"));

  // The first 0 replaces the initial -1, the second agrees with it, and the 1 contradicts it,
  // which makes the state 2 for mixed. Later values cannot undo that; only -1 resets it.
  for (int v : {0, 0, 1}) input.MergeState(v);
  EXPECT_EQ(input.GetMixedState(), 2);
  input.MergeState(0);
  EXPECT_EQ(input.GetMixedState(), 2);
  input.MergeState(-1);
  EXPECT_EQ(input.GetMixedState(), -1);
}

// What each stored version gives: later fields keep their defaults.
TEST(MatrixCard, VersionedFormVersionsOneToElevenAsATable) {
  CParameterManager parameters;
  parameters.SetModuleType(55);
  auto* pParameter = new CParameter;
  parameters.AddParameter(pParameter);
  const StoredBytes parameterBytes = Store(parameters);
  for (int v = 1; v <= 11; ++v) {
    SCOPED_TRACE("version " + std::to_string(v));
    const StoredBytes bytes = VersionedCard(v, parameterBytes);
    CNX_AltrivonMatrixCard card;
    // The size check shows that each version's reader stops exactly at the end of its own fields.
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { card.SerializeVersioned(ar); }, TRUE),
              static_cast<LONGLONG>(bytes.size()));
    EXPECT_EQ(card.GetSlot(), 3);
    EXPECT_EQ(card.GetElevatorFlags(), 0x15);
    EXPECT_STREQ(card.GetBackPanelDescr(), "Wideband Input");
    EXPECT_EQ(card.GetVersion(), 0x0200);
    EXPECT_EQ(card.GetDaughterCardCount(), 1);
    EXPECT_EQ(card.GetDaughterCardFlags(2), 26);
    EXPECT_EQ(card.IsOutputMonCardPresent(), v >= 2 ? 1 : 0);
    // The record holds 41 because the default is 28, so a field that was not read can be told from
    // one that was. The secondary format is 28 in both cases and would prove nothing.
    EXPECT_EQ(card.GetOutputMonCardPrimaryFormat(), v >= 2 ? 41 : 28);
    EXPECT_EQ(card.GetSlotWidth(), v >= 3 ? 2 : 0);
    EXPECT_EQ(card.GetSpareWord(), v >= 4 ? 7 : 1);
    EXPECT_EQ(card.GetNumPhysIns(), v >= 5 ? 16 : 0);
    EXPECT_EQ(card.GetCardClassID(), v >= 6 ? 55 : 0);
    EXPECT_EQ(card.GetCardGroupID(), v >= 7 ? 9 : 0);
    EXPECT_EQ(card.GetParameterManager().GetCount(), v >= 8 ? 1 : 0);
    EXPECT_EQ(card.GetPluginOptionCount(), v >= 9 ? 2 : 0);
    EXPECT_EQ(card.GetAudioRef(), v >= 10 ? 5 : 0);
    EXPECT_EQ(card.IsRestricted(), v >= 11);
    EXPECT_EQ(card.IsIncompatible(), v >= 11);  // any non-zero byte reads as 1
    EXPECT_EQ(card.GetXmlName(), CString(v >= 11 ? "Xbar" : ""));
  }
  // Version 0 and 12 read nothing more.
  for (int v : {0, 12}) {
    CNX_AltrivonMatrixCard card;
    // Only the two bytes of the version word are consumed, although the record for 12 contains all
    // the fields of version 11.
    EXPECT_EQ(LoadFromBytes(VersionedCard(v, parameterBytes), [&](CArchive& ar) { card.SerializeVersioned(ar); }), 2);
    EXPECT_EQ(card.GetSlot(), -1);
  }
}

TEST(MatrixCard, VersionedRoundTripAndSlotMinusOne) {
  // The slot is left at -1 on purpose, to show what a 16-bit field does to it.
  CNX_AltrivonMatrixCard card;
  card.SetElevatorType(21);
  card.SetCardTypeDescr("Xpoint Board");
  card.SetDaughterCard(9, 1, 76, "Wideband Output Board");
  card.SetOutputMonCard(1, 41, 28);
  card.SetCardClassIDSyncParameters(12);
  card.AddPluginOption(4);
  card.SetRestricted(1);
  card.SetXmlName("Out");
  card.SetIOStartPos(40);  // not stored
  // StoredRoundTrip is given this function because the form under test is SerializeVersioned and
  // not Serialize.
  auto serialize = [](CNX_AltrivonMatrixCard& c, CArchive& ar) { c.SerializeVersioned(ar); };
  EXPECT_TRUE(StoredRoundTrip(card, [] { return CNX_AltrivonMatrixCard(); }, serialize));
  CNX_AltrivonMatrixCard back;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { card.SerializeVersioned(ar); }),
                [&](CArchive& ar) { back.SerializeVersioned(ar); }, TRUE);
  EXPECT_EQ(back.GetSlot(), 65535);
  // The slot came back as 65535, so it has to be put right before the two cards can be equal.
  back.SetSlot(-1);
  // Equality holds although the I/O start position is 40 on one side and 0 on the other, so that
  // value takes no part in the comparison.
  EXPECT_TRUE(back == card);
  EXPECT_EQ(back.GetIOStartPos(), 0);

  // More than ten daughter cards, or a position outside 0..9, is refused.
  for (int nCount : {11}) {
    Bytes b;
    b.W16(11).W16(0).W16(0).I32(0).Wide("").W16(0).I32(0).Wide("").W16(0).I32(0).Wide("").W16(0).I32(0).Wide("");
    // The last word is the number of daughter cards. The zeros appended next keep the loader from
    // simply running out of data, so it is the count of 11 that is refused.
    b.I32(0).I32(0).W16(nCount);
    StoredBytes bytes = b.Get();
    bytes.resize(bytes.size() + 1000, 0);
    CNX_AltrivonMatrixCard damaged;
    EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { damaged.SerializeVersioned(ar); }), CArchiveException);
  }
}

TEST(MatrixCardManager, PositionsStoredFormsAndTheV1CardForm) {
  CNX_AltrivonMatrixCardManager manager;
  manager.SetSlotCount(4);
  auto* pFirst = new CNX_AltrivonMatrixCard;
  pFirst->SetSlot(0);
  pFirst->SetCardType(1);
  manager.SetCard(0, pFirst);
  auto* pLast = new CNX_AltrivonMatrixCard;
  pLast->SetSlot(-1);
  pLast->SetCardType(0);
  // Positions 1 and 2 stay empty, so the manager has 4 slots but 2 cards.
  manager.SetCard(3, pLast);
  EXPECT_EQ(manager.GetCardCount(), 2);
  const StoredBytes bytes = Store(manager);
  // Version 2, 4 slots, 2 cards, and then the position of the first card. Each card is preceded by
  // its position, which is how the gaps at 1 and 2 survive loading.
  EXPECT_EQ(StoredBytes(bytes.begin(), bytes.begin() + 8), Bytes().W16(2).W16(4).W16(2).W16(0).Get());
  CNX_AltrivonMatrixCardManager back;
  LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); }, TRUE);
  EXPECT_TRUE(back.HasCard(0));
  EXPECT_FALSE(back.HasCard(1));
  EXPECT_FALSE(back.HasCard(2));
  // As with a single card, the slot -1 comes back as 65535.
  EXPECT_EQ(back.GetCard(3)->GetSlot(), 65535);
  EXPECT_TRUE(StoredRoundTrip(manager));

  // A version-1 manager holds version-1 cards (all 16-bit words).
  Bytes v1;
  // Manager version 1, one slot, one card, at position 0. The card's own version word follows.
  v1.W16(1).W16(1).W16(1).W16(0);
  v1.W16(1).W16(6).W16(21).W16(21).Wide("Elev").W16(23).W16(7).Wide("BP").W16(8).W16(8).Wide("Class");
  v1.W16(0).W16(0).Wide("Type").W16(32).W16(0x0105).W16(1).W16(4).W16(1).W16(76).Wide("D");
  CNX_AltrivonMatrixCardManager old;
  EXPECT_EQ(LoadFromBytes(v1.Get(), [&](CArchive& ar) { old.Serialize(ar); }, TRUE),
            static_cast<LONGLONG>(v1.Get().size()));
  ASSERT_TRUE(old.HasCard(0));
  EXPECT_EQ(old.GetCard(0)->GetSlot(), 6);
  EXPECT_EQ(old.GetCard(0)->GetVersion(), 0x0105);
  EXPECT_EQ(old.GetCard(0)->GetDaughterCardFlags(4), 76);
  EXPECT_STREQ(old.GetCard(0)->GetCardTypeDescr(), "Type");

  // A slot count above 256, or a position beyond the slot count, refuses.
  for (const Bytes& b : {Bytes().W16(2).W16(257).W16(0), Bytes().W16(2).W16(2).W16(1).W16(2)}) {
    StoredBytes damaged = b.Get();
    damaged.resize(damaged.size() + 400, 0);
    CNX_AltrivonMatrixCardManager target;
    EXPECT_THROW(LoadFromBytes(damaged, [&](CArchive& ar) { target.Serialize(ar); }), CArchiveException);
  }
}

TEST(MatrixCardManager, FullTableAndDefaultPortCounts) {
  CNX_AltrivonMatrixCardManager manager;
  for (int i = 0; i < 256; ++i) manager.AddCard(new CNX_AltrivonMatrixCard);
  CNX_AltrivonMatrixCard extra;
  // The full manager must not keep this pointer, because extra lives on the stack and is destroyed
  // with the test.
  manager.AddCard(&extra);  // nothing happens
  EXPECT_EQ(manager.GetSlotCount(), 256);
  EXPECT_EQ(manager.GetCardCount(), 256);

  CNX_AltrivonMatrixCardManager cards;
  // Type 1 is counted as an input card and type 0 as an output card below. Type 15, the default,
  // is neither and must come through unchanged.
  for (int nType : {1, 0, 15}) {
    auto* p = new CNX_AltrivonMatrixCard;
    p->SetCardType(nType);
    p->SetBackPanelType(9);
    cards.AddCard(p);
  }
  cards.SetDefaultPortCounts();
  EXPECT_EQ(cards.GetCard(0)->GetNumPhysIns(), 8);
  // Setting the default counts also clears the back panel type of this input card, while the card
  // of type 15 keeps its 9.
  EXPECT_EQ(cards.GetCard(0)->GetBackPanelType(), 0);
  EXPECT_EQ(cards.GetCard(1)->GetNumPhysOuts(), 8);
  EXPECT_EQ(cards.GetCard(1)->GetNumPhysIns(), 0);
  EXPECT_EQ(cards.GetCard(2)->GetBackPanelType(), 9);
  int nIn = 0, nOut = 0;
  cards.CountInputOutputCards(nIn, nOut);
  EXPECT_EQ(nIn, 1);
  EXPECT_EQ(nOut, 1);
  // All three cards still have slot -1, yet only the first one goes. The table closes up, so the
  // former card 1 of type 0 is now at position 0.
  cards.RemoveCardBySlot(-1, 1);
  EXPECT_EQ(cards.GetSlotCount(), 2);
  EXPECT_EQ(cards.GetCard(0)->GetCardType(), 0);
}

}  // namespace

namespace {

TEST(MatrixCardManager, IOStartsPortBlocksAndDaughterIndexes) {
  CNX_AltrivonMatrixCardManager manager;
  struct Card {
    int nType, nIns, nOuts, nFlags;
  };
  // Positions 0 and 2 are inputs; 1, 3 and 4 are outputs. Card 2 reports no ports at all, and card
  // 3 has back panel flags 14, which make it the empty module.
  for (const Card& c : {Card{1, 16, 0, 0}, {0, 0, 4, 0}, {1, 0, 0, 0}, {0, 0, 8, 14}, {0, 0, 0, 0}}) {
    auto* p = new CNX_AltrivonMatrixCard;
    p->SetSlot(manager.GetSlotCount());
    p->SetCardType(c.nType);
    p->SetNumPhysIns(c.nIns);
    p->SetNumPhysOuts(c.nOuts);
    p->SetBackPanelFlags(c.nFlags);
    manager.AddCard(p);
  }
  manager.AssignIOStartPositions();
  // Inputs and outputs are numbered separately: the 16 inputs of card 0 put card 2 at 16, and the
  // 4 outputs of card 1 put card 4 at 4.
  EXPECT_EQ(manager.GetCard(2)->GetIOStartPos(), 16);
  EXPECT_EQ(manager.GetCard(4)->GetIOStartPos(), 4);  // the empty module is skipped
  CWordArray inputs, outputs;
  manager.GetIOStartPositions(inputs, outputs);
  ASSERT_EQ(outputs.GetSize(), 3);
  // Unlike AssignIOStartPositions, this list includes the 8 outputs of card 3, so the last output
  // card starts at 4 + 8 = 12.
  EXPECT_EQ(outputs.GetAt(2), 12);  // counted here
  CWordArray slots, counts, starts;
  manager.GetInputPortBlocks(slots, counts, starts, 0);
  ASSERT_EQ(slots.GetSize(), 2);
  EXPECT_EQ(counts.GetAt(1), 8);  // no ports reported: the default
  EXPECT_EQ(starts.GetAt(1), 16);

  manager.GetCard(2)->SetDaughterCard(0, 1, 5, "d");
  // Daughter cards are numbered four to a card, so index 8 is card 2, daughter 0 (2 x 4 + 0).
  EXPECT_EQ(manager.GetDaughterCardPresent(8), 1);
  EXPECT_EQ(manager.GetDaughterCardPresent(9), 0);
  int nPosition = 0, nDaughter = 0;
  manager.SplitDaughterIndex(8, nPosition, nDaughter);
  EXPECT_EQ(nPosition, 2);
  EXPECT_EQ(nDaughter, 0);
  manager.SplitDaughterIndex(9, nPosition, nDaughter);
  // Index 9 would be daughter 1 of card 2, which is not present, so the position is set to -1.
  EXPECT_EQ(nPosition, -1);
  EXPECT_EQ(manager.FindCardWithDaughterCards(), 2);
  manager.GetCard(4)->SetDaughterCard(0, 1, 5, "d");
  manager.GetCard(4)->SetOutputMonCard(1, 41, 28);
  // Card 2 still has its daughter card, but card 4 is now chosen, so the search does not simply
  // return the first match.
  EXPECT_EQ(manager.FindCardWithDaughterCards(), 4);
}

}  // namespace
