/*
 * Carries out the poll's Altrivon operations by passing each to a routine of the frame or of its
 * channel. Every operation first goes through one helper that turns the general channel into an
 * Altrivon one and addresses it to the frame; with a channel of another kind the operation does
 * nothing and answers a fixed code. Registration hands out one static object, together with the
 * function that sends tie-line files through a modal dialog.
 */
#include "editor/comm/poll/NX_AltrivonPollOperations.h"

#include "editor/comm/poll/NX_AltrivonThreadServices.h"
#include "editor/comm/poll/NX_DevicePollFamilies.h"
#include "editor/comm/transfer/NX_DownloadGenericFile.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonInterface.h"

namespace {

class CAltrivonPollOperations : public CNX_AltrivonPollFamily {
 public:
  int CheckDetectedConfiguration(CNX_AltrivonFrame& frame, CNX_DownloadableDeviceInterface& channel,
                                 int nFrameID) override {
    // A channel of another kind answers 0, just as a frame without hardware changes does.
    CNX_AltrivonInterface* c = Channel(channel, nFrameID);
    return c && frame.CheckHardwareChanges(*c) ? 1 : 0;
  }
  // Command 1: 0 accepted, the frame's code, 6 without an answer.
  int QueryFrameState(CNX_DownloadableDeviceInterface& channel, int nFrameID) override {
    CNX_AltrivonInterface* c = Channel(channel, nFrameID);
    return c ? c->QueryFrameState() : 6;
  }
  void ClearFrameState(CNX_DownloadableDeviceInterface& channel, int nFrameID, WORD wValue) override {
    if (CNX_AltrivonInterface* c = Channel(channel, nFrameID)) c->ClearFrameState(wValue);
  }
  int UploadDetectedConfiguration(CNX_AltrivonFrame& frame, CNX_DownloadableDeviceInterface& channel,
                                  int nFrameID) override {
    CNX_AltrivonInterface* c = Channel(channel, nFrameID);
    // Here -3 tells the caller that the channel was not an Altrivon one, apart from whatever the
    // frame's routine returns.
    return c ? frame.UploadHardwareChanges(*c) : -3;
  }
  int PollFrame(CNX_AltrivonFrame& frame, CNX_DownloadableDeviceInterface& channel, int nFrameID) override {
    CNX_AltrivonInterface* c = Channel(channel, nFrameID);
    return c ? frame.Poll(*c) : -3;
  }
  int RetrieveProgrammedConfiguration(CNX_AltrivonFrame& frame, CNX_DownloadableDeviceInterface& channel,
                                      int nFrameID) override {
    CNX_AltrivonInterface* c = Channel(channel, nFrameID);
    return c ? frame.PollConfigured(*c) : -3;
  }
  int QueryCombinerSystemID(CNX_AltrivonFrame& frame, CNX_DownloadableDeviceInterface& channel,
                            int nFrameID) override {
    CNX_AltrivonInterface* c = Channel(channel, nFrameID);
    return c ? frame.ReadCombinerSystemID(*c) : 0;
  }

 private:
  // Returns null for another kind of channel. The frame ID is set on every call, so a channel used
  // for several frames in turn addresses the right one, and it stays set afterwards.
  static CNX_AltrivonInterface* Channel(CNX_DownloadableDeviceInterface& channel, int nFrameID) {
    auto* c = dynamic_cast<CNX_AltrivonInterface*>(&channel);
    if (c) c->SetFrameID(nFrameID);
    return c;
  }
};

int SendTieLineFile(int nEditorAddress, int nFrameID, LPCTSTR lpszFrameName, LPCTSTR lpszPath, CString& strFailure) {
  CNX_DownloadGenericFile dlg;
  // Without an "EditorAddress" preference the dialog's own default.
  if (nEditorAddress >= 0) dlg.SetEditorAddress(nEditorAddress);
  dlg.SetDeviceAddress(nFrameID);
  dlg.SetDeviceName(lpszFrameName);
  dlg.SetLocalFileName(lpszPath);
  dlg.SetCaption("Configuring Meshline");
  // DoModal returns once the dialog has closed, so everything must be set before it and the
  // failure text read after it, while the dialog object still exists.
  const int nResult = static_cast<int>(dlg.DoModal());
  strFailure = dlg.GetFailure();
  return nResult;
}

}  // namespace

void RegisterAltrivonPollOperations() {
  // Static because its address is handed to the registration and has to outlive this call.
  static CAltrivonPollOperations operations;
  RegisterAltrivonDeviceClasses();
  CNX_AltrivonFrame::SetFileSender(&SendTieLineFile);
  CNX_PollFamily::Register(CNX_PollFamily::kAltrivon, &operations);
  RegisterAltrivonThreadServices();
}
