// Writes the seed corpora of the fuzz targets with the project's own writers:
//   fuzz_seeds <object corpus folder> <form corpus folder>
// Objects: the stored form of a sample of every registered class, and a few stored shapes that the
// loaders bound (deep nesting, a capacity above the count). Forms: component trees of the test
// fixture written by the form writer.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "FormFixture.h"
#include "LoaderSamples.h"
#include "platform/rtl/FormFile.h"

namespace {

void Save(const std::string& AFolder, const std::string& AName, const std::string& ABytes) {
  std::ofstream Out(AFolder + "/" + AName, std::ios::binary | std::ios::trunc);
  Out.write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
  if (!Out) {
    std::fprintf(stderr, "cannot write %s/%s\n", AFolder.c_str(), AName.c_str());
    std::exit(1);
  }
}

void WriteObjectSeeds(const std::string& AFolder) {
  for (const auto& S : loma::test::LoaderSamples()) {
    const std::unique_ptr<loma::TLomaObject> Obj(S.Make());
    Save(AFolder, S.ClassName, loma::test::StoredForm(Obj.get()));
  }
  // Three collections nested in each other, and a vector whose capacity is far above its count.
  auto Outer = std::make_unique<loma::TVeyCollection>(loma::dmiDispItem);
  auto* Middle = new loma::TVeyCollection(loma::dmiDispItem);
  Middle->Add(new loma::TVeyCollection(loma::dmiDispItem));
  Outer->Add(Middle);
  Save(AFolder, "nested", loma::test::StoredForm(Outer.get()));
  loma::TDataVector Wide(2);
  Wide.Add("ab");
  Wide.SetCapacity(100000);
  Save(AFolder, "wide-capacity", loma::test::StoredForm(&Wide));
}

void WriteFormSeeds(const std::string& AFolder) {
  using namespace fixture;
  fixture::RegisterFixtureClasses();
  auto Form = std::make_unique<TTestForm>(nullptr);
  Form->SetName("Form1");
  Form->FCaption = "Caption \x8A\xE1";
  auto* Panel = new TTestWidget(Form.get());
  Panel->SetName("Panel");
  Panel->FValue = std::numeric_limits<vcl::Extended>::max();
  auto* W1 = new TTestWidget(Form.get());
  W1->SetName("Widget1");
  W1->SetParentWidget(Panel);
  auto* W2 = new TTestWidget(Form.get());
  W2->SetName("Widget2");
  W1->FStyles = {tsBold, tsUnderline};
  W1->FValue = std::numeric_limits<vcl::Extended>::denorm_min();
  W1->SetBuddy(W2);
  W2->SetBuddy(W1);
  W1->FLabel->FText = "it's";
  W1->FLabel->FParentFont = false;
  auto* First = static_cast<TTestItem*>(W1->FItems->Add());
  First->FCaption = "First";
  First->FImage = {1, 2, 3, 4, 5, 6, 7, 8};
  static_cast<TTestItem*>(W1->FItems->Add())->FRatio = 0.1;
  W1->FRange->FMin = -std::numeric_limits<vcl::Extended>::infinity();
  W1->FOnChange = vcl::TNotifyEvent(Form.get(), &TTestForm::WidgetChange);
  W2->FValue = -0.0L;
  W2->FBig = std::numeric_limits<vcl::Int64>::min();
  W2->FRange->FMax = 9.5e18L;
  W2->FShape = shStar;
  Save(AFolder, "sample-form", vcl::ComponentToText(Form.get()));
  auto Small = std::make_unique<TTestForm>(nullptr);
  Small->SetName("Small");
  Save(AFolder, "empty-form", vcl::ComponentToText(Small.get()));
}

}  // namespace

int main(int AArgc, char** AArgv) {
  if (AArgc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <object corpus folder> <form corpus folder>\n");
    return 2;
  }
  WriteObjectSeeds(AArgv[1]);
  WriteFormSeeds(AArgv[2]);
  return 0;
}
