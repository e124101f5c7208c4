// The archive's byte layout (golden bytes of values, strings, counts and the
// object stream), round trips with shared references and the index escape,
// and refusal of truncated and corrupt archives.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/Map.h"
#include "platform/core/tests/TestObjects.h"
#include "platform/testing/TestEnv.h"

namespace {

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The terminating NUL is left out, because strings and class names in the archive carry a length
// instead of a terminator.
Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s)); }

// Runs a load that must fail and returns the exception.
CArchiveException ExpectRefused(const Bytes& bytes, const std::function<void(CArchive&)>& fn) {
  // Only CArchiveException is caught, so any other exception escapes and fails the test. When the
  // load succeeds, the failure is recorded and a default exception is returned, so a caller's
  // table loop carries on with its next case.
  try {
    LoadBytes(bytes, fn);
  } catch (CArchiveException& e) {
    return e;
  }
  ADD_FAILURE() << "archive was accepted: " << Hex(bytes).substr(0, 200);
  return CArchiveException();
}

// ------------------------------------------------------------------ values

// Pointers other than objects and literals must not turn into a stored bool.
template <class P>
concept Storable = requires(CArchive& ar, P p) { ar << p; };
static_assert(!Storable<int*>);
static_assert(!Storable<void*>);
static_assert(Storable<CTestNode*>);
static_assert(Storable<const char*>);

// Each case stores one value and compares the full output, so a stray extra byte fails as well.
// Counts up to 0xFFFE take two bytes; 0xFFFF is the marker for a 32-bit count, so the count 0xFFFF
// itself needs the long form. 70000 is 0x00011170 and so becomes FF FF 70 11 01 00.
TEST(ArchiveLayoutTest, ValuesAreLittleEndianWithFixedWidths) {
  struct Case {
    const char* what;
    std::function<void(CArchive&)> store;
    const char* bytes;
  } cases[] = {
      {"BYTE", [](CArchive& ar) { ar << static_cast<BYTE>(0xAB); }, "AB"},
      {"char", [](CArchive& ar) { ar << 'x'; }, "78"},
      {"bool", [](CArchive& ar) { ar << true << false; }, "01 00"},
      {"WORD", [](CArchive& ar) { ar << static_cast<WORD>(0x1234); }, "34 12"},
      {"short", [](CArchive& ar) { ar << static_cast<short>(-2); }, "FE FF"},
      {"int", [](CArchive& ar) { ar << -2; }, "FE FF FF FF"},
      {"BOOL", [](CArchive& ar) { ar << static_cast<BOOL>(TRUE); }, "01 00 00 00"},
      {"LONG", [](CArchive& ar) { ar << static_cast<LONG>(0x01020304); }, "04 03 02 01"},
      {"DWORD", [](CArchive& ar) { ar << static_cast<DWORD>(0xDEADBEEF); }, "EF BE AD DE"},
      {"LONGLONG", [](CArchive& ar) { ar << static_cast<LONGLONG>(-1); }, "FF FF FF FF FF FF FF FF"},
      {"ULONGLONG", [](CArchive& ar) { ar << static_cast<ULONGLONG>(0x0102030405060708ull); },
       "08 07 06 05 04 03 02 01"},
      {"float", [](CArchive& ar) { ar << 1.0f; }, "00 00 80 3F"},
      {"double", [](CArchive& ar) { ar << -2.0; }, "00 00 00 00 00 00 00 C0"},
      {"literal", [](CArchive& ar) { ar << "hi"; }, "02 68 69"},
      {"count 0xFFFE", [](CArchive& ar) { ar.WriteCount(0xFFFE); }, "FE FF"},
      {"count 0xFFFF", [](CArchive& ar) { ar.WriteCount(0xFFFF); }, "FF FF FF FF 00 00"},
      {"count 70000", [](CArchive& ar) { ar.WriteCount(70000); }, "FF FF 70 11 01 00"},
      {"null object", [](CArchive& ar) { ar << static_cast<CObject*>(nullptr); }, "00 00"},
  };
  // The expected text goes through FromHex and Hex as well, so both sides have the same spacing
  // and letter case.
  for (const auto& c : cases) EXPECT_EQ(Hex(StoreBytes(c.store)), Hex(FromHex(c.bytes))) << c.what;
}

TEST(ArchiveLayoutTest, ValuesAndCountsReadBack) {
  const Bytes bytes = StoreBytes([](CArchive& ar) {
    // The values sit where a wrong width or sign would show: 65535 would turn negative as a short,
    // and 4000000000 does not fit a signed 32-bit int. 2.5 and 0.125 are exact in binary, so they
    // can be compared for equality.
    ar << static_cast<BYTE>(7) << true << static_cast<WORD>(65535) << static_cast<short>(-3) << -5
       << static_cast<DWORD>(4000000000u) << static_cast<LONGLONG>(-9) << 2.5f << 0.125;
    ar.WriteCount(3);
    ar.WriteCount(0xFFFF);
    ar.WriteCount(1000000);
  });
  LoadBytes(bytes, [](CArchive& ar) {
    BYTE b;
    bool f;
    WORD w;
    short s;
    int i;
    DWORD dw;
    LONGLONG ll;
    float fl;
    double d;
    ar >> b >> f >> w >> s >> i >> dw >> ll >> fl >> d;
    EXPECT_EQ(b, 7);
    EXPECT_TRUE(f);
    EXPECT_EQ(w, 65535);
    EXPECT_EQ(s, -3);
    EXPECT_EQ(i, -5);
    EXPECT_EQ(dw, 4000000000u);
    EXPECT_EQ(ll, -9);
    EXPECT_EQ(fl, 2.5f);
    EXPECT_EQ(d, 0.125);
    EXPECT_EQ(ar.ReadCount(), 3u);
    EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
    EXPECT_EQ(ar.ReadCount(), 1000000u);
  });
}

