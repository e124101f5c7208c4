// F1 in the editor's windows that have a page in the user's guide: each
// window opened as the program opens it, F1 pressed on the control that
// has the keyboard inside it, and the help shows the page (and section)
// that the guide's topics map gives for the window's topic, not the router
// window's page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/NXBitFlag.h"
#include "common/RouterImage.h"
#include "editor/app/mainwnd/NX_PrintQuillonDatabase.h"
#include "editor/app/shell/EditorPreferences.h"
#include "editor/app/startup/EditorStartup.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_2RUABAPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/ui/devicecomm/DevicePortSettingsEditSheet.h"
#include "editor/ui/devicecomm/NX_CommSettingMain.h"
#include "editor/ui/families/pindral/PindralConfigurationSheet.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "editor/ui/frames/NX_EditNonAltrivonFrames.h"
#include "editor/ui/logicaldb/LogicalGridResources.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "editor/ui/logicaldb/NX_EditLogicalDestinations.h"
#include "editor/ui/logicaldb/NX_EditLogicalGrid.h"
#include "editor/ui/logicaldb/NX_EditLogicalSources.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/widgets/NX_IconsManager.h"
#include "editor/app/shell/NX_UnknownStatusDeviceDlg.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/ui/devicecomm/AboutToDownload.h"
#include "editor/ui/devicecomm/AboutToPoll.h"
#include "editor/ui/devicecomm/NX_CommSettingsModifyIPDlg.h"
#include "editor/ui/devicecomm/SnmpTrapEditDlg.h"
#include "editor/ui/devices/NX_AddNewDevice.h"
#include "editor/ui/devices/RouterSize.h"
#include "editor/ui/devices/RouterFrameSelDlg.h"
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystem.h"
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystemView.h"
#include "editor/ui/families/stravel/ProtocolXMLViewIO.h"
#include "editor/ui/families/stravel/StravelAddMultipleMatricesDlg.h"
#include "editor/ui/families/stravel/StravelCardSel.h"
#include "editor/link/SNMPData.h"
#include "editor/ui/devicecomm/SNMPDialog.h"
#include "editor/ui/devicecomm/SnmpPermittedDlg.h"
#include "editor/widgets/NX_HowMany.h"
#include "editor/ui/framepages/NX_EditRouterDetectedCards.h"
#include "editor/ui/framepages/NX_EditRouterDetectedMatrix.h"
#include "editor/ui/framepages/NX_EditRouterFirmware.h"
#include "editor/ui/framepages/NX_EditRouterMatrixOutputLevel.h"
#include "editor/ui/logicaldb/NX_AddNewCatIdx.h"
#include "editor/ui/logicaldb/NX_EditDestinationPreferences.h"
#include "editor/ui/logicaldb/NX_EditSourcePreferences.h"
#include "editor/ui/logicaldb/NX_TooManyCategoriesWarning.h"
#include "editor/ui/mastercontrol/EditCpAddFrame.h"
#include "editor/ui/mastercontrol/EditMCPrerollDurReset.h"
#include "editor/ui/mastercontrol/NX_AddMasterControlDevice.h"
#include "editor/ui/panels/NX_GPIPanelErrors.h"
#include "editor/ui/panels/NX_PanelConfigurationErrors.h"
#include "editor/ui/paneledit/xylcd/NX_EditButtonColors.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/testing/GuideTopics.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"

