#pragma once
// Format and range attributes: small persistent value objects that describe, for one edit, how its
// value is written (format attributes) and which values it accepts (range attributes), one pair for
// plain text, integers and floating values. An edit creates and owns one of each, links itself as
// OwnerEdit and publishes them; the form files store them with the edit.
//
//   TEditAttr
//     TTextFormatAttr    Places (width, and the owner edit's maximum length)
//       TIntFormatAttr   FixedLength
//       TFloatFormatAttr AbsMin, DecPlaces, ExpPlaces, ExpSigned, ExpAlways
//     TTextRangeAttr     AllowEmpty
//       TIntRangeAttr    Min, Max, IncludeMin, IncludeMax, IncludeZero (integers)
//       TFloatRangeAttr  the same for Extended values
//
// Assign copies only what the common ancestor of source and destination holds and ignores a nil or
// unrelated source. The float range's Min and Max are stored as the custom properties "Min" and
// "Max", always written, so that they read back bit for bit.
#include "lomaunit/Export.h"
#include "platform/rtl/EditLength.h"
#include "platform/rtl/Extended.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Persistent.h"

namespace loma {

using vcl::Extended;

class LOMA_UNIT_API TEditAttr : public vcl::TPersistent {
  VCL_DECLARE_PERSISTENT()

 public:
  TEditAttr() = default;
  // Does nothing for any source: neither copies nor reports.
  void Assign(const vcl::TPersistent* ASource) override;

  // The edit that owns this attribute (not owned, not copied, not stored); set by the edit.
  vcl::IEditLength* OwnerEdit = nullptr;
};

class LOMA_UNIT_API TTextFormatAttr : public TEditAttr {
  VCL_DECLARE_PERSISTENT()

 public:
  TTextFormatAttr() = default;
  static vcl::TPublished Published();
  void Assign(const vcl::TPersistent* ASource) override;

  vcl::Integer GetPlaces() const noexcept { return FPlaces; }
  // Stores the width and, when an owner edit is linked, makes it the edit's maximum length (0:
  // unlimited).
  void SetPlaces(vcl::Integer AValue);

 private:
  vcl::Integer FPlaces = 0;
};

class LOMA_UNIT_API TIntFormatAttr : public TTextFormatAttr {
  VCL_DECLARE_PERSISTENT()

 public:
  TIntFormatAttr();
  static vcl::TPublished Published();
  void Assign(const vcl::TPersistent* ASource) override;

  bool FixedLength = false;
};

class LOMA_UNIT_API TFloatFormatAttr : public TTextFormatAttr {
  VCL_DECLARE_PERSISTENT()

 public:
  TFloatFormatAttr();
  static vcl::TPublished Published();
  void Assign(const vcl::TPersistent* ASource) override;

  Extended AbsMin = 0;
  vcl::Integer DecPlaces = 3;
  vcl::Integer ExpPlaces = 2;
  bool ExpSigned = true;
  bool ExpAlways = false;
};

class LOMA_UNIT_API TTextRangeAttr : public TEditAttr {
  VCL_DECLARE_PERSISTENT()

 public:
  TTextRangeAttr() = default;
  static vcl::TPublished Published();
  void Assign(const vcl::TPersistent* ASource) override;

  bool AllowEmpty = true;
};

class LOMA_UNIT_API TIntRangeAttr : public TTextRangeAttr {
  VCL_DECLARE_PERSISTENT()

 public:
  TIntRangeAttr();
  static vcl::TPublished Published();
  void Assign(const vcl::TPersistent* ASource) override;

  vcl::Integer Min = -2147483647;
  vcl::Integer Max = 2147483647;
  bool IncludeMin = true;
  bool IncludeMax = true;
  bool IncludeZero = true;
};

// The defaults of the float range: the Extended values nearest to -1.1E4932 and +1.1E4932 (exponent
// field 7FFE, significand ECB12AED7F5875E1).
LOMA_UNIT_API Extended FloatRangeDefaultMin() noexcept;
LOMA_UNIT_API Extended FloatRangeDefaultMax() noexcept;

class LOMA_UNIT_API TFloatRangeAttr : public TTextRangeAttr {
  VCL_DECLARE_PERSISTENT()

 public:
  TFloatRangeAttr();
  static vcl::TPublished Published();
  void Assign(const vcl::TPersistent* ASource) override;

  Extended Min;
  Extended Max;
  bool IncludeMin = true;
  bool IncludeMax = true;
  bool IncludeZero = true;

 protected:
  // Defines the custom properties "Min" and "Max", both always written.
  void DefineProperties(vcl::TFiler* AFiler) override;

 private:
  void MinReaderProc(vcl::TReader* AReader);
  void MaxReaderProc(vcl::TReader* AReader);
  void MinWriterProc(vcl::TWriter* AWriter);
  void MaxWriterProc(vcl::TWriter* AWriter);
};

}  // namespace loma
