/*
 * Exercises the run-time class records: assignment between objects, published property lists,
 * generic property access and lookup of classes by name. The small classes at the top each bring
 * out one case, such as a redeclared property or a name published twice. Most tests fetch a
 * property record from the class and pass it with an instance to the access functions, then look
 * at the field itself. Failures are checked by exception type and exact message, so a changed
 * wording breaks these tests. The class registry is shared by the whole process, unlike the
 * objects, which live within one test.
 */
#include <gtest/gtest.h>

#include "ExpectError.h"
#include "FormFixture.h"
#include "platform/rtl/ClassRegistry.h"

using namespace vcl;
using namespace fixture;

namespace {

// Copies itself into fonts through AssignTo: the other side of Assign.
class TFontName : public TPersistent {
  VCL_DECLARE_PERSISTENT()

 public:
  AnsiString FName;

 protected:
  // Reached from the destination's Assign when that does not know the source. Destinations other
  // than a font go to the base method, which raises the conversion error.
  void AssignTo(TPersistent* ADest) const override {
    if (auto* Font = dynamic_cast<TTestFont*>(ADest))
      Font->FName = FName;
    else
      TPersistent::AssignTo(ADest);
  }
};
VCL_IMPLEMENT_PERSISTENT(TFontName, TPersistent)

// Publishes Shape and Tag again: Shape with another default, Tag made always stored.
class TSquareWidget : public TTestWidget {
  VCL_DECLARE_COMPONENT()

 public:
  // The constructor has to set the same value as the default declared in Published, or a fresh
  // widget would not count as having its default shape.
  explicit TSquareWidget(TComponent* AOwner) : TTestWidget(AOwner) { FShape = shSquare; }
  // Names match inherited ones without regard to case, so "shape" and "Tag" replace the records of
  // the base class in their old places, and only "Extra" is appended.
  static TPublished Published() {
    using namespace published;
    return {
        Property<&TSquareWidget::FShape, &TSquareWidget::FShape>("shape").Default(shSquare),
        Property<&TComponent::GetTag, &TComponent::SetTag>("Tag").AlwaysStored(),
        Property<&TSquareWidget::FExtra, &TSquareWidget::FExtra>("Extra"),
    };
  }
  Integer FExtra = 0;
};
VCL_IMPLEMENT_COMPONENT(TSquareWidget, TTestWidget, Published)

class TTwice : public TPersistent {
  VCL_DECLARE_PERSISTENT()

