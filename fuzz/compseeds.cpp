// Writes the seed corpora of the fuzz targets over LomaComp's components with the project's own
// writers (the form writer, the cursor list, the edits and the number formatting):
//   fuzz_compseeds <component form folder> <cursor folder> <numeric edit folder> <index label folder>
// Forms: one form per LomaComp component with its settings changed from the defaults (the grid with
// columns, header cells, rows and a cell object, and a grid whose columns name every cell kind), one
// form with all of them, one with events of every
// signature (a form of the target's own class) and an empty one. Cursors: cursor
// images written by the cursor list. Numeric edits: attributes with the texts the edits write.
// Index label: captions with every command.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "CursorInput.h"
#include "FuzzForm.h"
#include "IndexLabelInput.h"
#include "NumEditInput.h"
#include "VisualInput.h"
#include "lomacomp/LomaComp.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/FormFile.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Forms.h"

namespace {

using namespace loma;
using namespace loma::fuzz;

// One test after the write covers both a file that could not be opened and a write that failed,
// since a failed open leaves the stream in an error state and the write then does nothing. The
// folder must exist already, because std::ofstream creates files but no folders. Failure ends the
// whole run with status 1. Binary mode keeps the encoded heads byte for byte.
void Save(const std::string& AFolder, const std::string& AName, const std::string& ABytes) {
  std::ofstream Out(AFolder + "/" + AName, std::ios::binary | std::ios::trunc);
  Out.write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
  if (!Out) {
    std::fprintf(stderr, "cannot write %s/%s\n", AFolder.c_str(), AName.c_str());
    std::exit(1);
  }
}

// The form is passed as owner, so the component is freed with it and can be found on it by name.
// Only controls have a parent and a position, so for a component such as TCursorList the branch is
// dropped at compile time and ATop has no effect. Names must stay unique among fillers that share
// a form.
template <class T>
T* Place(vcl::TForm* AForm, const char* AName, int ATop) {
  auto* C = new T(AForm);
  C->SetName(AName);
  if constexpr (std::is_base_of_v<vcl::TControl, T>) {
    C->SetParent(AForm);
    C->SetTop(ATop);
    C->SetLeft(8);
  }
  return C;
}

// Each component's settings, changed from the defaults; every function adds its component to AForm.
using TFiller = std::function<void(vcl::TForm* AForm, int ATop)>;

void AddTextEdit(vcl::TForm* F, int Top) {
  auto* E = Place<TTextEdit>(F, "Text1", Top);
  E->SetEditButton(true);
  E->SetExitChecks({ecFormat, ecRange});
  E->SetInactiveAlign(iaRight);
  E->GetAttrFormat()->SetPlaces(12);
  E->GetAttrRange()->AllowEmpty = false;
  E->SetText("C:\\data \x8A");
}

// The value is set last, once base, places and range are in place, so that 255 is taken under base
// 16 and not under the defaults.
void AddIntEdit(vcl::TForm* F, int Top) {
  auto* E = Place<TIntEdit>(F, "Int1", Top);
  E->SetBase(16);
  E->GetAttrFormat()->FixedLength = true;
  E->GetAttrFormat()->SetPlaces(6);
  E->GetAttrRange()->Min = -4096;
  E->GetAttrRange()->Max = 65535;
  E->GetAttrRange()->IncludeZero = false;
  E->SetValue(255);
}

void AddFloatEdit(vcl::TForm* F, int Top) {
  auto* E = Place<TFloatEdit>(F, "Float1", Top);
  TFloatFormatAttr* A = E->GetAttrFormat();
  A->SetPlaces(14);
  A->DecPlaces = 5;
  A->ExpPlaces = 3;
  A->ExpSigned = false;
  A->ExpAlways = true;
  A->AbsMin = 1e-9L;
  E->GetAttrRange()->Min = -1.5e10L;
  // The largest finite Extended as an excluded bound makes the form text carry the extreme end of
  // the type's range.
  E->GetAttrRange()->Max = std::numeric_limits<vcl::Extended>::max();
  E->GetAttrRange()->IncludeMax = false;
  E->SetValue(3.14159265358979L);
}

void AddCheck(vcl::TForm* F, int Top) {
  auto* C = Place<TCheck>(F, "Check1", Top);
  C->SetBold(true);
  C->SetBorderStyle(vcl::bsSingle);
  C->SetChecked(true);
}

// The items go in before the index, because index 1 needs a second item to select. That item holds
// a byte above 127, and the last item is an empty string, so both must pass through the form text.
void AddDropDown(vcl::TForm* F, int Top) {
  auto* D = Place<TDropDown>(F, "DropDown1", Top);
  D->GetItems()->Add("jedna");
  D->GetItems()->Add("dv\xEC");
  D->GetItems()->Add("");
  D->SetItemIndex(1);
  D->SetBorderStyle(vcl::bsNone);
}

void AddPushRadio(vcl::TForm* F, int Top) {
  auto* P = Place<TPushRadioButton>(F, "Push1", Top);
  P->SetCaption("Push");
  P->SetChecked(true);
}

// The position parameter is unnamed because a cursor list is not a control; it is there to match
// TFiller. The identifiers 100 and 101 are fixed, so two lists filled here cannot be alive
// together where identifiers have to be unique across lists.
void AddCursorList(vcl::TForm* F, int) {
  auto* L = Place<TCursorList>(F, "Cursors1", 0);
  TCursorImage Image = TCursorImage::Transparent();
  Image.HotSpotX = 3;
  Image.HotSpotY = 30;
  // The comma joins both assignments into one loop body. Bytes 0, 5, 10 and so on change in each
  // mask, which leaves a pattern that differs from the plain transparent image added below.
  for (int I = 0; I < TCursorImage::MaskBytes; I += 5) Image.AndMask[I] = 0, Image.XorMask[I] = 0xA5;
  TCursorListItem* Item = nullptr;
  L->AddCursor("crCross", 100, Image, Item);
  L->AddCursor("crClear", 101, TCursorImage::Transparent(), Item);
}

void AddBitmapViewer(vcl::TForm* F, int Top) {
  auto* V = Place<TBitmapViewer>(F, "Viewer1", Top);
  V->SetBounds(8, Top, 64, 48);
  V->SetZoomLevel(3);
  V->SetScrollbars(ssVertical);
}

void AddIndexLabel(vcl::TForm* F, int Top) {
  auto* L = Place<TIndexLabel>(F, "Index1", Top);
  // After the C++ escapes the label sees single backslashes: index down, back to normal, index up,
  // a symbol run, then a doubled backslash standing for one, and last an unknown command, which
  // CanonicalMarkup treats as text.
  L->SetCaption("H\\_2\\-O, m\\^2\\-, \\Sa\\N = 1 \\\\ \\x");
  L->SetIndexSize(6);
  L->SetSymbolIndexSize(9);
  L->GetSymbolFont()->SetSize(10);
}

void AddURLLabel(vcl::TForm* F, int Top) {
  auto* L = Place<THobURLLbl>(F, "URL1", Top);
  L->SetURL("info@example.com");
  L->SetLinkType(mailto);
  L->SetShowPrefix(true);
  L->SetURLAsHint(true);
}

void AddGroupBoxes(vcl::TForm* F, int Top) {
  auto* G = Place<TLomaGroupBox>(F, "Group1", Top);
  // The inner check box is owned by the form but has the group box as its parent, so owner and
  // parent differ, unlike the controls that Place puts directly on the form.
  G->SetCaption("Skupina");
  auto* Inner = new TCheck(F);
  Inner->SetName("Check2");
  Inner->SetParent(G);
  auto* R = Place<TLomaRadioGroup>(F, "Radio1", Top + 60);
  R->GetItems()->Add("A");
  R->GetItems()->Add("B");
  R->SetItemIndex(1);
}

void AddGrid(vcl::TForm* F, int Top) {
  // The cell is a named component owned by the form, apart from the grid, and columns 1 and 2 both
  // refer to it. Column 0 gets no cell, so the form holds a shared reference as well as an empty
  // one.
  auto* Cell = new TCell(F);
  Cell->SetName("Cell1");
  auto* G = Place<TCellGrid>(F, "Grid1", Top);
  G->SetMode(cmTable);
  G->SetScrollbars(ssVertical);
  TCellGridAppereance* A = G->GetAppereance();
  // Two header rows are set before header cells 0 and 1 are used, both in the description and in
  // column 1.
  A->SetHeaderRowCount(2);
  A->SetRowHeight(20);
  A->SetColorCells(vcl::clYellow);
  A->GetFontHeader()->SetSize(10);
  G->GetDescription()->GetHeaderCell(0)->SetCaption("Popis");
  G->GetDescription()->GetHeaderCell(1)->SetCaption("Jednotka");
  for (Integer W : {40, -2, 60}) G->GetColumns()->Add()->SetWidth(W);
  TColumn* C = G->GetColumns()->GetItem(1);
  C->SetSeparator(csHalf);
  C->SetEnabled(true);
  C->SetHint("Tlak");
  C->SetCell(Cell);
  C->GetHeader()->GetHeaderCell(0)->SetCaption("kPa");
  C->GetHeader()->GetHeaderCell(0)->SetAlign(taRight);
  C->GetHeader()->GetHeaderCell(1)->SetSize(2);
  G->GetColumns()->GetItem(2)->SetCell(Cell);
  G->GetRows()->SetCount(12);
  G->GetRows()->SetTSelectableAll(false);
}

// The grid's cell kinds, each a component of the form that a column names.
void AddGridWithCellKinds(vcl::TForm* F, int Top) {
  auto* G = Place<TCellGrid>(F, "CellsGrid", Top);
  G->SetBounds(8, Top, 300, 120);
  G->SetMode(cmTable);
  G->GetAppereance()->SetHeaderRowCount(1);
  G->GetRows()->SetCount(5);
  auto* Plain = new TEditCell(F);
  Plain->SetName("PlainCell");
  Plain->SetCharCase(vcl::ecUpperCase);
  Plain->SetMaxLength(8);
  Plain->SetPasswordChar('*');
  auto* Path = new TTextEditCell(F);
  Path->SetName("PathCell");
  Path->SetEditButton(true);
  Path->SetInactiveAlign(iaRight);
  Path->GetAttrFormat()->SetPlaces(40);
  Path->GetAttrRange()->AllowEmpty = false;
  auto* Count = new TIntEditCell(F);
  Count->SetName("CountCell");
  Count->SetBase(16);
  Count->GetAttrFormat()->FixedLength = true;
  Count->GetAttrFormat()->SetPlaces(4);
  Count->GetAttrRange()->Min = 0;
  Count->GetAttrRange()->Max = 4095;
  auto* Length = new TFloatEditCell(F);
  Length->SetName("LengthCell");
  Length->GetAttrFormat()->DecPlaces = 2;
  Length->GetAttrRange()->Min = 0;
  Length->GetAttrRange()->Max = 100;
  Length->GetAttrRange()->IncludeMax = false;
  auto* Used = new TCheckCell(F);
  Used->SetName("UsedCell");
  Used->SetChecked(true);
  auto* Material = new TDropDownCell(F);
  Material->SetName("MaterialCell");
  vcl::TStringList Items;
  // These literals are UTF-8, while the other accented strings here are written directly as code
  // page 1250 bytes. The conversion brings them to that same single-byte encoding.
  for (const char* S : {"ocel", "hliník", "měď"}) Items.Add(vcl::Utf8ToCp1250(S));
  Material->SetItems(&Items);
  Material->SetItemIndex(1);
  auto* Note = new TLabelCell(F);
  Note->SetName("NoteCell");
  Note->SetTextAlign(taCenter);
  auto* Picture = new TBitmapCell(F);
  Picture->SetName("PictureCell");
  // The array order is the column order, and each column's header shows the name of its cell. A
  // new cell kind has to be added here too, or no column will refer to it.
  TCell* Kinds[] = {Plain, Path, Count, Length, Used, Material, Note, Picture};
  for (TCell* Kind : Kinds) {
    TColumn* C = G->GetColumns()->Add();
    C->SetWidth(50);
    C->SetCell(Kind);
    C->GetHeader()->GetHeaderCell(0)->SetCaption(Kind->GetName());
  }
}

// The table drives two passes: first one form per kind, saved under the kind's name, then one form
// collecting the kinds. A filler added to the table therefore reaches both, provided its component
// names differ from those of the others.
void WriteFormSeeds(const std::string& AFolder) {
  const std::pair<const char*, TFiller> Kinds[] = {
      {"textedit", AddTextEdit},           {"intedit", AddIntEdit},
      {"floatedit", AddFloatEdit},         {"check", AddCheck},
      {"dropdown", AddDropDown},           {"pushradio", AddPushRadio},
      {"cursorlist", AddCursorList},       {"bitmapviewer", AddBitmapViewer},
      {"indexlabel", AddIndexLabel},       {"urllabel", AddURLLabel},
      {"groupboxes", AddGroupBoxes},       {"grid", AddGrid},
      {"cellkinds", AddGridWithCellKinds},
  };
  vcl::TForm All(nullptr);
  All.SetName("Form1");
  int Top = 8;
  for (const auto& [Name, Fill] : Kinds) {
    // A fresh form for each kind is destroyed at the end of its iteration, which also releases the
    // cursor list's identifiers before they are used again below.
    vcl::TForm Form(nullptr);
    Form.SetName("Form1");
    Form.SetCaption(std::string("Form with ") + Name);
    Fill(&Form, 8);
    Save(AFolder, Name, vcl::ComponentToText(&Form));
  }
  // All components on one form (the cursor lists' identifiers are unique across lists).
  for (const auto& [Name, Fill] : Kinds) {
    // The collected form is still alive when the events form adds its own cursor list with the
    // identifiers 100 and 101, so a list here would collide with that one. The file "all" thus
    // holds every kind but this one.
    if (std::string(Name) == "cursorlist") continue;
    Fill(&All, Top);
    Top += 70;
  }
  Save(AFolder, "all", vcl::ComponentToText(&All));
  // Events of every signature, named methods of the form the target reads into.
  TFuzzForm Events(nullptr);
  Events.SetName("Form1");
  AddTextEdit(&Events, 8);
  AddCheck(&Events, 40);
  AddDropDown(&Events, 70);
  AddIndexLabel(&Events, 100);
  AddCursorList(&Events, 0);
  AddGrid(&Events, 130);
  // The names looked up from here on are the ones the fillers gave, and static_cast does not check
  // the type. Renaming a component in a filler, or changing its class, means changing the lookup
  // here as well.
  auto* Text = static_cast<TTextEdit*>(Events.FindComponent("Text1"));
  Text->SetOnCheckFormat(TCheckValueEvent(&Events, &TFuzzForm::Check));
  Text->SetOnConvertChar(TConvertCharEvent(&Events, &TFuzzForm::Convert));
  Text->SetOnInvalidValue(TInvalidValueEvent(&Events, &TFuzzForm::Invalid));
  Text->SetOnChangedValue(TChangedValueEvent(&Events, &TFuzzForm::Notify));
  Text->SetOnEditButtonClick(TEditButtonClickEvent(&Events, &TFuzzForm::Notify));
  Text->SetOnKeyPress(vcl::TKeyPressEvent(&Events, &TFuzzForm::KeyPressed));
  static_cast<TCheck*>(Events.FindComponent("Check1"))->SetOnClick(vcl::TNotifyEvent(&Events, &TFuzzForm::Notify));
  static_cast<TDropDown*>(Events.FindComponent("DropDown1"))
      ->SetOnChange(vcl::TNotifyEvent(&Events, &TFuzzForm::Notify));
  static_cast<TIndexLabel*>(Events.FindComponent("Index1"))
      ->SetOnMouseDown(vcl::TMouseEvent(&Events, &TFuzzForm::Mouse));
  static_cast<TCursorList*>(Events.FindComponent("Cursors1"))
      ->SetOnChange(vcl::TNotifyEvent(&Events, &TFuzzForm::Notify));
  auto* Grid = static_cast<TCellGrid*>(Events.FindComponent("Grid1"));
  Grid->SetOnCaptionRow(TEventCaptionRow(&Events, &TFuzzForm::RowCaption));
  Grid->SetOnDataRead(TEventDataTransfer(&Events, &TFuzzForm::DataTransfer));
  Grid->SetOnDataEnabled(TEventDataEnabled(&Events, &TFuzzForm::DataEnabled));
  Grid->SetOnDataQuery(TEventDataQuery(&Events, &TFuzzForm::DataQuery));
  Grid->SetOnLSelect(TEventLSelect(&Events, &TFuzzForm::ListSelect));
  Grid->SetOnLFocus(TEventLFocus(&Events, &TFuzzForm::ListFocus));
  Save(AFolder, "events", vcl::ComponentToText(&Events));
  vcl::TForm Empty(nullptr);
  Empty.SetName("Empty");
  Save(AFolder, "empty", vcl::ComponentToText(&Empty));
}

// Builds one cursor record: two bytes of identifier in the machine's byte order, then the image
// bytes. The image takes a detour through a real cursor list and its form text, so the bytes are
// the ones the library itself writes.
std::string IdAndImage(std::int16_t AId, const TCursorImage& AImage) {
  std::string Bytes(2, '\0');
  std::memcpy(Bytes.data(), &AId, 2);
  TCursorList List(nullptr);
  TCursorListItem* Item = nullptr;
  // The list gets identifier 1 in place of zero or a negative one, while the two bytes already
  // written keep the original. The seeds for 0 and -7 both use 1 here, which works because each
  // list is gone when the function returns.
  if (List.AddCursor("crSeed", AId > 0 ? AId : 1, AImage, Item) != cleSuccess) std::exit(1);
  // The image as the list stores it.
  const std::string Text = vcl::ComponentToText(&List);
  // The form text puts binary data in braces as hexadecimal digits. The first pair of braces is
  // the right one because the list holds a single cursor.
  const auto Open = Text.find('{'), Close = Text.find('}');
  std::string Hex;
  // Only the digits are kept, since the form text breaks long data into indented lines. Each pair
  // then gives one byte, so "1F" becomes 31.
  for (std::size_t I = Open + 1; I < Close; ++I)
    if (std::isxdigit(static_cast<unsigned char>(Text[I]))) Hex += Text[I];
  for (std::size_t I = 0; I + 1 < Hex.size(); I += 2)
    Bytes += static_cast<char>(std::stoi(Hex.substr(I, 2), nullptr, 16));
  return Bytes;
}

void WriteCursorSeeds(const std::string& AFolder) {
  TCursorImage Arrow = TCursorImage::Transparent();
  // Draws a filled triangle of 16 rows, row Y being Y + 1 pixels wide. A row takes 4 bytes and the
  // leftmost pixel is the highest bit, so X = 9, Y = 10 is byte 41, bit 6.
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X <= Y; ++X) {
      const int Byte = Y * 4 + X / 8, Bit = 7 - X % 8;
      Arrow.AndMask[Byte] &= static_cast<std::uint8_t>(~(1u << Bit));
      // With the AND bit cleared, a set XOR bit shows white and a clear one black. The first and
      // last pixel of a row stay black, which gives the triangle its outline on both sides.
      if (X > 0 && X < Y) Arrow.XorMask[Byte] |= static_cast<std::uint8_t>(1u << Bit);
    }
  TCursorImage Invert = TCursorImage::Transparent();
  // Setting all XOR bits over a transparent AND mask inverts the screen beneath. The hot spot 31,
  // 31 is the last pixel of a 32 by 32 image.
  Invert.XorMask.fill(0xFF);
  Invert.HotSpotX = 31;
  Invert.HotSpotY = 31;
  TCursorImage Black{};
  // Both coordinates lie outside the image, one below zero and one far past the edge.
  Black.HotSpotX = -5;
  Black.HotSpotY = 1000;
  Save(AFolder, "transparent", IdAndImage(0, TCursorImage::Transparent()));
  Save(AFolder, "arrow", IdAndImage(200, Arrow));
  Save(AFolder, "invert", IdAndImage(16383, Invert));
  Save(AFolder, "black-far-hotspot", IdAndImage(-7, Black));
  std::string Short = IdAndImage(5, Arrow);
  // Cuts the record inside its image: 2 bytes of identifier and 98 of image remain.
  Short.resize(100);
  Save(AFolder, "short", Short);
}