// ------------------------------------------------------------------ strings

TEST(ArchiveLayoutTest, StringLengthPrefixEscalatesAtEachLimit) {
  // Length 0xFFFE is written in the 32-bit form: 0xFFFE after a 0xFF byte
  // is the marker of a UTF-16 string.
  struct Case {
    // The lengths stand on both sides of each step. One byte serves up to 254, FF plus 16 bits up
    // to 65533, and FF FF FF plus 32 bits from 65534 on.
    int length;
    const char* prefix;
  } cases[] = {
      {0, "00"},
      {254, "FE"},
      {255, "FF FF 00"},
      {65533, "FF FD FF"},
      {65534, "FF FF FF FE FF 00 00"},
      {65535, "FF FF FF FF FF 00 00"},
      {70000, "FF FF FF 70 11 01 00"},
  };
  for (const auto& c : cases) {
    CString s;
    for (int i = 0; i < c.length; ++i) s += static_cast<char>('a' + i % 26);
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << s; });
    const Bytes prefix = FromHex(c.prefix);
    // This must hold before the next two checks, which slice off the prefix and compare c.length
    // bytes after it; a shorter result would send them past the end.
    ASSERT_EQ(bytes.size(), prefix.size() + static_cast<size_t>(c.length)) << c.length;
    EXPECT_EQ(Hex(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(prefix.size()))), Hex(prefix)) << c.length;
    EXPECT_EQ(0, std::memcmp(bytes.data() + prefix.size(), s.GetString(), static_cast<size_t>(c.length)));
    // The target starts with text, so the case of length 0 also proves that loading replaces the
    // old contents.
    CString back("junk");
    LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_TRUE(back == s) << c.length;
  }
}

// After the FF FE FF marker comes a length in 16-bit units, with the same escalation as for byte
// strings. In the first case the three units 0x0061, 0x00E9 and 0x20AC give 'a', the Latin-1 byte
// E9 and '?', since 0x20AC does not fit one byte. In the second, 0xD83D and 0xDE00 form one pair
// and give a single '?', so three units become two characters.
TEST(ArchiveLayoutTest, Utf16StringsLoadAsLatin1WithQuestionMarks) {
  struct Case {
    const char* what;
    const char* bytes;
    const char* text;
  } cases[] = {
      {"short", "FF FE FF 03 61 00 E9 00 AC 20", "a\xE9?"},
      {"surrogate pair is one char", "FF FE FF 03 41 00 3D D8 00 DE", "A?"},
      {"empty", "FF FE FF 00", ""},
      {"16-bit length", "FF FE FF FF 01 00 5A 00", "Z"},
  };
  for (const auto& c : cases) {
    CString s("junk");
    LoadBytes(FromHex(c.bytes), [&](CArchive& ar) { ar >> s; });
    EXPECT_STREQ(s, c.text) << c.what;
  }
}

TEST(ArchiveLayoutTest, TextLinesEndAtNewlineOrCarriageReturnNewline) {
  const Bytes bytes = StoreBytes([](CArchive& ar) {
    ar.WriteString("first\r\nsecond\n\nlast");
  });
  // 5 + 2 + 6 + 1 + 1 + 4 bytes: WriteString puts out the bare text without a length prefix,
  // unlike operator<<.
  EXPECT_EQ(bytes.size(), 19u);
  LoadBytes(bytes, [](CArchive& ar) {
    CString line;
    std::vector<std::string> lines;
    while (ar.ReadString(line)) lines.push_back(line.str());
    // Two newlines in a row give an empty line, and the last line counts although no line end
    // follows it.
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "", "last"}));
  });
  LoadBytes(bytes, [](CArchive& ar) {
    // Room for three characters and the terminator, so "first" arrives in two calls. The second
    // call returns the rest of the line, and its line end does not appear in the text.
    char buf[4];
    EXPECT_STREQ(ar.ReadString(buf, sizeof buf), "fir");
    EXPECT_STREQ(ar.ReadString(buf, sizeof buf), "st");
  });
}

// ------------------------------------------------------------------ objects

