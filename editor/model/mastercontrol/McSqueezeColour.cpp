/*
 * Converts a border colour between hue, saturation and luminance and 10-bit Y'CbCr for BT.601 and
 * BT.709, and builds the default squeeze effects. Forward, three piecewise ramps turn a hue into
 * RGB channels of 0 to 10000, HueSatLumToRgb scales and lifts them, and RgbToYCbCr601 or
 * RgbToYCbCr709 gives the stored values. Backward, RgbToHueSatLum goes through YCbCrToRgb and
 * inverts the ramps.
 */
#include "editor/model/mastercontrol/McSqueezeColour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

struct NamedEffect {
  const char* pszName;
  std::uint16_t squeezeH, squeezeV;
  std::int16_t posH, posV;
  std::uint8_t keepAspect;
};
// The row index is the effect number DefaultEffect takes, so reordering rows changes which effect
// gets which preset. keepAspect is 1 where both squeezes are equal.
constexpr NamedEffect kNamedEffects[] = {
    {"SQZ B-RT", 35, 35, 50, 15, 1}, {"SQZ B-LT", 35, 35, 15, 15, 1}, {"SQ RIGHT", 75, 100, 25, 0, 0},
    {"SQ LEFT", 75, 100, 0, 0, 0},   {"SQ UP RT", 75, 75, 25, 0, 1},  {"SQ UP LT", 75, 75, 0, 0, 1},
};

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Clamps before scaling, so Y stays in 64 to 940 and Cr and Cb in 64 to 960, with the two low bits
// zero.
void Store10Bit(long long y8, long long cr8, long long cb8, int& nY, int& nCr, int& nCb) {
  nY = Clamp(static_cast<int>(y8), 16, 235) * 4;
  nCr = Clamp(static_cast<int>(cr8), 16, 240) * 4;
  nCb = Clamp(static_cast<int>(cb8), 16, 240) * 4;
}

// Hues outside the circle stop at its ends and do not wrap: 360 gives 359, not 0.
int HueIndex(int nHue) { return nHue < 0 ? 0 : (nHue > 359 ? 359 : nHue); }

}  // namespace

// The rise that begins at 347 runs on through the wrap: 359 gives 136 * 12 = 1632, and 0 gives
// 1768, one step of 136 more.
int McSqueezeColour::RedOfHue(int nHue) {
  const int h = HueIndex(nHue);
  if (h <= 60) return 1768 + 136 * h;
  if (h <= 167) return 10000;
  if (h <= 239) return 10000 - 137 * (h - 167);
  if (h <= 347) return 0;
  return 136 * (h - 347);
}

int McSqueezeColour::GreenOfHue(int nHue) {
  const int h = HueIndex(nHue);
  if (h <= 104) return 0;
  if (h <= 166) return 159 * (h - 104);
  if (h <= 283) return 10000;
  if (h <= 346) return 10000 - 158 * (h - 283);
  return 0;
}

int McSqueezeColour::BlueOfHue(int nHue) {
  const int h = HueIndex(nHue);
  if (h <= 61) return 10000;
  if (h <= 103) return 10000 - 234 * (h - 61);
  if (h <= 240) return 0;
  if (h <= 282) return static_cast<int>(std::lround(232.6 * (h - 240)));
  return 10000;
}

// Luminance lifts the three channels equally: hue 347, saturation 75, luminance 25 gives 2500,
// 2500, 10000. A channel can pass 10000 when nSat + nLum exceeds 100; the limit comes later, in
// Store10Bit.
void McSqueezeColour::HueSatLumToRgb(int nHue, int nSat, int nLum, int& nR, int& nG, int& nB) {
  nR = RedOfHue(nHue) * nSat / 100 + 100 * nLum;
  nG = GreenOfHue(nHue) * nSat / 100 + 100 * nLum;
  nB = BlueOfHue(nHue) * nSat / 100 + 100 * nLum;
}

// The divisions truncate in stages, so regrouping them changes results. For 2500, 2500, 10000 the
// luma sum 3355000 becomes 335, then (335 * 219 + 16000) / 1000 = 89, stored as 356.
void McSqueezeColour::RgbToYCbCr601(int nR, int nG, int nB, int& nY, int& nCr, int& nCb) {
  const long long r = nR, g = nG, b = nB;
  const long long y8 = ((299 * r + 587 * g + 114 * b) / 10000 * 219 + 16000) / 1000;
  const long long cr8 = (((701 * r - 587 * g - 114 * b) / 10000 + 800) * 160) / 1000;
  const long long cb8 = ((886 * b - 299 * r - 587 * g) / 10000 * 126 + 128000) / 1000;
  Store10Bit(y8, cr8, cb8, nY, nCr, nCb);
}

// The offsets 16.5 and 128.5 include the half that makes the final truncation round.
void McSqueezeColour::RgbToYCbCr709(int nR, int nG, int nB, int& nY, int& nCr, int& nCb) {
  const long long r = nR, g = nG, b = nB;
  const long long y8 = (4656 * r + 15663 * g + 1581 * b + 16500000) / 1000000;
  const long long cb8 = (11200 * b - 8634 * g - 2567 * r + 128500000) / 1000000;
  const long long cr8 = (11200 * r - 10174 * g - 1026 * b + 128500000) / 1000000;
  Store10Bit(y8, cr8, cb8, nY, nCr, nCb);
}

