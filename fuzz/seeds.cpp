// Writes the seed corpora of the fuzz targets with the project's own writers:
//   fuzz_seeds <object corpus folder> <form corpus folder> <data file corpus folder> <number corpus folder>
// Objects: the stored form of a sample of every registered class, and a few stored shapes that the
// loaders bound (deep nesting, a capacity above the count). Forms: component trees of the test
// fixture written by the form writer. Data files: documents written by the data manager, on named
// files and on a memory block. Numbers: values and attributes with the texts the formatting writes.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "DataFileInput.h"
#include "FormFixture.h"
#include "LoaderSamples.h"
#include "NumberInput.h"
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

using loma::TDataManager;
using loma::TDataStream;
using loma::fuzz::kDataFileProgramId;

void PutBlock(TDataManager& AManager, vcl::LongInt ANumber, vcl::LongInt ARecordSize, const std::string& ABytes) {
  TDataStream* S = nullptr;
  if (!AManager.AddBlock(ANumber, ARecordSize, S)) std::exit(1);
  S->WriteBuffer(ABytes.data(), static_cast<vcl::LongInt>(ABytes.size()));
  AManager.SetBlock(S);
}

std::string StoredObject(const loma::TLomaObject* AObj) {
  vcl::TMemoryStream S;
  loma::TLomaObject::StoreStream(&S, AObj);
  return std::string(static_cast<const char*>(S.GetMemory()), static_cast<std::size_t>(S.GetSize()));
}

void WriteDataFileSeeds(const std::string& AFolder) {
  const std::string Path = AFolder + "/empty";
  std::unique_ptr<TDataManager>(TDataManager::CreateNewFile(Path, kDataFileProgramId, 1))->Close();
  {
    std::unique_ptr<TDataManager> M(TDataManager::CreateNewFile(AFolder + "/few-blocks", kDataFileProgramId, 2));
    PutBlock(*M, 1, 0, "abcd");
    PutBlock(*M, 7, 4, std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8));
    PutBlock(*M, 65535, 0, std::string(300, 'z'));
    M->SetComment("Comment \x8A\xE1");
    M->Close();
  }
  {
    // Blocks holding a stored object of every sample class, a string list and a string.
    std::unique_ptr<TDataManager> M(TDataManager::CreateNewFile(AFolder + "/objects", kDataFileProgramId, 3));
    vcl::LongInt N = 10;
    for (const auto& S : loma::test::LoaderSamples()) {
      const std::unique_ptr<loma::TLomaObject> Obj(S.Make());
      PutBlock(*M, N++, 0, StoredObject(Obj.get()));
    }
    vcl::TStringList List;
    List.Add("first");
    List.Add("");
    List.Add("third \x8A");
    TDataStream* S = nullptr;
    M->AddBlock(2, 0, S);
    loma::StoreStringList(S, &List);
    M->SetBlock(S);
    M->AddBlock(3, 0, S);
    S->WriteBuffer("\x05hello", 6);
    M->SetBlock(S);
    M->Close();
  }
  {
    // A block grown in a second run: the close packs the file.
    const std::string Packed = AFolder + "/packed";
    std::unique_ptr<TDataManager> M(TDataManager::CreateNewFile(Packed, kDataFileProgramId, 4));
    PutBlock(*M, 1, 0, "short");
    PutBlock(*M, 2, 0, "other");
    M->Close();
    M.reset(TDataManager::CreateOpenFile(Packed, 4, {kDataFileProgramId}));
    TDataStream* S = nullptr;
    M->GetBlock(1, S);
    S->Seek(0, vcl::soEnd);
    S->WriteBuffer(" and longer", 11);
    M->SetBlock(S);
    M->Close();
  }
  {
    // A memory-block data file.
    vcl::Cardinal Handle = 0;
    std::unique_ptr<TDataManager> M(TDataManager::CreateNewHandle(Handle, kDataFileProgramId, 5));
    PutBlock(*M, 4, 0, "in memory");
    PutBlock(*M, 5, 2, "abcdef");
    M->Close();
    const std::size_t Size = vcl::GlobalSize(Handle);
    std::string Bytes(static_cast<const char*>(vcl::GlobalLock(Handle)), Size);
    vcl::GlobalUnlock(Handle);
    vcl::GlobalFree(Handle);
    Save(AFolder, "memory-block", Bytes);
  }
}

void WriteNumberSeeds(const std::string& AFolder) {
  using loma::fuzz::TNumberCase;
  using Lim = std::numeric_limits<vcl::Extended>;
  const vcl::Extended Values[] = {
      3.14159265358979323846L, -0.0L,     1e-5L,           123456789.125L,          Lim::max(),
      Lim::denorm_min(),       -2.5e300L, Lim::infinity(), loma::GetBlankExtended()};
  int I = 0;
  for (const vcl::Extended V : Values) {
    TNumberCase C;
    C.Value = V;
    C.AbsMin = I % 3 == 0 ? 1e-3L : 0;
    C.Int = I % 4 == 3 ? loma::BlankIntegerValue : static_cast<vcl::Integer>(-12345 * (I + 1) * (I % 2 ? 1 : -1));
    C.Places = static_cast<vcl::Word>(6 + 3 * I);
    C.DecPlaces = I % 5;
    C.ExpPlaces = static_cast<vcl::Word>(8 + I % 4);
    C.Flags = static_cast<vcl::Byte>(I);
    C.Radix = static_cast<vcl::ShortInt>(I % 3 == 0 ? 16 : I % 3 == 1 ? 2 : 36);
    C.Width = static_cast<vcl::Word>(8 + 2 * I);
    C.Decimals = static_cast<vcl::Word>(8 + I);
    loma::TFloatFormatAttr Attr;
    Attr.SetPlaces(C.Places);
    Attr.DecPlaces = C.DecPlaces;
    C.Text = loma::FormatFloat(V, &Attr, true);
    Save(AFolder, "number-" + std::to_string(I++), loma::fuzz::EncodeNumberCase(C));
  }
}

}  // namespace

int main(int AArgc, char** AArgv) {
  if (AArgc != 5) {
    std::fprintf(stderr,
                 "usage: fuzz_seeds <object corpus folder> <form corpus folder> <data file corpus folder> "
                 "<number corpus folder>\n");
    return 2;
  }
  WriteObjectSeeds(AArgv[1]);
  WriteFormSeeds(AArgv[2]);
  WriteDataFileSeeds(AArgv[3]);
  WriteNumberSeeds(AArgv[4]);
  return 0;
}