TEST(ArchiveObjectTest, SharedReferenceIsStoredOnceAndLoadsAsOneObject) {
  CTestNode a("A", 7);
  CTestNode b("B", 8);
  // Storing A therefore writes B nested inside it, and the later explicit store of B comes out as
  // a mere reference.
  a.m_pNext = &b;
  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &a << &b << &a; });
  // Classes and objects share one numbering, in order of first appearance: the class is 1, A is 2
  // and B is 3. A tag with the top bit set (0x8001) means a new object of known class 1; a plain
  // tag (0x0003) refers to object 3.
  const Bytes expected = Concat({
      FromHex("FF FF 01 00 09 00"), Text("CTestNode"),  // new class, schema 1, name
      FromHex("01 41 07 00 00 00"),                     // A: name, value
      FromHex("01 80"),                                 // A.next: known class 1, new object
      FromHex("01 42 08 00 00 00 00 00"),               // B: name, value, null next
      FromHex("03 00"),                                 // second pointer to B
      FromHex("02 00"),                                 // A again
  });
  EXPECT_EQ(Hex(bytes), Hex(expected));

  LoadBytes(bytes, [](CArchive& ar) {
    CTestNode* pA = nullptr;
    CTestNode* pB = nullptr;
    CTestNode* pA2 = nullptr;
    ar >> pA >> pB >> pA2;
    ASSERT_NE(pA, nullptr);
    EXPECT_STREQ(pA->m_strName, "A");
    EXPECT_EQ(pA->m_nValue, 7);
    EXPECT_EQ(pA->m_pNext, pB);
    EXPECT_EQ(pA2, pA);
    EXPECT_STREQ(pB->m_strName, "B");
    EXPECT_EQ(pB->m_pNext, nullptr);
    // The test owns the loaded nodes. pA2 is the same object as pA and must not be deleted again.
    delete pA;
    delete pB;
  });
}

// An object has to get its index before its contents are processed. Otherwise storing a node that
// points to itself would recurse without end, and loading would find no entry for the inner
// reference.
TEST(ArchiveObjectTest, CyclicReferencesResolveToTheObjectBeingLoaded) {
  CTestNode a("A", 1);
  a.m_pNext = &a;
  const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << &a; });
  LoadBytes(bytes, [](CArchive& ar) {
    CTestNode* p = nullptr;
    ar >> p;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_pNext, p);
    delete p;
  });
}

TEST(ArchiveObjectTest, IndexesFromSevenFffUseTheEscapeForObjectsAndClasses) {
  // The class takes index 1, so the node at position i has index i + 2. Position 0x7FFC gets
  // 0x7FFE, the last index that fits a plain tag, and position 0x7FFD gets 0x7FFF, which is itself
  // the escape value.
  const int kCount = 0x8000;
  CObArray nodes;
  for (int i = 0; i < kCount; ++i) nodes.Add(new CTestNode("", i));
  CTestLeaf leaf1, leaf2;
  leaf1.m_wData = 0x1111;
  leaf2.m_wData = 0x2222;
  const Bytes bytes = StoreBytes([&](CArchive& ar) {
    nodes.Serialize(ar);         // class index 1, objects 2 .. 0x8001
    ar << nodes[0x7FFC];         // index 0x7FFE: plain tag
    ar << nodes[0x7FFD];         // index 0x7FFF: escape
    ar << &leaf1 << &leaf2;      // class index 0x8002, objects 0x8003 and 0x8004
    ar << &leaf1;
  });
  // After the escape FF 7F the index follows in 32 bits, and the class flag moves to the top bit
  // of that number. A new object of class 0x8002 is thus 0x80008002, written 02 80 00 80, while
  // the reference to object 0x8003 is written 03 80 00 00 without the flag.
  const Bytes tail = Concat({
      FromHex("FE 7F"),
      FromHex("FF 7F FF 7F 00 00"),
      FromHex("FF FF 01 00 09 00"), Text("CTestLeaf"), FromHex("11 11"),
      FromHex("FF 7F 02 80 00 80"), FromHex("22 22"),
      FromHex("FF 7F 03 80 00 00"),
  });
  // Keeps the iterator arithmetic below within the buffer.
  ASSERT_GT(bytes.size(), tail.size());
  EXPECT_EQ(Hex(Bytes(bytes.end() - static_cast<long>(tail.size()), bytes.end())), Hex(tail));

  LoadBytes(bytes, [&](CArchive& ar) {
    CObArray loaded;
    loaded.Serialize(ar);
    ASSERT_EQ(loaded.GetSize(), kCount);
    CObject* r1 = nullptr;
    CObject* r2 = nullptr;
    CTestLeaf* l1 = nullptr;
    CTestLeaf* l2 = nullptr;
    CTestLeaf* l3 = nullptr;
    ar >> r1 >> r2 >> l1 >> l2 >> l3;
    EXPECT_EQ(r1, loaded[0x7FFC]);
    EXPECT_EQ(r2, loaded[0x7FFD]);
    EXPECT_EQ(static_cast<CTestNode*>(loaded[kCount - 1])->m_nValue, kCount - 1);
    ASSERT_NE(l1, nullptr);
    ASSERT_NE(l2, nullptr);
    EXPECT_EQ(l1->m_wData, 0x1111);
    EXPECT_EQ(l2->m_wData, 0x2222);
    EXPECT_EQ(l3, l1);
    delete l1;
    delete l2;
    // r1 and r2 point into this array, so this loop frees them too; the two leaves are not in it
    // and are deleted on their own.
    for (CObject* p : loaded) delete p;
  });
  for (CObject* p : nodes) delete p;
}

