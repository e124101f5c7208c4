// The parametric rule editor opened on a large system: 200 Morvessa frames
// with switch matrices and a definitions document of 500 parameters. The
// time is the editor's whole opening (frame list, levels, the document
// read, every list filled for the first parameter) until its window shows;
// the goal is under 200 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devicelist/testing/DeviceListFixtures.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/ui/alarms/EditBlinkingParametricInformation.h"
#include "editor/ui/alarms/EditControllingParametricInformation.h"
#include "platform/ui/ModalHook.h"

namespace {

// Frame IDs run from 0 to kFrames - 1, and OpenEditor selects frame 150, so the count has to stay
// above 150 for that frame to exist.
constexpr int kFrames = 200;
constexpr int kParameters = 500;

// 500 parameters of every letter, value type and access, each with
// operators, enumeration or bounds, and indices.
std::string Definitions() {
  std::string xml =
      "<ParametricInformation><NumericalOperators>"
      "<NumOperator Name=\"Equal To\" Value=\"0\" Type=\"Read\"/>"
      "<NumOperator Name=\"Blink When Equal\" Value=\"4\" Type=\"Blink\"/>"
      "<NumOperator Name=\"Set To\" Value=\"6\" Type=\"Write\"/></NumericalOperators>"
      "<LogicalOperators><LogOperator Name=\"AND\" Value=\"1\"/><LogOperator Name=\"OR\" Value=\"2\"/>"
      "</LogicalOperators><Parameters>";
  // The letter repeats every 4 parameters, the access every 3 and the kind of values every 2, so
  // the full mix comes round every 12. With i = 5 the parameter has ID 6, command 105, letter d,
  // access WriteOnly and a duration. Even i gives only s and e, so those two carry the
  // enumerations, and d and x the durations.
  const char* letters = "sdex";
  const char* accesses[] = {"ReadOnly", "ReadWrite", "WriteOnly"};
  for (int i = 0; i < kParameters; ++i) {
    const std::string id = std::to_string(i + 1);
    xml += "<Parameter Name=\"Parameter " + id + "\" ID=\"" + id + "\" Command=\"" + std::to_string(100 + i) +
           "\" ValidArgument=\"" + std::string(1, letters[i % 4]) + "\" Type=\"" + accesses[i % 3] + "\">";
    if (i % 2 == 0) {
      xml += "<ValidValues Type=\"Enumeration\">";
      for (int e = 0; e < 8; ++e)
        xml += "<Enum Name=\"Value " + std::to_string(e) + "\" Value=\"" + std::to_string(e) + "\"/>";
      xml += "</ValidValues>";
    } else {
      xml += "<ValidValues Type=\"Duration\"/><Duration Low=\"0\" High=\"100\" Units=\"frames\"/>";
    }
    // These values name the three numerical operators declared at the top of the document (0, 4
    // and 6), one for reading, one for blinking and one for writing. Change both places together.
    xml += "<ValidOperators><ValidOperator Value=\"0\"/><ValidOperator Value=\"4\"/><ValidOperator Value=\"6\"/>"
           "</ValidOperators><Indices>";
    for (int k = 0; k < 4; ++k)
      xml += "<Index Name=\"Channel " + std::to_string(k + 1) + "\" Value=\"" + std::to_string(k) + "\"/>";
    xml += "</Indices></Parameter>";
  }
  return xml + "</Parameters></ParametricInformation>";
}

struct LargeSystem {
  LargeSystem() {
    dir = bench::MakeTempDir("paramedit");
    // The stream is a temporary, closed at the end of this statement, so the document is complete
    // on disk before an editor is opened.
    std::ofstream(dir + "/ParametricInfo.xml") << Definitions();
    setenv("VT_PROGRAM_DIR", dir.c_str(), 1);
    for (int i = 0; i < kFrames; ++i) {
      auto* pFrame = new CNX_MorvessaRouter;
      pFrame->SetFrameID(i);
      pFrame->SetFrameName(CString(("Frame " + std::to_string(i)).c_str()));
      CNX_Matrix* pMatrix = device_list_fixtures::FilledMatrix(4, 2, 0, 32);
      pMatrix->SetModuleOption(1);
      pFrame->GetConfiguredMatrixManager()->AddMatrix(pMatrix);
      devices.AddDevice(pFrame);
    }
    context.SetLevels({"Video", "Audio 1", "Audio 2", "Audio 3", "Data"}, 0x1F);
  }
  // The body runs before the members are destroyed: the variable and the folder go first, while
  // the devices and the context still exist.
  ~LargeSystem() {
    unsetenv("VT_PROGRAM_DIR");
    bench::RemoveTree(dir);
  }
  std::string dir;
  CNX_DeviceList devices;
  CNX_EditorContextFixture context;
};

// Opens an editor modally and ends it as soon as it shows.
template <class Editor>
void OpenEditor(benchmark::State& state) {
  // Built before the loop, so its cost stays out of the measured time. The library may call this
  // function several times while it settles the iteration count, and each call builds a fresh
  // system and folder.
  LargeSystem system;
  // Declared after the system so that it is destroyed first, while the context it refers to is
  // still alive.
  CNX_EditorContextScope scope(system.context);
  // The hook ends whatever modal window shows with Cancel, so DoModal returns without a user.
  const ModalHook previous = SetModalHook([](ModalInfo& info) { info.end(IDCANCEL); });
  for (auto _ : state) {
    Editor editor;
    editor.SetDeviceList(&system.devices);
    editor.m_nFrameID = 150;
    // Cancel comes from the hook, so another result means that the editor's window never got that
    // far. The break still leads to the line that puts the previous hook back.
    if (editor.DoModal() != IDCANCEL) {
      state.SkipWithError("the editor did not open");
      break;
    }
  }
  SetModalHook(previous);
}

void BM_OpenBlinkRuleEditorLargeSystem(benchmark::State& state) {
  OpenEditor<CEditBlinkingParametricInformation>(state);
}
BENCHMARK(BM_OpenBlinkRuleEditorLargeSystem)->Unit(benchmark::kMillisecond);

void BM_OpenControlRuleEditorLargeSystem(benchmark::State& state) {
  OpenEditor<CEditControllingParametricInformation>(state);
}
BENCHMARK(BM_OpenControlRuleEditorLargeSystem)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
