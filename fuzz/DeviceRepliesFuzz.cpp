// What the device command channel reads from the router link; the first
// byte chooses the reader, the rest is the line:
//   0  the reply tokenizer: every reader chained over the line, under the
//      mask of the second byte's low bits
//   1  "I!" type replies and announcements (from the fifth character)
//   2  "MI" panel answers (the device channel's and the panel channel's
//      readers) and the panel channel's "M#" confirmations
//   3  "F:" slot replies
//   4  "T" thread replies
//   5  "J:" network, FTP login and file-operation replies, "J^", "I!V"
//   6  "J+" replies of a file send
//   7  "J-" lines of a file fetch and their data
//   8  base 64
//   9  the Stravel channel's version answer (after "I!V,<id>,10F,")
//  10  the Morvessa channel's answers ("E!", "g!R" echoes and values, the
//      discovery's "E!m" and "E!p", "J:"); the second byte gives the
//      class letter and the index and sub-index fields; the gateway
//      channel's "J:" answers
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/link/NX_XYFTP.h"
#include "editor/link/PanelInterface.h"
#include "editor/base/parser/NX_NorvexPacketParser.h"
#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "editor/model/families/morvessa/NX_MorvessaMatrix.h"
#include "editor/model/families/pindral/PindralInterface.h"
#include "editor/model/families/stravel/StravelInterface.h"

namespace {

void Tokenize(const std::string& line, int mask) {
  CNX_NorvexPacketParser parser(mask);
  (void)parser.CountTokens(line.c_str());
  (void)CNX_NorvexPacketParser::IsHexString(line.c_str());
  char token[24];
  int value = 0;
  long wide = 0;
  const char* p = line.c_str();
  for (int step = 0; p && step < 200; ++step) {
    switch (step % 6) {
      case 0: p = parser.GetToken(p, token); break;
      case 1: p = parser.GetHexToken(p, value); break;
      case 2: p = parser.GetDecimalToken(p, value); break;
      case 3: p = parser.GetDecimalTokenL(p, wide); break;
      case 4: p = parser.GetStringToken(p, token, value & 0x3F); break;
      case 5: p = parser.GetCountedString(p, token, value & 1); break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 4096) return 0;
  const std::uint8_t which = data[0];
  const std::uint8_t extra = data[1];
  const std::string line(reinterpret_cast<const char*>(data) + 2, size - 2);
  const char* text = line.c_str();
  using Channel = CNX_DownloadableDeviceInterface;
  int a = 0, b = 0;
  switch (which % 11) {
    case 0:
      Tokenize(line, extra | (extra << 5));
      break;
    case 1: {
      DeviceTypeAnnouncement announcement;
      (void)Channel::ParseTypeAnnouncement(text, announcement);
      (void)Channel::ParseTypeReply(text, extra & 0x0F, extra >> 4, a);
      break;
    }
    case 2: {
      PanelAnswer answer;
      (void)Channel::ParsePanelReply(text, answer);
      (void)CPanelInterface::ParsePanelInfo(("MI" + line).c_str(), answer);
      (void)CPanelInterface::ParseAckLine(("M#" + line).c_str(), a, b);
      break;
    }
    case 3: {
      FrameSlotRecord record;
      (void)Channel::ParseSlotReply(text, record);
      break;
    }
    case 4: {
      const char* values = nullptr;
      FrameThreadReply reply;
      if (Channel::ParseThreadReplyHeader(text, extra & 1, a, &values)) (void)Channel::ParseThreadReplyValues(values, reply);
      break;
    }
    case 5: {
      char out[20], user[64], password[64];
      (void)Channel::ParseNetworkReply(text, 0, extra, a, out, sizeof(out));
      (void)Channel::IsDottedAddress(text);
      (void)Channel::DottedToAddress(text);
      (void)Channel::ParseFtpLogin(text, user, password, sizeof(user));
      (void)Channel::ParseCaretReply(text, a, b);
      (void)Channel::ParseFileOperationReply(text, a, b);
      (void)Channel::ParseVersionReply(text, extra, extra & 0x0F, a, b);
      break;
    }
    case 6: {
      CNX_XYFTP ftp;
      ftp.SetEditorAddress(0);
      ftp.SetDeviceId(extra);
      ftp.SetHandle(0x1F);
      (void)ftp.ParseReply(text);
      break;
    }
    case 7: {
      CNX_XYFTP::FetchMessage message;
      unsigned char bytes[64];
      if (CNX_XYFTP::ParseFetchLine(text, 0, extra, message))
        (void)CNX_XYFTP::DecodeHexData(message.data, bytes, sizeof(bytes));
      (void)CNX_XYFTP::DecodeHexData(text, bytes, sizeof(bytes));
      break;
    }
    case 8: {
      char out[48];
      (void)Channel::IsBase64(text);
      Channel::Base64Decode(out, sizeof(out), text);
      break;
    }
    case 9:
      (void)CStravelInterface::ParseVersionInfo(text, a);
      break;
    case 10: {
      using Morvessa = CNX_MorvessaInterface;
      Morvessa::ParameterAnswer answer;
      const char classes[] = "xdse";
      (void)Morvessa::ParseParameterAnswer(text, classes[extra & 3], (extra & 4) != 0, (extra & 8) != 0, answer);
      CNX_MorvessaMatrix matrix;
      int c = 0;
      (void)Morvessa::ParseMatrixAnswer(text, a, b, c, matrix);
      int fields[10];
      (void)Morvessa::ParsePartitionAnswer(text, fields);
      int count = 0;
      (void)Morvessa::ParseJAnswer(text, fields, 6, count);
      (void)CPindralInterface::ParseAnswer(text, fields, 5, count);
      const char* end = nullptr;
      if (Morvessa::ContainsEcho(text, "g!R,0,10B,12,1,3000013", &end)) (void)Morvessa::ParseValueAfter(end, a);
      if (Morvessa::ContainsEcho(text, "E!x,5,1,14", &end)) (void)Morvessa::ParseValueAfter(end, a);
      break;
    }
  }
  return 0;
}