TEST(ArchiveObjectTest, VersionableClassReadsOlderSchema) {
  // Schema 1 carried only the old field.
  const Bytes v1 = Concat({FromHex("FF FF 01 00 0E 00"), Text("CTestVersioned"), FromHex("05 00 00 00")});
  LoadBytes(v1, [](CArchive& ar) {
    CTestVersioned* p = nullptr;
    ar >> p;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_nLoadedSchema, 1u);
    EXPECT_EQ(p->m_nOld, 5);
    // The stream holds nothing for this field, so it keeps its zero.
    EXPECT_EQ(p->m_nNew, 0);
    delete p;
  });
  CTestVersioned cur;
  cur.m_nOld = 3;
  cur.m_nNew = 4;
  // Storing the object twice checks that a versionable class still takes part in reference
  // tracking: the second load must give the same pointer as the first.
  const Bytes v2 = StoreBytes([&](CArchive& ar) { ar << &cur << &cur; });
  EXPECT_EQ(Hex(Bytes(v2.begin(), v2.begin() + 4)), "FF FF 02 00");
  LoadBytes(v2, [](CArchive& ar) {
    CTestVersioned* p = nullptr;
    CTestVersioned* q = nullptr;
    ar >> p >> q;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_nLoadedSchema, 2u);
    EXPECT_EQ(p->m_nNew, 4);
    EXPECT_EQ(q, p);
    delete p;
  });
}

// The first SerializeClass writes the full class record, the second only the tag 0x8001. MapObject
// writes nothing but takes index 2, so storing doc afterwards gives 02 00. Loading must make the
// same calls in the same order, or the indexes would no longer agree.
TEST(ArchiveObjectTest, SerializeClassAndMapObject) {
  CTestLeaf doc;
  CTestNode n("N", 1);
  const Bytes bytes = StoreBytes([&](CArchive& ar) {
    ar.SerializeClass(RUNTIME_CLASS(CTestNode));
    ar.SerializeClass(RUNTIME_CLASS(CTestNode));
    ar.MapObject(&doc);  // index 2
    ar << static_cast<CObject*>(&doc);
  });
  EXPECT_EQ(Hex(bytes), Hex(Concat({FromHex("FF FF 01 00 09 00"), Text("CTestNode"), FromHex("01 80 02 00")})));
  LoadBytes(bytes, [&](CArchive& ar) {
    ar.SerializeClass(RUNTIME_CLASS(CTestNode));
    EXPECT_EQ(ar.GetObjectSchema(), 1u);
    // Reading the schema uses it up: the first call answers 1, a second one answers -1.
    EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));
    ar.SerializeClass(RUNTIME_CLASS(CTestNode));
    ar.MapObject(&doc);
    CObject* p = nullptr;
    ar >> p;
    // The reference resolves to the object registered by MapObject, not to a new one, so there is
    // nothing to delete here.
    EXPECT_EQ(p, &doc);
  });
}

TEST(ArchiveObjectTest, StoringAnUnserialisableClassOrReadingWhileStoringIsRefused) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  CMemFile notSerial;
  EXPECT_THROW(ar << static_cast<CObject*>(&notSerial), CArchiveException);
  int i;
  // A try block instead of EXPECT_THROW, because the cause has to be checked too: reading from a
  // storing archive is reported as writeOnly.
  try {
    ar >> i;
    ADD_FAILURE();
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
  }
  ar.Abort();
}

// ------------------------------------------------------------------ refusal

// A payload that touches every kind of read: values, strings of each prefix
// size, an object graph with a back-reference and class reuse, and
// collections.
struct Payload {
  CString text1, text2;
  LONG number = 0;
  double real = 0;
  CObList nodes;
  CTestNode* shared = nullptr;
  CMapStringToString names;
  CDWordArray words;
  CStringArray strings;

  // Storing and loading must visit the members in the same order, since the stream has no field
  // names to resynchronise on. The list comes before the shared pointer, so a pointer to a node
  // already in the list is written as a back-reference.
  void Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
      ar << text1 << number << real;
    } else {
      ar >> text1 >> number >> real;
    }
    nodes.Serialize(ar);
    if (ar.IsStoring()) {
      ar << shared;
    } else {
      ar >> shared;
    }
    names.Serialize(ar);
    words.Serialize(ar);
    strings.Serialize(ar);
    if (ar.IsStoring()) {
      ar << text2;
    } else {
      ar >> text2;
    }
  }
  // Frees every node reachable from the list or the shared pointer.
  void FreeNodes() {
    // Nodes may be reachable by several paths or form a cycle. Each walk stops at a node already
    // in the set, so no node is collected twice, and deleting starts after the last walk because
    // walking reads m_pNext.
    std::set<CTestNode*> all;
    auto walk = [&](CTestNode* p) {
      while (p && all.insert(p).second) p = p->m_pNext;
    };
    for (CObject* p : nodes) walk(static_cast<CTestNode*>(p));
    walk(shared);
    for (CTestNode* p : all) delete p;
    // The list and the shared pointer still hold the freed addresses, so both are cleared; a
    // second call then does nothing.
    nodes.RemoveAll();
    shared = nullptr;
  }
};

