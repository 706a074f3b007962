#pragma once
// The form the component form target reads into: a plain form that publishes one method of every
// event signature of LomaComp's components and the platform's controls, so that event properties in
// a form text resolve and are written again. The methods do nothing (a check answers that it passes)
// but count the calls that come after the form's destructor, which no component may make.
// Defines its class: include it in one source file of a program.
#include "lomacomp/grid/DaxCellGd.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/Forms.h"

namespace loma::fuzz {

class TFuzzForm : public vcl::TForm {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TFuzzForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    if (GDestroyed == this) GDestroyed = nullptr;  // a new form where a destroyed one was
  }
  // Its components are freed after this destructor: none of them may call a handler then.
  ~TFuzzForm() override { GDestroyed = this; }
  static inline const TFuzzForm* GDestroyed = nullptr;
  static inline int GCallsAfterDestruction = 0;
  static vcl::TPublished Published() {
    using namespace vcl::published;
    using F = TFuzzForm;
    return {
        Method<&F::Notify>("Notify"),
        Method<&F::Check>("Check"),
        Method<&F::Convert>("Convert"),
        Method<&F::Invalid>("Invalid"),
        Method<&F::Mouse>("Mouse"),
        Method<&F::MouseMoved>("MouseMoved"),
        Method<&F::Key>("Key"),
        Method<&F::KeyPressed>("KeyPressed"),
        Method<&F::RowCaption>("RowCaption"),
        Method<&F::DataTransfer>("DataTransfer"),
        Method<&F::DataEnabled>("DataEnabled"),
        Method<&F::DataQuery>("DataQuery"),
        Method<&F::ListSelect>("ListSelect"),
        Method<&F::ListFocus>("ListFocus"),
    };
  }
  void Notify(vcl::TObject*) { Touch(); }
  bool Check(vcl::TObject*) { return Touch(); }
  char Convert(vcl::TObject*, char AKey) { return Touch() ? AKey : AKey; }
  void Invalid(vcl::TObject*, const vcl::AnsiString&) { Touch(); }
  void Mouse(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, vcl::Integer, vcl::Integer) { Touch(); }
  void MouseMoved(vcl::TObject*, vcl::TShiftState, vcl::Integer, vcl::Integer) { Touch(); }
  void Key(vcl::TObject*, vcl::Word&, vcl::TShiftState) { Touch(); }
  void KeyPressed(vcl::TObject*, char&) { Touch(); }
  void RowCaption(TCustomCellGrid*, vcl::Integer, vcl::AnsiString&) { Touch(); }
  void DataTransfer(TCustomCellGrid*, vcl::Integer, vcl::Integer, TCell*) { Touch(); }
  bool DataEnabled(TCustomCellGrid*, vcl::Integer, vcl::Integer) { return Touch(); }
  bool DataQuery(TCustomCellGrid*, vcl::Integer, vcl::Integer, TCell*) { return Touch(); }
  void ListSelect(TCustomCellGrid*, vcl::Integer, bool) { Touch(); }
  void ListFocus(TCustomCellGrid*, vcl::Integer) { Touch(); }

 private:
  // Counts a call that reaches a form already destroyed; true.
  bool Touch() const {
    if (this == GDestroyed) ++GCallsAfterDestruction;
    return true;
  }
};
VCL_IMPLEMENT_COMPONENT(TFuzzForm, vcl::TForm, Published)

}  // namespace loma::fuzz
