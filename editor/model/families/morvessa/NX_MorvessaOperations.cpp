// The Morvessa channel's operations on a matrix's settings, built on the
// parameter and register primitives: transitions, quiet switch, reclockers,
// slew rates, equalisers, timing, audio processing and factory defaults.
#include <algorithm>

#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "platform/core/Collections.h"

namespace {

// The parameters of the settings.
constexpr int kReferenceFormat = 3;
constexpr int kSignalStatus = 1;
constexpr int kInputEqualizer = 2;
constexpr int kSourcesInTime = 0x10;
constexpr int kHorizontalTimes = 0x11;
constexpr int kVerticalTimes = 0x12;
constexpr int kAutoTimeInclusion = 0x13;
constexpr int kExecute = 0x14;
constexpr int kOutputReclocker = 0x22;
constexpr int kAuxSlewRate = 0x25;
constexpr int kQuietSwitchDestination = 0x30;
constexpr int kQuietSwitchStatus = 0x31;
constexpr int kQuietSwitchStatus2 = 0x32;
constexpr int kQuietSwitchFadeTime = 0x33;
constexpr int kVideoTransitionType = 0x40;
constexpr int kVideoTransitionDuration = 0x41;
constexpr int kAudioTransitionType = 0x42;
constexpr int kAudioTransitionDuration = 0x43;
constexpr int kAudioEffects = 0x48;
constexpr int kAudioGains = 0x49;
constexpr int kAudioSources = 0x4A;
constexpr int kRouterBypass = 0x4B;

int Pairs(const CUIntArray& a, const CUIntArray& b) { return static_cast<int>(std::min(a.GetSize(), b.GetSize())); }

}  // namespace

int CNX_MorvessaInterface::SetVideoTransitionType(int nObject, int nValue) {
  return SetParameter('x', nObject, -1, -1, kVideoTransitionType, nValue);
}

int CNX_MorvessaInterface::SetVideoTransitionDuration(int nObject, int nValue) {
  return SetParameter('x', nObject, -1, -1, kVideoTransitionDuration, nValue);
}

int CNX_MorvessaInterface::SetAudioTransitionType(int nObject, int nValue) {
  return SetParameter('x', nObject, -1, -1, kAudioTransitionType, nValue);
}

int CNX_MorvessaInterface::SetAudioTransitionDuration(int nObject, int nValue) {
  return SetParameter('x', nObject, -1, -1, kAudioTransitionDuration, nValue);
}

int CNX_MorvessaInterface::GetVideoTransition(int nObject, int& nType, int& nDuration) {
  const int nResult = QueryParameter('x', nObject, -1, kVideoTransitionType, nType);
  return nResult != 0 ? nResult : QueryParameter('x', nObject, -1, kVideoTransitionDuration, nDuration);
}

int CNX_MorvessaInterface::GetAudioTransition(int nObject, int& nType, int& nDuration) {
  const int nResult = QueryParameter('x', nObject, -1, kAudioTransitionType, nType);
  return nResult != 0 ? nResult : QueryParameter('x', nObject, -1, kAudioTransitionDuration, nDuration);
}

int CNX_MorvessaInterface::GetReferenceFormat(int nObject, int& nValue) {
  return QueryParameter('x', nObject, -1, kReferenceFormat, nValue);
}

int CNX_MorvessaInterface::SetQuietSwitchFadeTime(int nObject, int nValue) {
  return SetParameter('x', nObject, -1, -1, kQuietSwitchFadeTime, nValue);
}

int CNX_MorvessaInterface::GetQuietSwitchStatus(int nObject, int& nA, int& nB, int& nC) {
  QueryParameter('x', nObject, -1, kQuietSwitchStatus, nA);
  QueryParameter('x', nObject, -1, kQuietSwitchStatus2, nB);
  return QueryParameter('x', nObject, -1, kQuietSwitchFadeTime, nC);
}

int CNX_MorvessaInterface::SetList(char cClass, int nObject, const CUIntArray& indexes, const CUIntArray& values,
                                   int nParam) {
  for (int i = 0; i < Pairs(indexes, values); ++i) {
    const int nResult = SetParameter(cClass, nObject, static_cast<int>(indexes[i]), -1, nParam,
                                     static_cast<int>(values[i]));
    if (nResult != 0) return nResult;
  }
  return 0;
}

int CNX_MorvessaInterface::PresetAndList(char cClass, int nObject, int nParam, CUIntArray& list, UINT nPreset) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i) list[i] = nPreset;
  return QueryParameterList(cClass, nObject, nParam, list);
}

int CNX_MorvessaInterface::SetQuietSwitchDestinations(int nObject, const CUIntArray& destinations,
                                                      const CUIntArray& flags) {
  return SetList('d', nObject, destinations, flags, kQuietSwitchDestination);
}

int CNX_MorvessaInterface::GetQuietSwitchDestinations(int nObject, CUIntArray& list) {
  return PresetAndList('d', nObject, kQuietSwitchDestination, list, kNoValue);
}

int CNX_MorvessaInterface::SetOutputReclockers(int nObject, const CUIntArray& outputs, const CUIntArray& values,
                                               BOOL bExecute) {
  const int nResult = SetList('d', nObject, outputs, values, kOutputReclocker);
  if (nResult != 0 || !bExecute) return nResult;
  return ExecuteAndWait('x', nObject, kExecute, 1);
}

