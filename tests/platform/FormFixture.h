#pragma once
// A small form model for the component and form-file tests: a form (TTestForm) owning widgets
// (TTestWidget) that nest inside each other, with sub-objects (a range attribute with custom "Min" and
// "Max" properties, a label with a font), a collection of items with a binary custom property "Image",
// sets, enumerations, floating values, component references and event handlers.
#include <array>
#include <memory>
#include <vector>

#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Filer.h"

namespace fixture {

using namespace vcl;

enum TTestShape { shCircle, shSquare, shStar };
VCL_ENUM_INFO(TTestShape, shCircle, shSquare, shStar)
enum TTestStyle { tsBold, tsItalic, tsUnderline, tsStrike };
VCL_ENUM_INFO(TTestStyle, tsBold, tsItalic, tsUnderline, tsStrike)
using TTestStyles = TSet<TTestStyle>;

// Colours are integers that form files may name.
const TIntegerTypeInfo* ColorTypeInfo();
inline constexpr Integer clRed = 0x0000FF;
inline constexpr Integer clBlack = 0;

class TTestFont : public TPersistent {
  VCL_DECLARE_PERSISTENT()

 public:
  static TPublished Published();
  void Assign(const TPersistent* ASource) override;
  AnsiString FName = "Arial";
  Integer FSize = 8;
  TTestStyles FStyle;
  Integer FColor = clBlack;
};

class TTestLabel : public TPersistent {
  VCL_DECLARE_PERSISTENT()

 public:
  static TPublished Published();
  TTestFont* GetFont() const { return FFont.get(); }
  void SetFont(TTestFont* AValue) { FFont->Assign(AValue); }
  // The font is stored only when it is the label's own.
  bool IsFontStored() const { return !FParentFont; }
  AnsiString FText;
  bool FParentFont = true;
  std::unique_ptr<TTestFont> FFont = std::make_unique<TTestFont>();
};

// Like the float range attribute of the edits: Min and Max are published but stored as the custom
// properties "Min" and "Max", always written.
class TTestRange : public TPersistent {
  VCL_DECLARE_PERSISTENT()

 public:
  static TPublished Published();
  void Assign(const TPersistent* ASource) override;
  Integer FPlaces = 0;
  bool FAllowEmpty = false;
  Extended FMin = -1.1e4932L;
  Extended FMax = 1.1e4932L;

 protected:
  void DefineProperties(TFiler* AFiler) override;
};

class TTestItem : public TCollectionItem {
  VCL_DECLARE_COLLECTION_ITEM()

 public:
  explicit TTestItem(TCollection* ACollection);
  ~TTestItem() override;
  static TPublished Published();
  AnsiString GetDisplayName() const override;
  void Assign(const TPersistent* ASource) override;
  static inline int Alive = 0;
  AnsiString FCaption;
  Integer FWidth = -1;
  TTestShape FKind = shCircle;
  double FRatio = 0;
  std::array<Byte, 8> FImage{};

 protected:
  void DefineProperties(TFiler* AFiler) override;
};

class TTestItems : public TOwnedCollection {
  VCL_DECLARE_PERSISTENT()

 public:
  explicit TTestItems(TPersistent* AOwner) : TOwnedCollection(AOwner, TTestItem::StaticClass()) {}
  TTestItem* Items(Integer AIndex) const { return static_cast<TTestItem*>(GetItem(AIndex)); }
  std::vector<TCollectionItem*> Updates;  // the items Update reported (nil: all)
  std::vector<std::pair<TCollectionItem*, TCollectionNotification>> Notices;

 protected:
  void Update(TCollectionItem* AItem) override { Updates.push_back(AItem); }
  void Notify(TCollectionItem* AItem, TCollectionNotification AAction) override {
    Notices.emplace_back(AItem, AAction);
  }
};

class TTestWidget : public TComponent {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TTestWidget(TComponent* AOwner);
  // Looks at its buddy and its state on the way out, so that a dangling reference or a missing
  // csDestroying shows.
  ~TTestWidget() override;
  static TPublished Published();

  TTestWidget* GetBuddy() const { return FBuddy; }
  void SetBuddy(TTestWidget* AValue);
  TTestWidget* GetParentWidget() const { return FParentWidget; }
  void SetParentWidget(TTestWidget* AValue) { FParentWidget = AValue; }
  Integer GetHandle() const { return 42; }
  TTestLabel* GetLabel() const { return FLabel.get(); }
  TTestItems* GetItems() const { return FItems.get(); }
  TTestRange* GetRange() const { return FRange.get(); }
  void SetRange(TTestRange* AValue) { FRange->Assign(AValue); }
  void SetCaption(const AnsiString& AValue);

  void GetChildren(const TGetChildProc& AProc, TComponent* ARoot) override;
  TComponent* GetParentComponent() const override { return FParentWidget; }
  bool HasParent() const override { return true; }
  void SetParentComponent(TComponent* AParent) override { FParentWidget = dynamic_cast<TTestWidget*>(AParent); }

  AnsiString FCaption;
  TTestShape FShape = shCircle;
  TTestStyles FStyles{tsBold};
  bool FEnabled = true;
  Extended FValue = 0;
  Byte FSmall = 0;
  Int64 FBig = 0;
  Integer FCount = 0;
  Integer FColor = clBlack;
  TTestWidget* FBuddy = nullptr;
  TTestWidget* FParentWidget = nullptr;
  TNotifyEvent FOnChange;
  std::unique_ptr<TTestLabel> FLabel = std::make_unique<TTestLabel>();
  std::unique_ptr<TTestItems> FItems = std::make_unique<TTestItems>(this);
  std::unique_ptr<TTestRange> FRange = std::make_unique<TTestRange>();

  // What the widget saw: notifications, and its state when Loaded ran.
  std::vector<std::pair<TComponent*, TOperation>> Notices;
  int LoadedCalls = 0;
  bool LoadingWhenLoaded = false;
  TTestWidget* BuddyWhenLoaded = nullptr;
  static inline int Alive = 0;
  static inline AnsiString LastBuddySeen;
  static inline bool LastDestroyingSeen = false;
  // A caption of "fail" raises, to test failures inside a setter.
  static constexpr const char* FailingCaption = "fail";

 protected:
  void Notification(TComponent* AComponent, TOperation AOperation) override;
  void Loaded() override;
};

class TTestForm : public TComponent {
  VCL_DECLARE_COMPONENT()

 public:
  explicit TTestForm(TComponent* AOwner) : TComponent(AOwner) {}
  static TPublished Published();

  void WidgetChange(TObject* ASender) { Changes.push_back(ASender); }
  void OtherChange(TObject* ASender) { Others.push_back(ASender); }
  void NotAHandler(int) {}

  AnsiString FCaption;
  TTestWidget* Widget1 = nullptr;
  TTestWidget* Widget2 = nullptr;
  std::vector<TObject*> Changes;
  std::vector<TObject*> Others;
};

// Registers the fixture's component classes (once).
void RegisterFixtureClasses();

}  // namespace fixture
