// Arrays, lists and maps: editing operations, positions, typed wrappers and
// the stored forms of their Serialize.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Collections.h"
#include "platform/core/File.h"
#include "platform/core/Map.h"
#include "platform/core/tests/TestObjects.h"

namespace {

std::vector<int> Items(const CArray<int, int>& a) { return std::vector<int>(a.begin(), a.end()); }

template <class L>
std::vector<std::string> Items(const L& l) {
  std::vector<std::string> v;
  for (POSITION pos = l.GetHeadPosition(); pos;) v.push_back(CString(l.GetNext(pos)).str());
  return v;
}

// ------------------------------------------------------------------ arrays

TEST(CollectionsArrayTest, EditingOperations) {
  struct Case {
    const char* what;
    std::function<void(CArray<int, int>&)> op;
    std::vector<int> expected;
  } cases[] = {
      {"Add", [](auto& a) { a.Add(9); }, {1, 2, 3, 9}},
      {"InsertAt middle x2", [](auto& a) { a.InsertAt(1, 7, 2); }, {1, 7, 7, 2, 3}},
      {"InsertAt past end grows", [](auto& a) { a.InsertAt(5, 4); }, {1, 2, 3, 0, 0, 4}},
      {"RemoveAt range", [](auto& a) { a.RemoveAt(0, 2); }, {3}},
      {"SetSize shrinks", [](auto& a) { a.SetSize(1); }, {1}},
      {"SetSize grows with zeros", [](auto& a) { a.SetSize(5); }, {1, 2, 3, 0, 0}},
      {"SetAtGrow", [](auto& a) { a.SetAtGrow(4, 5); }, {1, 2, 3, 0, 5}},
      {"SetAtGrow own element", [](auto& a) { a.SetAtGrow(40, a[0]); }, [] {
         std::vector<int> v(41, 0);
         v[0] = 1, v[1] = 2, v[2] = 3, v[40] = 1;
         return v;
       }()},
      {"Append self", [](auto& a) { a.Append(a); }, {1, 2, 3, 1, 2, 3}},
      {"InsertAt array", [](auto& a) {
         CArray<int, int> b;
         b.Add(8);
         b.Add(9);
         a.InsertAt(1, &b);
       }, {1, 8, 9, 2, 3}},
      {"RemoveAll", [](auto& a) { a.RemoveAll(); }, {}},
  };
  for (const auto& c : cases) {
    CArray<int, int> a;
    a.Add(1);
    a.Add(2);
    a.Add(3);
    c.op(a);
    EXPECT_EQ(Items(a), c.expected) << c.what;
    EXPECT_EQ(a.GetUpperBound(), static_cast<INT_PTR>(c.expected.size()) - 1) << c.what;
  }
}

TEST(CollectionsArrayTest, OutOfRangeIndexesThrowInvalidArg) {
  CStringArray a;
  a.Add("x");
  const std::function<void()> ops[] = {
      [&] { a.GetAt(1); },        [&] { a[-1]; },          [&] { a.SetAt(5, "y"); },
      [&] { a.ElementAt(1); },    [&] { a.RemoveAt(0, 2); }, [&] { a.RemoveAt(-1); },
      [&] { a.SetSize(-1); },     [&] { a.InsertAt(-1, "z"); },
  };
  for (const auto& op : ops) EXPECT_THROW(op(), CInvalidArgException);
  EXPECT_EQ(a.GetSize(), 1);
}

TEST(CollectionsArrayTest, TypedPointerArrayHandsOutTheElementType) {
  CTypedPtrArray<CObArray, CTestNode*> a;
  CTestNode n1("one", 1), n2("two", 2);
  a.Add(&n1);
  a.Add(&n2);
  EXPECT_EQ(a[1]->m_nValue, 2);
  a[0] = &n2;
  EXPECT_EQ(a.GetAt(0), &n2);
  int sum = 0;
  for (CTestNode* p : a) sum += p->m_nValue;
  EXPECT_EQ(sum, 4);
}

// ------------------------------------------------------------------ lists

TEST(CollectionsListTest, PositionsWalkInsertAndRemove) {
  CStringList l;
  l.AddTail("b");
  l.AddHead("a");
  POSITION pc = l.AddTail("c");
  l.InsertBefore(pc, "b2");
  l.InsertAfter(pc, "d");
  EXPECT_EQ(Items(l), (std::vector<std::string>{"a", "b", "b2", "c", "d"}));

  EXPECT_EQ(l.Find("c"), pc);
  EXPECT_EQ(l.Find("c", pc), nullptr);
  EXPECT_EQ(l.Find("zz"), nullptr);
  EXPECT_STREQ(l.GetAt(l.FindIndex(2)), "b2");
  EXPECT_EQ(l.FindIndex(5), nullptr);
  EXPECT_EQ(l.FindIndex(-1), nullptr);

  // Backwards walk.
  std::vector<std::string> back;
  for (POSITION pos = l.GetTailPosition(); pos;) back.push_back(l.GetPrev(pos).str());
  EXPECT_EQ(back, (std::vector<std::string>{"d", "c", "b2", "b", "a"}));

  // Removing the element just returned by GetNext keeps the walk valid.
  for (POSITION pos = l.GetHeadPosition(); pos;) {
    POSITION cur = pos;
    if (l.GetNext(pos).GetLength() == 2) l.RemoveAt(cur);
  }
  EXPECT_STREQ(l.RemoveHead(), "a");
  EXPECT_STREQ(l.RemoveTail(), "d");
  EXPECT_EQ(Items(l), (std::vector<std::string>{"b", "c"}));
  l.AddTail(&l);
  EXPECT_EQ(Items(l), (std::vector<std::string>{"b", "c", "b", "c"}));
  l.RemoveAll();
  EXPECT_TRUE(l.IsEmpty());
  EXPECT_THROW(l.GetHead(), CInvalidArgException);
  EXPECT_THROW(l.RemoveTail(), CInvalidArgException);
  POSITION none = nullptr;
  EXPECT_THROW(l.GetNext(none), CInvalidArgException);
}

TEST(CollectionsListTest, TypedPointerList) {
  CTypedPtrList<CObList, CTestNode*> l;
  CTestNode a("a", 1), b("b", 2);
  l.AddTail(&a);
  l.AddHead(&b);
  EXPECT_EQ(l.GetHead(), &b);
  POSITION pos = l.GetHeadPosition();
  l.GetNext(pos)->m_nValue = 20;
  EXPECT_EQ(b.m_nValue, 20);
  EXPECT_EQ(l.GetNext(pos), &a);
  EXPECT_EQ(l.RemoveTail(), &a);
}

// ------------------------------------------------------------------ maps

TEST(CollectionsMapTest, LookupSetRemoveAndIterateEveryEntryOnce) {
  CMapStringToString m;
  std::map<std::string, std::string> model;
  for (int i = 0; i < 500; ++i) {
    CString k, v;
    k.Format("key%d", i);
    v.Format("value%d", i * 7);
    m.SetAt(k, v);
    model[k.str()] = v.str();
  }
  m["key3"] = "changed";
  model["key3"] = "changed";
  EXPECT_TRUE(m.RemoveKey("key4"));
  EXPECT_FALSE(m.RemoveKey("key4"));
  model.erase("key4");
  EXPECT_EQ(m.GetCount(), 499);

  CString v;
  EXPECT_TRUE(m.Lookup("key3", v));
  EXPECT_STREQ(v, "changed");
  EXPECT_FALSE(m.Lookup("KEY3", v));

  std::map<std::string, std::string> seen;
  for (POSITION pos = m.GetStartPosition(); pos;) {
    CString key, value;
    m.GetNextAssoc(pos, key, value);
    EXPECT_TRUE(seen.emplace(key.str(), value.str()).second) << "visited twice: " << key.str();
  }
  EXPECT_EQ(seen, model);

  // Removing the entry just returned keeps the walk going.
  int visited = 0;
  for (POSITION pos = m.GetStartPosition(); pos; ++visited) {
    CString key, value;
    m.GetNextAssoc(pos, key, value);
    m.RemoveKey(key);
  }
  EXPECT_EQ(visited, 499);
  EXPECT_TRUE(m.IsEmpty());
  EXPECT_EQ(m.GetStartPosition(), nullptr);
}

TEST(CollectionsMapTest, TypedPointerMapAndPointerKeys) {
  CTypedPtrMap<CMapStringToOb, CString, CTestNode*> byName;
  CTestNode a("a", 1);
  byName.SetAt("a", &a);
  CTestNode* p = nullptr;
  EXPECT_TRUE(byName.Lookup("a", p));
  EXPECT_EQ(p, &a);
  byName["b"] = &a;
  POSITION pos = byName.GetStartPosition();
  int n = 0;
  while (pos) {
    CString key;
    CTestNode* value = nullptr;
    byName.GetNextAssoc(pos, key, value);
    EXPECT_EQ(value, &a);
    ++n;
  }
  EXPECT_EQ(n, 2);

  CTypedPtrMap<CMapPtrToPtr, CTestNode*, CString*> byNode;
  CString label("label");
  byNode.SetAt(&a, &label);
  CString* got = nullptr;
  EXPECT_TRUE(byNode.Lookup(&a, got));
  EXPECT_EQ(got, &label);
  CMapWordToPtr words;
  words[7] = &label;
  void* raw = nullptr;
  EXPECT_TRUE(words.Lookup(7, raw));
  EXPECT_FALSE(words.Lookup(8, raw));
}

// ------------------------------------------------------------------ stored forms

TEST(CollectionsSerializeTest, StoredFormsMatchTheClassLibrary) {
  struct Case {
    const char* what;
    std::function<void(CArchive&)> store;
    const char* bytes;
  } cases[] = {
      {"CDWordArray", [](CArchive& ar) {
         CDWordArray a;
         a.Add(1);
         a.Add(0xA0B0C0D0);
         a.Serialize(ar);
       }, "02 00 01 00 00 00 D0 C0 B0 A0"},
      {"CWordArray", [](CArchive& ar) {
         CWordArray a;
         a.Add(0x1234);
         a.Serialize(ar);
       }, "01 00 34 12"},
      {"CByteArray", [](CArchive& ar) {
         CByteArray a;
         a.Add(9);
         a.Add(8);
         a.Serialize(ar);
       }, "02 00 09 08"},
      {"CStringArray", [](CArchive& ar) {
         CStringArray a;
         a.Add("ab");
         a.Add("");
         a.Serialize(ar);
       }, "02 00 02 61 62 00"},
      {"CStringList", [](CArchive& ar) {
         CStringList l;
         l.AddTail("x");
         l.Serialize(ar);
       }, "01 00 01 78"},
      {"CMapStringToString", [](CArchive& ar) {
         CMapStringToString m;
         m["k"] = "v";
         m.Serialize(ar);
       }, "01 00 01 6B 01 76"},
      {"CObList of one object twice", [](CArchive& ar) {
         CTestLeaf leaf;
         leaf.m_wData = 5;
         CObList l;
         l.AddTail(&leaf);
         l.AddTail(&leaf);
         l.Serialize(ar);
       }, "02 00 FF FF 01 00 09 00 43 54 65 73 74 4C 65 61 66 05 00 02 00"},
      {"CMapWordToOb", [](CArchive& ar) {
         CTestLeaf leaf;
         CMapWordToOb m;
         m[0x0102] = &leaf;
         m.Serialize(ar);
       }, "01 00 02 01 FF FF 01 00 09 00 43 54 65 73 74 4C 65 61 66 00 00"},
      {"empty CObArray", [](CArchive& ar) {
         CObArray a;
         a.Serialize(ar);
       }, "00 00"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(StoreBytes(c.store)), Hex(FromHex(c.bytes))) << c.what;
}

TEST(CollectionsSerializeTest, WordToObjectMapOfFortyThousandEntriesRoundTrips) {
  // More than 0x7FFF objects, so the later back-references use the escape;
  // every tenth key shares the value of the key before it.
  const int kEntries = 40000;
  std::vector<std::unique_ptr<CTestNode>> owned;
  CMapWordToOb m;
  for (int i = 0; i < kEntries; ++i) {
    if (i % 10 == 9) {
      CObject* prev = nullptr;
      ASSERT_TRUE(m.Lookup(static_cast<WORD>(i - 1), prev));
      m[static_cast<WORD>(i)] = prev;
      continue;
    }
    CString name;
    name.Format("node%05d", i);
    owned.push_back(std::make_unique<CTestNode>(name, i));
    m[static_cast<WORD>(i)] = owned.back().get();
  }
  const Bytes bytes = StoreBytes([&](CArchive& ar) { m.Serialize(ar); });
  EXPECT_EQ(Hex(Bytes(bytes.begin(), bytes.begin() + 2)), "40 9C");

  CMapWordToOb back;
  LoadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
  ASSERT_EQ(back.GetCount(), kEntries);
  std::set<CObject*> distinct;
  for (int i = 0; i < kEntries; ++i) {
    CObject* p = nullptr;
    ASSERT_TRUE(back.Lookup(static_cast<WORD>(i), p)) << i;
    auto* node = dynamic_cast<CTestNode*>(p);
    ASSERT_NE(node, nullptr);
    const int expect = i % 10 == 9 ? i - 1 : i;
    ASSERT_EQ(node->m_nValue, expect);
    if (i % 10 == 9) {
      CObject* prev = nullptr;
      back.Lookup(static_cast<WORD>(i - 1), prev);
      ASSERT_EQ(prev, p) << "shared value loaded twice at " << i;
    }
    distinct.insert(p);
  }
  EXPECT_EQ(distinct.size(), owned.size());
  for (CObject* p : distinct) delete p;
}

// A record type with its own archive operators, stored through them.
struct Pair {
  WORD a = 0;
  CString b;
};
CArchive& operator<<(CArchive& ar, const Pair& p) { return ar << p.a << p.b; }
CArchive& operator>>(CArchive& ar, Pair& p) { return ar >> p.a >> p.b; }

TEST(CollectionsSerializeTest, TemplatesStorePlainStructsBytewiseAndOthersByOperators) {
  CArray<POINT, const POINT&> points;
  points.Add(POINT{1, -1});
  CList<Pair> pairs;
  pairs.AddTail(Pair{3, "x"});
  CMap<WORD, WORD, CString, LPCTSTR> names;
  names[4] = "four";
  const Bytes bytes = StoreBytes([&](CArchive& ar) {
    points.Serialize(ar);
    pairs.Serialize(ar);
    names.Serialize(ar);
  });
  EXPECT_EQ(Hex(bytes), Hex(FromHex("01 00 01 00 00 00 FF FF FF FF"
                                    "01 00 03 00 01 78"
                                    "01 00 04 00 04 66 6F 75 72")));
  CArray<POINT, const POINT&> p2;
  CList<Pair> l2;
  CMap<WORD, WORD, CString, LPCTSTR> n2;
  LoadBytes(bytes, [&](CArchive& ar) {
    p2.Serialize(ar);
    l2.Serialize(ar);
    n2.Serialize(ar);
  });
  ASSERT_EQ(p2.GetSize(), 1);
  EXPECT_EQ(p2[0].y, -1);
  EXPECT_STREQ(l2.GetHead().b, "x");
  EXPECT_STREQ(n2[4], "four");
}

TEST(CollectionsSerializeTest, PointerCollectionsRefuseToStore) {
  CPtrArray a;
  int x = 0;
  a.Add(&x);
  CMemFile f;
  CArchive ar(&f, CArchive::store);
  EXPECT_THROW(a.Serialize(ar), CNotSupportedException);
  ar.Abort();
}

}  // namespace
