// CNX_AltrivonRulesDatabase: the Altrivon rules of one firmware range (the
// allowed matrix types with their sizes and signal types, read from a rules
// database file) and the questions the frame pages, the combiner builders
// and the poll ask of them: the types in file order, whether a size may be
// used in its stereo (dual-output) form, the first slot of a new matrix,
// the first slots of a whole frame and where a combiner member may sit.
//
// Equality is the base's: ranges equal and the types equal by content, so
// a copy equals its source.
#pragma once

#include "editor/model/devices/NX_RouterRulesDatabase.h"

class CNX_RouterFrame;
class CNX_MatrixSize;

class CNX_AltrivonRulesDatabase : public CNX_RouterRulesDatabase {
 public:
  // The matrix type codes the rules name.
  enum : int { kAnalogVideo = 0, kMonoAudio = 1, kAesEbu = 2, kHighDefinition = 3, kSdi = 4,
               kStereoAudio = 6, kDataRouter = 8, kMultiRate = 9 };

  CNX_AltrivonRulesDatabase() = default;
  CNX_AltrivonRulesDatabase(const CNX_AltrivonRulesDatabase& other) : CNX_RouterRulesDatabase() { Assign(other); }
  ~CNX_AltrivonRulesDatabase() override = default;

  // The other's range and a deep copy of its types.
  CNX_AltrivonRulesDatabase& Assign(const CNX_RouterRulesDatabase& other);

  // The frame and first slot are not used.
  int GetMatrixTypeCount(const CNX_RouterFrame* pFrame, int nFirstSlot) const;
  CNX_AltrivonAllowedMatrixType* GetFirstMatrixType(const CNX_RouterFrame* pFrame, int nFirstSlot,
                                                    POSITION& pos) const;
  CNX_AltrivonAllowedMatrixType* GetNextMatrixType(const CNX_RouterFrame* pFrame, int nFirstSlot,
                                                   POSITION& pos) const;
  // The type with the ID, or null.
  CNX_AltrivonAllowedMatrixType* FindMatrixType(int nTypeID) const;
  // False on a 4 RU frame; else whether the stereo form of the size fits
  // from the first slot.
  bool CanUseStereoSize(const CNX_RouterFrame& frame, const CNX_MatrixSize& size, int nFirstSlot) const;
  bool SupportsFrame(const CNX_RouterFrame&) const { return true; }
  // The first slot a new matrix of the type takes after the frame's last
  // matrix (-1: any type): high-definition matrices, and the matrices after
  // one, start on an even slot.
  int GetNextFirstSlot(const CNX_RouterFrame& frame, int nMatrixType, int nSizeCode) const;
  // Gives every matrix of the frame its first slot and takes the combiner
  // membership from members the placement rule of this class refuses.
  void AssignFirstSlots(CNX_RouterFrame& frame) const;
  // Whether a combiner member of the type may sit at the first slot.
  bool IsCombinerPlacementAllowed(const CNX_RouterFrame& frame, int nMatrixType, int nFirstSlot,
                                  int nOutputBoards, int nLogicalOutputBoards, int nStereo) const;

 protected:
  // The placement rule AssignFirstSlots applies.
  virtual bool PlacementAllowed(const CNX_RouterFrame& frame, int nMatrixType, int nFirstSlot, int nOutputBoards,
                                int nLogicalOutputBoards, int nStereo) const {
    return IsCombinerPlacementAllowed(frame, nMatrixType, nFirstSlot, nOutputBoards, nLogicalOutputBoards, nStereo);
  }
  // The heights and slots of types 0, 4 and 1, 2, 6 both variants share.
  static bool SlotAllowed(const CNX_RouterFrame& frame, int nMatrixType, int nFirstSlot);
};