namespace {

// F1 where the keyboard is in the window in front, and what the help
// shows then.
HelpState PressF1() {
  // What the window posted while it opened or took the focus is delivered before the key goes out;
  // otherwise F1 could reach a window that is about to lose the keyboard.
  uitest::Drain();
  uitest::KeyHere(VK_F1);
  // The help may open from messages that F1 queues, so these are run too before the state is read.
  uitest::Drain();
  return GetHelpState();
}

// The window the program opens modally (open runs it): the user picks
// the page of a sheet (page >= 0), puts the keyboard on a control (by
// id; 0: the first control that takes it, or where the window put it),
// presses F1; then Cancel.
// then: what the window raises after the Cancel.
HelpState F1In(const std::function<void()>& open, int page = -1, int control = 0,
               const std::function<CWnd*(CWnd& top)>& focus = {},
               const std::function<void(uitest::ModalScript&)>& then = {}) {
  // Both locals are written by the handler below while open() is still running, and are read only
  // after it returns.
  HelpState state;
  bool pressed = false;
  uitest::ModalScript script;
  // A modal call does not return until its window ends, so the focus, the key and the Cancel all
  // have to happen in this handler, registered before open() runs. It captures the arguments and
  // locals by reference, which holds because open() is called from this same function.
  script.Any([&](ModalInfo& info) {
    CWnd* in = info.wnd;
    // A page's controls are children of the page, not of the sheet, so for a sheet the lookups
    // below start from the active page. It is read after the switch and the drain, so that it is
    // the page the caller asked for. With page at -1 the sheet stays on the page it opened with.
    if (auto* sheet = dynamic_cast<CPropertySheet*>(info.wnd)) {
      if (page >= 0) sheet->SetActivePage(page);
      uitest::Drain();
      in = sheet->GetActivePage();
    }
    // The focus callback wins over the control id, and the id wins over the first tab stop. The
    // callback gets the top window, not the page, so it must find its own way down. Example: the
    // Tornel row passes page 0 and IDC_MATRIX_TYPE, so the id is looked up on page 0; the logical
    // database rows pass a callback, so their control value of 0 plays no part.
    CWnd* target = focus ? focus(*info.wnd) : control ? in->GetDlgItem(control) : in->GetNextDlgTabItem(nullptr);
    // A page without a control that takes the keyboard has it itself.
    if (!target && !control && !focus) target = in;
    // EXPECT, not ASSERT: an ASSERT would return from the handler here, before info.end, and the
    // modal window would not be ended by this handler. With a null target the test is marked
    // failed, F1 is still pressed and the window is still cancelled.
    EXPECT_NE(target, nullptr) << "no control to put the keyboard on";
    if (target) target->SetFocus();
    // The state is taken while the window is still open, before the Cancel can change what has the
    // keyboard.
    state = PressF1();
    pressed = true;
    info.end(IDCANCEL);
  });
  // Further steps are added before open() is called, since a window raised after the Cancel comes
  // up while open() is still running.
  if (then) then(script);
  open();
  // If open() returns without a modal window, the handler never ran and state is still as it was
  // constructed. This failure tells that case apart from a window that opened and showed a wrong
  // page.
  EXPECT_TRUE(pressed) << "the window did not open";
  return state;
}
// For dialogs that can be built without arguments and need no data. F1In's defaults apply: no page
// switch, and the keyboard on the first control that takes it.
template <class D>
HelpState F1InDialog() {
  D dlg;
  return F1In([&] { dlg.DoModal(); });
}
// A page in a sheet of its own, as the frame sheets hold them.
template <class P>
HelpState F1InPage() {
  // The page is declared before the sheet because the sheet is given its address; locals are
  // destroyed in reverse order, so the page outlives the sheet that refers to it.
  P page;
  CPropertySheet sheet("Edit Frame");
  sheet.AddPage(&page);
  // The sheet holds this one page, so it is the active one and no page number is passed.
  return F1In([&] { sheet.DoModal(); });
}

// The logical database sheet on a database of one level, two sources and
// two destinations, opened on a page.
HelpState F1InLogicalDatabase(int page, bool grid) {
  // The fixture comes before the scope that is built on it, so the scope ends first. Both stay in
  // place until the sheet has closed.
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  context.SetLevels({"Video"}, 0x0001);
  CRouterImage image;
  // There is room for 16 levels, but the enable flags 0x0001 set only bit 0, so level 0, "Video",
  // is the one level in use. This agrees with the mask given to the context above.
  image.SetLevelCount(16);
  image.SetLevelEnableFlags(CNXBitFlag(0x0001));
  image.SetLevelName(0, "Video");
  image.SetPhysicalSourceCount(0, 16);
  image.SetPhysicalDestinationCount(0, 16);
  image.SetLogicalSourceCount(2);
  image.SetLogicalDestinationCount(2);
  CNX_DeviceList devices;
  CNX_LogicalDatabaseErrors errors;
  // The errors object is handed the image's address, as the sheet is below, so the image is
  // declared ahead of both and outlives them.
  errors.SetRouterImage(&image);
  CNX_IconsManager icons;
  CNX_EditLogicalDatabase::IconHost iconHost;
  iconHost.pIcons = &icons;
  // The page is given twice: here as the constructor's argument, and again to F1In, which makes it
  // the active page before the focus callback runs.
  CNX_EditLogicalDatabase sheet(&image, &devices, &errors, nullptr, "/opt/editlog.prf", page, 3, iconHost);
  // The callback ignores the window it is handed and uses the sheet captured from this function.
  // Pass grid as true only with kSources or kDestinations: any page other than kSources gets the
  // destinations grid, whether or not that page is the active one.
  return F1In([&] { sheet.DoModal(); }, page, 0, [&](CWnd&) -> CWnd* {
    if (grid && page == CNX_EditLogicalDatabase::kSources) return sheet.GetSourcesPage().GetGrid();
    if (grid) return sheet.GetDestinationsPage().GetGrid();
    // F1In falls back to the page itself only when it has no callback, so a page reached here must
    // have a control that takes the keyboard; a null result fails the test.
    return sheet.GetActivePage()->GetNextDlgTabItem(nullptr);
  });
}

// The panel sheets of the router window's Edit, on a panel of the list.
struct PanelSheetHost {
  // Members are initialised before this body runs, so the context is already in scope when it is
  // filled. The lambdas installed below capture this host and hand out pointers to its own list
  // and preferences, so the host has to live for as long as a panel sheet is open.
  PanelSheetHost() {
    // The mask 0x03 sets bits 0 and 1, one for each of the two level names; a name added here
    // needs its bit as well.
    context.SetLevels({"Video", "Audio"}, 0x03);
    context.SetSourceNames({"SRC 1", "SRC 2"});
    context.SetDestinationNames({"DST 1", "DST 2"});
    // The two counts match the two source names and two destination names set just above.
    context.SetLogicalCounts(2, 2);
    InstallPanelEditorAccess({
        [] { return false; },
        [] {},
        [this] { return &devices; },
        {},
        [this] { return &preferences; },
        {},
        [] { return 3; },
    });
  }
  // The order of the members matters: scope is initialised from context, so context must be
  // declared first.
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope{context};
  CNX_DeviceList devices;
  CPreferences preferences;
};
// The page is zero-based, so the row called "sixth page" passes 5. The host is a local of this
// function, so the list and preferences behind the panel editor's accessors exist through the
// whole of Edit.
template <class Panel>
HelpState F1InPanelSheet(int model, int page) {
  PanelSheetHost host;
  auto* panel = new Panel;
  panel->SetPanelId(5);
  panel->SetPanelName("A");
  // A model of 0 keeps whatever model the panel's constructor gave it, as the 16x1 SBA and Vestra
  // ABA rows do. Otherwise the model must be set before Edit, since the pages depend on it: page 2
  // of the 12x2 panel is expected at topic 436 for model 45 but at topic 718 for model 46.
  if (model != 0) panel->SetPanelModel(model);
  host.devices.AddDevice(panel);
  return F1In([&] { panel->Edit(nullptr); }, page);
}

// A Pindral gateway's sheet (Edit, or the Add flow's) on the page the
// user picks.
using PindralPage = std::function<CPropertyPage*(CPindralConfigurationSheet&)>;
// The sheet is created inside Edit or the Add flow, so the caller cannot name a page in advance.
// It passes a function instead, which is run on the sheet once that is open.
HelpState F1InPindralSheet(bool add, const PindralPage& pick) {
  CPindralGateway gateway;
  gateway.SetDefaultConfiguration(0);
  CPropertyPage* page = nullptr;
  return F1In(
      [&] {
        // The Add sheet is reached through the router window's flows and not built here, so F1 is
        // tested in the sheet that flow opens. The same page has a topic of its own in each case:
        // the serial page is 903 under Edit and 911 under Add.
        if (add) CNX_RouterWindowFlows::Get().addPindral(nullptr, gateway, 14);
        else gateway.Edit(nullptr);
      },
      -1, 0, [&](CWnd& top) -> CWnd* {
        // The cast is to a reference, so a window of another type throws std::bad_cast here
        // instead of giving a null sheet.
        auto& sheet = dynamic_cast<CPindralConfigurationSheet&>(top);
        page = pick(sheet);
        // F1In was given page -1 and has already looked up the active page, so the switch to the
        // picked page and the drain after it have to be done here.
        sheet.SetActivePage(page);
        uitest::Drain();
        CWnd* control = page->GetNextDlgTabItem(nullptr);
        // Having a callback turns off F1In's own fallback to the page, so it is repeated here for
        // pages without a control that takes the keyboard.
        return control ? control : page;
      });
}

// The master-control frame's sheet on the page of a slot.
HelpState F1InMcFrame(int slot) {
  CNX_MasterControlFrame frame;
  frame.SetDeviceID(7);
  return F1In([&] { frame.Edit(nullptr); }, -1, 0, [&](CWnd& top) -> CWnd* {
    auto& sheet = dynamic_cast<CEditVestraMasterControl&>(top);
    CPropertyPage* page = sheet.GetSlot(slot);
    // Returning null makes F1In report that there is no control to put the keyboard on, so a slot
    // without a page fails the test instead of being dereferenced.
    if (!page) return nullptr;
    // A slot is not a page index. The sheet is asked for the page in the slot and then for that
    // page's index, which is what SetActivePage takes here.
    sheet.SetActivePage(sheet.GetPageIndex(page));
    uitest::Drain();
    CWnd* control = page->GetNextDlgTabItem(nullptr);
    return control ? control : page;
  });
}

// A Stravel frame's "Communication Settings" on a page.
HelpState F1InPortSettings(int page) {
  CStravelRouter frame;
  frame.SetFrameID(6);
  // The sheet works on this separate list, filled from the frame's ports, and not on the list that
  // the frame itself returns. Frame and list are both declared before the sheet, which is given
  // their addresses.
  CDevicePortSettingsList ports;
  ports.Assign(*frame.GetNetworkPorts());
  CDevicePortSettingsEditSheet sheet(&frame, 1, &ports);
  return F1In([&] { sheet.DoModal(); }, page);
}

// The window text is used only in messages, and the topic is the key looked up in the guide's map.
// The function opens the window, so building a row creates no window; that matters because the
// rows are made before the fixture's SetUp has prepared the UI.
struct HelpRow {
  const char* window;
  UINT topic;
  std::function<HelpState()> pressF1;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of HelpRow.
// The first row prints as "717 Logical database: Sources grid"; without it the parameter would be
// shown as raw bytes.
void PrintTo(const HelpRow& r, std::ostream* os) { *os << r.topic << " " << r.window; }

// The table is a local static, built on the first call, so it does not depend on the order in
// which globals are initialised. A topic may appear in more than one row: 783 is expected both for
// page 2 of the Vestra ABA panel and for the master-control frame's Primary Input.
const std::vector<HelpRow>& HelpRows() {
  static const std::vector<HelpRow> rows = {
      {"Logical database: Sources grid", 717, [] { return F1InLogicalDatabase(CNX_EditLogicalDatabase::kSources, true); }},
      {"Logical database: Status Names", 733, [] { return F1InLogicalDatabase(CNX_EditLogicalDatabase::kStatusNames, false); }},
      {"Logical database: Destinations grid", 714, [] { return F1InLogicalDatabase(CNX_EditLogicalDatabase::kDestinations, true); }},
      {"Logical database: Categories", 786, [] { return F1InLogicalDatabase(CNX_EditLogicalDatabase::kCategories, false); }},
      {"Logical database: Indexes", 712, [] { return F1InLogicalDatabase(CNX_EditLogicalDatabase::kIndexes, false); }},
      {"Logical database: Meshline", 726, [] { return F1InLogicalDatabase(CNX_EditLogicalDatabase::kTieLines, false); }},
      {"Logical database: Icons", 851, [] { return F1InLogicalDatabase(CNX_EditLogicalDatabase::kIcons, false); }},
      {"Print Database: the print order", 731, [] {
         // An empty image and an empty device list are enough here, because F1 is pressed in the
         // print order question and the dialog is then cancelled. The extra step answers the
         // dialog with the print window's IDD that comes up after that Cancel.
         CRouterImage image;
         CNX_DeviceList devices;
         CNX_PrintQuillonDatabase dlg(nullptr, &image, &devices);
         // Cancelled, the order question leaves the print's window to end by itself.
         return F1In([&] { dlg.DoModal(); }, -1, 0, {},
                     [](uitest::ModalScript& s) { s.Dialog(CNX_PrintQuillonDatabase::IDD, [](CDialog&) {}); });
       }},
      {"Communications Settings", 709, [] {
         CNX_CommSettingMain dlg;
         return F1In([&] { dlg.DoModal(); });
       }},
      {"Modify Host (communication settings)", 822, [] {
         CNX_CommSettingsModifyIPDlg dlg(1001, {10, 0, 0, 1});
         return F1In([&] { dlg.DoModal(); });
       }},
      {"Edit Frame (Tornel)", 708, [] {
         // The factory returns a raw pointer that this row owns, so the unique_ptr frees the frame
         // once its Edit has returned.
         std::unique_ptr<CNX_DownloadableDevice> frame(CNX_DownloadableDevice::CreateDevice(0x2A));
         frame->SetDeviceID(5);
         // This row names its control instead of taking the first tab stop; the id is looked up on
         // page 0, which F1In makes active first.
         return F1In([&] { frame->Edit(nullptr); }, 0, CNX_EditNonAltrivonFrames::IDC_MATRIX_TYPE);
       }},
      {"12x2 panel sheet (model 45): first page", 757, [] { return F1InPanelSheet<CNX_HD12x2Panel>(45, 0); }},
      {"12x2 panel sheet (model 45): second page", 740, [] { return F1InPanelSheet<CNX_HD12x2Panel>(45, 1); }},
      {"12x2 panel sheet (model 45): key page", 436, [] { return F1InPanelSheet<CNX_HD12x2Panel>(45, 2); }},
      {"12x2 panel sheet (model 45): sixth page", 759, [] { return F1InPanelSheet<CNX_HD12x2Panel>(45, 5); }},
      {"12x2 panel sheet (model 45): last page", 754, [] { return F1InPanelSheet<CNX_HD12x2Panel>(45, 6); }},
      {"12x2 panel sheet (model 46): third page", 718, [] { return F1InPanelSheet<CNX_HD12x2Panel>(46, 2); }},
      {"16x1 SBA panel sheet: second page", 796, [] { return F1InPanelSheet<CNX_16x1SBA>(0, 1); }},
      {"16x1 SBA panel sheet: last page", 755, [] { return F1InPanelSheet<CNX_16x1SBA>(0, 5); }},
      {"ABA panel sheet: Auxiliary Keys", 756, [] { return F1InPanelSheet<CNX_ABAPanel>(35, 0); }},
      {"ABA panel sheet: Windows + Paging", 763, [] { return F1InPanelSheet<CNX_ABAPanel>(35, 1); }},
      {"ABA panel sheet: Assignments", 771, [] { return F1InPanelSheet<CNX_ABAPanel>(35, 2); }},
      {"ABA panel sheet: Name, ID, Style", 752, [] { return F1InPanelSheet<CNX_ABAPanel>(35, 3); }},
      {"2RU ABA panel sheet: page 1", 761, [] { return F1InPanelSheet<CNX_2RUABAPanel>(37, 0); }},
      {"2RU ABA panel sheet: page 2", 764, [] { return F1InPanelSheet<CNX_2RUABAPanel>(37, 1); }},
      {"2RU ABA panel sheet: page 3", 760, [] { return F1InPanelSheet<CNX_2RUABAPanel>(37, 2); }},
      {"2RU ABA panel sheet: page 4", 753, [] { return F1InPanelSheet<CNX_2RUABAPanel>(37, 3); }},
      {"Vestra ABA panel sheet: page 2", 783, [] { return F1InPanelSheet<CNX_VestraABAPanel>(0, 1); }},
      {"Vestra ABA panel sheet: page 4", 780, [] { return F1InPanelSheet<CNX_VestraABAPanel>(0, 3); }},
      {"Edit Pindral II: serial ports", 903, [] { return F1InPindralSheet(false, [](auto& s) { return &s.GetSerialPage(); }); }},
      {"Edit Pindral II: Ethernet controllers", 904, [] { return F1InPindralSheet(false, [](auto& s) { return &s.GetEthernetPage(); }); }},
      {"Edit Pindral II: coax ports", 108, [] { return F1InPindralSheet(false, [](auto& s) { return s.GetCoaxPage(); }); }},
      {"Edit Pindral II: detected card", 914, [] { return F1InPindralSheet(false, [](auto& s) { return s.GetDetectedPage(); }); }},
      {"Edit Pindral II: control card", 913, [] { return F1InPindralSheet(false, [](auto& s) { return s.GetControlCardPage(); }); }},
      {"Edit Pindral II: Name Sync", 121, [] { return F1InPindralSheet(false, [](auto& s) { return &s.GetMiscPage(); }); }},
      {"Add Pindral: serial ports", 911, [] { return F1InPindralSheet(true, [](auto& s) { return &s.GetSerialPage(); }); }},
      {"Add Pindral: Ethernet controllers", 909, [] { return F1InPindralSheet(true, [](auto& s) { return &s.GetEthernetPage(); }); }},
      {"Add Pindral: detected card", 912, [] { return F1InPindralSheet(true, [](auto& s) { return s.GetDetectedPage(); }); }},
      {"Master Control Frame: Primary Input", 783, [] { return F1InMcFrame(CEditVestraMasterControl::kPrimaryInputSlot); }},
      {"Master Control Frame: Network", 781, [] { return F1InMcFrame(CEditVestraMasterControl::kNetworkSlot); }},
      {"Master Control Frame: Keyer", 778, [] { return F1InMcFrame(CEditVestraMasterControl::kKeyerSlot); }},
      {"Master Control Frame: Audio Over", 773, [] { return F1InMcFrame(CEditVestraMasterControl::kAudioOverSlot); }},
      {"Master Control Frame: Audio I/O", 772, [] { return F1InMcFrame(CEditVestraMasterControl::kAudioIOSlot); }},
      {"Master Control Frame: Transition", 785, [] { return F1InMcFrame(CEditVestraMasterControl::kTransitionSlot); }},
      {"Master Control Frame: Breakaway", 774, [] { return F1InMcFrame(CEditVestraMasterControl::kBreakawaySlot); }},
      {"Master Control Frame: Preroll", 784, [] { return F1InMcFrame(CEditVestraMasterControl::kPrerollSlot); }},
      {"Master Control Frame: GPI", 776, [] { return F1InMcFrame(CEditVestraMasterControl::kGpiSlot); }},
      {"Master Control Frame: GPO", 777, [] { return F1InMcFrame(CEditVestraMasterControl::kGpoSlot); }},
      {"Master Control Frame: Misc", 779, [] { return F1InMcFrame(CEditVestraMasterControl::kMiscSlot); }},
      {"Master Control Frame: Embedded audio", 710, [] { return F1InMcFrame(CEditVestraMasterControl::kEmbeddedSlot); }},
      {"Master Control Frame: Time", 798, [] { return F1InMcFrame(CEditVestraMasterControl::kTimeSlot); }},
      {"Master Control Frame: Effects", 799, [] { return F1InMcFrame(CEditVestraMasterControl::kEffectsSlot); }},
      {"Add Stravel frame: frame size", 940, [] {
         // The frame's size and starting slot are set before the sheet is built on it.
         CStravelRouter frame;
         frame.SetFrameSize(7);
         frame.SetTdmStartingSlot(16);
         CStravelEditSheet sheet(CStravelEditSheet::kAddCaption, CStravelEditSheet::kAddWizard, &frame);
         // Wizard mode has to be chosen before DoModal creates the sheet. No page number is
         // passed, so F1 is pressed on the page the wizard opens with.
         sheet.SetWizardMode();
         return F1In([&] { sheet.DoModal(); });
       }},
      {"Stravel Communication Settings: FTP", 46, [] { return F1InPortSettings(0); }},
      {"Stravel Communication Settings: ENET 1", 50, [] { return F1InPortSettings(1); }},
      {"Stravel Communication Settings: ENET 2", 52, [] { return F1InPortSettings(2); }},
      {"Edit Trap Destination", 933, [] { return F1InDialog<CSnmpTrapEditDlg>(); }},
      {"Add Frame (master-control panel)", 593, [] { return F1InDialog<CEditCpAddFrame>(); }},
      {"Add Master Control Device", 83, [] { return F1InDialog<CNX_AddMasterControlDevice>(); }},
      {"Preroll duration reset", 547, [] { return F1InDialog<CEditMCPrerollDurReset>(); }},
      {"GPI panel errors", 750, [] { return F1InDialog<CNX_GPIPanelErrors>(); }},
      {"Panel configuration errors", 762, [] { return F1InDialog<CNX_PanelConfigurationErrors>(); }},
      {"Destination grid preferences", 175, [] { return F1InDialog<CNX_EditDestinationPreferences>(); }},
      {"Source grid preferences", 721, [] { return F1InDialog<CNX_EditSourcePreferences>(); }},
      {"Too many categories", 227, [] { return F1InDialog<CNX_TooManyCategoriesWarning>(); }},
      {"Add category or index", 786, [] { return F1InDialog<CNX_AddNewCatIdx>(); }},
      {"Add New Device", 705, [] { return F1InDialog<CNX_AddNewDevice>(); }},
      {"Router size", 716, [] { return F1InDialog<CRouterSize>(); }},
      {"About to Poll", 701, [] { return F1InDialog<CAboutToPoll>(); }},
      {"Button colours", 812, [] { return F1InDialog<CNX_EditButtonColors>(); }},
      {"Editor preferences", 813, [] { return F1InDialog<CEditorPreferences>(); }},
      {"SNMP", 923, [] {
         // The dialog takes the address of the data, so the data is declared first and outlives
         // it.
         CSNMPData data;
         CSNMPDialog dlg(&data);
         return F1In([&] { dlg.DoModal(); });
       }},
      {"SNMP permitted managers", 932, [] {
         CSNMPData data;
         CSnmpPermittedDlg dlg(&data);
         return F1In([&] { dlg.DoModal(); });
       }},
      {"How many", 148, [] { return F1InDialog<CNX_HowMany>(); }},
      {"Router frame choice", 703, [] { return F1InDialog<CRouterFrameSelDlg>(); }},
      {"Stravel card choice", 973, [] { return F1InDialog<CStravelCardSel>(); }},
      {"Stravel: add matrices", 943, [] { return F1InDialog<CStravelAddMultipleMatricesDlg>(); }},
      {"Stravel protocol: inputs and outputs", 94, [] { return F1InDialog<CProtocolXMLViewIO>(); }},
      {"Unknown status device", 813, [] { return F1InDialog<CNX_UnknownStatusDeviceDlg>(); }},
      {"About to Download", 701, [] { return F1InDialog<CAboutToDownload>(); }},
      {"Combiner system page", 732, [] { return F1InPage<CNX_EditCombinerSystem>(); }},
      {"Combiner system view", 74, [] { return F1InDialog<CNX_EditCombinerSystemView>(); }},
      {"Edit Frame: firmware page", 734, [] { return F1InPage<CNX_EditRouterFirmware>(); }},
      {"Edit Frame: detected cards page", 735, [] { return F1InPage<CNX_EditRouterDetectedCards>(); }},
      {"Edit Frame: detected matrix page", 736, [] { return F1InPage<CNX_EditRouterDetectedMatrix>(); }},
      {"Edit Frame: matrix output level page", 597, [] { return F1InPage<CNX_EditRouterMatrixOutputLevel>(); }},
  };
  return rows;
}

// GoogleTest builds a new fixture for each row, so every test has its own application object and
// its own temporary resources folder. The resource table and the help window are shared by the
// whole process, which is why TearDown has to put them back.
class HelpTopics : public ::testing::TestWithParam<HelpRow> {
 protected:
  void SetUp() override {
    // The UI comes first, then the program's resources and windows; the rows' functions run only
    // after all of this, from the test body.
    uitest::InitUi();
    RegisterSadiraResources();
    // The windows and sheets the router window opens, as the program
    // installs them.
    InstallEditorStartup();
    logicalgrid::AddResources(CResourceTable::Get());
    // The guide beside the program, as the build puts it.
    m_resources = testenv::MakeTempDir("resources");
    // The help reads the guide through this link, while the test reads topics.map straight from
    // the source folder, so both see the same files. ASSERT ends SetUp on a failed link, and
    // GoogleTest then skips the test body.
    ASSERT_EQ(symlink(GUIDE_SOURCE_DIR, (m_resources + "/guide").c_str()), 0);
    // The old folder must be read before it is replaced on the next line, since TearDown restores
    // it from here.
    m_before = CResourceTable::Get().GetFolder();
    CResourceTable::Get().SetFolder(m_resources.c_str());
    m_app.m_pszHelpFilePath = "sadira.chm";
  }
  void TearDown() override {
    // Help left open would carry over into the next row, where a page shown by an earlier F1 could
    // be taken for the answer to the new one.
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    CResourceTable::Get().SetFolder(m_before);
  }
  CSadiraApp m_app;
  std::string m_resources;
  CString m_before;
};

// F1 in the window opens the guide's page of its topic, where the map
// puts it.
TEST_P(HelpTopics, F1OpensTheWindowsGuidePage) {
  const HelpRow& row = GetParam();
  const auto topics = uitest::GuideTopics(std::string(GUIDE_SOURCE_DIR) + "/topics.map", "sadira");
  // The topic is checked before any window is opened. A missing map line therefore stops the test
  // with a message of its own, and the lookup by ExpectGuidePlace starts from a topic known to be
  // in the map.
  ASSERT_EQ(topics.count(row.topic), 1u) << "the map has no line for topic " << row.topic;
  // The row's function runs here, as an argument: it opens the window, presses F1 and cancels, so
  // the window has closed by the time the recorded state is compared. The expected folder is the
  // linked guide under m_resources, not the source folder the map was read from.
  uitest::ExpectGuidePlace(row.pressF1(), row.topic, topics, m_resources + "/guide", row.window);
}

INSTANTIATE_TEST_SUITE_P(Editor, HelpTopics, ::testing::ValuesIn(HelpRows()),
                         [](const ::testing::TestParamInfo<HelpRow>& info) {
                           // Test names may hold only letters, digits and underscores, which rules
                           // out the window texts, and they must be unique, which rules out the
                           // topic alone. The row's index tells repeated topics apart: topic 783
                           // gives Topic783_27 and Topic783_38. Inserting a row shifts the index
                           // in the names of all the rows after it.
                           return "Topic" + std::to_string(info.param.topic) + "_" + std::to_string(info.index);
                         });

}  // namespace