Bytes PayloadBytes() {
  Payload p;
  p.text1 = "header";
  p.number = -42;
  p.real = 1.5;
  // With the class at index 1, n1 becomes 2, n2 becomes 3 (nested in n1) and n3 becomes 4. The
  // list's own entry for n2 and the shared pointer are then plain references to 3, and n3's next
  // pointer refers to 2.
  auto* n1 = new CTestNode("one", 1);
  auto* n2 = new CTestNode("two", 2);
  auto* n3 = new CTestNode("three", 3);
  n1->m_pNext = n2;  // n2 is written nested inside n1
  n3->m_pNext = n1;
  p.nodes.AddTail(n1);
  p.nodes.AddTail(n2);
  p.nodes.AddTail(n3);
  p.shared = n2;
  p.names["a"] = "alpha";
  // The strings cover the prefix forms: "alpha" takes one length byte, 300 and 256 characters take
  // 16 bits, and 70000 characters take 32 bits.
  p.names["b"] = CString('x', 300);
  p.words.Add(1);
  p.words.Add(0xFFFFFFFF);
  p.strings.Add("s");
  p.strings.Add(CString('y', 70000));
  p.text2 = CString('z', 256);
  Bytes bytes = StoreBytes([&](CArchive& ar) { p.Serialize(ar); });
  // The nodes may be freed only after this line, as storing follows their pointers.
  p.FreeNodes();
  return bytes;
}

TEST(ArchiveRefusalTest, PayloadRoundTrips) {
  const Bytes bytes = PayloadBytes();
  Payload q;
  LoadBytes(bytes, [&](CArchive& ar) { q.Serialize(ar); });
  ASSERT_EQ(q.nodes.GetCount(), 3);
  auto* n1 = static_cast<CTestNode*>(q.nodes.GetHead());
  auto* n3 = static_cast<CTestNode*>(q.nodes.GetTail());
  EXPECT_STREQ(n1->m_strName, "one");
  // Compares addresses, not contents: the nested node, the list entry and the shared pointer must
  // have loaded as one object.
  EXPECT_EQ(n1->m_pNext, q.shared);
  EXPECT_EQ(n3->m_pNext, n1);
  EXPECT_EQ(q.number, -42);
  CString v;
  EXPECT_TRUE(q.names.Lookup("b", v));
  EXPECT_EQ(v.GetLength(), 300);
  EXPECT_EQ(q.words[1], 0xFFFFFFFFu);
  EXPECT_EQ(q.strings[1].GetLength(), 70000);
  EXPECT_EQ(q.text2.GetLength(), 256);
  q.FreeNodes();
}

TEST(ArchiveRefusalTest, EveryTruncationIsRefusedWithEndOfFileAtOrBeforeTheCut) {
  const Bytes full = PayloadBytes();
  // Every cut in the structured part, and a sample through the long strings.
  for (size_t cut = 0; cut < full.size(); cut += (cut < 700 || full.size() - cut < 300) ? 1 : 997) {
    // The cut stays below the full size, so at least one byte is missing, and since the payload
    // reads its data to the last byte the load has to run out.
    const Bytes part(full.begin(), full.begin() + static_cast<long>(cut));
    Payload q;
    const CArchiveException e = ExpectRefused(part, [&](CArchive& ar) { q.Serialize(ar); });
    // Nodes that reached the payload before the failure still belong to the test and are freed
    // here.
    q.FreeNodes();
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << "cut at " << cut;
    EXPECT_GE(e.m_nOffset, 0) << "cut at " << cut;
    // The reported offset is a position in the shortened data, so it cannot lie beyond the cut.
    EXPECT_LE(e.m_nOffset, static_cast<LONGLONG>(cut)) << "cut at " << cut;
  }
}

TEST(ArchiveRefusalTest, CorruptObjectStreamsAreRefusedWithTheirCause) {
  const Bytes name = Text("CTestNode");
  // Eight bytes: the name "A" with its length, the value 7 in four bytes, and a null next pointer.
  const Bytes node = FromHex("01 41 07 00 00 00 00 00");
  struct Case {
    const char* what;
    Bytes bytes;
    int cause;
    // Where the refused item starts. In the cases with 23, a class record of 6 + 9 bytes and a
    // node of 8 load properly and the second tag is the bad one. For the huge name length it is 4,
    // the position of the length field after the new-class tag and the schema.
    LONGLONG offset;
  } cases[] = {
      {"unknown class index", FromHex("05 80"), CArchiveException::badIndex, 0},
      {"object index past the map", FromHex("63 00"), CArchiveException::badIndex, 0},
      {"big object index past the map", FromHex("FF 7F 00 00 01 00"), CArchiveException::badIndex, 0},
      {"object index naming a class", Concat({FromHex("FF FF 01 00 09 00"), name, node, FromHex("01 00")}),
       CArchiveException::badIndex, 23},
      {"class index naming an object", Concat({FromHex("FF FF 01 00 09 00"), name, node, FromHex("02 80")}),
       CArchiveException::badIndex, 23},
      {"unregistered class name", Concat({FromHex("FF FF 01 00 09 00"), Text("CTestNoDe"), node}),
       CArchiveException::badClass, 0},
      {"class name with a NUL", Concat({FromHex("FF FF 01 00 0A 00"), name, FromHex("00"), node}),
       CArchiveException::badClass, 0},
      {"class name length huge", FromHex("FF FF 01 00 FF FF 41 41"), CArchiveException::badClass, 4},
      {"class not creatable", Concat({FromHex("FF FF 01 00 08 00"), Text("CMemFile")}), CArchiveException::badClass, 0},
      {"schema not current", Concat({FromHex("FF FF 02 00 09 00"), name, node}), CArchiveException::badSchema, 0},
      {"wrong class for the pointer", Concat({FromHex("FF FF 01 00 09 00"), Text("CTestLeaf"), FromHex("00 00")}),
       CArchiveException::badClass, 0},
  };
  for (const auto& c : cases) {
    // Two pointers are read because some cases have a valid first object and fail at the second
    // tag. The same reader serves the cases that already fail at the first.
    const CArchiveException e = ExpectRefused(c.bytes, [](CArchive& ar) {
      CTestNode* p = nullptr;
      ar >> p;
      // Takes ownership at once, so the first node is freed when the second read throws.
      std::unique_ptr<CTestNode> owner(p);
      CTestNode* q = nullptr;
      ar >> q;
      // q may be a reference to the first node, which the owner frees already.
      if (q != p) delete q;
    });
    EXPECT_EQ(e.m_cause, c.cause) << c.what;
    EXPECT_EQ(e.m_nOffset, c.offset) << c.what;
  }
}

