// The border colour of a squeeze effect: the user chooses hue (0-359
// degrees), saturation and lightness (0-100, their sum at most 100); the
// frame uses 10-bit Y'CbCr. The conversions below are the editor's own
// integer forms (BT.601 for the standard-definition operation standards
// 0-5, BT.709 from 6 on) and the way back used when a record carries no
// choice. No state; no windows.
#pragma once

#include "editor/model/mastercontrol/McRecords.h"

class McSqueezeColour {
 public:
  // The colour standards of the conversions back.
  static constexpr int kBt601 = 1;
  static constexpr int kBt709 = 2;
  // The standard of an operation standard: BT.601 below 6, else BT.709.
  static int StandardOf(int nOperationStandard) { return nOperationStandard < 6 ? kBt601 : kBt709; }

  // The fully saturated colour of a hue degree (0-359), 0-10000 each.
  static int RedOfHue(int nHue);
  static int GreenOfHue(int nHue);
  static int BlueOfHue(int nHue);

  // Hue 0-359, sat and lum 0-100 -> R, G, B in hundredths of a percent.
  static void HueSatLumToRgb(int nHue, int nSat, int nLum, int& nR, int& nG, int& nB);
  // R, G, B 0-10000 -> 10-bit Y', Cr, Cb (8-bit values clamped to 16-235
  // and 16-240, times 4).
  static void RgbToYCbCr601(int nR, int nG, int nB, int& nY, int& nCr, int& nCb);
  static void RgbToYCbCr709(int nR, int nG, int nB, int& nY, int& nCr, int& nCb);
  // 8-bit Y', Cr, Cb -> R, G, B in 0-1 for standard kBt601 or kBt709; any
  // other standard leaves the outputs as they are.
  static void YCbCrToRgb(float fY, float fCr, float fCb, int nStandard, float& fR, float& fG, float& fB);
  // A record's 10-bit Y', Cr, Cb -> hue (degrees, rounded), chroma and
  // minimum (0-1).
  static void RgbToHueSatLum(int nY10, int nCr10, int nCb10, int nStandard, int& nHue, float& fChroma, float& fMin);
  // Truncation, plus 1 when the fraction is above one half (2.5 -> 2,
  // 2.51 -> 3); negative values are only truncated.
  static int RoundValue(double x);

  // Effect 0-5's defaults (named, enabled, no channel B, two segments),
  // or for 6-15 the unnamed disabled effect of a new configuration.
  static McEffect DefaultEffect(int nEffect);
  // Default values of a free stage slot.
  static McEffectStage DefaultStage(int nOnTop);
};
