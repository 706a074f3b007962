/*
 * Applies one format or range to many float edits of a form, and steps through modal forms as a
 * wizard. The form-wide setters pass a lambda to ForFloatEdits, which picks the edits and
 * refreshes their text after each change. FormsCycleArr wraps its forms in a temporary collection
 * and leaves the navigation to FormsCycleCol.
 */
#include "lomacomp/edits/NibFUtil.h"

#include <algorithm>

#include "lomacomp/edits/NumberEdits.h"

namespace loma {

void SetEditFloatAttrFormat(TFloatFormatAttr* AAttr, vcl::Extended AAbsMin, vcl::Integer ADecPlaces, bool AExpAlways,
                            vcl::Integer AExpPlaces, bool AExpSigned, vcl::Integer APlaces) {
  AAttr->AbsMin = AAbsMin;
  AAttr->DecPlaces = ADecPlaces;
  AAttr->ExpAlways = AExpAlways;
  AAttr->ExpPlaces = AExpPlaces;
  AAttr->ExpSigned = AExpSigned;
  AAttr->SetPlaces(APlaces);
}

void SetEditFloatAttrRange(TFloatRangeAttr* AAttr, bool AAllowEmpty, bool AIncludeMax, bool AIncludeMin,
                           bool AIncludeZero, vcl::Extended AMax, vcl::Extended AMin) {
  AAttr->AllowEmpty = AAllowEmpty;
  AAttr->IncludeMax = AIncludeMax;
  AAttr->IncludeMin = AIncludeMin;
  AAttr->IncludeZero = AIncludeZero;
  AAttr->Max = AMax;
  AAttr->Min = AMin;
}

namespace {

// AAction has to run before the value is read back, since both reading and writing use the edit's
// attributes. After AbsMin is raised to 0.01, for example, a shown 0.001 reads as 0 and is
// rewritten so. A null form is ignored.
template <class F>
void ForFloatEdits(vcl::TForm* AForm, vcl::Integer ATag, F AAction) {
  if (!AForm) return;
  for (vcl::Integer I = 0; I < AForm->GetComponentCount(); ++I)
    if (auto* Edit = dynamic_cast<TFloatEdit*>(AForm->GetComponent(I)))
      if (ATag == 0 || Edit->GetTag() == ATag) {
        AAction(Edit);
        Edit->SetValue(Edit->GetValue());
      }
}

}  // namespace

void SetFloatAttrFormat(vcl::TForm* AForm, vcl::Integer ATag, vcl::Extended AAbsMin, vcl::Integer ADecPlaces,
                        bool AExpAlways, vcl::Integer AExpPlaces, bool AExpSigned, vcl::Integer APlaces) {
  ForFloatEdits(AForm, ATag, [&](TFloatEdit* E) {
    SetEditFloatAttrFormat(E->GetAttrFormat(), AAbsMin, ADecPlaces, AExpAlways, AExpPlaces, AExpSigned, APlaces);
  });
}

void SetFloatAttrRange(vcl::TForm* AForm, vcl::Integer ATag, bool AAllowEmpty, bool AIncludeMax, bool AIncludeMin,
                       bool AIncludeZero, vcl::Extended AMax, vcl::Extended AMin) {
  ForFloatEdits(AForm, ATag, [&](TFloatEdit* E) {
    SetEditFloatAttrRange(E->GetAttrRange(), AAllowEmpty, AIncludeMax, AIncludeMin, AIncludeZero, AMax, AMin);
  });
}

TFormsCycleResult FormsCycleCol(const TVeyCollection* AForms, TStartFormsCycle AStart) {
  if (!AForms || AForms->GetCount() == 0) return {};
  const vcl::LongInt Count = AForms->GetCount();
  vcl::LongInt N = AStart == sfcFirst ? 0 : Count - 1;
  vcl::TForm* Form = nullptr;
  vcl::Integer Result = 0;
  for (;;) {
    N = std::clamp<vcl::LongInt>(N, 0, Count - 1);
    // N counts from 0 and is shifted by GetFirstIndex, so the collection may start at another
    // index. The cast is unchecked: each item must be a TForm.
    Form = static_cast<vcl::TForm*>(AForms->GetItem(AForms->GetFirstIndex() + N));
    if (!Form) return {};  // a hole in the collection: nothing to show
    Result = Form->ShowModal();
    // With three forms, Yes moves N from 0 to 1 to 2; a further Yes ends the cycle and returns the
    // third form with mrYes.
    if (Result == vcl::mrYes) {
      if (N == Count - 1) break;
      ++N;
    } else if (Result == vcl::mrNo) {
      if (N == 0) break;
      --N;
    } else if (Result == vcl::mrOk || Result == vcl::mrCancel) {
      break;
    }
  }
  return {Form, Result};
}

TFormsCycleResult FormsCycleArr(std::span<vcl::TForm* const> AForms, TStartFormsCycle AStart) {
  TVeyCollection* Forms = CreateNoDispCollection();
  TFormsCycleResult Result;
  try {
    for (vcl::TForm* Form : AForms) Forms->Add(Form);
    Result = FormsCycleCol(Forms, AStart);
  } catch (...) {
    // The collection is a raw pointer, so it is freed here as well when adding or showing a form
    // throws.
    FreeObject(Forms);
    throw;
  }
  FreeObject(Forms);
  return Result;
}

}  // namespace loma
