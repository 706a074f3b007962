/*
 * Pairs class names with functions that build a filled object, and turns such an object into
 * bytes. LoaderSamples gives the list; a caller picks an entry, calls Make for an object and
 * passes it to StoredForm, which stores it in a memory stream and copies the bytes out. Nothing
 * here deletes an object, so that is left to the caller.
 */
#pragma once
// One filled sample object of every class that the library registers, stored with the class's own
// Store: the stored forms that the loader tests, the fuzz targets' seed corpus and the forward-only
// stream test start from.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lomaunit/LomaUnit.h"

namespace loma::test {

struct TLoaderSample {
  const char* ClassName;
  std::function<TLomaObject*()> Make;
};

inline std::vector<TLoaderSample> LoaderSamples() {
  using vcl::LongInt;
  return {
      {"TKTKota",
       [] {
         auto* K = new TKTKota;
         K->SetBeginPoint(XYPt(1, 2));
         K->SetEndPoint(XYPt(3.5L, -4));
         // The byte F3 is outside ASCII; the escape ends before t, which is no hex digit.
         K->SetText("k\xF3ta");
         return K;
       }},
      {"TKTKacena",
       [] {
         auto* K = new TKTKacena;
         K->SetPoint(XYPt(7, 8));
         K->SetValue(12.25L);
         K->SetText("+12.25");
         return K;
       }},
      {"TBitArr",
       [] {
         auto* B = new TBitArr;
         B->SetCount(70);
         // Takes in the first bit, the last of 70 (69) and both sides of the 32-bit boundary, 31
         // and 32.
         for (LongInt I : {0, 3, 31, 32, 69}) B->SetBit(I, true);
         return B;
       }},
      {"TVeyCollection",
       [] {
         auto* C = new TVeyCollection(dmiDispItem);
         auto* V = new TDataVector(4);
         for (LongInt I : {5, 6}) V->Add(&I);
         C->Add(V);
         C->Add(nullptr);
         auto* Inner = new TVeyCollection(dmiDispItem);
         Inner->Add(new TBitArr);
         C->Add(Inner);
         C->SetCapacity(9);
         C->SetBaseIndex(2);
         return C;
       }},
      {"TDataFileBlocks",
       [] {
         auto* T = new TDataFileBlocks;
         for (LongInt I : {1, 7}) {
           auto* Info = new TInfoBlock;
           Info->BlockNumber = I;
           // Block 1 starts at 108 and block 7 at 708, each 100 long, so they do not overlap.
           Info->Position = 8 + 100 * I;
           Info->ReadPosition = Info->Position;
           Info->Size = 100;
           Info->Status = sbClose;
           T->Add(Info);
         }
         return T;
       }},
      {"TDataVector",
       [] {
         auto* V = new TDataVector(6);
         V->Add("abcdef");
         V->Add("ghijkl");
         V->SetCapacity(5);
         V->SetBaseIndex(1);
         return V;
       }},
      {"TSegmentList",
       [] {
         auto* L = new TSegmentList;
         // The braces clear the fields not set below, so the stored bytes do not vary from run to
         // run.
         TSegment S{};
         S.Point1 = XYPt(1, 1);
         S.Point2 = XYPt(2, 0);
         L->Add(&S);
         return L;
       }},
      {"TXYPtList",
       [] {
         return XYPtList({XYPt(0, 0), XYPt(1.5L, -2)});
       }},
      {"TLongintList",
       [] {
         auto* L = new TLongintList;
         for (LongInt I : {-1, 0, 70000}) L->Add(&I);
         return L;
       }},
      {"TXYZPtList",
       [] {
         auto* L = new TXYZPtList;
         const TXYZPt P = XYZPt(1, 2, 3);
         L->Add(&P);
         return L;
       }},
      {"TExtendedList",
       [] {
         auto* L = new TExtendedList;
         // Add runs first and gives the index that PutExtended fills.
         L->PutExtended(L->Add(nullptr), 0.1L);
         return L;
       }},
      {"TRegionNodeList",
       [] {
         TRegionNode N{};
         N.EndPoint = XYPt(4, 4);
         return RegionNodeList({N});
       }},
  };
}

// The stored form of AObj.
inline std::string StoredForm(const TLomaObject* AObj) {
  vcl::TMemoryStream S;
  TLomaObject::StoreStream(&S, AObj);
  // The length comes from GetSize, since stored bytes may include zeros; the copy is made before S
  // is destroyed.
  return std::string(static_cast<const char*>(S.GetMemory()), static_cast<std::size_t>(S.GetSize()));
}

}  // namespace loma::test
