/*
 * Connects the form writer and reader to streams, strings and files. The variants for strings and
 * files only set up a stream and pass it to WriteComponentText or ReadComponentText, so both share
 * one format.
 */
#include "platform/rtl/FormFile.h"

#include "platform/rtl/FileStream.h"
#include "platform/rtl/FormReader.h"
#include "platform/rtl/FormWriter.h"

namespace vcl {

void WriteComponentText(TStream* AStream, TComponent* ARoot) {
  TWriter Writer(AStream);
  Writer.WriteRootComponent(ARoot);
}

AnsiString ComponentToText(TComponent* ARoot) {
  TMemoryStream Stream;
  WriteComponentText(&Stream, ARoot);
  // The length comes from the stream, as its memory need not end in a zero byte.
  return AnsiString(static_cast<const char*>(Stream.GetMemory()), static_cast<std::size_t>(Stream.GetSize()));
}

void WriteComponentFile(const AnsiString& AFileName, TComponent* ARoot) {
  TFileStream Stream(AFileName, fmCreate);
  WriteComponentText(&Stream, ARoot);
  // Closed explicitly so that a failed last write raises here; the destructor would only report
  // it.
  Stream.Close();
}

TComponent* ReadComponentText(TStream* AStream, TComponent* ARoot, TComponent* AOwner) {
  TReader Reader(AStream);
  return Reader.ReadRootComponent(ARoot, AOwner);
}

TComponent* TextToComponent(std::string_view AText, TComponent* ARoot, TComponent* AOwner) {
  TMemoryStream Stream;
  Stream.WriteBuffer(AText.data(), static_cast<LongInt>(AText.size()));
  // Writing left the position at the end, where the reader would find nothing.
  Stream.SetPosition(0);
  return ReadComponentText(&Stream, ARoot, AOwner);
}

TComponent* ReadComponentFile(const AnsiString& AFileName, TComponent* ARoot, TComponent* AOwner) {
  TFileStream Stream(AFileName, fmOpenRead | fmShareDenyWrite);
  return ReadComponentText(&Stream, ARoot, AOwner);
}

}  // namespace vcl
