#pragma once
// NibFUtil: setting the float format or range of many edits at once, and running a sequence of modal
// forms as a wizard.
#include <initializer_list>
#include <span>

#include "lomacomp/Export.h"
#include "lomaunit/containers/VeyCollection.h"
#include "lomaunit/numerics/NibNumber.h"
#include "platform/vcl/Forms.h"

namespace loma {

enum TStartFormsCycle { sfcFirst, sfcLast };

// The form shown last (or nil) and its modal result (0 when nothing was shown).
struct TFormsCycleResult {
  vcl::TForm* Form = nullptr;
  vcl::Integer ModalResult = 0;
};

// Sets AbsMin, DecPlaces, ExpAlways, ExpPlaces and ExpSigned, then Places through SetPlaces (so a
// linked edit's maximum length follows).
LOMA_COMP_API void SetEditFloatAttrFormat(TFloatFormatAttr* AAttr, vcl::Extended AAbsMin, vcl::Integer ADecPlaces,
                                          bool AExpAlways, vcl::Integer AExpPlaces, bool AExpSigned,
                                          vcl::Integer APlaces);
LOMA_COMP_API void SetEditFloatAttrRange(TFloatRangeAttr* AAttr, bool AAllowEmpty, bool AIncludeMax, bool AIncludeMin,
                                         bool AIncludeZero, vcl::Extended AMax, vcl::Extended AMin);
// For every TFloatEdit (or descendant) that AForm owns whose Tag is ATag (every one when ATag is 0):
// the attribute is set as above and the edit's Value is written again, in the new format.
LOMA_COMP_API void SetFloatAttrFormat(vcl::TForm* AForm, vcl::Integer ATag, vcl::Extended AAbsMin,
                                      vcl::Integer ADecPlaces, bool AExpAlways, vcl::Integer AExpPlaces,
                                      bool AExpSigned, vcl::Integer APlaces);
LOMA_COMP_API void SetFloatAttrRange(vcl::TForm* AForm, vcl::Integer ATag, bool AAllowEmpty, bool AIncludeMax,
                                     bool AIncludeMin, bool AIncludeZero, vcl::Extended AMax, vcl::Extended AMin);

// Shows the forms of AForms modally from the first or the last: Yes goes to the next form, No back to
// the previous one, OK and Cancel end the cycle, as do Yes on the last and No on the first form; any
// other result shows the form again. An empty or missing collection gives (nil, 0).
LOMA_COMP_API TFormsCycleResult FormsCycleCol(const TVeyCollection* AForms, TStartFormsCycle AStart);
// The same over the forms given, in order (through a collection that does not own them).
LOMA_COMP_API TFormsCycleResult FormsCycleArr(std::span<vcl::TForm* const> AForms, TStartFormsCycle AStart);
inline TFormsCycleResult FormsCycleArr(std::initializer_list<vcl::TForm*> AForms, TStartFormsCycle AStart) {
  return FormsCycleArr(std::span<vcl::TForm* const>(AForms.begin(), AForms.size()), AStart);
}

}  // namespace loma