TEST(ArchiveRefusalTest, BogusCountsAndLengthsFailBeforeAllocating) {
  // The announced sizes far exceed the few bytes that follow. The 32-bit string case claims
  // 0x7FFFFFFF characters and the 64-bit one 0x7FFFFFFFFFFFFFFF. The dword array claims 0x40000000
  // elements; at four bytes each that is 2^32, which would wrap to 0 in 32-bit arithmetic.
  struct Case {
    const char* what;
    const char* bytes;
    std::function<void(CArchive&)> load;
  } cases[] = {
      {"string longer than the file", "FF FF FF 00 00 10 00 41",
       [](CArchive& ar) {
         CString s;
         ar >> s;
       }},
      {"string 32-bit length", "FF FF FF FF FF FF 7F 41",
       [](CArchive& ar) {
         CString s;
         ar >> s;
       }},
      {"string 64-bit length", "FF FF FF FF FF FF FF FF FF FF FF FF FF FF 7F",
       [](CArchive& ar) {
         CString s;
         ar >> s;
       }},
      {"UTF-16 string length", "FF FE FF FF FF FF FF FF FF 0F 41 00",
       [](CArchive& ar) {
         CString s;
         ar >> s;
       }},
      {"string array count", "FF FF FF FF FF 7F 01 41",
       [](CArchive& ar) {
         CStringArray a;
         a.Serialize(ar);
       }},
      {"dword array count", "FF FF 00 00 00 40 01 00 00 00",
       [](CArchive& ar) {
         CDWordArray a;
         a.Serialize(ar);
       }},
      {"object list count", "FF FF 00 00 00 10 00 00",
       [](CArchive& ar) {
         CObList l;
         l.Serialize(ar);
       }},
      {"map count", "FF FF 00 00 00 10 01 41 01 42",
       [](CArchive& ar) {
         CMapStringToString m;
         m.Serialize(ar);
       }},
  };
  for (const auto& c : cases) {
    // An attempt to allocate such a size could end in std::bad_alloc, which ExpectRefused does not
    // catch, so that would fail the test as well.
    const CArchiveException e = ExpectRefused(FromHex(c.bytes), c.load);
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << c.what;
  }
}

// A pipe cannot tell its length, so the announced size cannot be checked against the bytes
// remaining as it can with a file.
TEST(ArchiveRefusalTest, BogusStringLengthOnAPipeReadsOnlyWhatArrives) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // 256 MB announced, three bytes sent: read piecewise, refused at the end.
  const Bytes bytes = FromHex("FF FF FF 00 00 00 10 41 42 43");
  ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fds[1]);
  // The write end is closed before reading starts; were it still open, the reader would block
  // waiting for more instead of seeing the end.
  CFile pipe(fds[0]);
  try {
    CArchive ar(&pipe, CArchive::load);
    CString s;
    ar >> s;
    ADD_FAILURE() << "accepted";
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    // The prefix takes 1 + 2 + 4 bytes, so 7 is where the characters start, not where the data ran
    // out.
    EXPECT_EQ(e.m_nOffset, 7);
  }
}

TEST(ArchiveFileTest, ArchiveOverAFileKeepsOffsetsAndGivesBackUnreadBytes) {
  const CString path = CString(testenv::MakeTempDir("arch").c_str()) + "/data.bin";
  {
    CFile f(path, CFile::modeCreate | CFile::modeWrite);
    f.Write("HDR!", 4);
    CArchive ar(&f, CArchive::store, 16);  // small buffer: several flushes
    for (int i = 0; i < 100; ++i) ar << i;
    ar << CString("tail");
    ar.Close();
    // Four header bytes, 100 ints of four bytes, and "tail" with its one-byte length.
    EXPECT_EQ(f.GetLength(), 4u + 400u + 5u);
  }
  CFile f(path, CFile::modeRead);
  // The archive starts behind the header, and its offsets are positions in the file: after 50 ints
  // GetOffset gives 4 + 200, not 200.
  f.Seek(4, CFile::begin);
  CArchive ar(&f, CArchive::load);
  int v = -1;
  for (int i = 0; i < 50; ++i) ar >> v;
  EXPECT_EQ(v, 49);
  EXPECT_EQ(ar.GetOffset(), 4 + 200);
  ar.Close();
  EXPECT_EQ(f.GetPosition(), 204u);  // the archive's read-ahead went back to the file
  // 404 is the header plus the 400 bytes of ints, so the second archive starts exactly at the
  // string.
  f.Seek(404, CFile::begin);
  CArchive ar2(&f, CArchive::load);
  CString tail;
  ar2 >> tail;
  EXPECT_STREQ(tail, "tail");
  try {
    ar2 >> v;
    ADD_FAILURE();
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    // The string ends at 404 + 5, which is also the end of the file, so the failed read is
    // reported there.
    EXPECT_EQ(e.m_nOffset, 409);
    EXPECT_STREQ(e.m_strFileName, path);
  }
}

