#pragma once
// The form the component form target reads into: a plain form that publishes one method of every
// event signature of LomaComp's components and the platform's controls, so that event properties in
// a form text resolve and are written again. The methods do nothing (a check answers that it passes).
// Defines its class: include it in one source file of a program.
#include "lomacomp/grid/DaxCellGd.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/Forms.h"

namespace loma::fuzz {

class TFuzzForm : public vcl::TForm {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TFuzzForm(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {}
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
  void Notify(vcl::TObject*) {}
  bool Check(vcl::TObject*) { return true; }
  char Convert(vcl::TObject*, char AKey) { return AKey; }
  void Invalid(vcl::TObject*, const vcl::AnsiString&) {}
  void Mouse(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, vcl::Integer, vcl::Integer) {}
  void MouseMoved(vcl::TObject*, vcl::TShiftState, vcl::Integer, vcl::Integer) {}
  void Key(vcl::TObject*, vcl::Word&, vcl::TShiftState) {}
  void KeyPressed(vcl::TObject*, char&) {}
  void RowCaption(TCustomCellGrid*, vcl::Integer, vcl::AnsiString&) {}
  void DataTransfer(TCustomCellGrid*, vcl::Integer, vcl::Integer, TCell*) {}
  bool DataEnabled(TCustomCellGrid*, vcl::Integer, vcl::Integer) { return true; }
  bool DataQuery(TCustomCellGrid*, vcl::Integer, vcl::Integer, TCell*) { return true; }
  void ListSelect(TCustomCellGrid*, vcl::Integer, bool) {}
  void ListFocus(TCustomCellGrid*, vcl::Integer) {}
};
VCL_IMPLEMENT_COMPONENT(TFuzzForm, vcl::TForm, Published)

}  // namespace loma::fuzz
