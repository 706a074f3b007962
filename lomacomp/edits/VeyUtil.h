#pragma once
// VeyUtil: validating the numeric edits of a form before it closes, placing a pop-up form next to a
// control without leaving the screen, and switching groups of controls on and off.
#include <initializer_list>
#include <span>

#include "lomacomp/Export.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace loma {

// Walks the components AForm owns, in order: the first visible, enabled TIntEdit or TFloatEdit (or
// a descendant) whose IsValid fails takes the focus and makes the result False (its check has shown
// the message). Plain text edits and hidden or disabled edits are not checked.
LOMA_COMP_API bool FormIsValid(vcl::TForm* AForm);

// Places AForm for showing beside something (P1 typically the bottom-left and P2 the top-left corner
// of a control, screen coordinates); a height or width of 0 means the form's own. Below P1 when it
// fits the screen, else above P2, else centred on the screen (left unchanged); horizontally at P1.x,
// or ending at the screen's right edge.
LOMA_COMP_API void LocateForm(vcl::TForm* AForm, vcl::TPoint AP1, vcl::TPoint AP2, vcl::Integer AHeight,
                              vcl::Integer AWidth);

LOMA_COMP_API void EnableControls(std::span<vcl::TControl* const> AControls);
LOMA_COMP_API void DisableControls(std::span<vcl::TControl* const> AControls);
LOMA_COMP_API void VisibleControls(std::span<vcl::TControl* const> AControls);
LOMA_COMP_API void InvisibleControls(std::span<vcl::TControl* const> AControls);
// The position of the first checked button, or -1 when none is checked.
LOMA_COMP_API vcl::Integer GetRadioIndex(std::span<vcl::TRadioButton* const> AButtons);

inline void EnableControls(std::initializer_list<vcl::TControl*> AControls) {
  EnableControls(std::span<vcl::TControl* const>(AControls.begin(), AControls.size()));
}
inline void DisableControls(std::initializer_list<vcl::TControl*> AControls) {
  DisableControls(std::span<vcl::TControl* const>(AControls.begin(), AControls.size()));
}
inline void VisibleControls(std::initializer_list<vcl::TControl*> AControls) {
  VisibleControls(std::span<vcl::TControl* const>(AControls.begin(), AControls.size()));
}
inline void InvisibleControls(std::initializer_list<vcl::TControl*> AControls) {
  InvisibleControls(std::span<vcl::TControl* const>(AControls.begin(), AControls.size()));
}
inline vcl::Integer GetRadioIndex(std::initializer_list<vcl::TRadioButton*> AButtons) {
  return GetRadioIndex(std::span<vcl::TRadioButton* const>(AButtons.begin(), AButtons.size()));
}

}  // namespace loma