// The two edits serve only to write texts and are reused for all rows. The counter N runs on
// through the four loops, so the files are int-0 to int-10 and then float-11 to float-21;
// inserting a row renumbers those after it.
void WriteNumEditSeeds(const std::string& AFolder) {
  TIntEdit Int(nullptr);
  TFloatEdit Float(nullptr);
  int N = 0;
  // The rows cover bases 2, 10, 16 and 36, a negative value and the largest integer. The last asks
  // for base 1; IntCase skips its round trip when the edit's base ends up below 2.
  struct TIntSeed {
    vcl::Byte Base, Places, Flags;
    vcl::Integer Min, Max, Value;
  } IntSeeds[] = {
      {10, 5, TNumEditCase::fIncludeMin | TNumEditCase::fIncludeMax, 1, 10, 7},
      {16, 6, TNumEditCase::fFixedLength | TNumEditCase::fIncludeZero, 0, 4095, 255},
      {2, 0, TNumEditCase::fIncludeMin | TNumEditCase::fAllowEmpty, -100, 100, -5},
      {36, 8, TNumEditCase::fIncludeMax, -2147483647, 2147483647, 2147483647},
      {1, 3, 0, 0, 0, 0},
  };
  for (const TIntSeed& S : IntSeeds) {
    TNumEditCase C;
    C.Flags = S.Flags;
    C.Base = S.Base;
    C.Places = S.Places;
    C.IntMin = S.Min;
    C.IntMax = S.Max;
    // Base, places and fixed length must be set for each row, otherwise the text would follow the
    // previous row's settings. The range goes only into the encoded case.
    Int.SetBase(S.Base);
    Int.GetAttrFormat()->SetPlaces(S.Places);
    Int.GetAttrFormat()->FixedLength = (S.Flags & TNumEditCase::fFixedLength) != 0;
    C.Text = Int.ConvertToText(S.Value);
    Save(AFolder, "int-" + std::to_string(N++), EncodeNumEditCase(C));
  }
  // Texts the edit would not write itself: a sign in the middle, lone signs, nothing at all,
  // letters in base 10, and a number past 32 bits. AllowEmpty is left off, so IntCase expects the
  // range check to refuse the empty text.
  const char* OddTexts[] = {"1-2", "+", "-", "", "zz", "99999999999"};
  for (const char* T : OddTexts) {
    TNumEditCase C;
    C.Base = 10;
    C.Flags = TNumEditCase::fIncludeMin | TNumEditCase::fIncludeMax | TNumEditCase::fIncludeZero;
    C.Text = T;
    Save(AFolder, "int-" + std::to_string(N++), EncodeNumEditCase(C));
  }
  // The values sit where formatting is delicate. At three decimals 1.0008 rounds to 1.001, and the
  // mantissa 9.9996 of the second row rounds to 10.000, so its exponent has to step. 0.0004 lies
  // below its AbsMin of 0.001, and 1234567890 has more digits than its 6 places.
  struct TFloatSeed {
    vcl::Byte Places, Flags, Comma;
    vcl::ShortInt Dec, Exp;
    vcl::Extended AbsMin, Min, Max, Value;
  } FloatSeeds[] = {
      {11, TNumEditCase::fIncludeMin | TNumEditCase::fIncludeMax | TNumEditCase::fExpSigned, 0, 3, 2, 0, 0, 100,
       1.0008L},
      {11, TNumEditCase::fExpAlways | TNumEditCase::fIncludeMin, 1, 3, 2, 0, -1e300L, 1e300L, 0.000099996L},
      {14, TNumEditCase::fExpSigned | TNumEditCase::fIncludeZero, 0, 5, 3, 1e-3L, -1, 1, 0.0004L},
      {6, TNumEditCase::fIncludeMin | TNumEditCase::fIncludeMax, 0, 2, 2, 0, -1e4932L, 1e4932L, 1234567890.0L},
      {0, TNumEditCase::fAllowEmpty, 1, 0, 0, 0, 0, 0, -2.5e-300L},
  };
  for (const TFloatSeed& S : FloatSeeds) {
    TNumEditCase C;
    // The float flag is added here and not in the rows; without it LoadNumEditInput would hand the
    // case to the integer edit.
    C.Flags = static_cast<vcl::Byte>(S.Flags | TNumEditCase::fFloat);
    C.Base = S.Comma;
    C.Places = S.Places;
    C.DecPlaces = S.Dec;
    C.ExpPlaces = S.Exp;
    C.AbsMin = S.AbsMin;
    C.FloatMin = S.Min;
    C.FloatMax = S.Max;
    TFloatFormatAttr* A = Float.GetAttrFormat();
    A->SetPlaces(S.Places);
    A->DecPlaces = S.Dec;
    A->ExpPlaces = S.Exp;
    A->ExpSigned = (S.Flags & TNumEditCase::fExpSigned) != 0;
    A->ExpAlways = (S.Flags & TNumEditCase::fExpAlways) != 0;
    A->AbsMin = S.AbsMin;
    C.Text = Float.ConvertToText(S.Value);
    // The process's decimal separator is not switched here, so the point is replaced in the
    // finished text. FloatCase sets a comma when bit 0 of Base is set, and the text has to match
    // that.
    if (S.Comma)
      for (char& Ch : C.Text)
        if (Ch == '.') Ch = ',';
    Save(AFolder, "float-" + std::to_string(N++), EncodeNumEditCase(C));
  }
  // All are read with the comma as separator, as Base is 1: leading blanks, a digit missing on
  // either side of the point, an exponent far beyond Extended, plain letters, and a decimal comma.
  for (const char* T : {"  -1.5e+3", ".5", "5.", "1e99999", "abc", "1,5"}) {
    TNumEditCase C;
    C.Flags = TNumEditCase::fFloat | TNumEditCase::fIncludeMin | TNumEditCase::fIncludeMax;
    C.Base = 1;
    C.Places = 11;
    C.Text = T;
    Save(AFolder, "float-" + std::to_string(N++), EncodeNumEditCase(C));
  }
}

