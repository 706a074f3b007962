#pragma once
// THobHTMLCreator writes one HTML 4.0 report file in code page 1250, piece by piece: the constructor
// writes the document head, each operation one piece of content, Close the document end.
//
// Texts are written byte for byte (nothing is escaped). An inline write carries no line break and
// reaches the file at once; a line write ends with carriage return and line feed. Every write is
// checked: a failure raises vcl::EInOutError with the system's error code.
//
// A file that cannot be created shows the message box "Nelze vytvořit soubor pro výstup." with the file
// name and then raises vcl::EInOutError from the constructor: no writer results and nothing is written.
#include "lomaunit/Export.h"
#include "lomaunit/html/HobHTMLValues.h"
#include "platform/rtl/TextFile.h"

namespace loma {

class LOMA_UNIT_API THobHTMLCreator {
 public:
  THobHTMLCreator(const vcl::AnsiString& AFileName, const vcl::AnsiString& ATitle, TColor ATextColor, TColor ABgColor,
                  const vcl::AnsiString& ABackground);
  // Runs Close when the owner did not; a failure then goes to vcl::ReportDestructorError.
  ~THobHTMLCreator();
  THobHTMLCreator(const THobHTMLCreator&) = delete;
  THobHTMLCreator& operator=(const THobHTMLCreator&) = delete;

  // Closes the open inline elements (KontrolaSyntax), ends the line, writes the document end and closes
  // the file. Raises vcl::EInOutError when a write or the close fails; the file is closed in any case.
  // A second call does nothing; writes after it raise vcl::EInOutError.
  void Close();
  bool IsClosed() const noexcept { return !FFile.IsOpen(); }

  // A modal information box captioned "HobHTML Creator"; the writer carries on. AFlag changes nothing
  // (the font warnings pass true, everything else false).
  void Error(const vcl::AnsiString& AMessage, bool AFlag);
  // Closes bold, italic, underline, centre, heading, font, ordered list, paragraph and hyperlink when
  // open, in this order. Tables and cells stay open.
  void KontrolaSyntax();

  // Switches: each writes its tag only when its state changes.
  void Bold(bool AOn);
  void Italic(bool AOn);
  void Underline(bool AOn);
  void Center(bool AOn);
  void Height(THeightType AHeight);

  void BaseFont(TColor AColor, TFontFaceType AFace, TFontSizeType ASize);
  void FontON(TColor AColor, TFontFaceType AFace, TFontSizeType ASize);
  void FontOFF();

  void WriteText(const vcl::AnsiString& AText);
  void WriteBoldText(const vcl::AnsiString& AText);
  void IndexUp(const vcl::AnsiString& AText);
  void IndexDown(const vcl::AnsiString& AText);
  void WriteNonbreakingSpace();
  void WriteMathChar(TMathCharType AChar);
  void WriteSpecialChar(TSpecialCharType AChar);
  void EndOfLine();
  void WriteComment(const vcl::AnsiString& AText);
  // The markup of loma::html::FormatedTextToHTML as one line; an unknown command letter shows a
  // message naming it and the rest is still converted.
  void WriteFormatedText(const vcl::AnsiString& AText);

  void ParagraphBegin(TAlignType AAlign);
  void ParagraphEnd();

  // Lists, rules, images, objects, hyperlinks and tables.
  void WriteDefinitionList(const vcl::AnsiString& AText);
  void OrderListBegin(TMarkType AMark);
  void WriteListItem(const vcl::AnsiString& AText);
  void OrderListEnd();
  void HorizontalRule(TAlignType AAlign, TColor AColor, vcl::Integer ASize, bool ANoShade);
  void ImageInsert(const vcl::AnsiString& ASource, TAlignImageType AAlign, const vcl::AnsiString& AAlt,
                   vcl::Integer ABorder, vcl::Integer AWidth, vcl::Integer AHeight);
  void ActiveXInsert(const vcl::AnsiString& AClassID, TAlignImageType AAlign, vcl::Integer ABorder, vcl::Integer AWidth,
                     vcl::Integer AHeight);
  void HyperLinkBegin(const vcl::AnsiString& AName, const vcl::AnsiString& ATarget);
  void HyperLinkEnd();
  void TableBegin(TAlignType AAlign, TColor ABgColor, const vcl::AnsiString& ABackColor, vcl::Integer ABorder,
                  TColor ABorderColor, TColor ABorderColorDark, TColor ABorderColorLight, vcl::Integer ACellPadding,
                  vcl::Integer ACellSpacing);
  void TableRowNew(TAlignType AAlign, TColor ABgColor, TAlignVerticalType AVAlign);
  void TableHeaderCellBegin(TAlignType AAlign, TColor ABgColor, bool ANoWrap, TAlignVerticalType AVAlign,
                            vcl::Integer AWidth, vcl::Integer AHeight);
  void TableCellBegin(TAlignType AAlign, TColor ABgColor, bool ANoWrap, TAlignVerticalType AVAlign, vcl::Integer AWidth,
                      vcl::Integer AHeight);
  void TableHeaderCellEnd();
  void TableCellEnd();
  void TableEnd();

 private:
  void WriteInline(std::string_view AText);
  void WriteLine(std::string_view AText);
  void CellBegin(const char* ATag, TAlignType AAlign, TColor ABgColor, bool ANoWrap, TAlignVerticalType AVAlign,
                 vcl::Integer AWidth, vcl::Integer AHeight);
  void CellEnd(const char* ATag);

  vcl::TTextFile FFile;
  bool FBold = false;
  bool FItalic = false;
  bool FUnderline = false;
  bool FCenter = false;
  bool FFont = false;
  bool FOrderList = false;
  bool FParagraph = false;
  bool FHyperLink = false;
  int FHeading = 0;
  int FTables = 0;
  int FCells = 0;
};

}  // namespace loma