int CNX_MorvessaInterface::GetOutputReclockers(int nObject, const CUIntArray& outputs, CUIntArray& values) {
  values.SetSize(outputs.GetSize());
  int nLastFailure = 0;
  for (INT_PTR i = 0; i < outputs.GetSize(); ++i) {
    int nValue = 0;
    const int nResult = QueryParameter('d', nObject, static_cast<int>(outputs[i]), kOutputReclocker, nValue);
    values[i] = nResult == 0 ? static_cast<UINT>(nValue) : 0u;
    if (nResult != 0) nLastFailure = nResult;
  }
  return nLastFailure;
}

int CNX_MorvessaInterface::SetAuxOutputSlewRates(int nObject, const CUIntArray& outputs, const CUIntArray& values) {
  return SetList('d', nObject, outputs, values, kAuxSlewRate);
}

int CNX_MorvessaInterface::SetInputEqualizers(int nObject, const CUIntArray& inputs, const CUIntArray& values) {
  return SetList('s', nObject, inputs, values, kInputEqualizer);
}

int CNX_MorvessaInterface::SetAutoTimeInclusion(int nObject, const CUIntArray& values, BOOL bExecute) {
  for (INT_PTR i = 0; i < values.GetSize(); ++i) {
    const int nResult =
        SetParameter('s', nObject, static_cast<int>(i), -1, kAutoTimeInclusion, static_cast<int>(values[i]));
    if (nResult != 0) return nResult;
  }
  return bExecute ? ExecuteAndWait('x', nObject, kExecute, 1) : 0;
}

int CNX_MorvessaInterface::GetSourcesInTime(int nObject, CUIntArray& list) {
  return PresetAndList('s', nObject, kSourcesInTime, list, 0);
}

int CNX_MorvessaInterface::GetAutoTimeInclusion(int nObject, CUIntArray& list) {
  return PresetAndList('s', nObject, kAutoTimeInclusion, list, 1);
}

int CNX_MorvessaInterface::GetSourceTimes(int nObject, CUIntArray& list, BOOL bVertical) {
  return PresetAndList('s', nObject, bVertical ? kVerticalTimes : kHorizontalTimes, list, kNoValue);
}

int CNX_MorvessaInterface::GetSourceSignalStatus(int nLevel, int nLevelInput, int& nValue) {
  return QueryParameter('s', nLevel, nLevelInput, kSignalStatus, nValue);
}

int CNX_MorvessaInterface::SetGroup(int nObject, int nOutput, int nParam, int nFirstSub, int nCount,
                                    const UINT* pValues) {
  for (int i = 0; i < nCount; ++i) {
    if (pValues[i] == kNoValue) continue;
    const int nResult = SetParameter('e', nObject, nOutput, nFirstSub + i, nParam, static_cast<int>(pValues[i]));
    if (nResult != 0) return nResult;
  }
  return 0;
}

int CNX_MorvessaInterface::GetGroup(int nObject, int nOutput, int nParam, int nFirstSub, int nCount,
                                    UINT* pValues) {
  int nResult = 0;
  for (int i = 0; i < nCount; ++i) pValues[i] = kNoValue;
  for (int i = 0; i < nCount; ++i) {
    int nValue = 0;
    nResult = QueryParameterSub('e', nObject, nOutput, nFirstSub + i, nParam, nValue);
    if (nResult == 0) pValues[i] = static_cast<UINT>(nValue);
  }
  return nResult;
}

int CNX_MorvessaInterface::SetAudioGains(int nObject, int nOutput, int nGroup, const UINT values[4]) {
  return SetGroup(nObject, nOutput, kAudioGains, 4 * nGroup, 4, values);
}

int CNX_MorvessaInterface::GetAudioGains(int nObject, int nOutput, int nGroup, UINT values[4]) {
  return GetGroup(nObject, nOutput, kAudioGains, 4 * nGroup, 4, values);
}

int CNX_MorvessaInterface::SetAudioSources(int nObject, int nOutput, int nGroup, const UINT values[4]) {
  return SetGroup(nObject, nOutput, kAudioSources, 4 * nGroup, 4, values);
}

int CNX_MorvessaInterface::GetAudioSources(int nObject, int nOutput, int nGroup, UINT values[4]) {
  return GetGroup(nObject, nOutput, kAudioSources, 4 * nGroup, 4, values);
}

int CNX_MorvessaInterface::SetAudioEffects(int nObject, int nOutput, int nGroup, const UINT values[2]) {
  return SetGroup(nObject, nOutput, kAudioEffects, 2 * nGroup, 2, values);
}

int CNX_MorvessaInterface::GetAudioEffects(int nObject, int nOutput, int nGroup, UINT values[2]) {
  return GetGroup(nObject, nOutput, kAudioEffects, 2 * nGroup, 2, values);
}

int CNX_MorvessaInterface::SetRouterBypass(BOOL bBypass) {
  return SetParameter('e', 0, 0, 0, kRouterBypass, bBypass ? 0 : 1);
}

BOOL CNX_MorvessaInterface::IsRouterBypassed() {
  int nValue = -1;
  return QueryParameterSub('e', 0, 0, 0, kRouterBypass, nValue) == 0 && nValue == 0;
}

int CNX_MorvessaInterface::RestoreFactoryDefaults(int nCardSelector) {
  return WriteCardRegister(nCardSelector, 0, 5, 0x81, 1, "05");
}
