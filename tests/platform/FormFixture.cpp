/*
 * Implements the model form that the platform tests write out, read back and take apart. The
 * Published tables tie property names to fields or to getters and setters, and their Default and
 * Stored clauses decide what a form file may leave out. Values that need their own stored form go
 * through DefineProperties, whose lambdas work on the same fields as the tables and Assign.
 * Widgets also log notifications and loading state, partly in statics, because some of it is asked
 * for after the widget is gone.
 */
#include "FormFixture.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/FormReader.h"
#include "platform/rtl/FormWriter.h"

namespace fixture {

using namespace vcl::published;

// The table is a function-local static, built on the first call, so property tables may ask for it
// at any point of start-up and share one pointer that stays valid.
const TIntegerTypeInfo* ColorTypeInfo() {
  static const TIntegerTypeInfo Info("TColor", otSLong, {{clRed, "clRed"}, {clBlack, "clBlack"}});
  return &Info;
}

// ----- TTestFont, TTestLabel, TTestRange -----

VCL_IMPLEMENT_PERSISTENT(TTestFont, TPersistent, Published)

TPublished TTestFont::Published() {
  // These defaults must match the member initialisers in the class. A value equal to its default
  // is left out of the file, so if FSize started at 10 while the table said 8, a font of size 8
  // would come back as 10.
  return {
      Property<&TTestFont::FName, &TTestFont::FName>("Name").Default("Arial"),
      Property<&TTestFont::FSize, &TTestFont::FSize>("Size").Default(8),
      Property<&TTestFont::FStyle, &TTestFont::FStyle>("Style").Default({}),
      Property<&TTestFont::FColor, &TTestFont::FColor>("Color", ColorTypeInfo()).Default(clBlack),
  };
}

void TTestFont::Assign(const TPersistent* ASource) {
  // The cast gives null both for a foreign class and for a null source, and either case goes to
  // the base class. A new field has to be added here as well as in the table, or copies made
  // through SetFont lose it.
  if (const auto* Source = dynamic_cast<const TTestFont*>(ASource)) {
    FName = Source->FName;
    FSize = Source->FSize;
    FStyle = Source->FStyle;
    FColor = Source->FColor;
  } else {
    TPersistent::Assign(ASource);
  }
}

VCL_IMPLEMENT_PERSISTENT(TTestLabel, TPersistent, Published)

TPublished TTestLabel::Published() {
  // A fresh label has ParentFont true, so IsFontStored is false and Font is skipped. Setting a
  // font copies into the label's own object and leaves FParentFont alone, so it must be false
  // before the font is written.
  return {
      Property<&TTestLabel::FText, &TTestLabel::FText>("Text"),
      Property<&TTestLabel::FParentFont, &TTestLabel::FParentFont>("ParentFont").Default(true),
      Property<&TTestLabel::GetFont, &TTestLabel::SetFont>("Font").StoredWhen<&TTestLabel::IsFontStored>(),
  };
}

VCL_IMPLEMENT_PERSISTENT(TTestRange, TPersistent, Published)

TPublished TTestRange::Published() {
  // Min and Max are marked as not stored because DefineProperties writes the same two names.
  // Without that, both would appear twice.
  return {
      // Always stored, also at its declared default.
      Property<&TTestRange::FPlaces, &TTestRange::FPlaces>("Places").Default(0).AlwaysStored(),
      Property<&TTestRange::FAllowEmpty, &TTestRange::FAllowEmpty>("AllowEmpty").Default(false),
      Property<&TTestRange::FMin, &TTestRange::FMin>("Min").Stored(false),
      Property<&TTestRange::FMax, &TTestRange::FMax>("Max").Stored(false),
  };
}

void TTestRange::Assign(const TPersistent* ASource) {
  // TTestWidget::SetRange copies through here, so the bounds are included although the table does
  // not store them.
  if (const auto* Source = dynamic_cast<const TTestRange*>(ASource)) {
    FPlaces = Source->FPlaces;
    FAllowEmpty = Source->FAllowEmpty;
    FMin = Source->FMin;
    FMax = Source->FMax;
  } else {
    TPersistent::Assign(ASource);
  }
}

void TTestRange::DefineProperties(TFiler* AFiler) {
  TPersistent::DefineProperties(AFiler);
  // The closing true says that there is data to write, so Min goes out even at its initial value
  // of -1.1e4932.
  AFiler->DefineProperty(
      "Min", [this](TReader* AReader) { FMin = AReader->ReadFloat(); },
      [this](TWriter* AWriter) { AWriter->WriteFloat(FMin); }, true);
  AFiler->DefineProperty(
      "Max", [this](TReader* AReader) { FMax = AReader->ReadFloat(); },
      [this](TWriter* AWriter) { AWriter->WriteFloat(FMax); }, true);
}

// ----- TTestItem, TTestItems -----

VCL_IMPLEMENT_COLLECTION_ITEM(TTestItem, TCollectionItem, Published)

TTestItem::TTestItem(TCollection* ACollection) : TCollectionItem(ACollection) {
  // Counts the live items of all collections together. Tests therefore note the number first and
  // compare against it later.
  ++Alive;
}

TTestItem::~TTestItem() {
  --Alive;
}

void TTestItem::Assign(const TPersistent* ASource) {
  if (const auto* Source = dynamic_cast<const TTestItem*>(ASource)) {
    FCaption = Source->FCaption;
    FWidth = Source->FWidth;
    FKind = Source->FKind;
    FRatio = Source->FRatio;
    // The image is missing from the Published table, so copying it here is what keeps it in an
    // assigned item.
    FImage = Source->FImage;
  } else {
    TCollectionItem::Assign(ASource);
  }
}

TPublished TTestItem::Published() {
  // Width defaults to -1, so a width of 0 differs from the default and is written.
  return {
      Property<&TTestItem::FCaption, &TTestItem::FCaption>("Caption"),
      Property<&TTestItem::FWidth, &TTestItem::FWidth>("Width").Default(-1),
      Property<&TTestItem::FKind, &TTestItem::FKind>("Kind").Default(shCircle),
      Property<&TTestItem::FRatio, &TTestItem::FRatio>("Ratio"),
  };
}

AnsiString TTestItem::GetDisplayName() const {
  return FCaption.empty() ? TCollectionItem::GetDisplayName() : FCaption;
}

void TTestItem::DefineProperties(TFiler* AFiler) {
  TCollectionItem::DefineProperties(AFiler);
  // Both directions move exactly FImage.size() bytes, 8 here, with no count in front. Changing the
  // array size changes the stored form.
  AFiler->DefineBinaryProperty(
      "Image", [this](TStream* AStream) { AStream->ReadBuffer(FImage.data(), static_cast<LongInt>(FImage.size())); },
      [this](TStream* AStream) { AStream->WriteBuffer(FImage.data(), static_cast<LongInt>(FImage.size())); }, true);
}

VCL_IMPLEMENT_PERSISTENT(TTestItems, TOwnedCollection)

// ----- TTestWidget -----

VCL_IMPLEMENT_COMPONENT(TTestWidget, TComponent, Published)

TPublished TTestWidget::Published() {
  // Handle, Label and Items have a getter only. Label and Items can still be filled through the
  // object the getter returns, while Handle is a plain number. Styles defaults to bold, so an
  // empty set is written and bold alone is not.
  return {
      Property<&TTestWidget::FCaption, &TTestWidget::SetCaption>("Caption"),
      Property<&TTestWidget::FShape, &TTestWidget::FShape>("Shape").Default(shCircle),
      Property<&TTestWidget::FStyles, &TTestWidget::FStyles>("Styles").Default({tsBold}),
      Property<&TTestWidget::FEnabled, &TTestWidget::FEnabled>("Enabled").Default(true),
      Property<&TTestWidget::FValue, &TTestWidget::FValue>("Value"),
      Property<&TTestWidget::FSmall, &TTestWidget::FSmall>("Small").Default(0),
      Property<&TTestWidget::FBig, &TTestWidget::FBig>("Big").Default(0),
      Property<&TTestWidget::FCount, &TTestWidget::FCount>("Count").Default(0),
      Property<&TTestWidget::FColor, &TTestWidget::FColor>("Color", ColorTypeInfo()).Default(clBlack),
      Property<&TTestWidget::GetHandle>("Handle"),
      Property<&TTestWidget::GetBuddy, &TTestWidget::SetBuddy>("Buddy"),
      Property<&TTestWidget::GetLabel>("Label"),
      Property<&TTestWidget::GetItems>("Items"),
      Property<&TTestWidget::GetRange, &TTestWidget::SetRange>("Range"),
      Property<&TTestWidget::FOnChange, &TTestWidget::FOnChange>("OnChange"),
  };
}

TTestWidget::TTestWidget(TComponent* AOwner) : TComponent(AOwner) {
  ++Alive;
}

TTestWidget::~TTestWidget() {
  --Alive;
  // FBuddy is followed here, which works only if Notification has cleared it when the buddy went
  // first. The results go to statics because the widget no longer exists when a test looks at
  // them.
  LastBuddySeen = FBuddy ? FBuddy->GetName() : AnsiString();
  LastDestroyingSeen = GetComponentState().Contains(csDestroying);
}

void TTestWidget::SetBuddy(TTestWidget* AValue) {
  FBuddy = AValue;
  // Asks the buddy to report its removal even if it has another owner. A late notice from an
  // earlier buddy leaves FBuddy alone, since Notification compares the sender.
  if (AValue) AValue->FreeNotification(this);
}

void TTestWidget::SetCaption(const AnsiString& AValue) {
  // Checked before the assignment, so a refused caption leaves the old one in place.
  if (AValue == FailingCaption) throw EConvertError("Caption refused");
  FCaption = AValue;
}

void TTestWidget::GetChildren(const TGetChildProc& AProc, TComponent* ARoot) {
  // The root owns the widgets however deeply they nest, so the search runs over its components and
  // picks those whose parent is this widget. Children come out in component order.
  for (Integer I = 0; I < ARoot->GetComponentCount(); ++I)
    if (auto* Widget = dynamic_cast<TTestWidget*>(ARoot->GetComponent(I)); Widget && Widget->FParentWidget == this)
      AProc(Widget);
}

void TTestWidget::Notification(TComponent* AComponent, TOperation AOperation) {
  TComponent::Notification(AComponent, AOperation);
  Notices.emplace_back(AComponent, AOperation);
  // The leaving component is only compared by address here, since it may already be partly
  // destroyed.
  if (AOperation == opRemove) {
    if (AComponent == FBuddy) FBuddy = nullptr;
    if (AComponent == FParentWidget) FParentWidget = nullptr;
  }
}

void TTestWidget::Loaded() {
  // Read before the inherited call, which clears csLoading; afterwards the flag would be false in
  // any case.
  LoadingWhenLoaded = GetComponentState().Contains(csLoading);
  TComponent::Loaded();
  ++LoadedCalls;
  BuddyWhenLoaded = FBuddy;
}

// ----- TTestForm -----

VCL_IMPLEMENT_COMPONENT(TTestForm, TComponent, Published)

TPublished TTestForm::Published() {
  // NotAHandler is published like the two real handlers but takes an int, which gives tests a
  // method name whose signature does not fit the event.
  return {
      Property<&TTestForm::FCaption, &TTestForm::FCaption>("Caption"),
      Field<&TTestForm::Widget1>("Widget1"),
      Field<&TTestForm::Widget2>("Widget2"),
      Method<&TTestForm::WidgetChange>("WidgetChange"),
      Method<&TTestForm::OtherChange>("OtherChange"),
      Method<&TTestForm::NotAHandler>("NotAHandler"),
  };
}

void RegisterFixtureClasses() {
  // A reader finds component classes by name. Items, label and range need no entry here because
  // the widget and its collection create them.
  RegisterClasses({TTestWidget::StaticClass(), TTestForm::StaticClass()});
}

}  // namespace fixture