 public:
  static TPublished Published() {
    using namespace published;
    // The names differ in case only and therefore clash. The error comes when the property list is
    // asked for, not when the class is defined.
    return {Property<&TTwice::FA, &TTwice::FA>("Width"), Property<&TTwice::FB, &TTwice::FB>("width")};
  }
  Integer FA = 0, FB = 0;
};
VCL_IMPLEMENT_PERSISTENT(TTwice, TPersistent, Published)

// Derived from TPersistent but declared with the plain class macro.
class TUndeclared : public TPersistent {
  // The class gets a plain record instead of a persistent one, so asking for its persistent class
  // must fail although it derives from TPersistent.
  VCL_DECLARE_CLASS(TClassInfo)
};
VCL_IMPLEMENT_CLASS(TUndeclared, TPersistent)

TEST(Persistent, AssignCopiesOrRaisesTheAssignmentError) {
  TTestFont Font, Other;
  Other.FName = "Courier";
  Other.FSize = 14;
  Font.Assign(&Other);
  EXPECT_EQ(Font.FName, "Courier");
  EXPECT_EQ(Font.FSize, 14);

  TFontName Name;
  Name.FName = "Times";
  Font.Assign(&Name);  // the font does not know the source; the source copies itself
  EXPECT_EQ(Font.FName, "Times");

  TTestRange Range;
  ExpectError<EConvertError>([&] { Font.Assign(&Range); }, "Cannot assign a TTestRange to a TTestFont");
  ExpectError<EConvertError>([&] { Font.Assign(nullptr); }, "Cannot assign a nil to a TTestFont");
  // Here the source has an AssignTo, but it knows fonts only and falls back to the base error.
  ExpectError<EConvertError>([&] { Range.Assign(&Name); }, "Cannot assign a TFontName to a TTestRange");
}

TEST(Persistent, PropertyListsInheritAndRedeclare) {
  auto Names = [](const TPersistentClass* AClass) {
    std::vector<std::string> Result;
    for (const TPropInfo* Prop : AClass->GetPropList()) Result.push_back(Prop->Name);
    return Result;
  };
  const std::vector<std::string> WidgetProps = {"Name",  "Tag",   "Caption", "Shape", "Styles",  "Enabled",
                                                "Value", "Small", "Big",     "Count", "Color",   "Handle",
                                                "Buddy", "Label", "Items",   "Range", "OnChange"};
  EXPECT_EQ(Names(TTestWidget::StaticClass()), WidgetProps);
  std::vector<std::string> SquareProps = WidgetProps;
  SquareProps[3] = "shape";  // the redeclaration keeps the inherited place
  SquareProps.push_back("Extra");
  EXPECT_EQ(Names(TSquareWidget::StaticClass()), SquareProps);

  const TPersistentClass* Square = TSquareWidget::StaticClass();
  // Compares addresses: the lookup must return the very record in the list, not an equal one.
  EXPECT_EQ(Square->FindProperty("SHAPE"), Square->GetPropList()[3]);
  EXPECT_EQ(Square->FindProperty("Nothing"), nullptr);
  TSquareWidget W(nullptr);
  // The same value, shSquare, is judged against each record's own default, so it is the default
  // for the derived class but not for the base.
  EXPECT_TRUE(IsDefaultPropValue(&W, *Square->FindProperty("Shape")));
  EXPECT_FALSE(IsDefaultPropValue(&W, *TTestWidget::StaticClass()->FindProperty("Shape")));
  EXPECT_EQ(Square->FindProperty("Tag")->Stored, skAlways);
  // Redeclaring Tag must leave the base class's record untouched.
  EXPECT_EQ(TTestWidget::StaticClass()->FindProperty("Tag")->Stored, skDefault);
  EXPECT_EQ(TTestWidget::StaticClass()->FindProperty("Name")->Stored, skNever);
}

TEST(Persistent, ClassesMustBeDeclaredAsPersistent) {
  EXPECT_EQ(TPersistentClass::Of(TStream::StaticClass()), nullptr);
  EXPECT_EQ(TPersistentClass::Of(TTestFont::StaticClass()), TTestFont::StaticClass());
  TUndeclared Undeclared;
  ExpectError<EInvalidOperation>([&] { Undeclared.PersistentClassType(); },
                                 "TUndeclared is not declared as a persistent class");
  ExpectError<EInvalidOperation>([] { TTwice::StaticClass()->GetPropList(); },
                                 "Published name width declared twice in TTwice");
}

TEST(Persistent, GenericAccessChecksKindRangeAndAccess) {
  TTestForm Form(nullptr);
  TTestWidget W(&Form);
  const TPersistentClass* Class = W.PersistentClassType();
  // The references point to the class's property records and serve for any instance of it. A
  // misspelt name would dereference null here.
  const TPropInfo& Small = *Class->FindProperty("Small");
  const TPropInfo& Shape = *Class->FindProperty("Shape");
  const TPropInfo& Styles = *Class->FindProperty("Styles");
  const TPropInfo& Value = *Class->FindProperty("Value");
  const TPropInfo& Buddy = *Class->FindProperty("Buddy");
  const TPropInfo& OnChange = *Class->FindProperty("OnChange");

  // 200 would not fit a signed byte, and 256 is one past the largest unsigned one.
  SetOrdProp(&W, Small, 200);
  EXPECT_EQ(W.FSmall, 200);
  ExpectError<ERangeError>([&] { SetOrdProp(&W, Small, 256); }, "Value 256 out of range for property Small");
  ExpectError<EPropertyError>([&] { SetOrdProp(&W, *Class->FindProperty("Handle"), 1); },
                              "Property Handle is read-only");
  ExpectError<EPropertyError>([&] { GetFloatProp(&W, Small); }, "Property Small is not floating-point");

  // Names are matched without regard to case but read back in their declared spelling.
  SetEnumProp(&W, Shape, "SHSTAR");
  EXPECT_EQ(W.FShape, shStar);
  EXPECT_EQ(GetEnumProp(&W, Shape), "shStar");
  ExpectError<EPropertyError>([&] { SetEnumProp(&W, Shape, "shOval"); },
                              "Invalid value shOval for property Shape: shCircle, shSquare or shStar expected");
  // Three names give the ordinals 0 to 2, so 3 is the first value refused.
  ExpectError<ERangeError>([&] { SetOrdProp(&W, Shape, 3); }, "Value 3 out of range for property Shape");
  ExpectError<ERangeError>([&] { SetOrdProp(&W, Styles, 16); }, "Value 16 out of range for property Styles");
  // A set is passed as a bit mask: 5 is 1 + 4, bits 0 and 2, for tsBold and tsUnderline. The 16
  // refused above is bit 4, outside the set.
  SetOrdProp(&W, Styles, 5);
  EXPECT_EQ(W.FStyles, (TTestStyles{tsBold, tsUnderline}));
  EXPECT_EQ(SetToString(*static_cast<const TSetTypeInfo*>(Styles.PropType), 5), "[tsBold, tsUnderline]");

  // 2.5 is exact in binary, so comparing with equality holds.
  SetFloatProp(&W, Value, 2.5L);
  EXPECT_EQ(GetFloatProp(&W, Value), 2.5L);

  TTestWidget Other(&Form);
  SetObjectProp(&W, Buddy, &Other);
  EXPECT_EQ(W.FBuddy, &Other);
  // The form is a valid object of the wrong class; the check is made at run time, since the call
  // takes any persistent object.
  ExpectError<EPropertyError>([&] { SetObjectProp(&W, Buddy, &Form); },
                              "Cannot store a TTestForm in a property of class TTestWidget");

  const TPublishedMethod* Change = Form.PersistentClassType()->FindMethod("widgetchange");
  ASSERT_NE(Change, nullptr);
  SetMethodProp(&W, OnChange, &Form, Change);
  EXPECT_EQ(W.FOnChange, TNotifyEvent(&Form, &TTestForm::WidgetChange));
  // The way back: the code part of the stored event leads to the published method record, from
  // which its name can be had.
  EXPECT_EQ(Form.PersistentClassType()->FindMethod(GetMethodProp(&W, OnChange).Code), Change);
  ExpectError<EPropertyError>(
      [&] { SetMethodProp(&W, OnChange, &Form, Form.PersistentClassType()->FindMethod("NotAHandler")); },
      "Method NotAHandler does not have the parameters of the event");
  // A null method clears the event. The case above therefore raises only because NotAHandler is
  // found and its parameters differ.
  SetMethodProp(&W, OnChange, &Form, nullptr);
  EXPECT_FALSE(W.FOnChange);
}

TEST(Persistent, EnumerationRecords) {
  const TEnumTypeInfo* Shape = static_cast<const TEnumTypeInfo*>(TypeInfoOf<TTestShape>());
  EXPECT_EQ(Shape->Name(), "TTestShape");
  EXPECT_EQ(Shape->Count(), 3);
  EXPECT_EQ(Shape->GetEnumName(2), "shStar");
  EXPECT_EQ(Shape->GetEnumValue("ShSquare"), 1);
  // An unknown name gives -1, while an ordinal out of range raises.
  EXPECT_EQ(Shape->GetEnumValue("shOval"), -1);
  EXPECT_EQ(Shape->NameList(), "shCircle, shSquare or shStar");
  ExpectError<ERangeError>([&] { Shape->GetEnumName(3); }, "Value 3 out of range for TTestShape");
  EXPECT_EQ(BooleanTypeInfo()->GetEnumName(1), "True");
  EXPECT_EQ(TypeInfoOf<TTestStyles>()->Name(), "set of TTestStyle");
}

TEST(Persistent, ClassRegistryFindsClassesByName) {
  RegisterFixtureClasses();
  RegisterFixtureClasses();  // again: nothing changes
  EXPECT_EQ(FindClass("ttestwidget"), TTestWidget::StaticClass());
  EXPECT_EQ(GetClass("TNope"), nullptr);
  ExpectError<EClassNotFound>([] { FindClass("TNope"); }, "Class TNope not found");

  // Of narrows the general class record to one that can create components; for a class that is no
  // component it gives null, as the font shows below.
  const TComponentClass* Class = TComponentClass::Of(FindClass("TTestWidget"));
  ASSERT_NE(Class, nullptr);
  TTestForm Form(nullptr);
  // The form owns the new widget and frees it, so the test must not delete it.
  TComponent* Made = Class->Create(&Form);
  EXPECT_EQ(Made->ClassType(), TTestWidget::StaticClass());
  EXPECT_EQ(Made->GetOwner(), &Form);
  EXPECT_EQ(TComponentClass::Of(TTestFont::StaticClass()), nullptr);

  // Another class under a registered name is refused; unregistering frees the name.
  static const TPersistentClass Impostor("TTestWidget", TPersistent::StaticClass(), nullptr, nullptr);
  // Registering the same record twice was accepted above; what is refused is a different record
  // under a name already taken.
  ExpectError<EInvalidOperation>([] { RegisterClass(&Impostor); }, "A class named TTestWidget already exists");
  RegisterClass(TSquareWidget::StaticClass());
  UnRegisterClass(TSquareWidget::StaticClass());
  EXPECT_EQ(GetClass("TSquareWidget"), nullptr);
}

}  // namespace
