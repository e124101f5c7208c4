// The host's request handlers fed with short, forged and oversized
// payloads: every request code answers a code and reads nothing it was
// not given.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/EngineCodes.h"
#include "engine/RequestCodes.h"
#include "engine/RequestPayload.h"
#include "engine/SharedSection.h"
#include "engine/server/EngineServer.h"

using namespace engine;

TEST(RequestPayloadTest, ReaderRefusesLengthsBeyondItsBytes) {
  std::vector<uint8_t> bytes;
  PayloadWriter w(&bytes);
  w.Int(7).Text("abc");
  bytes.resize(bytes.size() - 1);  // the text's last byte is missing
  PayloadReader r(bytes.data(), bytes.size());
  EXPECT_EQ(r.Int(), 7);
  EXPECT_EQ(r.Text(), "");
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.Int(), 0);  // once failed, every read fails

  // A length word claiming 4 GB.
  std::vector<uint8_t> forged(8, 0xFF);
  PayloadReader f(forged.data(), forged.size());
  EXPECT_EQ(f.Text(), "");
  EXPECT_FALSE(f.Ok());

  // A text longer than the reader allows.
  std::vector<uint8_t> longText;
  PayloadWriter(&longText).Text(std::string(30, 'x').c_str());
  PayloadReader l(longText.data(), longText.size());
  EXPECT_EQ(l.Text(21), "");
  EXPECT_FALSE(l.Ok());

  // An embedded terminator ends the text.
  std::vector<uint8_t> embedded;
  const char withNul[] = {'a', 'b', 0, 'c'};
  PayloadWriter(&embedded).Bytes(withNul, 4);
  PayloadReader e(embedded.data(), embedded.size());
  EXPECT_EQ(e.Text(), "ab");
  EXPECT_TRUE(e.Ok());
}

// A text read into a caller's field: what fits with its terminator, or an
// empty field and a failed reader.
TEST(RequestPayloadTest, TextIntoAFieldFitsOrLeavesItEmpty) {
  const char withNul[] = {'a', 'b', 0, 'c'};
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* field;  // null: the read fails
  } cases[] = {
      {"twenty characters in a field of 21", {}, "abcdefghijklmnopqrst"},
      {"twenty-one characters", {}, nullptr},
      {"an embedded terminator", {}, "ab"},
      {"the last byte missing", {}, nullptr},
  };
  PayloadWriter(&cases[0].bytes).Text("abcdefghijklmnopqrst");
  PayloadWriter(&cases[1].bytes).Text("abcdefghijklmnopqrstu");
  PayloadWriter(&cases[2].bytes).Bytes(withNul, 4);
  PayloadWriter(&cases[3].bytes).Text("abc");
  cases[3].bytes.pop_back();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char field[21];
    std::memset(field, 'z', sizeof field);
    PayloadReader r(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(r.Text(field, sizeof field), c.field != nullptr);
    EXPECT_EQ(r.Ok(), c.field != nullptr);
    EXPECT_STREQ(field, c.field ? c.field : "");
  }
}

TEST(RequestDispatchTest, EveryCodeAnswersShortAndForgedPayloads) {
  {
    // No database path: a forged save request has nowhere to write.
    SharedSection* s = Section();
    SectionLock lock(s);
    std::memset(s->databasePath, 0, sizeof s->databasePath);
    s->tokenHeld = 0;
  }
  CEngineServer server;
  server.Image().SetLogicalSourceCount(4);
  server.Image().SetLogicalDestinationCount(4);
  const std::vector<std::vector<uint8_t>> payloads = {
      {},
      {1, 2, 3},
      std::vector<uint8_t>(64, 0xFF),
      std::vector<uint8_t>(64, 0x80),
  };
  for (int code = 0; code <= kLastRequest + 1; ++code) {
    for (const auto& p : payloads) {
      SCOPED_TRACE(code);
      RequestContext ctx;
      ctx.code = code;
      ctx.window = 0x00400001;
      ctx.in = PayloadReader(p.data(), p.size());
      const int r = server.Dispatch(ctx);
      EXPECT_GE(r, -501);
      EXPECT_LE(ctx.outBytes.size(), 8u * 1024u);
    }
  }
  // Nothing changed the image.
  EXPECT_EQ(server.Image().GetSourceCount(), 4);
  EXPECT_EQ(server.Image().GetDestinationCount(), 4);
}