// ------------------------------------------------------------ read in place

// A memory file that does not offer its bytes in place, so that an archive
// over it takes the buffered path that a disk file takes.
class CBufferedOnlyMemFile : public CMemFile {
 public:
  CBufferedOnlyMemFile(BYTE* p, UINT n) : CMemFile(p, n) {}
  // Zero is the answer to the bufferCheck query as well, where a plain CMemFile answers
  // bufferDirect.
  UINT GetBufferPtr(UINT, UINT, void**, void**) override { return 0; }
};

// Every kind of value at every alignment: strings at each length prefix
// limit, the UTF-16 form, counts, raw bytes and text lines.
Bytes InPlacePayload(bool bLong) {
  Bytes out = StoreBytes([&](CArchive& ar) {
    ar << static_cast<BYTE>(7);
    // The values lie around the prefix limits and around the buffer sizes 16 and 4096 used below,
    // so strings end just before, at and after a refill. The reader repeats this list, and the two
    // must stay the same.
    const int lengths[] = {0, 1, 15, 16, 254, 255, 300, 4095, 4096, 65533, 65534, 65535, 70000};
    for (int n : lengths) {
      // The short form keeps the payload small enough for the truncation test, which reads it
      // again for every possible cut.
      if (!bLong && n > 300) continue;
      CString str;
      for (int i = 0; i < n; ++i) str += static_cast<char>('a' + (i * 7 + n) % 26);
      // The mix of 4, 2 and 8 byte values after strings of odd and even length shifts the
      // alignment. As a WORD, 70000 wraps to 4464.
      ar << str << n << static_cast<WORD>(n) << static_cast<double>(n) / 3;
    }
    ar.WriteCount(5);
    ar.WriteCount(70000);
    ar << static_cast<ULONGLONG>(0x0102030405060708ull) << true;
  });
  // A string with the 64-bit length form, then UTF-16 strings: short, with
  // a 16-bit length, and one of 300 characters.
  for (const char* hex : {"FF FF FF FF FF FF FF 03 00 00 00 00 00 00 00 61 62 63", "FF FE FF 03 61 00 E9 00 AC 20",
                          "FF FE FF FF 01 00 5A 00", "FF FE FF FF 2C 01"}) {
    const Bytes b = FromHex(hex);
    out.insert(out.end(), b.begin(), b.end());
  }
  // These are the 300 units (0x012C) announced by the last prefix above. Every fiftieth gets the
  // high byte 0x20, for example 0x2041, so six of them fall outside Latin-1.
  for (int i = 0; i < 300; ++i) {
    out.push_back(static_cast<BYTE>('A' + i % 26));
    out.push_back(i % 50 == 0 ? 0x20 : 0);  // some outside Latin-1
  }
  const char* lines = "first\r\nsecond\nthird\r\n";
  // Three lines per round: 600 rounds make the 1800 lines and 3 rounds the 9 lines that the reader
  // asks for. The raw bytes after them must likewise match the reader's 5000 or 40.
  for (int i = 0; i < (bLong ? 600 : 3); ++i) out.insert(out.end(), lines, lines + std::strlen(lines));
  for (int i = 0; i < (bLong ? 5000 : 40); ++i) out.push_back(static_cast<BYTE>(i * 13));
  return out;
}

// Reads InPlacePayload back, logging every value; a refusal ends the log
// with its cause and offset.
std::string ReadInPlacePayload(CArchive& ar, bool bLong) {
  std::string log;
  try {
    BYTE b = 0;
    ar >> b;
    log += std::to_string(b) + ";";
    const int lengths[] = {0, 1, 15, 16, 254, 255, 300, 4095, 4096, 65533, 65534, 65535, 70000};
    for (int n : lengths) {
      if (!bLong && n > 300) continue;
      CString str;
      int v = 0;
      WORD w = 0;
      double d = 0;
      ar >> str >> v >> w >> d;
      log += std::string(str.GetString(), static_cast<size_t>(str.GetLength())) + ";" + std::to_string(v) + ";" +
             std::to_string(w) + ";" + std::to_string(d) + ";";
    }
    log += std::to_string(ar.ReadCount()) + ";" + std::to_string(ar.ReadCount()) + ";";
    ULONGLONG u = 0;
    bool flag = false;
    ar >> u >> flag;
    log += std::to_string(u) + ";" + std::to_string(flag) + ";";
    // One string with the 64-bit length form and three UTF-16 strings, in the order in which the
    // payload appends them.
    for (int i = 0; i < 4; ++i) {
      CString str;
      ar >> str;
      log += std::string(str.GetString()) + ";";
    }
    CString line;
    for (int i = 0; i < (bLong ? 1800 : 9); ++i) {
      if (!ar.ReadString(line)) break;
      log += std::string(line.GetString()) + ";";
    }
    Bytes raw(bLong ? 5000 : 40);
    ar.EnsureRead(raw.data(), static_cast<UINT>(raw.size()));
    log += Hex(raw) + ";";
    log += "at " + std::to_string(ar.GetOffset()) + ";";
    // One read more than the payload holds, so a complete run ends with a refusal too and its
    // offset must equal the payload's size.
    ar >> b;
    log += "read past the end;";
  } catch (CArchiveException& e) {
    log += "refused " + std::to_string(e.m_cause) + " at " + std::to_string(e.m_nOffset);
  }
  return log;
}