// The captions aim at CanonicalMarkup, whose commands are case-sensitive, so the lower-case
// letters in the fourth are text; its final backslash is dropped. In the last, three raises before
// the 2 shrink to one and two lowerings before the 3 to one, giving x\^2\_3. That row also has a
// zero index and font size and a negative symbol index size, which survives the cast to a byte and
// back.
void WriteIndexLabelSeeds(const std::string& AFolder) {
  struct TSeed {
    vcl::Byte Flags;
    vcl::ShortInt Index, SymbolIndex, Font;
    const char* Caption;
  } Seeds[] = {
      {0, 7, 7, 8, "m\\^2\\-"},
      {0, 7, 7, 8, "H\\_2\\-O"},
      {0, 7, 7, 8, "\\Sa\\N = 1"},
      {TIndexLabelCase::fDisabled, 5, 9, 10, "a\\\\b \\x \\sa\\n ab\\"},
      {TIndexLabelCase::fTransparent | TIndexLabelCase::fBold, 6, 6, 12, "\\S\\_m\\-\\N\\Sa\\^\\N\\-x"},
      {TIndexLabelCase::fOtherSymbolFont, 7, 12, 8, "\\^\\_\\-\\S\\N\\S\\^p\\_2\\-\\Np"},
      {0, 0, -3, 0, "x\\^\\^\\^2\\_\\_3"},
  };
  int N = 0;
  for (const TSeed& S : Seeds) {
    TIndexLabelCase C;
    C.Flags = S.Flags;
    C.IndexSize = S.Index;
    C.SymbolIndexSize = S.SymbolIndex;
    C.FontSize = S.Font;
    C.Caption = S.Caption;
    Save(AFolder, "caption-" + std::to_string(N++), EncodeIndexLabelCase(C));
  }
}

}  // namespace

// Five arguments are the program's name and the four folders, in the order of the calls below. A
// wrong count returns 2, whereas a seed that cannot be written exits with 1.
int main(int AArgc, char** AArgv) {
  if (AArgc != 5) {
    std::fprintf(stderr,
                 "usage: fuzz_compseeds <component form folder> <cursor folder> <numeric edit folder> "
                 "<index label folder>\n");
    return 2;
  }
  // The application object has to exist before the first form or edit is made, so this comes ahead
  // of the writers.
  loma::fuzz::EnsureApplication();
  WriteFormSeeds(AArgv[1]);
  WriteCursorSeeds(AArgv[2]);
  WriteNumEditSeeds(AArgv[3]);
  WriteIndexLabelSeeds(AArgv[4]);
  return 0;
}
