#pragma once
// TStrings, the abstract list of byte strings with associated objects, and TStringList, its
// implementation with an optional sorted mode. Comparison is exact: IndexOf and Find match bytes, and a
// sorted list orders by byte value. Objects associated with entries are not owned by the list.
// A list is persistent: components publish it, and form files store its texts as the custom property
// "Strings" (Items.Strings = ( 'one' 'two' )), left out when the list is empty.
#include <vector>

#include "platform/rtl/Persistent.h"
#include "platform/rtl/SysUtils.h"

namespace vcl {

class LOMA_PLATFORM_API TStrings : public TPersistent {
  VCL_DECLARE_PERSISTENT()

 public:
  virtual Integer GetCount() const = 0;
  virtual AnsiString Get(Integer AIndex) const = 0;
  virtual void Put(Integer AIndex, const AnsiString& AText);
  virtual TObject* GetObject(Integer AIndex) const = 0;
  virtual void PutObject(Integer AIndex, TObject* AObject) = 0;
  virtual void Insert(Integer AIndex, const AnsiString& AText) = 0;
  virtual void Delete(Integer AIndex) = 0;
  virtual void Clear() = 0;
  virtual Integer Add(const AnsiString& AText);
  Integer AddObject(const AnsiString& AText, TObject* AObject);
  void InsertObject(Integer AIndex, const AnsiString& AText, TObject* AObject);
  void AddStrings(const TStrings* AStrings);
  // Replaces the contents with those of ASource (texts and objects) when it is a list; other sources
  // go to the inherited assignment (the assignment error).
  void Assign(const TPersistent* ASource) override;
  // Index of the first entry equal to AText byte for byte, or -1.
  virtual Integer IndexOf(const AnsiString& AText) const;
  Integer IndexOfObject(const TObject* AObject) const;
  virtual void Exchange(Integer AIndex1, Integer AIndex2);
  virtual void Move(Integer ACurIndex, Integer ANewIndex);
  bool Equals(const TStrings* AStrings) const;
  // The entries, each followed by CR LF; setting splits at CR LF, LF or CR.
  AnsiString GetText() const;
  void SetText(const AnsiString& AText);
  // Entries of the form Name=Value.
  AnsiString GetName(Integer AIndex) const;
  AnsiString GetValue(const AnsiString& AName) const;
  void SetValue(const AnsiString& AName, const AnsiString& AValue);
  Integer IndexOfName(const AnsiString& AName) const;

  void BeginUpdate() noexcept { ++FUpdateCount; }
  void EndUpdate() noexcept { --FUpdateCount; }
  Integer GetUpdateCount() const noexcept { return FUpdateCount; }

 protected:
  [[noreturn]] static void IndexError(Integer AIndex);
  void DefineProperties(TFiler* AFiler) override;

 private:
  Integer FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class LOMA_PLATFORM_API TStringList : public TStrings {
  VCL_DECLARE_PERSISTENT()

 public:
  TStringList() = default;
  ~TStringList() override;

  Integer GetCount() const override { return static_cast<Integer>(FList.size()); }
  AnsiString Get(Integer AIndex) const override;
  const AnsiString& GetRef(Integer AIndex) const;
  void Put(Integer AIndex, const AnsiString& AText) override;
  TObject* GetObject(Integer AIndex) const override;
  void PutObject(Integer AIndex, TObject* AObject) override;
  // In a sorted list Add places the text by byte order, after equal entries, as Duplicates allows.
  Integer Add(const AnsiString& AText) override {
    if (!FSorted && FObjects.empty()) {  // the common case inline
      FList.push_back(AText);
      return static_cast<Integer>(FList.size()) - 1;
    }
    return AddEntry(AText);
  }
  void Insert(Integer AIndex, const AnsiString& AText) override;
  void Delete(Integer AIndex) override;
  void Clear() override;
  Integer IndexOf(const AnsiString& AText) const override;
  void Exchange(Integer AIndex1, Integer AIndex2) override;
  void Move(Integer ACurIndex, Integer ANewIndex) override;
  // Binary search of a sorted list: true when found, AIndex the first match or the insertion place.
  bool Find(const AnsiString& AText, Integer& AIndex) const;
  void Sort();
  bool GetSorted() const noexcept { return FSorted; }
  void SetSorted(bool AValue);
  TDuplicates GetDuplicates() const noexcept { return FDuplicates; }
  void SetDuplicates(TDuplicates AValue) noexcept { FDuplicates = AValue; }
  void SetCapacity(Integer ACapacity) {
    FList.reserve(static_cast<std::size_t>(ACapacity));
    if (!FObjects.empty()) FObjects.reserve(static_cast<std::size_t>(ACapacity));
  }

 private:
  void CheckIndex(Integer AIndex) const;
  void CheckNotSorted() const;
  void InsertAt(std::size_t APosition, const AnsiString& AText);
  Integer AddEntry(const AnsiString& AText);
  // The texts; the objects beside them, an empty vector while no entry has had an object (so a list
  // of texts only costs what a vector of strings does), otherwise one per text.
  std::vector<AnsiString> FList;
  std::vector<TObject*> FObjects;
  bool FSorted = false;
  TDuplicates FDuplicates = dupAccept;
};

}  // namespace vcl
