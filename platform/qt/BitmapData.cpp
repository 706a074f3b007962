// The image of a bitmap in a form file: the binary property "Data", its byte count (4 bytes,
// little-endian) followed by the image as a BMP file.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <array>
#include <limits>

#include "platform/qt/DeviceContext.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Stream.h"
#include "platform/vcl/Graphics.h"

namespace vcl {

// The base class declares its own properties first. "Data" is bound to the two methods below, and
// its last argument reports whether there is an image to store.
void TBitmap::DefineProperties(TFiler* AFiler) {
  TGraphicsObject::DefineProperties(AFiler);
  AFiler->DefineBinaryProperty("Data", TStreamProc([this](TStream* AStream) { ReadData(AStream); }),
                               TStreamProc([this](TStream* AStream) { WriteData(AStream); }), !Empty());
}

void TBitmap::ReadData(TStream* AStream) {
  std::array<unsigned char, 4> Count{};
  AStream->ReadBuffer(Count.data(), 4);
  // The bytes are joined by hand, so the byte order of the machine plays no part: 0x36 0x10 0 0
  // gives 0x1036, which is 4150. The top byte is widened first, because 128 or more shifted by 24
  // does not fit a signed int.
  const std::uint32_t Size = Count[0] | (Count[1] << 8) | (Count[2] << 16) | (std::uint32_t{Count[3]} << 24);
  if (Size > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
    throw EInvalidGraphic("Bitmap image too large");
  QByteArray Bytes(static_cast<qsizetype>(Size), '\0');
  if (Size > 0) AStream->ReadBuffer(Bytes.data(), static_cast<LongInt>(Size));
  QImage Image;
  // Decoding is finished before FImage is touched, so bad data leaves the present picture alone. A
  // count of zero also ends here, as an empty buffer is no BMP.
  if (!Image.loadFromData(Bytes, "BMP")) throw EInvalidGraphic("Bitmap image is not valid");
  FImage->EndPaint();
  FImage->Image = Image.convertToFormat(QImage::Format_RGB32);
  Changed();
}

void TBitmap::WriteData(TStream* AStream) const {
  // The count precedes the image but is known only after encoding, so the BMP is built in memory
  // first.
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  if (!detail::ImageOf(this).save(&Buffer, "BMP")) throw EInvalidGraphic("Bitmap image cannot be written");
  const auto Size = static_cast<std::uint32_t>(Bytes.size());
  const std::array<unsigned char, 4> Count{static_cast<unsigned char>(Size), static_cast<unsigned char>(Size >> 8),
                                           static_cast<unsigned char>(Size >> 16),
                                           static_cast<unsigned char>(Size >> 24)};
  AStream->WriteBuffer(Count.data(), 4);
  AStream->WriteBuffer(Bytes.constData(), static_cast<LongInt>(Size));
}

}  // namespace vcl