TEST(ArchiveInPlaceTest, MemoryFileReadInPlaceGivesWhatTheBufferedPathGivesAtEveryBufferSize) {
  for (bool bLong : {false, true}) {
    Bytes bytes = InPlacePayload(bLong);
    std::string direct;
    {
      CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
      // Without this the comparison could pass for the wrong reason: if the plain file did not
      // offer its bytes in place, both sides would take the buffered path.
      ASSERT_EQ(file.GetBufferPtr(CFile::bufferCheck), static_cast<UINT>(CFile::bufferDirect));
      CArchive ar(&file, CArchive::load);
      direct = ReadInPlacePayload(ar, bLong);
    }
    EXPECT_NE(direct.find("refused 3 at " + std::to_string(bytes.size())), std::string::npos) << direct.substr(0, 300);
    // With the small and odd sizes, values often straddle a refill: the 14 bytes of int, WORD and
    // double rarely end where a 16 or 17 byte buffer does. The long strings exceed even the
    // largest buffer.
    for (int nBufSize : {16, 17, 31, 255, 4096}) {
      CBufferedOnlyMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
      CArchive ar(&file, CArchive::load, nBufSize);
      EXPECT_EQ(ReadInPlacePayload(ar, bLong), direct) << "buffer " << nBufSize << ", long " << bLong;
    }
  }
}

TEST(ArchiveInPlaceTest, EveryTruncationIsRefusedAtTheSameOffsetInPlaceAndBuffered) {
  const Bytes whole = InPlacePayload(false);
  // The last round leaves the payload whole, so the complete read is compared as well.
  for (size_t cut = 0; cut <= whole.size(); ++cut) {
    // A private copy of exactly the cut bytes: a read past them shows up
    // under the sanitizer.
    Bytes bytes(whole.begin(), whole.begin() + static_cast<long>(cut));
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    const std::string direct = ReadInPlacePayload(ar, false);
    for (int nBufSize : {16, 4096}) {
      CBufferedOnlyMemFile buffered(bytes.data(), static_cast<UINT>(bytes.size()));
      CArchive br(&buffered, CArchive::load, nBufSize);
      ASSERT_EQ(ReadInPlacePayload(br, false), direct) << "cut " << cut << ", buffer " << nBufSize;
    }
  }
}

TEST(ArchiveInPlaceTest, ClosingGivesTheUnreadBytesBackSoTheNextReaderContinues) {
  Bytes bytes = StoreBytes([](CArchive& ar) {
    for (int i = 0; i < 100; ++i) ar << i;
    ar << CString("tail");
  });
  for (bool bInPlace : {true, false}) {
    std::unique_ptr<CMemFile> file(bInPlace ? new CMemFile(bytes.data(), static_cast<UINT>(bytes.size()))
                                            : new CBufferedOnlyMemFile(bytes.data(), static_cast<UINT>(bytes.size())));
    // Skips the first two ints, so the 50 reads give 2 to 51 and stop at 8 + 200 = 208.
    file->Seek(8, CFile::begin);
    CArchive ar(file.get(), CArchive::load);
    int v = -1;
    for (int i = 0; i < 50; ++i) ar >> v;
    EXPECT_EQ(v, 51);
    EXPECT_EQ(ar.GetOffset(), 208);
    EXPECT_EQ(ar.GetBytesRemaining(), static_cast<LONGLONG>(bytes.size()) - 208);
    ar.Close();
    EXPECT_EQ(file->GetPosition(), 208u) << bInPlace;
    // The 100 ints fill bytes 0 to 399, so the string starts at 400.
    file->Seek(400, CFile::begin);
    CArchive ar2(file.get(), CArchive::load);
    CString tail;
    ar2 >> tail;
    EXPECT_STREQ(tail, "tail");
    // The archive only read: the file's bytes are as they were.
    EXPECT_EQ(file->GetLength(), bytes.size());
  }
  // An empty memory file reads as the end at once.
  CMemFile empty;
  CArchive ar(&empty, CArchive::load);
  BYTE b = 0;
  // The end shows in three ways: Read answers a count of 0, ReadString answers false, and
  // operator>> throws because it cannot deliver a whole value.
  EXPECT_EQ(ar.Read(&b, 1), 0u);
  CString line;
  EXPECT_FALSE(ar.ReadString(line));
  EXPECT_THROW(ar >> b, CArchiveException);
}

}  // namespace

// A checked downcast answers the object for its own class and null for
// another class or a null pointer.
TEST(ObjectTest, DynamicDowncastChecksTheRuntimeClass) {
  CTestNode node;
  CTestLeaf leaf;
  // Both pointers have the static type CObject*, so the answers below must come from the object's
  // runtime class and not from the pointer's type.
  CObject* asNode = &node;
  CObject* asLeaf = &leaf;
  EXPECT_EQ(DYNAMIC_DOWNCAST(CTestNode, asNode), &node);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CTestNode, asLeaf), nullptr);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CTestLeaf, static_cast<CObject*>(nullptr)), nullptr);
}
