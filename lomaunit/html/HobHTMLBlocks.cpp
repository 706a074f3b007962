// The block-level operations of THobHTMLCreator: lists, rules, images, objects, hyperlinks, tables.
// An attribute whose argument is not set (first enumeration member, no colour, 0, empty text, false)
// is left out.
#include "lomaunit/html/HobHTMLCreator.h"
#include "lomaunit/html/HobHTMLTexts.h"
#include "platform/rtl/MessageBox.h"

namespace loma {

using vcl::AnsiString;

namespace {
AnsiString Number(vcl::Integer AValue) {
  return std::to_string(AValue);
}

void AddAlign(AnsiString& S, TAlignType A) {
  if (A != ahNone) S += " Align=" + GetAlign(A);
}
void AddImageAlign(AnsiString& S, TAlignImageType A) {
  if (A != aiNone) S += " Align=" + GetAlignImage(A);
}
void AddVAlign(AnsiString& S, TAlignVerticalType A) {
  if (A != avNone) S += " VAlign=" + GetAlignVertical(A);
}
// AName carries its own leading space and equals sign, as in " Color=", so the result can be
// appended straight to a tag.
void AddColor(AnsiString& S, const char* AName, TColor C) {
  if (C != HtmlNoColor) S += AName + GetColor(C);
}
// Because 0 means "not set", a caller cannot have an explicit 0 written through this helper; a
// negative number is written as it is.
void AddNumber(AnsiString& S, const char* AName, vcl::Integer N) {
  if (N != 0) S += AName + Number(N);
}
}  // namespace

void THobHTMLCreator::WriteDefinitionList(const AnsiString& AText) {
  WriteLine("<DD>" + AText + "</DD>");
}

// Only one ordered list is open at a time: beginning a second one ends the first instead of
// nesting in it. The mark is converted before anything is written, so an exception there would
// leave the open list untouched. Its text goes directly behind "<OL", so any separating space must
// come from GetMarkType.
void THobHTMLCreator::OrderListBegin(TMarkType AMark) {
  const AnsiString Mark = GetMarkType(AMark);
  OrderListEnd();
  WriteLine("<OL" + Mark + ">");
  // Set after the write, so a write that raises does not leave a list marked as open.
  FOrderList = true;
}

void THobHTMLCreator::WriteListItem(const AnsiString& AText) {
  WriteLine("<LI>" + AText + "</LI>");
}

void THobHTMLCreator::OrderListEnd() {
  if (!FOrderList) return;
  WriteLine("</OL>");
  FOrderList = false;
}

void THobHTMLCreator::HorizontalRule(TAlignType AAlign, TColor AColor, vcl::Integer ASize, bool ANoShade) {
  AnsiString S = "<HR";
  AddAlign(S, AAlign);
  AddColor(S, " Color=", AColor);
  AddNumber(S, " Size=", ASize);
  if (ANoShade) S += " NoShade";
  WriteLine(S + ">");
}

// The source is written even when it is empty, while an empty alternative text drops its
// attribute. Both go between quotation marks unchanged, so a quotation mark inside them would end
// the attribute early.
void THobHTMLCreator::ImageInsert(const AnsiString& ASource, TAlignImageType AAlign, const AnsiString& AAlt,
                                  vcl::Integer ABorder, vcl::Integer AWidth, vcl::Integer AHeight) {
  AnsiString S = "<IMG SRC=\"" + ASource + "\"";
  AddImageAlign(S, AAlign);
  if (!AAlt.empty()) S += " Alt=\"" + AAlt + "\"";
  AddNumber(S, " Border=", ABorder);
  AddNumber(S, " Width=", AWidth);
  AddNumber(S, " Height=", AHeight);
  WriteLine(S + ">");
}

void THobHTMLCreator::ActiveXInsert(const AnsiString& AClassID, TAlignImageType AAlign, vcl::Integer ABorder,
                                    vcl::Integer AWidth, vcl::Integer AHeight) {
  // Without a class ID there is nothing to refer to: the user gets a warning, no tag is written
  // and the caller sees a normal return.
  if (AClassID.empty()) {
    html::ShowMessage(html::SObjectWithoutClassID(), vcl::MB_ICONWARNING);
    return;
  }
  AnsiString S = "<OBJECT ClassID=\"clsid:" + AClassID + "\"";
  AddImageAlign(S, AAlign);
  AddNumber(S, " Border=", ABorder);
  AddNumber(S, " Width=", AWidth);
  AddNumber(S, " Height=", AHeight);
  // The end tag goes out in the same line, so an object needs no open state and no matching end
  // call.
  WriteLine(S + "></OBJECT>");
}

// Links do not nest, so an open one is ended first. Name and target are independent: a name alone
// makes an anchor, a target alone makes a link, and both can share one element.
void THobHTMLCreator::HyperLinkBegin(const AnsiString& AName, const AnsiString& ATarget) {
  HyperLinkEnd();
  AnsiString S = "<A";
  if (!AName.empty()) S += " Name=\"" + AName + "\"";
  if (!ATarget.empty()) {
    // A target without a point is an anchor of this document.
    S += " HRef=\"";
    // For example, "kap1" becomes HRef="#kap1", while "b.htm" and "b.htm#kap1" contain a point and
    // stay as they are.
    if (ATarget.find('.') == AnsiString::npos) S += '#';
    S += ATarget + "\"";
  }
  // Written inline so that no line break comes between the tag and the link text.
  WriteInline(S + ">");
  FHyperLink = true;
}

void THobHTMLCreator::HyperLinkEnd() {
  if (!FHyperLink) return;
  WriteInline("</A>");
  FHyperLink = false;
}

// Tables are counted rather than flagged, so one can be begun inside a cell of another. Each call
// needs its own TableEnd.
void THobHTMLCreator::TableBegin(TAlignType AAlign, TColor ABgColor, const AnsiString& ABackColor, vcl::Integer ABorder,
                                 TColor ABorderColor, TColor ABorderColorDark, TColor ABorderColorLight,
                                 vcl::Integer ACellPadding, vcl::Integer ACellSpacing) {
  AnsiString S = "<TABLE";
  AddAlign(S, AAlign);
  AddColor(S, " bgColor=", ABgColor);
  // The text brings its own "=".
  if (!ABackColor.empty()) S += " Backcolor" + ABackColor;
  // Border colours are written only together with a border. With border 0 and at least one colour
  // set, a message is shown and the table is still written, without those colours.
  if (ABorder != 0) {
    S += " Border=" + Number(ABorder);
    AddColor(S, " BorderColor=", ABorderColor);
    AddColor(S, " BorderColorDark=", ABorderColorDark);
    AddColor(S, " BorderColorLight=", ABorderColorLight);
  } else if (ABorderColor != HtmlNoColor || ABorderColorDark != HtmlNoColor || ABorderColorLight != HtmlNoColor) {
    Error(html::STableColorsNoBorder(), false);
  }
  // Unlike the other numbers these two are written even when 0, since leaving them out would hand
  // the choice to the browser's defaults.
  S += " CellPadding=" + Number(ACellPadding) + " CellSpacing=" + Number(ACellSpacing) + ">";
  WriteLine(S);
  ++FTables;
}

// A row keeps no state and has no end call; HTML 4 lets the end tag of a row be omitted.
void THobHTMLCreator::TableRowNew(TAlignType AAlign, TColor ABgColor, TAlignVerticalType AVAlign) {
  AnsiString S = "<TR";
  AddAlign(S, AAlign);
  AddColor(S, " bgColor=", ABgColor);
  AddVAlign(S, AVAlign);
  WriteLine(S + ">");
}

// ATag is the opening tag without its closing bracket. "<TD" with no wrapping, width 50 and
// everything else unset gives "<TD NoWrap Width=50>". The write is inline, so the cell's content
// follows on the same line.
void THobHTMLCreator::CellBegin(const char* ATag, TAlignType AAlign, TColor ABgColor, bool ANoWrap,
                                TAlignVerticalType AVAlign, vcl::Integer AWidth, vcl::Integer AHeight) {
  AnsiString S = ATag;
  AddAlign(S, AAlign);
  AddColor(S, " bgColor=", ABgColor);
  if (ANoWrap) S += " NoWrap";
  AddVAlign(S, AVAlign);
  AddNumber(S, " Width=", AWidth);
  AddNumber(S, " Height=", AHeight);
  WriteInline(S + ">");
  ++FCells;
}

void THobHTMLCreator::TableHeaderCellBegin(TAlignType AAlign, TColor ABgColor, bool ANoWrap, TAlignVerticalType AVAlign,
                                           vcl::Integer AWidth, vcl::Integer AHeight) {
  CellBegin("<TH", AAlign, ABgColor, ANoWrap, AVAlign, AWidth, AHeight);
}

void THobHTMLCreator::TableCellBegin(TAlignType AAlign, TColor ABgColor, bool ANoWrap, TAlignVerticalType AVAlign,
                                     vcl::Integer AWidth, vcl::Integer AHeight) {
  CellBegin("<TD", AAlign, ABgColor, ANoWrap, AVAlign, AWidth, AHeight);
}

// Header and data cells share one counter, which does not record their kind, so the caller must
// end a cell with the method matching the one that began it. With no cell open the call writes
// nothing, which keeps the counter from going below 0.
void THobHTMLCreator::CellEnd(const char* ATag) {
  if (FCells == 0) return;
  WriteLine(ATag);
  --FCells;
}

void THobHTMLCreator::TableHeaderCellEnd() {
  CellEnd("</TH>");
}
void THobHTMLCreator::TableCellEnd() {
  CellEnd("</TD>");
}

// Ends the innermost open table and leaves FCells alone, so cells have to be ended before their
// table.
void THobHTMLCreator::TableEnd() {
  if (FTables == 0) return;
  WriteLine("</TABLE>");
  --FTables;
}

}  // namespace loma