void McSqueezeColour::YCbCrToRgb(float fY, float fCr, float fCb, int nStandard, float& fR, float& fG, float& fB) {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  if (nStandard == kBt601) {
    // Cr and Cb are R-Y and B-Y scaled by 160 and 126, matching RgbToYCbCr601.
    const float y = (fY - 16.0f) / 219.0f;
    const float cr = (fCr - 128.0f) / 160.0f;
    const float cb = (fCb - 128.0f) / 126.0f;
    r = y + cr;
    g = y - 0.5094f * cr - 0.1942f * cb;
    b = y + cb;
  } else if (nStandard == kBt709) {
    const float y = (fY - 16.5f) / 219.0f;
    const float cr = (fCr - 128.5f) / 224.0f;
    const float cb = (fCb - 128.5f) / 224.0f;
    r = y + 1.5748f * cr;
    g = y - 0.468f * cr - 0.187f * cb;
    b = y + 1.856f * cb;
  } else {
    // An unknown standard leaves the outputs untouched; RgbToHueSatLum presets them to 0 and so
    // gets black.
    return;
  }
  fR = std::clamp(r, 0.0f, 1.0f);
  fG = std::clamp(g, 0.0f, 1.0f);
  fB = std::clamp(b, 0.0f, 1.0f);
}

void McSqueezeColour::RgbToHueSatLum(int nY10, int nCr10, int nCb10, int nStandard, int& nHue, float& fChroma,
                                     float& fMin) {
  const int y = nY10 >> 2;
  const float cr = static_cast<float>(nCr10) * 0.25f;
  const float cb = static_cast<float>(nCb10) * 0.25f;
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  if (y != 0 && cr != 0.0f && cb != 0.0f) YCbCrToRgb(static_cast<float>(y), cr, cb, nStandard, r, g, b);
  const float mn = std::min({r, g, b});
  const float chroma = std::max({r - mn, g - mn, b - mn});
  fMin = mn;
  fChroma = chroma;
  nHue = 0;
  if (!(chroma > 0.0f)) return;
  const float rn = (r - mn) / chroma;
  const float gn = (g - mn) / chroma;
  const float bn = (b - mn) / chroma;
  double hue = 0.0;
  // Exact float comparisons work because normalising makes the smallest channel exactly 0 and the
  // largest exactly 1. Blue with some red occurs at both ends of the circle, so 0.1768, the red
  // share at hue 0, separates them.
  if (bn == 1.0f && gn == 0.0f && rn >= 0.1768f)
    hue = (rn - 0.1768) / 0.0136;
  else if (rn == 1.0f && gn == 0.0f && bn >= 0.0f)
    hue = 62 + (bn - 0.9766) / -0.0234;
  else if (rn == 1.0f && bn == 0.0f && gn >= 0.0f)
    hue = 105 + (gn - 0.0159) / 0.0159;
  else if (gn == 1.0f && bn == 0.0f && rn >= 0.0f)
    hue = 168 + (rn - 0.9863) / -0.0137;
  else if (rn == 0.0f && gn == 1.0f && bn >= 0.0f)
    hue = 241 + (bn - 0.0233) / 0.02325;
  else if (rn == 0.0f && bn == 1.0f && gn >= 0.0f)
    hue = 284 + (gn - 0.9842) / -0.0158;
  else if (bn == 1.0f && gn == 0.0f && rn < 0.1768f)
    hue = 348 + (rn - 0.0136) / 0.0136;
  nHue = RoundValue(hue);
}

// An exact half rounds down: 2.5 gives 2.
int McSqueezeColour::RoundValue(double x) {
  const int n = static_cast<int>(x);
  return x - n > 0.5 ? n + 1 : n;
}

McEffectStage McSqueezeColour::DefaultStage(int nOnTop) {
  return McEffectStage{0, 0, 100, 100, static_cast<std::uint8_t>(nOnTop), 0};
}

McEffect McSqueezeColour::DefaultEffect(int nEffect) {
  McEffect effect{};
  McEffectChannel& a = effect.channelA;
  McEffectChannel& b = effect.channelB;
  for (int s = 0; s < 6; ++s) {
    a.stages[s] = DefaultStage(1);
    b.stages[s] = DefaultStage(0);
  }
  a.fullAtEnd = 1;
  b.fullAtEnd = 0;
  effect.background = 0;
  effect.segmentCount = 2;
  if (nEffect >= 0 && nEffect < static_cast<int>(std::size(kNamedEffects))) {
    const NamedEffect& named = kNamedEffects[nEffect];
    // The zeroed effect supplies the terminator in the last byte.
    std::strncpy(effect.name, named.pszName, sizeof(effect.name) - 1);
    a.enabled = 1;
    // These three values are what hue 347, saturation 75 and luminance 25 below give in BT.601;
    // change them together.
    a.borderY = 356;
    a.borderCr = 456;
    a.borderCb = 844;
    a.borderWidthH = a.borderWidthV = 10;
    a.borderSoftness = 5;
    a.borderLum = 25;
    a.borderSat = 75;
    a.borderHue = 347;
    a.keepAspect = b.keepAspect = named.keepAspect;
    // Only the middle stage is squeezed; stage 0 and the End stage, index 2, keep the defaults.
    a.stages[1].squeezeH = named.squeezeH;
    a.stages[1].squeezeV = named.squeezeV;
    a.stages[1].posH = named.posH;
    a.stages[1].posV = named.posV;
  } else {
    // The name field holds "Effect" and three digits.
    std::snprintf(effect.name, sizeof(effect.name), "%s%i", "Effect", std::clamp(nEffect + 1, 0, 999));
    a.keepAspect = b.keepAspect = 1;
  }
  return effect;
}
